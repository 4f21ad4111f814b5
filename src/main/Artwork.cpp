/*
 * Paints the program's pictures with QPainter into transparent pixmaps: a store logo and a
 * price-check banner at any requested size, and two 48-pixel icons. Shared colours, a font helper
 * and drawBarcode serve all of them. In the two sized pictures every position and font size is a
 * fraction of the frame height h, so the drawing follows the height asked for.
 */
#include "main/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace mirvak {

namespace {

const QColor kNavy(0x16, 0x2b, 0x4e);
const QColor kTeal(0x0f, 0x7c, 0x8c);
const QColor kRed(0xd7, 0x19, 0x1f);

// Asks for one family by name; Qt substitutes another font where it is not installed.
QFont pictureFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QPixmap transparentPixmap(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Bars of varying width, as a printed barcode looks.
void drawBarcode(QPainter& painter, const QRectF& area, const QColor& color) {
    // Each bar is w units wide and followed by a one-unit gap. These widths give 37 + 22 = 59
    // units, so a 59-pixel-wide area gets 1-pixel units, and the last gap leaves the right edge
    // empty.
    static const int kWidths[] = {2, 1, 1, 3, 1, 2, 2, 1, 3, 1, 1, 2, 1, 3, 2, 1, 1, 2, 3, 1, 2, 1};
    int units = 0;
    for (int w : kWidths)
        units += w + 1;
    const qreal unit = area.width() / units;
    qreal x = area.left();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (int w : kWidths) {
        painter.drawRect(QRectF(x, area.top(), w * unit, area.height()));
        x += (w + 1) * unit;
    }
}

} // namespace

QPixmap storeLogoPicture(QSize size) {
    QPixmap pixmap = transparentPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the antialiased edge of the rounded frame is not cut at the pixmap's
    // border.
    const QRectF frame = QRectF(pixmap.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient fill(frame.topLeft(), frame.bottomRight());
    fill.setColorAt(0, kNavy);
    fill.setColorAt(1, kTeal);
    painter.setBrush(fill);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(frame, 8, 8);

    const qreal h = frame.height();
    // For a 60-pixel-high pixmap h is 58: the barcode starts about 16 pixels in and 13 down, and
    // is about 52 by 32 pixels.
    const QRectF bars(frame.left() + h * 0.28, frame.top() + h * 0.22, h * 0.9, h * 0.56);
    painter.setBrush(Qt::white);
    // A white card 4 pixels larger on each side goes behind the navy bars; the red line drawn
    // after them is a scanner beam across them.
    painter.drawRoundedRect(bars.adjusted(-4, -4, 4, 4), 3, 3);
    drawBarcode(painter, bars, kNavy);
    painter.setPen(QPen(kRed, 2));
    painter.drawLine(QPointF(bars.left() - 3, bars.center().y()),
                     QPointF(bars.right() + 3, bars.center().y()));

    painter.setPen(Qt::white);
    painter.setFont(pictureFont(int(h * 0.5), true));
    // The text takes the room right of the barcode, starting 0.3h past it and ending 0.1h before
    // the frame's right edge.
    const QRectF text(bars.right() + h * 0.3, frame.top(), frame.right() - bars.right() - h * 0.4, h);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("MIRVAK"));
    return pixmap;
}

QPixmap priceCheckPicture(QSize size) {
    QPixmap pixmap = transparentPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(pixmap.rect()).adjusted(1, 1, -1, -1);
    const qreal h = frame.height();

    painter.setPen(kNavy);
    painter.setFont(pictureFont(int(h * 0.46), true));
    // The title and subtitle share the left two thirds of the width, while the label is placed
    // from the right edge.
    const QRectF title(frame.left() + 6, frame.top() + h * 0.02, frame.width() * 0.66, h * 0.6);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("FİYAT GÖR"));
    painter.setPen(kTeal);
    painter.setFont(pictureFont(int(h * 0.22), false));
    const QRectF subtitle(frame.left() + 8, frame.top() + h * 0.6, frame.width() * 0.66, h * 0.36);
    painter.drawText(subtitle, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Barkodu okutun, fiyatı görün"));

    // A label with its barcode and a scanner beam across it.
    const QRectF label(frame.right() - h * 1.9, frame.top() + h * 0.12, h * 1.75, h * 0.76);
    painter.setPen(QPen(kNavy, 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(label, 6, 6);
    drawBarcode(painter, label.adjusted(h * 0.16, h * 0.12, -h * 0.16, -h * 0.2), kNavy);
    painter.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(label.left() - h * 0.1, label.center().y()),
                     QPointF(label.right() + h * 0.1, label.center().y()));
    return pixmap;
}

QIcon productSearchIcon() {
    QPixmap pixmap = transparentPixmap(QSize(48, 48));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kNavy, 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i)
        painter.drawLine(QPointF(6, 10 + i * 9), QPointF(24, 10 + i * 9));
    painter.setPen(QPen(kTeal, 5, Qt::SolidLine, Qt::RoundCap));
    // A partly see-through white fill lets the list lines show faintly through the lens.
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QPointF(28, 26), 10, 10);
    painter.drawLine(QPointF(35, 33), QPointF(43, 41));
    return QIcon(pixmap);
}

QIcon keyboardIcon() {
    QPixmap pixmap = transparentPixmap(QSize(48, 48));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kNavy, 2));
    painter.setBrush(QColor(0xe8, 0xee, 0xf5));
    painter.drawRoundedRect(QRectF(3, 12, 42, 26), 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNavy);
    // Two rows of six keys, then a wide bar as the space key.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col)
            painter.drawRect(QRectF(7 + col * 6.2, 16 + row * 6, 4, 4));
    painter.drawRect(QRectF(13, 29, 22, 4));
    return QIcon(pixmap);
}

} // namespace mirvak
