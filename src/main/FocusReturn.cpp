#include "main/FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace mirvak {

FocusReturn::FocusReturn(QWidget* main) : QObject(main), m_main(main) {
    setObjectName(QStringLiteral("FocusReturn1"));
    qApp->installEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched != m_main && watched->isWidgetType()) {
        const auto* hidden = static_cast<QWidget*>(watched);
        const Qt::WindowType type = hidden->windowType();
        // Menus and tool tips come and go inside a window; only a closing window hands back.
        if (hidden->isWindow() && type != Qt::Popup && type != Qt::ToolTip)
            QTimer::singleShot(0, this, &FocusReturn::returnFocus);
    }
    return QObject::eventFilter(watched, event);
}

// A dialog still open (a message box over a side window, say) keeps the focus; otherwise the
// main window becomes active again, which puts the focus into the entry field.
void FocusReturn::returnFocus() {
    if (!m_main->isVisible() || QApplication::activeModalWidget())
        return;
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && active != m_main)
        return;
    m_main->raise();
    m_main->activateWindow();
}

} // namespace mirvak
