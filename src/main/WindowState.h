#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace mirvak {

// Keeps a window's placement between runs in one section of an INI file: whether it was
// maximised, its normal rectangle (Left, Top, Right, Bottom) and whether anything was saved.
class WindowState {
public:
    WindowState(QWidget& window, QString iniPath, QString section);

    // End of construction: learns whether a placement was saved before.
    void create();
    // Before the first showing: centres the window unless a placement was saved, then applies
    // the stored rectangle (a position on no screen moves to 0, 0) and the maximised state.
    void show();
    // At closing: writes the placement. Throws AppError "Unable to write to <path>".
    void close() const;

    bool saved() const { return m_saved; }

private:
    void centreOnScreen();

    QWidget& m_window;
    QString m_iniPath;
    QString m_section;
    bool m_saved = false;
};

} // namespace mirvak
