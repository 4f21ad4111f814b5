#include "search/ProductSearch.h"

#include "data/TurkishText.h"

#include "support/ShopFixture.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

using namespace mirvak;
using namespace mirvak::test;

namespace {

// The terminal's statements on SQL Server: every quoted value of the old texts is a placeholder now.
const QString kSelectStart = QStringLiteral(
    "select TOP 25 STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as Birim,"
    "(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo "
    "AND STKHARGCFLAG=1)-(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
    "STKHARANADEPO=:pDepo AND STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,"
    "STKOZKOD3 as OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,"
    "(SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO) AS Kdv,");
const QString kTextPrices = QStringLiteral(
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYNO=ZEO.STKBARFIYTIP)AS "
    "Fiyat1,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS "
    "Fiyat2,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat3,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4");
const QString kCodePrices = QStringLiteral(
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat1,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=3)AS Fiyat3,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4");
const QString kFrom =
    QStringLiteral(" FROM STKBARKOD AS ZEO RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD ");
const QString kFallbackTail = QStringLiteral("  WHERE STKOZKOD2=:pDepartman order by STKKOD");

QVariantMap asMap(const SqlBindings& bindings) {
    QVariantMap map;
    for (const auto& [name, value] : bindings) {
        if (map.contains(name))
            qWarning("bound twice: %s", qPrintable(name));
        map.insert(name, value);
    }
    return map;
}

// The rows of an executed search, one text per row.
QStringList rowTexts(QSqlQuery& query) {
    QStringList rows;
    for (const SearchRow& row : readSearchRows(query)) {
        const auto number = [](const std::optional<double>& value) {
            return value ? QString::number(*value) : QStringLiteral("null");
        };
        rows << QStringList{row.kod,
                            row.barkod,
                            row.aciklama,
                            row.birim,
                            row.ozelKod,
                            number(row.kdv),
                            number(row.fiyat1),
                            number(row.fiyat2),
                            number(row.fiyat3),
                            QString::number(row.miktar)}
                    .join(QLatin1Char('|'));
    }
    return rows;
}

