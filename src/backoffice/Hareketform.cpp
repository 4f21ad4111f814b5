#include "backoffice/Hareketform.h"

#include "backoffice/BackOfficeTables.h"
#include "backoffice/QueryTableModel.h"
#include "data/Connection.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace mirvak {

namespace {

QString hourText(const QVariant& value) {
    bool number = false;
    value.toDouble(&number);
    return number ? moneyText(value) : value.toString();
}

std::vector<GridColumn> headerColumns() {
    return {{QStringLiteral("FATFISTAR"), QStringLiteral("Tarih")},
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
            {QStringLiteral("FATHARFIYAT"), QStringLiteral("Fiyat")},
            {QStringLiteral("FATHARTUTAR"), QStringLiteral("Tutar")},
            {QStringLiteral("FATHARKDVYUZ"), QStringLiteral("Kdv")},
            {QStringLiteral("FATHARISKYUZ1"), QStringLiteral("Isk%")},
            {QStringLiteral("FATHARTOPLAMIND"), QStringLiteral("IskTutar")}};
}

} // namespace

THareketForm1::THareketForm1(Connection& connection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_connection(connection) {
    setObjectName(QStringLiteral("HareketForm1"));
    setWindowTitle(QStringLiteral("Hareketler"));

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const std::pair<const char*, QStyle::StandardPixmap> commands[] = {
        {"Seç", QStyle::SP_DialogApplyButton},
        {"Satış Faturası Yap", QStyle::SP_FileIcon},
        {"İşlem Sil", QStyle::SP_TrashIcon},
        {"Birleştir", QStyle::SP_FileDialogListView}};
    for (const auto& [caption, icon] : commands)
        ToolBar1->addAction(style()->standardIcon(icon), QString::fromUtf8(caption));

    m_headers = new QueryTableModel(headerColumns(), this);
    m_lines = new QueryTableModel(lineColumns(), this);
    auto* grids = new QHBoxLayout;
    auto* headerSide = new QVBoxLayout;
    cxGrid1 = addGrid(QStringLiteral("cxGrid1"), m_headers, filterRow1, m_headerFilter);
    headerSide->addWidget(filterRow1);
    headerSide->addWidget(cxGrid1);
    auto* lineSide = new QVBoxLayout;
    cxGrid2 = addGrid(QStringLiteral("cxGrid2"), m_lines, filterRow2, m_lineFilter);
    cxGrid2->setFixedWidth(420);
    filterRow2->setFixedWidth(420);
    lineSide->addWidget(filterRow2);
    lineSide->addWidget(cxGrid2);
    grids->addLayout(headerSide, 1);
    grids->addLayout(lineSide);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addLayout(grids, 1);
    layout->addWidget(StatusBar1);
    setFixedSize(1180, 520);
}

QTableView* THareketForm1::addGrid(const QString& name, QueryTableModel* model, QLineEdit*& filter,
                                   QSortFilterProxyModel*& proxy) {
    proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(model);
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
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->hide();
    return grid;
}

void THareketForm1::openQueries() {
    QSqlQuery headers = m_connection.exec(invoiceHeadersSql());
    m_headers->load(headers);
    QSqlQuery lines = m_connection.exec(invoiceLinesSql());
    m_lines->load(lines);
    // Typing in the header grid searches the reference numbers.
    if (m_headerFilter->rowCount() > 0)
        cxGrid1->setCurrentIndex(
            m_headerFilter->index(0, m_headers->columnOf(QStringLiteral("FATFISREFNO"))));
    if (m_lineFilter->rowCount() > 0)
        cxGrid2->setCurrentIndex(m_lineFilter->index(0, 0));
}

} // namespace mirvak
