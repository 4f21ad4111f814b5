/*
 * Shows invoice receipts one page at a time, with headers in the left grid and their lines in the
 * right. Each grid shows a QueryTableModel through a QSortFilterProxyModel fed by an ARA BUL
 * filter field. readPage empties both models, loads the headers for a page, takes the oldest
 * reference shown, and loads the lines of that reference range. The two status-bar buttons page to
 * older receipts (below m_oldestShown) or back to the newest page.
 */
#include "backoffice/Hareketform.h"

#include "backoffice/BackOfficeTables.h"
#include "backoffice/QueryTableModel.h"
#include "config/AppError.h"
#include "config/ErrorBox.h"
#include "data/Connection.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace mirvak {

namespace {

// A numeric hour value is shown through moneyText like the amounts, and anything else is shown as
// its plain text.
QString hourText(const QVariant& value) {
    bool number = false;
    value.toDouble(&number);
    return number ? moneyText(value) : value.toString();
}

// A column without a third element is shown without a formatter. FATFISREFNO must stay in this
// list because readPage looks it up by name.
std::vector<GridColumn> headerColumns() {
    return {{QStringLiteral("FATFISTAR"), QStringLiteral("Tarih"), dateText},
            {QStringLiteral("FATFISSAAT"), QStringLiteral("Saat"), hourText},
            {QStringLiteral("FATFISREFNO"), QStringLiteral("RefNo")},
            {QStringLiteral("FATFISANADEPO"), QStringLiteral("Depo")},
            {QStringLiteral("FATFISSATKOD"), QStringLiteral("Plasiyer")},
            {QStringLiteral("FATFISCARKOD"), QStringLiteral("Cari Kod")},
            {QStringLiteral("FATFISCARUNVAN"), QStringLiteral("Ünvan")},
            {QStringLiteral("FATFISEVRAKNO1"), QStringLiteral("Evrak No")},
            {QStringLiteral("FATFISOZKOD1"), QStringLiteral("Özel Kod1")},
            {QStringLiteral("FATFISOZKOD2"), QStringLiteral("Özel Kod2")},
            {QStringLiteral("FATFISKDVTUTARI"), QStringLiteral("Kdv Tutar"), moneyText},
            {QStringLiteral("FATFISARATOPLAM"), QStringLiteral("Ara Toplam"), moneyText},
            {QStringLiteral("FATFISGENTOPLAM"), QStringLiteral("Toplam"), moneyWithCurrencyText},
            {QStringLiteral("FATFISIADEFLAG"), QStringLiteral("İade")},
            {QStringLiteral("FATFISGENINDTOP"), QStringLiteral("İsk")}};
}

std::vector<GridColumn> lineColumns() {
    return {{QStringLiteral("FATHARSTKKOD"), QStringLiteral("Stok Kodu")},
            {QStringLiteral("FATHARSTKCINS"), QStringLiteral("Cinsi")},
            {QStringLiteral("FATHARMIKTAR"), QStringLiteral("Miktar")},
            {QStringLiteral("FATHARSTKBRM"), QStringLiteral("Birim")},
            {QStringLiteral("FATHARFIYAT"), QStringLiteral("Fiyat"), moneyText},
            {QStringLiteral("FATHARTUTAR"), QStringLiteral("Tutar"), moneyText},
            {QStringLiteral("FATHARKDVYUZ"), QStringLiteral("Kdv")},
            {QStringLiteral("FATHARISKYUZ1"), QStringLiteral("Isk%")},
            {QStringLiteral("FATHARTOPLAMIND"), QStringLiteral("IskTutar"), moneyText}};
}

} // namespace

