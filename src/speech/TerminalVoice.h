#pragma once

#include "main/LookupDecision.h"
#include "speech/SpeechPlayer.h"

#include <QObject>
#include <QString>

namespace mirvak {

// The terminal's voice: what the look-up screen shows, said after it is drawn. It remembers the
// last thing it said for the repeat key, and after the idle screen it tells the next customer
// once that the terminal speaks and how to hear a price again.
class TerminalVoice : public QObject {
    Q_OBJECT
public:
    // ceiling: AzamiFiyat, above which no price is said (as none is shown).
    TerminalVoice(int volumePercent, double ceiling, QObject* parent = nullptr);

    SpeechPlayer& player() { return *m_player; }

    void sayAnswer(const LookupDecision& decision);
    void sayChoice(const StockRow& row, int position);
    // The repeat key: the last answer again, or the notice when nothing has been said yet.
    void repeat();
    // A key or a scan: what is being said stops.
    void stop() { m_player->stop(); }
    // The idle screen is up: the next customer hears the notice once, after the first answer or
    // at the first touch of the screen, whichever comes first.
    void expectNewCustomer() { m_noticeDue = true; }
    void greet();

private:
    void say(const QString& sentence);

    SpeechPlayer* m_player = nullptr;
    double m_ceiling;
    QString m_last;
    bool m_noticeDue = true;
};

} // namespace mirvak
