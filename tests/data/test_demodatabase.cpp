/*
 * Builds one seeded demo shop database, opens it through the same settings file and kind of
 * connection the terminal uses, and checks its contents with SQL. The checks cover row counts
 * against the returned summary, barcode and price rules, Turkish folding, query plans, depot
 * stock, and equality with the host schema. initTestCase creates the files once and keeps a single
 * Connection open that every test and the count and texts helpers share. Later tests build further
 * demos in subdirectories and compare them through a SHA-256 digest of selected tables, opened on
 * connections of their own.
 */
#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "data/TurkishText.h"
#include "data/HostSchema.h"
#include "data/demo/DemoDatabase.h"
#include "main/PriceLookupStatements.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QtTest>

#include <memory>
#include <utility>

using namespace mirvak;

namespace {

// Card count for every demo built here; many bounds below scale from it. For example, the barcode
// count must lie strictly between 2000*115/100 = 2300 and 2000*145/100 = 2900.
constexpr qint64 kCards = 2000;
// Fixed so the generated dates are reproducible; receiptsFeedTheReports formats it as yyyy-MM-dd
// and compares receipt dates with it.
const QDate kToday(2024, 3, 7);

// Fills all four option fields; only the seed and the directory vary between calls, so two calls
// with the same seed differ only in where they write.
DemoOptions demoOptions(quint64 seed, const QString& directory) {
    DemoOptions options;
    options.cards = kCards;
    options.seed = seed;
    options.directory = directory;
    options.today = kToday;
    return options;
}

// Accepts exactly 13 digits whose last digit is the check digit: the first 12 digits are weighted
// 1, 3, 1, 3 … from the left, and the check digit brings the sum up to a multiple of ten. For
// "0000000000017" the sum is 1*3 = 3, and (10 - 3) % 10 = 7 matches the last digit.
bool validEan13(const QString& code) {
    // The anchored pattern rejects anything shorter than 13 digits before code[12] is indexed.
    static const QRegularExpression digits(QStringLiteral("^\\d{13}$"));
    if (!digits.match(code).hasMatch())
        return false;
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += code[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns a sum that already ends in 0 into check digit 0 rather than 10.
    return (10 - sum % 10) % 10 == code[12].digitValue();
}

// How many kilograms, litres or pieces a name's size says the pack holds: "500 GR" 0.5,
// "1.5 LT" 1.5, "12'Lİ" 12; a name without such a size holds one.
double packAmount(const QString& name) {
    // Needs a space, a number with an optional decimal part, a space and one of the four units at
    // the very end of the name, so "1.5 LT" matches but "1.5LT" does not.
    static const QRegularExpression measure(QStringLiteral(" (\\d+(?:\\.\\d+)?) (GR|KG|ML|LT)$"));
    // Needs digits followed by an apostrophe, L and one of I, İ, U or Ü at the end.
    static const QRegularExpression count(QStringLiteral(" (\\d+)'L[IİUÜ]$"));
    // The measure is tried first, so a name ending in a unit never reaches the count pattern.
    if (const QRegularExpressionMatch m = measure.match(name); m.hasMatch()) {
        const double amount = m.captured(1).toDouble();
        const QString unit = m.captured(2);
        // Grams and millilitres are divided by 1000, so every measured amount comes out in
        // kilograms or litres.
        return unit == QLatin1String("GR") || unit == QLatin1String("ML") ? amount / 1000 : amount;
    }
    if (const QRegularExpressionMatch m = count.match(name); m.hasMatch())
        return m.captured(1).toDouble();
    return 1;
}

// A digest of the rows of some tables of a company file, read through a connection of its own.
QByteArray contentDigest(const QString& file) {
    // A fresh UUID name keeps this connection apart from the test's shared Connection and from any
    // other digest connection.
    const QString name = QUuid::createUuid().toString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // A file that cannot be opened yields an empty digest;
        // sameSeedGivesSameShopAndOtherSeedAnother checks for that case.
        if (!db.open())
            return {};
        // The movements have no rowid: their number orders them.
        const std::pair<const char*, const char*> tables[] = {
            {"STKKART", "rowid"}, {"STKBARKOD", "rowid"}, {"STKFIYAT", "rowid"}, {"STKHAR", "STKHARNO"},
            {"CARKART", "rowid"}, {"FATFIS", "rowid"},    {"FATHAR", "rowid"},   {"Kasa", "rowid"}};
        // The fixed table list and the explicit ORDER BY make the digest depend on the rows alone,
        // not on the order SQLite happens to return them in.
        for (const auto& [table, order] : tables) {
            QSqlQuery query(db);
            // A failed SELECT hashes its error text instead, so a missing table still gives a
            // repeatable digest that differs from a file that has the table.
            if (!query.exec(
                    QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(table), QLatin1String(order))))
                hash.addData(query.lastError().text().toUtf8());
            // The column count is read once per table from the result record and used for every
            // row.
            const int columns = query.record().count();
            while (query.next())
                for (int c = 0; c < columns; ++c)
                    hash.addData(QByteArray(query.value(c).toString().toUtf8() + '\x1f'));
        }
    }
    // Removal happens after the block, once the last handle has gone.
    QSqlDatabase::removeDatabase(name);
    // The SHA-256 result is 32 bytes.
    return hash.result();
}

} // namespace

