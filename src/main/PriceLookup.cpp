#include "main/PriceLookup.h"

#include "config/AppError.h"
#include "data/Connection.h"
#include "data/EntryText.h"

#include <QSqlError>
#include <QSqlQuery>

namespace mirvak {

namespace {

// SQL Server receives the look-up as the terminal has always sent it, with the entry text and
// the depot as parameters instead of quoted literals.
const QString kSqlServerLookup = QStringLiteral(
    "select "
    "STKBARKOD AS Barkod,STKKOD as Kod,STKCINSI as Aciklama,STKBIRIM as Birim,"
    "(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo1"
    " AND STKHARGCFLAG=1)-"
    "(select ISNULL(SUM(STKHARMIKTAR),0) from STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND STKHARANADEPO=:pDepo2"
    " AND STKHARGCFLAG=2) as Miktar,"
    "STKOZKOD1 as OzelKod,STKOZKOD2 as OzelKod2,STKOZKOD3 as OzelKod3,STKOZKOD4 as OzelKod4,STKOZKOD5 as "
    "OzelKod5,"
    "(SELECT TOP 1 KDVKISORAN FROM ZEO_MASTERV8.dbo.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO) AS Kdv,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYNO=ZEO.STKBARFIYTIP)AS "
    "Fiyat1,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2)AS Fiyat2,"
    "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=3)AS Fiyat3,"
    "STKBARKATSAYI as KatSayi FROM STKBARKOD AS ZEO RIGHT JOIN STKKART as STOK ON STKKOD=STKBARSTKKOD "
    " Where STKKOD=:pKod OR ZEO.STKBARKOD=:pBarkod OR STKCINSI LIKE :pDesen "
    " ORDER BY STKKOD");

// The same rows from SQLite, shaped so that a look-up on a million cards touches only index
// entries of the cards it can match and never has to be planned again:
// - The OR across the joined tables would make SQLite scan every card, so the cards are first
//   narrowed to those that one of the three rules can match, each rule through its own index,
//   and the OR then picks the rows of those cards exactly as above. The IN list removes
//   duplicate cards itself, so the branches are joined with UNION ALL (no temporary tables).
// - The description rule reaches the NOCASE index through the range of texts that begin with
//   the pattern's part before its first wildcard (NOCASE folds ASCII letters only, as LIKE does;
//   the range ends before that part followed by U+10FFFF, a non-character no description holds).
// - A bound LIKE pattern makes SQLite prepare the statement again at every execution to try its
//   own prefix range; the pattern is therefore given as an expression (:pDesen||''), for which
//   it does not, the range above doing that work.
const QString kLiteralPrefix =
    QStringLiteral("substr(:pKod,1,min(instr(:pKod||'%','%'),instr(:pKod||'_','_'))-1)");

const QString kSqliteLookup =
    QStringLiteral(
        "SELECT ZEO.STKBARKOD AS Barkod,STOK.STKKOD AS Kod,STOK.STKCINSI AS Aciklama,STOK.STKBIRIM AS Birim,"
        "(SELECT IFNULL(SUM(STKHARMIKTAR),0) FROM STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
        "STKHARANADEPO=:pDepo1"
        " AND STKHARGCFLAG=1)-"
        "(SELECT IFNULL(SUM(STKHARMIKTAR),0) FROM STKHAR WHERE STKHARSTKKOD=STOK.STKKOD AND "
        "STKHARANADEPO=:pDepo2"
        " AND STKHARGCFLAG=2) AS Miktar,"
        "STOK.STKOZKOD1 AS OzelKod,STOK.STKOZKOD2 AS OzelKod2,STOK.STKOZKOD3 AS OzelKod3,"
        "STOK.STKOZKOD4 AS OzelKod4,STOK.STKOZKOD5 AS OzelKod5,"
        "(SELECT KDVKISORAN FROM ZEO_MASTERV8.KDVKISIM WHERE STOK.STKGENKDVNO=KDVKISNO LIMIT 1) AS Kdv,"
        "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND "
        "STKFIYNO=ZEO.STKBARFIYTIP) AS "
        "Fiyat1,"
        "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=2) AS Fiyat2,"
        "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ZEO.STKBARSTKKOD=STKFIYSTKKOD AND STKFIYITEMNO=3) AS Fiyat3,"
        "ZEO.STKBARKATSAYI AS KatSayi "
        "FROM STKKART AS STOK LEFT JOIN STKBARKOD AS ZEO ON STOK.STKKOD=ZEO.STKBARSTKKOD "
        "WHERE STOK.STKKOD IN (SELECT STKKOD FROM STKKART WHERE STKKOD=:pKod"
        " UNION ALL SELECT STKBARSTKKOD FROM STKBARKOD WHERE STKBARKOD=:pBarkod"
        " UNION ALL SELECT STKKOD FROM STKKART WHERE STKCINSI COLLATE NOCASE>=") +
    kLiteralPrefix + QStringLiteral(" AND STKCINSI COLLATE NOCASE<") + kLiteralPrefix +
    QStringLiteral("||char(1114111) AND STKCINSI LIKE (:pDesen||''))"
                   " AND (STOK.STKKOD=:pKod OR ZEO.STKBARKOD=:pBarkod OR STOK.STKCINSI LIKE (:pDesen||'')) "
                   "ORDER BY STOK.STKKOD");

// Column positions of the statement's select list (the same in both texts).
enum Column {
    Barkod,
    Kod,
    Aciklama,
    Birim,
    Miktar,
    OzelKod1,
    Kdv = OzelKod1 + 5,
    Fiyat1,
    Fiyat2,
    Fiyat3,
    KatSayi,
};

StockRow rowOf(const QSqlQuery& query) {
    StockRow row;
    row.barkod = query.value(Barkod).toString();
    row.kod = query.value(Kod).toString();
    row.aciklama = query.value(Aciklama).toString();
    row.birim = query.value(Birim).toString();
    row.miktar = query.value(Miktar);
    for (int i = 0; i < int(row.ozelKod.size()); ++i)
        row.ozelKod[std::size_t(i)] = query.value(OzelKod1 + i).toString();
    row.kdv = query.value(Kdv);
    row.fiyat1 = query.value(Fiyat1);
    row.fiyat2 = query.value(Fiyat2);
    row.fiyat3 = query.value(Fiyat3);
    row.katSayi = query.value(KatSayi);
    return row;
}

bool isBlankOrControl(QChar c) {
    return c.unicode() <= 0x20;
}

std::vector<StockRow> readRows(QSqlQuery& query, int maxRows) {
    std::vector<StockRow> rows;
    while ((maxRows < 0 || int(rows.size()) < maxRows) && query.next())
        rows.push_back(rowOf(query));
    const QSqlError error = query.lastError();
    query.finish(); // the rows not read are not wanted; the database is not held for them
    if (error.isValid())
        throw AppError(error.text());
    return rows;
}

} // namespace

QString trimmedEntry(const QString& entry) {
    const QString text = withoutControlCharacters(entry);
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

const SqlText& priceLookupSql() {
    static const SqlText text{kSqlServerLookup, kSqliteLookup};
    return text;
}

SqlBindings priceLookupBindings(const QString& text, const QString& depot) {
    return {{QStringLiteral(":pDepo1"), depot},
            {QStringLiteral(":pDepo2"), depot},
            {QStringLiteral(":pKod"), text},
            {QStringLiteral(":pBarkod"), text},
            {QStringLiteral(":pDesen"), QString(text + QLatin1Char('%'))}};
}

double StockRow::price() const {
    return fiyat1.isNull() ? 0.0 : fiyat1.toDouble();
}

PriceLookup::PriceLookup(Connection& connection) : m_connection(connection) {
}

PriceLookup::~PriceLookup() = default;

std::vector<StockRow> PriceLookup::rows(const QString& text, const QString& depot, int maxRows) {
    const SqlBindings bindings = priceLookupBindings(text, depot);
    if (std::optional<std::vector<StockRow>> rows = rowsFromPrepared(bindings, maxRows))
        return std::move(*rows);
    // The kept statement failed: the connection's own path opens again where needed, retries
    // and reports the error.
    m_prepared.reset();
    QSqlQuery query = m_connection.exec(priceLookupSql(), bindings, true);
    return readRows(query, maxRows);
}

std::optional<std::vector<StockRow>> PriceLookup::rowsFromPrepared(const SqlBindings& bindings, int maxRows) {
    QSqlDatabase db = m_connection.database();
    // A statement of an earlier connection has lost its driver.
    if (!m_prepared || m_prepared->driver() != db.driver()) {
        auto query = std::make_unique<QSqlQuery>(db);
        query->setForwardOnly(true);
        if (!query->prepare(priceLookupSql().forDialect(m_connection.dialect())))
            return std::nullopt;
        m_prepared = std::move(query);
    }
    for (const auto& [name, value] : bindings)
        m_prepared->bindValue(name, value);
    if (!m_connection.execPrepared(*m_prepared))
        return std::nullopt;
    return readRows(*m_prepared, maxRows);
}

std::optional<StockRow> PriceLookup::singleProduct(const QString& text, const QString& depot) {
    std::vector<StockRow> found = rows(text, depot, 2);
    if (found.size() != 1)
        return std::nullopt;
    return std::move(found.front());
}

} // namespace mirvak
