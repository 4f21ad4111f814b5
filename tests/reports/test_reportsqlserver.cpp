// The report statements this work changed, sent as the terminal sends them to SQL Server: through
// the real QODBC + FreeTDS to the recording stand-in.

#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "reports/DailySalesReport.h"
#include "reports/DepartmentReport.h"
#include "support/RecordingTdsServer.h"

#include <QTest>

using namespace mirvak;

namespace {

ConnectionSettings standIn(const test::RecordingTdsServer& server) {
    ConnectionSettings settings;
    settings.sunucu = server.address();
    settings.cString1 = QStringLiteral("Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=5;");
    return settings;
}

QStringList parameterTexts(const test::TdsRequest& request) {
    QStringList texts;
    for (const test::TdsParameter& parameter : request.parameters)
        if (!parameter.name.isEmpty())
            texts << parameter.text();
    return texts;
}

} // namespace

class TestReportSqlServer : public QObject {
    Q_OBJECT

private slots:
    // With a line filter, the headers statement asks for a matching line; the typed texts travel
    // as bound values, never inside the statement.
    void aFilteredDailySalesRunAsksForHeadersWithAMatchingLine() {
        test::RecordingTdsServer server;
        server.answer(QStringLiteral("Select * FROM FATFIS"),
                      test::TdsRows{{{QStringLiteral("FATFISREFNO"), 10}, {QStringLiteral("FATFISEVRAKNO1"), 20}},
                                    {{QStringLiteral("7"), QStringLiteral("F007")}}});
        server.answer(QStringLiteral("SELECT * From FATHAR"),
                      test::TdsRows{{{QStringLiteral("FATHARSTKCINS"), 50}}, {{QStringLiteral("SÜT 1L")}}});
        Connection connection;
        connection.open(standIn(server));
        DailySalesReport data(connection);
        const dailysales::LineFilter lines{QStringLiteral("O'GRUP"), QStringLiteral("süt")};
        data.qSatisRap().afterScroll = [&] { data.refillLines(lines); };
        dailysales::HeaderFilter days;
        days.from = QDate(2026, 3, 1);
        days.to = QDate(2026, 3, 2);
        QVERIFY(data.openHeaders(days, lines));
        QVERIFY(data.qSatisDet().first());
        QCOMPARE(data.qSatisDet().value(QStringLiteral("FATHARSTKCINS")).toString(), QStringLiteral("SÜT 1L"));

        const QList<test::TdsRequest> headers = server.requestsFor(QStringLiteral("AND EXISTS (SELECT 1 From FATHAR"));
        QVERIFY(!headers.isEmpty());
        QVERIFY(!headers.front().statement.contains(QStringLiteral("O'GRUP")));
        const QStringList bound = parameterTexts(headers.front());
        QVERIFY2(bound.contains(QStringLiteral("O'GRUP")) && bound.contains(QStringLiteral("süt%")), qPrintable(bound.join(u'|')));
        const QList<test::TdsRequest> detail = server.requestsFor(QStringLiteral("SELECT * From FATHAR Where FATHARREFNO="));
        QVERIFY(!detail.isEmpty());
        QVERIFY(parameterTexts(detail.back()).contains(QStringLiteral("7")));
    }

    void theDepartmentStatementLeavesCancelledReceiptsOut() {
        test::RecordingTdsServer server;
        server.answer(QStringLiteral("GROUP BY STKGENKDVNO"),
                      test::TdsRows{{{QStringLiteral("NO"), 5}, {QStringLiteral("DEPARTMAN"), 50},
                                     {QStringLiteral("KDVTUTAR"), 20}, {QStringLiteral("TOPLAM"), 20}},
                                    {{QStringLiteral("1"), QStringLiteral("TEMEL GIDA"), QStringLiteral("1.5"),
                                      QStringLiteral("11")}}});
        Connection connection;
        connection.open(standIn(server));
        DepartmentReport data(connection);
        department::Filter range;
        range.from = QDate(2026, 3, 1);
        range.to = QDateTime(QDate(2026, 3, 1), QTime(15, 30));
        QVERIFY(data.run(range));
        QCOMPARE(data.qDepartman1().value(QStringLiteral("TOPLAM")).toDouble(), 11.0);
        const QList<test::TdsRequest> sent = server.requestsFor(QStringLiteral("GROUP BY STKGENKDVNO"));
        QVERIFY(!sent.isEmpty());
        QVERIFY(sent.front().statement.contains(QStringLiteral(" AND FATHARTIPI=11  AND FATFISIPTALFLAG=0 ")));
    }
};

QTEST_MAIN(TestReportSqlServer)
#include "test_reportsqlserver.moc"