// Qt Test case whose private slots run in declaration order. m_dir, m_summary and m_connection are
// set up once in initTestCase and shared by every test; the tests that build further demos write
// only into their own subdirectories.
class TestDemoDatabase : public QObject {
    Q_OBJECT

private slots:
    // One small demo shop, opened the way the terminal opens it.
    void initTestCase() {
        // Created first and reset last, so it is alive for every file the tests write.
        m_dir = std::make_unique<test::WorkingDir>();
        // Seed 7 written into the current directory; the returned summary holds the counts and
        // file paths the tests compare with.
        m_summary = createDemoDatabase(demoOptions(7, QStringLiteral(".")));
        // Reads the DBConfig.INI that the demo just wrote, the same file
        // connectionFileSelectsTheSqliteFiles checks.
        m_connection.open(ConnectionSettings::read(QStringLiteral("./DBConfig.INI")));
    }

    void cleanupTestCase() {
        // The connection is closed before the working directory object is released, so no database
        // stays open when it goes.
        m_connection.close();
        m_dir.reset();
    }

    // Both connection strings must resolve to the SQLite backend, and the open connection must
    // speak the SQLite dialect.
    void connectionFileSelectsTheSqliteFiles() {
        const ConnectionSettings settings = ConnectionSettings::read(QStringLiteral("./DBConfig.INI"));
        QCOMPARE(settings.firma, QStringLiteral("ZEO_DEMO_2020.sqlite"));
        QCOMPARE(settings.master, QStringLiteral("ZEO_MASTERV8.sqlite"));
        QCOMPARE(settings.sunucu, QStringLiteral("localhost"));
        QCOMPARE(connectionTargetOf(settings.cString1).backend, ConnectionTarget::Backend::SQLite);
        QCOMPARE(connectionTargetOf(settings.cString2).backend, ConnectionTarget::Backend::SQLite);
        QCOMPARE(m_connection.dialect(), Dialect::SQLite);
        QVERIFY(QFileInfo(m_summary.companyFile).isFile());
        QVERIFY(QFileInfo(m_summary.masterFile).isFile());
        // No leftover "*.part" files may remain in the directory after creation.
        QVERIFY(QDir::current().entryList({QStringLiteral("*.part")}).isEmpty());
    }

