#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace mirvak {

// Gives the focus back to the look-up screen when a dialog or side window of the program closes
// and nothing else of the program took it: without a window manager (a kiosk's autostart often
// has none) no one else would, and the scanner's keys would go nowhere.
class FocusReturn : public QObject {
    Q_OBJECT
public:
    // main: the window that gets the focus back; the application's events are watched.
    explicit FocusReturn(QWidget* main);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void returnFocus();

    QWidget* m_main;
};

} // namespace mirvak