QString quoted(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QStringLiteral("'"), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// A varied shop of 6000 cards on which each branch of each search meets both few and many matches:
// upper- and lower-case codes (some with an underscore), descriptions in mixed case with Turkish
// letters, 0 to 3 barcodes per card, cards without prices, three departments and a VAT group that
// the master database does not know.
QStringList variedShop() {
    QRandomGenerator random(20240611);
    const QStringList words = {
        QStringLiteral("TAVUK BUT"),   QStringLiteral("tavuk kanat"), QStringLiteral("Tuz"),
        QStringLiteral("Çay Rize"),    QStringLiteral("çikolata"),    QStringLiteral("ABANT su"),
        QStringLiteral("abla kraker"), QStringLiteral("Süt"),         QStringLiteral("Şeker"),
        QStringLiteral("%İndirim"),    QStringLiteral("a_b deneme"),  QStringLiteral("Zeytin"),
        QStringLiteral("TAVŞAN"),      QStringLiteral("it's"),        QStringLiteral("Tereyağı"),
        QStringLiteral("TAVUK GÖĞÜS"), QStringLiteral("İncir"),       QStringLiteral("ılık Süt"),
        QStringLiteral("IRMAK"),       QStringLiteral("tırnak makası"), QStringLiteral("TİRE"),
        QStringLiteral("[TAM] ?*"),    QStringLiteral("CAFÉ kremi")};
    const QStringList specialCodes = {QStringLiteral("ICEC"), QStringLiteral("icec"), QStringLiteral("ICEC"),
                                      QStringLiteral("GIDA"), QStringLiteral("Gıda"), QStringLiteral("")};
    const QStringList departments = {QStringLiteral(""), QStringLiteral("D1"), QStringLiteral("D2"),
                                     QStringLiteral(""), QStringLiteral("D1")};
    QStringList cards, barcodes, prices, movements;
    for (int i = 0; i < 6000; ++i) {
        const QString code = i % 10 == 7   ? QStringLiteral("ab%1").arg(i)
                             : i % 10 == 8 ? QStringLiteral("Ab_%1").arg(i)
                                           : QStringLiteral("STK%1").arg(i, 5, 10, QLatin1Char('0'));
        // Odd cards' descriptions go on with the same words, a number between them: a long text of
        // common words is held by thousands ("Tuz Süzme PEYNİR 13 600 "gr"").
        const QString rest = i % 2 ? QStringLiteral(" Süzme PEYNİR %1 600 \"gr\"").arg(i) : QString::number(i);
        // Cards are not inserted in code order, so neither table's rowid follows it.
        cards << QStringLiteral("(%1,%2,'ADET',%3,%4,%5)")
                     .arg(quoted(code), quoted(words[random.bounded(int(words.size()))] + rest),
                          quoted(specialCodes[random.bounded(int(specialCodes.size()))]),
                          quoted(departments[random.bounded(int(departments.size()))]))
                     .arg(1 + random.bounded(3));
        for (int b = random.bounded(4); b > 0; --b) {
            const int kind = random.bounded(10);
            const QString prefix = kind < 7   ? QStringLiteral("869")
                                   : kind < 9 ? QStringLiteral("27")
                                   : b % 2    ? QStringLiteral("ab")
                                              : QStringLiteral("ÉB");
            // Half of the 869 barcodes end in six zeros: thousands hold a text's last five letters
            // ("%7000000"), a few hundred the whole text.
            const QString zeros = kind < 7 && i % 2 == 0 ? QStringLiteral("000000") : QString();
            const QString barcode = prefix + QString::number(random.bounded(1000000000)) + zeros;
            barcodes << QStringLiteral("(%1,%2,%3)").arg(quoted(barcode), quoted(code)).arg(1 + random.bounded(4));
        }
        if (i % 5 != 0)
            for (int slot = 1; slot <= 4; ++slot)
                prices << QStringLiteral("(%1,%2,%2,%3)").arg(quoted(code)).arg(slot).arg(i + slot * 0.25);
        if (i % 3 == 0)
            movements
                << QStringLiteral("(%1,'Merkez Depo',%2,%3)").arg(quoted(code)).arg(1 + i % 2).arg(i % 17);
    }
    std::shuffle(cards.begin(), cards.end(), random);
    std::shuffle(barcodes.begin(), barcodes.end(), random);
    return {
        QStringLiteral("DELETE FROM STKKART"),
        QStringLiteral("DELETE FROM STKBARKOD"),
        QStringLiteral("DELETE FROM STKFIYAT"),
        QStringLiteral("DELETE FROM STKHAR"),
        QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKOZKOD1, STKOZKOD2, STKGENKDVNO) "
                       "VALUES ") +
            cards.join(QLatin1Char(',')),
        QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD, STKBARFIYTIP) VALUES ") +
            barcodes.join(QLatin1Char(',')),
        QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR) VALUES ") +
            prices.join(QLatin1Char(',')),
        QStringLiteral(
            "INSERT INTO STKHAR (STKHARSTKKOD, STKHARANADEPO, STKHARGCFLAG, STKHARMIKTAR) VALUES ") +
            movements.join(QLatin1Char(','))};
}

// The search as a plain filter over the card-barcode join, ordered by code and then by the
// order the barcodes were added, the texts compared in their Turkish folded form: what the quick
// form must return.
QString plainSearch(SearchField field, const QString& depot, const QString& department) {
    const auto matches = [](const char* column) -> QString {
        return turkishFoldedSql(QLatin1String(column)) + QStringLiteral(" LIKE ") +
               turkishFoldedSql(QStringLiteral(":pDesen"));
    };
    const QString filter =
        field == SearchField::Text
            ? QStringLiteral("WHERE (%1 OR %2 OR %3) and STKOZKOD2=:pDepartman")
                  .arg(matches("STKBARKOD"), matches("STKKOD"), matches("STKCINSI"))
        : field == SearchField::SpecialCode
            ? QStringLiteral("WHERE %1 and STKOZKOD2=:pDepartman").arg(matches("STKOZKOD1"))
            : QStringLiteral("WHERE %1").arg(matches("STKBARKOD"));
    QString text = fallbackSearch(field, depot, department).text.sqlite;
    const QString fallbackFilter = QStringLiteral("WHERE STKOZKOD2=:pDepartman");
    Q_ASSERT(text.count(fallbackFilter) == 1);
    return text.replace(fallbackFilter, filter);
}

} // namespace

