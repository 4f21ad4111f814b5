#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

namespace mirvak {

// Gives the focus back when a dialog or side window of the program closes and nothing else of
// the program took it: to the side window opened before it that is still open (a report dialog
// whose preview closed), else to the look-up screen. Without a window manager (a kiosk's
// autostart often has none) no one else would, the scanner's keys would go nowhere, and a dialog
// left open would lie hidden behind the full-screen look-up.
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
    QVector<QPointer<QWidget>> m_open; // side windows in the order they were shown
};

} // namespace mirvak
