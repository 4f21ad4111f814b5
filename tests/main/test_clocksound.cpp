#include "main/Clock.h"
#include "main/NotFoundSound.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSoundEffect>
#include <QtTest>

using namespace mirvak;

// The clock of the status bar and the not-found sound of the look-up screen.
class TestLookupScreenParts : public QObject {
    Q_OBJECT

private slots:
    void notFoundSoundPlaysTheFileOrBeeps();
    void clockTextsFollowTheLocale();
};

void TestLookupScreenParts::notFoundSoundPlaysTheFileOrBeeps() {
    test::WorkingDir dir;
    NotFoundSound sound;
    QCOMPARE(sound.play(), NotFoundSound::Played::Beep);
    QVERIFY(QFile::copy(QStringLiteral(MIRVAK_SOURCE_DIR "/assets/urunbulunamadi.wav"),
                        dir.filePath(QStringLiteral("urunbulunamadi.wav"))));
    QCOMPARE(sound.play(), NotFoundSound::Played::File);
    // The file loads on a thread of its own: the test goes on once it is read, so that nothing
    // is still loading when the process ends.
    auto* effect = sound.findChild<QSoundEffect*>();
    QVERIFY(effect);
    QTRY_VERIFY_WITH_TIMEOUT(effect->status() != QSoundEffect::Loading, 10000);
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("urunbulunamadi.wav"))));
    QCOMPARE(sound.play(), NotFoundSound::Played::Beep);
}

void TestLookupScreenParts::clockTextsFollowTheLocale() {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QCOMPARE(statusDateText(QDate(2025, 3, 5), turkish), QStringLiteral("5 Mart 2025 Çarşamba"));
    QCOMPARE(statusTimeText(QTime(9, 5, 7), turkish), QStringLiteral("09:05:07"));
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    QVERIFY(!longTimeFormat(american).contains(QLatin1Char('t')));
    QCOMPARE(statusTimeText(QTime(21, 5, 7), american), QStringLiteral("9:05:07 PM"));
}

QTEST_MAIN(TestLookupScreenParts)
#include "test_clocksound.moc"