    void countsAreBelievable() {
        // Each table count must equal the figure the summary reports for it.
        QCOMPARE(count("SELECT COUNT(*) FROM STKKART"), kCards);
        QCOMPARE(count("SELECT COUNT(*) FROM STKBARKOD"), m_summary.barcodes);
        // On average each card has between 1.15 and 1.45 barcodes; the count is printed on
        // failure.
        QVERIFY2(m_summary.barcodes > kCards * 115 / 100 && m_summary.barcodes < kCards * 145 / 100,
                 qPrintable(QString::number(m_summary.barcodes)));
        QCOMPARE(count("SELECT COUNT(*) FROM STKFIYAT"), m_summary.prices);
        QCOMPARE(count("SELECT COUNT(*) FROM STKHAR"), m_summary.movements);
        // Each movement has its own number, counted from 1 in the order the movements were made.
        QCOMPARE(count("SELECT COUNT(DISTINCT STKHARNO) FROM STKHAR WHERE STKHARNO BETWEEN 1 AND "
                       "(SELECT COUNT(*) FROM STKHAR)"),
                 m_summary.movements);
        // Movements lie strictly between 30,000 and 50,000, that is 15 to 25 per card.
        QVERIFY(m_summary.movements > kCards * 15 && m_summary.movements < kCards * 25);
        QCOMPARE(count("SELECT COUNT(*) FROM FATFIS"), m_summary.receipts);
        QCOMPARE(count("SELECT COUNT(*) FROM FATHAR"), m_summary.receiptLines);
        QCOMPARE(count("SELECT COUNT(*) FROM Kasa"), m_summary.cashEntries);
        QCOMPARE(count("SELECT COUNT(*) FROM CARKART"), m_summary.accounts);
        QVERIFY(m_summary.receipts > 0 && m_summary.cashEntries > 0 && m_summary.accounts > 0);
        // These tables have no summary figure and need only be non-empty; the table name is the
        // failure message.
        for (const char* table : {"STKFIS", "STKGRUP", "STKBIRIM", "ADRESLER", "ISYKART", "SATPLSKART",
                                  "PLSKART", "StokKal", "OzelGrup1"})
            QVERIFY2(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))) > 0, table);
    }

    // The default settings (depot, cash register, empty department) find the demo's rows.
    void matchesTheTerminalDefaults() {
        // The depot codes are compared as an exact list in sorted order.
        QCOMPARE(texts("SELECT DEPKOD FROM DEPO ORDER BY DEPKOD"),
                 (QStringList{QStringLiteral("Ambar"), QStringLiteral("Merkez Depo"),
                              QStringLiteral("Şube Depo")}));
        QVERIFY(texts("SELECT KASKOD FROM KASAKART").contains(QStringLiteral("Merkez Kasa")));
        QCOMPARE(texts("SELECT ISYKOD FROM ISYKART ORDER BY ISYKOD"),
                 (QStringList{QStringLiteral("MERKEZ"), QStringLiteral("ŞUBE")}));
        // Cards with an empty STKOZKOD2 must number strictly between 1400 and 2000, so some cards
        // have one and most do not.
        const qint64 noDepartment = count("SELECT COUNT(*) FROM STKKART WHERE STKOZKOD2=''");
        QVERIFY2(noDepartment > kCards * 7 / 10 && noDepartment < kCards,
                 qPrintable(QString::number(noDepartment)));
        QVERIFY(count("SELECT COUNT(*) FROM STKHAR WHERE STKHARANADEPO='Merkez Depo'") > 0);
        QVERIFY(count("SELECT COUNT(*) FROM Kasa WHERE KasaAdi='Merkez Kasa'") > 0);
        // The ZEO_MASTERV8 prefix is a SQLite schema name, so the master file must be reachable
        // under that name on this connection. SQLite prints each rate as a real, hence "1.0".
        QCOMPARE(texts("SELECT KDVKISNO || '=' || KDVKISORAN FROM ZEO_MASTERV8.KDVKISIM ORDER BY KDVKISNO"),
                 (QStringList{QStringLiteral("1=1.0"), QStringLiteral("2=10.0"), QStringLiteral("3=20.0"),
                              QStringLiteral("4=0.0")}));
        // Every card's STKGENKDVNO must be one of the numbers in the master table.
        QCOMPARE(count("SELECT COUNT(*) FROM STKKART WHERE STKGENKDVNO NOT IN "
                       "(SELECT KDVKISNO FROM ZEO_MASTERV8.KDVKISIM)"),
                 0);
    }

    void barcodesAreValidAndPriced() {
        // Unit and barcode are read per barcode row, so each code is checked against the rule for
        // its card's unit.
        QSqlQuery query = m_connection.exec(
            {QString(),
             QStringLiteral(
                 "SELECT STKBARKOD, STKBIRIM FROM STKBARKOD JOIN STKKART ON STKKOD=STKBARSTKKOD")});
        // Every scale label carries the terminal's default prefix, so that the demo decodes them.
        static const QRegularExpression scaleCode(QStringLiteral("^27\\d{5}$"));
        QSet<QString> prefixes;
        while (query.next()) {
            const QString code = query.value(0).toString();
            // Only cards sold by KG take the scale format; every other barcode must be a valid
            // EAN-13 starting with 869.
            if (query.value(1).toString() == QLatin1String("KG")) {
                QVERIFY2(scaleCode.match(code).hasMatch(), qPrintable(code));
                prefixes << code.left(2);
            } else {
                QVERIFY2(validEan13(code) && code.startsWith(QLatin1String("869")), qPrintable(code));
            }
        }
        // Because an empty set would fail this comparison, it also proves that at least one
        // weighed card exists.
        QCOMPARE(prefixes, QSet<QString>{QStringLiteral("27")});
        // The distinct count equals the total, so no barcode appears twice.
        QCOMPARE(count("SELECT COUNT(DISTINCT STKBARKOD) FROM STKBARKOD"), m_summary.barcodes);
        // Every barcode's price number names a price of its own card.
        QCOMPARE(count("SELECT COUNT(*) FROM STKBARKOD WHERE NOT EXISTS (SELECT 1 FROM STKFIYAT WHERE "
                       "STKFIYSTKKOD=STKBARSTKKOD AND STKFIYNO=STKBARFIYTIP)"),
                 0);
        // Slots 1 to 4 on every card, the sales price (slot 2) positive.
        QCOMPARE(count("SELECT COUNT(*) FROM STKFIYAT WHERE STKFIYITEMNO=2 AND STKFIYTUTAR>0"), kCards);
        // With 2000 cards this expects 8000 distinct card/slot pairs for slots 1 to 4.
        QCOMPARE(count("SELECT COUNT(DISTINCT STKFIYSTKKOD || '/' || STKFIYITEMNO) FROM STKFIYAT "
                       "WHERE STKFIYITEMNO BETWEEN 1 AND 4"),
                 4 * kCards);
    }

    void cardsHaveNoneOneOrSeveralBarcodes() {
        // The LEFT JOIN keeps cards that have no barcode, and COUNT(STKBARKOD) skips the NULL, so
        // such a card gets N = 0.
        const QString perCard =
            QStringLiteral("SELECT COUNT(*) FROM (SELECT STKKOD, COUNT(STKBARKOD) AS N FROM "
                           "STKKART LEFT JOIN STKBARKOD ON STKKOD=STKBARSTKKOD GROUP BY STKKOD) "
                           "WHERE N %1");
        QVERIFY(count(perCard.arg(QLatin1String("= 0"))) > 0);
        // More than 1000 cards must have exactly one barcode.
        QVERIFY(count(perCard.arg(QLatin1String("= 1"))) > kCards / 2);
        QVERIFY(count(perCard.arg(QLatin1String(">= 2"))) > 0);
        // Packs of 6 or 12 sell under a price number of their own.
        QVERIFY(count("SELECT COUNT(*) FROM STKBARKOD WHERE STKBARKATSAYI > 1 AND STKBARFIYTIP >= 5") > 0);
    }

    void namesAndCodesLookLikeAShop() {
        // Codes are zero-padded to six digits, so text order matches number order.
        QCOMPARE(texts("SELECT STKKOD FROM STKKART ORDER BY STKKOD LIMIT 2"),
                 (QStringList{QStringLiteral("STK000001"), QStringLiteral("STK000002")}));
        QCOMPARE(texts("SELECT STKCINSI FROM STKKART WHERE STKKOD='STK000001'"),
                 QStringList{QStringLiteral("ÇAYKUR RİZE TURİST ÇAY 1000 GR")});
        // Upper case as the shops write it: no lower-case letters, Turkish ones included.
        QCOMPARE(count("SELECT COUNT(*) FROM STKKART WHERE STKCINSI GLOB '*[a-z]*'"), 0);
        // SQLite's built-in LIKE folds case only for ASCII, so these patterns match the capital İ
        // and Ş exactly as stored.
        QVERIFY(count("SELECT COUNT(*) FROM STKKART WHERE STKCINSI LIKE '%İ%' OR STKCINSI LIKE '%Ş%'") > 0);
        // More than 1900 distinct names, so near-duplicate generated names stay rare.
        QVERIFY(count("SELECT COUNT(DISTINCT STKCINSI) FROM STKKART") > kCards * 95 / 100);
        // The exact set of units a card may use.
        QCOMPARE(texts("SELECT DISTINCT STKBIRIM FROM STKKART ORDER BY 1"),
                 (QStringList{QStringLiteral("ADET"), QStringLiteral("KG"), QStringLiteral("LT"),
                              QStringLiteral("PAKET")}));
    }

    // Today's and earlier receipts with what the reports select on: retail and invoice types,
    // returns, card payments; lines add up to their header.
    void receiptsFeedTheReports() {
        // Dates are stored as text, and yyyy-MM-dd text sorts in date order, so the comparisons
        // below are plain string comparisons.
        const QString today = kToday.toString(QStringLiteral("yyyy-MM-dd"));
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM FATFIS WHERE FATFISTAR='%1'").arg(today)) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM FATFIS WHERE FATFISTAR<'%1'").arg(today)) > 0);
        // No receipt is dated after the configured today.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FATFIS WHERE FATFISTAR>'%1'").arg(today)), 0);
        QVERIFY(count("SELECT COUNT(*) FROM FATFIS WHERE FATFISTIPI=11 AND FATFISGCFLAG=2") > 0);
        QVERIFY(count("SELECT COUNT(*) FROM FATFIS WHERE FATFISTIPI=3") > 0);
        QVERIFY(count("SELECT COUNT(*) FROM FATFIS WHERE FATFISIADEFLAG=1 AND FATFISGCFLAG=1") > 0);
        QVERIFY(count("SELECT COUNT(*) FROM FATFIS WHERE FATFISOZKOD2 LIKE '%POS%'") > 0);
        QVERIFY(count("SELECT COUNT(*) FROM FATFIS WHERE FATFISOZKOD2='' AND FATFISCARKOD=''") > 0);
        // Every receipt time must have the HH:MM:SS shape; GLOB is case-sensitive and anchored to
        // the whole value.
        QCOMPARE(
            count("SELECT COUNT(*) FROM FATFIS WHERE FATFISSAAT NOT GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'"),
            0);
        // No line may point at a receipt number that does not exist.
        QCOMPARE(
            count("SELECT COUNT(*) FROM FATHAR WHERE FATHARREFNO NOT IN (SELECT FATFISREFNO FROM FATFIS)"),
            0);
        // A header may differ from the sum of its lines by at most 0.011, which allows for cent
        // rounding.
        QCOMPARE(
            count("SELECT COUNT(*) FROM FATFIS WHERE ABS(FATFISGENTOPLAM - (SELECT SUM(FATHARTOPLAMTUT) FROM "
                  "FATHAR WHERE FATHARREFNO=FATFISREFNO)) > 0.011"),
            0);
        // Every receipt line must name an existing card.
        QCOMPARE(count("SELECT COUNT(*) FROM FATHAR WHERE FATHARSTKKOD NOT IN (SELECT STKKOD FROM STKKART)"),
                 0);
        // Cash book vouchers have their lines.
        QVERIFY(count("SELECT COUNT(*) FROM Kasa WHERE KaynakId IN (SELECT FisNo FROM StokKal)") > 0);
    }

    // Texts match in their Turkish folded form, so a prefix search is a range of the folded
    // column's index; a bound prefix must still use it.
    void prefixSearchesUseIndexes_data() {
        // Each row gives a statement, the value bound to :p and a substring the query plan must
        // contain.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("index");
        // Builds the half-open range [p, p||char(1114111)) on the folded expression. 1114111 is
        // the largest Unicode code point, so texts that begin with p fall inside the range, and an
        // index on the same expression can serve it.
        const auto foldedRange = [](const char* table, const char* column) -> QString {
            const QString folded = turkishFoldedSql(QLatin1String(column));
            return QStringLiteral("SELECT rowid FROM %1 WHERE %2>=:p AND %2<:p||char(1114111)")
                .arg(QLatin1String(table), folded);
        };
        // The pattern is bound exactly as written and compared against the folded column.
        QTest::newRow("description") << foldedRange("STKKART", "STKCINSI") << QStringLiteral("ülker")
                                     << QStringLiteral("IX_STKKART_STKCINSI_TR");
        QTest::newRow("stock code") << foldedRange("STKKART", "STKKOD") << QStringLiteral("stk0001")
                                    << QStringLiteral("IX_STKKART_STKKOD_TR");
        QTest::newRow("special code") << foldedRange("STKKART", "STKOZKOD1") << QStringLiteral("tem")
                                      << QStringLiteral("IX_STKKART_STKOZKOD1_TR");
        QTest::newRow("barcode") << foldedRange("STKBARKOD", "STKBARKOD") << QStringLiteral("8691")
                                 << QStringLiteral("IX_STKBARKOD_STKBARKOD_TR");
        // The null pattern still binds :p, and the plan must use the department index both to
        // filter and to order.
        QTest::newRow("department order")
            << QStringLiteral("SELECT STKKOD FROM STKKART WHERE STKOZKOD2=:p ORDER BY STKKOD LIMIT 25")
            << QString() << QStringLiteral("IX_STKKART_STKOZKOD2");
        // The expected text is SQLite's plan detail for a lookup on the leading columns of
        // STKHAR's primary key.
        QTest::newRow("stock on hand")
            << QStringLiteral("SELECT SUM(STKHARMIKTAR) FROM STKHAR WHERE STKHARSTKKOD='STK000001' AND "
                              "STKHARANADEPO=:p AND STKHARGCFLAG=1")
            << QStringLiteral("Merkez Depo")
            << QStringLiteral("USING PRIMARY KEY (STKHARSTKKOD=? AND STKHARANADEPO=? AND STKHARGCFLAG=?)");
        // The two price rows differ only in the column they filter on, and each must be answered
        // from its own covering index alone.
        QTest::newRow("price by number")
            << QStringLiteral("SELECT STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD=:p AND STKFIYNO=2")
            << QStringLiteral("STK000001") << QStringLiteral("COVERING INDEX IX_STKFIYAT_FIYNO");
        QTest::newRow("price by slot")
            << QStringLiteral("SELECT STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD=:p AND STKFIYITEMNO=2")
            << QStringLiteral("STK000001") << QStringLiteral("COVERING INDEX IX_STKFIYAT_ITEMNO");
        QTest::newRow("barcode equality")
            << QStringLiteral("SELECT STKBARSTKKOD FROM STKBARKOD WHERE STKBARKOD=:p")
            << QStringLiteral("8690000000000") << QStringLiteral("IX_STKBARKOD_STKBARKOD ");
    }

    void prefixSearchesUseIndexes() {
        QFETCH(QString, statement);
        QFETCH(QString, pattern);
        QFETCH(QString, index);
        // The plan is built with :p bound, as the real query would be, so the planner sees the
        // same constraint.
        QSqlQuery plan = m_connection.exec({QString(), QStringLiteral("EXPLAIN QUERY PLAN ") + statement},
                                           {{QStringLiteral(":p"), pattern}});
        QString details;
        while (plan.next())
            details += plan.value(3).toString() + QLatin1Char('\n');
        // Any SCAN step means a walk over a whole table or index, which these look-ups must avoid.
        QVERIFY2(!details.contains(QLatin1String("SCAN")), qPrintable(details));
        // A space is appended so an index name at the very end of the last line still matches a
        // row that expects a trailing space.
        QVERIFY2(QString(details + QLatin1Char(' ')).contains(index), qPrintable(details));
    }

    void prefixSearchFindsTurkishDescriptions() {
        // The pattern is written in the stored upper case, so the match does not rely on LIKE
        // folding Ü, Ç or İ.
        QSqlQuery query =
            m_connection.exec({QString(), QStringLiteral("SELECT STKKOD FROM STKKART WHERE STKCINSI "
                                                         "LIKE :p ORDER BY STKKOD")},
                              {{QStringLiteral(":p"), QStringLiteral("ÜLKER ÇİKOLATALI GOFRET 36%")}});
        QVERIFY(query.next());
        // Only the first row is checked, and ORDER BY makes it STK000002.
        QCOMPARE(query.value(0).toString(), QStringLiteral("STK000002"));
    }

    // The loader folds texts in C++; SQLite's fold of the same text must come out byte for byte.
    void foldInCodeMatchesTheFoldInSql_data() {
        QTest::addColumn<QString>("text");
        // Each row is folded by both routes; the cover includes capitals, smalls, ASCII wildcards,
        // other scripts and the empty string.
        QTest::newRow("Turkish capitals") << QStringLiteral("IİŞĞÜÖÇ");
        QTest::newRow("Turkish smalls stay") << QStringLiteral("ıişğüöç");
        QTest::newRow("ASCII") << QStringLiteral("ABC xyz 0-9 [*?%_]");
        QTest::newRow("product") << QStringLiteral("ÇAYKUR RİZE TURİST ÇAY 1000 GR");
        QTest::newRow("other letters stay") << QStringLiteral("ÂÎÛ ÉÀ ΣΩ Ж €");
        QTest::newRow("empty") << QStringLiteral("");
    }

    void foldInCodeMatchesTheFoldInSql() {
        QFETCH(QString, text);
        QSqlQuery query =
            m_connection.exec({QString(), QStringLiteral("SELECT ") + turkishFoldedSql(QStringLiteral(":p"))},
                              {{QStringLiteral(":p"), text}});
        QVERIFY(query.next());
        // toStdString gives UTF-8, so the C++ fold sees the same bytes the SQL fold sees.
        QCOMPARE(QString::fromStdString(turkishFolded(text.toStdString())), query.value(0).toString());
    }

    // The loader fills the trigram indexes with a fold of its own: they must hold what the
    // triggers would have put there, every text folded as turkishFoldedSql folds it.
    void textIndexesHoldTheFoldedTexts_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("code") << QStringLiteral("STKKODARA") << QStringLiteral("STKKART")
                              << QStringLiteral("STKKOD");
        QTest::newRow("description") << QStringLiteral("STKCINSIARA") << QStringLiteral("STKKART")
                                     << QStringLiteral("STKCINSI");
        QTest::newRow("special code")
            << QStringLiteral("STKOZKOD1ARA") << QStringLiteral("STKKART") << QStringLiteral("STKOZKOD1");
        QTest::newRow("barcode") << QStringLiteral("STKBARKODARA") << QStringLiteral("STKBARKOD")
                                 << QStringLiteral("STKBARKOD");
    }

    void textIndexesHoldTheFoldedTexts() {
        QFETCH(QString, index);
        QFETCH(QString, table);
        QFETCH(QString, column);
        // The text index must have exactly one row per table row.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(index)),
                 count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
        // Rows are paired by rowid. IS NOT counts two NULLs as equal, so only a real difference,
        // or a NULL on one side only, adds to the count.
        QCOMPARE(count(QStringLiteral(
                           "SELECT COUNT(*) FROM %1 t JOIN %2 i ON i.rowid=t.rowid WHERE i.%3 IS NOT %4")
                           .arg(table, index, column, turkishFoldedSql(QStringLiteral("t.") + column))),
                 0);
    }

    // A weighed card has one barcode, and the scale takes its item number from characters 4 to
    // 7: those must tell the cards apart. The scale export's rows are the weighed cards priced in
    // slot 2, a few of them at 1,000 lira a kilogram or more.
    void weighedCardsSuitTheScale() {
        // Weighed cards must number strictly between 40 and 100.
        const qint64 weighed = count("SELECT COUNT(*) FROM STKKART WHERE STKBIRIM='KG'");
        QVERIFY2(weighed > kCards / 50 && weighed < kCards / 20, qPrintable(QString::number(weighed)));
        const char* weighedBarcodes =
            "FROM STKBARKOD JOIN STKKART ON STKKOD=STKBARSTKKOD WHERE STKBIRIM='KG'";
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) %1").arg(QLatin1String(weighedBarcodes))), weighed);
        // substr(…,4,4) takes characters 4 to 7 (1-based); as many distinct values as weighed
        // cards means no two weighed cards share an item number.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT substr(STKBARKOD,4,4)) %1")
                           .arg(QLatin1String(weighedBarcodes))),
                 weighed);
        // Counts weighed-prefix barcodes joined to a positive slot-2 price, one row per card,
        // which must equal the number of weighed cards.
        QCOMPARE(count("SELECT COUNT(*) FROM STKKART JOIN STKBARKOD ON STKBARSTKKOD=STKKOD JOIN STKFIYAT ON "
                       "STKFIYSTKKOD = STKKOD WHERE STKFIYITEMNO=2 AND STKFIYTUTAR>0 AND (STKBARKOD LIKE "
                       "'27%' OR STKBARKOD LIKE '28%' OR STKBARKOD LIKE '29%')"),
                 weighed);
        // Slot-2 prices of at least 1000 lira must exist on fewer than a quarter of the weighed
        // cards.
        const qint64 dear = count("SELECT COUNT(*) FROM STKKART JOIN STKFIYAT ON STKFIYSTKKOD=STKKOD WHERE "
                                  "STKBIRIM='KG' AND STKFIYITEMNO=2 AND STKFIYTUTAR>=1000");
        QVERIFY2(dear > 0 && dear < weighed / 4, qPrintable(QString::number(dear)));
    }

    // Per kilogram, litre or piece a kind costs what it costs in a shop, whatever its pack, so a
    // larger pack of a kind costs more than one a fifth of its size.
    void pricesFollowKindAndSize_data() {
        QTest::addColumn<QString>("cards");
        QTest::addColumn<double>("lowest"); // lira per kilogram, litre or piece
        QTest::addColumn<double>("highest");
        // The spaces around the words in each pattern make them match whole words inside the name.
        QTest::newRow("washing-up sponges by the piece")
            << QStringLiteral("STKCINSI LIKE '% BULAŞIK SÜNGERİ %'") << 3.0 << 20.0;
        QTest::newRow("sunflower oil by the litre")
            << QStringLiteral("STKCINSI LIKE '% AYÇİÇEK YAĞI %'") << 40.0 << 100.0;
        QTest::newRow("milk by the litre") << QStringLiteral("STKCINSI LIKE '% SÜT %'") << 25.0 << 75.0;
        QTest::newRow("spring water by the litre")
            << QStringLiteral("STKCINSI LIKE '% DOĞAL KAYNAK SUYU %'") << 3.0 << 20.0;
        QTest::newRow("washing powder by the kilogram")
            << QStringLiteral("STKCINSI LIKE '% TOZ DETERJAN %'") << 40.0 << 130.0;
        QTest::newRow("toilet paper by the roll")
            << QStringLiteral("STKCINSI LIKE '% TUVALET KAĞIDI %'") << 4.0 << 15.0;
        QTest::newRow("chocolate by the kilogram")
            << QStringLiteral("STKOZKOD1='ATST' AND STKCINSI LIKE '% ÇİKOLATA %'") << 300.0 << 1100.0;
        // This pattern has no trailing %, so it matches only names that end in GAZETE.
        QTest::newRow("newspapers") << QStringLiteral("STKCINSI LIKE '% GAZETE'") << 8.0 << 25.0;
        QTest::newRow("produce by the kilogram")
            << QStringLiteral("STKBIRIM='KG' AND STKOZKOD1='MANV'") << 8.0 << 260.0;
        QTest::newRow("open deli by the kilogram")
            << QStringLiteral("STKBIRIM='KG' AND STKOZKOD1='SARK'") << 50.0 << 2300.0;
        QTest::newRow("butcher by the kilogram")
            << QStringLiteral("STKBIRIM='KG' AND STKOZKOD1='KASP'") << 70.0 << 1500.0;
    }

    void pricesFollowKindAndSize() {
        QFETCH(QString, cards);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        // The row's condition is appended after AND, so each row picks its cards with its own
        // WHERE clause.
        QSqlQuery query = m_connection.exec(
            {QString(), QStringLiteral("SELECT STKCINSI, STKBIRIM, STKFIYTUTAR FROM STKKART JOIN STKFIYAT ON "
                                       "STKFIYSTKKOD=STKKOD WHERE STKFIYITEMNO=2 AND ") +
                            cards});
        struct Pack {
            QString name;
            double amount;
            double price;
        };
        QList<Pack> packs;
        while (query.next()) {
            const QString name = query.value(0).toString();
            // A KG card's price is already per kilogram. Any other card is divided by its pack
            // amount: "1.5 LT" at 90 lira gives 60 per litre, which is inside the 40–100 band for
            // oil.
            const double amount = query.value(1).toString() == QLatin1String("KG") ? 1 : packAmount(name);
            const double price = query.value(2).toDouble();
            QVERIFY2(price / amount >= lowest && price / amount <= highest,
                     qPrintable(QStringLiteral("%1: %2").arg(name).arg(price)));
            packs.append({name, amount, price});
        }
        // An empty selection would pass both loops, so at least one card must match.
        QVERIFY(!packs.isEmpty());
        // Every ordered pair is compared; a 1 LT pack against a "200 ML" pack qualifies because 1
        // >= 5 * 0.2, so the litre must cost more.
        for (const Pack& large : packs)
            for (const Pack& small : packs)
                if (large.amount >= 5 * small.amount)
                    QVERIFY2(large.price > small.price,
                             qPrintable(large.name + QLatin1String(" / ") + small.name));
    }

    void everyPriceIsAShopPrice() {
        // Every slot-2 price must lie between 2 and 2500 lira inclusive.
        QCOMPARE(count("SELECT COUNT(*) FROM STKFIYAT WHERE STKFIYITEMNO=2 AND "
                       "(STKFIYTUTAR < 2 OR STKFIYTUTAR > 2500)"),
                 0);
        // On every card the slot-1 price must be strictly below the slot-2 price.
        QCOMPARE(count("SELECT COUNT(*) FROM STKFIYAT AS P JOIN STKFIYAT AS S ON "
                       "S.STKFIYSTKKOD=P.STKFIYSTKKOD AND S.STKFIYITEMNO=2 WHERE P.STKFIYITEMNO=1 AND "
                       "P.STKFIYTUTAR >= S.STKFIYTUTAR"),
                 0);
    }

    // Stock comes in through the main depot and reaches the others by transfer; no depot ever
    // gives more than it holds, and every depot holds and sells something.
    void noDepotIsBelowZero() {
        // Computes stock per card and depot: flag 1 adds a quantity, any other flag subtracts it.
        const char* onHand = "(SELECT STKHARANADEPO AS D, SUM(CASE STKHARGCFLAG WHEN 1 THEN STKHARMIKTAR "
                             "ELSE -STKHARMIKTAR END) AS N FROM STKHAR GROUP BY STKHARSTKKOD, STKHARANADEPO)";
        // The small tolerance absorbs floating-point residue in summed kilogram quantities.
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE N < -0.0005").arg(QLatin1String(onHand))), 0);
        // All three depots must hold some card with positive stock.
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(DISTINCT D) FROM %1 WHERE N > 0").arg(QLatin1String(onHand))),
            3);
        // All three depots must have rows with flag 2.
        QCOMPARE(count("SELECT COUNT(DISTINCT STKHARANADEPO) FROM STKHAR WHERE STKHARGCFLAG=2"), 3);
    }

    // The beginnings of names the look-up finds, as the terminal sends it; a beginning that two
    // cards share finds two rows, which the terminal does not show.
    void lookUpByTheBeginningOfAName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("unique") << QStringLiteral("TORKU BANADA")
                                << QStringList{QStringLiteral("TORKU BANADA KAKAOLU FINDIK KREMASI 370 GR")};
        QTest::newRow("unique with Turkish letters")
            << QStringLiteral("ÇAYKUR RİZE") << QStringList{QStringLiteral("ÇAYKUR RİZE TURİST ÇAY 1000 GR")};
        QTest::newRow("shared") << QStringLiteral("NESCAFE GOLD")
                                << QStringList{QStringLiteral("NESCAFE GOLD 100 GR"),
                                               QStringLiteral("NESCAFE GOLD 200 GR")};
        QTest::newRow("longer than the shared part")
            << QStringLiteral("NESCAFE GOLD 2") << QStringList{QStringLiteral("NESCAFE GOLD 200 GR")};
        QTest::newRow("weighed") << QStringLiteral("KAYSERİ PASTIRMA")
                                 << QStringList{QStringLiteral("KAYSERİ PASTIRMA")};
    }

    void lookUpByTheBeginningOfAName() {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        // Runs the terminal's own statement and bindings against the main depot, and reads the
        // columns by name.
        QSqlQuery query =
            m_connection.exec(priceLookupSql(), priceLookupBindings(text, QStringLiteral("Merkez Depo")));
        QStringList names;
        while (query.next()) {
            names << query.value(QStringLiteral("Aciklama")).toString();
            // Each found row needs a positive price and a stock figure that is not negative.
            QVERIFY(query.value(QStringLiteral("Fiyat1")).toDouble() > 0);
            QVERIFY(query.value(QStringLiteral("Miktar")).toDouble() >= 0);
        }
        // The order is part of the comparison, so in the shared case the 100 GR name must come
        // before the 200 GR one.
        QCOMPARE(names, found);
    }

    void accountsHaveAFirstAddress() {
        // Every account needs an address row with item number 1 whose address, both phones and
        // province are non-empty.
        QCOMPARE(count("SELECT COUNT(*) FROM CARKART WHERE NOT EXISTS (SELECT 1 FROM ADRESLER WHERE "
                       "ADRKOD1=CARKOD AND ADRITEMNO=1 AND ADRADRES1<>'' AND ADRTEL1<>'' AND ADRTEL2<>'' "
                       "AND ADRIL<>'')"),
                 0);
        QVERIFY(count("SELECT COUNT(DISTINCT ADRIL) FROM ADRESLER") > 1);
    }

    // The bulk load fills the trigram indexes after the rows, folded: a "contains" pattern in
    // small letters finds the upper-case description and the barcode.
    void trigramIndexesHoldEveryRowFolded() {
        // Both count comparisons come back as booleans in a single row.
        QSqlQuery cards = m_connection.exec(
            {QString(), QStringLiteral("SELECT (SELECT COUNT(*) FROM STKCINSIARA)=(SELECT COUNT(*) FROM STKKART), "
                                       "(SELECT COUNT(*) FROM STKBARKODARA)=(SELECT COUNT(*) FROM STKBARKOD)")});
        QVERIFY(cards.next());
        QVERIFY(cards.value(0).toBool());
        QVERIFY(cards.value(1).toBool());
        // The pattern has % on both sides and is matched against the folded text index, joined
        // back to the card by rowid.
        QSqlQuery found = m_connection.exec(
            {QString(), QStringLiteral("SELECT K.STKKOD FROM STKCINSIARA AS A JOIN STKKART AS K ON K.rowid=A.rowid "
                                       "WHERE A.STKCINSI LIKE :p ORDER BY K.STKKOD")},
            {{QStringLiteral(":p"), QStringLiteral("%çikolatalı gofret 36%")}});
        QVERIFY(found.next());
        QCOMPARE(found.value(0).toString(), QStringLiteral("STK000002"));
    }

    // The bulk load makes the tables, then the indexes and text indexes after the rows: the file
    // ends up with the very tables, indexes, text indexes and triggers that the host schema makes.
    void theFileHoldsTheHostSchema() {
        // Opens the file on a connection of its own, optionally runs the host's createSchema
        // first, and lists every sqlite_master entry sorted by name. IFNULL handles automatic
        // indexes, which have no SQL text.
        const auto schemaOf = [](const QString& file, bool create) {
            const QString name = QUuid::createUuid().toString();
            QStringList schema;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                if (!db.open())
                    return schema;
                if (create)
                    createSchema(db, companySchemaStatements());
                QSqlQuery query(QStringLiteral("SELECT type || ' ' || name || ' ' || tbl_name || ' ' || "
                                               "IFNULL(sql, '') FROM sqlite_master ORDER BY name"),
                                db);
                while (query.next())
                    schema << query.value(0).toString();
            }
            QSqlDatabase::removeDatabase(name);
            return schema;
        };
        // A fresh file built only by createSchema gives the reference list, which must hold more
        // than 40 objects.
        const QStringList made = schemaOf(QStringLiteral("schema-only.sqlite"), true);
        QVERIFY(made.size() > 40);
        // The comparison includes each object's SQL text, so both files must hold the very same
        // definitions in the same order.
        QCOMPARE(schemaOf(m_summary.companyFile, false), made);
    }

    void sameSeedGivesSameShopAndOtherSeedAnother() {
        // The digest is taken before the other demos are made, from the file created in
        // initTestCase.
        const QByteArray first = contentDigest(m_summary.companyFile);
        // Same seed as initTestCase but in another directory, so the digests should match.
        createDemoDatabase(demoOptions(7, QStringLiteral("again")));
        createDemoDatabase(demoOptions(8, QStringLiteral("other")));
        QVERIFY(!first.isEmpty());
        QCOMPARE(contentDigest(QStringLiteral("again/ZEO_DEMO_2020.sqlite")), first);
        QVERIFY(contentDigest(QStringLiteral("other/ZEO_DEMO_2020.sqlite")) != first);
    }

    void aNewDemoReplacesTheOldFiles() {
        createDemoDatabase(demoOptions(1, QStringLiteral("replace")));
        const QByteArray before = contentDigest(QStringLiteral("replace/ZEO_DEMO_2020.sqlite"));
        // A copy of the database placed under the journal's name stands beside it before the
        // second build.
        QFile::copy(QStringLiteral("replace/ZEO_DEMO_2020.sqlite"),
                    QStringLiteral("replace/ZEO_DEMO_2020.sqlite-journal"));
        // Seed 2 rebuilds into the same directory that seed 1 used.
        const DemoSummary summary = createDemoDatabase(demoOptions(2, QStringLiteral("replace")));
        QVERIFY(contentDigest(summary.companyFile) != before);
        QVERIFY(!QFileInfo::exists(QStringLiteral("replace/ZEO_DEMO_2020.sqlite-journal")));
        // Exactly three files must remain in the directory afterwards.
        QCOMPARE(QDir(QStringLiteral("replace")).entryList(QDir::Files).size(), 3);
    }

    void refusesAnImpossibleCardCount() {
        // The aggregate sets the fields in declaration order; the call must throw AppError and
        // leave no company file behind.
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 createDemoDatabase(DemoOptions{0, 1, QStringLiteral("none"), kToday}));
        QVERIFY(!QFileInfo::exists(QStringLiteral("none/ZEO_DEMO_2020.sqlite")));
    }

    void failsWhenTheDirectoryCannotBeMade() {
        // A plain file named blocker makes blocker/sub impossible to create as a directory.
        QFile blocker(QStringLiteral("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(AppError, createDemoDatabase(demoOptions(1, QStringLiteral("blocker/sub"))));
    }

private:
    // Returns the first column of the first row, or -1 when there is no row, so a failed statement
    // never equals an expected count.
    qint64 count(const QString& statement) {
        QSqlQuery query = m_connection.exec({QString(), statement});
        return query.next() ? query.value(0).toLongLong() : -1;
    }
    // Overload so that string literals can be passed directly.
    qint64 count(const char* statement) { return count(QString::fromUtf8(statement)); }

    // Collects the first column of every row, in the order the statement returns them.
    QStringList texts(const char* statement) {
        QStringList values;
        QSqlQuery query = m_connection.exec({QString(), QString::fromUtf8(statement)});
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

    // Released in cleanupTestCase after the connection has closed.
    std::unique_ptr<test::WorkingDir> m_dir;
    // Opened in initTestCase and shared by every test and helper.
    Connection m_connection{QStringLiteral("demo")};
    // The result of the first build; it supplies the expected counts and file paths.
    DemoSummary m_summary;
};

// Runs the test with a QCoreApplication, and the moc include supplies the Q_OBJECT code for a
// class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDemoDatabase)
#include "test_demodatabase.moc"
