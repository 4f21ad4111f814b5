#include "search/ProductSearchStatements.h"

#include "data/TurkishText.h"
#include "search/ProductSearch.h"

#include <QStringList>
#include <array>

namespace mirvak::searchsql {

namespace {

const QString& byField(const std::array<QString, 3>& texts, SearchField field) {
    return texts[std::size_t(field)];
}

// The texts below are kept as the terminal has always sent them; the card's texts in their select
// lists are read whole (see readWhole).
std::array<QString, 3> cardTextsReadWhole(std::array<QString, 3> texts) {
    static const QStringList cardTexts{QStringLiteral("STKBARKOD"), QStringLiteral("STKKOD"),
                                       QStringLiteral("STKCINSI"),  QStringLiteral("STKBIRIM"),
                                       QStringLiteral("STKOZKOD1"), QStringLiteral("STKOZKOD2"),
                                       QStringLiteral("STKOZKOD3"), QStringLiteral("STKOZKOD4"),
                                       QStringLiteral("STKOZKOD5")};
    for (QString& text : texts)
        text = readWhole(text, cardTexts);
    return texts;
}

} // namespace

// The text search shows the card's VAT rate from the master database like the code searches do.
const QString& sqlServerFiltered(SearchField field) {
    static const std::array<QString, 3> texts = cardTextsReadWhole({
        // Text
        QStringLiteral(
            "select TOP 25 STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as "
            "Birim,(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE "
            "STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo AND STKHARGCFLAG=1)-(select "
            "ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
            "STKHARANADEPO=:pDepo AND STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 "
            "as OzelKod2,STKOZKOD3 as OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,"
            "(SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE "
            "STOK.STKGENKDVNO=KDVKISNO) AS Kdv,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYNO=ZEO.STKBARFIYTIP)AS Fiyat1,(SELECT "
            "STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYITEMNO=2)AS Fiyat2,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat3,(SELECT STKFIYTUTAR "
            "FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4 "
            "FROM STKBARKOD AS ZEO RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD  Where "
            "(STKBARKOD Like :pDesen OR STKKOD Like :pDesen OR STKCINSI Like :pDesen) and  "
            "STKOZKOD2=:pDepartman ORDER BY STKKOD"),
        // SpecialCode
        QStringLiteral(
            "select TOP 25 STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as "
            "Birim,(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE "
            "STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo AND STKHARGCFLAG=1)-(select "
            "ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
            "STKHARANADEPO=:pDepo AND STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 "
            "as OzelKod2,STKOZKOD3 as OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,"
            "(SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE "
            "STOK.STKGENKDVNO=KDVKISNO) AS Kdv,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat1,(SELECT STKFIYTUTAR "
            "FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,"
            "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYITEMNO=3)AS Fiyat3,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4 FROM STKBARKOD AS ZEO "
            "RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD  Where STKOZKOD1 Like :pDesen  "
            "and  STKOZKOD2=:pDepartman  ORDER BY STKKOD"),
        // Barcode
        QStringLiteral(
            "select TOP 25 STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as "
            "Birim,(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE "
            "STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo AND STKHARGCFLAG=1)-(select "
            "ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
            "STKHARANADEPO=:pDepo AND STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 "
            "as OzelKod2,STKOZKOD3 as OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,"
            "(SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE "
            "STOK.STKGENKDVNO=KDVKISNO) AS Kdv,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat1,(SELECT STKFIYTUTAR "
            "FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,"
            "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYITEMNO=3)AS Fiyat3,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4 FROM STKBARKOD AS ZEO "
            "RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD  Where STKBARKOD Like :pDesen   "
            "ORDER BY STKKOD")});
    return byField(texts, field);
}

const QString& sqlServerFallback(SearchField field) {
    static const std::array<QString, 3> texts = cardTextsReadWhole({
        // Text
        QStringLiteral(
            "select TOP 25 STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as "
            "Birim,(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE "
            "STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo AND STKHARGCFLAG=1)-(select "
            "ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
            "STKHARANADEPO=:pDepo AND STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 "
            "as OzelKod2,STKOZKOD3 as OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,"
            "(SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE "
            "STOK.STKGENKDVNO=KDVKISNO) AS Kdv,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYNO=ZEO.STKBARFIYTIP)AS Fiyat1,(SELECT "
            "STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYITEMNO=2)AS Fiyat2,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat3,(SELECT STKFIYTUTAR "
            "FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4 "
            "FROM STKBARKOD AS ZEO RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD   WHERE "
            "STKOZKOD2=:pDepartman order by STKKOD"),
        // SpecialCode
        QStringLiteral(
            "select TOP 25 STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as "
            "Birim,(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE "
            "STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo AND STKHARGCFLAG=1)-(select "
            "ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
            "STKHARANADEPO=:pDepo AND STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 "
            "as OzelKod2,STKOZKOD3 as OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,"
            "(SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE "
            "STOK.STKGENKDVNO=KDVKISNO) AS Kdv,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat1,(SELECT STKFIYTUTAR "
            "FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,"
            "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYITEMNO=3)AS Fiyat3,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4 FROM STKBARKOD AS ZEO "
            "RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD   WHERE STKOZKOD2=:pDepartman "
            "order by STKKOD"),
        // Barcode: the same as SpecialCode
        QStringLiteral(
            "select TOP 25 STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as "
            "Birim,(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE "
            "STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo AND STKHARGCFLAG=1)-(select "
            "ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
            "STKHARANADEPO=:pDepo AND STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 "
            "as OzelKod2,STKOZKOD3 as OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,"
            "(SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE "
            "STOK.STKGENKDVNO=KDVKISNO) AS Kdv,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat1,(SELECT STKFIYTUTAR "
            "FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,"
            "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYITEMNO=3)AS Fiyat3,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4 FROM STKBARKOD AS ZEO "
            "RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD   WHERE STKOZKOD2=:pDepartman "
            "order by STKKOD")});
    return byField(texts, field);
}

// The left join from the card keeps one row per barcode and one barcode-less row per card
// without one, as the right join from the barcode table does. Rows of one card with several
// barcodes come in the order the barcodes were added. Walked in code order (the
// (STKOZKOD2, STKKOD) index or the card key) it stops at the 25th row.
const QString& sqliteFallback(SearchField field) {
    static const std::array<QString, 3> texts{
        // Text
        QStringLiteral(
            "select STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as Birim,"
            "(select IFNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD "
            "AND STKHARANADEPO=:pDepo AND STKHARGCFLAG=1)-(select IFNULL(SUM(STKHARMIKTAR),0) "
            "from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo AND "
            "STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,STKOZKOD3 as "
            "OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,(SELECT KDVKISORAN FROM "
            "ZEO_MASTERV8.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO LIMIT 1) AS Kdv,(SELECT "
            "STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYNO=ZEO.STKBARFIYTIP)AS Fiyat1,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,(SELECT STKFIYTUTAR "
            "FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat3,"
            "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYITEMNO=4)AS Fiyat4 FROM STKKART as STOK LEFT JOIN STKBARKOD AS ZEO ON "
            "STKKOD=STKBARSTKKOD WHERE STKOZKOD2=:pDepartman ORDER BY STKKOD, ZEO.rowid LIMIT "
            "25"),
        // SpecialCode
        QStringLiteral(
            "select STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as Birim,"
            "(select IFNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD "
            "AND STKHARANADEPO=:pDepo AND STKHARGCFLAG=1)-(select IFNULL(SUM(STKHARMIKTAR),0) "
            "from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo AND "
            "STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,STKOZKOD3 as "
            "OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,(SELECT KDVKISORAN FROM "
            "ZEO_MASTERV8.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO LIMIT 1) AS Kdv,(SELECT "
            "STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYITEMNO=1)AS Fiyat1,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,(SELECT STKFIYTUTAR "
            "FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=3)AS Fiyat3,"
            "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYITEMNO=4)AS Fiyat4 FROM STKKART as STOK LEFT JOIN STKBARKOD AS ZEO ON "
            "STKKOD=STKBARSTKKOD WHERE STKOZKOD2=:pDepartman ORDER BY STKKOD, ZEO.rowid LIMIT "
            "25"),
        // Barcode: the same as SpecialCode
        QStringLiteral(
            "select STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as Birim,"
            "(select IFNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD "
            "AND STKHARANADEPO=:pDepo AND STKHARGCFLAG=1)-(select IFNULL(SUM(STKHARMIKTAR),0) "
            "from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo AND "
            "STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,STKOZKOD3 as "
            "OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,(SELECT KDVKISORAN FROM "
            "ZEO_MASTERV8.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO LIMIT 1) AS Kdv,(SELECT "
            "STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYITEMNO=1)AS Fiyat1,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
            "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,(SELECT STKFIYTUTAR "
            "FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=3)AS Fiyat3,"
            "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
            "STKFIYITEMNO=4)AS Fiyat4 FROM STKKART as STOK LEFT JOIN STKBARKOD AS ZEO ON "
            "STKKOD=STKBARSTKKOD WHERE STKOZKOD2=:pDepartman ORDER BY STKKOD, ZEO.rowid LIMIT "
            "25")};
    return byField(texts, field);
}

namespace {

// The SQLite select list of the twins generated below.
const QString kColumns = QStringLiteral(
    "STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as Birim,"
    "(select IFNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo "
    "AND STKHARGCFLAG=1)-(select IFNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
    "STKHARANADEPO=:pDepo AND STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,STKOZKOD3 "
    "as "
    "OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,"
    "(SELECT KDVKISORAN FROM ZEO_MASTERV8.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO LIMIT 1) AS Kdv,");
const QString kTextPrices = QStringLiteral(
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYNO=ZEO.STKBARFIYTIP)AS "
    "Fiyat1,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat3,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4");
const QString kCodePrices = QStringLiteral(
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat1,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=3)AS Fiyat3,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4");

QString columns(SearchField field) {
    return kColumns + (field == SearchField::Text ? kTextPrices : kCodePrices);
}

// A search on a million cards. The plain form (the OR of the pattern matches over the join,
// ordered by stock code) walks the cards in code order and is quick while matches are dense, but
// reads every card when few or none match. So each way a row can match (a branch) is answered in
// the way that suits it, and the branches' first rows are merged:
// - a branch whose index holds fewer than kFew matching entries (counted first, up to kFew) takes
//   its cards from that index and sorts them;
// - a denser branch walks the cards in code order and stops at its 25th row; matches are then at
//   least kFew in a million, so the walk is short.
// The first 25 rows of the union are among the first 25 of each branch, so the merged rows are
// those of the plain form, in the same order.
// Texts match by the Turkish case rules: the folded column is compared with the folded pattern.
// A pattern with a plain prefix reads the range of the folded column's index; one that begins
// with a wildcard ("contains") reads the trigram index of the folded texts, which finds the
// texts holding three or more given letters in a row without reading the others.
constexpr int kFew = 2000;

const QString kRowKey = QStringLiteral("SELECT STOK.rowid, ZEO.rowid, STOK.STKKOD FROM ");
const QString kWithBarcodes = QStringLiteral(" LEFT JOIN STKBARKOD AS ZEO ON ZEO.STKBARSTKKOD=STOK.STKKOD");
// The position of the pattern's first wildcard (it always ends with one).
const QString kFirstWildcard = QStringLiteral(
    "CASE WHEN instr(:pDesen,'_') BETWEEN 1 AND instr(:pDesen,'%') THEN instr(:pDesen,'_') ELSE "
    "instr(:pDesen,'%') END");
const QString kFoldedPattern = turkishFoldedSql(QStringLiteral(":pDesen"));
// The folded pattern before its first wildcard: the folded texts that can match begin with it.
const QString kFoldedPrefix = QStringLiteral("substr(%1,1,%2-1)").arg(kFoldedPattern, kFirstWildcard);
// No code below this one (in binary order) can match the pattern.
const QString kLowestCode =
    turkishLowestSql(QStringLiteral("substr(:pDesen,1,%1-1)").arg(kFirstWildcard));

// Contains: a wildcard, a text of three or more letters without wildcards, and the closing
// wildcard ("%SÜT%"); LongContains: the same with a text of more than kLongContainsLetters;
// Wildcard: any other pattern that begins with a wildcard.
enum class PatternStart { Prefix, Wildcard, Contains, LongContains };

bool isContains(PatternStart start) {
    return start == PatternStart::Contains || start == PatternStart::LongContains;
}

// The text between a Contains pattern's wildcards, folded.
const QString kFoldedText = QStringLiteral("substr(%1,2,length(%1)-2)").arg(kFoldedPattern);

// A text as a phrase of the trigram index's query language: the index's own entries say which
// texts hold it, without reading each text.
QString phrase(const QString& text) {
    return QStringLiteral("'\"'||replace(%1,'\"','\"\"')||'\"'").arg(text);
}

const QString kFoldedPhrase = phrase(kFoldedText);

// The last letters of a Contains text that a barcode branch asks the index for first.
constexpr int kTailLetters = 5;

// The table and column of a branch, and the trigram index that holds the column folded.
struct Source {
    QString table;
    QString column;
    QString trigramIndex;
};

// The rowids of the index entries that hold a Contains pattern's text, whatever their case: the
// rows that match and perhaps a few more (the index folds letters that the pattern does not).
QString candidateRows(const Source& source) {
    return QStringLiteral("SELECT rowid AS r FROM %1 WHERE %1 MATCH %2").arg(source.trigramIndex, kFoldedPhrase);
}

QString candidates(const QString& name) {
    return name + QStringLiteral("_m");
}

QString narrowCandidates(const QString& name) {
    return name + QStringLiteral("_t");
}

// A phrase costs the index a walk of each of its trigrams' entries: a text of ten digits costs
// about three times one of five, and a description's words about as much as all their rows. Every
// row that holds the whole text holds any part of it, so a branch may ask first for a part that
// fewer rows hold (name_t), while the text is longer than a given length. Its rows serve as the
// candidates while they are fewer than kFew; otherwise the whole text is asked for, as it is at
// once when it is no longer.
QString narrowRows(const Source& source, const QString& match, int longerThan) {
    return QStringLiteral("SELECT rowid AS r FROM %1 WHERE %1 MATCH %2 LIMIT (SELECT CASE WHEN length(%3)>%4 "
                          "THEN %5 ELSE 0 END)")
        .arg(source.trigramIndex, match, kFoldedText)
        .arg(longerThan)
        .arg(kFew);
}

// Barcodes' digits are spread evenly, so five in a row are held by about a hundred of a million:
// a barcode branch asks for the last kTailLetters letters (the last, as barcodes share their
// first: 869...).
QString tailRows(const Source& source) {
    return narrowRows(source, phrase(QStringLiteral("substr(%1,-%2)").arg(kFoldedText).arg(kTailLetters)),
                      kTailLetters);
}

// Descriptions repeat words: five letters of theirs are often held by thousands, and a phrase of
// the common words of a long text ("SÜZME PEYNİR 600") walks tens of thousands of entries for
// each trigram. Every row that holds the text holds any three letters of it, and asking for two
// alone walks only their entries: the text's first three letters, and the three around the first
// space between a word and a number ("R 6"), as a product's name meets its size there and few
// rows hold that meeting; a text without one gives its last three letters, far from its first.
QString endsRows(const Source& source) {
    const QString nameMeetsSize =
        QStringLiteral("(WITH RECURSIVE at(i) AS (SELECT 2 UNION ALL SELECT i+1 FROM at WHERE i<length(%1)-1) SELECT "
                       "substr(%1,i-1,3) FROM at WHERE substr(%1,i,1)=' ' AND substr(%1,i-1,1) NOT GLOB '[0-9 ]' AND "
                       "substr(%1,i+1,1) GLOB '[0-9]' ORDER BY i LIMIT 1)")
            .arg(kFoldedText);
    return narrowRows(source,
                      phrase(QStringLiteral("substr(%1,1,3)").arg(kFoldedText)) + QStringLiteral("||' AND '||") +
                          phrase(QStringLiteral("coalesce(%1,substr(%2,-3))").arg(nameMeetsSize, kFoldedText)),
                      kLongContainsLetters);
}

QString wholeCandidates(const QString& name) {
    return name + QStringLiteral("_w");
}

// Whether a branch that may ask for a part first asks for the whole text instead.
QString asksForTheWholeText(const QString& name, int longerThan) {
    return QStringLiteral("length(%1)<=%2 OR (SELECT COUNT(*) FROM %3)>=%4")
        .arg(kFoldedText)
        .arg(longerThan)
        .arg(narrowCandidates(name))
        .arg(kFew);
}

// The rows holding the whole text (name_w), asked for only when the part's rows do not serve.
QString wholeRows(const Source& source, const QString& name, int longerThan) {
    return QStringLiteral("%1 LIMIT (SELECT CASE WHEN %2 THEN %3 ELSE 0 END)")
        .arg(candidateRows(source), asksForTheWholeText(name, longerThan), QString::number(kFew));
}

// The candidates of a branch that asks for a part first: name_t's rows, or name_w's. Read where
// they are kept rather than copied once more (a copy of 2,000 rows costs about half a millisecond).
QString narrowOrWholeRows(const QString& name, int longerThan) {
    return QStringLiteral("SELECT * FROM (SELECT r FROM %1 LIMIT (SELECT CASE WHEN %2 THEN 0 ELSE %3 END)) "
                          "UNION ALL SELECT r FROM %4")
        .arg(narrowCandidates(name), asksForTheWholeText(name, longerThan), QString::number(kFew),
             wholeCandidates(name));
}

// The rowids of the source's rows whose column matches a pattern that does not hold a Contains
// text, read from an index.
QString matchingRows(const Source& source, PatternStart start) {
    if (start == PatternStart::Wildcard)
        return QStringLiteral("SELECT rowid AS r FROM %1 WHERE %2 LIKE %3")
            .arg(source.trigramIndex, source.column, kFoldedPattern);
    const QString folded = turkishFoldedSql(source.column);
    return QStringLiteral("SELECT rowid AS r FROM %1 WHERE %2>=%3 AND %2<%3||char(1114111) AND %2 LIKE %4")
        .arg(source.table, folded, kFoldedPrefix, kFoldedPattern);
}

// A walk, and a branch checking its candidates, test many rows: the GLOB form of the pattern
// tests them without folding each one (folding a text costs more than reading its row).
const QString kGlobPattern = turkishGlobSql(QStringLiteral(":pDesen"));

QString columnMatches(const QString& column, const QString& globPattern = kGlobPattern) {
    return column + QStringLiteral(" GLOB ") + globPattern;
}

// The forms of a Contains text build the GLOB form once, as the one row of their first table
// (globbed), which each check reads: built at each of its checks it cost the long form about half
// a millisecond. The other forms, whose ranges need no check, build it where a walk needs it.
const QString kGlobbedOnce = QStringLiteral("globbed(p) AS MATERIALIZED (SELECT %1)").arg(kGlobPattern);
const QString kGlobbed = QStringLiteral("(SELECT p FROM globbed)");

// The description branch's walk for a Contains pattern checks each card's description. The GLOB
// form begins with a wildcard and a letter's class, which SQLite tries at every character of every
// text: about a microsecond a description, 1.8 ms of the 1,600 cards the walk for "%kraker" reads,
// nearly all of which do not match. The LIKE filter, which every matching text passes, rules out
// nearly all the others at a fraction of that; the GLOB then decides on the few it lets through.
// (Built where the walk needs it, it is built only when the walk runs. On the short codes, and on
// the candidates a few arm checks, nearly all of which match, the filter would only add its cost.)
QString descriptionMatchesGlobbed(const QString& column) {
    return column + QStringLiteral(" LIKE ") + turkishLikeFilterSql(QStringLiteral(":pDesen")) +
           QStringLiteral(" AND ") + columnMatches(column, kGlobbed);
}

QString globPatternOf(PatternStart start) {
    return isContains(start) ? kGlobbed : kGlobPattern;
}

struct Branch {
    QString name;  // its count's column in the hits table; its first kFew rows from an index are name_r
    QString range; // the rows of the branch's table that match, from an index
    QString few;   // rows from the cards of name_r (of name_m for a Contains pattern; of name_s if sorted)
    QString many;  // rows from the walk in code order
    QString candidates; // for a Contains pattern: the candidates, which the count reads instead
    QString sorted;     // if set, the few rows sorted before the few arm reads them, as name_s
    QString narrow;     // if set, the rows holding a part of a Contains text, as name_t, read first
    QString whole;      // with narrow: the rows holding the whole text when name_t's do not serve, as name_w
};

QString sortedRows(const QString& name) {
    return name + QStringLiteral("_s");
}

QString firstRangeRows(const QString& name) {
    return name + QStringLiteral("_r");
}

// The rows a branch takes when its index holds few entries: those of name_r, or for a Contains
// pattern the candidates of name_m.
QString fewSource(const QString& name, PatternStart start) {
    return isContains(start) ? candidates(name) : firstRangeRows(name);
}

QString checkedOnTheRow(const QString& column, PatternStart start) {
    return isContains(start) ? QStringLiteral(" AND ") + columnMatches(column, kGlobbed) : QString();
}

// The rows of a card branch's few arm: the cards of name_r, or for a Contains pattern of the
// candidates of name_m, each checked on the row the branch reads anyway (a candidate may hold the
// text's letters in another case than the pattern allows), with their barcodes.
// A long Contains text's candidates are up to kFew, and the check (a GLOB with a class for each
// letter) and a barcode look-up each cost about as much as reading the card. So the candidates are
// sorted by code first (the sort holds each card's code and rowid alone: a card checked is read
// once more, which costs less than carrying every candidate's description through the sort) and
// checked in that order until the 25th card that matches; only those cards' barcodes are looked up
// (each card has a row at least, and codes are unique, so the arm's first 25 rows are among
// theirs). The sorted rows' LIMIT cuts nothing but keeps SQLite from merging them into the checking
// select, which then reads them in code order from a co-routine, and the CROSS JOIN keeps them the
// outer loop.
// (For a shorter text or a range the sort costs more than it saves.)
QString fewCardRows(const QString& name, const QString& column, PatternStart start) {
    if (start != PatternStart::LongContains)
        return kRowKey + fewSource(name, start) + QStringLiteral(" AS C CROSS JOIN STKKART AS STOK ON STOK.rowid=C.r") +
               kWithBarcodes + QStringLiteral(" WHERE +STOK.STKOZKOD2=:pDepartman") +
               checkedOnTheRow(QStringLiteral("STOK.") + column, start);
    return QStringLiteral("SELECT K.c, ZEO.rowid, K.k FROM (SELECT S.c, S.k FROM (SELECT STOK.rowid AS c, STOK.STKKOD "
                          "AS k FROM %1 AS C CROSS JOIN STKKART AS STOK ON STOK.rowid=C.r WHERE "
                          "+STOK.STKOZKOD2=:pDepartman ORDER BY 2 LIMIT %2) AS S CROSS JOIN STKKART AS T ON "
                          "T.rowid=S.c WHERE %3 LIMIT 25) AS K LEFT JOIN STKBARKOD AS ZEO ON ZEO.STKBARSTKKOD=K.k")
        .arg(fewSource(name, start), QString::number(kFew), columnMatches(QStringLiteral("T.") + column, kGlobbed));
}

// The card's own column matches: all the card's rows match, within the department. A description
// branch asks for a long Contains text's ends first.
enum class CardColumn { Code, Description, SpecialCode };

Branch cardBranch(const QString& name, const QString& column, PatternStart start, CardColumn kind) {
    const bool walkFromPrefix = kind == CardColumn::Code && start == PatternStart::Prefix;
    const bool endsFirst = kind == CardColumn::Description && start == PatternStart::LongContains;
    const Source source{QStringLiteral("STKKART"), column, column + QStringLiteral("ARA")};
    const bool contains = isContains(start);
    // The unary + keeps the planner off an index for that term, so each way reads as intended.
    return {name, contains ? QString() : matchingRows(source, start),
            fewCardRows(name, column, start),
            kRowKey + QStringLiteral("STKKART AS STOK") + kWithBarcodes +
                QStringLiteral(" WHERE STOK.STKOZKOD2=:pDepartman AND ") +
                (kind == CardColumn::Description && contains
                     ? descriptionMatchesGlobbed(QStringLiteral("STOK.") + column)
                     : columnMatches(QStringLiteral("STOK.") + column, globPatternOf(start))) +
                (walkFromPrefix ? QStringLiteral(" AND STOK.STKKOD>=") + kLowestCode : QString()),
            endsFirst  ? narrowOrWholeRows(name, kLongContainsLetters)
            : contains ? candidateRows(source)
                       : QString(),
            QString(), endsFirst ? endsRows(source) : QString(),
            endsFirst ? wholeRows(source, name, kLongContainsLetters) : QString()};
}

// A barcode matches: only that barcode's row matches. The few rows are sorted by their card's code
// from the barcode rows alone (bar_s); then each finds its card, in the department on the
// (STKOZKOD2, STKKOD) index (one seek, and a card of another department is not found), until the
// 25th. bar_s's LIMIT cuts nothing (its source holds at most kFew rows) but keeps SQLite from
// merging it into the join and dropping its ORDER BY: it becomes a co-routine, and the CROSS JOIN
// keeps it the outer loop, so the cards come in code order. The branches' test against the plain
// form, with cards of other departments among the matches, holds this order.
Branch barcodeBranch(PatternStart start, bool inDepartment) {
    const Source source{QStringLiteral("STKBARKOD"), QStringLiteral("STKBARKOD"), QStringLiteral("STKBARKODARA")};
    const bool contains = isContains(start);
    const QString name = QStringLiteral("bar");
    return {name, contains ? QString() : matchingRows(source, start),
            QStringLiteral("SELECT * FROM (SELECT STOK.rowid, B.zr, STOK.STKKOD FROM ") + sortedRows(name) +
                QStringLiteral(" AS B CROSS JOIN STKKART AS STOK ON ") +
                (inDepartment ? QStringLiteral("STOK.STKOZKOD2=:pDepartman AND ") : QString()) +
                QStringLiteral("STOK.STKKOD=B.k LIMIT 25)"),
            kRowKey + QStringLiteral("STKKART AS STOK JOIN STKBARKOD AS ZEO ON ZEO.STKBARSTKKOD=STOK.STKKOD WHERE ") +
                columnMatches(QStringLiteral("ZEO.STKBARKOD"), globPatternOf(start)) +
                (inDepartment ? QStringLiteral(" AND STOK.STKOZKOD2=:pDepartman") : QString()),
            contains ? narrowOrWholeRows(name, kTailLetters) : QString(),
            QStringLiteral("SELECT ZEO.rowid AS zr, ZEO.STKBARSTKKOD AS k FROM ") +
                fewSource(name, start) + QStringLiteral(" AS C CROSS JOIN STKBARKOD AS ZEO ON ZEO.rowid=C.r") +
                (contains ? QStringLiteral(" WHERE ") + columnMatches(QStringLiteral("ZEO.STKBARKOD"), kGlobbed) : QString()) +
                QStringLiteral(" ORDER BY 2,1 LIMIT %1").arg(kFew),
            contains ? tailRows(source) : QString(), contains ? wholeRows(source, name, kTailLetters) : QString()};
}

std::vector<Branch> branches(SearchField field, PatternStart start) {
    switch (field) {
    case SearchField::Text:
        return {cardBranch(QStringLiteral("kod"), QStringLiteral("STKKOD"), start, CardColumn::Code),
                cardBranch(QStringLiteral("cinsi"), QStringLiteral("STKCINSI"), start, CardColumn::Description),
                barcodeBranch(start, true)};
    case SearchField::SpecialCode:
        return {cardBranch(QStringLiteral("ozkod"), QStringLiteral("STKOZKOD1"), start, CardColumn::SpecialCode)};
    case SearchField::Barcode:
        break;
    }
    return {barcodeBranch(start, false)};
}

// One way of a branch: its first 25 row keys, or none when the branch's count says the other way.
QString arm(const QString& rows, const QString& name, const QString& comparison) {
    return QStringLiteral("SELECT * FROM (") + rows +
           QStringLiteral(" ORDER BY 3,2 LIMIT (SELECT CASE WHEN %1%2%3 THEN 25 ELSE 0 END FROM hits))")
               .arg(name, comparison)
               .arg(kFew);
}

// For the text field with a plain prefix it reads (F(x) standing for x folded, P for :pDesen):
//   WITH globbed(p) AS MATERIALIZED (SELECT <the pattern's GLOB form>),
//       kod_r AS MATERIALIZED (<kod range> LIMIT 2000), cinsi_r AS MATERIALIZED (<cinsi range>
//       LIMIT 2000), bar_r AS MATERIALIZED (<bar range> LIMIT 2000), bar_s AS (SELECT ZEO.rowid AS
//       zr, ZEO.STKBARSTKKOD AS k FROM bar_r AS C CROSS JOIN STKBARKOD AS ZEO ON ZEO.rowid=C.r
//       ORDER BY 2,1 LIMIT 2000),
//   hits(kod,cinsi,bar) AS MATERIALIZED (SELECT (SELECT COUNT(*) FROM kod_r),(SELECT COUNT(*)
//       FROM cinsi_r),(SELECT COUNT(*) FROM bar_r)),
//   chosen(kart,bar,kod) AS (<the six arms, each "SELECT * FROM (<rows> ORDER BY 3,2 LIMIT
//       (SELECT CASE WHEN kod<2000 THEN 25 ELSE 0 END FROM hits))", joined by UNION>
//       ORDER BY 3,2 LIMIT 25)
//   select <columns> FROM chosen CROSS JOIN STKKART AS STOK ON STOK.rowid=chosen.kart LEFT JOIN
//       STKBARKOD AS ZEO ON ZEO.rowid=chosen.bar ORDER BY chosen.kod,chosen.bar
// where a walk tests "<column> GLOB (SELECT p FROM globbed)" and a range is "SELECT rowid AS r FROM
// STKKART WHERE F(STKCINSI)>=<F(P) before its first wildcard> AND F(STKCINSI)<<the same>||
// char(1114111) AND F(STKCINSI) LIKE F(P)", and for a pattern that begins with a wildcard "SELECT
// rowid AS r FROM STKCINSIARA WHERE STKCINSI LIKE F(P)".
// A Contains pattern counts cinsi_m, "SELECT rowid AS r FROM STKCINSIARA WHERE STKCINSIARA MATCH
// <F(P)'s text as a phrase> LIMIT 2000", and its few arm reads the cards of cinsi_m and adds
// "AND STOK.STKCINSI GLOB (SELECT p FROM globbed)" to the department's term. In the form for a
// text of more than nine letters (LongContains) cinsi_m is built like bar_m below, from cinsi_t,
// the rows holding the text's first three letters and the three where a word meets a number
// ('"<first>" AND "<those>"'), and a card branch's few arm reads "SELECT K.c, ZEO.rowid, K.k FROM
// (SELECT S.c, S.k FROM (SELECT STOK.rowid AS c, STOK.STKKOD AS k FROM cinsi_m AS C CROSS JOIN
// STKKART AS STOK ON STOK.rowid=C.r WHERE +STOK.STKOZKOD2=:pDepartman ORDER BY 2 LIMIT 2000) AS S
// CROSS JOIN STKKART AS T ON T.rowid=S.c WHERE T.STKCINSI GLOB (SELECT p FROM globbed) LIMIT 25)
// AS K LEFT JOIN STKBARKOD AS ZEO ON ZEO.STKBARSTKKOD=K.k". bar_s then reads bar_m and checks
// "ZEO.STKBARKOD GLOB (SELECT p FROM globbed)". bar_m is there, NOT MATERIALIZED, "SELECT * FROM
// (SELECT r FROM bar_t LIMIT (SELECT CASE WHEN <W> THEN 0 ELSE 2000 END)) UNION ALL SELECT r FROM
// bar_w", where bar_t AS MATERIALIZED holds the rowids of the text's last five letters' phrase, up
// to 2000 when the text is longer (none otherwise), bar_w AS MATERIALIZED "<the phrase's rowids>
// LIMIT (SELECT CASE WHEN <W> THEN 2000 ELSE 0 END)", and W is "length(<the text>)<=5 OR (SELECT
// COUNT(*) FROM bar_t)>=2000".
// The description branch's walk for a Contains pattern tests the text's LIKE filter before the
// GLOB (see descriptionMatchesGlobbed).
QString filtered(SearchField field, PatternStart start) {
    QStringList ranges, counts, names, arms;
    for (const Branch& branch : branches(field, start)) {
        names << branch.name;
        if (branch.candidates.isEmpty()) {
            ranges << firstRangeRows(branch.name) + QStringLiteral(" AS MATERIALIZED (") + branch.range +
                          QStringLiteral(" LIMIT %1)").arg(kFew);
            counts << QStringLiteral("(SELECT COUNT(*) FROM ") + firstRangeRows(branch.name) + QLatin1Char(')');
        } else {
            // Fewer than kFew candidates means fewer than kFew matches, all of them among the
            // candidates, which the branch then checks on its own rows.
            if (branch.narrow.isEmpty()) {
                ranges << candidates(branch.name) + QStringLiteral(" AS MATERIALIZED (") + branch.candidates +
                              QStringLiteral(" LIMIT %1)").arg(kFew);
            } else {
                ranges << narrowCandidates(branch.name) + QStringLiteral(" AS MATERIALIZED (") + branch.narrow +
                              QLatin1Char(')')
                       << wholeCandidates(branch.name) + QStringLiteral(" AS MATERIALIZED (") + branch.whole +
                              QLatin1Char(')')
                       << candidates(branch.name) + QStringLiteral(" AS NOT MATERIALIZED (") +
                              branch.candidates + QLatin1Char(')');
            }
            counts << QStringLiteral("(SELECT COUNT(*) FROM ") + candidates(branch.name) + QLatin1Char(')');
        }
        if (!branch.sorted.isEmpty())
            ranges << sortedRows(branch.name) + QStringLiteral(" AS (") + branch.sorted + QLatin1Char(')');
        arms << arm(branch.few, branch.name, QStringLiteral("<"))
             << arm(branch.many, branch.name, QStringLiteral(">="));
    }
    if (isContains(start))
        ranges.prepend(kGlobbedOnce);
    return QStringLiteral("WITH ") + ranges.join(QLatin1Char(',')) + QStringLiteral(", hits(") +
           names.join(QLatin1Char(',')) +
           QStringLiteral(") AS MATERIALIZED (SELECT ") + counts.join(QLatin1Char(',')) +
           QStringLiteral("), chosen(kart,bar,kod) AS (") + arms.join(QStringLiteral(" UNION ")) +
           QStringLiteral(" ORDER BY 3,2 LIMIT 25) select ") + columns(field) +
           QStringLiteral(
               " FROM chosen CROSS JOIN STKKART AS STOK ON STOK.rowid=chosen.kart LEFT JOIN STKBARKOD AS "
               "ZEO ON ZEO.rowid=chosen.bar ORDER BY chosen.kod,chosen.bar");
}

// The plain walk in code order, which stops at the 25th row: the quickest way for a pattern that
// begins with a wildcard but holds no three letters in a row for the trigram index to read.
QString walked(SearchField field) {
    const QString filter =
        field == SearchField::Text
            ? QStringLiteral("(%1 OR %2 OR %3) AND STOK.STKOZKOD2=:pDepartman")
                  .arg(columnMatches(QStringLiteral("ZEO.STKBARKOD")), columnMatches(QStringLiteral("STOK.STKKOD")),
                       columnMatches(QStringLiteral("STOK.STKCINSI")))
        : field == SearchField::SpecialCode
            ? columnMatches(QStringLiteral("STOK.STKOZKOD1")) + QStringLiteral(" AND STOK.STKOZKOD2=:pDepartman")
            : columnMatches(QStringLiteral("ZEO.STKBARKOD"));
    return QStringLiteral("select ") + columns(field) + QStringLiteral(" FROM STKKART AS STOK") + kWithBarcodes +
           QStringLiteral(" WHERE ") + filter + QStringLiteral(" ORDER BY STOK.STKKOD, ZEO.rowid LIMIT 25");
}

const QString& generated(SearchField field, PatternStart start) {
    static const std::array<QString, 12> texts = [] {
        std::array<QString, 12> all;
        for (const PatternStart way :
             {PatternStart::Prefix, PatternStart::Wildcard, PatternStart::Contains, PatternStart::LongContains})
            for (const SearchField each : {SearchField::Text, SearchField::SpecialCode, SearchField::Barcode})
                all[std::size_t(way) * 3 + std::size_t(each)] = filtered(each, way);
        return all;
    }();
    return texts[std::size_t(start) * 3 + std::size_t(field)];
}

} // namespace

