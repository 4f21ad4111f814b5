/*
 * Tests the department report, which totals VAT and line amounts per VAT group of the stock cards.
 * It checks the server SQL that department::reportStatement builds, the group lookup in
 * department::groupNumberOf, the totals DepartmentReport computes on a ShopFixture database, and
 * the TDepartmanRap1 window that runs it. The departments() shop holds cards, receipt headers and
 * lines, including cancelled, missing and non-retail cases. The Filter helpers build the date,
 * time and group conditions each case needs. rows() flattens the report's qDepartman1 data source
 * into one string, so each case compares a single expected text.
 */
#include "ModalCatcher.h"

#include "reports/DepartmentReport.h"
#include "reports/Departmanrap.h"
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
using department::Filter;

// Lets Filter serve as a QTest data column type through addColumn<Filter> and QFETCH.
Q_DECLARE_METATYPE(mirvak::department::Filter)

namespace {

// VAT groups, listed by the master database in the order 3, 1, 2; group 4 has no entry there.
// Headers: 1 on 2026-03-01 09:00; 2 on 2026-03-01 19:00, cancelled; 3 on 2026-03-02 10:00.
// Lines (header, card and its group, line date, type, VAT, total):
//   1  A1 (1)  03-01  11   1    11
//   1  B1 (2)  03-01  11   2    22
//   1  C1 (3)  03-01  11   3    33
//   2  A2 (1)  03-01  11   4    44    under the cancelled header
//   1  D1 (4)  03-01  11   0.5   5.5
//   3  A1 (1)  03-02  11  10   110
//   3  B1 (2)  03-02   3 100  1000    not a retail line
//   1  C1 (3)  03-02  11   7    77    a line dated a day after its header
//   1  Z9 (-)  03-01  11  40   400    its card is missing
//   9  A1 (1)  03-01  11  50   500    its header is missing
Shop departments() {
    Shop shop = emptyShop().with({
        QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKGENKDVNO) VALUES ('A1', 'Un', 1), ('A2', 'Şeker', 1), "
                       "('B1', 'Sabun', 2), ('C1', 'Su', 3), ('D1', 'Pil', 4)"),
        QStringLiteral("INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, FATFISIPTALFLAG) "
                       "VALUES (1, '2026-03-01', '09:00:00', 11, 2, 0), (2, '2026-03-01', '19:00:00', 11, 2, 1), "
                       "(3, '2026-03-02', '10:00:00', 11, 2, 0)"),
        QStringLiteral("INSERT INTO FATHAR (FATHARREFNO, FATHARSTKKOD, FATHARTAR, FATHARTIPI, FATHARKDVTUTAR, "
                       "FATHARTOPLAMTUT) VALUES (1, 'A1', '2026-03-01', 11, 1, 11), (1, 'B1', '2026-03-01', 11, 2, 22), "
                       "(1, 'C1', '2026-03-01', 11, 3, 33), (2, 'A2', '2026-03-01', 11, 4, 44), "
                       "(1, 'D1', '2026-03-01', 11, 0.5, 5.5), (3, 'A1', '2026-03-02', 11, 10, 110), "
                       "(3, 'B1', '2026-03-02', 3, 100, 1000), (1, 'C1', '2026-03-02', 11, 7, 77), "
                       "(1, 'Z9', '2026-03-01', 11, 40, 400), (9, 'A1', '2026-03-01', 11, 50, 500)"),
    });
    // The groups go into the master database the statement reads descriptions from. They are
    // inserted out of number order, so the report's number order and the window's table order can
    // be told apart.
    shop.masterRows << QStringLiteral("INSERT INTO KDVKISIM (KDVKISNO, KDVKISORAN, KDVKISACIKLAMA) VALUES "
                                      "(3, 18, 'İÇECEK'), (1, 1, 'TEMEL GIDA'), (2, 8, 'TEMİZLİK')");
    return shop;
}

// to keeps a time of day; the cases use a midnight end and a mid-afternoon end, and both take in
// that day's lines.
Filter range(const QString& from, const QString& to) {
    Filter filter;
    filter.from = QDate::fromString(from, Qt::ISODate);
    filter.to = QDateTime::fromString(to, Qt::ISODate);
    return filter;
}

