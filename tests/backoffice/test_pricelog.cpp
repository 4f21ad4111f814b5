/*
 * Checks the price change log: a store kept in an SQLite file in a test folder, read back by day
 * range, written as CSV by the command-line program, and listed in a window. A shared helper fills
 * a fresh log with three changes on three consecutive days. One change has no old price, and one
 * has a code holding a quote and a semicolon. The tests read the entries back through entries(),
 * run the program with --csv, and drive the window's date fields, list button and column header.
 * One test opens a file made with an older table that has no description column.
 */
#include "backoffice/FiyatLog.h"
#include "backoffice/PriceLog.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace mirvak;
using mirvak::test::BoxRecorder;
using mirvak::test::WorkingDir;

namespace {

// Builds a timestamp at minute 5, second 7 of the given day and hour, always in the same month.
// The expected texts below depend on those minutes and seconds.
QDateTime at(int day, int hour) {
    return QDateTime(QDate(2026, 12, day), QTime(hour, 5, 7));
}

// Three changes on three days, one of a price the card did not have, one from another terminal.
std::vector<PriceLogEntry> threeChanges() {
    // Fields in order: time, terminal, stock code, price number, old price, new price,
    // description. The second entry has no old price.
    return {{at(10, 9), QStringLiteral("KASA-1"), QStringLiteral("1002"), 1, 29.5, 31, QStringLiteral("YEŞİL ELMA")},
            {at(11, 18), QStringLiteral("KASA-2"), QStringLiteral("Q'1;2"), 2, std::nullopt, 1649,
             QStringLiteral("O'NEIL ÇAY")},
            {at(12, 23), QStringLiteral("KASA-1"), QStringLiteral("AX1"), 1, 349, 34.9,
             QStringLiteral("ZEYTİNYAĞI 1 LT")}};
}

// Each test gets its own folder, so the log is empty before the three records are written.
PriceLog filledLog(const WorkingDir& dir) {
    PriceLog log(dir.filePath(QStringLiteral("mirvak-fiyat.db")));
    for (const PriceLogEntry& entry : threeChanges())
        log.record(entry);
    return log;
}

} // namespace

class TestPriceLog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void entriesOfTheChosenDays_data();
    void entriesOfTheChosenDays();
    void noLogYetListsNothing();
    void cliWritesTheDaysAsCsv();
    void cliRefusesWrongDates_data();
    void cliRefusesWrongDates();
    void windowListsByDateAndSortsByAColumn();
    void aLogWithoutDescriptionsIsReadAndExtended();
};

void TestPriceLog::entriesOfTheChosenDays_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("all three days") << QDate(2026, 12, 10) << QDate(2026, 12, 12)
                                    << QStringList{"1002", "Q'1;2", "AX1"};
    // The last entry is at 23:05:07, so a range ending on its day must reach the end of that day,
    // not just its start.
    QTest::newRow("one day, to its last second")
        << QDate(2026, 12, 12) << QDate(2026, 12, 12) << QStringList{"AX1"};
    // A start before any entry still finds the first two, while the third, on the day after the
    // end, stays out.
    QTest::newRow("the first two") << QDate(2026, 12, 1) << QDate(2026, 12, 11)
                                   << QStringList{"1002", "Q'1;2"};
    QTest::newRow("none") << QDate(2026, 12, 13) << QDate(2026, 12, 31) << QStringList{};
}

void TestPriceLog::entriesOfTheChosenDays() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, codes);
    WorkingDir dir;
    const PriceLog log = filledLog(dir);
    QStringList found;
    for (const PriceLogEntry& entry : log.entries(from, to))
        found << entry.kod;
    // The codes come back oldest first, in the order they were recorded.
    QCOMPARE(found, codes);
    // The middle entry is read back field by field. Its missing old price stays an empty optional
    // rather than becoming zero.
    const std::vector<PriceLogEntry> all = log.entries(QDate(2026, 12, 10), QDate(2026, 12, 12));
    QCOMPARE(all[1].at, at(11, 18));
    QCOMPARE(all[1].terminal, QStringLiteral("KASA-2"));
    QCOMPARE(all[1].fiyatNo, 2);
    QVERIFY(!all[1].oldPrice);
    QCOMPARE(all[1].newPrice, 1649.0);
}

void TestPriceLog::noLogYetListsNothing() {
    WorkingDir dir;
    const PriceLog log(dir.filePath(QStringLiteral("mirvak-fiyat.db")));
    QVERIFY(log.entries(QDate(2000, 1, 1), QDate(2100, 1, 1)).empty());
    // Reading a path where no file exists gives an empty list and creates nothing.
    QVERIFY(!QFileInfo::exists(log.path())); // reading makes no file
}

void TestPriceLog::cliWritesTheDaysAsCsv() {
    WorkingDir dir;
    const PriceLog log = filledLog(dir);
    // MIRVAK_CLI names the built program. --from takes its value as the next argument and --to
    // takes it after an equals sign, and both forms are accepted.
    const test::ProgramRun cli = test::runProgram(
        QStringLiteral(MIRVAK_CLI),
        {QStringLiteral("price-log"), QStringLiteral("--from"), QStringLiteral("2026-12-11"),
         QStringLiteral("--to=2026-12-12"), QStringLiteral("--csv"), QStringLiteral("--log"), log.path()});
    QCOMPARE(cli.exitCode, 0);
    // Fields are separated by semicolons and lines end in CRLF, and the first day is out of range.
    // The code holding a semicolon is quoted, the missing old price is an empty field, and amounts
    // use a comma decimal without the thousands dot the window shows.
    QCOMPARE(cli.out, QStringLiteral("Tarih;Saat;Terminal;Stok Kodu;Fiyat No;Eski Fiyat;Yeni Fiyat\r\n"
                                     "11.12.2026;18:05:07;KASA-2;\"Q'1;2\";2;;1649,00\r\n"
                                     "12.12.2026;23:05:07;KASA-1;AX1;1;349,00;34,90\r\n"));
}

