#pragma once

#include <QDateTime>
#include <QLabel>
#include <QString>

class QTimer;

namespace mirvak {

// The snapshot's panel at the end of the main window's status bar: how old the prices are that
// the terminal falls back on while the host is away, and whether the last refresh failed, so a
// manager sees that the offline prices are old. Hidden while there is no snapshot and no failure.
class SnapshotStatus : public QLabel {
    Q_OBJECT
public:
    explicit SnapshotStatus(QWidget* parent = nullptr);

    // The snapshot the terminal starts with (invalid: none yet).
    void setMadeAt(const QDateTime& madeAt);
    void showRefreshed(const QDateTime& madeAt);
    void showRefreshFailed(const QString& message);

    // The customer's screen shows no panel of the price copy, whatever its state.
    void setHiddenFromCustomer(bool hidden);

    // Writes the text for the moment given; a timer does it every minute, so the age goes on.
    void updateText(const QDateTime& now = QDateTime::currentDateTime());

private:
    QDateTime m_madeAt;
    QString m_failure; // empty: the last refresh worked, or none has run yet
    QDateTime m_failedAt;
    QTimer* m_minute;
    bool m_hiddenFromCustomer = false;
};

} // namespace mirvak
