/*
 * Tests the daily cash summary by checking the SQL Server text of each of its four totals (cash,
 * card, account, returns) and the values bound to it. It runs CashSummaryReport over the seeded
 * receipts with one filter per data row and compares the single result row. It also drives the
 * TGunlukHesap1 dialog through its OK button while catching the previews it opens. receipts()
 * seeds a fresh fixture, day() builds the filter, and totalsText() renders the four totals as one
 * comparable string. Several tests also require that no temporary table is left in the SQLite temp
 * schema, whether the run succeeded or threw.
 */
#include "ModalCatcher.h"

#include "config/AppError.h"
#include "reports/CashSummaryReport.h"
#include "reports/Gunlukhesap.h"
#include "reports/engine/PreviewDialog.h"
#include "support/ShopFixture.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

using namespace mirvak;
using namespace mirvak::test;
using cashsummary::Filter;
using cashsummary::Total;

// Registers Filter with the meta-type system so QTest data columns and QFETCH can carry it by
// value.
Q_DECLARE_METATYPE(mirvak::cashsummary::Filter)

namespace {

// Receipt headers of 2026-03-01 in "Merkez Depo" unless noted (number, time, direction, return
// flag, cancelled, customer, special code 2, salesperson, grand total):
//   1  09:00  2 0 0  PESIN  ''           AHMET    10  the terminal's default account: cash
//   2  10:00  2 0 0  ''     ''           AYSE     20  no customer: cash
//   3  11:00  2 0 0  C1     ''           AHMET    40  on account
//   4  12:00  2 0 0  C1     KREDI POS 1  AYSE     80  card
//   5  13:00  2 0 0  ''     POS          AHMET   160  card
//   6  14:00  1 1 0  C1     X            AHMET     5  a return
//   7  15:00  2 0 1  ''     ''           AHMET  1000  cancelled
//   8  16:00  2 0 0  ''     ''           AHMET  2000  depot "Şube Depo"
//   9  2026-03-02 09:00, cash, AHMET, 320
//  10  18:30  1 1 0  ''     ''           AYSE      7  a return
//  11  2026-03-05 10:00, cash, AHMET, 123456.78
Shop receipts() {
    // Seeds the receipt headers listed above, plus the salesperson, depot and customer code
    // tables; the two salesperson rows are what the dialog's salesperson list shows.
    return emptyShop().with({
        QStringLiteral(
            "INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, FATFISIADEFLAG, "
            "FATFISIPTALFLAG, FATFISCARKOD, FATFISOZKOD2, FATFISANADEPO, FATFISSATKOD, FATFISGENTOPLAM) VALUES "
            "(1, '2026-03-01', '09:00:00', 11, 2, 0, 0, 'PESIN', '', 'Merkez Depo', 'AHMET', 10),"
            "(2, '2026-03-01', '10:00:00', 11, 2, 0, 0, '', '', 'Merkez Depo', 'AYSE', 20),"
            "(3, '2026-03-01', '11:00:00', 11, 2, 0, 0, 'C1', '', 'Merkez Depo', 'AHMET', 40),"
            "(4, '2026-03-01', '12:00:00', 11, 2, 0, 0, 'C1', 'KREDI POS 1', 'Merkez Depo', 'AYSE', 80),"
            "(5, '2026-03-01', '13:00:00', 11, 2, 0, 0, '', 'POS', 'Merkez Depo', 'AHMET', 160),"
            "(6, '2026-03-01', '14:00:00', 4, 1, 1, 0, 'C1', 'X', 'Merkez Depo', 'AHMET', 5),"
            "(7, '2026-03-01', '15:00:00', 11, 2, 0, 1, '', '', 'Merkez Depo', 'AHMET', 1000),"
            "(8, '2026-03-01', '16:00:00', 11, 2, 0, 0, '', '', 'Şube Depo', 'AHMET', 2000),"
            "(9, '2026-03-02', '09:00:00', 11, 2, 0, 0, '', '', 'Merkez Depo', 'AHMET', 320),"
            "(10, '2026-03-01', '18:30:00', 4, 1, 1, 0, '', '', 'Merkez Depo', 'AYSE', 7),"
            "(11, '2026-03-05', '10:00:00', 11, 2, 0, 0, '', '', 'Merkez Depo', 'AHMET', 123456.78)"),
        QStringLiteral("INSERT INTO SATPLSKART (SATPLSKOD) VALUES ('AHMET'), ('AYSE')"),
        QStringLiteral("INSERT INTO DEPO (DEPKOD) VALUES ('Merkez Depo'), ('Şube Depo')"),
        QStringLiteral("INSERT INTO CARKART (CARKOD) VALUES ('PESIN'), ('C1')"),
    });
}

// Builds a filter over from..to for "Merkez Depo" with PESIN as the default account; an empty to
// makes it a one-day range, and times and salesperson stay at their defaults.
Filter day(const QString& from, const QString& to = {}) {
    Filter filter;
    filter.from = QDate::fromString(from, Qt::ISODate);
    filter.to = QDate::fromString(to.isEmpty() ? from : to, Qt::ISODate);
    filter.depot = QStringLiteral("Merkez Depo");
    filter.customerAccount = QStringLiteral("PESIN");
    return filter;
}

QString totalsText(SnapshotDataSource& row) {
    QStringList texts;
    for (const char* column : {"NakitTop", "PosTop", "CariTop", "IadeTop"})
        texts << QString::number(row.value(QLatin1String(column)).toDouble(), 'f', 2);
    return texts.join(QLatin1Char(' '));
}

// Returns the names of the connection's SQLite temp tables; tests expect an empty string after a
// run, meaning the report left no temporary table behind.
QString tempTables(ShopFixture& shop) {
    return shop.column(QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type='table'"));
}

} // namespace

class TestGunlukhesap : public QObject {
    Q_OBJECT

private slots:
    // Fixes the default locale to C so formatted numbers and dates in the report texts do not
    // depend on the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Pins the SQL Server texts character for character, doubled and trailing spaces included.
    // Cash takes receipts whose customer is the default account or blank; account takes every
    // other non-blank customer; both need an empty special code 2, which card receipts (LIKE
    // '%POS%') fill.
    void statementsKeepTheServerTexts() {
        using namespace cashsummary;
        QCOMPARE(kDesignSample.sqlServer, QStringLiteral("select Top(1) NakitTop=0.0,PosTop=0.0,CariTop=0.0,IadeTop=0.0,"
                                                         "DegisTop=0.0  from STKFIS Where STKFISTIPI=3 "));
        const QString range = QStringLiteral("FATFISTAR>=:pTarih1 AND FATFISTAR<=:pTarih2   ");
        Filter filter = day(QStringLiteral("2026-03-01"));
        QCOMPARE(totalStatement(Total::Cash, filter).text.sqlServer,
                 QStringLiteral("select SUM(FATFISGENTOPLAM) AS NakitToplam  from FATFIS Where (FATFISCARKOD=:pCariKod or "
                                "FATFISCARKOD='') AND FATFISOZKOD2='' AND FATFISANADEPO=:pDepo AND FATFISIADEFLAG=0 AND "
                                "FATFISIPTALFLAG=0 AND FATFISGCFLAG=2 AND ") + range);
        QCOMPARE(totalStatement(Total::Card, filter).text.sqlServer,
                 QStringLiteral("select SUM(FATFISGENTOPLAM) AS PosToplam  from FATFIS Where FATFISOZKOD2 LIKE '%POS%' AND "
                                "FATFISANADEPO=:pDepo AND FATFISGCFLAG=2 AND FATFISIADEFLAG=0 AND FATFISIPTALFLAG=0 AND ") +
                     range);
        QCOMPARE(totalStatement(Total::Account, filter).text.sqlServer,
                 QStringLiteral("select SUM(FATFISGENTOPLAM) AS CariToplam  from FATFIS Where  FATFISCARKOD!=:pCariKod AND "
                                "FATFISCARKOD!='' AND FATFISOZKOD2='' AND FATFISANADEPO=:pDepo AND FATFISIADEFLAG=0 AND "
                                "FATFISIPTALFLAG=0 AND FATFISGCFLAG=2 AND ") + range);
        filter.startTime = QStringLiteral("08:00");
        filter.endTime = QStringLiteral("18:00");
        filter.salesperson = QStringLiteral("O'B");
        // A time window and a salesperson append a comparison on the first five characters of the
        // style-108 time (hh:mm) and a LIKE on the salesperson; REPLACE turns '[' into '[[]' so a
        // bracket in the name matches literally under SQL Server's LIKE.
        const reportsql::Fragment returns = totalStatement(Total::Returns, filter);
        QCOMPARE(returns.text.sqlServer,
                 QStringLiteral("select SUM(FATFISGENTOPLAM) AS IadeToplam  from FATFIS  Where FATFISANADEPO=:pDepo AND "
                                "FATFISGCFLAG=1 AND FATFISIADEFLAG=1 AND FATFISIPTALFLAG=0 AND ") + range +
                     QStringLiteral(" AND CONVERT(varchar(5),FATFISSAAT,108)>=:pSaat1 AND CONVERT(varchar(5),FATFISSAAT,108)<=:pSaat2 AND  FATFISSATKOD LIKE REPLACE(:pSatici,'[','[[]') "));
        // Bindings come out in condition order: both date ends are the day at midnight, and the
        // salesperson gets a trailing % for a prefix match. Its quote travels only as a bound
        // value, never in the text, and the returns statement binds no :pCariKod because it has no
        // customer condition.
        QStringList names;
        for (const auto& [name, value] : returns.bindings)
            names << name + QLatin1Char('=') + value.toString();
        QCOMPARE(names, (QStringList{QStringLiteral(":pTarih1=2026-03-01T00:00:00.000"),
                                     QStringLiteral(":pTarih2=2026-03-01T00:00:00.000"), QStringLiteral(":pDepo=Merkez Depo"),
                                     QStringLiteral(":pSaat1=08:00"), QStringLiteral(":pSaat2=18:00"),
                                     QStringLiteral(":pSatici=O'B%")}));
    }

