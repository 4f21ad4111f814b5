/*
 * Shows a kiosk's matches in a three-column table and turns arrows, Enter and touches into
 * signals. offer() replaces the rows and cells, fits the fixed columns and makes the first row
 * current. moveBy() and pickCurrent() are driven from the entry field, since the table takes no
 * focus. They emit moved or picked with the row kept in m_rows, so the table's row index and
 * m_rows must stay in step. A font change refits the columns.
 */
#include "main/KioskChoices.h"

#include "data/StoredPrice.h"
#include "main/LookupDecision.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace mirvak {

namespace {

// ChoiceColumns is not a column but the count of them, used to size the table.
enum ChoiceColumn { ChoiceDescription, ChoiceUnit, ChoicePrice, ChoiceColumns };

const QColor kPriceRed(0xe0, 0x00, 0x00);
// The padding of a cell in the page's style, on either side.
constexpr int kCellPadding = 10;

QTableWidgetItem* choiceItem(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

KioskChoices::KioskChoices(double ceiling, QWidget* parent) : QWidget(parent), m_ceiling(ceiling) {
    setObjectName(QStringLiteral("KioskChoices1"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    ChoiceNote1 = new QLabel(this);
    ChoiceNote1->setObjectName(QStringLiteral("ChoiceNote1"));
    ChoiceList1 = new QTableWidget(0, ChoiceColumns, this);
    ChoiceList1->setObjectName(QStringLiteral("ChoiceList1"));
    ChoiceList1->setFocusPolicy(Qt::NoFocus); // the entry field keeps the keys; the arrows reach here
    ChoiceList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ChoiceList1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ChoiceList1->setSelectionMode(QAbstractItemView::SingleSelection);
    ChoiceList1->setShowGrid(false);
    ChoiceList1->setWordWrap(false);
    ChoiceList1->setTextElideMode(Qt::ElideRight); // only the description gives way
    ChoiceList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ChoiceList1->horizontalHeader()->hide();
    ChoiceList1->verticalHeader()->hide();
    // Only the description stretches, while unit and price get fixed widths from fitColumns, so
    // the right-side elision can only cut descriptions.
    ChoiceList1->horizontalHeader()->setSectionResizeMode(ChoiceDescription, QHeaderView::Stretch);
    ChoiceList1->horizontalHeader()->setSectionResizeMode(ChoiceUnit, QHeaderView::Fixed);
    ChoiceList1->horizontalHeader()->setSectionResizeMode(ChoicePrice, QHeaderView::Fixed);
    // A touch or click on any cell picks its row, as Enter does through pickCurrent.
    connect(ChoiceList1, &QTableWidget::cellClicked, this, [this](int row, int) { pick(row); });
    column->addWidget(ChoiceNote1);
    column->addWidget(ChoiceList1, 1);
}

void KioskChoices::offer(std::vector<StockRow> rows, const QString& note) {
    m_rows = std::move(rows);
    ChoiceNote1->setText(note);
    ChoiceNote1->setVisible(!note.isEmpty());
    // Setting the row count first drops rows beyond the new list; every cell of the remaining rows
    // is then replaced.
    ChoiceList1->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const StockRow& row = m_rows[std::size_t(i)];
        ChoiceList1->setItem(i, ChoiceDescription, choiceItem(row.aciklama, Qt::AlignLeft));
        ChoiceList1->setItem(i, ChoiceUnit, choiceItem(unitOnScreen(row), Qt::AlignLeft));
        // The ceiling is applied through row.price; a price it withholds reads as the
        // missing-price text.
        QTableWidgetItem* price = choiceItem(priceOrMissingText(row.price(m_ceiling)), Qt::AlignRight);
        price->setForeground(kPriceRed);
        ChoiceList1->setItem(i, ChoicePrice, price);
    }
    fitColumns();
    ChoiceList1->setCurrentCell(0, ChoiceDescription);
}

// The unit and the price keep their whole text; the description takes what is left.
void KioskChoices::fitColumns() {
    const QFontMetrics metrics(ChoiceList1->font());
    // Row height is the font's height plus 24 pixels, so rows grow and shrink with the scaled
    // font.
    ChoiceList1->verticalHeader()->setDefaultSectionSize(metrics.height() + 24);
    for (int column : {int(ChoiceUnit), int(ChoicePrice)}) {
        int widest = 0;
        for (int row = 0; row < ChoiceList1->rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(ChoiceList1->item(row, column)->text()));
        // For example, a widest price of 80 pixels gets 80 + 2 × 10 + 8 = 108 pixels: the padding
        // on both sides plus a margin.
        ChoiceList1->horizontalHeader()->resizeSection(column, widest + 2 * kCellPadding + 8);
    }
}

void KioskChoices::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A smaller screen scales the page's fonts down; the columns follow.
    if (event->type() == QEvent::FontChange) {
        // The table is given the page's new font before fitColumns measures with it.
        ChoiceList1->setFont(font());
        fitColumns();
    }
}

bool KioskChoices::moveBy(int key) {
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const int step = key == Qt::Key_Down ? 1 : -1;
    // Clamped to the ends: Up from row 0 gives -1, clamped back to 0, and moved is emitted again
    // for the same row.
    const int current = std::clamp(ChoiceList1->currentRow() + step, 0, ChoiceList1->rowCount() - 1);
    ChoiceList1->setCurrentCell(current, ChoiceDescription);
    if (current >= 0 && current < int(m_rows.size()))
        emit moved(m_rows[std::size_t(current)], current + 1);
    // Up and Down are claimed even at an end of the list, so the entry field does not act on them.
    return true;
}

void KioskChoices::pickCurrent() {
    // currentRow is -1 when nothing is current, and pick ignores any index outside m_rows.
    pick(ChoiceList1->currentRow());
}

void KioskChoices::pick(int index) {
    if (index >= 0 && index < int(m_rows.size()))
        emit picked(m_rows[std::size_t(index)]);
}

} // namespace mirvak
