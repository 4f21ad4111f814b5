#pragma once

#include <QDialog>

class QLineEdit;
class QSqlQuery;
class QPushButton;
class QSortFilterProxyModel;
class QStatusBar;
class QTableView;

namespace mirvak {

class Connection;
class QueryTableModel;

// The invoice headers beside their lines, read-only, each grid with a filter row ("ARA BUL"),
// search by typing and sorting by a click on a heading. It shows the newest receipts a page at a
// time (kMovementReceipts); "Daha Eski Fişler" turns to the page before, "En Yeni Fişler" back.
class THareketForm1 : public QDialog {
    Q_OBJECT
public:
    explicit THareketForm1(Connection& connection, QWidget* parent = nullptr);

    // Reads the newest invoice headers and their lines; throws AppError when the database fails.
    void openQueries();
    // The page of receipts before the one shown, when it was full.
    void showOlderReceipts();

private:
    // Reads the newest page of receipts whose reference is below `below`, with their lines.
    void readPage(qlonglong below);
    // Ends the read of a model's rows; a read cut off empties the model and throws.
    void readToTheEnd(QSqlQuery& query, QueryTableModel* model);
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
    QPushButton* m_older = nullptr;
    QPushButton* m_newest = nullptr;
    qlonglong m_oldestShown = 0; // the lowest reference on the page shown
};

} // namespace mirvak