class TestProductSearch : public QObject {
    Q_OBJECT
private slots:
    void upperCasesByTheTurkishRules_data();
    void upperCasesByTheTurkishRules();
    void sqlServerStatements_data();
    void sqlServerStatements();
    void valuesAreBound();
    void deletionStatements();
    void sqliteSearchMatchesThePlainFilter();
    void theDescriptionWalkKeepsEveryFormOfI();
    void turkishLettersMatchWhateverTheirCase_data();
    void turkishLettersMatchWhateverTheirCase();
};

void TestProductSearch::upperCasesByTheTurkishRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("upper");
    QTest::newRow("ascii") << QStringLiteral("abcxyz09") << QStringLiteral("ABCXYZ09");
    QTest::newRow("turkish letters") << QStringLiteral("çilekli süzme") << QStringLiteral("ÇİLEKLİ SÜZME");
    QTest::newRow("dotted and dotless i") << QStringLiteral("iı İI") << QStringLiteral("İI İI");
    QTest::newRow("every turkish lower case") << QStringLiteral("çğıöşü") << QStringLiteral("ÇĞIÖŞÜ");
    QTest::newRow("wildcards and quotes") << QStringLiteral("%a_b'") << QStringLiteral("%A_B'");
    QTest::newRow("a capital outside code page 1254 stays") << QStringLiteral("µm") << QStringLiteral("µM");
    QTest::newRow("empty") << QString() << QString();
}

void TestProductSearch::upperCasesByTheTurkishRules() {
    QFETCH(QString, typed);
    QFETCH(QString, upper);
    QCOMPARE(turkishUpper(typed), upper);
}

// The card's texts, which SQL Server reads whole.
const QStringList kCardTexts{QStringLiteral("STKBARKOD"), QStringLiteral("STKKOD"),    QStringLiteral("STKCINSI"),
                             QStringLiteral("STKBIRIM"),  QStringLiteral("STKOZKOD1"), QStringLiteral("STKOZKOD2"),
                             QStringLiteral("STKOZKOD3"), QStringLiteral("STKOZKOD4"), QStringLiteral("STKOZKOD5")};

void TestProductSearch::sqlServerStatements_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("filtered");
    QTest::addColumn<QString>("fallback");
    QTest::newRow("text") << int(SearchField::Text)
                          << kSelectStart + kTextPrices + kFrom +
                                 QStringLiteral(
                                     " Where (STKBARKOD Like :pDesen OR STKKOD Like :pDesen OR "
                                     "STKCINSI Like :pDesen) and  STKOZKOD2=:pDepartman ORDER BY STKKOD")
                          << kSelectStart + kTextPrices + kFrom + kFallbackTail;
    QTest::newRow("special code")
        << int(SearchField::SpecialCode)
        << kSelectStart + kCodePrices + kFrom +
               QStringLiteral(" Where STKOZKOD1 Like :pDesen  and  STKOZKOD2=:pDepartman  ORDER BY STKKOD")
        << kSelectStart + kCodePrices + kFrom + kFallbackTail;
    QTest::newRow("barcode") << int(SearchField::Barcode)
                             << kSelectStart + kCodePrices + kFrom +
                                    QStringLiteral(" Where STKBARKOD Like :pDesen   ORDER BY STKKOD")
                             << kSelectStart + kCodePrices + kFrom + kFallbackTail;
}

void TestProductSearch::sqlServerStatements() {
    QFETCH(int, field);
    QFETCH(QString, filtered);
    QFETCH(QString, fallback);
    const auto searchField = SearchField(field);
    QCOMPARE(
        filteredSearch(searchField, QStringLiteral("x"), QStringLiteral("Merkez Depo"), QStringLiteral("D1"))
            .text.sqlServer,
        twinsAgreeing(readWhole(filtered, kCardTexts), {}).sqlServer);
    QCOMPARE(fallbackSearch(searchField, QStringLiteral("Merkez Depo"), QStringLiteral("D1")).text.sqlServer,
             twinsAgreeing(readWhole(fallback, kCardTexts), {}).sqlServer);
}

