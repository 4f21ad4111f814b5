#include "search/Bulform.h"

#include "config/ButtonFaces.h"
#include "config/ErrorBox.h"
#include "config/Keys.h"
#include "config/OnScreenKeyboard.h"
#include "config/PinDialog.h"
#include "data/Connection.h"
#include "params/LiveTerminalFields.h"
#include "search/SearchResultModel.h"

#include <QAction>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace mirvak {

namespace {

// The grid's row indicator: a narrow row header that marks the current row with a triangle.
class RowIndicator : public QHeaderView {
public:
    explicit RowIndicator(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // The style's header drawing leaves the painter clipped to the (empty) label.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        if (!selectionModel() || selectionModel()->currentIndex().row() != logicalIndex)
            return;
        const QPointF centre = QRectF(rect).center();
        const qreal half = qMin(rect.width(), rect.height()) / 4.0;
        QPainterPath triangle;
        triangle.moveTo(centre.x() - half * 0.8, centre.y() - half);
        triangle.lineTo(centre.x() + half * 0.8, centre.y());
        triangle.lineTo(centre.x() - half * 0.8, centre.y() + half);
        triangle.closeSubpath();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(triangle, palette().color(QPalette::WindowText));
    }
};

struct GridColumn {
    int column;
    int width; // 0: the grid's default width, 64
};

constexpr GridColumn kColumnWidths[] = {
    {SearchResultModel::Kod, 78},    {SearchResultModel::Aciklama, 271},  {SearchResultModel::OzelKod, 49},
    {SearchResultModel::Barkod, 99}, {SearchResultModel::BarkodTipi, 41}, {SearchResultModel::Fiyat3, 0},
    {SearchResultModel::Fiyat2, 0},  {SearchResultModel::Kdv, 27},        {SearchResultModel::Miktar, 58},
    {SearchResultModel::Birim, 40}};

// The layout's widths were drawn for 8-point MS Sans Serif, whose letters average about 6 pixels,
// in a grid whose titles and cells keep narrower margins than Qt's. A wider font (DejaVu Sans on
// Linux) gets every width scaled by the ratio of its own letter width to this reference, which
// allows for those margins too, so that the tightest title ("Bar Tipi") and typical values fit and
// the columns keep their proportions.
constexpr qreal kDesignLetterWidth = 5.2;

qreal widthScale(const QFont& font) {
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const qreal average = QFontMetricsF(font).horizontalAdvance(letters) / qreal(letters.size());
    return std::max<qreal>(1.0, average / kDesignLetterWidth);
}

} // namespace

TBulForm1::TBulForm1(Connection& connection, const LiveTerminalFields& fields, ManagerLock& managerLock,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_connection(connection), m_fields(fields), m_managerLock(managerLock) {
    setObjectName(QStringLiteral("BulForm1"));
    setWindowTitle(QStringLiteral("Stok Bul"));
    setModal(true);
    // The grid's column widths are made for this small sans-serif type.
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setStyleHint(QFont::SansSerif);
    small.setPointSize(8);
    setFont(small);
    m_widthScale = widthScale(small);
    resize(scaled(840), scaled(420));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    buildGrid();
    buildPopupMenu();
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGrid1, 1);
    Keyboard1 = new OnScreenKeyboard(this);
    Keyboard1->setFixedHeight(250);
    Keyboard1->hide();
    layout->addWidget(Keyboard1);
    layout->addWidget(StatusBar1);

    setTabOrder(DBGrid1, Edit1);
    setTabOrder(Edit1, Edit3);
    setTabOrder(Edit3, Edit4);
}

// The window opens ready for typing: the focus in the description field, not in the grid.
void TBulForm1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TBulForm1::showKeyboard(bool shown) {
    Keyboard1->setVisible(shown);
}

void TBulForm1::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(38);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // The fields carry no labels: the placeholder says which is which until something is typed.
    Edit1 = addSearchField(QStringLiteral("Edit1"), 351, QStringLiteral("Açıklama"));
    Edit3 = addSearchField(QStringLiteral("Edit3"), 51, QStringLiteral("Özel Kod"));
    Edit4 = addSearchField(QStringLiteral("Edit4"), 100, QStringLiteral("Barkod"));
    connect(Edit1, &QLineEdit::textChanged, this, &TBulForm1::Edit1Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TBulForm1::Edit3Change);
    connect(Edit4, &QLineEdit::textChanged, this, &TBulForm1::Edit4Change);

    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton6"));
    auto* select = new QAction(standardIcon(QStyle::SP_DialogApplyButton),
                               QStringLiteral("       Seç       "), this);
    select->setIconText(select->text()); // the blanks around the caption widen the button
    ToolBar1->addAction(select);
    ToolButton1 = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(select));
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFocusPolicy(Qt::NoFocus);
    connect(select, &QAction::triggered, this, &TBulForm1::Sec1);
    ToolBar1->addSeparator()->setObjectName(QStringLiteral("ToolButton8"));
}

int TBulForm1::scaled(int width) const {
    return qRound(width * m_widthScale);
}

QLineEdit* TBulForm1::addSearchField(const QString& name, int width, const QString& placeholder) {
    auto* field = new QLineEdit(ToolBar1);
    field->setObjectName(name);
    field->setFixedWidth(scaled(width));
    field->setPlaceholderText(placeholder);
    field->installEventFilter(this);
    ToolBar1->addWidget(field);
    return field;
}

