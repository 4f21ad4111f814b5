/*
 * Tests the daily sales report in two ways: the SQL Server statements built for it, and
 * DailySalesReport, which opens receipt headers and fills their lines in the process itself. The
 * statement tests compare the text and the bound values of dailysales::headerStatement and
 * lineStatement with fixed strings. The data tests open headers on fixture receipts and walk them.
 * On each header, the afterScroll callback of the header source calls refillLines, which refills
 * the line source with that receipt's lines. The lines of many receipts are read in batches of
 * reportsql::kKeyBatch receipt numbers, given to the statement as a fixed-length IN list. walk
 * turns one such walk into a short string that each test compares.
 */
#include "DailySalesFixture.h"

#include "reports/DailySalesReport.h"
#include "reports/DailySalesStatements.h"
#include "reports/ReportStatements.h"

#include <QTest>

#include <functional>

using namespace mirvak;
using namespace mirvak::test;
using dailysales::HeaderFilter;
using dailysales::LineFilter;

// Registers the two filter structs with the meta-type system, so that QTest data columns can carry
// them and QFETCH can read them back.
Q_DECLARE_METATYPE(mirvak::dailysales::HeaderFilter)
Q_DECLARE_METATYPE(mirvak::dailysales::LineFilter)

namespace {

// The numbers first..last as the rows of n(i), to make many receipts and lines in one statement.
QString numbersFrom(int first, int last) {
    // A recursive common table expression that yields each whole number from first to last
    // inclusive. For example numbersFrom(1, 3) gives the rows 1, 2 and 3, and the caller appends a
    // statement that reads from n.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) ")
        .arg(first)
        .arg(last);
}

// After numbersFrom: one retail sale receipt of 2026-04-01 for each number.
const QString kOneSaleReceiptPerNumber =
    QStringLiteral("INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, FATFISIADEFLAG, "
                   "FATFISIPTALFLAG, FATFISSATKOD) SELECT i, '2026-04-01', '09:00:00', 11, 2, 0, 0, 'AHMET' FROM n");

// Builds a header filter from ISO dates; the type defaults to PERAKENDE. The tests pass an empty
// type or a lowercase one to get no type condition at all.
HeaderFilter range(const QString& from, const QString& to, const QString& type = QStringLiteral("PERAKENDE")) {
    HeaderFilter filter;
    filter.from = QDate::fromString(from, Qt::ISODate);
    filter.to = QDate::fromString(to, Qt::ISODate);
    filter.type = type;
    return filter;
}

// Takes the filter by value and returns a changed copy, so calls can nest around range(...).
HeaderFilter withTimes(HeaderFilter filter, const QString& start, const QString& end) {
    filter.startTime = start;
    filter.endTime = end;
    return filter;
}

HeaderFilter withSalesperson(HeaderFilter filter, const QString& salesperson) {
    filter.salesperson = salesperson;
    return filter;
}

// The headers the walk visits and the lines under each: "1:SÜT 1L,Ekmek 3: 4:SÜT 1L".
QString walk(DailySalesReport& data, const LineFilter& lines) {
    // Each entry has the form "receipt:desc1,desc2"; a receipt without lines still appears, as
    // "3:".
    QStringList headers;
    // The callback outlives this walk (the next openHeaders scrolls), so it keeps its own filter.
    data.qSatisRap().afterScroll = [&data, lines] { data.refillLines(lines); };
    SnapshotDataSource& details = data.qSatisDet();
    // Moves through the headers with first and next. Each move runs the callback before the loop
    // body reads the lines.
    for (bool onRow = data.qSatisRap().first(); onRow; onRow = data.qSatisRap().next()) {
        QStringList descriptions;
        for (bool onLine = details.first(); onLine; onLine = details.next())
            descriptions << details.value(QStringLiteral("FATHARSTKCINS")).toString();
        headers << data.qSatisRap().value(QStringLiteral("FATFISREFNO")).toString() + QLatin1Char(':') +
                       descriptions.join(QLatin1Char(','));
    }
    return headers.join(QLatin1Char(' '));
}

} // namespace

