/*
 * Implements the customer account picker. Typing in either field runs a code or title search at
 * once, an empty field listing every customer. Each search clears the list and loads the query's
 * rows into a model that the grid shows through a sort proxy. Each window activation runs the
 * searches again. Enter in the list or the Seç button emits the highlighted account and closes the
 * dialog.
 */
#include "backoffice/Caribul.h"

#include "config/AppError.h"

#include "backoffice/QueryTableModel.h"
#include "config/ButtonFaces.h"
#include "config/ErrorBox.h"
#include "config/Keys.h"
#include "data/Connection.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace mirvak {

namespace {

// The grid columns and their headings; the balance is shown as currency.
std::vector<GridColumn> accountColumns() {
    return {{QStringLiteral("Kod"), QStringLiteral("Kod")},
            {QStringLiteral("Unvan"), QStringLiteral("Ünvan")},
            {QStringLiteral("Grup"), QStringLiteral("Grup")},
            {QStringLiteral("Telefon"), QStringLiteral("Telefon")},
            {QStringLiteral("Gsm"), QStringLiteral("Gsm")},
            {QStringLiteral("Sehir"), QStringLiteral("Şehir")},
            {QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), currencyText}};
}

// Shows the hourglass while a search runs, whatever way it ends.
class BusyCursor {
public:
    // The cursor stays until the guard leaves scope, even when the search throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

TCariBul1::TCariBul1(Connection& connection, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_connection(connection) {
    setObjectName(QStringLiteral("CariBul1"));
    setWindowTitle(QStringLiteral("Cari Bul"));
    resize(940, 460);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Edit1 = new QLineEdit(ToolBar1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(90);
    Edit1->setToolTip(QStringLiteral("Cari kod (* ile başlarsa içinde geçen)"));
    Edit2 = new QLineEdit(ToolBar1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFixedWidth(320);
    Edit2->setToolTip(QStringLiteral("Ünvan (* ile başlarsa içinde geçen)"));
    // Each field says what it searches; Alt and the underlined letter reach it.
    const auto label = [this](const QString& name, const QString& text, QLineEdit* buddy) {
        auto* caption = new QLabel(text, ToolBar1);
        caption->setObjectName(name);
        caption->setBuddy(buddy);
        caption->setContentsMargins(6, 0, 4, 0);
        ToolBar1->addWidget(caption);
        ToolBar1->addWidget(buddy);
    };
    label(QStringLiteral("Label1"), QStringLiteral("&Kod:"), Edit1);
    label(QStringLiteral("Label2"), QStringLiteral("Ü&nvan:"), Edit2);
    // The Seç action becomes a toolbar button, fetched back so it can be named and styled.
    auto* select = new QAction(standardIcon(QStyle::SP_DialogApplyButton),
                               QStringLiteral("    Seç  [Enter] "), this);
    ToolBar1->addAction(select);
    ToolButton8 = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(select));
    ToolButton8->setObjectName(QStringLiteral("ToolButton8"));
    ToolButton8->setCursor(Qt::PointingHandCursor);
    // Clicking Seç leaves focus where it was, so the highlighted row stays current.
    ToolButton8->setFocusPolicy(Qt::NoFocus);

    m_accounts = new QueryTableModel(accountColumns(), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_accounts);
    m_sorted->setSortRole(QueryTableModel::kSortRole);
    DBGrid1->setModel(m_sorted);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    // Rows come in the server's order; a click on a heading sorts them. Columns are as wide as
    // their values (a phone number whole), the title taking what is left.
    DBGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    DBGrid1->setSortingEnabled(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 1, the title, stretches over the remaining width.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Three empty status panels share the bar equally.
    for (int i = 0; i < 3; ++i)
        StatusBar1->addWidget(new QLabel(StatusBar1), 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);

    connect(Edit1, &QLineEdit::textChanged, this, &TCariBul1::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TCariBul1::Edit2Change);
    connect(select, &QAction::triggered, this, &TCariBul1::ToolButton8Click);
    // The filter sees key presses in both fields and in the grid before they do.
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

std::optional<QString> TCariBul1::chosenAccount() const {
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    // The grid shows proxy rows; after a sort by balance, grid row 0 may be model row 5, so the
    // index is mapped before reading the code in column 0.
    return m_accounts->value(m_sorted->mapToSource(current).row(), 0).toString();
}

bool TCariBul1::event(QEvent* event) {
    // The base class handles the event first; activation then reloads the list.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

bool TCariBul1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys in the fields are only observed and still reach the field through the base filter.
        if (watched == Edit1)
            Edit1KeyPress(key);
        else if (watched == Edit2)
            Edit2KeyPress(key);
        else if (watched == DBGrid1 && isEnter(key)) {
            DBGrid1KeyPress(key);
            // Enter in the grid is consumed so the view does not handle it too.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCariBul1::FormActivate() {
    // A title left in Edit2 wins over a code left in Edit1, as the later search replaces the list.
    search(CustomerField::Code, Edit1->text());
    if (!Edit2->text().isEmpty())
        search(CustomerField::Title, Edit2->text());
}

void TCariBul1::Edit1Change() {
    search(CustomerField::Code, Edit1->text());
}

void TCariBul1::Edit2Change() {
    search(CustomerField::Title, Edit2->text());
}

// A key that changes the text searches through the change; Enter changes nothing, so it
// refreshes the list from the database here.
void TCariBul1::Edit1KeyPress(QKeyEvent* event) {
    if (isEnter(event))
        search(CustomerField::Code, Edit1->text());
}

void TCariBul1::Edit2KeyPress(QKeyEvent* event) {
    if (!isEnter(event))
        return;
    // After a title search, focus moves to the grid so a second Enter confirms the first row.
    DBGrid1->setFocus();
    search(CustomerField::Title, Edit2->text());
}

void TCariBul1::DBGrid1KeyPress(QKeyEvent* event) {
    if (isEnter(event))
        confirm();
}

void TCariBul1::ToolButton8Click() {
    confirm();
}

void TCariBul1::search(CustomerField field, const QString& typed) {
    // Empty text lists every customer rather than searching for nothing; the statement runs inside
    // guarded.
    guarded(this, [&] { run(typed.isEmpty() ? allCustomers() : customerSearch(field, typed)); });
}

void TCariBul1::run(const CustomerStatement& statement) {
    const BusyCursor busy;
    m_accounts->clear(); // a failed search leaves the list empty until the next one succeeds
    QSqlQuery query = m_connection.exec(statement.text, statement.bindings);
    // The model is filled before the read is closed.
    m_accounts->load(query);
    try {
        m_connection.endRead(query); // rows cut off by a lost link are an error, not a shorter list
    } catch (const AppError&) {
        m_accounts->clear();
        throw;
    }
    if (m_sorted->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_sorted->index(0, 0));
}

void TCariBul1::confirm() {
    if (const std::optional<QString> account = chosenAccount())
        emit accountChosen(*account);
    // The dialog closes even when the list is empty and no account is emitted.
    accept();
}

} // namespace mirvak
