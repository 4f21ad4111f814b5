#include "main/CurrencyEdit.h"

#include "data/StoredPrice.h"

#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace mirvak {

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setValue(0.0);
}

void CurrencyEdit::setValue(double value) {
    m_value = value;
    m_missing = false;
    setText(QLocale().toCurrencyString(value));
}

void CurrencyEdit::setPrice(const std::optional<double>& price) {
    if (price) {
        setValue(*price);
        return;
    }
    m_value = 0.0;
    m_missing = true;
    setText(kMissingPriceText);
}

void CurrencyEdit::showNoValue() {
    m_value = 0.0;
    m_missing = false;
    clear();
}

QRect CurrencyEdit::textRoom() const {
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    return style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
}

int CurrencyEdit::textFlags() const {
    // The missing-price text may take two lines; an amount stays on one.
    return int(alignment()) | (m_missing ? int(Qt::TextWordWrap) : 0);
}

QFont CurrencyEdit::drawnFont() const {
    QFont font = this->font();
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    const QRect room = textRoom();
    if (text().isEmpty() || room.isEmpty())
        return font;
    // The largest type, down from the box's own, in which the whole text fits the box.
    while (font.pixelSize() > 6) {
        const QRect needed = QFontMetrics(font).boundingRect(room, textFlags(), text());
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
        font.setPixelSize(std::max(6, font.pixelSize() * 19 / 20));
    }
    return font;
}

// The frame as a line edit draws it, the text in the type that fits the box.
void CurrencyEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    painter.setFont(drawnFont());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textRoom(), textFlags(), text());
}

} // namespace mirvak
