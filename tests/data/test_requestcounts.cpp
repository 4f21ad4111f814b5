// The requests the terminal sends to SQL Server for a look-up, a search keystroke and each report,
// counted on the recording stand-in through the real QODBC + FreeTDS driver. On a store's network
// every request is a round trip: no report may send one per row (a server cursor fetched a row at
// a time) or one statement per receipt.

#include "config/ConnectionSettings.h"
#include "config/ManagerLock.h"
#include "data/Connection.h"
#include "main/PriceLookup.h"
#include "reports/CashRegisterReport.h"
#include "reports/CashSummaryReport.h"
#include "reports/DailySalesReport.h"
#include "reports/DepartmentReport.h"
#include "reports/ReportStatements.h"
#include "search/Bulform.h"
#include "support/RecordingTdsServer.h"
#include "support/ShopFixture.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QtTest>

#include <functional>

using namespace mirvak;
using test::RecordingTdsServer;
using test::TdsColumn;
using test::TdsRows;

namespace {

// The receipts, movements and voucher numbers of each report: more than two batches of lines.
constexpr int kReceipts = 2 * reportsql::kKeyBatch + 50;

TdsRows rows(const QStringList& columns, int count, const std::function<QStringList(int)>& row) {
    TdsRows answer;
    for (const QString& column : columns)
        answer.columns << TdsColumn{column, 50};
    for (int number = 1; number <= count; ++number)
        answer.rows << row(number);
    return answer;
}

// The number and a text ending in it.
QStringList numbered(int number, const QString& text) {
    return {QString::number(number), text + QString::number(number)};
}

// One card, as the look-up and the search read it.
void answerOneCard(RecordingTdsServer& server) {
    const QStringList lookupColumns{"Barkod",  "Kod",      "Aciklama", "Birim",    "Miktar",
                                    "OzelKod", "OzelKod2", "OzelKod3", "OzelKod4", "OzelKod5",
                                    "Kdv",     "Fiyat1",   "Fiyat2",   "Fiyat3",   "KatSayi"};
    server.answer(QStringLiteral("STKBARKOD"), rows(lookupColumns, 1, [](int) {
                      return QStringList{"8690001", "1", "SÜT", "ADET", "5",    {}, {}, {},
                                         {},        {},  "10",  "12.5", "12.5", {}, "1"};
                  }));
}

// The report's template from the shipped ones, laid out: the walk a preview or a file makes.
void prepare(report::Report& report, const QString& templatePath) {
    test::WorkingDir dir;
    test::copyTemplates(dir, {templatePath});
    report.loadFromFile(dir.filePath(templatePath));
    QVERIFY(!report.prepare().pages.empty());
}

struct Case {
    const char* name;
    std::function<void(RecordingTdsServer&)> answers;
    std::function<void(Connection&)> run; // after one run of the same kind, as a terminal in use
    int statements;                       // statements sent (sp_prepexec, or sp_execute for a kept one)
    int requests;                         // every request, the driver's sp_unprepare and cancels with them
};

void lookUp(Connection& connection) {
    QVERIFY(PriceLookup(connection).singleProduct(QStringLiteral("8690001"), QStringLiteral("Merkez Depo")));
}

void typeOneLetter(Connection& connection, const QString& typed) {
    test::FakeLiveFields fields;
    ManagerLock lock(QString(), 5);
    TBulForm1 window(connection, fields, lock);
    window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(typed);
}

// A word typed letter by letter into the search window, with Turkish letters: the statement's
// texts change length at every keystroke.
const QString kTypedWord = QStringLiteral("SÜZME YOĞURT ÇİLEKLİ");

void typeAWord(Connection& connection) {
    test::FakeLiveFields fields;
    ManagerLock lock(QString(), 5);
    TBulForm1 window(connection, fields, lock);
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    for (qsizetype length = 1; length <= kTypedWord.size(); ++length)
        edit->setText(kTypedWord.left(length));
}

void dailySales(Connection& connection) {
    DailySalesReport data(connection);
    data.qSatisRap().afterScroll = [&] { data.refillLines({}); };
    dailysales::HeaderFilter days;
    days.from = QDate(2026, 3, 1);
    days.to = QDate(2026, 3, 31);
    QVERIFY(data.openHeaders(days));
    prepare(data.report(), DailySalesReport::kTemplatePath);
}

void cashRegister(Connection& connection) {
    CashRegisterReport data(connection);
    data.ADOKasaRapor1().afterScroll = [&] { data.refillLines(); };
    QVERIFY(data.run({QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(23, 59)),
                      QStringLiteral("Merkez Kasa"), true}));
    prepare(data.report(), CashRegisterReport::kTemplatePath);
}

void cashSummary(Connection& connection) {
    CashSummaryReport data(connection);
    cashsummary::Filter filter;
    filter.from = QDate(2026, 3, 1);
    filter.to = QDate(2026, 3, 31);
    QVERIFY(data.run(filter));
    prepare(data.report(), CashSummaryReport::kTemplatePath);
}

