#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "data/demo/DemoDatabase.h"
#include "main/Anaform1.h"
#include "main/PriceLookup.h"
#include "main/Snapshot.h"
#include "main/SnapshotStatements.h"
#include "main/StatusPanels.h"
#include "support/RecordingTdsServer.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>

using namespace mirvak;

namespace {

// How many descriptors of this process are open on the file.
int openHandlesOn(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::Files | QDir::System))
        count += descriptor.symLinkTarget() == target ? 1 : 0;
    return count;
}

const QString kDepot = QStringLiteral("Merkez Depo");
const QString kAway = QStringLiteral("away.sqlite");

QString snapshotFile() {
    return QDir::current().absoluteFilePath(QStringLiteral("mirvak-snapshot.db"));
}

// Every field of the rows, so that two look-ups compare whole.
QString rowsText(const std::vector<StockRow>& rows) {
    QStringList lines;
    for (const StockRow& row : rows) {
        QStringList fields = {row.barkod, row.kod, row.aciklama, row.birim, row.miktar.toString()};
        for (const QString& code : row.ozelKod)
            fields << code;
        fields << row.kdv.toString() << row.fiyat1.toString() << row.fiyat2.toString()
               << row.fiyat3.toString() << row.katSayi.toString();
        lines << fields.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

// The company database goes away as a server does, and comes back.
void takeCompanyAway(const QString& company) {
    QVERIFY(QFile::rename(company, kAway));
}
void bringCompanyBack(const QString& company) {
    QVERIFY(QFile::rename(kAway, company));
}

QStringList firstColumn(Connection& connection, const QString& statement) {
    QSqlQuery query = connection.exec({statement, statement});
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

} // namespace

class TestSnapshot : public QObject {
    Q_OBJECT
private slots:
    void lookUpFromSnapshotGivesTheHostsRowsOnTheDemoDatabase();
    void lookUpUsesTheHostAgainWhenItIsBack();
    void noSnapshotLeavesTheHostsError();
    void hostErrorsOfItsOwnAreStillReported();
    void newSnapshotReplacesTheOldOneWhole();
    void failedRefreshKeepsTheOldSnapshot();
    void snapshotHoldsOnlyTheLookupTablesAndTheDepotsStock();
    void hostThatKeepsScansWaitingIsLeftAloneForAWhile();
    void refresherWritesOnItsOwnThread();
    void refresherReportsAnUnreachableHost();
    void closingEndsARefreshWaitingOnASilentServer();
    void serversRowsKeepTheShownPricesAndTheDepotsStock();
    void terminalAnswersFromSnapshotWhileTheHostIsAway();
    void terminalWithoutSnapshotShowsTheErrorBox();
    void ageIsToldInMinutesHoursAndDays_data();
    void ageIsToldInMinutesHoursAndDays();
    void statusBarShowsTheSnapshotsAgeAndAFailedRefresh();
    void terminalRefreshesEverySoManyMinutes_data();
    void terminalRefreshesEverySoManyMinutes();
};

void TestSnapshot::lookUpFromSnapshotGivesTheHostsRowsOnTheDemoDatabase() {
    test::WorkingDir dir;
    DemoOptions options;
    options.cards = 41000; // the cards are copied in batches: more than two of them
    options.directory = dir.path();
    const DemoSummary demo = createDemoDatabase(options);
    Connection host(QStringLiteral("DemoHost"));
    host.open(ConnectionSettings::read(demo.configFile));
    const QString depot =
        firstColumn(host, QStringLiteral("SELECT STKHARANADEPO FROM STKHAR LIMIT 1")).value(0);

    // Codes, barcodes, description prefixes (with wildcards and Turkish letters), and no match.
    QStringList entries =
        firstColumn(host, QStringLiteral("SELECT STKKOD FROM STKKART WHERE rowid % 300 = 1"));
    entries += firstColumn(host, QStringLiteral("SELECT STKBARKOD FROM STKBARKOD WHERE rowid % 300 = 2"));
    for (const QString& description :
         firstColumn(host, QStringLiteral("SELECT STKCINSI FROM STKKART WHERE rowid % 500 = 3")))
        entries << description.left(4) << description.left(6).toLower();
    entries << QStringLiteral("%") << QStringLiteral("_") << QStringLiteral("ç") << QStringLiteral("İ")
            << QStringLiteral("yok-böyle-bir-ürün");

    PriceLookup lookup(host);
    lookup.useSnapshot(snapshotFile());
    std::vector<QString> fromHost;
    for (const QString& entry : entries)
        fromHost.push_back(rowsText(lookup.rows(entry, depot, -1)));
    const SnapshotSummary summary = writeSnapshot(host, depot, snapshotFile());
    QCOMPARE(summary.cards, demo.cards);
    // No row is lost or copied twice where one batch of cards ends and the next begins.
    QCOMPARE(summary.barcodes,
             firstColumn(host, QStringLiteral("SELECT COUNT(*) FROM STKBARKOD WHERE STKBARSTKKOD "
                                              "IN (SELECT STKKOD FROM STKKART)"))
                 .value(0)
                 .toLongLong());
    // Each batch counts its own cards with stock in the depot, not the previous batch's last card again.
    QCOMPARE(summary.stockRows,
             firstColumn(
                 host, QStringLiteral("SELECT COUNT(*) FROM STKKART WHERE EXISTS (SELECT 1 FROM STKHAR WHERE "
                                      "STKHARSTKKOD=STKKOD AND STKHARANADEPO='%1' AND STKHARGCFLAG IN (1,2))")
                           .arg(depot))
                 .value(0)
                 .toLongLong());
    // The prices a look-up can show: of a card with a barcode, in slot 2 or 3 or under a barcode's number.
    QCOMPARE(summary.prices,
             firstColumn(host, QStringLiteral(
                                   "SELECT COUNT(*) FROM STKFIYAT WHERE STKFIYSTKKOD IN (SELECT STKKOD FROM "
                                   "STKKART) AND EXISTS (SELECT 1 FROM STKBARKOD WHERE STKBARSTKKOD="
                                   "STKFIYSTKKOD AND (STKFIYITEMNO IN (2,3) OR STKBARFIYTIP=STKFIYNO))"))
                 .value(0)
                 .toLongLong());

    takeCompanyAway(demo.companyFile);
    for (std::size_t i = 0; i < fromHost.size(); ++i) {
        QCOMPARE(rowsText(lookup.rows(entries[qsizetype(i)], depot, -1)), fromHost[i]);
        QVERIFY(lookup.answeredFromSnapshotOf());
    }
    QVERIFY(!fromHost.front().isEmpty());
}

void TestSnapshot::lookUpUsesTheHostAgainWhenItIsBack() {
    test::ShopFixture shop(test::lookupShop());
    writeSnapshot(shop.connection, kDepot, snapshotFile());
    // The host changes after the snapshot: which source answered shows in the price.
    shop.runOnCompany({QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=99 WHERE STKFIYSTKKOD='1001'")});
    PriceLookup lookup(shop.connection);
    lookup.useSnapshot(snapshotFile());
    auto now = std::chrono::steady_clock::now();
    lookup.setClock([&now] { return now; });

    QCOMPARE(lookup.singleProduct(QStringLiteral("1001"), kDepot)->price(1000000), std::optional<double>(99.0));
    QVERIFY(!lookup.answeredFromSnapshotOf());

    takeCompanyAway(test::kShopCompanyFile);
    const std::optional<StockRow> offline = lookup.singleProduct(QStringLiteral("1001"), kDepot);
    QVERIFY(offline);
    QCOMPARE(offline->price(1000000), std::optional<double>(24.90));
    QCOMPARE(offline->miktar.toDouble(), 7.0);
    QVERIFY(lookup.answeredFromSnapshotOf());
    QVERIFY(qAbs(lookup.answeredFromSnapshotOf()->secsTo(QDateTime::currentDateTime())) < 60);

    // The host is back, but not asked again for a few seconds: the snapshot answers meanwhile.
    bringCompanyBack(test::kShopCompanyFile);
    now += std::chrono::seconds(2);
    QCOMPARE(lookup.singleProduct(QStringLiteral("1001"), kDepot)->price(1000000), std::optional<double>(24.90));
    QVERIFY(lookup.answeredFromSnapshotOf());
    now += std::chrono::seconds(1);
    QCOMPARE(lookup.singleProduct(QStringLiteral("1001"), kDepot)->price(1000000), std::optional<double>(99.0));
    QVERIFY(!lookup.answeredFromSnapshotOf());
}

void TestSnapshot::noSnapshotLeavesTheHostsError() {
    test::ShopFixture shop(test::lookupShop());
    PriceLookup lookup(shop.connection);
    lookup.useSnapshot(snapshotFile());
    takeCompanyAway(test::kShopCompanyFile);
    try {
        lookup.rows(QStringLiteral("1001"), kDepot, 2);
        QFAIL("a look-up without host and snapshot must fail");
    } catch (const AppError& error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Firma veritabanı bulunamadı")),
                 qPrintable(error.message()));
    }
}

void TestSnapshot::hostErrorsOfItsOwnAreStillReported() {
    test::ShopFixture shop(test::lookupShop());
    writeSnapshot(shop.connection, kDepot, snapshotFile());
    PriceLookup lookup(shop.connection);
    lookup.useSnapshot(snapshotFile());
    // The host answers, with an error: that is no reason to show yesterday's prices.
    shop.runOnCompany({QStringLiteral("DROP TABLE STKFIYAT")});
    QVERIFY_THROWS_EXCEPTION(AppError, lookup.rows(QStringLiteral("1001"), kDepot, 2));
    QVERIFY(!lookup.answeredFromSnapshotOf());
}

void TestSnapshot::newSnapshotReplacesTheOldOneWhole() {
    test::ShopFixture shop(test::lookupShop());
    writeSnapshot(shop.connection, kDepot, snapshotFile());
    PriceLookup lookup(shop.connection);
    lookup.useSnapshot(snapshotFile());
    takeCompanyAway(test::kShopCompanyFile);
    QCOMPARE(lookup.singleProduct(QStringLiteral("1001"), kDepot)->price(1000000), std::optional<double>(24.90)); // holds the old file open

    bringCompanyBack(test::kShopCompanyFile);
    shop.runOnCompany({QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=12.5 WHERE STKFIYSTKKOD='1001'")});
    const QDateTime firstWritten = QFileInfo(snapshotFile()).lastModified();
    writeSnapshot(shop.connection, kDepot, snapshotFile());
    QVERIFY(!QFile::exists(snapshotFile() + QStringLiteral(".yeni")));
    {
        // A modification time of its own, however soon after the first the new file came.
        QFile written(snapshotFile());
        QVERIFY(written.open(QIODevice::ReadWrite));
        QVERIFY(written.setFileTime(firstWritten.addSecs(1), QFileDevice::FileModificationTime));
    }

    takeCompanyAway(test::kShopCompanyFile);
    QCOMPARE(lookup.singleProduct(QStringLiteral("1001"), kDepot)->price(1000000), std::optional<double>(12.5));
}

void TestSnapshot::failedRefreshKeepsTheOldSnapshot() {
    test::ShopFixture shop(test::lookupShop());
    writeSnapshot(shop.connection, kDepot, snapshotFile());
    const QByteArray before = [] {
        QFile file(snapshotFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(!before.isEmpty());

    takeCompanyAway(test::kShopCompanyFile);
    QVERIFY_THROWS_EXCEPTION(AppError, writeSnapshot(shop.connection, kDepot, snapshotFile()));
    QFile file(snapshotFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QVERIFY(!QFile::exists(snapshotFile() + QStringLiteral(".yeni")));

    // Stopped half-way (the terminal closing): the old snapshot stays too.
    bringCompanyBack(test::kShopCompanyFile);
    const std::atomic<bool> stop{true};
    QVERIFY_THROWS_EXCEPTION(AppError, writeSnapshot(shop.connection, kDepot, snapshotFile(), &stop));
    QVERIFY(!QFile::exists(snapshotFile() + QStringLiteral(".yeni")));
}

void TestSnapshot::snapshotHoldsOnlyTheLookupTablesAndTheDepotsStock() {
    test::ShopFixture shop(test::lookupShop());
    // Movements of any other direction count for nothing, even one between in (1) and out (2).
    shop.runOnCompany({QStringLiteral("INSERT INTO STKHAR (STKHARSTKKOD, STKHARANADEPO, STKHARGCFLAG, STKHARMIKTAR) "
                                      "VALUES ('1004', 'Merkez Depo', 1.5, 4), ('1004', 'Merkez Depo', 3, 6)")});
    const SnapshotSummary summary = writeSnapshot(shop.connection, kDepot, snapshotFile());
    QVERIFY(summary.cards > 0 && summary.barcodes > 0 && summary.prices > 0);
    const QString name = QStringLiteral("SnapshotCheck");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(snapshotFile());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(
            query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")));
        QStringList tables;
        while (query.next())
            tables << query.value(0).toString();
        QCOMPARE(tables, (QStringList{QStringLiteral("KDVKISIM"), QStringLiteral("SNAPSHOTBILGI"),
                                      QStringLiteral("STKBARKOD"), QStringLiteral("STKFIYAT"),
                                      QStringLiteral("STKKART")}));
        QVERIFY(
            query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL "
                                      "ORDER BY name")));
        QStringList indexes;
        while (query.next())
            indexes << query.value(0).toString();
        // The card-ordered tables serve the look-up's reads by card themselves.
        QCOMPARE(indexes, (QStringList{QStringLiteral("IX_KDVKISIM_KDVKISNO"),
                                       QStringLiteral("IX_STKBARKOD_STKBARKOD"),
                                       QStringLiteral("IX_STKKART_STKCINSI_TR")}));
        // One movement in of the snapshot's depot for each card with stock there.
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*),SUM(STKHARANADEPO='Merkez Depo' AND STKHARGCFLAG=1) "
                                          "FROM STKHAR")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toLongLong(), summary.stockRows);
        QCOMPARE(query.value(1).toLongLong(), summary.stockRows);
        QVERIFY(summary.stockRows > 0);
        QVERIFY(query.exec(QStringLiteral("SELECT STKKOD,STOKMIKTAR FROM STKKART WHERE STKKOD IN ('1001','1004') "
                                          "ORDER BY STKKOD")));
        QVERIFY(query.next());
        QCOMPARE(query.value(1), QVariant(7.0));
        QVERIFY(query.next());
        QVERIFY(query.value(1).isNull());
        QVERIFY(query.exec(snapshotInfoSql()));
        QVERIFY(query.next());
        QCOMPARE(query.value(1).toString(), kDepot);
        // The look-up reads the finished file in small pages, whatever pages it was filled in.
        QVERIFY(query.exec(QStringLiteral("PRAGMA page_size")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 4096);
    }
    QSqlDatabase::removeDatabase(name);
}

void TestSnapshot::hostThatKeepsScansWaitingIsLeftAloneForAWhile() {
    test::ShopFixture shop(test::lookupShop());
    writeSnapshot(shop.connection, kDepot, snapshotFile());
    test::SilentServer listener;
    ConnectionSettings settings;
    settings.sunucu = QStringLiteral("127.0.0.1,%1").arg(listener.port());
    settings.cString1 = QStringLiteral("Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=1;");
    Connection host(QStringLiteral("SilentHost"));
    QVERIFY_THROWS_EXCEPTION(AppError, host.open(settings));
    const int callsToOpen = listener.callers();
    QVERIFY(callsToOpen > 0);
    PriceLookup lookup(host);
    lookup.useSnapshot(snapshotFile());
    // Each reading of this clock is a second after the one before: every try of the host is slow.
    auto now = std::chrono::steady_clock::now();
    lookup.setClock([&now] { return now += std::chrono::seconds(1); });

    QCOMPARE(lookup.singleProduct(QStringLiteral("1001"), kDepot)->price(1000000), std::optional<double>(24.90));
    const int callsOfFirstScan = listener.callers() - callsToOpen;
    QVERIFY(callsOfFirstScan > 0); // the host was tried, and kept the scan waiting
    // The next scans leave it alone and are answered from the snapshot.
    QCOMPARE(lookup.singleProduct(QStringLiteral("1002"), kDepot), std::nullopt);
    QCOMPARE(lookup.singleProduct(QStringLiteral("1004"), kDepot)->aciklama, QStringLiteral("DANA KIYMA"));
    QVERIFY(lookup.answeredFromSnapshotOf());
    QCOMPARE(listener.callers(), callsToOpen + callsOfFirstScan);
}

// While the host keeps a refresh waiting (another program holds its lock), the window thread
// goes on: refresh() has returned with the refresh still running and no snapshot written yet.
void TestSnapshot::refresherWritesOnItsOwnThread() {
    test::ShopFixture shop(test::lookupShop());
    SnapshotRefresher refresher(snapshotFile());
    QSignalSpy refreshed(&refresher, &SnapshotRefresher::refreshed);
    refresher.start(
        test::shopConnectionSettings(), [] { return kDepot; }, 0); // no timer
    {
        QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        locker.setDatabaseName(test::kShopCompanyFile);
        QVERIFY(locker.open());
        QSqlQuery lock(locker);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        const int openBefore = openHandlesOn(test::kShopCompanyFile);
        refresher.refresh();
        // The refresh has opened the company's database, and waits on the lock.
        QTRY_VERIFY_WITH_TIMEOUT(openHandlesOn(test::kShopCompanyFile) > openBefore, 10000);
        test::deliverPendingEvents();
        QVERIFY(refresher.isRefreshing());
        QVERIFY(refreshed.isEmpty());
        QVERIFY(!QFile::exists(snapshotFile()));
        QVERIFY(lock.exec(QStringLiteral("COMMIT")));
        locker.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    QVERIFY(refreshed.wait(10000));
    QVERIFY(QFile::exists(snapshotFile()));

    PriceLookup lookup(shop.connection);
    lookup.useSnapshot(snapshotFile());
    takeCompanyAway(test::kShopCompanyFile);
    QCOMPARE(lookup.singleProduct(QStringLiteral("1001"), kDepot)->price(1000000), std::optional<double>(24.90));
    QCOMPARE(*lookup.answeredFromSnapshotOf(), refreshed.front().front().toDateTime());
}

void TestSnapshot::refresherReportsAnUnreachableHost() {
    test::ShopFixture shop(test::lookupShop());
    takeCompanyAway(test::kShopCompanyFile);
    SnapshotRefresher refresher(snapshotFile());
    QSignalSpy failed(&refresher, &SnapshotRefresher::refreshFailed);
    refresher.start(
        test::shopConnectionSettings(), [] { return kDepot; }, 0);
    refresher.refresh();
    QVERIFY(failed.wait(10000));
    QVERIFY(failed.front().front().toString().startsWith(QStringLiteral("Firma veritabanı bulunamadı")));
    QVERIFY(!QFile::exists(snapshotFile()));
}

// Closing the terminal ends a refresh whose statement waits on a server that has stopped
// answering, long before the command time-out (an hour: the run's own time limit ends a test
// that waits it out), and the refresh does not reconnect.
void TestSnapshot::closingEndsARefreshWaitingOnASilentServer() {
    test::WorkingDir dir;
    test::RecordingTdsServer server;
    server.answer(QStringLiteral("FROM STKKART"), test::TdsSilence{});
    const ConnectionSettings settings = server.settings(3600);
    {
        SnapshotRefresher refresher(snapshotFile());
        refresher.start(
            settings, [] { return kDepot; }, 0);
        refresher.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!server.requestsFor(QStringLiteral("FROM STKKART")).isEmpty(), 10000);
    }
    QCOMPARE(server.logins().size(), 1);
    QVERIFY(!QFile::exists(snapshotFile()));
}

// From SQL Server the rows come through Qt's driver: a card's prices are kept when it has a
// barcode and the price is in slot 2 or 3 or under one of its barcodes' numbers (a NULL number
// matches none), and a card with no movement in the depot has no stock row.
void TestSnapshot::serversRowsKeepTheShownPricesAndTheDepotsStock() {
    test::WorkingDir dir;
    test::RecordingTdsServer server;
    const QString none;
    server.answer(QStringLiteral("FROM STKKART WHERE"),
                  test::TdsRows{{{QStringLiteral("STKKOD")}, {QStringLiteral("STKCINSI")}, {QStringLiteral("STKBIRIM")},
                                 {QStringLiteral("STKOZKOD1")}, {QStringLiteral("STKOZKOD2")}, {QStringLiteral("STKOZKOD3")},
                                 {QStringLiteral("STKOZKOD4")}, {QStringLiteral("STKOZKOD5")},
                                 {QStringLiteral("STKGENKDVNO")}, {QStringLiteral("STOKMIKTAR")}},
                                {{"A1", "ÇAY", "ADET", "", "", "", "", "", "1", "5"},
                                 {"B2", "SÜT", "LT", "", "", "", "", "", "1", none}}});
    server.answer(QStringLiteral("FROM STKBARKOD WHERE"),
                  test::TdsRows{{{QStringLiteral("STKBARKOD")}, {QStringLiteral("STKBARSTKKOD")},
                                 {QStringLiteral("STKBARFIYTIP")}, {QStringLiteral("STKBARKATSAYI")}},
                                {{"869001", "A1", "4", "1"}, {"869002", "A1", none, "1"}}});
    server.answer(QStringLiteral("FROM STKFIYAT WHERE"),
                  test::TdsRows{{{QStringLiteral("STKFIYSTKKOD")}, {QStringLiteral("STKFIYITEMNO")},
                                 {QStringLiteral("STKFIYNO")}, {QStringLiteral("STKFIYTUTAR")}},
                                {{"A1", "1", "4", "10.5"},
                                 {"A1", "1", "5", "11"},
                                 {"A1", "2", "2", "12"},
                                 {"A1", "3", "7", "13"},
                                 {"B2", "2", "2", "14"}}});
    Connection host(QStringLiteral("StandInHost"));
    host.open(server.settings());
    const SnapshotSummary summary = writeSnapshot(host, kDepot, snapshotFile());
    QCOMPARE(summary.cards, 2);
    QCOMPARE(summary.barcodes, 2);
    QCOMPARE(summary.prices, 3);
    QCOMPARE(summary.stockRows, 1);
    // As a store's server receives them: prepared statements (RPC), the first code and the depot
    // bound as varchar in the server's code page, the depot's stock summed by the server, the
    // prices of a range of cards without a check of their own.
    const test::TdsRequest cards = server.requestsFor(QStringLiteral("FROM STKKART WHERE")).front();
    QVERIFY(!cards.isBatch());
    QCOMPARE(cards.parameterTypes(), (QList<int>{test::tdstype::BigVarChar, test::tdstype::BigVarChar}));
    QStringList cardValues;
    for (const test::TdsParameter& parameter : cards.parameters)
        cardValues << parameter.text();
    QVERIFY2(cardValues.contains(kDepot), qPrintable(cardValues.join(QLatin1Char('|'))));
    QVERIFY2(cards.statement.contains(QStringLiteral("STKHARANADEPO=@P")), qPrintable(cards.statement));
    // The server reads its two directions by the IN alone; the one-range form is the embedded host's.
    QVERIFY2(cards.statement.contains(QStringLiteral("STKHARGCFLAG IN (1,2)")) &&
                 !cards.statement.contains(QStringLiteral("STKHARGCFLAG>=")),
             qPrintable(cards.statement));
    // The barcodes and prices of a range of cards, each as one prepared statement with the range's
    // two codes, without the embedded copy's place and shown-price functions or a check of their own.
    for (const QString& from : {QStringLiteral("FROM STKBARKOD WHERE"), QStringLiteral("FROM STKFIYAT WHERE")}) {
        const test::TdsRequest rows = server.requestsFor(from).front();
        QVERIFY(!rows.isBatch());
        QCOMPARE(rows.parameterTypes(), (QList<int>{test::tdstype::BigVarChar, test::tdstype::BigVarChar}));
        for (const char* embeddedOnly : {snapshotRowPlaceFunction(), snapshotBarcodePlaceFunction(),
                                         snapshotShownPriceFunction(), "EXISTS"})
            QVERIFY2(!rows.statement.contains(QLatin1String(embeddedOnly)), qPrintable(rows.statement));
    }

    const QString name = QStringLiteral("SnapshotOfServer");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(snapshotFile());
        QVERIFY(db.open());
        const auto rows = [&db](const QString& statement) {
            QSqlQuery query(db);
            if (!query.exec(statement))
                return QStringList{query.lastError().text()};
            QStringList lines;
            while (query.next()) {
                QStringList fields;
                for (int i = 0; i < query.record().count(); ++i)
                    fields << query.value(i).toString();
                lines << fields.join(QLatin1Char('|'));
            }
            return lines;
        };
        QCOMPARE(rows(QStringLiteral("SELECT STKFIYSTKKOD,SIRA,STKFIYITEMNO,STKFIYNO,STKFIYTUTAR FROM STKFIYAT")),
                 (QStringList{QStringLiteral("A1|0|1|4|10.5"), QStringLiteral("A1|1|2|2|12"),
                              QStringLiteral("A1|2|3|7|13")}));
        QCOMPARE(rows(QStringLiteral("SELECT STKBARSTKKOD,SIRA,STKBARKOD FROM STKBARKOD")),
                 (QStringList{QStringLiteral("A1|0|869001"), QStringLiteral("A1|1|869002")}));
        QCOMPARE(rows(QStringLiteral("SELECT * FROM STKHAR")), QStringList{QStringLiteral("A1|Merkez Depo|1|5")});
    }
    QSqlDatabase::removeDatabase(name);
}

void TestSnapshot::terminalAnswersFromSnapshotWhileTheHostIsAway() {
    test::TerminalFixture terminal;
    terminal.show();
    const QString serverText = terminal.statusBar()->panelText(1);
    auto* refresher = terminal.form()->findChild<SnapshotRefresher*>(QStringLiteral("SnapshotRefresher1"));
    QVERIFY(refresher);
    QSignalSpy refreshed(refresher, &SnapshotRefresher::refreshed);
    refresher->refresh();
    QVERIFY(refreshed.wait(10000));
    const QDateTime madeAt = refreshed.front().front().toDateTime();
    QVERIFY(QFileInfo::exists(snapshotPathBeside(terminal.settingsPath())));

    auto now = std::chrono::steady_clock::now();
    terminal.form()->StokDB1().setClock([&now] { return now; });
    takeCompanyAway(test::kShopCompanyFile);
    terminal.scan(QStringLiteral("1001"));
    QCOMPARE(terminal.memo(), QStringLiteral("KIRMIZI ELMA"));
    QCOMPARE(terminal.price(), 24.90);
    QCOMPARE(terminal.boxes.count(), 0);
    QCOMPARE(
        terminal.statusBar()->panelText(1),
        QStringLiteral("Çevrimdışı — fiyatlar %1 itibarıyla").arg(madeAt.toString(QStringLiteral("HH:mm"))));

    // Back on the host once the few seconds of the pause are over.
    bringCompanyBack(test::kShopCompanyFile);
    now += std::chrono::seconds(3);
    terminal.scan(QStringLiteral("1004"));
    QCOMPARE(terminal.memo(), QStringLiteral("DANA KIYMA"));
    QCOMPARE(terminal.boxes.count(), 0);
    QCOMPARE(terminal.statusBar()->panelText(1), serverText);
}

void TestSnapshot::terminalWithoutSnapshotShowsTheErrorBox() {
    test::TerminalFixture terminal;
    terminal.show();
    const QString serverText = terminal.statusBar()->panelText(1);
    takeCompanyAway(test::kShopCompanyFile);
    terminal.scan(QStringLiteral("1001"));
    QCOMPARE(terminal.boxes.count(), 1);
    QVERIFY(terminal.boxes.lastText().startsWith(QStringLiteral("Firma veritabanı bulunamadı")));
    QCOMPARE(terminal.statusBar()->panelText(1), serverText);
}

void TestSnapshot::ageIsToldInMinutesHoursAndDays_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("just made") << 59 << "az önce";
    QTest::newRow("a clock set back") << -600 << "az önce";
    QTest::newRow("one minute") << 60 << "1 dk önce";
    QTest::newRow("59 minutes") << 59 * 60 + 59 << "59 dk önce";
    QTest::newRow("one hour") << 3600 << "1 sa önce";
    QTest::newRow("two hours five minutes") << 2 * 3600 + 5 * 60 << "2 sa 5 dk önce";
    QTest::newRow("just under a day") << 24 * 3600 - 1 << "23 sa 59 dk önce";
    QTest::newRow("three days") << 3 * 24 * 3600 + 7200 << "3 gün önce";
}

void TestSnapshot::ageIsToldInMinutesHoursAndDays() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    const QDateTime madeAt(QDate(2026, 12, 13), QTime(8, 0));
    QCOMPARE(snapshotAgeText(madeAt, madeAt.addSecs(seconds)), text);
}

// A manager sees how old the offline prices are, and that a refresh failed, with its reason.
void TestSnapshot::statusBarShowsTheSnapshotsAgeAndAFailedRefresh() {
    test::TerminalFixture terminal;
    terminal.show();
    auto* panel = terminal.child<QLabel>(QStringLiteral("SnapshotPanel"));
    QVERIFY(!panel->isVisible()); // no snapshot yet, no refresh tried
    auto* refresher = terminal.child<SnapshotRefresher>(QStringLiteral("SnapshotRefresher1"));
    QSignalSpy refreshed(refresher, &SnapshotRefresher::refreshed);
    QSignalSpy failed(refresher, &SnapshotRefresher::refreshFailed);

    refresher->refresh();
    QVERIFY(refreshed.wait(10000));
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->text(), QStringLiteral("Fiyat kopyası: az önce"));

    // A refresh asked for while the last one's thread is still ending would be passed over.
    QTRY_VERIFY(!refresher->isRefreshing());
    takeCompanyAway(test::kShopCompanyFile);
    refresher->refresh();
    QVERIFY(failed.wait(10000));
    QCOMPARE(panel->text(), QStringLiteral("Fiyat kopyası yenilenemedi; son kopya az önce"));
    QVERIFY2(panel->toolTip().contains(QStringLiteral("Firma veritabanı bulunamadı")),
             qPrintable(panel->toolTip()));
    QCOMPARE(terminal.boxes.count(), 0); // told on the panel, not in the way of a scan

    QTRY_VERIFY(!refresher->isRefreshing());
    bringCompanyBack(test::kShopCompanyFile);
    refresher->refresh();
    QVERIFY(refreshed.wait(10000));
    QCOMPARE(panel->text(), QStringLiteral("Fiyat kopyası: az önce"));
}

