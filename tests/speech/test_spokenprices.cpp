#include "app/WindowSet.h"
#include "main/Anaform1.h"
#include "main/CurrencyEdit.h"
#include "params/Paramform.h"
#include "speech/SpokenAnswer.h"
#include "speech/TerminalVoice.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"

#include <QAudioDevice>
#include <QCheckBox>
#include <QSpinBox>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPlainTextEdit>
#include <QtTest>

using namespace mirvak;

namespace {

const QString kApple = QStringLiteral("Kırmızı elma, kilosu: yirmi dört lira doksan kuruş.");
const QString kTea = QStringLiteral("Oneıl çay: seksen dokuz lira yetmiş beş kuruş.");

// A terminal that speaks, on the look-up shop, shown. It plays to no audio output, so that a
// sentence ends when it is made, on every machine, whatever its sound card.
struct SpeakingTerminal : test::TerminalFixture {
    explicit SpeakingTerminal(const QByteArray& more = {}, bool toTheDefaultOutput = false)
        : TerminalFixture(test::lookupShop(), QByteArray("[Param]\r\nSesliFiyat=1\r\nSesDuzeyi=60\r\n") + more) {
        if (!toTheDefaultOutput)
            player().setOutputDevice(QAudioDevice());
        show();
    }

    SpeechPlayer& player() const { return windows->voice->player(); }
    CurrencyEdit* priceBox() const { return child<CurrencyEdit>(QStringLiteral("cxCurrencyEdit6")); }
};

// The texts a widget showed each time it was painted.
class PaintLog : public QObject {
public:
    explicit PaintLog(QLineEdit* watched) : m_watched(watched) { watched->installEventFilter(this); }
    QStringList painted;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == m_watched && event->type() == QEvent::Paint)
            painted << m_watched->text();
        return false;
    }

private:
    QLineEdit* m_watched;
};

QString lastArgument(const QSignalSpy& spy) {
    return spy.isEmpty() ? QString() : spy.last().at(0).toString();
}

} // namespace

class TestSpokenPrices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void silentUnlessAskedFor();
    void thePriceIsOnScreenBeforeSynthesisStarts();
    void aSecondScanStopsTheFirstSentence();
    void aKeyStopsTheSentence();
    void enterInTheEmptyFieldRepeatsTheLastAnswer();
    void notFoundIsSaidWhileItsBoxIsUp();
    void theNextCustomerAfterTheIdleScreenHearsTheNoticeOnce();
    void aKioskReadsEachChoiceAsTheArrowsReachIt();
    void aRealOutputPlaysTheSentenceAndStopsAtAKey();
};

// Silent unless asked for; "Kaydet" in the parameters window turns the voice on and off at once.
void TestSpokenPrices::silentUnlessAskedFor() {
    test::TerminalFixture terminal;
    terminal.show();
    QVERIFY(!terminal.windows->voice);
    terminal.scan(QStringLiteral("8690000000011"));
    QCOMPARE(terminal.price(), 24.90);

    TParamForm1* params = terminal.windows->ParamForm1();
    const auto save = [params](bool spoken) {
        params->findChild<QCheckBox*>(QStringLiteral("CheckBox5"))->setChecked(spoken);
        params->findChild<QSpinBox*>(QStringLiteral("SesDuzeyi1"))->setValue(40);
        params->ToolButton1Click();
    };
    save(true);
    QVERIFY(terminal.windows->voice);
    terminal.windows->voice->player().setOutputDevice(QAudioDevice());
    QSignalSpy started(&terminal.windows->voice->player(), &SpeechPlayer::synthesisStarted);
    terminal.scan(QStringLiteral("8690000000042"));
    QVERIFY(lastArgument(started).startsWith(kTea));
    save(false);
    QVERIFY(!terminal.windows->voice);
    terminal.scan(QStringLiteral("8690000000011"));
    QCOMPARE(terminal.price(), 24.90);
    QCOMPARE(terminal.boxes.count(), 0);
}

