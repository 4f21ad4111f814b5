/*
 * Tests the price look-up: trimming of the scanned entry, the SQL Server statement compared with
 * the legacy concatenated text, the parameter bindings, and the SQLite twin compared with two
 * literal translations on a fixture shop. Further cases cover Turkish case-insensitive description
 * matching, reading a row into StockRow, the exactly-one-row rule of singleProduct, index use in
 * the query plan, error raising and a reopened connection. Most database tests create a
 * WorkingDir, then call openFixture to write the shop and open a Connection. The Turkish cases
 * build a ShopFixture instead.
 */
#include "data/Connection.h"
#include "data/TurkishText.h"
#include "main/PriceLookup.h"
#include "support/ShopFixture.h"

#include <QFile>
#include <QSqlRecord>
#include <QtTest>

using namespace mirvak;

namespace {

// The statement as the terminal has always built it, with markers where the values went.
QString legacyStatementWithMarkers() {
    // Each marker sits where the terminal spliced a value in; the SQL Server test replaces the
    // markers, together with their quotes, by named parameters.
    const QString d1 = QStringLiteral("<D1>");
    const QString d2 = QStringLiteral("<D2>");
    const QString t1 = QStringLiteral("<T1>");
    const QString t2 = QStringLiteral("<T2>");
    const QString t3 = QStringLiteral("<T3>");
    return QStringLiteral("select ") +
           QStringLiteral("STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as Birim,(select "
                          "ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
                          "STKHARANADEPO='") +
           d1 +
           QStringLiteral("' AND STKHARGCFLAG=1)-(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE "
                          "STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO='") +
           d2 +
           QStringLiteral(
               "' AND STKHARGCFLAG=2) as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,STKOZKOD3 as "
               "OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,(SELECT TOP 1 KDVKISORAN FROM "
               "ZEO_MASTERV8.dbo.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO) AS Kdv,(SELECT STKFIYTUTAR FROM "
               "STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYNO=ZEO.STKBARFIYTIP)AS Fiyat1,(SELECT "
               "STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS "
               "Fiyat2,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
               "STKFIYITEMNO=3)AS Fiyat3,STKBARKATSAYI as KatSayi FROM STKBARKOD AS ZEO RIGHT JOIN STKKART "
               "as "
               "STOK ON STKKOD=STKBARSTKKOD ") +
           QStringLiteral(" Where STKKOD='") + t1 + QStringLiteral("' OR ZEO.STKBARKOD='") + t2 +
           QStringLiteral("' OR STKCINSI LIKE '") + t3 + QStringLiteral("%' ") +
           QStringLiteral(" ORDER BY STKKOD");
}

// The SQL Server text carried over to SQLite word for word: the reference the SQLite twin
// must agree with.
QString literalSqliteTranslation() {
    // Only dialect differences are rewritten: TOP 1 becomes LIMIT 1, ISNULL becomes IFNULL, the
    // dbo part of the three-part name is dropped, and the bracket escape on the pattern is
    // removed.
    QString text = priceLookupSql().sqlServer;
    // The expression captures a price sub-select that ends in ORDER BY STKFIYTUTAR, together with
    // its closing parenthesis, and rewrites "SELECT TOP 1 body)" as "SELECT body LIMIT 1)". Here
    // \\1 is the backreference to the captured body.
    text.replace(QRegularExpression(QStringLiteral(R"(SELECT TOP 1 (STKFIYTUTAR [^()]*ORDER BY STKFIYTUTAR)\))")),
                 QStringLiteral("SELECT \\1 LIMIT 1)"));
    // SQL Server's LIKE reads "[" as the start of a character class, so the server text escapes it
    // as "[[]". SQLite's LIKE reads "[" literally, so the bare parameter matches the same rows.
    text.replace(QStringLiteral("REPLACE(:pDesen,'[','[[]')"), QStringLiteral(":pDesen"));
    text.replace(QStringLiteral("ISNULL("), QStringLiteral("IFNULL("));
    text.replace(QStringLiteral("ZEO_MASTERV8.dbo."), QStringLiteral("ZEO_MASTERV8."));
    // This search text already uses the short name, so it only matches after the dbo replacement
    // above has run.
    text.replace(
        QStringLiteral("SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO"),
        QStringLiteral(
            "SELECT KDVKISORAN FROM ZEO_MASTERV8.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO LIMIT 1"));
    // Descriptions compare by the Turkish case rules, as the server's collation does.
    text.replace(QStringLiteral("STKCINSI LIKE :pDesen"),
                 turkishFoldedSql(QStringLiteral("STKCINSI")) + QStringLiteral(" LIKE ") +
                     turkishFoldedSql(QStringLiteral(":pDesen")));
    return text;
}

// The translation with the cards not narrowed first: the plain condition the terminal sent before.
QString withThePlainCondition(const QString& text) {
    // Removes the "STOK.STKKOD IN (...) AND (" prefix and the matching ")" before ORDER BY,
    // leaving "Where" followed by the bare OR condition. The +6 skips " AND (" and lands on
    // STKKOD=:pKod. mid(orderBy + 1) keeps "  ORDER BY" without the parenthesis.
    const qsizetype in = text.indexOf(QStringLiteral("STOK.STKKOD IN ("));
    const qsizetype plain = text.indexOf(QStringLiteral(" AND (STKKOD=:pKod"), in) + 6;
    const qsizetype orderBy = text.lastIndexOf(QStringLiteral(")  ORDER BY"));
    return text.left(in) + text.mid(plain, orderBy - plain) + text.mid(orderBy + 1);
}

// A row as comparable text, every column included.
QStringList rowsOf(QSqlQuery& query) {
    // Each column is rendered as text, and nulls become "<null>" so that a null value differs from
    // an empty string. Fields are joined with "|".
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
        rows << fields.join(QLatin1Char('|'));
    }
    rows.sort(); // rows of one card (one per barcode) come in no fixed order
    return rows;
}

