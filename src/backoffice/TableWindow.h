#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <QStyle>
#include <vector>

class QAction;
class QStatusBar;
class QTableView;
class QToolBar;

namespace mirvak {

class BoundTableModel;
class Connection;
class TMesajForm1;
struct TableStatements;

// What sets one table window apart: its table, names, columns and navigator.
struct TableSpec {
    QString objectName;
    QString caption;
    const TableStatements* statements = nullptr; // the table's rows and changes
    QString navigatorName;
    bool navigatorCancel = true; // the navigator has the "Vazgeç" button
    struct Column {
        QString field;
        QString heading; // empty: the field's name
    };
    std::vector<Column> columns;
    QString gridBackground; // empty: the style's own
    int statusPanels = 0;
    QSize size;
};

// A grid editor of a whole table with a record navigator: inserting, editing and deleting in
// the grid or with the navigator post each change straight to the table (moving to another row
// posts the row left, as "Kaydet" does), through the table's own bound statements. Closing hides
// it; the table stays open.
class TableWindow : public QDialog {
    Q_OBJECT
public:
    // notice: the "Kayıt Yapılıyor" window shown while a change is posted (may be null).
    TableWindow(const TableSpec& spec, Connection& connection, TMesajForm1* notice, QWidget* parent);

    // Reads the whole table (the main window's first showing does this for units and groups).
    // Throws AppError when the table cannot be read.
    void openTable();
    bool isTableOpen() const { return m_open; }
    BoundTableModel* model() const { return m_model; }

    void first();
    void prior();
    void next();
    void last();
    void insert();
    void remove();
    void edit();
    void post();
    void cancel();
    void refresh();

protected:
    // Runs before the table is read: a window whose table may be missing makes it here.
    virtual void prepareTable() {}
    Connection& connection() { return m_connection; }

private:
    void buildNavigator(const TableSpec& spec);
    QAction* addButton(const QString& name, const QString& tooltip, QStyle::StandardPixmap icon,
                       void (TableWindow::*handler)());
    void moveTo(int row);
    void commitOpenEditor();
    void postOrThrow();
    void rowLeft(const QModelIndex& current, const QModelIndex& previous);

    Connection& m_connection;
    TMesajForm1* m_notice;
    TableSpec m_spec;
    BoundTableModel* m_model = nullptr;
    bool m_open = false;

    QToolBar* m_navigator = nullptr;
    QTableView* DBGrid1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
};

} // namespace mirvak
