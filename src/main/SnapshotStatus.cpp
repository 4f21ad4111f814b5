/*
 * A status-bar label that shows how old the price snapshot is and, after a failed refresh, the
 * failure next to the age of the snapshot still in use. setMadeAt, showRefreshed and
 * showRefreshFailed change the stored state, and each then rewrites the text through updateText. A
 * one-minute timer also calls updateText, so the shown age keeps moving. A failure stays on the
 * panel until showRefreshed clears it.
 */
#include "main/SnapshotStatus.h"

#include "main/Snapshot.h"

#include <QTimer>

namespace mirvak {

SnapshotStatus::SnapshotStatus(QWidget* parent) : QLabel(parent), m_minute(new QTimer(this)) {
    setObjectName(QStringLiteral("SnapshotPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setVisible(false);
    m_minute->setObjectName(QStringLiteral("SnapshotAgeTimer"));
    m_minute->setInterval(std::chrono::minutes(1));
    // The timer is a child of the label, so it stops and is deleted with the panel.
    connect(m_minute, &QTimer::timeout, this, [this] { updateText(); });
    m_minute->start();
}

void SnapshotStatus::setMadeAt(const QDateTime& madeAt) {
    m_madeAt = madeAt;
    updateText();
}

void SnapshotStatus::showRefreshed(const QDateTime& madeAt) {
    // Cleared before setMadeAt, so the updateText call inside it already writes the normal text.
    m_failure.clear();
    setMadeAt(madeAt);
}

void SnapshotStatus::showRefreshFailed(const QString& message) {
    m_failure = message;
    // m_madeAt is left as it was, so the red text still gives the age of the older copy in use.
    m_failedAt = QDateTime::currentDateTime();
    updateText();
}

void SnapshotStatus::updateText(const QDateTime& now) {
    const QString age = m_madeAt.isValid() ? QStringLiteral("son kopya ") + snapshotAgeText(m_madeAt, now)
                                           : QStringLiteral("kopya yok");
    if (!m_failure.isEmpty()) {
        setText(QStringLiteral("Fiyat kopyası yenilenemedi; ") + age);
        setToolTip(QStringLiteral("%1: %2").arg(m_failedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")), m_failure));
        setStyleSheet(QStringLiteral("color: #b00000;"));
    } else {
        setText(QStringLiteral("Fiyat kopyası: ") + snapshotAgeText(m_madeAt, now));
        setToolTip(m_madeAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")) + QStringLiteral(" itibarıyla"));
        setStyleSheet(QString());
    }
    // With no snapshot and no failure there is nothing to show; the customer screen hides the
    // panel in every state.
    setVisible(!m_hiddenFromCustomer && (m_madeAt.isValid() || !m_failure.isEmpty()));
}

void SnapshotStatus::setHiddenFromCustomer(bool hidden) {
    m_hiddenFromCustomer = hidden;
    updateText();
}

} // namespace mirvak
