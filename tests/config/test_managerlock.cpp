#include "config/IniFile.h"
#include "config/ManagerLock.h"
#include "config/PinHash.h"
#include "support/QuickPin.h"
#include "support/TestSupport.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace mirvak;

namespace {

// Stored by an earlier version, which took four digits and hashed with 64 MiB and two passes.
const QString kOldFourDigitHash =
    QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$2NeKxrk2qoxmHlw3/WmBiA$kmvpgs10SBDUymq6BY6VSWjA91o7a5jY9xm7GWn7uIA");

// A wall clock the test moves by hand.
struct TestClock {
    QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC);
    ManagerLock::Clock clock() {
        return [this] { return now; };
    }
};

} // namespace

class TestManagerLock : public QObject {
    Q_OBJECT

private slots:
    void theStoredTextGivesThePinAway_data();
    void theStoredTextGivesThePinAway();
    void onlyTheRightPinMatches_data();
    void onlyTheRightPinMatches();
    void newPinsAreSixToTwelveDigits();
    void anOldFourDigitPinStillOpens();
    void fiveWrongPinsShutThePrompt();
    void aRestartKeepsTheCountAndTheShutPrompt_data();
    void aRestartKeepsTheCountAndTheShutPrompt();
    void aRightPinUnlocksUntilTheIdleTimePasses();
    void aKeyPressKeepsItOpen();
    void withoutAPinNothingOpens();
};

// Neither the PIN nor any plain encoding of it is in the stored text, and the same PIN stored
// twice gives two texts (a salt of its own each time).
void TestManagerLock::theStoredTextGivesThePinAway_data() {
    QTest::addColumn<QString>("pin");
    QTest::newRow("six digits") << QStringLiteral("482913");
    QTest::newRow("twelve") << QStringLiteral("123456789012");
}

void TestManagerLock::theStoredTextGivesThePinAway() {
    QFETCH(QString, pin);
    const QString stored = hashPin(pin);
    QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
    const QByteArray bytes = pin.toUtf8();
    for (const QByteArray& form : {bytes, bytes.toBase64(), bytes.toHex()})
        QVERIFY2(!stored.contains(QString::fromLatin1(form)), qPrintable(stored));
    QVERIFY(stored.contains(QStringLiteral("m=65536,t=16,"))); // 64 MiB and sixteen passes per guess
    QVERIFY(!pinHashIsOutdated(stored));
    QVERIFY(hashPin(pin) != stored);
    QVERIFY(pinMatches(pin, stored));
}

void TestManagerLock::onlyTheRightPinMatches_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("matches");
    const QString stored = hashPin(QStringLiteral("482913"));
    QStringList parts = stored.split(QLatin1Char('$'));
    QTest::newRow("right") << QStringLiteral("482913") << stored << true;
    QTest::newRow("one digit off") << QStringLiteral("482914") << stored << false;
    QTest::newRow("a prefix") << QStringLiteral("4829") << stored << false;
    QTest::newRow("empty typed") << QString() << stored << false;
    QTest::newRow("nothing stored") << QString() << QString() << false;
    QTest::newRow("the PIN stored in the clear")
        << QStringLiteral("482913") << QStringLiteral("482913") << false;
    parts[1] = QStringLiteral("md5");
    QTest::newRow("an unknown method") << QStringLiteral("482913") << parts.join(QLatin1Char('$')) << false;
    QString cheaper = stored;
    cheaper.replace(QStringLiteral("t=16"), QStringLiteral("t=15"));
    QTest::newRow("a changed work factor") << QStringLiteral("482913") << cheaper << false;
}

void TestManagerLock::onlyTheRightPinMatches() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, matches);
    QCOMPARE(pinMatches(typed, stored), matches);
}

void TestManagerLock::newPinsAreSixToTwelveDigits() {
    for (const char* valid : {"000000", "482913", "123456789012"})
        QVERIFY2(isValidPin(QString::fromLatin1(valid)), valid);
    for (const char* invalid : {"", "1234", "12345", "1234567890123", "12a456", "12 3456", "١٢٣٤٥٦"})
        QVERIFY2(!isValidPin(QString::fromUtf8(invalid)), invalid);
}

