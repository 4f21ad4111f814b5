/*
 * An application-wide event filter. On each Show of a top-level window other than the main one,
 * popups and tooltips, it fits that window into the free area of its screen. On the next turn of
 * the event loop it then makes the window active if nothing else has. fit first shrinks the
 * minimum and the current size to the room left after the frame, then moves the frame rectangle
 * inside the free area.
 */
#include "main/WindowsOnScreen.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace mirvak {

WindowsOnScreen::WindowsOnScreen(QWidget* main) : QObject(main), m_main(main) {
    setObjectName(QStringLiteral("WindowsOnScreen1"));
    // Filtering on the application sees the Show events of every object. The filter is a child of
    // main, so it goes when main goes.
    qApp->installEventFilter(this);
}

bool WindowsOnScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || watched == m_main || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || type == Qt::Popup || type == Qt::ToolTip)
        return QObject::eventFilter(watched, event);
    fit(window);
    // Shown but not made active (a modeless window opened from a menu), the keys would still go
    // to the window behind it.
    QTimer::singleShot(0, window, [window] {
        if (window->isVisible() && !window->isActiveWindow() && !QApplication::activeModalWidget()) {
            window->raise();
            window->activateWindow();
        }
    });
    return QObject::eventFilter(watched, event);
}

void WindowsOnScreen::fit(QWidget* window) const {
    const QScreen* screen = window->screen() ? window->screen() : m_main->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // The frame a window manager adds, where there is one, counts too.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize room = free.size() - frame;
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (window->size() != window->size().boundedTo(room))
        window->resize(window->size().boundedTo(room));
    QRect outer = window->frameGeometry();
    if (free.contains(outer))
        return;
    // std::max keeps the upper bound from falling below the lower one when the window is wider
    // than the free area; such a window stays at the left edge. With a free area of 0..1919 and a
    // width of 800, left is clamped to 0..1120.
    outer.moveLeft(std::clamp(outer.left(), free.left(), std::max(free.left(), free.right() - outer.width() + 1)));
    outer.moveTop(std::clamp(outer.top(), free.top(), std::max(free.top(), free.bottom() - outer.height() + 1)));
    window->move(outer.topLeft());
}

} // namespace mirvak