void TBulForm1::buildGrid() {
    m_result = new SearchResultModel(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setVerticalHeader(new RowIndicator(DBGrid1));
    DBGrid1->setModel(m_result);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setShowGrid(true);
    DBGrid1->setWordWrap(false);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->installEventFilter(this);

    QHeaderView* titles = DBGrid1->horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(false);
    titles->setDefaultSectionSize(scaled(64));
    for (const GridColumn& column : kColumnWidths)
        if (column.width > 0)
            titles->resizeSection(column.column, scaled(column.width));

    QHeaderView* rows = DBGrid1->verticalHeader();
    rows->setFixedWidth(12);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    rows->setHighlightSections(false);

    connect(DBGrid1, &QTableView::doubleClicked, this, &TBulForm1::Sec1);
    connect(DBGrid1, &QTableView::customContextMenuRequested, this, &TBulForm1::showPopupMenu);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, rows,
            [rows] { rows->viewport()->update(); });
}

void TBulForm1::buildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Se1 = PopupMenu1->addAction(QStringLiteral("Seç"));
    Se1->setObjectName(QStringLiteral("Se1"));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Sil1 = PopupMenu1->addAction(QStringLiteral("Sil"));
    Sil1->setObjectName(QStringLiteral("Sil1"));
    connect(Se1, &QAction::triggered, this, &TBulForm1::Sec1);
    connect(Sil1, &QAction::triggered, this, &TBulForm1::Sil1Click);
}

void TBulForm1::setManager(bool manager) {
    m_manager = manager;
    offerDeletion();
}

void TBulForm1::setCustomerView(bool customer) {
    m_customerView = customer;
    DBGrid1->setColumnHidden(SearchResultModel::Fiyat3, customer); // "Alış Fiyatı"
    DBGrid1->setColumnHidden(SearchResultModel::Miktar, customer); // "Mevcut"
    offerDeletion();
}

void TBulForm1::offerDeletion() {
    // Hidden and disabled: a disabled action ignores even an explicit trigger.
    const bool offered = m_manager && !m_customerView;
    Sil1->setVisible(offered);
    Sil1->setEnabled(offered);
}

void TBulForm1::Edit1Change() {
    searchFrom(SearchField::Text, Edit1->text());
}

void TBulForm1::Edit3Change() {
    searchFrom(SearchField::SpecialCode, Edit3->text());
}

void TBulForm1::Edit4Change() {
    searchFrom(SearchField::Barcode, Edit4->text());
}

void TBulForm1::searchFrom(SearchField field, const QString& typed) {
    m_rowChosenByArrows = false;
    guarded(this, [&] {
        // The live fields count as they are now, saved or not.
        const QString depot = m_fields.depot();
        m_result->close();
        StatusBar1->clearMessage(); // the count goes with the rows it counted, should the search fail
        open(filteredSearch(field, typed, depot, m_fields.department()));
        if (typed.isEmpty()) {
            m_result->close();
            open(fallbackSearch(field, depot, m_fields.department()));
        }
    });
}

void TBulForm1::open(const SearchStatement& statement) {
    // Every keystroke runs one of a few statements: each is prepared once and kept.
    m_result->setRows(searchRows(m_connection, statement));
    StatusBar1->showMessage(searchRowsText(m_result->rowCount()));
    if (m_result->rowCount() > 0)
        DBGrid1->selectRow(0);
}

int TBulForm1::currentRow() const {
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TBulForm1::moveCurrentRow(int step) {
    if (!m_result->isOpen())
        throw AppError(QStringLiteral("Kapalı bir veri kümesi üzerinde bu işlem yapılamaz"));
    const int target = currentRow() + step;
    if (target >= 0 && target < m_result->rowCount())
        DBGrid1->selectRow(target);
}

void TBulForm1::Sec1() {
    const int row = currentRow();
    if (row < 0)
        return;
    emit productChosen(m_result->row(row).lookupCode());
    accept();
}

// The question names the card, and No is its default: an Enter typed by habit deletes nothing.
void TBulForm1::Sil1Click() {
    guarded(this, [this] {
        const int row = currentRow();
        if (row < 0 || m_customerView || !managerMayAct(m_managerLock, this))
            return;
        const SearchRow& card = m_result->row(row);
        const QString question =
            QStringLiteral("\"%1 %2\" stok kartı, barkodları ve fiyatları silinecek. Emin misiniz?")
                .arg(card.kod, card.aciklama);
        if (!askYesNoDefaultNo(this, QStringLiteral("Dikkat"), question))
            return;
        // All or nothing: a card never loses its barcodes without its prices, or the reverse.
        m_connection.execInTransaction(stockCardDeletion(card.kod));
    });
}

void TBulForm1::showPopupMenu(const QPoint& position) {
    const QModelIndex index = DBGrid1->indexAt(position);
    if (index.isValid())
        DBGrid1->selectRow(index.row());
    PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(position));
}

bool TBulForm1::eventFilter(QObject* watched, QEvent* event) {
    const bool inField = watched == Edit1 || watched == Edit3 || watched == Edit4;
    if (inField && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats press and release; the row moves once, when the key is let go.
        if (!key->isAutoRepeat() && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))
            m_rowChosenByArrows = guarded(this, [&] { moveCurrentRow(key->key() == Qt::Key_Up ? -1 : 1); });
    } else if (inField && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        // A row picked with the arrows is taken with the one Enter; otherwise Enter goes on to
        // the list, where the next Enter takes its row.
        if (m_rowChosenByArrows)
            Sec1();
        else
            DBGrid1->setFocus();
        return true;
    } else if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
               isEnter(static_cast<QKeyEvent*>(event))) {
        Sec1();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace mirvak
