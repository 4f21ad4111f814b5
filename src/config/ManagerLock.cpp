#include "config/ManagerLock.h"

#include "config/PinHash.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>

namespace mirvak {

namespace {
constexpr std::chrono::minutes kBlockedFor{1};
}

ManagerLock::ManagerLock(QString pinHash, int idleMinutes, QObject* parent)
    : QObject(parent), m_pinHash(std::move(pinHash)), m_blockedUntil(0) {
    m_idleTimer = new QTimer(this);
    m_idleTimer->setObjectName(QStringLiteral("ManagerIdleTimer1"));
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(std::chrono::minutes(std::max(1, idleMinutes)));
    connect(m_idleTimer, &QTimer::timeout, this, &ManagerLock::lock);
    // Every key press and click of the program counts as the manager still being there.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

ManagerLock::Attempt ManagerLock::tryPin(const QString& pin) {
    if (!m_blockedUntil.hasExpired())
        return Attempt::Blocked;
    if (!pinMatches(pin, m_pinHash)) {
        if (++m_wrongInARow >= kWrongAttemptsAllowed) {
            m_wrongInARow = 0;
            m_blockedUntil.setRemainingTime(kBlockedFor);
        }
        return Attempt::Wrong;
    }
    m_wrongInARow = 0;
    setUnlocked(true);
    return Attempt::Accepted;
}

int ManagerLock::secondsBlocked() const {
    const qint64 remaining = m_blockedUntil.remainingTime();
    return remaining <= 0 ? 0 : int((remaining + 999) / 1000);
}

void ManagerLock::unlockWithoutPin() {
    if (!hasPin())
        setUnlocked(true);
}

void ManagerLock::lock() {
    setUnlocked(false);
}

void ManagerLock::setPinHash(const QString& pinHash) {
    m_pinHash = pinHash;
}

void ManagerLock::setUnlocked(bool unlocked) {
    if (unlocked)
        m_idleTimer->start();
    else
        m_idleTimer->stop();
    if (unlocked == m_unlocked)
        return;
    m_unlocked = unlocked;
    emit unlockedChanged(unlocked);
}

bool ManagerLock::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (m_unlocked &&
        (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::TouchBegin))
        m_idleTimer->start();
    return QObject::eventFilter(watched, event);
}

} // namespace mirvak
