#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

class QTimer;

namespace mirvak {

// Who may use the manager's actions right now. With a PIN set, a right PIN unlocks them until the
// set minutes pass without a key press or click anywhere in the program; then the lock closes by
// itself. Five wrong PINs in a row shut the prompt for a minute; the count and the end of a shut
// prompt are kept in the settings file, so that a restart changes neither. Without a PIN nothing
// is asked (a kiosk then opens no manager's menus at all).
class ManagerLock : public QObject {
    Q_OBJECT
public:
    enum class Attempt { Accepted, Wrong, Blocked };
    // The wall clock in UTC; tests pass one they move themselves.
    using Clock = std::function<QDateTime()>;

    // settingsPath: the file that keeps the wrong PINs in a row (none: they are kept in memory).
    ManagerLock(QString pinHash, int idleMinutes, QString settingsPath = {}, Clock clock = {},
                QObject* parent = nullptr);

    bool hasPin() const { return !m_pinHash.isEmpty(); }
    bool isUnlocked() const { return m_unlocked; }

    Attempt tryPin(const QString& pin);
    // Seconds until the prompt takes PINs again after too many wrong ones; 0 when it does.
    int secondsBlocked() const;

    void lock();

    // A PIN saved in the parameters window counts from its save on.
    void setPinHash(const QString& pinHash);

    static constexpr int kWrongAttemptsAllowed = 5;
    static constexpr int kBlockedSeconds = 60;

signals:
    void unlockedChanged(bool unlocked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUnlocked(bool unlocked);
    void readAttempts();
    void keepAttempts() const;

    QString m_pinHash;
    QString m_settingsPath;
    Clock m_clock;
    bool m_unlocked = false;
    int m_wrongInARow = 0;
    QDateTime m_blockedUntil; // invalid: not shut
    QTimer* m_idleTimer = nullptr;
};

} // namespace mirvak
