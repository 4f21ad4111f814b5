#pragma once

#include "backoffice/CustomerSearch.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QSortFilterProxyModel;
class QStatusBar;
class QTableView;
class QToolBar;
class QToolButton;

namespace mirvak {

class Connection;
class QueryTableModel;

// The customer account picker: lists the accounts with their first address, narrowed by the
// beginning (or, after a leading "*", any part) of an account code or title, and closes when
// the user confirms the highlighted row. Closing hides it; the texts and the list stay.
class TCariBul1 : public QDialog {
    Q_OBJECT
public:
    explicit TCariBul1(Connection& connection, QWidget* parent = nullptr);

    // The account code of the highlighted row, none while the list is empty.
    std::optional<QString> chosenAccount() const;

    void FormActivate();
    void Edit1Change();
    void Edit2Change();
    void Edit1KeyPress(QKeyEvent* event);
    void Edit2KeyPress(QKeyEvent* event);
    void DBGrid1KeyPress(QKeyEvent* event);
    void ToolButton8Click();

signals:
    // The user confirmed the highlighted account (Enter in the list or "Seç").
    void accountChosen(const QString& code);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(CustomerField field, const QString& typed);
    void run(const CustomerStatement& statement);
    void confirm();

    Connection& m_connection;
    QueryTableModel* m_accounts = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr; // what the grid shows: sorted by a click on a heading

    QToolBar* ToolBar1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QToolButton* ToolButton8 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
};

} // namespace mirvak