// The screen is painted with the new price before the sentence goes to the synthesis thread.
void TestSpokenPrices::thePriceIsOnScreenBeforeSynthesisStarts() {
    SpeakingTerminal terminal;
    PaintLog paints(terminal.priceBox());
    QStringList paintedAtStart;
    QString memoAtStart;
    connect(&terminal.player(), &SpeechPlayer::synthesisStarted, this, [&] {
        paintedAtStart = paints.painted;
        memoAtStart = terminal.memo();
    });
    QSignalSpy finished(&terminal.player(), &SpeechPlayer::finished);

    terminal.scan(QStringLiteral("8690000000011"));
    QVERIFY(!paintedAtStart.isEmpty());
    QCOMPARE(paintedAtStart.last(), terminal.priceBox()->text());
    QVERIFY(paintedAtStart.last().contains(QStringLiteral("24,90")));
    QCOMPARE(memoAtStart, QStringLiteral("KIRMIZI ELMA"));
    QVERIFY(finished.wait());
    QVERIFY(lastArgument(finished).startsWith(kApple));
}

void TestSpokenPrices::aSecondScanStopsTheFirstSentence() {
    SpeakingTerminal terminal;
    QSignalSpy started(&terminal.player(), &SpeechPlayer::synthesisStarted);
    QSignalSpy heard(&terminal.player(), &SpeechPlayer::firstSamples);
    QSignalSpy stopped(&terminal.player(), &SpeechPlayer::stopped);
    QSignalSpy finished(&terminal.player(), &SpeechPlayer::finished);

    terminal.scan(QStringLiteral("8690000000011"));
    QVERIFY(heard.wait());
    QVERIFY(terminal.player().isSpeaking());
    terminal.scan(QStringLiteral("8690000000042"));
    QCOMPARE(stopped.count(), 1);
    QVERIFY(lastArgument(stopped).startsWith(kApple));
    QCOMPARE(lastArgument(started), kTea);
    QCOMPARE(terminal.memo(), QStringLiteral("O'NEIL ÇAY"));
    QVERIFY(finished.wait());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(lastArgument(finished), kTea);
}

void TestSpokenPrices::aKeyStopsTheSentence() {
    SpeakingTerminal terminal;
    QSignalSpy heard(&terminal.player(), &SpeechPlayer::firstSamples);
    QSignalSpy stopped(&terminal.player(), &SpeechPlayer::stopped);
    terminal.scan(QStringLiteral("8690000000011"));
    QVERIFY(heard.wait());
    QTest::keyClick(terminal.entry(), '1');
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!terminal.player().isSpeaking());
    QCOMPARE(terminal.entry()->text(), QStringLiteral("1"));
}

// The first answer carries the notice; the repeat is the answer alone, and the screen stays.
void TestSpokenPrices::enterInTheEmptyFieldRepeatsTheLastAnswer() {
    SpeakingTerminal terminal;
    QSignalSpy started(&terminal.player(), &SpeechPlayer::synthesisStarted);
    QSignalSpy finished(&terminal.player(), &SpeechPlayer::finished);
    terminal.scan(QStringLiteral("8690000000011"));
    QCOMPARE(lastArgument(started), kApple + QLatin1Char(' ') + kSpeechNotice);
    QVERIFY(finished.wait());

    QTest::keyClick(terminal.entry(), Qt::Key_Enter); // the keypad's Enter
    QCOMPARE(started.count(), 2);
    QCOMPARE(lastArgument(started), kApple);
    QCOMPARE(terminal.memo(), QStringLiteral("KIRMIZI ELMA"));
    QCOMPARE(terminal.price(), 24.90);
    QCOMPARE(terminal.boxes.count(), 0);
}

void TestSpokenPrices::notFoundIsSaidWhileItsBoxIsUp() {
    SpeakingTerminal terminal;
    QSignalSpy started(&terminal.player(), &SpeechPlayer::synthesisStarted);
    int boxesAtStart = -1;
    connect(&terminal.player(), &SpeechPlayer::synthesisStarted, this, [&] { boxesAtStart = terminal.boxes.count(); });
    terminal.scan(QStringLiteral("8690000000099"));
    QCOMPARE(boxesAtStart, 0);
    QCOMPARE(terminal.boxes.count(), 1);
    QVERIFY(lastArgument(started).startsWith(kSpokenNotFound));
}