void TestSnapshot::terminalRefreshesEverySoManyMinutes_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("minutes"); // 0: no refresh at all
    QTest::newRow("default") << QByteArray() << 60;
    QTest::newRow("five minutes") << QByteArray("[Param]\r\nSnapshotDk=5\r\n") << 5;
    QTest::newRow("never") << QByteArray("[Param]\r\nSnapshotDk=0\r\n") << 0;
    QTest::newRow("negative") << QByteArray("[Param]\r\nSnapshotDk=-3\r\n") << 0;
}

void TestSnapshot::terminalRefreshesEverySoManyMinutes() {
    QFETCH(QByteArray, settings);
    QFETCH(int, minutes);
    test::TerminalFixture terminal(test::lookupShop(), settings);
    terminal.show();
    auto* first = terminal.form()->findChild<QTimer*>(QStringLiteral("SnapshotFirstRefresh"));
    auto* period = terminal.form()->findChild<QTimer*>(QStringLiteral("SnapshotPeriod"));
    QVERIFY(first && period);
    QCOMPARE(first->isActive(), minutes > 0);
    QCOMPARE(period->isActive(), minutes > 0);
    if (minutes > 0) {
        QCOMPARE(period->intervalAsDuration(), std::chrono::milliseconds(std::chrono::minutes(minutes)));
        QVERIFY(first->intervalAsDuration() < std::chrono::minutes(1));
    }
}

QTEST_MAIN(TestSnapshot)
#include "test_snapshot.moc"