void department(Connection& connection) {
    DepartmentReport data(connection);
    department::Filter filter;
    filter.from = QDate(2026, 3, 1);
    filter.to = QDateTime(QDate(2026, 3, 31), QTime(23, 59));
    QVERIFY(data.run(filter));
    prepare(data.report(), DepartmentReport::kTemplatePath);
}

int batches(int keys) {
    return (keys + reportsql::kKeyBatch - 1) / reportsql::kKeyBatch;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> table{
        // Run by the handle of the statement prepared the first time (sp_execute): one request.
        {"look-up", answerOneCard, lookUp, 1, 1},
        {"search keystroke", answerOneCard, [](Connection& c) { typeOneLetter(c, QStringLiteral("S")); }, 1,
         1},
        {"search, a word typed", answerOneCard, typeAWord, int(kTypedWord.size()), int(kTypedWord.size())},
        // The headers, then the lines of a batch of receipts per statement.
        {"daily sales",
         [](RecordingTdsServer& server) {
             server.answer(QStringLiteral("FROM FATFIS"), rows({"FATFISREFNO", "FATFISEVRAKNO1"}, kReceipts,
                                                               [](int n) { return numbered(n, "F"); }));
             server.answer(QStringLiteral("From FATHAR"), rows({"FATHARREFNO", "FATHARSTKCINS"}, kReceipts,
                                                               [](int n) { return numbered(n, "Ürün "); }));
         },
         dailySales, 1 + batches(kReceipts), 8},
        // The register list the name is checked against, the movements, the balance before them,
        // then the voucher lines of a batch of movements per statement.
        {"cash register",
         [](RecordingTdsServer& server) {
             // First: "from Kasa" below would answer the register list too.
             server.answer(QStringLiteral("KASAKART"), rows({"KASKOD"}, 1, [](int) { return QStringList{"Merkez Kasa"}; }));
             server.answer(QStringLiteral("SUM(Gelir)"), rows({"SumGel", "SumGid"}, 1, [](int) {
                               return QStringList{"100", "30"};
                           }));
             server.answer(QStringLiteral("from Kasa"),
                           rows({"KaynakId", "Aciklama", "Gelir"}, kReceipts, [](int n) {
                               return QStringList{QString::number(n), "Satış", "10"};
                           }));
             server.answer(QStringLiteral("StokKal"),
                           rows({"FisNo", "StokKod"}, kReceipts, [](int n) { return numbered(n, "S"); }));
         },
         cashRegister, 3 + batches(kReceipts + 1), 13},
        // One sum per kind of payment, whatever the number of receipts.
        {"cash summary", [](RecordingTdsServer&) {}, cashSummary, 4, 8},
        {"department",
         [](RecordingTdsServer& server) {
             server.answer(QStringLiteral("GROUP BY STKGENKDVNO"),
                           rows({"NO", "DEPARTMAN", "KDVTUTAR", "TOPLAM"}, 4, [](int n) {
                               return QStringList{QString::number(n), "GRUP", "1", "11"};
                           }));
         },
         department, 1, 2},
    };
    return table;
}

} // namespace

class TestRequestCounts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void requestsPerAction_data() {
        QTest::addColumn<int>("index");
        for (std::size_t index = 0; index < cases().size(); ++index)
            QTest::newRow(cases()[index].name) << int(index);
    }

    // The second run of an action is counted: a terminal in use has run its statements before,
    // and a statement kept prepared is run again by its handle.
    void requestsPerAction() {
        QFETCH(int, index);
        const Case& action = cases()[std::size_t(index)];
        RecordingTdsServer server;
        action.answers(server);
        Connection connection;
        connection.open(server.settings());
        action.run(connection);
        server.clearRecords();
        action.run(connection);
        const QList<test::TdsRequest> sent = server.requests();
        QStringList described;
        int statements = 0;
        for (const test::TdsRequest& request : sent) {
            QVERIFY2(request.procedureId != test::tdsproc::CursorOpen &&
                         request.procedureId != test::tdsproc::CursorFetch,
                     qPrintable(request.statement)); // no server cursor, fetched a row per request
            const bool statement = request.isBatch() || request.procedureId == test::tdsproc::PrepExec ||
                                   request.procedureId == test::tdsproc::Execute ||
                                   request.procedureId == test::tdsproc::ExecuteSql;
            statements += statement ? 1 : 0;
            described << QStringLiteral("%1 %2 %3: %4")
                             .arg(int(request.kind))
                             .arg(request.procedureId)
                             .arg(request.procedureName, request.statement.left(60));
        }
        const QString seen = described.join(QLatin1Char('\n'));
        QVERIFY2(statements == action.statements, qPrintable(seen));
        QVERIFY2(sent.size() == action.requests, qPrintable(seen));
    }
};

QTEST_MAIN(TestRequestCounts)
#include "test_requestcounts.moc"
