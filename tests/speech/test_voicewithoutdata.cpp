#include "app/WindowSet.h"
#include "main/Anaform1.h"
#include "speech/TerminalVoice.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"

#include <QAudioDevice>
#include <QtTest>

using namespace mirvak;

// A terminal whose Turkish voice data is missing (the library is pointed at an empty folder
// before anything loads it): the prices stay on the screen and the error box says once what is
// missing.
class TestVoiceWithoutData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void thePricesStayAndTheBoxSaysWhatIsMissingOnce();
};

void TestVoiceWithoutData::thePricesStayAndTheBoxSaysWhatIsMissingOnce() {
    test::TerminalFixture terminal(test::lookupShop(), "[Param]\r\nSesliFiyat=1\r\n");
    SpeechPlayer& player = terminal.windows->voice->player();
    player.setOutputDevice(QAudioDevice());
    terminal.show();
    QSignalSpy failed(&player, &SpeechPlayer::failed);

    terminal.scan(QStringLiteral("8690000000011"));
    QCOMPARE(terminal.memo(), QStringLiteral("KIRMIZI ELMA"));
    QCOMPARE(terminal.price(), 24.90);
    QVERIFY(failed.wait());
    QCOMPARE(terminal.boxes.count(), 1);
    QVERIFY2(terminal.boxes.lastText().contains(QStringLiteral("espeak-ng-data")), qPrintable(terminal.boxes.lastText()));
    QVERIFY(!player.isSpeaking());

    terminal.scan(QStringLiteral("8690000000042"));
    QCOMPARE(terminal.memo(), QStringLiteral("O'NEIL ÇAY"));
    QVERIFY(failed.wait());
    QCOMPARE(terminal.boxes.count(), 1);
}

int main(int argc, char* argv[]) {
    const QTemporaryDir noVoices;
    qputenv("ESPEAK_DATA_PATH", noVoices.path().toLocal8Bit());
    QApplication application(argc, argv);
    TestVoiceWithoutData test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_voicewithoutdata.moc"