QStringList planOf(Connection& connection, const QString& text, const QString& depot) {
    // The same text fills both halves of the statement pair. Column 3 of an EXPLAIN QUERY PLAN
    // result is SQLite's detail text, such as "SEARCH ... USING INDEX ...".
    const QString sql = QStringLiteral("EXPLAIN QUERY PLAN ") + priceLookupSql().sqlite;
    QSqlQuery query = connection.exec({sql, sql}, priceLookupBindings(text, depot));
    QStringList lines;
    while (query.next())
        lines << query.value(3).toString();
    return lines;
}

} // namespace

class TestPriceLookup : public QObject {
    Q_OBJECT

private slots:
    void trimmedEntryRemovesBlanksAndControlCharacters_data();
    void trimmedEntryRemovesBlanksAndControlCharacters();
    void sqlServerTextIsTheLegacyStatementWithParameters();
    void bindingsCarryTextPatternAndDepot();
    void sqliteTwinReturnsTheRowsOfTheLiteralTranslation_data();
    void sqliteTwinReturnsTheRowsOfTheLiteralTranslation();
    void lookUpReadsTheColumnsOfTheRow();
    void turkishLettersMatchWhateverTheirCase_data();
    void turkishLettersMatchWhateverTheirCase();
    void singleProductOnlyForExactlyOneRow_data();
    void singleProductOnlyForExactlyOneRow();
    void planUsesIndexesOnly_data();
    void planUsesIndexesOnly();
    void databaseErrorIsRaised();
    void keptStatementFollowsAReopenedConnection();

private:
    void openFixture(test::WorkingDir& dir, Connection& connection);
};

void TestPriceLookup::openFixture(test::WorkingDir& dir, Connection& connection) {
    // The shop is written by writeShop and opened with the fixture's connection settings; dir
    // itself is not read.
    Q_UNUSED(dir);
    test::writeShop(test::lookupShop());
    connection.open(test::shopConnectionSettings());
}

