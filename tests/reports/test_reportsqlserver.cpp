// The report statements this work changed, sent as the terminal sends them to SQL Server: through
// the real QODBC + FreeTDS to the recording stand-in.

#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "reports/CashRegisterReport.h"
#include "reports/CashSummaryReport.h"
#include "reports/FilterValues.h"
#include "reports/DailySalesReport.h"
#include "reports/DepartmentReport.h"
#include "reports/ReportStatements.h"
#include "support/RecordingTdsServer.h"

#include <QTest>
#include <QtEndian>

#include <algorithm>

using namespace mirvak;

namespace {

// Runs the department report for the range against the stand-in.
void runDepartment(test::RecordingTdsServer& server, const department::Filter& range) {
    Connection connection;
    connection.open(server.settings());
    DepartmentReport(connection).run(range);
}

dailysales::HeaderFilter firstDaysOfMarch() {
    dailysales::HeaderFilter days;
    days.from = QDate(2026, 3, 1);
    days.to = QDate(2026, 3, 2);
    return days;
}

// Rows numbered 1..count in the first column, a text in the second.
test::TdsRows numberedRows(const QString& number, const QString& text, int count) {
    test::TdsRows rows{{{number, 20}, {text, 50}}, {}};
    for (int n = 1; n <= count; ++n)
        rows.rows << QStringList{QString::number(n), QStringLiteral("SATIR %1").arg(n)};
    return rows;
}

// One text column of the given rows.
test::TdsRows codes(const QString& column, const QStringList& values) {
    test::TdsRows rows{{{column, 50}}, {}};
    for (const QString& value : values)
        rows.rows << QStringList{value};
    return rows;
}

// The detail statement of a batch: a prepared statement, not a batch of text, with the batch's
// keys as bound integers and nothing else.
void checkDetailStatement(const test::TdsRequest& request, int keys) {
    QVERIFY(!request.isBatch());
    QCOMPARE(request.procedureId, test::tdsproc::PrepExec);
    QCOMPARE(request.parameterTypes(), QList<int>(reportsql::kKeyBatch, test::tdstype::IntN));
    QStringList expected;
    for (int n = 1; n <= reportsql::kKeyBatch; ++n)
        expected << QString::number(std::min(n, keys)); // the last key fills a batch's free places
    QStringList bound;
    for (const test::TdsParameter& parameter : request.parameters)
        bound << QString::number(qFromLittleEndian<qint64>(parameter.value.leftJustified(8, '\0').constData()));
    QCOMPARE(bound, expected);
}

} // namespace

class TestReportSqlServer : public QObject {
    Q_OBJECT

private slots:
    // With a line filter, the headers statement asks for a matching line; the typed texts travel
    // as bound values, never inside the statement.
    void aFilteredDailySalesRunAsksForHeadersWithAMatchingLine() {
        test::RecordingTdsServer server;
        Connection connection;
        connection.open(server.settings());
        DailySalesReport data(connection);
        data.openHeaders(firstDaysOfMarch(), {QStringLiteral("O'GRUP"), QStringLiteral("süt")});
        const QList<test::TdsRequest> headers = server.requestsFor(QStringLiteral(
            "AND EXISTS (SELECT 1 From FATHAR Where FATHARREFNO=FATFISREFNO AND FATHAROZKOD1=@P4  AND  "
            "FATHARSTKCINS LIKE REPLACE(@P5,'[','[[]') ) "));
        QVERIFY(!headers.isEmpty());
        QVERIFY(!headers.front().statement.contains(QStringLiteral("GRUP")));
        QStringList bound;
        for (const test::TdsParameter& parameter : headers.front().parameters)
            if (parameter.type == test::tdstype::BigVarChar)
                bound << parameter.text();
        QCOMPARE(bound, (QStringList{QStringLiteral("O'GRUP"), QStringLiteral("süt%")}));
    }

    // The lines of the receipts the report walks are read with the statement kept prepared for
    // them, the receipt numbers bound as integers.
    void theDailySalesLinesArriveAsAPreparedStatementWithTheReceiptNumbers() {
        test::RecordingTdsServer server;
        server.answer(QStringLiteral("FROM FATFIS"), numberedRows(QStringLiteral("FATFISREFNO"),
                                                                  QStringLiteral("FATFISEVRAKNO1"), 3));
        server.answer(QStringLiteral("From FATHAR"), numberedRows(QStringLiteral("FATHARREFNO"),
                                                                  QStringLiteral("FATHARSTKCINS"), 3));
        Connection connection;
        connection.open(server.settings());
        DailySalesReport data(connection);
        QVERIFY(data.openHeaders(firstDaysOfMarch()));
        data.refillLines({});
        const QList<test::TdsRequest> lines = server.requestsFor(QStringLiteral("From FATHAR"));
        QCOMPARE(lines.size(), 1);
        checkDetailStatement(lines.front(), 3);
    }