void TestProductSearch::valuesAreBound() {
    const QString depot = QStringLiteral("Merkez 'Depo'");
    const QString department = QStringLiteral("D'1");
    const QVariantMap text =
        asMap(filteredSearch(SearchField::Text, QStringLiteral("o'ç%a_"), depot, department).bindings);
    QCOMPARE(text, (QVariantMap{{QStringLiteral(":pDepo"), depot},
                                {QStringLiteral(":pDesen"), QStringLiteral("O'Ç%A_%")},
                                {QStringLiteral(":pDepartman"), department}}));
    // The barcode search has no department to bind.
    const QVariantMap barcode =
        asMap(filteredSearch(SearchField::Barcode, QString(), depot, department).bindings);
    QCOMPARE(barcode, (QVariantMap{{QStringLiteral(":pDepo"), depot},
                                   {QStringLiteral(":pDesen"), QStringLiteral("%")}}));
    // Empty live fields are empty texts, never NULL, so the empty department still matches.
    const QVariantMap fallback =
        asMap(fallbackSearch(SearchField::SpecialCode, QString(), QString()).bindings);
    QCOMPARE(fallback.size(), 2);
    QVERIFY(!fallback.value(QStringLiteral(":pDepo")).toString().isNull());
    QVERIFY(!fallback.value(QStringLiteral(":pDepartman")).toString().isNull());
    for (const SearchStatement& statement :
         {filteredSearch(SearchField::Text, QStringLiteral("'"), depot, department),
          filteredSearch(SearchField::SpecialCode, QStringLiteral("'"), depot, department),
          filteredSearch(SearchField::Barcode, QStringLiteral("'"), depot, department),
          fallbackSearch(SearchField::Text, depot, department)}) {
        // The one quoted text is the fixed escape that makes "[" in a pattern match itself.
        const QString text = QString(statement.text.sqlServer).remove(QStringLiteral("'[','[[]'"));
        QVERIFY2(!text.contains(QLatin1Char('\'')), qPrintable(text));
        QVERIFY(!text.contains(depot));
    }
}

void TestProductSearch::deletionStatements() {
    const auto statements = stockCardDeletion(QStringLiteral("AB'100"));
    const QStringList expected = {QStringLiteral("DELETE FROM STKKART WHERE STKKOD=:pKOD "),
                                  QStringLiteral("DELETE FROM STKBARKOD WHERE STKBARSTKKOD=:pKOD "),
                                  QStringLiteral("DELETE FROM STKFIYAT WHERE STKFIYSTKKOD=:pKOD ")};
    QCOMPARE(int(statements.size()), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(statements[std::size_t(i)].first.sqlServer, expected[i]);
        QCOMPARE(statements[std::size_t(i)].first.sqlite, expected[i]);
        QCOMPARE(asMap(statements[std::size_t(i)].second),
                 (QVariantMap{{QStringLiteral(":pKOD"), QStringLiteral("AB'100")}}));
    }
}