// These helpers take the Filter by value and return the changed copy, so they nest, as in
// withGroup(withTimes(...), ...).
Filter withGroup(Filter filter, const QString& group) {
    filter.group = group;
    return filter;
}

// The times stay "HH:mm" texts and are bound as such.
Filter withTimes(Filter filter, const QString& start, const QString& end) {
    filter.startTime = start;
    filter.endTime = end;
    return filter;
}

// "NO:DEPARTMAN:KDVTUTAR:TOPLAM" of each row.
QString rows(DepartmentReport& data) {
    QStringList texts;
    // first() and next() return whether a row is current, so an empty report yields an empty
    // string.
    SnapshotDataSource& groups = data.qDepartman1();
    // QString::number prints 0.5 as "0.5" and 11 as "11"; a null group prints as an empty field,
    // as in "4::0.5:5.5".
    for (bool onRow = groups.first(); onRow; onRow = groups.next())
        texts << QStringList{groups.value(QStringLiteral("NO")).toString(),
                             groups.value(QStringLiteral("DEPARTMAN")).toString(),
                             QString::number(groups.value(QStringLiteral("KDVTUTAR")).toDouble()),
                             QString::number(groups.value(QStringLiteral("TOPLAM")).toDouble())}
                     .join(QLatin1Char(':'));
    return texts.join(QStringLiteral(" | "));
}

QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

} // namespace

