/*
 * Builds spoken sentences for look-up answers and kiosk choices with the SpokenAnswer functions,
 * then hands them to one SpeechPlayer that it owns. It keeps the last sentence for the repeat key.
 * A flag is set at construction and again by expectNewCustomer; while it is set, the next say call
 * adds the speech notice once, or says the notice alone when the sentence is empty, which is what
 * greet passes.
 */
#include "speech/TerminalVoice.h"

#include "speech/SpokenAnswer.h"

namespace mirvak {

TerminalVoice::TerminalVoice(int volumePercent, double ceiling, QObject* parent)
    : QObject(parent), m_ceiling(ceiling) {
    setObjectName(QStringLiteral("TerminalVoice1"));
    // The player is a child of this object, so Qt deletes it along with the voice.
    m_player = new SpeechPlayer(this);
    m_player->setObjectName(QStringLiteral("SpeechPlayer1"));
    m_player->setVolume(volumePercent);
}

void TerminalVoice::sayAnswer(const LookupDecision& decision) {
    m_last = spokenAnswer(decision, m_ceiling);
    say(m_last);
}

void TerminalVoice::sayChoice(const StockRow& row, int position) {
    m_last = spokenChoice(row, position, m_ceiling);
    say(m_last);
}

void TerminalVoice::greet() {
    if (m_noticeDue)
        say(QString());
}

void TerminalVoice::repeat() {
    say(m_last);
}

// The notice follows the first answer, so that the price still comes first.
void TerminalVoice::say(const QString& sentence) {
    if (!m_noticeDue) {
        m_player->say(sentence);
        return;
    }
    m_noticeDue = false;
    // An empty sentence, such as greet's, or repeat's before anything has been said, gives the
    // notice alone; otherwise the notice follows the sentence after one space.
    m_player->say(sentence.isEmpty() ? kSpeechNotice : sentence + QLatin1Char(' ') + kSpeechNotice);
}

} // namespace mirvak