void TestProductSearch::sqliteSearchMatchesThePlainFilter() {
    ShopFixture shop(searchShop().with(variedShop()));
    // Each branch meets at least 2000 matches for some patterns (the walk in code order) and
    // fewer for others (the prefix range).
    QVERIFY(shop.column(QStringLiteral("SELECT COUNT(*) FROM STKKART WHERE STKKOD LIKE 'S%'")).toInt() >=
            2000);
    QVERIFY(shop.column(QStringLiteral("SELECT COUNT(*) FROM STKKART WHERE STKCINSI LIKE 'T%'")).toInt() >=
            2000);
    QVERIFY(shop.column(QStringLiteral("SELECT COUNT(*) FROM STKBARKOD WHERE STKBARKOD LIKE '8%'")).toInt() >=
            2000);
    QVERIFY(shop.column(QStringLiteral("SELECT COUNT(*) FROM STKKART WHERE STKOZKOD1 LIKE 'I%'")).toInt() >=
            2000);
    // A barcode branch asks first for a longer text's last five letters: "%170000" finds a few
    // barcodes among fewer than 2000 holding "70000"; "%7000000" finds fewer than 2000 where 2000 or
    // more hold "00000"; "%000000" finds 2000 or more.
    const auto barcodesHolding = [&](const char* text) {
        return shop.column(QStringLiteral("SELECT COUNT(*) FROM STKBARKOD WHERE instr(STKBARKOD,'%1')")
                               .arg(QLatin1String(text)))
            .toInt();
    };
    QVERIFY(barcodesHolding("170000") > 0 && barcodesHolding("70000") < 2000);
    QVERIFY(barcodesHolding("7000000") > 0 && barcodesHolding("7000000") < 2000);
    QVERIFY(barcodesHolding("000000") >= 2000);
    // A description branch asks first for two parts of a text of more than nine letters:
    // "%SÜZME PEYNİR 13 600" finds few where thousands hold its common words.
    const auto descriptionsHolding = [&](const QString& text) {
        return shop.column(QStringLiteral("SELECT COUNT(*) FROM STKKART WHERE instr(STKCINSI,%1)").arg(quoted(text)))
            .toInt();
    };
    QVERIFY(descriptionsHolding(QStringLiteral("Süzme PEYNİR")) >= 2000);
    QVERIFY(descriptionsHolding(QStringLiteral("Süzme PEYNİR 13 600")) > 0 &&
            descriptionsHolding(QStringLiteral("Süzme PEYNİR 13 600")) < 2000);

    const QStringList typed = {QString(),
                               QStringLiteral("s"),
                               QStringLiteral("ST"),
                               QStringLiteral("stk0"),
                               QStringLiteral("STK01"),
                               QStringLiteral("STK0123"),
                               QStringLiteral("a"),
                               QStringLiteral("ab"),
                               QStringLiteral("Ab_"),
                               QStringLiteral("ab_1"),
                               QStringLiteral("t"),
                               QStringLiteral("ta"),
                               QStringLiteral("tavuk"),
                               QStringLiteral("TAVŞ"),
                               QStringLiteral("ç"),
                               QStringLiteral("Çay"),
                               QStringLiteral("8"),
                               QStringLiteral("86"),
                               QStringLiteral("8691"),
                               QStringLiteral("2"),
                               QStringLiteral("27"),
                               QStringLiteral("%"),
                               QStringLiteral("%k"),
                               QStringLiteral("_t"),
                               QStringLiteral("s_k"),
                               QStringLiteral("q"),
                               QStringLiteral("'"),
                               QStringLiteral("it'"),
                               QStringLiteral("a_b"),
                               QStringLiteral("%İnd"),
                               QStringLiteral("i"),
                               QStringLiteral("ic"),
                               QStringLiteral("g"),
                               QStringLiteral("Gı"),
                               QStringLiteral("ı"),
                               QStringLiteral("İ"),
                               QStringLiteral("İN"),
                               QStringLiteral("ılık s"),
                               QStringLiteral("TİR"),
                               QStringLiteral("tır"),
                               QStringLiteral("şek"),
                               QStringLiteral("tavş"),
                               QStringLiteral("%avuk"),
                               QStringLiteral("%ĞÜS"),
                               QStringLiteral("%göğ"),
                               QStringLiteral("%yağı"),
                               QStringLiteral("%kanat1"),
                               QStringLiteral("%869"),
                               QStringLiteral("%_b d"),
                               QStringLiteral("%ec"),
                               QStringLiteral("%ıda"),
                               QStringLiteral("?"),
                               QStringLiteral("%*"),
                               QStringLiteral("[a"),
                               QStringLiteral("%[ta"),
                               // Contains forms: quotes that the index's query language would
                               // take as its own, a text the index holds in other cases, and
                               // texts with and without many matches.
                               QStringLiteral("%ka\"r"),
                               QStringLiteral("%\"\"\""),
                               QStringLiteral("%it'"),
                               QStringLiteral("%AVU"),
                               QStringLiteral("%tav"),
                               QStringLiteral("%stk0"),
                               QStringLiteral("%avuk%"),
                               // A barcode text of more than five letters: its last five letters
                               // held by few barcodes; by thousands, the whole text by few or by
                               // thousands too; and a text of five letters held by thousands.
                               QStringLiteral("%170000"),
                               QStringLiteral("%7000000"),
                               QStringLiteral("%000000"),
                               QStringLiteral("%00000"),
                               // The index folds É to é, the search does not: the index's
                               // candidates hold texts that do not match.
                               QStringLiteral("%afé"),
                               QStringLiteral("%éb1"),
                               QStringLiteral("%afé KREMİ SÜZME"),
                               // A description text of more than nine letters: the two parts
                               // asked for first (its first three letters, and the three where a
                               // word meets a number or else its last three) held together by
                               // thousands, the whole text by thousands (a common word pair) or by
                               // few (the rare part in the middle); held together by few, the rare
                               // part at the start, where a word meets a number (also as the text's
                               // last letters, and after a number meeting a number) or at the end;
                               // quotes in the text and in its last three letters; nine and ten
                               // letters; a text that no row holds whole.
                               QStringLiteral("%SÜZME PEYNİR"),
                               QStringLiteral("%ZME PEYNİR"),
                               QStringLiteral("%PEYNİR 60"),
                               QStringLiteral("%SÜZME PEYNİR 13 600"),
                               QStringLiteral("%kraker Süzme PEYNİR"),
                               QStringLiteral("%SÜZME PEYNİR 1235"),
                               QStringLiteral("%Süzme PEYNİR 1"),
                               QStringLiteral("%600 \"GR\""),
                               QStringLiteral("%PEYNİR 77 600 \"GR\""),
                               QStringLiteral("%5 600 \"GR\""),
                               QStringLiteral("%\"GR\" süzme"),
                               QStringLiteral("%SÜZME PEYNİR 6000")};
    const QStringList departments = {QString(), QStringLiteral("D1"), QStringLiteral("D2"),
                                     QStringLiteral("YOK")};
    int nonEmpty = 0;
    for (const SearchField field : {SearchField::Text, SearchField::SpecialCode, SearchField::Barcode})
        for (const QString& department : departments)
            for (const QString& text : typed) {
                const SearchStatement quick =
                    filteredSearch(field, text, QStringLiteral("Merkez Depo"), department);
                const QString plain = plainSearch(field, QStringLiteral("Merkez Depo"), department);
                QSqlQuery quickRows = shop.connection.exec(quick.text, quick.bindings);
                QSqlQuery plainRows = shop.connection.exec({plain, plain}, quick.bindings);
                const QStringList expected = rowTexts(plainRows);
                QVERIFY2(rowTexts(quickRows) == expected,
                         qPrintable(QStringLiteral("field %1, department '%2', typed '%3'")
                                        .arg(int(field))
                                        .arg(department, text)));
                nonEmpty += expected.isEmpty() ? 0 : 1;
            }
    QVERIFY2(nonEmpty > 100, "most comparisons must be between rows, not between empty lists");
}

