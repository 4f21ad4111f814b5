/*
 * A top-level window with one centred label that shows a picture file. loadPicture reads the file,
 * sets the label's pixmap and natural size, and FormActivate then sizes the window to the label:
 * at load when the window is active, and through event on each later activation. The caption shows
 * the progress, which is only ever 0 or 100.
 */
#include "backoffice/Resim.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace mirvak {

TResim1::TResim1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Resim1"));
    setWindowTitle(QStringLiteral("Resim1"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    resize(320, 240);
}

bool TResim1::loadPicture(const QString& path) {
    // A failed read leaves the caption at "0" and the previous picture in the label.
    Image1Progress(0);
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    Image1->setPixmap(QPixmap::fromImage(image));
    Image1->adjustSize();
    Image1Progress(100);
    // An already active window gets no new WindowActivate, so it is fitted here.
    if (isActiveWindow())
        FormActivate();
    return true;
}

bool TResim1::event(QEvent* event) {
    // The base class handles the event first; the resize then follows the activation.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TResim1::FormActivate() {
    resize(Image1->width(), Image1->height());
}

void TResim1::Image1Progress(int percentDone) {
    setWindowTitle(QString::number(percentDone));
}

} // namespace mirvak