void TestPriceLookup::trimmedEntryRemovesBlanksAndControlCharacters_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("trimmed");
    // The cases expect leading and trailing blanks and control characters below 0x20 to be
    // removed, while inner blanks, DEL (0x7f) and a non-breaking space stay.
    QTest::newRow("plain") << "8690000000011"
                           << "8690000000011";
    QTest::newRow("blanks around") << "  1001  "
                                   << "1001";
    QTest::newRow("scanner tab and cr") << "\t8690000000011\r\n"
                                        << "8690000000011";
    // The literal is split because "\x1fAX1" would otherwise be read as one hex escape that
    // swallows the A.
    QTest::newRow("control characters") << QStringLiteral("\x01\x1f"
                                                          "AX1"
                                                          "\x7f")
                                        << QStringLiteral("AX1\x7f");
    QTest::newRow("inner blanks kept") << " DANA  KIYMA "
                                       << "DANA  KIYMA";
    QTest::newRow("blanks only") << "    "
                                 << "";
    QTest::newRow("non-breaking space stays") << QStringLiteral("\u00a0ÇAY") << QStringLiteral("\u00a0ÇAY");
}

void TestPriceLookup::trimmedEntryRemovesBlanksAndControlCharacters() {
    QFETCH(QString, entry);
    QFETCH(QString, trimmed);
    QCOMPARE(trimmedEntry(entry), trimmed);
}

void TestPriceLookup::sqlServerTextIsTheLegacyStatementWithParameters() {
    QString expected = legacyStatementWithMarkers();
    // Each marker is replaced together with its quotes, so it becomes a bare parameter. '<T3>%'
    // also takes its percent sign, because the :pDesen binding carries the trailing %.
    expected.replace(QStringLiteral("'<D1>'"), QStringLiteral(":pDepo1"));
    expected.replace(QStringLiteral("'<D2>'"), QStringLiteral(":pDepo2"));
    expected.replace(QStringLiteral("'<T1>'"), QStringLiteral(":pKod"));
    expected.replace(QStringLiteral("'<T2>'"), QStringLiteral(":pBarkod"));
    expected.replace(QStringLiteral("'<T3>%'"), QStringLiteral(":pDesen"));
    // Sent with the card's texts read whole, the cards narrowed first (the rows are those of the
    // plain condition: see the literal translation's test), one price per sub-select and "["
    // read as itself, as its SQLite twin reads it.
    expected = readWhole(expected, {QStringLiteral("STKBARKOD"), QStringLiteral("STKKOD"), QStringLiteral("STKCINSI"),
                                    QStringLiteral("STKBIRIM"), QStringLiteral("STKOZKOD1"), QStringLiteral("STKOZKOD2"),
                                    QStringLiteral("STKOZKOD3"), QStringLiteral("STKOZKOD4"), QStringLiteral("STKOZKOD5")});
    // The QVERIFY makes a mismatch in the plain condition fail here, instead of letting the
    // replace below do nothing without notice.
    const QString plain = QStringLiteral("STKKOD=:pKod OR ZEO.STKBARKOD=:pBarkod OR STKCINSI LIKE :pDesen");
    QVERIFY(expected.contains(QStringLiteral("Where ") + plain));
    // The narrowing unions three key look-ups to find candidate cards, then rechecks the original
    // condition, so the rows stay those of the plain form.
    expected.replace(QStringLiteral("Where ") + plain,
                     QStringLiteral("Where STOK.STKKOD IN (SELECT STKKOD FROM STKKART WHERE STKKOD=:pKod UNION ALL "
                                    "SELECT STKBARSTKKOD FROM STKBARKOD WHERE STKBARKOD=:pBarkod UNION ALL SELECT "
                                    "STKKOD FROM STKKART WHERE STKCINSI LIKE :pDesen) AND (") +
                         plain + QLatin1Char(')'));
    QCOMPARE(priceLookupSql().sqlServer, twinsAgreeing(expected, {}).sqlServer);
}