// A PIN stored before PINs had six digits still opens the lock; its hash shows it is of then.
void TestManagerLock::anOldFourDigitPinStillOpens() {
    QVERIFY(pinHashIsOutdated(kOldFourDigitHash));
    ManagerLock lock(kOldFourDigitHash, 5);
    QCOMPARE(lock.tryPin(QStringLiteral("7392")), ManagerLock::Attempt::Wrong);
    QCOMPARE(lock.tryPin(QStringLiteral("7391")), ManagerLock::Attempt::Accepted);
}

void TestManagerLock::fiveWrongPinsShutThePrompt() {
    TestClock time;
    ManagerLock lock(test::kQuickPinHash, 5, {}, time.clock());
    for (int attempt = 1; attempt < ManagerLock::kWrongAttemptsAllowed; ++attempt)
        QCOMPARE(lock.tryPin(QStringLiteral("111111")), ManagerLock::Attempt::Wrong);
    QCOMPARE(lock.secondsBlocked(), 0);
    QCOMPARE(lock.tryPin(QStringLiteral("111111")), ManagerLock::Attempt::Wrong);
    QCOMPARE(lock.secondsBlocked(), 60);
    // While shut, even the right PIN opens nothing.
    time.now = time.now.addSecs(59);
    QCOMPARE(lock.secondsBlocked(), 1);
    QCOMPARE(lock.tryPin(QStringLiteral("482913")), ManagerLock::Attempt::Blocked);
    QVERIFY(!lock.isUnlocked());
    time.now = time.now.addSecs(1);
    QCOMPARE(lock.tryPin(QStringLiteral("482913")), ManagerLock::Attempt::Accepted);

    // Wrong PINs that are not in a row do not shut it.
    ManagerLock other(test::kQuickPinHash, 5, {}, time.clock());
    for (int round = 0; round < 2; ++round) {
        for (int attempt = 1; attempt < ManagerLock::kWrongAttemptsAllowed; ++attempt)
            other.tryPin(QStringLiteral("111111"));
        QCOMPARE(other.tryPin(QStringLiteral("482913")), ManagerLock::Attempt::Accepted);
    }
    QCOMPARE(other.secondsBlocked(), 0);
}

void TestManagerLock::aRestartKeepsTheCountAndTheShutPrompt_data() {
    QTest::addColumn<int>("wrongBefore");
    QTest::addColumn<int>("secondsToRestart"); // negative: the clock was set back meanwhile
    QTest::addColumn<int>("secondsShutAfter");
    QTest::addColumn<int>("wrongAfterToShut"); // when not shut after the restart
    QTest::newRow("shut, restarted at once") << 5 << 0 << 60 << 0;
    QTest::newRow("shut, restarted 20 s later") << 5 << 20 << 40 << 0;
    QTest::newRow("shut, restarted after the minute") << 5 << 61 << 0 << 5;
    QTest::newRow("four wrong, restarted") << 4 << 10 << 0 << 1;
    QTest::newRow("shut, the clock set back an hour") << 5 << -3600 << 60 << 0;
}

