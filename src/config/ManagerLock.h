#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

class QTimer;

namespace mirvak {

// Who may use the manager's actions right now. With a PIN set, a right PIN unlocks them until the
// set minutes pass without a key press or click anywhere in the program; then the lock closes by
// itself. Five wrong PINs in a row shut the prompt for a minute. Without a PIN nothing is asked;
// a kiosk unlocks its manager's menus by its key chord alone.
class ManagerLock : public QObject {
    Q_OBJECT
public:
    enum class Attempt { Accepted, Wrong, Blocked };

    ManagerLock(QString pinHash, int idleMinutes, QObject* parent = nullptr);

    bool hasPin() const { return !m_pinHash.isEmpty(); }
    bool isUnlocked() const { return m_unlocked; }

    Attempt tryPin(const QString& pin);
    // Seconds until the prompt takes PINs again after too many wrong ones; 0 when it does.
    int secondsBlocked() const;

    // Unlocks without a PIN: for a terminal that has none.
    void unlockWithoutPin();
    void lock();

    // A PIN saved in the parameters window counts from its save on.
    void setPinHash(const QString& pinHash);

    static constexpr int kWrongAttemptsAllowed = 5;

signals:
    void unlockedChanged(bool unlocked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUnlocked(bool unlocked);

    QString m_pinHash;
    bool m_unlocked = false;
    int m_wrongInARow = 0;
    QDeadlineTimer m_blockedUntil;
    QTimer* m_idleTimer = nullptr;
};

} // namespace mirvak