    // Worked one-day case: cash is receipts 1 and 2 (10 + 20), card is 4 and 5 (80 + 160), account
    // is 3 (40), and returns are 6 and 10 (5 + 7). Receipt 7 is cancelled, 8 is in another depot
    // and 9 is on the next day, so none of them count.
    void totalsOfTheDepot_data() {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QString>("expected"); // cash, card, account, returns
        QTest::newRow("one day") << day(QStringLiteral("2026-03-01")) << QStringLiteral("30.00 240.00 40.00 12.00");
        Filter noDefault = day(QStringLiteral("2026-03-01"));
        noDefault.customerAccount.clear();
        // With no default account only the blank-customer rule picks cash, so receipt 1 (PESIN)
        // moves from cash to account: cash 20, account 10 + 40 = 50.
        QTest::newRow("no default account: a sale without customer is cash only")
            << noDefault << QStringLiteral("20.00 240.00 50.00 12.00");
        // Receipt 9's 320 on the second day adds to cash only: 30 + 320 = 350.
        QTest::newRow("two days") << day(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"))
                                  << QStringLiteral("350.00 240.00 40.00 12.00");
        Filter morning = day(QStringLiteral("2026-03-01"));
        morning.endTime = QStringLiteral("12:00");
        // The end bound is inclusive: receipt 4 at exactly 12:00 counts as card (80), while 5 at
        // 13:00 and both returns (14:00, 18:30) fall out.
        QTest::newRow("until 12:00, both ends in") << morning << QStringLiteral("30.00 80.00 40.00 0.00");
        Filter endAtMidnight = day(QStringLiteral("2026-03-01"));
        endAtMidnight.startTime = QStringLiteral("19:00");
        // With the end time left at 00:00 the window is not applied at all, so even a 19:00 start
        // excludes nothing and the totals equal the one-day row.
        QTest::newRow("end time 00:00: no time condition") << endAtMidnight << QStringLiteral("30.00 240.00 40.00 12.00");
        Filter salesperson = day(QStringLiteral("2026-03-01"));
        salesperson.salesperson = QStringLiteral("AY");
        // AY prefix-matches only AYSE: receipts 2 (cash 20), 4 (card 80) and 10 (return 7). Her
        // customer sale is on card, so account is 0.
        QTest::newRow("salesperson prefix") << salesperson << QStringLiteral("20.00 80.00 0.00 7.00");
        Filter otherDepot = day(QStringLiteral("2026-03-01"));
        otherDepot.depot = QStringLiteral("Şube Depo");
        // Only receipt 8 is in Şube Depo, and its blank customer makes it cash.
        QTest::newRow("other depot") << otherDepot << QStringLiteral("2000.00 0.00 0.00 0.00");
        // Even with no matching receipt the result is one row, and its sums read as zero.
        QTest::newRow("no receipt: one row of zeros") << day(QStringLiteral("2026-04-01")) << QStringLiteral("0.00 0.00 0.00 0.00");
    }

    // Every run must yield exactly one row, and DegisTop stays null after a real run; only the
    // design sample fills it.
    void totalsOfTheDepot() {
        QFETCH(Filter, filter);
        QFETCH(QString, expected);
        ShopFixture shop(receipts());
        CashSummaryReport data(shop.connection);
        QVERIFY(data.run(filter));
        QCOMPARE(data.qHesapRap().rowCount(), 1);
        QCOMPARE(totalsText(data.qHesapRap()), expected);
        QVERIFY(data.qHesapRap().value(QStringLiteral("DegisTop")).isNull());
        QCOMPARE(tempTables(shop), QString());
    }

    // Receipt 11 is alone on that day, so the cash total is its 123456.78; the check makes sure
    // the sum keeps its cents at this size.
    void aTotalInTheHundredsOfThousandsStaysExact() {
        ShopFixture shop(receipts());
        CashSummaryReport data(shop.connection);
        QVERIFY(data.run(day(QStringLiteral("2026-03-05"))));
        QCOMPARE(data.qHesapRap().value(QStringLiteral("NakitTop")).toDouble(), 123456.78);
    }

    // Renaming FATFIS makes the run throw AppError, and the temporary tables must still be gone
    // after the throw. Once the table is back, two runs in a row each succeed and still leave one
    // row, not an accumulation.
    void aFailedRunDoesNotStopTheNext() {
        ShopFixture shop(receipts());
        CashSummaryReport data(shop.connection);
        shop.connection.exec({{}, QStringLiteral("ALTER TABLE FATFIS RENAME TO FATFISESKI")});
        QVERIFY_THROWS_EXCEPTION(AppError, data.run(day(QStringLiteral("2026-03-01"))));
        QCOMPARE(tempTables(shop), QString());
        shop.connection.exec({{}, QStringLiteral("ALTER TABLE FATFISESKI RENAME TO FATFIS")});
        QVERIFY(data.run(day(QStringLiteral("2026-03-01"))));
        QVERIFY(data.run(day(QStringLiteral("2026-03-01")))); // and again: still one row
        QCOMPARE(data.qHesapRap().rowCount(), 1);
    }

    // The design sample selects Top(1) zeros from type-3 stock vouchers: with none there is no
    // row, and with two there is still one. In that row DegisTop is 0 rather than null.
    void designSampleIsOneRowOfZerosWhenThereIsAStockVoucher() {
        ShopFixture shop(receipts());
        CashSummaryReport data(shop.connection);
        data.openDesignSample();
        QCOMPARE(data.qHesapRap().rowCount(), 0);
        shop.runOnCompany({QStringLiteral("INSERT INTO STKFIS (STKFISREFNO, STKFISTIPI) VALUES (1, 3), (2, 3)")});
        data.openDesignSample();
        QCOMPARE(data.qHesapRap().rowCount(), 1);
        QCOMPARE(totalsText(data.qHesapRap()), QStringLiteral("0.00 0.00 0.00 0.00"));
        QCOMPARE(data.qHesapRap().value(QStringLiteral("DegisTop")).toDouble(), 0.0);
    }

    // The dialog takes the depot and default account from the terminal's fields at each click, not
    // when it is built or shown.
    void dialogReadsTheLiveFieldsAtTheRun() {
        ShopFixture shop(receipts());
        copyTemplates(shop.dir, {QStringLiteral("FRF/HesapRap.frf")});
        FakeLiveFields terminal;
        terminal.customerAccountText = QStringLiteral("PESIN");
        BoxRecorder boxes;
        QStringList texts;
        ModalCatcher previews([&](QDialog& dialog) {
            texts = allTexts(dynamic_cast<report::PreviewDialog&>(dialog).report());
        });
        TGunlukHesap1 window(shop.connection, terminal);
        QCOMPARE(window.windowTitle(), QStringLiteral("Günlük Hesap"));
        // Text typed before showing survives the showing. The showing fills the salesperson list,
        // which ends in a blank entry, and resets the first date to today.
        window.cxComboBox2->setEditText(QStringLiteral("AH"));
        window.show();
        QCOMPARE(window.cxDateEdit1->date(), QDate::currentDate());
        QStringList salespeople;
        for (int i = 0; i < window.cxComboBox2->count(); ++i)
            salespeople << window.cxComboBox2->itemText(i);
        QCOMPARE(salespeople, (QStringList{QStringLiteral("AHMET"), QStringLiteral("AYSE"), QString()}));
        QCOMPARE(window.cxComboBox2->currentText(), QStringLiteral("AH"));
        // Index 2 is the blank entry, so the runs below have no salesperson filter.
        window.cxComboBox2->setCurrentIndex(2);
        window.cxDateEdit1->setDate(QDate(2026, 3, 1));
        window.cxDateEdit2->setDate(QDate(2026, 3, 1));
        terminal.depotText = QStringLiteral("Şube Depo"); // an unsaved edit counts at once
        // With depot Şube Depo only receipt 8 counts, so 2000.00 appears in the preview and no
        // message box may appear.
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(previews.count, 1);
        QVERIFY(texts.contains(QStringLiteral("2000.00")));
        terminal.depotText = QStringLiteral("Merkez Depo");
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCOMPARE(previews.count, 2);
        // 240.00 is the Merkez Depo card total of 2026-03-01 (receipts 4 and 5).
        QVERIFY(texts.contains(QStringLiteral("240.00")));
        QCOMPARE(tempTables(shop), QString());
        window.hide();
        window.show(); // a second showing, after runs, leaves nothing in the way of the next run
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(previews.count, 3);
    }
};

QTEST_MAIN(TestGunlukhesap)
#include "test_gunlukhesap.moc"
