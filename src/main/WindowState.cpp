/*
 * Saves and restores a window's placement in one INI section. create must run before show, because
 * it reads the Saved flag that decides whether show centres the window first. show reads Left,
 * Top, Right and Bottom, using the current geometry where a key is missing. close writes them back
 * from the normal geometry, so a window closed maximised comes back with its earlier unmaximised
 * size.
 */
#include "main/WindowState.h"

#include "config/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace mirvak {

namespace {

const QString kMaximized = QStringLiteral("Maximized");
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kRight = QStringLiteral("Right");
const QString kBottom = QStringLiteral("Bottom");
const QString kSaved = QStringLiteral("Saved");

} // namespace

WindowState::WindowState(QWidget& window, QString iniPath, QString section)
    : m_window(window), m_iniPath(std::move(iniPath)), m_section(std::move(section)) {
}

void WindowState::create() {
    m_saved = IniFile(m_iniPath).readBool(m_section, kSaved, false);
}

void WindowState::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect rect = m_window.geometry();
    rect.moveCenter(screen->availableGeometry().center());
    m_window.move(rect.topLeft());
}

void WindowState::show() {
    // Centring first makes the current geometry, the fallback for missing keys, a centred one.
    if (!m_saved)
        centreOnScreen();
    const IniFile ini(m_iniPath);
    const QRect current = m_window.geometry();
    const int left = ini.readInteger(m_section, kLeft, current.left());
    const int top = ini.readInteger(m_section, kTop, current.top());
    // Right and Bottom fall back to the read Left and Top plus the current size: with Left 100 and
    // a width of 800, Right is 900.
    const int right = ini.readInteger(m_section, kRight, left + current.width());
    const int bottom = ini.readInteger(m_section, kBottom, top + current.height());
    const QRect stored(left, top, right - left, bottom - top);
    // Only the top-left corner is tested against the screens. A stored rectangle whose corner lies
    // on no screen keeps its size but moves to 0, 0.
    if (QGuiApplication::screenAt(stored.topLeft())) {
        m_window.setGeometry(stored);
    } else {
        m_window.resize(stored.size());
        m_window.move(0, 0);
    }
    if (ini.readBool(m_section, kMaximized, false))
        m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
}

void WindowState::close() const {
    IniFile ini(m_iniPath);
    // The normal geometry is the rectangle of the unmaximised window; when it is not valid, the
    // plain geometry is written.
    const QRect normal =
        m_window.normalGeometry().isValid() ? m_window.normalGeometry() : m_window.geometry();
    ini.writeBool(m_section, kMaximized, m_window.isMaximized());
    ini.writeInteger(m_section, kLeft, normal.left());
    ini.writeInteger(m_section, kTop, normal.top());
    ini.writeInteger(m_section, kRight, normal.left() + normal.width());
    ini.writeInteger(m_section, kBottom, normal.top() + normal.height());
    ini.writeBool(m_section, kSaved, true);
    ini.save();
}

} // namespace mirvak
