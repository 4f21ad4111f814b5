#include "config/ManagerLock.h"

#include "config/AppError.h"
#include "config/IniFile.h"
#include "config/PinHash.h"
#include "config/Settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QtGlobal>
#include <chrono>

namespace mirvak {

namespace {

const QString kStampFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ssZ");

QDateTime systemClock() {
    return QDateTime::currentDateTimeUtc();
}

} // namespace

ManagerLock::ManagerLock(QString pinHash, int idleMinutes, QString settingsPath, Clock clock, QObject* parent)
    : QObject(parent), m_pinHash(std::move(pinHash)), m_settingsPath(std::move(settingsPath)),
      m_clock(clock ? std::move(clock) : Clock(systemClock)) {
    m_idleTimer = new QTimer(this);
    m_idleTimer->setObjectName(QStringLiteral("ManagerIdleTimer1"));
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(std::chrono::minutes(std::max(1, idleMinutes)));
    connect(m_idleTimer, &QTimer::timeout, this, &ManagerLock::lock);
    // Every key press and click of the program counts as the manager still being there.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
    readAttempts();
}

// The count and the shut prompt of the last run. A shut prompt never lasts longer than its minute
// from now: a clock set back, or a hand-edited time, cannot shut it for hours.
void ManagerLock::readAttempts() {
    if (m_settingsPath.isEmpty())
        return;
    const IniFile ini(m_settingsPath);
    m_wrongInARow = std::clamp(settings::yanlisPin.read(ini), 0, kWrongAttemptsAllowed - 1);
    const QDateTime until = QDateTime::fromString(settings::pinKilitBitis.read(ini), kStampFormat);
    if (!until.isValid())
        return;
    const QDateTime now = m_clock();
    m_blockedUntil = std::min(until, now.addSecs(kBlockedSeconds));
}

// Written at every wrong PIN and at the first right one after them; a file that cannot be written
// leaves the count in memory, which still shuts the prompt for this run.
void ManagerLock::keepAttempts() const {
    if (m_settingsPath.isEmpty())
        return;
    try {
        IniFile ini(m_settingsPath);
        settings::yanlisPin.write(ini, m_wrongInARow);
        settings::pinKilitBitis.write(ini, m_blockedUntil.isValid() ? m_blockedUntil.toString(kStampFormat)
                                                                    : QString());
        ini.save();
    } catch (const AppError& error) {
        qWarning("MIRVAK: %s", qPrintable(error.message()));
    }
}

ManagerLock::Attempt ManagerLock::tryPin(const QString& pin) {
    if (secondsBlocked() > 0)
        return Attempt::Blocked;
    if (!pinMatches(pin, m_pinHash)) {
        m_blockedUntil = QDateTime();
        if (++m_wrongInARow >= kWrongAttemptsAllowed) {
            m_wrongInARow = 0;
            m_blockedUntil = m_clock().addSecs(kBlockedSeconds);
        }
        keepAttempts();
        return Attempt::Wrong;
    }
    const bool counted = m_wrongInARow > 0 || m_blockedUntil.isValid();
    m_wrongInARow = 0;
    m_blockedUntil = QDateTime();
    if (counted)
        keepAttempts();
    setUnlocked(true);
    return Attempt::Accepted;
}

int ManagerLock::secondsBlocked() const {
    if (!m_blockedUntil.isValid())
        return 0;
    const qint64 remainingMs = m_clock().msecsTo(m_blockedUntil);
    return remainingMs <= 0 ? 0 : int((remainingMs + 999) / 1000);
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
