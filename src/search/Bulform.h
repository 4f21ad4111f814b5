#pragma once

#include "search/ProductSearch.h"

#include <QDialog>
#include <QVariantMap>

class QAction;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTableView;
class QToolBar;
class QToolButton;

namespace mirvak {

class Connection;
class LiveTerminalFields;
class ManagerLock;
class OnScreenKeyboard;
class SearchResultModel;

// The product search window: lists stock rows by the beginning of a text, a special code or a
// barcode, hands a chosen product back to the look-up and, for a manager, deletes stock cards.
// Closing hides it; the fields and the list stay as they are until the next showing.
class TBulForm1 : public QDialog {
    Q_OBJECT
public:
    TBulForm1(Connection& connection, const LiveTerminalFields& fields, ManagerLock& managerLock,
              QWidget* parent = nullptr);

    // Whether the pop-up entry "Sil" is offered: only a manager may delete stock cards.
    void setManager(bool manager);
    // A kiosk's customer sees neither purchase prices nor stock, and cannot delete.
    void setCustomerView(bool customer);
    // The on-screen keyboard below the list, for the search fields.
    void showKeyboard(bool shown);

    void Edit1Change();
    void Edit3Change();
    void Edit4Change();
    void Sec1();
    void Sil1Click();

signals:
    // A product was chosen: its barcode, or its stock code when it has none.
    void productChosen(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildToolBar();
    void buildGrid();
    void buildPopupMenu();
    QLineEdit* addSearchField(const QString& name, int width, const QString& placeholder);
    // A width of the layout in this window's font.
    int scaled(int width) const;

    void searchFrom(SearchField field, const QString& typed);
    void open(const SearchStatement& statement);
    void moveCurrentRow(int step);
    void showPopupMenu(const QPoint& position);
    int currentRow() const;
    void offerDeletion();

    Connection& m_connection;
    const LiveTerminalFields& m_fields;
    ManagerLock& m_managerLock;
    bool m_manager = true;
    bool m_customerView = false;
    bool m_rowChosenByArrows = false; // the arrow keys moved the row since the last search
    SearchResultModel* m_result = nullptr;
    qreal m_widthScale = 1.0;

    QToolBar* ToolBar1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Se1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Sil1 = nullptr;
    OnScreenKeyboard* Keyboard1 = nullptr;
};

} // namespace mirvak
