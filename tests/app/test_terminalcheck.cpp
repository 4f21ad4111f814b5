// The site check's lines about the terminal's own settings file and its manager PIN.

#include "app/TerminalCheck.h"
#include "config/PinHash.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <sys/stat.h>

using namespace mirvak;

namespace {

// A PIN stored by an earlier version (four digits, 64 MiB and two passes).
const char* const kOldHash =
    "$argon2id$v=19$m=65536,t=2,p=1$2NeKxrk2qoxmHlw3/WmBiA$kmvpgs10SBDUymq6BY6VSWjA91o7a5jY9xm7GWn7uIA";

} // namespace

class TestTerminalCheck : public QObject {
    Q_OBJECT

private slots:
    void thePinLineTellsWhetherThePinHolds_data();
    void thePinLineTellsWhetherThePinHolds();
    void aSettingsFileEveryAccountCanReadIsWarnedOf_data();
    void aSettingsFileEveryAccountCanReadIsWarnedOf();
};

// A six-digit PIN hashed now stands for the current format. The kiosk rows show that a kiosk with
// no PIN, or with a PIN in the older form, is a warning, while an attended terminal without a PIN
// is Ok.
void TestTerminalCheck::thePinLineTellsWhetherThePinHolds_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("detail");
    const QByteArray fresh = hashPin(QStringLiteral("482913")).toLatin1();
    QTest::newRow("attended, no PIN") << QByteArray("[Param]\r\n") << int(CheckLine::Verdict::Ok) << "none";
    QTest::newRow("kiosk, no PIN") << QByteArray("[Param]\r\nKiosk=1\r\n") << int(CheckLine::Verdict::Warning)
                                   << "mirvak-cli set-pin";
    // The warning for the older hash names the 6 to 12 digits rule.
    QTest::newRow("kiosk, a PIN of an earlier version")
        << QByteArray("[Param]\r\nKiosk=1\r\nYoneticiPin=") + kOldHash + "\r\n" << int(CheckLine::Verdict::Warning)
        << "6 to 12 digits";
    QTest::newRow("kiosk, a PIN of today") << QByteArray("[Param]\r\nKiosk=1\r\nYoneticiPin=") + fresh + "\r\n"
                                           << int(CheckLine::Verdict::Ok) << "set";
}

void TestTerminalCheck::thePinLineTellsWhetherThePinHolds() {
    QFETCH(QByteArray, settings);
    QFETCH(int, verdict);
    QFETCH(QString, detail);
    test::WorkingDir dir;
    dir.writeFile(QStringLiteral("mirvak.INI"), settings);
    // The check always gives two lines here, the settings file first and the PIN last.
    const std::vector<CheckLine> lines = terminalSettingsCheck(dir.filePath(QStringLiteral("mirvak.INI")));
    QCOMPARE(lines.size(), size_t(2));
    const CheckLine& pin = lines.back();
    QCOMPARE(pin.group, QStringLiteral("terminal"));
    QCOMPARE(pin.subject, QStringLiteral("manager PIN"));
    QCOMPARE(int(pin.verdict), verdict);
    QVERIFY2(pin.detail.contains(detail), qPrintable(pin.detail));
}

void TestTerminalCheck::aSettingsFileEveryAccountCanReadIsWarnedOf_data() {
    // Modes are octal: a file readable by other accounts (0644, 0604) is warned of, while
    // owner-only or group access (0600, 0660) is Ok, and so is a file that is not there yet.
    QTest::addColumn<int>("mode"); // -1: no file yet
    QTest::addColumn<int>("verdict");
    QTest::newRow("0644") << 0644 << int(CheckLine::Verdict::Warning);
    QTest::newRow("0604") << 0604 << int(CheckLine::Verdict::Warning);
    QTest::newRow("0600") << 0600 << int(CheckLine::Verdict::Ok);
    QTest::newRow("0660, shared with the administrators") << 0660 << int(CheckLine::Verdict::Ok);
    QTest::newRow("not there yet") << -1 << int(CheckLine::Verdict::Ok);
}

void TestTerminalCheck::aSettingsFileEveryAccountCanReadIsWarnedOf() {
    QFETCH(int, mode);
    QFETCH(int, verdict);
    test::WorkingDir dir;
    const QString path = dir.filePath(QStringLiteral("mirvak.INI"));
    if (mode >= 0) {
        dir.writeFile(QStringLiteral("mirvak.INI"), "[Param]\r\n");
        // chmod runs after the file is written, so the mode is exactly the one tested, whatever
        // the process umask is.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    }
    const CheckLine file = terminalSettingsCheck(path).front();
    QCOMPARE(file.subject, QStringLiteral("settings file"));
    QCOMPARE(int(file.verdict), verdict);
    // The file line's detail starts with the path it checked, whether or not the file exists.
    QVERIFY2(file.detail.startsWith(path), qPrintable(file.detail));
}

QTEST_GUILESS_MAIN(TestTerminalCheck)
#include "test_terminalcheck.moc"
