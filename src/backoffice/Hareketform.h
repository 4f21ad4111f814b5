#pragma once

#include <QDialog>

class QLineEdit;
class QSortFilterProxyModel;
class QStatusBar;
class QTableView;

namespace mirvak {

class Connection;
class QueryTableModel;

// The invoice headers beside all invoice lines, read-only, each grid with a filter row
// ("ARA BUL"), search by typing and sorting by a click on a heading.
class THareketForm1 : public QDialog {
    Q_OBJECT
public:
    explicit THareketForm1(Connection& connection, QWidget* parent = nullptr);

    // Reads the invoice headers and lines; throws AppError when the database fails.
    void openQueries();

private:
    QTableView* addGrid(const QString& name, QueryTableModel* model, QLineEdit*& filter,
                        QSortFilterProxyModel*& proxy);

    Connection& m_connection;
    QueryTableModel* m_headers = nullptr;
    QueryTableModel* m_lines = nullptr;
    QSortFilterProxyModel* m_headerFilter = nullptr;
    QSortFilterProxyModel* m_lineFilter = nullptr;

    QLineEdit* filterRow1 = nullptr;
    QLineEdit* filterRow2 = nullptr;
    QTableView* cxGrid1 = nullptr;
    QTableView* cxGrid2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
};

} // namespace mirvak
