// The one way mirvak-cli's commands read their options, dates and operands.

#include "config/AppError.h"
#include "config/CommandLine.h"

#include <QTextStream>
#include <QtTest>

using namespace mirvak;

namespace {

// code stays -1 unless runCommand returns.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
    QStringList operands;
    QDateTime from;
};

// A command as every report has it: a range of moments, a flag and an operand; a failure when
// the operand is "fail".
Outcome runSample(const QStringList& arguments) {
    Outcome outcome;
    // Both streams write into the outcome's strings, so each test can read exactly what a command
    // printed and where.
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    CommandLine line(QStringLiteral("report sample"), arguments, QStringLiteral("A sample command."));
    // The tests expect runCommand to give 0 when the body returns kExitDone, 1 when the body
    // throws AppError, and 2 for a bad command line.
    outcome.code = runCommand(
        line,
        [&](CommandLine& line) {
            // Options, the flag and the operand are declared before parse(); the help test expects
            // each of them in the usage text.
            line.option(QStringLiteral("from"), QStringLiteral("DATE"), QStringLiteral("Start."))
                .option(QStringLiteral("to"), QStringLiteral("DATE"), QStringLiteral("End."))
                .flag(QStringLiteral("sql"), QStringLiteral("A flag."))
                .operand(QStringLiteral("TEXT"), QStringLiteral("Anything."), QStringLiteral("TEXT"));
            line.parse();
            // requireOrder is checked against both moments, as the "reversed range" row expects.
            outcome.from = line.moment(QStringLiteral("from"));
            line.requireOrder(QStringLiteral("from"), outcome.from, QStringLiteral("to"),
                              line.moment(QStringLiteral("to")));
            outcome.operands = line.operands();
            // The operand "fail" turns the run into an AppError failure.
            if (outcome.operands.contains(QStringLiteral("fail")))
                throw AppError(QStringLiteral("Firma veritabanı bulunamadı"));
            return int(kExitDone);
        },
        out, err);
    return outcome;
}

