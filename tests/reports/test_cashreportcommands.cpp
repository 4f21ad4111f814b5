/*
 * Runs the department command and the two commands that take a terminal context, cash summary and
 * cash register, against a small fixture shop, and checks their exit codes, streams and written
 * files. Each helper hands one command to runCommand, which gathers the exit code and the text
 * written to the out and err streams into an Outcome. Every test builds the shop from smallShop
 * and copies the three templates into its directory before running a command. The successful runs
 * write CSV files that the tests read back and search for amounts or descriptions. The data-driven
 * case expects exit code 1 when no row qualifies and 2 when the command line is wrong, with
 * nothing on stdout and no file written.
 */
#include "reports/CashReportCommands.h"
#include "support/ShopFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextStream>

using namespace mirvak;
using namespace mirvak::test;

namespace {

using Outcome = CommandOutcome;

// The terminal context given to the cash summary and the cash register commands. The tests rely on
// its depot and register: without --depot the summary leaves out the Şube Depo sale of 44,00, and
// without --register the register report leaves out the Şube Kasa movement "şube".
const TerminalContext kTerminal{QStringLiteral("Merkez Depo"), QStringLiteral("PESIN"), QStringLiteral("Merkez Kasa")};

// The lambda captures the arguments by reference, so they only need to live until runCommand
// returns.
Outcome cashSummary(const QStringList& arguments) {
    return runCommand([&](QTextStream& out, QTextStream& err) { return runCashSummaryCommand(arguments, kTerminal, out, err); });
}
// The department command takes no terminal context, so no default depot or register applies to it.
Outcome department(const QStringList& arguments) {
    return runCommand([&](QTextStream& out, QTextStream& err) { return runDepartmentCommand(arguments, out, err); });
}
Outcome cashRegister(const QStringList& arguments) {
    return runCommand([&](QTextStream& out, QTextStream& err) { return runCashRegisterCommand(arguments, kTerminal, out, err); });
}

// One cash sale, one card sale and one sale on account on 2026-03-01, their lines in VAT groups 1
// and 2, and the movements of "Merkez Kasa" around that day.
Shop smallShop() {
    Shop shop = emptyShop().with({
        QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKGENKDVNO) VALUES ('A1', 'Un', 1), ('B1', 'Sabun', 2)"),
        QStringLiteral("INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, FATFISCARKOD, "
                       "FATFISOZKOD2, FATFISANADEPO, FATFISGENTOPLAM) VALUES "
                       "(1, '2026-03-01', '09:00:00', 11, 2, '', '', 'Merkez Depo', 11),"
                       "(2, '2026-03-01', '10:00:00', 11, 2, '', 'POS', 'Merkez Depo', 22),"
                       "(3, '2026-03-01', '11:00:00', 11, 2, 'C1', '', 'Şube Depo', 44)"),
        QStringLiteral("INSERT INTO FATHAR (FATHARREFNO, FATHARSTKKOD, FATHARTAR, FATHARTIPI, FATHARKDVTUTAR, "
                       "FATHARTOPLAMTUT) VALUES (1, 'A1', '2026-03-01', 11, 1, 11), (2, 'B1', '2026-03-01', 11, 2, 22)"),
        QStringLiteral("INSERT INTO Kasa (Id, Tarih, Aciklama, KasaAdi, Gelir, Gider, KaynakId) VALUES "
                       "(1, '2026-02-28 18:00:00', 'önce', 'Merkez Kasa', 100, 0, 99),"
                       "(2, '2026-03-01 12:00:00', 'öğle', 'Merkez Kasa', 0, 30, 99),"
                       "(3, '2026-03-01 12:00:00', 'şube', 'Şube Kasa', 5, 0, 99)"),
        QStringLiteral("INSERT INTO DEPO (DEPKOD) VALUES ('Merkez Depo'), ('Şube Depo')"),
        QStringLiteral("INSERT INTO KASAKART (KASKOD) VALUES ('Merkez Kasa'), ('Şube Kasa')"),
        QStringLiteral("INSERT INTO CARKART (CARKOD, CARUNVAN) VALUES ('PESIN', 'Peşin'), ('C1', 'Yılmaz')"),
        QStringLiteral("INSERT INTO SATPLSKART (SATPLSKOD) VALUES ('ALİ'), ('IŞIL')"),
    });
    // The VAT groups go into masterRows and not into the statements passed to with, so the shop
    // keeps them as a separate list. Group 2, TEMİZLİK, is the one the department test filters on.
    shop.masterRows << QStringLiteral("INSERT INTO KDVKISIM (KDVKISNO, KDVKISORAN, KDVKISACIKLAMA) VALUES "
                                      "(1, 1, 'TEMEL GIDA'), (2, 18, 'TEMİZLİK')");
    return shop;
}