    // The voucher lines of the cash register's movements likewise.
    void theCashRegisterVoucherLinesArriveAsAPreparedStatementWithTheVoucherNumbers() {
        test::RecordingTdsServer server;
        // First: "from Kasa" below would match the register list too.
        server.answer(QStringLiteral("KASAKART"), codes(QStringLiteral("KASKOD"), {QStringLiteral("Merkez Kasa")}));
        server.answer(QStringLiteral("from Kasa"),
                      numberedRows(QStringLiteral("KaynakId"), QStringLiteral("Aciklama"), 2));
        server.answer(QStringLiteral("StokKal"), numberedRows(QStringLiteral("FisNo"), QStringLiteral("StokKod"), 2));
        Connection connection;
        connection.open(server.settings());
        CashRegisterReport data(connection);
        QVERIFY(data.run({QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(23, 59)),
                          QStringLiteral("Merkez Kasa"), false}));
        data.refillLines();
        const QList<test::TdsRequest> lines = server.requestsFor(QStringLiteral("StokKal"));
        QCOMPARE(lines.size(), 1);
        checkDetailStatement(lines.front(), 2);
    }

    // The depot, salesperson and account are matched against the shop's own lists before any
    // total is asked for: the totals then bind the depot as its card spells it, and a value that
    // names nothing sends no report statement at all.
    void filterValuesAreCheckedAgainstTheShopsLists() {
        test::RecordingTdsServer server;
        server.answer(QStringLiteral("FROM DEPO"), codes(QStringLiteral("DEPKOD"), {QStringLiteral("Merkez Depo"), QStringLiteral("Şube Depo")}));
        server.answer(QStringLiteral("SATPLSKART"), codes(QStringLiteral("SATPLSKOD"), {QStringLiteral("ALİ")}));
        server.answer(QStringLiteral("FROM CARKART"), codes(QStringLiteral("CARKOD"), {QStringLiteral("C1")}));
        server.answer(QStringLiteral("KASAKART"), codes(QStringLiteral("KASKOD"), {QStringLiteral("Merkez Kasa")}));
        Connection connection;
        connection.open(server.settings());
        CashSummaryReport summary(connection);
        cashsummary::Filter filter;
        filter.from = filter.to = QDate(2026, 3, 1);
        filter.depot = QStringLiteral("şube depo");
        filter.salesperson = QStringLiteral("ali");
        filter.customerAccount = QStringLiteral("c1");
        QVERIFY(summary.run(filter));
        const QList<test::TdsRequest> account = server.requestsFor(QStringLiteral("FROM CARKART"));
        QCOMPARE(account.size(), 1);
        QVERIFY2(account.front().statement.contains(QStringLiteral("Where CARKOD=@P1")), qPrintable(account.front().statement));
        QCOMPARE(account.front().parameters.front().text(), QStringLiteral("c1"));
        const QList<test::TdsRequest> cash = server.requestsFor(QStringLiteral("AS NakitToplam"));
        QCOMPARE(cash.size(), 1);
        QStringList bound;
        for (const test::TdsParameter& parameter : cash.front().parameters)
            if (parameter.type == test::tdstype::BigVarChar)
                bound << parameter.text();
        QVERIFY2(bound.contains(QStringLiteral("Şube Depo")) && bound.contains(QStringLiteral("C1")), qPrintable(bound.join(u'|')));

        CashRegisterReport movements(connection);
        QVERIFY_THROWS_EXCEPTION(UnknownFilterValue,
                                 movements.run({QDate(2026, 3, 1).startOfDay(), QDateTime(QDate(2026, 3, 1), QTime(23, 59)),
                                                QStringLiteral("Yok Kasa"), true}));
        QVERIFY(server.requestsFor(QStringLiteral("Kasa Where KasaAdi")).isEmpty());
    }

    void theDepartmentStatementLeavesCancelledReceiptsOut() {
        test::RecordingTdsServer server;
        department::Filter range;
        range.from = QDate(2026, 3, 1);
        range.to = QDateTime(QDate(2026, 3, 1), QTime(15, 30));
        runDepartment(server, range);
        const QList<test::TdsRequest> sent = server.requestsFor(
            QStringLiteral(" AND FATHARTIPI=11  AND FATFISIPTALFLAG=0  GROUP BY STKGENKDVNO"));
        QVERIFY(!sent.isEmpty());
    }

    // With a time window and a VAT group the totals are one prepared statement: the range's ends
    // as date-times, the times and the group as varchar values.
    void theDepartmentTotalsArriveAsOnePreparedStatement() {
        test::RecordingTdsServer server;
        department::Filter range;
        range.from = QDate(2026, 3, 1);
        range.to = QDateTime(QDate(2026, 3, 2), QTime(15, 30));
        range.startTime = QStringLiteral("08:00");
        range.endTime = QStringLiteral("18:00");
        range.group = QStringLiteral("2");
        runDepartment(server, range);
        const QList<test::TdsRequest> sent = server.requestsFor(QStringLiteral("GROUP BY STKGENKDVNO"));
        QCOMPARE(sent.size(), 1);
        const test::TdsRequest& totals = sent.front();
        QVERIFY(!totals.isBatch());
        QCOMPARE(totals.procedureId, test::tdsproc::PrepExec);
        QVERIFY2(totals.statement.contains(QStringLiteral("ZEO_MASTERV8.dbo.KDVKISIM")),
                 qPrintable(totals.statement));
        // None of the embedded host's own: its index, its lines' copy of the card's group, its
        // walk through the groups with the filters written twice.
        for (const QString& embeddedOnly :
             {QStringLiteral("INDEXED BY"), QStringLiteral("FATHARSTKKDVNO"), QStringLiteral("RECURSIVE")})
            QVERIFY2(!totals.statement.contains(embeddedOnly), qPrintable(totals.statement));
        QCOMPARE(totals.statement.count(QStringLiteral("FATFISIPTALFLAG=0")), 1);
        QVERIFY2(totals.statement.contains(QStringLiteral("STKGENKDVNO LIKE REPLACE(@P5,'[','[[]')")),
                 qPrintable(totals.statement));
        QCOMPARE(totals.parameterTypes().mid(0, 2), QList<int>(2, test::tdstype::DateTime2N));
        QCOMPARE(totals.parameterTypes().mid(2), QList<int>(3, test::tdstype::BigVarChar));
        QCOMPARE(totals.parameters.last().text(), QStringLiteral("2"));
    }
};

QTEST_MAIN(TestReportSqlServer)
#include "test_reportsqlserver.moc"