// A whole day from midnight to 23:59, giving the required options a valid range for tests about
// other arguments.
const QStringList kDay{QStringLiteral("--from"), QStringLiteral("2026-12-13"), QStringLiteral("--to"),
                       QStringLiteral("2026-12-13T23:59")};

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Date-only texts give midnight and also read as dates; texts with a time read only as
    // moments. Minutes must have two digits, hour 24 and 30 February are refused, and date fields
    // must be full width.
    void readsDatesAndMoments_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment"); // invalid: refused
        QTest::addColumn<bool>("isDate");      // also taken where only a date is

        const QDate day(2026, 12, 13);
        QTest::newRow("ISO date") << "2026-12-13" << QDateTime(day, QTime(0, 0)) << true;
        QTest::newRow("Turkish date") << "13.12.2026" << QDateTime(day, QTime(0, 0)) << true;
        QTest::newRow("ISO with T") << "2026-12-13T23:59" << QDateTime(day, QTime(23, 59)) << false;
        QTest::newRow("Turkish with blank") << "13.12.2026 08:05" << QDateTime(day, QTime(8, 5)) << false;
        QTest::newRow("with seconds") << "2026-12-13T23:59:30" << QDateTime(day, QTime(23, 59, 30)) << false;
        QTest::newRow("one minute digit") << "2026-12-13T23:5" << QDateTime() << false;
        QTest::newRow("junk time") << "2026-12-13Tjunk" << QDateTime() << false;
        QTest::newRow("T and nothing") << "2026-12-13T" << QDateTime() << false;
        QTest::newRow("hour 24") << "2026-12-13T24:00" << QDateTime() << false;
        QTest::newRow("30 February") << "2026-02-30" << QDateTime() << false;
        QTest::newRow("short fields") << "2026-1-5" << QDateTime() << false;
        QTest::newRow("slashes") << "13/12/2026" << QDateTime() << false;
        QTest::newRow("word") << "dün" << QDateTime() << false;
        QTest::newRow("empty") << "" << QDateTime() << false;
    }

    void readsDatesAndMoments() {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        QFETCH(bool, isDate);
        QCOMPARE(parseCommandLineMoment(text), moment);
        // When isDate is false the date reader is expected to refuse the text as well, giving an
        // invalid QDate.
        QCOMPARE(parseCommandLineDate(text), isDate ? moment.date() : QDate());
    }

    void badLinesAreUsageErrorsNamingTheReason_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QStringList text{QStringLiteral("x")};
        // Each message is checked as a prefix of stderr, so "junk time" needs only its opening
        // words to match.
        QTest::newRow("malformed time") << QStringList{"--from", "2026-12-13T23:5", "--to", "2026-12-14", "x"}
                                        << "--from expects a date as YYYY-MM-DD or dd.MM.yyyy, optionally with "
                                           "THH:MM, not \"2026-12-13T23:5\"";
        QTest::newRow("junk time") << QStringList{"--from", "2026-12-13", "--to", "2026-12-13Tjunk", "x"}
                                   << "--to expects a date";
        QTest::newRow("reversed range") << QStringList{"--from", "14.12.2026", "--to", "2026-12-13T23:59", "x"}
                                        << "--from (14.12.2026) is after --to (2026-12-13T23:59)";
        QTest::newRow("missing date") << QStringList{"--to", "2026-12-13", "x"} << "--from is required";
        QTest::newRow("missing value") << QStringList{"x", "--from"} << "Missing value after '--from'.";
        QTest::newRow("unknown long option") << kDay + QStringList{"--kasa", "1"} << "unknown option --kasa";
        QTest::newRow("negative text without --")
            << kDay + QStringList{"-12"} << "unknown option -12 (put \"--\" before a TEXT that begins with \"-\")";
    }

    void badLinesAreUsageErrorsNamingTheReason() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Outcome outcome = runSample(arguments);
        // A usage error exits with 2, names the reason after the "mirvak-cli report: " prefix,
        // adds the usage line, and prints nothing on stdout.
        QCOMPARE(outcome.code, 2);
        QVERIFY2(outcome.err.startsWith(QStringLiteral("mirvak-cli report: ") + message), qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains(QStringLiteral("\nUsage: mirvak-cli report sample [options] [--] TEXT\n")),
                 qPrintable(outcome.err));
        QCOMPARE(outcome.out, QString());
    }

    void doubleDashEndsTheOptionsAndHelpComesOnlyBeforeIt() {
        // "--" ends the options, so "-12" is taken as an operand instead of an unknown option.
        Outcome outcome = runSample(kDay + QStringList{QStringLiteral("--"), QStringLiteral("-12")});
        QCOMPARE(outcome.code, 0);
        QCOMPARE(outcome.operands, QStringList{QStringLiteral("-12")});
        QCOMPARE(outcome.from, QDateTime(QDate(2026, 12, 13), QTime(0, 0)));

        // "--help" after "--" is an operand, not a request for help.
        outcome = runSample(kDay + QStringList{QStringLiteral("--"), QStringLiteral("--help")});
        QCOMPARE(outcome.operands, QStringList{QStringLiteral("--help")});

        // -h before "--" prints help and exits 0, even with an unknown option ahead of it and
        // without the required --from.
        outcome = runSample({QStringLiteral("--kasa"), QStringLiteral("-h"), QStringLiteral("--")});
        QCOMPARE(outcome.code, 0);
        QCOMPARE(outcome.err, QString());
        QVERIFY2(outcome.out.startsWith(QStringLiteral("Usage: mirvak-cli report sample [options] [--] TEXT\n"
                                                       "A sample command.\n")),
                 qPrintable(outcome.out));
        for (const char* line : {"  --from <DATE>", "  --sql ", "  -h, --help", "  TEXT "})
            QVERIFY2(outcome.out.contains(QLatin1String(line)), line);
    }

    void aFailureExitsOneWithItsMessageOnly() {
        // A failure exits 1 and stderr holds only the prefixed message line, with no usage text.
        const Outcome outcome = runSample(kDay + QStringList{QStringLiteral("fail")});
        QCOMPARE(outcome.code, 1);
        QCOMPARE(outcome.err, QStringLiteral("mirvak-cli report: Firma veritabanı bulunamadı\n"));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