class TestDailySales : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a header filter with the SQL Server text it must build and with the bindings
    // as "name=value" strings.
    void headerStatementKeepsTheServerText_data() {
        QTest::addColumn<HeaderFilter>("filter");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("bound");
        // The conditions every header statement starts with. Only the type, time, return and
        // salesperson conditions are appended to it.
        const QString fixed = QStringLiteral(
            "Select * FROM FATFIS Where FATFISIPTALFLAG=0 AND FATFISIPTALFLAG=0 AND FATFISTAR>=:pTarih1 AND "
            "FATFISTAR<=:pTarih2  AND (FATFISTIPI=:pTip OR FATFISTIPI='4') ");
        // The dates are bound as datetimes at midnight, so the second day appears as
        // 2026-03-02T00:00:00.
        const HeaderFilter day = range(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
        // PERAKENDE adds the condition for the sales flag, and the type is bound as 11.
        QTest::newRow("sales") << day << fixed + QStringLiteral(" AND FATFISGCFLAG=2 ")
                               << QStringList{QStringLiteral(":pTarih1=2026-03-01T00:00:00"),
                                              QStringLiteral(":pTarih2=2026-03-02T00:00:00"), QStringLiteral(":pTip=11")};
        // İADE takes the return flag in place of the sales flag. The time window adds two bound
        // times, and the salesperson becomes a LIKE prefix: the value gets "%" appended and stays
        // a bound value, quote included. The REPLACE in the text escapes "[" so that it matches
        // literally under LIKE.
        QTest::newRow("returns, time window, salesperson")
            << withSalesperson(withTimes(range(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01"),
                                               QStringLiteral("İADE")),
                                         QStringLiteral("08:00"), QStringLiteral("18:00")),
                               QStringLiteral("O'B"))
            << fixed + QStringLiteral(" AND CONVERT(varchar(5),FATFISSAAT,108)>=:pSaat1 AND CONVERT(varchar(5),FATFISSAAT,108)<=:pSaat2 AND  FATFISIADEFLAG=1  AND  "
                                      "FATFISSATKOD LIKE REPLACE(:pSatici,'[','[[]') ")
            << QStringList{QStringLiteral(":pTarih1=2026-03-01T00:00:00"), QStringLiteral(":pTarih2=2026-03-01T00:00:00"),
                           QStringLiteral(":pTip=11"), QStringLiteral(":pSaat1=08:00"), QStringLiteral(":pSaat2=18:00"),
                           QStringLiteral(":pSatici=O'B%")};
        // A lowercase type and an end time of 00:00 add neither a condition nor a binding, so only
        // the fixed text and its three values remain.
        QTest::newRow("other type, end time 00:00")
            << withTimes(range(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"), QStringLiteral("perakende")),
                         QStringLiteral("10:00"), QStringLiteral("00:00"))
            << fixed
            << QStringList{QStringLiteral(":pTarih1=2026-03-01T00:00:00"), QStringLiteral(":pTarih2=2026-03-02T00:00:00"),
                           QStringLiteral(":pTip=11")};
    }

    void headerStatementKeepsTheServerText() {
        QFETCH(HeaderFilter, filter);
        QFETCH(QString, sql);
        QFETCH(QStringList, bound);
        // Builds the statement from the filter alone; the later call with a line filter adds the
        // EXISTS condition.
        const reportsql::Fragment statement = dailysales::headerStatement(filter);
        // The receipt's texts come first, read whole.
        QCOMPARE(statement.text.sqlServer,
                 readWhole(sql, {QStringLiteral("FATFISEVRAKNO1"), QStringLiteral("FATFISCARKOD"),
                                 QStringLiteral("FATFISCARUNVAN"), QStringLiteral("FATFISSATKOD")}));
        // Datetimes are written in the ISO form, so the comparison does not depend on how a
        // QVariant would print a datetime.
        QStringList actual;
        for (const auto& [name, value] : statement.bindings)
            actual << name + QLatin1Char('=') +
                          (value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString(Qt::ISODate)
                                                                  : value.toString());
        QCOMPARE(actual, bound);
    }

    // The lines of a batch of receipts: the one-receipt statement with the receipt numbers in an
    // IN list of a fixed length, a shorter batch repeating its last number.
    void lineStatementKeepsTheServerText() {
        // The one-receipt line statement, whose text columns are cast to varchar before the "*",
        // followed by the shared list of key placeholders.
        const QString receipts = QStringLiteral("SELECT CAST(FATHARSTKKOD AS varchar(8000)) AS FATHARSTKKOD,CAST("
                                                "FATHARSTKCINS AS varchar(8000)) AS FATHARSTKCINS,CAST(FATHARSTKBRM "
                                                "AS varchar(8000)) AS FATHARSTKBRM,CAST(FATHAROZKOD1 AS varchar(8000)) "
                                                "AS FATHAROZKOD1,* From FATHAR Where FATHARREFNO ") +
                                 reportsql::keyList();
        // The placeholders run from :pFisNO1 to :pFisNO200. With both line filters the bindings
        // number kKeyBatch + 2 and index 199 holds the last key, so the batch has 200 keys.
        QVERIFY(reportsql::keyList().startsWith(QStringLiteral("IN (:pFisNO1,:pFisNO2,")));
        QVERIFY(reportsql::keyList().endsWith(QStringLiteral(",:pFisNO200)")));
        // Without any line filter the text is the base statement plus one trailing space.
        QCOMPARE(dailysales::lineStatement({7}, {}).text.sqlServer, receipts + QLatin1Char(' '));
        const reportsql::Fragment both =
            dailysales::lineStatement({7, 9}, {QStringLiteral("O'G"), QStringLiteral("SÜT")});
        QCOMPARE(both.text.sqlServer, receipts + QStringLiteral(" AND FATHAROZKOD1=:pGrup  AND  FATHARSTKCINS LIKE "
                                                                "REPLACE(:pAciklama,'[','[[]') "));
        QCOMPARE(both.bindings.size(), std::size_t(reportsql::kKeyBatch + 2));
        // Two receipts fill a 200-slot list as 7, 9, 9, … 9, so the statement text never changes
        // with the size of the batch.
        QCOMPARE(both.bindings[0], (std::pair<QString, QVariant>{QStringLiteral(":pFisNO1"), qint64(7)}));
        QCOMPARE(both.bindings[1], (std::pair<QString, QVariant>{QStringLiteral(":pFisNO2"), qint64(9)}));
        QCOMPARE(both.bindings[199], (std::pair<QString, QVariant>{QStringLiteral(":pFisNO200"), qint64(9)}));
        // The group is bound as given, quote and all, while the description gets "%" appended to
        // match as a prefix.
        QCOMPARE(std::vector(both.bindings.end() - 2, both.bindings.end()),
                 (SqlBindings{{QStringLiteral(":pGrup"), QStringLiteral("O'G")},
                              {QStringLiteral(":pAciklama"), QStringLiteral("SÜT%")}}));
        // With the group left empty only the description condition follows, which puts two spaces
        // before AND.
        QCOMPARE(dailysales::lineStatement({7}, {{}, QStringLiteral("a")}).text.sqlServer,
                 receipts + QStringLiteral("  AND  FATHARSTKCINS LIKE REPLACE(:pAciklama,'[','[[]') "));
        // With a line filter, the headers that have a matching line.
        const reportsql::Fragment headers = dailysales::headerStatement(
            range(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01"), {}), {QStringLiteral("O'G"), QStringLiteral("SÜT")});
        // The EXISTS subquery ties the lines to the outer header through FATHARREFNO=FATFISREFNO
        // and repeats the line conditions.
        QVERIFY(headers.text.sqlServer.endsWith(
            QStringLiteral(" AND EXISTS (SELECT 1 From FATHAR Where FATHARREFNO=FATFISREFNO AND FATHAROZKOD1=:pGrup  AND  "
                           "FATHARSTKCINS LIKE REPLACE(:pAciklama,'[','[[]') ) ")));
        // The line filter's bindings come last, after the header's own.
        QCOMPARE(headers.bindings.back(), (std::pair<QString, QVariant>{QStringLiteral(":pAciklama"), QStringLiteral("SÜT%")}));
        QCOMPARE(dailysales::kSalespersonList.sqlServer,
                 QStringLiteral("SELECT CAST(SATPLSKOD AS varchar(8000)) AS SATPLSKOD,* FROM SATPLSKART"));
        QCOMPARE(dailysales::kStockGroupList.sqlServer,
                 QStringLiteral("SELECT CAST(STKGRPKOD AS varchar(8000)) AS STKGRPKOD,* FROM STKGRUP"));
    }

    // The expected strings use walk's form. An empty string means openHeaders finds no header.
    void twinFindsTheReceiptsAndTheirLines_data() {
        QTest::addColumn<HeaderFilter>("headers");
        QTest::addColumn<LineFilter>("lines");
        QTest::addColumn<QString>("expected");
        const QString from = QStringLiteral("2026-03-01");
        const QString to = QStringLiteral("2026-03-03");
        QTest::newRow("sales: a return flag on a sale still counts")
            << range(from, to) << LineFilter{} << QStringLiteral("1:SÜT 1L,Ekmek 2:Süt Tozu,SÜTLAÇ 3:Çay");
        QTest::newRow("returns") << range(from, to, QStringLiteral("İADE")) << LineFilter{}
                                 << QStringLiteral("3:Çay 4:SÜT 1L");
        QTest::newRow("other letter case: no type condition")
            << range(from, to, QStringLiteral("perakende")) << LineFilter{}
            << QStringLiteral("1:SÜT 1L,Ekmek 2:Süt Tozu,SÜTLAÇ 3:Çay 4:SÜT 1L");
        // The window applies to the time of day on every date of the range, and 00:00 and 18:00
        // are both inclusive.
        QTest::newRow("time window on every day, both ends in")
            << withTimes(range(from, to, {}), QStringLiteral("00:00"), QStringLiteral("18:00")) << LineFilter{}
            << QStringLiteral("1:SÜT 1L,Ekmek 3:Çay 4:SÜT 1L");
        QTest::newRow("time window from 10:00")
            << withTimes(range(from, to, {}), QStringLiteral("10:00"), QStringLiteral("19:00")) << LineFilter{}
            << QStringLiteral("2:Süt Tozu,SÜTLAÇ 3:Çay 4:SÜT 1L");
        // An end time of 00:00 drops the time condition, even with a start time of 10:00.
        QTest::newRow("end time 00:00: no time condition")
            << withTimes(range(from, to, {}), QStringLiteral("10:00"), QStringLiteral("00:00")) << LineFilter{}
            << QStringLiteral("1:SÜT 1L,Ekmek 2:Süt Tozu,SÜTLAÇ 3:Çay 4:SÜT 1L");
        QTest::newRow("one day") << range(QStringLiteral("2026-03-02"), QStringLiteral("2026-03-02"), {})
                                 << LineFilter{} << QStringLiteral("3:Çay 4:SÜT 1L");
        // The salesperson matches as a prefix, so "A" keeps more receipts than "AH".
        QTest::newRow("salesperson prefix") << withSalesperson(range(from, to, {}), QStringLiteral("A"))
                                            << LineFilter{}
                                            << QStringLiteral("1:SÜT 1L,Ekmek 2:Süt Tozu,SÜTLAÇ 4:SÜT 1L");
        QTest::newRow("longer salesperson prefix") << withSalesperson(range(from, to, {}), QStringLiteral("AH"))
                                                   << LineFilter{} << QStringLiteral("1:SÜT 1L,Ekmek 4:SÜT 1L");
        // A line filter lists only the receipts that have a matching line: nothing prints "0 kalem".
        QTest::newRow("group: headers without such lines go")
            << range(from, to, {}) << LineFilter{QStringLiteral("GIDA"), {}}
            << QStringLiteral("1:SÜT 1L 2:Süt Tozu 4:SÜT 1L");
        QTest::newRow("description prefix, Turkish letters in either case")
            << range(from, to, {}) << LineFilter{{}, QStringLiteral("SÜT")}
            << QStringLiteral("1:SÜT 1L 2:Süt Tozu,SÜTLAÇ 4:SÜT 1L");
        QTest::newRow("description in small letters") << range(from, to, {}) << LineFilter{{}, QStringLiteral("süt")}
                                                      << QStringLiteral("1:SÜT 1L 2:Süt Tozu,SÜTLAÇ 4:SÜT 1L");
        // The dotless ı uppercases to I, so "gıda" matches the group GIDA.
        QTest::newRow("dotless ı matches I") << range(from, to, {}) << LineFilter{QStringLiteral("gıda"), {}}
                                             << QStringLiteral("1:SÜT 1L 2:Süt Tozu 4:SÜT 1L");
        // The dotted i uppercases to İ and not to I, so "gida" matches nothing and no header
        // opens.
        QTest::newRow("dotted i does not match I") << range(from, to, {}) << LineFilter{QStringLiteral("gida"), {}}
                                                   << QString();
        QTest::newRow("çay matches Çay") << range(from, to, {}) << LineFilter{{}, QStringLiteral("çay")}
                                         << QStringLiteral("3:Çay");
        QTest::newRow("salesperson in small letters") << withSalesperson(range(from, to, {}), QStringLiteral("ah"))
                                                      << LineFilter{} << QStringLiteral("1:SÜT 1L,Ekmek 4:SÜT 1L");
        QTest::newRow("group and description") << range(from, to, {})
                                               << LineFilter{QStringLiteral("GIDA"), QStringLiteral("SÜT")}
                                               << QStringLiteral("1:SÜT 1L 2:Süt Tozu 4:SÜT 1L");
        QTest::newRow("a filter that no line passes") << range(from, to, {}) << LineFilter{QStringLiteral("YOK"), {}}
                                                      << QString();
        // Quotes in the salesperson, the group and the description all reach the server as bound
        // values. They still find receipt 7 of 2026-03-04.
        QTest::newRow("a quote in every text filter")
            << withSalesperson(range(QStringLiteral("2026-03-04"), QStringLiteral("2026-03-04")), QStringLiteral("O'B"))
            << LineFilter{QStringLiteral("O'GRUP"), QStringLiteral("Kız'ın")} << QStringLiteral("7:Kız'ın Çayı");
    }

    void twinFindsTheReceiptsAndTheirLines() {
        QFETCH(HeaderFilter, headers);
        QFETCH(LineFilter, lines);
        QFETCH(QString, expected);
        DailySalesFixture shop;
        // Adds the salesperson code with a quote, which the last data row matches by the prefix
        // "O'B".
        shop.runOnCompany({QStringLiteral("INSERT INTO SATPLSKART (SATPLSKOD) VALUES ('O''BRIEN')")});
        DailySalesReport data(shop.connection);
        // openHeaders reports whether any header was found.
        QCOMPARE(data.openHeaders(headers, lines), !expected.isEmpty());
        QCOMPARE(walk(data, lines), expected);
    }

    // More receipts than one line statement takes, their lines written in the opposite order:
    // every receipt still walks its own lines, in batches, with and without a line filter, and a
    // second walk (a report laid out twice) finds them again.
    void receiptsBeyondOneBatchWalkTheirOwnLines() {
        // With a batch of 200 the receipts run from 100 to 549. The 450 receipts need three line
        // statements of 200, 200 and 50.
        constexpr int kFirst = 100;
        constexpr int kLast = kFirst + 2 * reportsql::kKeyBatch + 49;
        // Receipt i gets i % 3 lines: receipt 100 has one, 101 has two and 102 none. The ORDER BY
        // i DESC inserts the lines from the highest receipt down.
        const QString numbers = numbersFrom(kFirst, kLast);
        // Receipt i has i % 3 lines "L<i>.1", "L<i>.2", of group GIDA.
        ShopFixture shop(Shop{receiptRows(), {}}.with(
            {numbers + kOneSaleReceiptPerNumber,
             numbers + QStringLiteral(", k(j) AS (SELECT 1 UNION ALL SELECT 2) INSERT INTO FATHAR (FATHARREFNO, "
                                      "FATHARSIRANO, FATHARSTKCINS, FATHAROZKOD1) SELECT i, j, 'L' || i || '.' || j, "
                                      "'GIDA' FROM n, k WHERE j <= i % 3 ORDER BY i DESC, j")}));
        // every holds the expected walk with no line filter. withLines keeps only the receipts
        // that have lines, the ones a line filter leaves.
        QStringList every;
        QStringList withLines;
        for (int receipt = kFirst; receipt <= kLast; ++receipt) {
            QStringList lines;
            for (int line = 1; line <= receipt % 3; ++line)
                lines << QStringLiteral("L%1.%2").arg(receipt).arg(line);
            const QString walked = QString::number(receipt) + QLatin1Char(':') + lines.join(QLatin1Char(','));
            every << walked;
            if (!lines.isEmpty())
                withLines << walked;
        }
        const HeaderFilter day = range(QStringLiteral("2026-04-01"), QStringLiteral("2026-04-01"));
        const LineFilter group{QStringLiteral("GIDA"), {}};
        DailySalesReport data(shop.connection);
        QVERIFY(data.openHeaders(day));
        // The second walk must give the same result as the first, as when a report is laid out
        // twice.
        QCOMPARE(walk(data, {}), every.join(QLatin1Char(' ')));
        QCOMPARE(walk(data, {}), every.join(QLatin1Char(' ')));
        // With the group filter the receipts whose number divides by 3 have no matching line, so
        // they drop out of the headers.
        QVERIFY(data.openHeaders(day, group));
        QCOMPARE(walk(data, group), withLines.join(QLatin1Char(' ')));
    }

    // A report laid out over more receipts than one line statement takes prints on every
    // receipt the fields of the lines that its template names (past the first batch the lines
    // are read with those columns alone); a template that names another field, as the template
    // editor's, reads the lines again, and a field the lines do not have prints empty.
    void everyBatchOfLinesCarriesTheFieldsTheTemplateNames() {
        // 1000 to 1209 is 210 receipts, a full batch of 200 and a second batch of 10.
        constexpr int kFirst = 1000;
        constexpr int kLast = kFirst + reportsql::kKeyBatch + 9;
        const QString numbers = numbersFrom(kFirst, kLast);
        // Each receipt has one line: L<i>, barcode B<i> and quantity i % 7.
        ShopFixture shop(Shop{receiptRows(), {}}.with(
            {numbers + kOneSaleReceiptPerNumber,
             numbers + QStringLiteral("INSERT INTO FATHAR (FATHARREFNO, FATHARSIRANO, FATHARSTKCINS, FATHARBARKOD, "
                                      "FATHARMIKTAR) SELECT i, 1, 'L' || i, 'B' || i, i % 7 FROM n")}));
        DailySalesReport data(shop.connection);
        data.qSatisRap().afterScroll = [&] { data.refillLines({}); };
        QVERIFY(data.openHeaders(range(QStringLiteral("2026-04-01"), QStringLiteral("2026-04-01"))));
        // Lays out a master band for the receipts and a detail band with the given text for their
        // lines. It returns the text of every printed item, page by page.
        const auto printed = [&](const QString& line) {
            data.report().setTemplateText(QStringLiteral("page size=A4\n"
                                                         "band Master source=frSatisRap height=5\n"
                                                         "text 0 0 50 5 \"[FATFISREFNO]\"\n"
                                                         "band Detail source=frSatisDet height=5\n"
                                                         "text 0 0 150 5 \"%1\"\n")
                                              .arg(line));
            QStringList texts;
            for (const report::PreparedPage& page : data.report().prepare().pages)
                for (const report::PreparedItem& item : page.items)
                    texts << item.text;
            return texts;
        };
        // The expected texts alternate: the receipt number, then its one line.
        const auto expected = [](const std::function<QString(int)>& line) {
            QStringList texts;
            for (int receipt = kFirst; receipt <= kLast; ++receipt)
                texts << QString::number(receipt) << line(receipt);
            return texts;
        };
        QCOMPARE(printed(QStringLiteral("[FATHARSTKCINS]")),
                 expected([](int receipt) { return QStringLiteral("L%1").arg(receipt); }));
        // YOKALAN is no field of the lines and prints empty, and the quantity prints as a whole
        // number. Receipt 1000, for example, gives "L1000 B1000 6 .", since 1000 % 7 is 6.
        QCOMPARE(printed(QStringLiteral("[FATHARSTKCINS] [FATHARBARKOD] [FATHARMIKTAR|0] [YOKALAN].")),
                 expected([](int receipt) { return QStringLiteral("L%1 B%1 %2 .").arg(receipt).arg(receipt % 7); }));
    }

    // No receipt falls in May, so openHeaders returns false. The header source never moves, and
    // afterScroll is never called.
    void noHeaderInTheRange() {
        DailySalesFixture shop;
        DailySalesReport data(shop.connection);
        int moves = 0;
        data.qSatisRap().afterScroll = [&] { ++moves; };
        QVERIFY(!data.openHeaders(range(QStringLiteral("2026-05-01"), QStringLiteral("2026-05-31"), {})));
        QCOMPARE(moves, 0);
    }

    // Opening runs afterScroll on the first header. The line source therefore already holds that
    // receipt's lines before any call to first on the headers.
    void openingStandsOnTheFirstHeaderWithItsLines() {
        DailySalesFixture shop;
        DailySalesReport data(shop.connection);
        data.qSatisRap().afterScroll = [&] { data.refillLines({}); };
        QVERIFY(data.openHeaders(range(QStringLiteral("2026-03-02"), QStringLiteral("2026-03-02"), {})));
        QVERIFY(data.qSatisDet().first());
        QCOMPARE(data.qSatisDet().value(QStringLiteral("FATHARSTKCINS")).toString(), QStringLiteral("Çay"));
    }
};

QTEST_MAIN(TestDailySales)
#include "test_dailysales.moc"
