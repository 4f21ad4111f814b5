#include "config/ButtonFaces.h"

#include <QApplication>
#include <QHash>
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

QIcon standardIcon(QStyle::StandardPixmap which) {
    // Widgets are made on the window thread only. The pictures go with the application, before
    // the program's own end.
    static QHash<int, QIcon> made;
    if (made.isEmpty())
        QObject::connect(qApp, &QObject::destroyed, [] { made.clear(); });
    auto icon = made.find(which);
    if (icon == made.end())
        icon = made.insert(which, QApplication::style()->standardIcon(which));
    return *icon;
}

} // namespace mirvak