void TestPriceLookup::bindingsCarryTextPatternAndDepot() {
    // The entry contains a quote, an underscore and a percent sign. The code and barcode
    // parameters take it unchanged, only :pDesen gains a trailing % for the prefix match, and the
    // depot fills both depot parameters: five bindings in all.
    const SqlBindings bindings = priceLookupBindings(QStringLiteral("O'N_%"), QStringLiteral("Merkez Depo"));
    QCOMPARE(bindings.size(), std::size_t(5));
    QMap<QString, QString> byName;
    for (const auto& [name, value] : bindings)
        byName.insert(name, value.toString());
    QCOMPARE(byName.value(QStringLiteral(":pDepo1")), QStringLiteral("Merkez Depo"));
    QCOMPARE(byName.value(QStringLiteral(":pDepo2")), QStringLiteral("Merkez Depo"));
    QCOMPARE(byName.value(QStringLiteral(":pKod")), QStringLiteral("O'N_%"));
    QCOMPARE(byName.value(QStringLiteral(":pBarkod")), QStringLiteral("O'N_%"));
    QCOMPARE(byName.value(QStringLiteral(":pDesen")), QStringLiteral("O'N_%%"));
}

void TestPriceLookup::sqliteTwinReturnsTheRowsOfTheLiteralTranslation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("depot");
    QTest::addColumn<int>("rowCount");
    const QString merkez = QStringLiteral("Merkez Depo");
    // Row counts come from the lookup shop. Code 1002 has two barcodes, so it gives two rows. "_"
    // is literal for the code equality but is a wildcard in the LIKE. The empty text binds "%" to
    // the pattern and matches all 8 rows. A quote in the depot is bound as a value, so it does not
    // widen the match.
    QTest::newRow("barcode") << "8690000000011" << merkez << 1;
    QTest::newRow("second barcode of a card") << "8690000000035" << merkez << 1;
    QTest::newRow("code of a card with two barcodes") << "1002" << merkez << 2;
    QTest::newRow("code of a card without barcode") << "1004" << merkez << 1;
    QTest::newRow("description prefix") << "DANA" << merkez << 1;
    QTest::newRow("prefix of two cards") << "ÇİKOLATA" << merkez << 2;
    QTest::newRow("prefix of one card") << "ÇİKOLATALI" << merkez << 1;
    QTest::newRow("lower case ascii prefix") << "dana" << merkez << 1;
    QTest::newRow("quote in code") << "Q'1" << merkez << 1;
    QTest::newRow("quote in description") << "O'NEIL" << merkez << 1;
    QTest::newRow("underscore is no wildcard for the code") << "A_1" << merkez << 0;
    QTest::newRow("underscore wildcard in description") << "ZEYT_N" << merkez << 1;
    QTest::newRow("percent wildcard in description") << "%IRMIZI" << merkez << 1;
    QTest::newRow("percent matching several") << "%ELMA" << merkez << 3;
    QTest::newRow("underscore first") << "_IRMIZI" << merkez << 1;
    QTest::newRow("wildcard after a prefix") << "ÇİK%GOF" << merkez << 1;
    QTest::newRow("underscore alone") << "_" << merkez << 8;
    QTest::newRow("percent alone") << "%" << merkez << 8;
    QTest::newRow("lower case ascii first letter") << "z" << merkez << 1;
    QTest::newRow("lower case turkish letters") << "çikolata" << merkez << 2;
    QTest::newRow("dotless i matches I only") << "kırmızı" << merkez << 1;
    // Under Turkish case rules the small dotted i pairs with İ, not with I, so "kirmizi" misses
    // "KIRMIZI".
    QTest::newRow("dotted i does not match I") << "kirmizi" << merkez << 0;
    QTest::newRow("whole description") << "ZEYTİNYAĞI 1 LT" << merkez << 1;
    QTest::newRow("longer than any description") << "ZEYTİNYAĞI 1 LT X" << merkez << 0;
    QTest::newRow("barcode of a missing card") << "8690000000099" << merkez << 0;
    QTest::newRow("code of the missing card") << "GHOST" << merkez << 0;
    QTest::newRow("empty text matches every row") << "" << merkez << 8;
    QTest::newRow("other depot") << "8690000000011" << QStringLiteral("Şube Depo") << 1;
    QTest::newRow("quote in depot") << "1001" << QStringLiteral("X' OR '1'='1") << 1;
    QTest::newRow("nothing") << "YOKBOYLEBIRSEY" << merkez << 0;
}

