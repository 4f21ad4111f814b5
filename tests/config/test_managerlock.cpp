#include "config/ManagerLock.h"
#include "config/PinHash.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace mirvak;

class TestManagerLock : public QObject {
    Q_OBJECT

private slots:
    void theStoredTextGivesThePinAway_data();
    void theStoredTextGivesThePinAway();
    void onlyTheRightPinMatches_data();
    void onlyTheRightPinMatches();
    void pinsAreFourToTwelveDigits();
    void fiveWrongPinsShutThePrompt();
    void aRightPinUnlocksUntilTheIdleTimePasses();
    void aKeyPressKeepsItOpen();
    void withoutAPinNothingIsAskedButTheChordOpens();
};

// Neither the PIN nor any plain encoding of it is in the stored text, and the same PIN stored
// twice gives two texts (a salt of its own each time).
void TestManagerLock::theStoredTextGivesThePinAway_data() {
    QTest::addColumn<QString>("pin");
    QTest::newRow("six digits") << QStringLiteral("482913");
    QTest::newRow("four") << QStringLiteral("7391");
    QTest::newRow("twelve") << QStringLiteral("123456789012");
}

void TestManagerLock::theStoredTextGivesThePinAway() {
    QFETCH(QString, pin);
    const QString stored = hashPin(pin);
    QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
    const QByteArray bytes = pin.toUtf8();
    for (const QByteArray& form : {bytes, bytes.toBase64(), bytes.toHex()})
        QVERIFY2(!stored.contains(QString::fromLatin1(form)), qPrintable(stored));
    QVERIFY(stored.contains(QStringLiteral("m=65536,t=2"))); // 64 MiB and two passes per guess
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
    cheaper.replace(QStringLiteral("t=2"), QStringLiteral("t=1"));
    QTest::newRow("a changed work factor") << QStringLiteral("482913") << cheaper << false;
}

void TestManagerLock::onlyTheRightPinMatches() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, matches);
    QCOMPARE(pinMatches(typed, stored), matches);
}

void TestManagerLock::pinsAreFourToTwelveDigits() {
    for (const char* valid : {"1234", "000000", "123456789012"})
        QVERIFY2(isValidPin(QString::fromLatin1(valid)), valid);
    for (const char* invalid : {"", "123", "1234567890123", "12a4", "12 34", "١٢٣٤"})
        QVERIFY2(!isValidPin(QString::fromUtf8(invalid)), invalid);
}

void TestManagerLock::fiveWrongPinsShutThePrompt() {
    ManagerLock lock(hashPin(QStringLiteral("4829")), 5);
    for (int attempt = 1; attempt < ManagerLock::kWrongAttemptsAllowed; ++attempt)
        QCOMPARE(lock.tryPin(QStringLiteral("1111")), ManagerLock::Attempt::Wrong);
    QCOMPARE(lock.secondsBlocked(), 0);
    QCOMPARE(lock.tryPin(QStringLiteral("1111")), ManagerLock::Attempt::Wrong);
    QVERIFY(lock.secondsBlocked() > 55 && lock.secondsBlocked() <= 60);
    // While shut, even the right PIN opens nothing.
    QCOMPARE(lock.tryPin(QStringLiteral("4829")), ManagerLock::Attempt::Blocked);
    QVERIFY(!lock.isUnlocked());

    // Wrong PINs that are not in a row do not shut it.
    ManagerLock other(hashPin(QStringLiteral("4829")), 5);
    for (int round = 0; round < 3; ++round) {
        for (int attempt = 1; attempt < ManagerLock::kWrongAttemptsAllowed; ++attempt)
            other.tryPin(QStringLiteral("1111"));
        QCOMPARE(other.tryPin(QStringLiteral("4829")), ManagerLock::Attempt::Accepted);
    }
    QCOMPARE(other.secondsBlocked(), 0);
}

void TestManagerLock::aRightPinUnlocksUntilTheIdleTimePasses() {
    ManagerLock lock(hashPin(QStringLiteral("4829")), 5);
    auto* idle = lock.findChild<QTimer*>(QStringLiteral("ManagerIdleTimer1"));
    QCOMPARE(idle->interval(), 5 * 60 * 1000);
    idle->setInterval(100);
    QSignalSpy changes(&lock, &ManagerLock::unlockedChanged);
    QVERIFY(lock.hasPin());
    QVERIFY(!lock.isUnlocked());
    lock.unlockWithoutPin(); // a set PIN cannot be passed by
    QVERIFY(!lock.isUnlocked());
    QCOMPARE(lock.tryPin(QStringLiteral("4829")), ManagerLock::Attempt::Accepted);
    QVERIFY(lock.isUnlocked());
    QTRY_VERIFY_WITH_TIMEOUT(!lock.isUnlocked(), 2000);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
}

void TestManagerLock::aKeyPressKeepsItOpen() {
    ManagerLock lock(hashPin(QStringLiteral("4829")), 5);
    auto* idle = lock.findChild<QTimer*>(QStringLiteral("ManagerIdleTimer1"));
    idle->setInterval(300);
    lock.tryPin(QStringLiteral("4829"));
    QObject anyReceiver;
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(150);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&anyReceiver, &press);
    }
    QVERIFY(lock.isUnlocked()); // 750 ms in all, never 300 without a key
    QTRY_VERIFY_WITH_TIMEOUT(!lock.isUnlocked(), 2000);
}

void TestManagerLock::withoutAPinNothingIsAskedButTheChordOpens() {
    ManagerLock lock(QString(), 0);
    QVERIFY(!lock.hasPin());
    QCOMPARE(lock.tryPin(QString()), ManagerLock::Attempt::Wrong); // no PIN to be right about
    lock.unlockWithoutPin();
    QVERIFY(lock.isUnlocked());
    QCOMPARE(lock.findChild<QTimer*>(QStringLiteral("ManagerIdleTimer1"))->interval(), 60 * 1000);
    lock.lock();
    QVERIFY(!lock.isUnlocked());
}

QTEST_MAIN(TestManagerLock)
#include "test_managerlock.moc"