// A window to read in: it can be resized and maximised, and its grids scroll sideways rather than
// squeeze 24 columns. The toolbar commands of old ("Seç", "Satış Faturası Yap", "İşlem Sil",
// "Birleştir") did nothing, so the window has none.
THareketForm1::THareketForm1(Connection& connection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_connection(connection) {
    setObjectName(QStringLiteral("HareketForm1"));
    setWindowTitle(QStringLiteral("Hareketler"));

    // Both models are children of the dialog and are cleared and reloaded on every page.
    m_headers = new QueryTableModel(headerColumns(), this);
    m_lines = new QueryTableModel(lineColumns(), this);
    auto* grids = new QHBoxLayout;
    auto* headerSide = new QVBoxLayout;
    // addGrid assigns filterRow1 and m_headerFilter through its reference parameters, so they can
    // be used only after this call.
    cxGrid1 = addGrid(QStringLiteral("cxGrid1"), m_headers, filterRow1, m_headerFilter);
    headerSide->addWidget(filterRow1);
    headerSide->addWidget(cxGrid1);
    auto* lineSide = new QVBoxLayout;
    cxGrid2 = addGrid(QStringLiteral("cxGrid2"), m_lines, filterRow2, m_lineFilter);
    lineSide->addWidget(filterRow2);
    lineSide->addWidget(cxGrid2);
    // The header side gets three parts of the width and the line side two.
    grids->addLayout(headerSide, 3);
    grids->addLayout(lineSide, 2);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_older = new QPushButton(QStringLiteral("Daha Eski Fişler"), StatusBar1);
    m_older->setObjectName(QStringLiteral("OlderReceipts"));
    m_newest = new QPushButton(QStringLiteral("En Yeni Fişler"), StatusBar1);
    m_newest->setObjectName(QStringLiteral("NewestReceipts"));
    StatusBar1->addPermanentWidget(m_newest);
    StatusBar1->addPermanentWidget(m_older);
    // Each button runs its page read under guarded, so a failed query is reported in the error
    // box.
    connect(m_older, &QPushButton::clicked, this, [this] { guarded(this, [this] { showOlderReceipts(); }); });
    connect(m_newest, &QPushButton::clicked, this, [this] { guarded(this, [this] { openQueries(); }); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(grids, 1);
    layout->addWidget(StatusBar1);
    resize(1180, 520);
}

// The proxy filters on every column (-1), case-insensitively, by the fixed string typed in the
// filter field, and sorts by QueryTableModel::kSortRole instead of the shown text.
QTableView* THareketForm1::addGrid(const QString& name, QueryTableModel* model, QLineEdit*& filter,
                                   QSortFilterProxyModel*& proxy) {
    proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(model);
    proxy->setSortRole(QueryTableModel::kSortRole);
    proxy->setFilterKeyColumn(-1);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    filter = new QLineEdit(this);
    filter->setObjectName(name + QStringLiteral("FilterRow"));
    filter->setPlaceholderText(QStringLiteral("ARA BUL"));
    filter->setClearButtonEnabled(true);
    connect(filter, &QLineEdit::textChanged, proxy, &QSortFilterProxyModel::setFilterFixedString);

    auto* grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setModel(proxy);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setShowGrid(true);
    grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: palette(mid); }"));
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->hide();
    // Rows come in reference order; a click on a heading sorts the shown rows by that column.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->setSortingEnabled(true);
    return grid;
}

void THareketForm1::openQueries() {
    readPage(kNewestReceipts);
}

// When endRead throws, the model is emptied before the error is rethrown, so a grid never shows
// rows of an interrupted read.
void THareketForm1::readToTheEnd(QSqlQuery& query, QueryTableModel* model) {
    try {
        m_connection.endRead(query);
    } catch (const AppError&) {
        model->clear();
        throw;
    }
}

// Each click moves one page further back, starting below the oldest reference currently shown.
void THareketForm1::showOlderReceipts() {
    readPage(m_oldestShown);
}

void THareketForm1::readPage(qlonglong below) {
    // Rows cut off by a lost link are an error, not a shorter list: the grids are emptied.
    m_headers->clear();
    m_lines->clear();
    // Only the header rows of the page are read here; the line query depends on the oldest
    // reference they yield.
    QSqlQuery headers = m_connection.exec(invoiceHeadersSql(), invoiceHeaderBindings(below));
    m_headers->load(headers);
    readToTheEnd(headers, m_headers);
    const int receipts = m_headers->rowCount();
    const int reference = m_headers->columnOf(QStringLiteral("FATFISREFNO"));
    // Row 0 is the smallest reference because rows come in reference order. With no receipts the
    // boundary stays at below, so the next older-page click repeats this empty read.
    m_oldestShown = receipts > 0 ? m_headers->value(0, reference).toLongLong() : below;
    // The lines are read for the references from m_oldestShown up to below, so they match the
    // headers just loaded.
    QSqlQuery lines = m_connection.exec(invoiceLinesSql(), invoiceLineBindings(m_oldestShown, below));
    m_lines->load(lines);
    readToTheEnd(lines, m_lines);
    // A full page may have older receipts behind it, while a shorter one means none are left. For
    // example, 40 receipts on a page of kMovementReceipts = 50 disables the button.
    m_older->setEnabled(receipts >= kMovementReceipts);
    // The En Yeni Fişler button is disabled only when the newest page is already shown.
    m_newest->setEnabled(below != kNewestReceipts);
    StatusBar1->showMessage(
        receipts == 0 ? QStringLiteral("Fiş yok")
                      : QStringLiteral("%1 fiş: RefNo %2 – %3")
                            .arg(receipts)
                            .arg(m_oldestShown)
                            .arg(m_headers->value(receipts - 1, reference).toLongLong()));
    // Each column as wide as its values, so that no amount or name is cut.
    cxGrid1->resizeColumnsToContents();
    cxGrid2->resizeColumnsToContents();
    // Typing in the header grid searches the reference numbers.
    if (m_headerFilter->rowCount() > 0)
        cxGrid1->setCurrentIndex(
            m_headerFilter->index(0, m_headers->columnOf(QStringLiteral("FATFISREFNO"))));
    // The first line is made current so that typing in the line grid starts from its first column.
    if (m_lineFilter->rowCount() > 0)
        cxGrid2->setCurrentIndex(m_lineFilter->index(0, 0));
}

} // namespace mirvak