void TestPriceLog::cliRefusesWrongDates_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no --to") << QStringList{"--from", "2026-12-01"};
    QTest::newRow("not a date") << QStringList{"--from", "1.12.2026", "--to", "2026-12-02"};
    QTest::newRow("from after to") << QStringList{"--from", "2026-12-03", "--to", "2026-12-02"};
}

void TestPriceLog::cliRefusesWrongDates() {
    QFETCH(QStringList, arguments);
    const test::ProgramRun cli =
        test::runProgram(QStringLiteral(MIRVAK_CLI), QStringList{QStringLiteral("price-log")} + arguments);
    // Each wrong set of dates ends with exit code 2 and nothing on standard output.
    QCOMPARE(cli.exitCode, 2);
    QVERIFY(cli.out.isEmpty());
}

void TestPriceLog::windowListsByDateAndSortsByAColumn() {
    WorkingDir dir;
    const PriceLog log = filledLog(dir);
    BoxRecorder boxes;
    // The window reads from the filled log. BoxRecorder counts any message box shown, and the
    // count must stay zero.
    TFiyatLog1 window(log);
    window.openFromMenu();
    QCOMPARE(window.windowTitle(), QStringLiteral("Fiyat Değişiklikleri"));
    window.findChild<QDateEdit*>(QStringLiteral("Baslangic1"))->setDate(QDate(2026, 12, 1));
    window.findChild<QDateEdit*>(QStringLiteral("Bitis1"))->setDate(QDate(2026, 12, 31));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Listele1")), Qt::LeftButton);
    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("Grid1"));
    // Collects the texts of one grid column, from top to bottom.
    const auto column = [grid](int index) {
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            texts << grid->item(row, index)->text();
        return texts;
    };
    // Newest first; amounts as money, a price the card did not have left empty.
    QCOMPARE(column(0), (QStringList{"12.12.2026 23:05:07", "11.12.2026 18:05:07", "10.12.2026 09:05:07"}));
    // Each product by its description beside its code.
    QCOMPARE(column(3), (QStringList{"ZEYTİNYAĞI 1 LT", "O'NEIL ÇAY", "YEŞİL ELMA"}));
    // Column 5 is the old price: the missing one is an empty cell, not ₺0,00.
    QCOMPARE(column(5), (QStringList{"₺349,00", "", "₺29,50"}));
    QCOMPARE(column(6), (QStringList{"₺34,90", "₺1.649,00", "₺31,00"}));
    // A click on "Yeni Fiyat" sorts by the amount, not by its text.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(6) + 5, 5));
    // The click lands 5 pixels inside the header of column 6. Either direction is accepted, but
    // the order must be numeric. Sorting the texts would put ₺1.649,00 before ₺31,00 and ₺34,90,
    // which matches neither accepted order.
    const QStringList sorted = column(6);
    QVERIFY2(sorted == (QStringList{"₺31,00", "₺34,90", "₺1.649,00"}) ||
                 sorted == (QStringList{"₺1.649,00", "₺34,90", "₺31,00"}),
             qPrintable(sorted.join(QLatin1Char('|'))));
    QCOMPARE(boxes.count(), 0);
}

// A log written before descriptions were kept is read as it is, and takes descriptions from its
// next change on.
void TestPriceLog::aLogWithoutDescriptionsIsReadAndExtended() {
    WorkingDir dir;
    const QString path = dir.filePath(QStringLiteral("mirvak-fiyat.db"));
    {
        // Builds the old table through a separate named connection, with the same columns but no
        // description.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery(db).exec(QStringLiteral(
            "CREATE TABLE FiyatDegisiklik (Id INTEGER PRIMARY KEY AUTOINCREMENT, Tarih TEXT NOT NULL, Terminal TEXT "
            "NOT NULL, StokKod TEXT NOT NULL, FiyatNo INTEGER NOT NULL, EskiFiyat REAL, YeniFiyat REAL NOT NULL)"));
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO FiyatDegisiklik (Tarih, Terminal, StokKod, FiyatNo, EskiFiyat, "
                                          "YeniFiyat) VALUES ('2026-12-10T09:05:07', 'KASA-1', '1002', 1, 29.5, 31)"));
        db.close();
    }
    // The connection is removed only after the scope has destroyed db, since Qt expects no
    // QSqlDatabase object of a connection to be alive when that connection is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    const PriceLog log(path);
    // A row from the old table reads with an empty description.
    QCOMPARE(log.entries(QDate(2026, 12, 1), QDate(2026, 12, 31)).front().aciklama, QString());
    // Recording into the old file adds the entry with its description, and the old row stays.
    log.record(threeChanges().back());
    const std::vector<PriceLogEntry> entries = log.entries(QDate(2026, 12, 1), QDate(2026, 12, 31));
    QCOMPARE(entries.size(), std::size_t(2));
    QCOMPARE(entries.back().aciklama, QStringLiteral("ZEYTİNYAĞI 1 LT"));
}

QTEST_MAIN(TestPriceLog)
#include "test_pricelog.moc"
