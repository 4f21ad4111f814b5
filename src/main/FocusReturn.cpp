#include "main/FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace mirvak {

namespace {

// Menus and tool tips come and go inside a window; only windows count.
bool isSideWindow(const QObject* watched, const QWidget* main) {
    if (watched == main || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip;
}

} // namespace

FocusReturn::FocusReturn(QWidget* main) : QObject(main), m_main(main) {
    setObjectName(QStringLiteral("FocusReturn1"));
    qApp->installEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && isSideWindow(watched, m_main)) {
        auto* window = static_cast<QWidget*>(watched);
        m_open.removeAll(window);
        if (event->type() == QEvent::Show)
            m_open.push_back(window);
        else
            QTimer::singleShot(0, this, &FocusReturn::returnFocus);
    }
    return QObject::eventFilter(watched, event);
}

// A dialog still open (a message box over a side window, say) keeps the focus; otherwise the side
// window opened last that is still open comes to the front, or the main window becomes active
// again, which puts the focus into the entry field.
void FocusReturn::returnFocus() {
    if (!m_main->isVisible() || QApplication::activeModalWidget())
        return;
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && active != m_main)
        return;
    m_open.removeAll(nullptr);
    QWidget* next = m_open.isEmpty() ? m_main : m_open.back().data();
    next->raise();
    next->activateWindow();
}

} // namespace mirvak
