#include "config/ButtonFaces.h"

#include <QPainter>
#include <QPixmap>

namespace mirvak {

QIcon ellipsisIcon() {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x16, 0x2b, 0x4e));
    for (int i = 0; i < 3; ++i)
        painter.drawEllipse(QPointF(6 + i * 6, 14), 2, 2);
    return QIcon(pixmap);
}

} // namespace mirvak