const QString& sqliteOpenStartFiltered(SearchField field) {
    return generated(field, PatternStart::Wildcard);
}

const QString& sqliteContainsFiltered(SearchField field) {
    return generated(field, PatternStart::Contains);
}

const QString& sqliteLongContainsFiltered(SearchField field) {
    return generated(field, PatternStart::LongContains);
}

const QString& sqlitePrefixFiltered(SearchField field) {
    return generated(field, PatternStart::Prefix);
}

const QString& sqliteWalkFiltered(SearchField field) {
    static const std::array<QString, 3> texts{walked(SearchField::Text), walked(SearchField::SpecialCode),
                                              walked(SearchField::Barcode)};
    return byField(texts, field);
}

std::vector<SqlText> stockCardDeletion() {
    const auto sameOnBoth = [](const QString& text) { return SqlText{text, text}; };
    return {sameOnBoth(QStringLiteral("DELETE FROM STKKART WHERE STKKOD=:pKOD ")),
            sameOnBoth(QStringLiteral("DELETE FROM STKBARKOD WHERE STKBARSTKKOD=:pKOD ")),
            sameOnBoth(QStringLiteral("DELETE FROM STKFIYAT WHERE STKFIYSTKKOD=:pKOD "))};
}

StatementList productSearchStatements() {
    const std::pair<const char*, SearchField> fields[] = {
        {"text", SearchField::Text}, {"special code", SearchField::SpecialCode}, {"barcode", SearchField::Barcode}};
    const QString depot = QStringLiteral("Merkez Depo");
    StatementList list;
    for (const auto& [name, field] : fields) {
        const QString prefix = QStringLiteral("search %1: ").arg(QLatin1String(name));
        const SearchStatement filtered = filteredSearch(field, QStringLiteral("SÜT"), depot, QString());
        list.push_back({prefix + QStringLiteral("filtered"), filtered.text, filtered.bindings});
        // The embedded database's other two ways of the same search; SQL Server has one.
        const std::pair<const char*, QString> otherWays[] = {{"contains", QStringLiteral("%SÜT")},
                                                             {"long contains", QStringLiteral("%SÜZME PEYNİR 600")},
                                                             {"open start", QStringLiteral("%SÜT%A")},
                                                             {"walk", QStringLiteral("%S")}};
        for (const auto& [way, typed] : otherWays) {
            SearchStatement other = filteredSearch(field, typed, depot, QString());
            other.text.sqlServer.clear();
            list.push_back({prefix + QLatin1String(way), other.text, other.bindings});
        }
        const SearchStatement fallback = fallbackSearch(field, depot, QString());
        list.push_back({prefix + QStringLiteral("emptied"), fallback.text, fallback.bindings});
    }
    int step = 0;
    for (const SqlText& deletion : stockCardDeletion()) {
        list.push_back(NamedStatement(QStringLiteral("card deletion %1").arg(++step), deletion,
                                      {{QStringLiteral(":pKOD"), QStringLiteral("STK00001")}})
                           .changingData());
    }
    return list;
}

} // namespace mirvak::searchsql