// The walk in code order tests a description's LIKE filter before its GLOB; the filter must let
// every matching description through, whichever of the four I's it holds (LIKE pairs I with i,
// where the search pairs I with ı and İ with i). 2,100 of the 2,800 descriptions hold "ılık"
// folded, so the text field walks for it.
void TestProductSearch::theDescriptionWalkKeepsEveryFormOfI() {
    const QStringList forms = {QStringLiteral("ılık süt"), QStringLiteral("ILIK SÜT"), QStringLiteral("Ilık"),
                               QStringLiteral("ilik")};
    QStringList cards;
    for (int i = 0; i < 2800; ++i)
        cards << QStringLiteral("('K%1',%2,'ADET','','',1)")
                     .arg(i, 5, 10, QLatin1Char('0'))
                     .arg(quoted(forms[i % 4] + QStringLiteral(" %1").arg(i)));
    ShopFixture shop(searchShop().with(
        {QStringLiteral("DELETE FROM STKKART"), QStringLiteral("DELETE FROM STKBARKOD"),
         QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKOZKOD1, STKOZKOD2, STKGENKDVNO) "
                        "VALUES ") +
             cards.join(QLatin1Char(','))}));
    for (const QString& text : {QStringLiteral("%ılık"), QStringLiteral("%ILIK"), QStringLiteral("%ilik"),
                                QStringLiteral("%İLİK"), QStringLiteral("%lık s"), QStringLiteral("%K SÜT")}) {
        const SearchStatement quick = filteredSearch(SearchField::Text, text, QStringLiteral("Merkez Depo"), QString());
        const QString plain = plainSearch(SearchField::Text, QStringLiteral("Merkez Depo"), QString());
        QSqlQuery quickRows = shop.connection.exec(quick.text, quick.bindings);
        QSqlQuery plainRows = shop.connection.exec({plain, plain}, quick.bindings);
        const QStringList expected = rowTexts(plainRows);
        QVERIFY2(!expected.isEmpty(), qPrintable(text));
        QCOMPARE(rowTexts(quickRows), expected);
    }
}