void TestPriceLookup::sqliteTwinReturnsTheRowsOfTheLiteralTranslation() {
    QFETCH(QString, text);
    QFETCH(QString, depot);
    QFETCH(int, rowCount);
    test::WorkingDir dir;
    Connection connection;
    openFixture(dir, connection);
    const SqlBindings bindings = priceLookupBindings(text, depot);
    // The twin, the literal translation and the plain-condition form all run with the same
    // bindings. Their sorted rows must be equal, and the row count must match the table.
    QSqlQuery twin = connection.exec(priceLookupSql(), bindings);
    const QStringList twinRows = rowsOf(twin);
    const QString literal = literalSqliteTranslation();
    QSqlQuery reference = connection.exec({literal, literal}, bindings);
    QCOMPARE(twinRows, rowsOf(reference));
    QCOMPARE(twinRows.size(), rowCount);
    const QString plain = withThePlainCondition(literal);
    QSqlQuery plainReference = connection.exec({plain, plain}, bindings);
    QCOMPARE(twinRows, rowsOf(plainReference));
}

void TestPriceLookup::turkishLettersMatchWhateverTheirCase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codes");
    // Each pair in both directions, the capital found by the small letter and the other way.
    QTest::newRow("İ finds İ and i") << "İNCİR" << "TR01,TR02";
    QTest::newRow("i finds i and İ") << "incir" << "TR01,TR02";
    QTest::newRow("I finds I and ı") << "ILIK" << "TR04";
    QTest::newRow("ı finds I") << "ırmak" << "TR03";
    // Turkish folding pairs i with İ and ı with I, so neither of these two crosses to the other
    // pair.
    QTest::newRow("i does not find I") << "irmak" << "";
    QTest::newRow("I does not find i") << "INCIR" << "";
    QTest::newRow("ş and Ş") << "şeker" << "TR05,TR06";
    QTest::newRow("Ş and ş") << "ŞEKERP" << "TR06";
    QTest::newRow("ü and Ü") << "ülker" << "TR07,TR08";
    QTest::newRow("Ü and ü") << "ÜLKER B" << "TR08";
    QTest::newRow("ö and Ö") << "ördek" << "TR09,TR10";
    QTest::newRow("Ö and ö") << "ÖRDEK E" << "TR10";
    QTest::newRow("ç and Ç") << "çay" << "TR11,TR12";
    QTest::newRow("Ç and ç") << "ÇAY B" << "TR12";
    QTest::newRow("ğ and Ğ") << "dağ çileği" << "TR13";
    QTest::newRow("Ğ and ğ") << "DAĞ KEKİĞİ" << "TR14";
    QTest::newRow("mixed case") << "ÜlKeR gOfReT" << "TR07";
    // Prefixes that end on, or just before, a Turkish letter.
    QTest::newRow("one Turkish letter") << "Ş" << "TR05,TR06";
    QTest::newRow("ends before ğ") << "da" << "TR13,TR14";
    QTest::newRow("ends on ğ") << "DAğ" << "TR13,TR14";
    QTest::newRow("ends after ğ and a blank") << "dağ Ç" << "TR13";
    QTest::newRow("ends on ç") << "ÇAY BARDAĞI" << "TR12";
    // No ASCII look-alike stands in for a Turkish letter.
    QTest::newRow("u is not ü") << "ulker" << "";
    QTest::newRow("s is not ş") << "seker" << "";
    QTest::newRow("c is not ç") << "cay" << "";
    QTest::newRow("o is not ö") << "ordek" << "";
    QTest::newRow("g is not ğ") << "dag" << "";
    QTest::newRow("wildcard before Turkish letters") << "%KEKİĞİ" << "TR14";
}