void TestSpokenPrices::theNextCustomerAfterTheIdleScreenHearsTheNoticeOnce() {
    SpeakingTerminal terminal("Kiosk=1\r\nBosEkranSn=30\r\n");
    QSignalSpy started(&terminal.player(), &SpeechPlayer::synthesisStarted);
    terminal.scan(QStringLiteral("8690000000011"));
    terminal.scan(QStringLiteral("8690000000042"));
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.at(0).at(0).toString(), kApple + QLatin1Char(' ') + kSpeechNotice);
    QCOMPARE(started.at(1).at(0).toString(), kTea);

    // The idle screen comes back (its timer, run at once), and the next customer hears it again.
    QSignalSpy idle(terminal.form(), &TBarkodForm1::idleScreenShown);
    QTimer* idleTimer = terminal.child<QTimer>(QStringLiteral("IdleTimer1"));
    idleTimer->start(0);
    QVERIFY(idle.wait());
    QCOMPARE(started.count(), 2); // the idle screen itself is not said
    terminal.scan(QStringLiteral("8690000000042"));
    QCOMPARE(lastArgument(started), kTea + QLatin1Char(' ') + kSpeechNotice);

    // A customer who touches the idle screen before scanning hears the notice at once, once.
    idleTimer->start(0);
    QVERIFY(idle.wait());
    QWidget* description = terminal.child<QPlainTextEdit>(QStringLiteral("Memo1"))->viewport();
    QTest::mouseClick(description, Qt::LeftButton);
    QCOMPARE(lastArgument(started), kSpeechNotice);
    QTest::mouseClick(description, Qt::LeftButton);
    QCOMPARE(started.count(), 4);
    terminal.scan(QStringLiteral("8690000000042"));
    QCOMPARE(lastArgument(started), kTea);
}

void TestSpokenPrices::aKioskReadsEachChoiceAsTheArrowsReachIt() {
    SpeakingTerminal terminal("Kiosk=1\r\n");
    QSignalSpy started(&terminal.player(), &SpeechPlayer::synthesisStarted);
    terminal.scan(QStringLiteral("1002")); // a card with two barcodes
    QVERIFY2(lastArgument(started).startsWith(
                 QStringLiteral("İki ürün bulundu; oklarla dinleyip Enter ile seçiniz. Birinci ürün, yeşil elma")),
             qPrintable(lastArgument(started)));
    QTest::keyClick(terminal.entry(), Qt::Key_Down);
    QVERIFY2(lastArgument(started).startsWith(QStringLiteral("İkinci ürün, yeşil elma")), qPrintable(lastArgument(started)));
    QTest::keyClick(terminal.entry(), Qt::Key_Up);
    QVERIFY(lastArgument(started).startsWith(QStringLiteral("Birinci ürün, yeşil elma")));
    // Enter picks the choice: the product is shown, then said.
    QTest::keyClick(terminal.entry(), Qt::Key_Return);
    QCOMPARE(terminal.memo(), QStringLiteral("YEŞİL ELMA"));
    QVERIFY(lastArgument(started).startsWith(QStringLiteral("Yeşil elma")));
}

// Where the machine has an audio output (a sound server with a null sink will do), the sentence
// is played through it: a key cuts it off, and a repeated answer plays to its end.
void TestSpokenPrices::aRealOutputPlaysTheSentenceAndStopsAtAKey() {
    if (QMediaDevices::defaultAudioOutput().isNull())
        QSKIP("no audio output on this machine");
    SpeakingTerminal terminal({}, true);
    QSignalSpy heard(&terminal.player(), &SpeechPlayer::firstSamples);
    QSignalSpy stopped(&terminal.player(), &SpeechPlayer::stopped);
    QSignalSpy finished(&terminal.player(), &SpeechPlayer::finished);
    terminal.scan(QStringLiteral("8690000000099"));
    QVERIFY(heard.wait());
    QTest::keyClick(terminal.entry(), Qt::Key_Enter); // stops the sentence, then says it again
    QCOMPARE(stopped.count(), 1);
    QVERIFY(heard.wait());
    QVERIFY(finished.wait(10000)); // "Ürün tanımlı değil." takes a second or two to say
    QCOMPARE(lastArgument(finished), kSpokenNotFound);
}

QTEST_MAIN(TestSpokenPrices)
#include "test_spokenprices.moc"
