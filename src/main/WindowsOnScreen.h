#pragma once

#include <QObject>

class QWidget;

namespace mirvak {

// Every window of the program opens whole on the screen and takes the focus: one larger than the
// screen's free area is made to fit, one that would stand partly off the screen is moved onto it,
// and a window shown without being made active is made so. Without a window manager (a kiosk's
// autostart often has none) nothing else would move, shrink or focus a window.
class WindowsOnScreen : public QObject {
    Q_OBJECT
public:
    // main: the look-up window, which fits itself; the application's other windows are watched.
    explicit WindowsOnScreen(QWidget* main);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit(QWidget* window) const;

    QWidget* m_main;
};

} // namespace mirvak
