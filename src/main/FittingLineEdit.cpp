#include "main/FittingLineEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace mirvak {

FittingLineEdit::FittingLineEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
}

QRect FittingLineEdit::textRoom() const {
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    return style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
}

int FittingLineEdit::textFlags() const {
    return int(alignment()) | (wraps() ? int(Qt::TextWordWrap) : 0);
}

QFont FittingLineEdit::drawnFont() const {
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
void FittingLineEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    painter.setFont(drawnFont());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textRoom(), textFlags(), text());
}

} // namespace mirvak
