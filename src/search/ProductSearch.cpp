#include "search/ProductSearch.h"

#include "data/EntryText.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mirvak {

namespace {

const QString kPattern = QStringLiteral(":pDesen");
const QString kDepot = QStringLiteral(":pDepo");
const QString kDepartment = QStringLiteral(":pDepartman");

// The select list is fragment A, the depot, fragment B, the depot again and the field's fragment C;
// the depot travels as the bound :pDepo in both places.
namespace sqlserver {

const QString kFragmentA =
    QStringLiteral("STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as Birim,"
                   "(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
                   "STKHARANADEPO=:pDepo");
const QString kFragmentB = QStringLiteral(" AND STKHARGCFLAG=1)-"
                                          "(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE "
                                          "STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo");
const QString kFragmentCStart = QStringLiteral(
    " AND STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,STKOZKOD3 as OzelKod3,"
    "STKOZKOD4 as OzelKod4,STKOZKOD5 as OzelKod5,"
    "(SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO) AS Kdv,");
// The text search shows the card's VAT rate from the master database like the code searches do.
const QString kTextFragmentC =
    kFragmentCStart +
    QStringLiteral(
        "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
        "STKFIYNO=ZEO.STKBARFIYTIP)AS Fiyat1,"
        "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,"
        "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat3,"
        "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4"
        " FROM STKBARKOD AS ZEO RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD ");
const QString kCodeFragmentC =
    kFragmentCStart +
    QStringLiteral(
        "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS Fiyat1,"
        "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,"
        "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=3)AS Fiyat3,"
        "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS Fiyat4"
        " FROM STKBARKOD AS ZEO RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD ");

const QString kTextTail = QStringLiteral(" Where (STKBARKOD Like :pDesen OR STKKOD Like :pDesen OR STKCINSI "
                                         "Like :pDesen) and  STKOZKOD2=:pDepartman"
                                         " ORDER BY STKKOD");
const QString kSpecialCodeTail =
    QStringLiteral(" Where STKOZKOD1 Like :pDesen  and  STKOZKOD2=:pDepartman  ORDER BY STKKOD");
const QString kBarcodeTail = QStringLiteral(" Where STKBARKOD Like :pDesen   ORDER BY STKKOD");
const QString kFallbackTail = QStringLiteral("  WHERE STKOZKOD2=:pDepartman order by STKKOD");

QString selectList(SearchField field) {
    return kFragmentA + kFragmentB + (field == SearchField::Text ? kTextFragmentC : kCodeFragmentC);
}

QString filtered(SearchField field) {
    const QString& tail = field == SearchField::Text          ? kTextTail
                          : field == SearchField::SpecialCode ? kSpecialCodeTail
                                                              : kBarcodeTail;
    return QStringLiteral("select TOP 25 ") + selectList(field) + tail;
}

QString fallback(SearchField field) {
    return QStringLiteral("select TOP 25 ") + selectList(field) + kFallbackTail;
}

} // namespace sqlserver

namespace sqlite {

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

// Rows of one card with several barcodes come in the order the barcodes were added.
const QString kOrder = QStringLiteral(" ORDER BY STKKOD, ZEO.rowid LIMIT 25");

// The left join from the card keeps one row per barcode and one barcode-less row per card
// without one, as the right join from the barcode table does. Walked in code order (the
// (STKOZKOD2, STKKOD) index or the card key) it stops at the 25th row.
QString plain(SearchField field, const QString& where) {
    return QStringLiteral("select ") + columns(field) +
           QStringLiteral(" FROM STKKART as STOK LEFT JOIN STKBARKOD AS ZEO ON STKKOD=STKBARSTKKOD WHERE ") +
           where + kOrder;
}

QString fallback(SearchField field) {
    return plain(field, QStringLiteral("STKOZKOD2=:pDepartman"));
}

QString plainFiltered(SearchField field) {
    switch (field) {
    case SearchField::Text:
        return plain(field, QStringLiteral("(STKBARKOD Like :pDesen OR STKKOD Like :pDesen OR STKCINSI Like "
                                           ":pDesen) and STKOZKOD2=:pDepartman"));
    case SearchField::SpecialCode:
        return plain(field, QStringLiteral("STKOZKOD1 Like :pDesen and STKOZKOD2=:pDepartman"));
    case SearchField::Barcode:
        break;
    }
    return plain(field, QStringLiteral("STKBARKOD Like :pDesen"));
}

// A prefix search on a million cards. The plain form (the OR of the LIKEs over the join, ordered
// by stock code) walks the cards in code order and is quick while matches are dense, but reads
// every card when few or none match. So each way a row can match (a branch) is answered in the
// way that suits it, and the branches' first rows are merged:
// - a branch whose NOCASE prefix range holds fewer than kFew index entries (counted first, up to
//   kFew) takes its cards from that range and sorts them;
// - a denser branch walks the cards in code order and stops at its 25th row; matches are then at
//   least kFew in a million, so the walk is short.
// The first 25 rows of the union are among the first 25 of each branch, so the merged rows are
// those of the plain form, in the same order.
constexpr int kFew = 2000;

const QString kRowKey = QStringLiteral("SELECT STOK.rowid, ZEO.rowid, STOK.STKKOD FROM ");
const QString kWithBarcodes = QStringLiteral(" LEFT JOIN STKBARKOD AS ZEO ON ZEO.STKBARSTKKOD=STOK.STKKOD");
// The plain text before the first wildcard: no code below it (in binary order) can match the
// pattern, as LIKE only lets a letter match its lower case, which sorts higher.
const QString kLiteralPrefix = QStringLiteral(
    "substr(:pDesen,1,CASE WHEN instr(:pDesen,'_') BETWEEN 1 AND instr(:pDesen,'%') THEN instr(:pDesen,'_') "
    "ELSE instr(:pDesen,'%') END-1)");

struct Branch {
    QString name;  // its count's column in the hits table
    QString range; // the NOCASE prefix range: "SELECT ... WHERE <column> LIKE :pDesen"
    QString few;   // rows from the cards of the range
    QString many;  // rows from the walk in code order
};

// The card's own column begins with the pattern: all the card's rows match, within the department.
Branch cardBranch(const QString& name, const QString& column, const QString& walkFrom = {}) {
    const QString range =
        QStringLiteral("SELECT rowid AS r FROM STKKART WHERE ") + column + QStringLiteral(" LIKE :pDesen");
    // The unary + keeps the planner off an index for that term, so each way reads as intended.
    return {name, range,
            kRowKey + QLatin1Char('(') + range +
                QStringLiteral(") AS C CROSS JOIN STKKART AS STOK ON STOK.rowid=C.r") + kWithBarcodes +
                QStringLiteral(" WHERE +STOK.STKOZKOD2=:pDepartman"),
            kRowKey + QStringLiteral("STKKART AS STOK") + kWithBarcodes +
                QStringLiteral(" WHERE STOK.STKOZKOD2=:pDepartman AND +STOK.") + column +
                QStringLiteral(" LIKE :pDesen") +
                (walkFrom.isEmpty() ? QString() : QStringLiteral(" AND STOK.STKKOD>=") + walkFrom)};
}

// A barcode begins with the pattern: only that barcode's row matches.
Branch barcodeBranch(bool inDepartment) {
    const QString range = QStringLiteral("SELECT rowid AS r FROM STKBARKOD WHERE STKBARKOD LIKE :pDesen");
    return {QStringLiteral("bar"), range,
            kRowKey +
                QStringLiteral("STKBARKOD AS ZEO CROSS JOIN STKKART AS STOK ON STOK.STKKOD=ZEO.STKBARSTKKOD "
                               "WHERE ZEO.STKBARKOD LIKE :pDesen") +
                (inDepartment ? QStringLiteral(" AND +STOK.STKOZKOD2=:pDepartman") : QString()),
            kRowKey +
                QStringLiteral("STKKART AS STOK JOIN STKBARKOD AS ZEO ON ZEO.STKBARSTKKOD=STOK.STKKOD "
                               "WHERE +ZEO.STKBARKOD LIKE :pDesen") +
                (inDepartment ? QStringLiteral(" AND STOK.STKOZKOD2=:pDepartman") : QString())};
}

std::vector<Branch> branches(SearchField field) {
    switch (field) {
    case SearchField::Text:
        return {cardBranch(QStringLiteral("kod"), QStringLiteral("STKKOD"), kLiteralPrefix),
                cardBranch(QStringLiteral("cinsi"), QStringLiteral("STKCINSI")), barcodeBranch(true)};
    case SearchField::SpecialCode:
        return {cardBranch(QStringLiteral("ozkod"), QStringLiteral("STKOZKOD1"))};
    case SearchField::Barcode:
        break;
    }
    return {barcodeBranch(false)};
}

// One way of a branch: its first 25 row keys, or none when the branch's count says the other way.
QString arm(const QString& rows, const QString& name, const QString& comparison) {
    return QStringLiteral("SELECT * FROM (") + rows +
           QStringLiteral(" ORDER BY 3,2 LIMIT (SELECT CASE WHEN %1%2%3 THEN 25 ELSE 0 END FROM hits))")
               .arg(name, comparison)
               .arg(kFew);
}

QString prefixFiltered(SearchField field) {
    QStringList counts, names, arms;
    for (const Branch& branch : branches(field)) {
        names << branch.name;
        counts << QStringLiteral("(SELECT COUNT(*) FROM (") + branch.range +
                      QStringLiteral(" LIMIT %1))").arg(kFew);
        arms << arm(branch.few, branch.name, QStringLiteral("<"))
             << arm(branch.many, branch.name, QStringLiteral(">="));
    }
    return QStringLiteral("WITH hits(") + names.join(QLatin1Char(',')) +
           QStringLiteral(") AS MATERIALIZED (SELECT ") + counts.join(QLatin1Char(',')) +
           QStringLiteral("), chosen(kart,bar,kod) AS (") + arms.join(QStringLiteral(" UNION ")) +
           QStringLiteral(" ORDER BY 3,2 LIMIT 25) select ") + columns(field) +
           QStringLiteral(
               " FROM chosen CROSS JOIN STKKART AS STOK ON STOK.rowid=chosen.kart LEFT JOIN STKBARKOD AS "
               "ZEO ON ZEO.rowid=chosen.bar ORDER BY chosen.kod,chosen.bar");
}

// A pattern that begins with a wildcard has no prefix range to read: the plain walk in code
// order, which stops at the 25th row of any branch, is then the quickest.
QString filtered(SearchField field, const QString& pattern) {
    const bool openStart = pattern.startsWith(QLatin1Char('%')) || pattern.startsWith(QLatin1Char('_'));
    return openStart ? plainFiltered(field) : prefixFiltered(field);
}

} // namespace sqlite

// A live field that holds nothing gives the empty text, never NULL, so "equals the empty
// department" still matches cards whose special code 2 is empty.
QString textValue(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

std::optional<double> optionalNumber(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

} // namespace

QString asciiUpper(const QString& text) {
    QString upper = text;
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

SearchStatement filteredSearch(SearchField field, const QString& typed, const QString& depot,
                               const QString& department) {
    const QString pattern = asciiUpper(withoutControlCharacters(typed)) + QLatin1Char('%');
    SearchStatement statement{{sqlserver::filtered(field), sqlite::filtered(field, pattern)},
                              {{kDepot, textValue(depot)}, {kPattern, pattern}}};
    if (field != SearchField::Barcode)
        statement.bindings.emplace_back(kDepartment, textValue(department));
    return statement;
}

SearchStatement fallbackSearch(SearchField field, const QString& depot, const QString& department) {
    return {{sqlserver::fallback(field), sqlite::fallback(field)},
            {{kDepot, textValue(depot)}, {kDepartment, textValue(department)}}};
}

std::vector<SearchRow> readSearchRows(QSqlQuery& query) {
    const QSqlRecord record = query.record();
    const int kod = record.indexOf(QStringLiteral("Kod"));
    const int barkod = record.indexOf(QStringLiteral("Barkod"));
    const int aciklama = record.indexOf(QStringLiteral("Aciklama"));
    const int birim = record.indexOf(QStringLiteral("Birim"));
    const int ozelKod = record.indexOf(QStringLiteral("OzelKod"));
    const int kdv = record.indexOf(QStringLiteral("Kdv"));
    const int fiyat1 = record.indexOf(QStringLiteral("Fiyat1"));
    const int fiyat2 = record.indexOf(QStringLiteral("Fiyat2"));
    const int fiyat3 = record.indexOf(QStringLiteral("Fiyat3"));
    const int miktar = record.indexOf(QStringLiteral("Miktar"));
    std::vector<SearchRow> rows;
    while (query.next()) {
        SearchRow row;
        row.kod = query.value(kod).toString();
        row.barkod = query.value(barkod).toString();
        row.aciklama = query.value(aciklama).toString();
        row.birim = query.value(birim).toString();
        row.ozelKod = query.value(ozelKod).toString();
        row.kdv = optionalNumber(query.value(kdv));
        row.fiyat1 = optionalNumber(query.value(fiyat1));
        row.fiyat2 = optionalNumber(query.value(fiyat2));
        row.fiyat3 = optionalNumber(query.value(fiyat3));
        row.miktar = query.value(miktar).toDouble();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::pair<SqlText, SqlBindings>> stockCardDeletion(const QString& stockCode) {
    const auto sameOnBoth = [](const QString& text) { return SqlText{text, text}; };
    const SqlBindings code{{QStringLiteral(":pKOD"), stockCode}};
    return {{sameOnBoth(QStringLiteral("DELETE FROM STKKART WHERE STKKOD=:pKOD ")), code},
            {sameOnBoth(QStringLiteral("DELETE FROM STKBARKOD WHERE STKBARSTKKOD=:pKOD ")), code},
            {sameOnBoth(QStringLiteral("DELETE FROM STKFIYAT WHERE STKFIYSTKKOD=:pKOD ")), code}};
}

} // namespace mirvak
