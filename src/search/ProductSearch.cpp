#include "search/ProductSearch.h"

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
    QStringLiteral("STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as Birim,(select "
                   "ISNULL(SUM(STKHARMIKTAR),0) "
                   "from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo");
const QString kFragmentB = QStringLiteral(
    " AND STKHARGCFLAG=1)-(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
    "STKHARANADEPO=:pDepo");
// The text search shows the card's VAT rate from the master database like the code searches do.
const QString kTextFragmentC = QStringLiteral(
    " AND STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,STKOZKOD3 as "
    "OzelKod3,STKOZKOD4 as "
    "OzelKod4,STKOZKOD5 as OzelKod5,(SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE "
    "STOK.STKGENKDVNO=KDVKISNO) AS Kdv,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD "
    "AND "
    "STKFIYNO=ZEO.STKBARFIYTIP)AS Fiyat1,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE "
    "ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
    "STKFIYITEMNO=2)AS Fiyat2,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
    "STKFIYITEMNO=1)AS Fiyat3,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
    "STKFIYITEMNO=4)AS Fiyat4 FROM STKBARKOD AS ZEO RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD ");
const QString kCodeFragmentC = QStringLiteral(
    " AND STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,STKOZKOD3 as "
    "OzelKod3,STKOZKOD4 as "
    "OzelKod4,STKOZKOD5 as OzelKod5,(SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE "
    "STOK.STKGENKDVNO=KDVKISNO) AS Kdv,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD "
    "AND "
    "STKFIYITEMNO=1)AS Fiyat1,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
    "STKFIYITEMNO=2)AS Fiyat2,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
    "STKFIYITEMNO=3)AS Fiyat3,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
    "STKFIYITEMNO=4)AS Fiyat4 FROM STKBARKOD AS ZEO RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD ");

const QString kTextTail = QStringLiteral(" Where (STKBARKOD Like :pDesen OR STKKOD Like :pDesen OR STKCINSI "
                                         "Like :pDesen) and  STKOZKOD2=:pDepartman "
                                         "ORDER BY STKKOD");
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
    "STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as Birim,(select "
    "IFNULL(SUM(STKHARMIKTAR),0) "
    "from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo AND STKHARGCFLAG=1)-(select "
    "IFNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo AND "
    "STKHARGCFLAG=2)as Miktar,STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,STKOZKOD3 as OzelKod3,STKOZKOD4 as "
    "OzelKod4,STKOZKOD5 as OzelKod5,(SELECT KDVKISORAN FROM ZEO_MASTERV8.KDVKISIM WHERE "
    "STOK.STKGENKDVNO=KDVKISNO "
    "LIMIT 1) AS Kdv,");
const QString kTextPrices = QStringLiteral(
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYNO=ZEO.STKBARFIYTIP)AS "
    "Fiyat1,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS "
    "Fiyat2,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS "
    "Fiyat3,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS "
    "Fiyat4");
const QString kCodePrices = QStringLiteral(
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=1)AS "
    "Fiyat1,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS "
    "Fiyat2,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=3)AS "
    "Fiyat3,(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=4)AS "
    "Fiyat4");
// A left join from the card keeps one row per barcode and one barcode-less row per card without one,
// as the right join from the barcode table does.
const QString kFrom =
    QStringLiteral(" FROM STKKART as STOK LEFT JOIN STKBARKOD AS ZEO ON STKKOD=STKBARSTKKOD ");

QString selectList(SearchField field) {
    return kColumns + (field == SearchField::Text ? kTextPrices : kCodePrices) + kFrom;
}

QString filtered(SearchField field) {
    const QString where =
        field == SearchField::Text
            ? QStringLiteral("WHERE (STKBARKOD Like :pDesen OR STKKOD Like :pDesen OR STKCINSI "
                             "Like :pDesen) and STKOZKOD2=:pDepartman")
        : field == SearchField::SpecialCode
            ? QStringLiteral("WHERE STKOZKOD1 Like :pDesen and STKOZKOD2=:pDepartman")
            : QStringLiteral("WHERE STKBARKOD Like :pDesen");
    return QStringLiteral("select ") + selectList(field) + where +
           QStringLiteral(" ORDER BY STKKOD LIMIT 25");
}

QString fallback(SearchField field) {
    return QStringLiteral("select ") + selectList(field) +
           QStringLiteral("WHERE STKOZKOD2=:pDepartman ORDER BY STKKOD LIMIT 25");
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
    SearchStatement statement{
        {sqlserver::filtered(field), sqlite::filtered(field)},
        {{kDepot, textValue(depot)}, {kPattern, QString(asciiUpper(typed) + QLatin1Char('%'))}}};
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