void TestPriceLookup::turkishLettersMatchWhateverTheirCase() {
    QFETCH(QString, text);
    QFETCH(QString, codes);
    test::ShopFixture shop(test::turkishShop());
    PriceLookup lookup(shop.connection);
    QStringList found;
    // A limit of -1 reads every row. Rows come back in STKKOD order, so the joined codes are
    // compared in that order.
    for (const StockRow& row : lookup.rows(text, QStringLiteral("Merkez Depo"), -1))
        found << row.kod;
    QCOMPARE(found.join(QLatin1Char(',')), codes);
}

void TestPriceLookup::lookUpReadsTheColumnsOfTheRow() {
    test::WorkingDir dir;
    Connection connection;
    openFixture(dir, connection);
    PriceLookup lookup(connection);
    const std::vector<StockRow> rows =
        lookup.rows(QStringLiteral("8690000000011"), QStringLiteral("Merkez Depo"), -1);
    QCOMPARE(rows.size(), std::size_t(1));
    const StockRow& row = rows.front();
    QCOMPARE(row.barkod, QStringLiteral("8690000000011"));
    QCOMPARE(row.kod, QStringLiteral("1001"));
    QCOMPARE(row.aciklama, QStringLiteral("KIRMIZI ELMA"));
    QCOMPARE(row.birim, QStringLiteral("KG"));
    // Miktar is the depot's quantity with movement flag 1 minus its quantity with flag 2, which
    // comes to 7 for this card in the fixture.
    QCOMPARE(row.miktar.toDouble(), 7.0);
    QCOMPARE(row.ozelKod[0], QStringLiteral("MEYVE"));
    QCOMPARE(row.ozelKod[1], QStringLiteral("MANAV"));
    QCOMPARE(row.kdv.toDouble(), 1.0);
    // Fiyat1 is the price whose number is the barcode's STKBARFIYTIP, while Fiyat2 and Fiyat3 are
    // the card's item numbers 2 and 3.
    QCOMPARE(row.fiyat1.toDouble(), 24.90);
    QCOMPARE(row.fiyat2.toDouble(), 24.90);
    QCOMPARE(row.fiyat3.toDouble(), 19.90);
    QCOMPARE(row.katSayi.toDouble(), 1.0);
    QCOMPARE(row.price(1000000), std::optional<double>(24.90));

    const std::vector<StockRow> second =
        lookup.rows(QStringLiteral("8690000000035"), QStringLiteral("Merkez Depo"), -1);
    QCOMPARE(second.front().price(1000000), std::optional<double>(27.00)); // the price number of this barcode, not slot 2
    QCOMPARE(second.front().miktar.toDouble(), 0.0);
    QCOMPARE(second.front().katSayi.toDouble(), 6.0);

    const std::vector<StockRow> noBarcode =
        lookup.rows(QStringLiteral("1004"), QStringLiteral("Merkez Depo"), -1);
    // A card with no barcode still comes through the RIGHT JOIN with null barcode columns.
    // Fiyat1's sub-select is keyed on ZEO.STKBARSTKKOD, so it is null too.
    QVERIFY(noBarcode.front().barkod.isEmpty());
    QVERIFY(noBarcode.front().fiyat1.isNull());
    QVERIFY(!noBarcode.front().price(1000000)); // shown as a missing price
}

void TestPriceLookup::singleProductOnlyForExactlyOneRow_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("one row") << "8690000000028"
                             << "1002";
    QTest::newRow("two rows") << "1002"
                              << "";
    QTest::newRow("no row") << "A_1"
                            << "";
    QTest::newRow("every row") << ""
                               << "";
}

void TestPriceLookup::singleProductOnlyForExactlyOneRow() {
    QFETCH(QString, text);
    QFETCH(QString, code);
    test::WorkingDir dir;
    Connection connection;
    openFixture(dir, connection);
    PriceLookup lookup(connection);
    // The table expects a row only for a single match: "1002" matches two rows, "A_1" none, and
    // the empty text all 8.
    const std::optional<StockRow> row = lookup.singleProduct(text, QStringLiteral("Merkez Depo"));
    QCOMPARE(row.has_value(), !code.isEmpty());
    if (row)
        QCOMPARE(row->kod, code);
    // Reading stops at the limit it is given, so deciding reads no more than two rows.
    const std::size_t all = lookup.rows(text, QStringLiteral("Merkez Depo"), -1).size();
    QCOMPARE(lookup.rows(text, QStringLiteral("Merkez Depo"), 2).size(), std::min<std::size_t>(all, 2));
    QCOMPARE(lookup.rows(text, QStringLiteral("Merkez Depo"), 1).size(), std::min<std::size_t>(all, 1));
}