void TestProductSearch::turkishLettersMatchWhateverTheirCase_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("codes");
    const int text = int(SearchField::Text);
    // The typed text is upper-cased by the Turkish rules first: "i" is searched as "İ", "ı" as "I".
    QTest::newRow("İ finds İ and i") << text << "İNCİR" << "TR01,TR02";
    QTest::newRow("typed i is İ and finds no I") << text << "irmak" << "";
    QTest::newRow("typed ı is I and finds I") << text << "ırmak" << "TR03";
    QTest::newRow("ı finds I and ı") << text << "ılık" << "TR04";
    QTest::newRow("typed incir is İNCİR") << text << "incir" << "TR01,TR02";
    QTest::newRow("ş and Ş") << text << "şeker" << "TR05,TR06";
    QTest::newRow("Ş and ş") << text << "ŞEKERP" << "TR06";
    QTest::newRow("ü and Ü") << text << "ülker" << "TR07,TR08";
    QTest::newRow("Ü and ü") << text << "ÜLKER B" << "TR08";
    QTest::newRow("ö and Ö") << text << "ördek" << "TR09,TR10";
    QTest::newRow("Ö and ö") << text << "ÖRDEK E" << "TR10";
    QTest::newRow("ç and Ç") << text << "çay" << "TR11,TR12";
    QTest::newRow("Ç and ç") << text << "ÇAY B" << "TR12";
    QTest::newRow("ğ and Ğ") << text << "dağ Ç" << "TR13";
    QTest::newRow("Ğ and ğ") << text << "DAĞ K" << "TR14";
    QTest::newRow("mixed case") << text << "üLkEr g" << "TR07";
    QTest::newRow("ends on ğ") << text << "DAğ" << "TR13,TR14";
    QTest::newRow("u is not ü") << text << "ulker" << "";
    QTest::newRow("code in small letters") << text << "tr1" << "TR10,TR11,TR12,TR13,TR14";
    // Contains: the trigram index, each pair once more.
    QTest::newRow("contains Ğİ") << text << "%EĞİ" << "TR13";
    QTest::newRow("contains ğ") << text << "%bardağ" << "TR12";
    QTest::newRow("contains İ by İ") << text << "%PİRİNÇ" << "TR03";
    QTest::newRow("contains typed i is I") << text << "%kurusu" << "TR02";
    QTest::newRow("contains ş") << text << "%kerpare" << "TR06";
    QTest::newRow("contains with a short text") << text << "%Ü" << "TR07,TR08";
    QTest::newRow("contains nothing") << text << "%qxz" << "";
    QTest::newRow("special code İ and i") << int(SearchField::SpecialCode) << "İÇE" << "TR11,TR12";
    QTest::newRow("special code contains") << int(SearchField::SpecialCode) << "%çecek" << "TR11,TR12";
    QTest::newRow("barcode contains") << int(SearchField::Barcode) << "%0001107" << "TR07";
    QTest::newRow("barcode contains across cards")
        << int(SearchField::Barcode) << "%00011"
        << "TR01,TR02,TR03,TR04,TR05,TR06,TR07,TR08,TR09,TR10,TR11,TR12,TR13,TR14";
}

void TestProductSearch::turkishLettersMatchWhateverTheirCase() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, codes);
    ShopFixture shop(turkishShop());
    const SearchStatement statement =
        filteredSearch(SearchField(field), typed, QStringLiteral("Merkez Depo"), QStringLiteral("D1"));
    QSqlQuery query = shop.connection.exec(statement.text, statement.bindings);
    QStringList found;
    for (const SearchRow& row : readSearchRows(query))
        found << row.kod;
    QCOMPARE(found.join(QLatin1Char(',')), codes);
}

QTEST_MAIN(TestProductSearch)
#include "test_productsearch.moc"