// Copied into every shop directory before a command runs, because the commands render the reports
// through these templates.
const QStringList kTemplates{"FRF/HesapRap.frf", "FRF/DepartmanRap.frf", "KasaRap.frf"};

// The same date as both ends. A bare date given as --to covers the whole day, so the 12:00
// movement falls inside the range.
const QStringList kDay{QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                       QStringLiteral("2026-03-01")};

} // namespace

class TestCashReportCommands : public QObject {
    Q_OBJECT

private slots:
    // The default locale is C, so the decimal comma in the expected amounts such as "11,00" does
    // not come from the default locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // With no --depot the summary holds the two Merkez Depo receipts and not the 44,00 sale at
    // Şube Depo. A successful run prints only the name of the written file, followed by a newline.
    void rendersEachReportWithTheDialogsFilters() {
        ShopFixture shop(smallShop());
        copyTemplates(shop.dir, kTemplates);

        Outcome outcome = cashSummary(kDay + QStringList{QStringLiteral("--csv"), QStringLiteral("h.csv")});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.code, 0);
        QCOMPARE(outcome.out, QStringLiteral("h.csv\n"));
        QString csv = QString::fromUtf8(shop.dir.readFile(QStringLiteral("h.csv")));
        QVERIFY2(csv.contains(QStringLiteral("11,00")) && csv.contains(QStringLiteral("22,00")), qPrintable(csv));
        QVERIFY(!csv.contains(QStringLiteral("44,00")));
        // An explicit --depot takes the place of the terminal's depot, so the Şube Depo sale
        // appears.
        outcome = cashSummary(kDay + QStringList{QStringLiteral("--depot=Şube Depo"), QStringLiteral("--csv"),
                                                 QStringLiteral("s.csv")});
        QCOMPARE(outcome.code, 0);
        QVERIFY(QString::fromUtf8(shop.dir.readFile(QStringLiteral("s.csv"))).contains(QStringLiteral("44,00")));

        // With --group 2 only the lines of VAT group 2 remain, so TEMİZLİK prints and TEMEL GIDA
        // does not.
        outcome = department(kDay + QStringList{QStringLiteral("--group"), QStringLiteral("2"), QStringLiteral("--csv"),
                                                QStringLiteral("d.csv")});
        QCOMPARE(outcome.code, 0);
        csv = QString::fromUtf8(shop.dir.readFile(QStringLiteral("d.csv")));
        QVERIFY2(csv.contains(QStringLiteral("TEMİZLİK")) && !csv.contains(QStringLiteral("TEMEL GIDA")), qPrintable(csv));