void TestPriceLookup::planUsesIndexesOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("barcode") << "8690000000011";
    QTest::newRow("code") << "1002";
    QTest::newRow("description prefix") << "ÇİKOLATA";
    QTest::newRow("not found") << "YOKBOYLEBIRSEY";
}

void TestPriceLookup::planUsesIndexesOnly() {
    QFETCH(QString, text);
    test::WorkingDir dir;
    Connection connection;
    openFixture(dir, connection);
    const QStringList plan = planOf(connection, text, QStringLiteral("Merkez Depo"));
    // An empty plan would make the loop below pass without checking anything.
    QVERIFY(!plan.isEmpty());
    for (const QString& line : plan) {
        // A full pass over a table shows as "SCAN <table>" without an index.
        const bool tableScan =
            line.startsWith(QLatin1String("SCAN ")) && !line.contains(QLatin1String("INDEX"));
        // A scan without an index is tolerated only on lines that name a SUBQUERY or a LIST, not
        // on a plain table.
        QVERIFY2(!tableScan || line.contains(QLatin1String("SUBQUERY")) ||
                     line.contains(QLatin1String("LIST")),
                 qPrintable(plan.join(QLatin1Char('\n'))));
    }
    const QString whole = plan.join(QLatin1Char('\n'));
    // Each movement sum must seek STKHAR by its primary key on card, depot and flag.
    QVERIFY2(whole.contains(QLatin1String("SEARCH STKHAR USING PRIMARY KEY (STKHARSTKKOD=? AND STKHARANADEPO=? AND "
                                         "STKHARGCFLAG=?)")),
             qPrintable(whole));
    // The description prefix must be a range between two bounds on the folded expression of
    // IX_STKKART_STKCINSI_TR, rather than a scan.
    QVERIFY2(whole.contains(QLatin1String("IX_STKKART_STKCINSI_TR (<expr>>? AND <expr><?)")),
             qPrintable(whole));
    // Temporary tables cost more than the look-up itself.
    QVERIFY2(!whole.contains(QLatin1String("TEMP B-TREE")), qPrintable(whole));
}

void TestPriceLookup::databaseErrorIsRaised() {
    test::WorkingDir dir;
    Connection connection;
    openFixture(dir, connection);
    PriceLookup lookup(connection);
    // The first call runs against the intact schema and finds card 1001.
    QVERIFY(lookup.singleProduct(QStringLiteral("1001"), QStringLiteral("D")));
    // The look-up holds no read open between look-ups, so another connection can change the schema.
    test::runOnFile(test::kShopCompanyFile, {QStringLiteral("DROP TABLE STKBARKOD")});
    // With STKBARKOD dropped, the same look-up must raise AppError rather than return no row.
    QVERIFY_THROWS_EXCEPTION(AppError, lookup.singleProduct(QStringLiteral("1001"), QStringLiteral("D")));
}

void TestPriceLookup::keptStatementFollowsAReopenedConnection() {
    test::WorkingDir dir;
    Connection connection;
    openFixture(dir, connection);
    PriceLookup lookup(connection);
    QCOMPARE(lookup.singleProduct(QStringLiteral("1004"), QStringLiteral("D"))->aciklama,
             QStringLiteral("DANA KIYMA"));
    // After the close, the next look-up still returns AX1's row, and the connection is found open
    // again afterwards.
    connection.close();
    QCOMPARE(lookup.singleProduct(QStringLiteral("AX1"), QStringLiteral("D"))->aciklama,
             QStringLiteral("ZEYTİNYAĞI 1 LT"));
    QVERIFY(connection.isOpen());
}

QTEST_MAIN(TestPriceLookup)
#include "test_pricelookup.moc"