// The terminal keeps the wrong PINs in its settings file: a restart (the kiosk's service restarts
// a terminal that ends) neither opens a shut prompt nor starts the count again.
void TestManagerLock::aRestartKeepsTheCountAndTheShutPrompt() {
    QFETCH(int, wrongBefore);
    QFETCH(int, secondsToRestart);
    QFETCH(int, secondsShutAfter);
    QFETCH(int, wrongAfterToShut);
    test::WorkingDir dir;
    const QString settings = dir.filePath(QStringLiteral("mirvak.INI"));
    const QString hash = test::kQuickPinHash;
    TestClock time;
    {
        ManagerLock before(hash, 5, settings, time.clock());
        for (int attempt = 0; attempt < wrongBefore; ++attempt)
            QCOMPARE(before.tryPin(QStringLiteral("111111")), ManagerLock::Attempt::Wrong);
    }
    time.now = time.now.addSecs(secondsToRestart);
    ManagerLock after(hash, 5, settings, time.clock());
    QCOMPARE(after.secondsBlocked(), secondsShutAfter);
    if (secondsShutAfter > 0) {
        QCOMPARE(after.tryPin(QStringLiteral("482913")), ManagerLock::Attempt::Blocked);
        time.now = time.now.addSecs(secondsShutAfter);
    } else {
        for (int attempt = 1; attempt < wrongAfterToShut; ++attempt)
            QCOMPARE(after.tryPin(QStringLiteral("111111")), ManagerLock::Attempt::Wrong);
        QCOMPARE(after.secondsBlocked(), 0);
        QCOMPARE(after.tryPin(QStringLiteral("111111")), ManagerLock::Attempt::Wrong);
        QCOMPARE(after.secondsBlocked(), 60);
        time.now = time.now.addSecs(60);
    }
    QCOMPARE(after.tryPin(QStringLiteral("482913")), ManagerLock::Attempt::Accepted);
    // The right PIN clears what the file kept.
    const IniFile ini(settings);
    QCOMPARE(ini.readString(QStringLiteral("Param"), QStringLiteral("YanlisPin"), {}), QStringLiteral("0"));
    QCOMPARE(ini.readString(QStringLiteral("Param"), QStringLiteral("PinKilitBitis"), QStringLiteral("x")), QString());
}

void TestManagerLock::aRightPinUnlocksUntilTheIdleTimePasses() {
    ManagerLock lock(test::kQuickPinHash, 5);
    auto* idle = lock.findChild<QTimer*>(QStringLiteral("ManagerIdleTimer1"));
    QCOMPARE(idle->interval(), 5 * 60 * 1000);
    QSignalSpy changes(&lock, &ManagerLock::unlockedChanged);
    QVERIFY(lock.hasPin());
    QVERIFY(!lock.isUnlocked());
    QCOMPARE(lock.tryPin(QStringLiteral("482913")), ManagerLock::Attempt::Accepted);
    QVERIFY(lock.isUnlocked());
    QVERIFY(idle->isActive());
    QVERIFY(QMetaObject::invokeMethod(idle, "timeout")); // the idle minutes have passed
    QVERIFY(!lock.isUnlocked());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
}

void TestManagerLock::aKeyPressKeepsItOpen() {
    ManagerLock lock(test::kQuickPinHash, 5);
    auto* idle = lock.findChild<QTimer*>(QStringLiteral("ManagerIdleTimer1"));
    lock.tryPin(QStringLiteral("482913"));
    QVERIFY(idle->isActive());
    // The idle count stopped as if it were about to run out: a key press anywhere starts it anew.
    idle->stop();
    QObject anyReceiver;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&anyReceiver, &press);
    QVERIFY(idle->isActive());
    QCOMPARE(idle->interval(), 5 * 60 * 1000);
    QVERIFY(lock.isUnlocked());
    // The count running out without a key closes it.
    QVERIFY(QMetaObject::invokeMethod(idle, "timeout"));
    QVERIFY(!lock.isUnlocked());
    QVERIFY(!idle->isActive());
    // A key press while locked opens nothing and starts no count.
    QCoreApplication::sendEvent(&anyReceiver, &press);
    QVERIFY(!lock.isUnlocked());
    QVERIFY(!idle->isActive());
}

void TestManagerLock::withoutAPinNothingOpens() {
    ManagerLock lock(QString(), 0);
    QVERIFY(!lock.hasPin());
    QCOMPARE(lock.tryPin(QString()), ManagerLock::Attempt::Wrong); // no PIN to be right about
    QVERIFY(!lock.isUnlocked());
    QCOMPARE(lock.findChild<QTimer*>(QStringLiteral("ManagerIdleTimer1"))->interval(), 60 * 1000);
}

QTEST_MAIN(TestManagerLock)
#include "test_managerlock.moc"