class TestDepartmanrap : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void statementKeepsTheServerText() {
        // The server-side head of the statement up to the date conditions; the built text must
        // equal it after readWhole and twinsAgreeing.
        const QString fixed = QStringLiteral(
            "SELECT STKGENKDVNO AS NO,(SELECT KDVKISACIKLAMA FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE "
            "KDVKISNO=STKGENKDVNO)DEPARTMAN,SUM(FATHARKDVTUTAR)KDVTUTAR,SUM(FATHARTOPLAMTUT)TOPLAM FROM FATHAR F,FATFIS "
            "FIS ,STKKART S WHERE F.FATHARSTKKOD=S.STKKOD AND FIS.FATFISREFNO=F.FATHARREFNO AND FATHARTAR>=:pTarih1 AND "
            "FATHARTAR<=:pTarih2 ");
        const QString grouping = QStringLiteral(" GROUP BY STKGENKDVNO ORDER BY STKGENKDVNO");
        const Filter plain = range(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01T15:30:00"));
        // The group's description is read whole, and one of two names is taken as SQLite takes it.
        QCOMPARE(department::reportStatement(plain).text.sqlServer,
                 twinsAgreeing(readWhole(fixed, {QStringLiteral("KDVKISACIKLAMA")}), {}).sqlServer +
                     QStringLiteral(" AND FATHARTIPI=11  AND FATFISIPTALFLAG=0 ") + grouping);
        // With a time window and a group, CONVERT style 108 cut to five characters compares the
        // header's hours and minutes. The group number goes through LIKE with '[' escaped.
        const reportsql::Fragment both = department::reportStatement(
            withGroup(withTimes(plain, QStringLiteral("08:00"), QStringLiteral("18:00")), QStringLiteral("3")));
        QCOMPARE(both.text.sqlServer, twinsAgreeing(readWhole(fixed, {QStringLiteral("KDVKISACIKLAMA")}), {}).sqlServer + QStringLiteral(" AND CONVERT(varchar(5),FATFISSAAT,108)>=:pSaat1 AND CONVERT(varchar(5),FATFISSAAT,108)<=:pSaat2 AND "
                                                             "FATHARTIPI=11  AND FATFISIPTALFLAG=0  AND  STKGENKDVNO LIKE REPLACE(:pKdvNo,'[','[[]') ") + grouping);
        // pTarih1 is the from date at midnight, pTarih2 keeps the end time, and the times and
        // group number are bound as texts.
        QCOMPARE(both.bindings, (SqlBindings{{QStringLiteral(":pTarih1"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
                                             {QStringLiteral(":pTarih2"), QDateTime(QDate(2026, 3, 1), QTime(15, 30))},
                                             {QStringLiteral(":pSaat1"), QStringLiteral("08:00")},
                                             {QStringLiteral(":pSaat2"), QStringLiteral("18:00")},
                                             {QStringLiteral(":pKdvNo"), QStringLiteral("3")}}));
        // The group list casts the description to varchar(8000) ahead of all the table's columns.
        QCOMPARE(department::kGroupList.sqlServer,
                 QStringLiteral("SELECT CAST(KDVKISACIKLAMA AS varchar(8000)) AS KDVKISACIKLAMA,* FROM "
                                "ZEO_MASTERV8.dbo.KDVKISIM"));
        // The design sample is one constant row and reads no table.
        QCOMPARE(department::kDesignSample.sqlServer,
                 QStringLiteral("SELECT 1 AS NO,'TEMEL GIDA'AS DEPARTMAN, 18.00 AS KDVTUTAR, 118.00 AS TOPLAM  "));
    }

    void groupNumberIsTheOneShown() {
        const QStringList entries{QStringLiteral("3-İÇECEK"), QStringLiteral("1-TEMEL GIDA"), QStringLiteral("2-TEMİZLİK"),
                                  QString()};
        // An entry gives the number before its dash; a bare number that starts an entry gives
        // itself.
        QCOMPARE(department::groupNumberOf(QStringLiteral("1-TEMEL GIDA"), entries), QStringLiteral("1"));
        QCOMPARE(department::groupNumberOf(QStringLiteral("3"), entries), QStringLiteral("3"));
        // A "number-description" text that is not among the entries gives no group.
        QCOMPARE(department::groupNumberOf(QStringLiteral("9-YOK"), entries), std::nullopt);
        // A number that cards use though the VAT table lacks it names its group; other texts none.
        QCOMPARE(department::groupNumberOf(QStringLiteral("9"), entries), QStringLiteral("9"));
        // Decimals, negatives, letters and trailing spaces all give no group.
        for (const char* text : {"2.5", "-1", "abc", "9 "})
            QCOMPARE(department::groupNumberOf(QLatin1String(text), entries), std::nullopt);
        // Entries are matched case-sensitively, so the lower-case form is not found.
        QCOMPARE(department::groupNumberOf(QStringLiteral("1-temel gıda"), entries), std::nullopt);
    }

    void totalsByGroup_data() {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QString>("expected");
        // A midnight end still takes in the whole day's lines.
        const Filter day = range(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01T00:00:00"));
        // A cancelled receipt counts in no VAT report: the lines of header 2 are left out, as are the
        // lines whose card or header is missing.
        QTest::newRow("cancelled headers do not count; a group without entry has no description")
            << day << QStringLiteral("1:TEMEL GIDA:1:11 | 2:TEMİZLİK:2:22 | 3:İÇECEK:3:33 | 4::0.5:5.5");
        QTest::newRow("one group") << withGroup(day, QStringLiteral("1")) << QStringLiteral("1:TEMEL GIDA:1:11");
        // Header 1 at 09:00 is kept with an end of 09:00, so both ends of the window count.
        QTest::newRow("the header's time, both ends in")
            << withTimes(day, QStringLiteral("00:00"), QStringLiteral("09:00"))
            << QStringLiteral("1:TEMEL GIDA:1:11 | 2:TEMİZLİK:2:22 | 3:İÇECEK:3:33 | 4::0.5:5.5");
        // Only header 2, at 19:00, falls in the window, and it is cancelled, so the report is
        // empty.
        QTest::newRow("a time window that only the cancelled header is in")
            << withTimes(day, QStringLiteral("18:00"), QStringLiteral("20:00")) << QString();
        // An end of 00:00 drops the time condition, so the 10:00 start does not exclude header 1
        // at 09:00.
        QTest::newRow("end time 00:00: no time condition") << withTimes(day, QStringLiteral("10:00"), QStringLiteral("00:00"))
                                                           << QStringLiteral("1:TEMEL GIDA:1:11 | 2:TEMİZLİK:2:22 | "
                                                                             "3:İÇECEK:3:33 | 4::0.5:5.5");
        // Dates filter on the line, so header 1's C1 line dated the second day counts (7, 77).
        // Header 3's B1 line is not retail (type 3) and is left out.
        QTest::newRow("the line's date; an end during the day takes in that day's lines")
            << range(QStringLiteral("2026-03-02"), QStringLiteral("2026-03-02T15:30:00"))
            << QStringLiteral("1:TEMEL GIDA:10:110 | 3:İÇECEK:7:77");
        // The window applies to header times. Header 3 at 10:00 falls outside, and header 1 at
        // 09:00 brings in only its line dated that day.
        QTest::newRow("a time window on another day's header")
            << withTimes(range(QStringLiteral("2026-03-02"), QStringLiteral("2026-03-02T00:00:00")), QStringLiteral("09:00"),
                         QStringLiteral("09:30"))
            << QStringLiteral("3:İÇECEK:7:77");
        QTest::newRow("no line") << range(QStringLiteral("2026-04-01"), QStringLiteral("2026-04-01T00:00:00")) << QString();
    }

    void totalsByGroup() {
        QFETCH(Filter, filter);
        QFETCH(QString, expected);
        ShopFixture shop(departments());
        DepartmentReport data(shop.connection);
        // run reports whether any row came back, so it must be false exactly when no text is
        // expected.
        QCOMPARE(data.run(filter), !expected.isEmpty());
        QCOMPARE(rows(data), expected);
    }

    // The lines carry their card's group on the embedded host: the totals follow every change of
    // the cards, the lines and the receipts as the join with the cards would.
    void totalsFollowTheCards_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        // Z9's line now joins group 2: VAT 2 + 40 = 42, total 22 + 400 = 422.
        QTest::newRow("a card added after its lines")
            << QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKGENKDVNO) VALUES ('Z9', 'Tuz', 2)")
            << QStringLiteral("1:TEMEL GIDA:1:11 | 2:TEMİZLİK:42:422 | 3:İÇECEK:3:33 | 4::0.5:5.5");
        // B1 moves into group 3: VAT 2 + 3 = 5, total 22 + 33 = 55, and group 2 disappears.
        QTest::newRow("a card's group changed")
            << QStringLiteral("UPDATE STKKART SET STKGENKDVNO=3 WHERE STKKOD='B1'")
            << QStringLiteral("1:TEMEL GIDA:1:11 | 3:İÇECEK:5:55 | 4::0.5:5.5");
        // A null group sorts first and prints with empty number and description.
        QTest::newRow("a card without a group")
            << QStringLiteral("UPDATE STKKART SET STKGENKDVNO=NULL WHERE STKKOD='D1'")
            << QStringLiteral("::0.5:5.5 | 1:TEMEL GIDA:1:11 | 2:TEMİZLİK:2:22 | "
                              "3:İÇECEK:3:33");
        // A2's only line is under the cancelled header, so the totals do not change.
        QTest::newRow("a card without a group, under the cancelled receipt")
            << QStringLiteral("UPDATE STKKART SET STKGENKDVNO=NULL WHERE STKKOD='A2'")
            << QStringLiteral("1:TEMEL GIDA:1:11 | 2:TEMİZLİK:2:22 | 3:İÇECEK:3:33 | 4::0.5:5.5");
        // Both C1 lines lose their card and drop out, and group 3 goes with them.
        QTest::newRow("a card deleted") << QStringLiteral("DELETE FROM STKKART WHERE STKKOD='C1'")
                                        << QStringLiteral("1:TEMEL GIDA:1:11 | 2:TEMİZLİK:2:22 | 4::0.5:5.5");
        // The renamed card takes the Z9 line into group 4 (40, 400), while D1's own line is left
        // without a card.
        QTest::newRow("a card's code changed to a missing card's")
            << QStringLiteral("UPDATE STKKART SET STKKOD='Z9' WHERE STKKOD='D1'")
            << QStringLiteral("1:TEMEL GIDA:1:11 | 2:TEMİZLİK:2:22 | 3:İÇECEK:3:33 | 4::40:400");
        // A1 moves to group 2 and adds its 1 and 11 to B1's 2 and 22. Group 1 is left with only
        // A2's cancelled line.
        QTest::newRow("a card replaced")
            << QStringLiteral(
                   "INSERT OR REPLACE INTO STKKART (STKKOD, STKCINSI, STKGENKDVNO) VALUES ('A1', 'Un', 2)")
            << QStringLiteral("2:TEMİZLİK:3:33 | 3:İÇECEK:3:33 | 4::0.5:5.5");
        // The Z9 line joins A1 in group 1: VAT 1 + 40 = 41, total 11 + 400 = 411.
        QTest::newRow("a line's card changed")
            << QStringLiteral("UPDATE FATHAR SET FATHARSTKKOD='A1' WHERE FATHARSTKKOD='Z9'")
            << QStringLiteral("1:TEMEL GIDA:41:411 | 2:TEMİZLİK:2:22 | 3:İÇECEK:3:33 | "
                              "4::0.5:5.5");
        // The day's countable lines are all under header 1, so cancelling it empties the report.
        QTest::newRow("a receipt cancelled afterwards")
            << QStringLiteral("UPDATE FATFIS SET FATFISIPTALFLAG=1 WHERE FATFISREFNO=1") << QString();
    }

    void totalsFollowTheCards() {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        ShopFixture shop(departments());
        // The change is applied after the fixture is built and before the report reads the data.
        shop.connection.exec({QString(), change});
        DepartmentReport data(shop.connection);
        QCOMPARE(data.run(range(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01T00:00:00"))),
                 !expected.isEmpty());
        QCOMPARE(rows(data), expected);
    }

    void designSampleIsExactlyOneRow() {
        ShopFixture shop(departments());
        DepartmentReport data(shop.connection);
        // The design sample needs no filter and replaces any data the report held.
        data.openDesignSample();
        QCOMPARE(rows(data), QStringLiteral("1:TEMEL GIDA:18:118"));
    }

    void dialogFiltersByTheShownNumber() {
        ShopFixture shop(departments());
        // The preview needs the department template in the fixture directory.
        copyTemplates(shop.dir, {QStringLiteral("FRF/DepartmanRap.frf")});
        BoxRecorder boxes;
        QStringList texts;
        // When a modal dialog opens, the preview report's texts are collected and count goes up.
        ModalCatcher previews([&](QDialog& dialog) {
            texts = allTexts(dynamic_cast<report::PreviewDialog&>(dialog).report());
        });
        TDepartmanRap1 window(shop.connection);
        QCOMPARE(window.windowTitle(), QStringLiteral("Departman Raporu"));
        window.show();
        // The start defaults to today at midnight and the end to today.
        QCOMPARE(window.cxDateEdit1->dateTime(), QDate::currentDate().startOfDay());
        QCOMPARE(window.cxDateEdit2->date(), QDate::currentDate());
        // The combo box lists "number-description" in master table order, plus a trailing empty
        // entry.
        QCOMPARE(itemsOf(window.cxComboBox1), (QStringList{QStringLiteral("3-İÇECEK"), QStringLiteral("1-TEMEL GIDA"),
                                                           QStringLiteral("2-TEMİZLİK"), QString()}));
        window.cxDateEdit1->setDate(QDate(2026, 3, 1));
        window.cxDateEdit2->setDate(QDate(2026, 3, 1));
        // Index 1 is "1-TEMEL GIDA".
        window.cxComboBox1->setCurrentIndex(1);
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(previews.count, 1);
        QVERIFY(texts.contains(QStringLiteral("TEMEL GIDA")));
        QVERIFY(!texts.contains(QStringLiteral("TEMİZLİK")));
        // Group 1's total of 11 prints with two decimals, and the filter line names the group by
        // its number.
        QVERIFY(texts.contains(QStringLiteral("11.00")));
        QVERIFY(texts.contains(QStringLiteral("Filtreler: Departman: 1")));

        // An edited text that matches no entry shows the no-movement box and opens no preview.
        window.cxComboBox1->setEditText(QStringLiteral("9-YOK"));
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), QStringLiteral("Hareket Bulunamadı!"));
        QCOMPARE(previews.count, 1);

        window.cxComboBox1->setCurrentIndex(3); // the empty entry: every group
        window.cxDateEdit1->setDate(QDate(2026, 4, 1));
        window.cxDateEdit2->setDate(QDate(2026, 4, 1));
        QTest::mouseClick(window.OkButton, Qt::LeftButton);
        // A day without lines adds a second box; the preview count stays at one.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.lastText(), QStringLiteral("Hareket Bulunamadı!"));
        QCOMPARE(previews.count, 1);
        // No failed or completed run may leave a wait cursor set.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestDepartmanrap)
#include "test_departmanrap.moc"
