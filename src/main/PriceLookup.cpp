#include "main/PriceLookup.h"

#include "config/AppError.h"
#include "data/Connection.h"
#include "data/EntryText.h"
#include "data/StoredPrice.h"
#include "main/PriceLookupStatements.h"
#include "main/Snapshot.h"

#include <QSqlError>
#include <QSqlQuery>

namespace mirvak {

namespace {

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

// A row of the statement, read through Qt or directly from SQLite.
template <typename Result>
StockRow rowOf(const Result& query) {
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

// A host that took this long to fail is waiting for time-outs: it is left alone for a while.
constexpr std::chrono::milliseconds kSlowHostFailure{1000};
constexpr std::chrono::seconds kHostPause{30};
// A host that refused at once (restarting, its link down) is asked again this often.
constexpr std::chrono::seconds kHostRetry{3};

bool isBlankOrControl(QChar c) {
    return c.unicode() <= 0x20;
}

QString failureOf(const QSqlQuery& query) {
    return query.lastError().isValid() ? query.lastError().text() : QString();
}

QString failureOf(const SqliteStatement& statement) {
    return statement.error();
}

template <typename Result>
std::vector<StockRow> readRows(Result& query, int maxRows) {
    std::vector<StockRow> rows;
    while ((maxRows < 0 || int(rows.size()) < maxRows) && query.next())
        rows.push_back(rowOf(query));
    return rows;
}

// The rows of a local database (the snapshot, or SQLite's handle), which reports its own errors.
template <typename Result>
std::vector<StockRow> readLocalRows(Result& query, int maxRows) {
    std::vector<StockRow> rows = readRows(query, maxRows);
    const QString error = failureOf(query);
    query.finish(); // the rows not read are not wanted; the database is not held for them
    if (!error.isEmpty())
        throw AppError(error);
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

std::optional<double> StockRow::price(double ceiling) const {
    return priceToShow(fiyat1, ceiling);
}

PriceLookup::PriceLookup(Connection& connection)
    : m_connection(connection), m_clock([] { return std::chrono::steady_clock::now(); }) {
}

PriceLookup::~PriceLookup() = default;

std::vector<StockRow> PriceLookup::rows(const QString& text, const QString& depot, int maxRows) {
    // No card holds a character the server cannot store: such an entry finds nothing.
    if (!m_connection.carries(text))
        return {};
    const SqlBindings bindings = priceLookupBindings(text, depot);
    if (m_clock() < m_hostAskedAgainAt)
        if (std::optional<std::vector<StockRow>> found = snapshotRows(bindings, maxRows))
            return std::move(*found);
    const auto attempt = m_clock();
    try {
        std::vector<StockRow> found = hostRowsRetried(bindings, maxRows);
        m_snapshotTime.reset();
        return found;
    } catch (const AppError&) {
        // A failure that leaves the connection open came from the host itself: it is reported.
        if (m_connection.isOpen())
            throw;
        const auto failedAt = m_clock();
        m_hostAskedAgainAt = failedAt + (failedAt - attempt >= kSlowHostFailure ? kHostPause : kHostRetry);
        std::optional<std::vector<StockRow>> found = snapshotRows(bindings, maxRows);
        if (!found)
            throw;
        return std::move(*found);
    }
}

void PriceLookup::setClock(Clock clock) {
    m_clock = std::move(clock);
}

void PriceLookup::useSnapshot(const QString& path) {
    m_snapshot = std::make_unique<SnapshotFile>(path);
}

std::optional<std::vector<StockRow>> PriceLookup::snapshotRows(const SqlBindings& bindings, int maxRows) {
    if (!m_snapshot)
        return std::nullopt;
    QSqlDatabase db = m_snapshot->database();
    if (!db.isValid())
        return std::nullopt;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(priceLookupSql().sqlite))
        throw AppError(query.lastError().text());
    for (const auto& [name, value] : bindings)
        query.bindValue(name, value);
    if (!query.exec())
        throw AppError(query.lastError().text());
    std::vector<StockRow> found = readLocalRows(query, maxRows);
    m_snapshotTime = m_snapshot->madeAt();
    return found;
}

std::vector<StockRow> PriceLookup::hostRows(const SqlBindings& bindings, int maxRows) {
    if (m_connection.dialect() == Dialect::SQLite)
        return readLocalRows(m_connection.execReusedOnHandle(priceLookupSql(), bindings), maxRows);
    OdbcStatement& statement = m_connection.execReusedOnOdbc(priceLookupSql(), bindings);
    std::vector<StockRow> rows = readRows(statement, maxRows);
    m_connection.endRead(statement);
    return rows;
}

std::vector<StockRow> PriceLookup::hostRowsRetried(const SqlBindings& bindings, int maxRows) {
    try {
        return hostRows(bindings, maxRows);
    } catch (const LinkError& error) {
        // Rows cut off by a link that went away: the customer gets the price from a new connection
        // rather than a box. A server that kept silent is not asked again at once.
        if (error.failure() != LinkFailure::Lost)
            throw;
        return hostRows(bindings, maxRows);
    }
}

std::optional<StockRow> PriceLookup::singleProduct(const QString& text, const QString& depot) {
    std::vector<StockRow> found = rows(text, depot, 2);
    if (found.size() != 1)
        return std::nullopt;
    return std::move(found.front());
}

} // namespace mirvak