        // Here --to carries a time, 23:59, and --balance adds the "Devir Bakiye" row, which rests
        // on the movement of the day before. The Şube Kasa movement stays out because the register
        // defaults to the terminal's register.
        outcome = cashRegister({QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                                QStringLiteral("2026-03-01T23:59"), QStringLiteral("--balance"), QStringLiteral("--csv"),
                                QStringLiteral("k.csv")});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.code, 0);
        csv = QString::fromUtf8(shop.dir.readFile(QStringLiteral("k.csv")));
        QVERIFY2(csv.contains(QStringLiteral("Devir Bakiye")) && csv.contains(QStringLiteral("öğle")), qPrintable(csv));
        QVERIFY(!csv.contains(QStringLiteral("şube")));
    }

    // A depot, register, salesperson or account matches whatever its letter case by the Turkish
    // rules, as the server's collation matches it; the report then reads the known value.
    void filterValuesMatchInAnyLetterCase() {
        ShopFixture shop(smallShop());
        copyTemplates(shop.dir, kTemplates);
        // Each value is written in small letters and still matches: "ali" lowercases ALİ by the
        // Turkish rules, and "c1" stands for C1. The two checks after it prove only that the
        // command accepted all three values.
        Outcome outcome = cashSummary(kDay + QStringList{QStringLiteral("--depot=şube depo"), QStringLiteral("--account"),
                                                         QStringLiteral("c1"), QStringLiteral("--salesperson=ali"),
                                                         QStringLiteral("--csv"), QStringLiteral("s.csv")});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.code, 0);
        outcome = cashSummary(kDay + QStringList{QStringLiteral("--depot=şube depo"), QStringLiteral("--csv"),
                                                 QStringLiteral("s.csv")});
        QCOMPARE(outcome.code, 0);
        QVERIFY(QString::fromUtf8(shop.dir.readFile(QStringLiteral("s.csv"))).contains(QStringLiteral("44,00")));
        outcome = cashRegister(kDay + QStringList{QStringLiteral("--register"), QStringLiteral("MERKEZ KASA"),
                                                  QStringLiteral("--csv"), QStringLiteral("k.csv")});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.code, 0);
        QVERIFY(QString::fromUtf8(shop.dir.readFile(QStringLiteral("k.csv"))).contains(QStringLiteral("öğle")));
    }

    // A date alone as --to is the whole of that day in every report, and a range left out is
    // today, as the dialogs start.
    void aDateAloneIsTheWholeDayAndTodayTheDefault() {
        // Today's date, so the inserted rows fall on the day the commands default to when no range
        // is given.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        Shop withToday = smallShop().with(
            {QStringLiteral("INSERT INTO Kasa (Id, Tarih, Aciklama, KasaAdi, Gelir, Gider, KaynakId) VALUES "
                            "(4, '%1 17:45:00', 'bugün', 'Merkez Kasa', 7, 0, 99)")
                 .arg(today),
             QStringLiteral("INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, "
                            "FATFISCARKOD, FATFISOZKOD2, FATFISANADEPO, FATFISGENTOPLAM) VALUES "
                            "(9, '%1', '17:45:00', 11, 2, '', '', 'Merkez Depo', 77)")
                 .arg(today)});
        ShopFixture shop(withToday);
        copyTemplates(shop.dir, kTemplates);
        // Here --to is the bare date from kDay, and the 12:00 movement "öğle" is inside because
        // the whole day counts.
        Outcome outcome = cashRegister(kDay + QStringList{QStringLiteral("--csv"), QStringLiteral("k.csv")});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.code, 0);
        QVERIFY(QString::fromUtf8(shop.dir.readFile(QStringLiteral("k.csv"))).contains(QStringLiteral("öğle")));
        // With no --from and no --to the register report covers today only, so it shows today's
        // "bugün" movement and not the one of 2026-03-01.
        outcome = cashRegister({QStringLiteral("--csv"), QStringLiteral("t.csv")});
        QCOMPARE(outcome.err, QString());
        const QString todays = QString::fromUtf8(shop.dir.readFile(QStringLiteral("t.csv")));
        QVERIFY2(todays.contains(QStringLiteral("bugün")) && !todays.contains(QStringLiteral("öğle")), qPrintable(todays));
        // The summary also defaults to today and finds the 77,00 receipt inserted for today's
        // date.
        outcome = cashSummary({QStringLiteral("--csv"), QStringLiteral("h.csv")});
        QCOMPARE(outcome.err, QString());
        QVERIFY(QString::fromUtf8(shop.dir.readFile(QStringLiteral("h.csv"))).contains(QStringLiteral("77,00")));
    }

    // Each report's command exits 1 with the notice when no row qualifies, and 2 with the reason
    // when the line is wrong; no file is written either way.
    void noRowsAndWrongCommandLines_data() {
        // The report column picks the command, and code and message are the expected exit code and
        // the expected stderr.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Every row asks for x.csv (and one also for x.pdf), so the final checks can prove that
        // nothing was written.
        const QStringList csv{"--csv", "x.csv"};
        const QStringList april{"--from", "2026-04-01", "--to", "2026-04-02"};
        // Group 9 is not among the VAT groups, so no row qualifies; the command exits 1 with the
        // notice alone on stderr.
        QTest::newRow("department: group not listed")
            << "department" << kDay + QStringList{"--group", "9"} + csv << 1 << "Hareket Bulunamadı!\n";
        // The shop has no register movement in April, so the register report has no row.
        QTest::newRow("cash-register: no movement")
            << "cash-register" << april + csv << 1 << "İşlem Bulunamadı\n";
        QTest::newRow("cash-summary: no output") << "cash-summary" << kDay << 2
                                                 << "give exactly one of --pdf, --csv and --xlsx";
        QTest::newRow("cash-summary: both outputs")
            << "cash-summary" << kDay + QStringList{"--pdf", "x.pdf"} + csv << 2 << "give exactly one of --pdf, --csv and --xlsx";
        // A bare hour such as "9" is refused, because --start wants both hours and minutes.
        QTest::newRow("cash-summary: time without minutes")
            << "cash-summary" << kDay + QStringList{"--start", "9"} + csv << 2 << "--start expects a time as HH:MM";
        QTest::newRow("department: a word for a date")
            << "department" << QStringList{"--from", "dün"} + csv << 2 << "--from expects a date";
        QTest::newRow("cash-register: unknown option")
            << "cash-register" << kDay + QStringList{"--kasa", "x"} + csv << 2 << "unknown option --kasa";
        // A single minute digit makes the whole value fail as a date.
        QTest::newRow("cash-register: malformed time")
            << "cash-register" << QStringList{"--from", "2026-03-01T23:5", "--to", "2026-03-02"} + csv << 2
            << "--from expects a date";
        QTest::newRow("cash-register: junk after T")
            << "cash-register" << QStringList{"--from", "2026-03-01", "--to", "2026-03-01Tjunk"} + csv << 2
            << "--to expects a date";
        // A date with a time is accepted in the ISO form and in the day.month.year form. The error
        // echoes both values as they were typed.
        QTest::newRow("cash-register: reversed range")
            << "cash-register" << QStringList{"--from", "2026-03-01T12:00", "--to", "01.03.2026 11:59"} + csv << 2
            << "--from (2026-03-01T12:00) is after --to (01.03.2026 11:59)";
        QTest::newRow("cash-summary: reversed days")
            << "cash-summary" << QStringList{"--from", "2026-03-02", "--to", "2026-03-01"} + csv << 2
            << "--from (2026-03-02) is after --to (2026-03-01)";
        // The message is compared with startsWith. The list of known depots therefore could follow
        // the name, as it does here.
        QTest::newRow("cash-summary: unknown depot")
            << "cash-summary" << kDay + QStringList{"--depot", "Yok Depo"} + csv << 2
            << "Depo bulunamadı: Yok Depo (olanlar: Merkez Depo, Şube Depo)";
        // "SUBE DEPO" differs from "Şube Depo" in its first letter even under the case rules, so
        // no depot matches.
        QTest::newRow("cash-summary: dotless I is no i")
            << "cash-summary" << kDay + QStringList{"--depot", "SUBE DEPO"} + csv << 2 << "Depo bulunamadı: SUBE DEPO";
        QTest::newRow("cash-summary: unknown account")
            << "cash-summary" << kDay + QStringList{"--account", "C9"} + csv << 2 << "Cari hesap bulunamadı: C9";
        QTest::newRow("cash-summary: unknown salesperson")
            << "cash-summary" << kDay + QStringList{"--salesperson", "ALI"} + csv << 2
            << "Satıcı bulunamadı: ALI (olanlar: ALİ, IŞIL)";
        QTest::newRow("cash-register: unknown register")
            << "cash-register" << kDay + QStringList{"--register", "Yok Kasa", "--balance"} + csv << 2
            << "Kasa bulunamadı: Yok Kasa (olanlar: Merkez Kasa, Şube Kasa)";
        QTest::newRow("cash-summary: reversed time window")
            << "cash-summary" << kDay + QStringList{"--start", "14:00", "--end", "10:00"} + csv << 2
            << "--start (14:00) is after --end (10:00)";
        QTest::newRow("department: reversed time window")
            << "department" << kDay + QStringList{"--start", "14:00", "--end", "10:00"} + csv << 2
            << "--start (14:00) is after --end (10:00)";
        // A trailing line break makes a date or time fail, as the next two rows also show.
        QTest::newRow("cash-summary: a line break after the date")
            << "cash-summary" << QStringList{"--from", "2026-03-01\n", "--to", "2026-03-01"} + csv << 2
            << "--from expects a date";
        QTest::newRow("cash-register: a line break after the time")
            << "cash-register" << QStringList{"--from", "2026-03-01T10:00\n"} + csv << 2 << "--from expects a date";
        QTest::newRow("cash-summary: a line break after the time")
            << "cash-summary" << kDay + QStringList{"--start", "10:00\n", "--end", "11:00"} + csv << 2
            << "--start expects a time as HH:MM";
        // Only ASCII digits count: the same date written in Arabic-Indic digits is refused.
        QTest::newRow("cash-summary: Arabic-Indic digits")
            << "cash-summary" << QStringList{"--from", "٢٠٢٦-٠٣-٠١"} + csv << 2 << "--from expects a date";
        // Text, a fraction and a negative number are all refused as a group, each in its own row
        // named after the value.
        for (const char* group : {"abc", "2.5", "-1"})
            QTest::addRow("department: group %s", group)
                << "department" << kDay + QStringList{QStringLiteral("--group=") + QLatin1String(group)} + csv << 2
                << "--group expects a whole number";
        // The department command takes days only, so a date with a time is refused as a date.
        QTest::newRow("department: a time where a day is asked")
            << "department" << QStringList{"--from", "2026-03-01T10:00", "--to", "2026-03-01"} + csv << 2
            << "--from expects a date";
    }

    // Any report name other than department and cash-register runs the cash summary.
    void noRowsAndWrongCommandLines() {
        QFETCH(QString, report);
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        ShopFixture shop(smallShop());
        copyTemplates(shop.dir, kTemplates);
        const Outcome outcome = report == QLatin1String("department") ? department(arguments)
                                : report == QLatin1String("cash-register") ? cashRegister(arguments)
                                                                            : cashSummary(arguments);
        QCOMPARE(outcome.code, code);
        // A notice (code 1) must be the whole of stderr, while a usage error (code 2) only needs
        // to start with the program prefix and the reason.
        if (code == 1)
            QCOMPARE(outcome.err, message);
        else
            QVERIFY2(outcome.err.startsWith(QStringLiteral("mirvak-cli report: ") + message), qPrintable(outcome.err));
        // Neither kind of failure prints anything on stdout, where a success would print the file
        // name.
        QCOMPARE(outcome.out, QString());
        QVERIFY(!QFile::exists(shop.dir.filePath(QStringLiteral("x.csv"))));
        QVERIFY(!QFile::exists(shop.dir.filePath(QStringLiteral("x.pdf"))));
    }
};

QTEST_MAIN(TestCashReportCommands)
#include "test_cashreportcommands.moc"
