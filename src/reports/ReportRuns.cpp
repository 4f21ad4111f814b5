/*
 * Copies query results into memory and serves them to the report engine, and reads detail rows in
 * batches keyed on a master source. SnapshotDataSource holds rows and columns with a walked range
 * [m_begin, m_end); take, takeRow and insertFirst reset that range to every row, while groupBy
 * followed by walkGroup narrows it to one key. DetailBatches reads the keys of up to
 * reportsql::kKeyBatch master rows from the master's current row, fills its own SnapshotDataSource
 * through the caller's Read, lets whenRead adjust the rows, groups them by the detail key, then
 * walks the group of the current master row. The reportvars helpers build the header texts.
 */
#include "reports/ReportRuns.h"

#include "reports/ReportStatements.h"

#include <QSqlField>
#include <QSqlQuery>

#include <algorithm>
#include <limits>

namespace mirvak {

namespace reportvars {

namespace {
const QString kDay = QStringLiteral("dd.MM.yyyy");
const QString kDash = QStringLiteral(" – ");
} // namespace

QString periodText(const QDate& from, const QDate& to, const QString& startTime, const QString& endTime) {
    QString text = from.toString(kDay) + kDash + to.toString(kDay);
    // An end time of "00:00" means no time window, so only the dates are printed, whatever the
    // start time.
    if (endTime != QLatin1String("00:00"))
        text += QStringLiteral(", saat %1–%2").arg(startTime, endTime);
    return text;
}

QString periodText(const QDateTime& from, const QDateTime& to) {
    const QString format = kDay + QStringLiteral(" HH:mm");
    return from.toString(format) + kDash + to.toString(format);
}

QString filtersText(const std::vector<std::pair<QString, QString>>& filters) {
    QStringList set;
    for (const auto& [caption, value] : filters)
        if (!value.isEmpty())
            set << caption + QStringLiteral(": ") + value;
    return set.isEmpty() ? QStringLiteral("Yok") : set.join(QStringLiteral("; "));
}

} // namespace reportvars

void SnapshotDataSource::setColumns(const QSqlRecord& columns) {
    // A detail source reads the same statement again and again: its columns stay where they
    // were, so the positions already looked up still hold.
    bool same = columns.count() == m_columns.count();
    // The columns match only when the count and every name, position by position, agree.
    for (int column = 0; same && column < columns.count(); ++column)
        same = columns.fieldName(column) == m_columns.fieldName(column);
    // The record is replaced even when the names match, so the new field details are kept.
    m_columns = columns;
    if (!same) {
        m_columnIndexes.clear();
        columnsChanged();
    }
}

void SnapshotDataSource::walkAll() {
    m_groups.clear();
    m_begin = 0;
    m_end = m_rows.size();
    m_row = 0;
}

void SnapshotDataSource::take(QSqlQuery& query) {
    setColumns(query.record());
    m_rows.clear();
    while (query.next()) {
        std::vector<QVariant> row;
        row.reserve(std::size_t(m_columns.count()));
        for (int column = 0; column < m_columns.count(); ++column)
            row.push_back(query.value(column));
        m_rows.push_back(std::move(row));
    }
    walkAll();
    // The connection carries one open result at a time (SQL Server without multiple active
    // result sets): the next statement must not find this one still open.
    query.finish();
}

void SnapshotDataSource::takeRow(const QStringList& columns, const std::vector<QVariant>& values) {
    QSqlRecord record;
    for (const QString& column : columns)
        record.append(QSqlField(column));
    setColumns(record);
    m_rows = {values};
    // Pads the row with NULL values, or cuts off extra values, so that it has exactly one value
    // per column.
    m_rows.front().resize(std::size_t(columns.size()));
    walkAll();
}

void SnapshotDataSource::insertFirst(const std::vector<std::pair<QString, QVariant>>& values) {
    std::vector<QVariant> row(std::size_t(m_columns.count()));
    for (const auto& [column, value] : values)
        if (const int index = m_columns.indexOf(column); index >= 0)
            row[std::size_t(index)] = value;
    m_rows.insert(m_rows.begin(), std::move(row));
    walkAll();
}

void SnapshotDataSource::appendColumn(const QString& name, const std::function<QVariant(int row)>& valueOf) {
    QSqlRecord columns = m_columns;
    columns.append(QSqlField(name));
    // The values are added before setColumns; the column count then differs, so the cached
    // positions are cleared.
    for (int row = 0; row < rowCount(); ++row)
        m_rows[std::size_t(row)].push_back(valueOf(row));
    setColumns(columns);
}

void SnapshotDataSource::groupBy(const QString& column) {
    const int index = m_columns.indexOf(column);
    const auto keyOf = [index](const std::vector<QVariant>& row) {
        // A missing column puts every row under key 0, and a value that is not a number also gives
        // 0.
        return index < 0 ? 0 : row[std::size_t(index)].toLongLong();
    };
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [&keyOf](const auto& left, const auto& right) { return keyOf(left) < keyOf(right); });
    m_groups.clear();
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        auto& rows = m_groups[keyOf(m_rows[row])];
        // The rows are sorted by key, so each group is one run of consecutive rows: its first
        // index is set once, and its end moves past each further row.
        if (rows.second == 0)
            rows.first = row;
        rows.second = row + 1;
    }
    // An empty walked range: moveFirst finds no row until walkGroup chooses one.
    m_begin = m_end = m_row = 0;
}

void SnapshotDataSource::walkGroup(qint64 key) {
    const auto found = m_groups.constFind(key);
    m_begin = found == m_groups.constEnd() ? 0 : found->first;
    m_end = found == m_groups.constEnd() ? 0 : found->second;
    m_row = m_begin;
}

bool SnapshotDataSource::moveFirst() {
    m_row = m_begin;
    return m_row < m_end;
}

bool SnapshotDataSource::moveNext() {
    // At the end the position stays put, so later calls keep returning false.
    if (m_row < m_end)
        ++m_row;
    return m_row < m_end;
}

int SnapshotDataSource::columnIndex(const QString& field) {
    const auto known = m_columnIndexes.constFind(field);
    if (known != m_columnIndexes.constEnd())
        return *known;
    const int index = m_columns.indexOf(field); // letter case ignored
    m_columnIndexes.insert(field, index);
    return index;
}

QVariant SnapshotDataSource::valueAt(int row, const QString& field) const {
    const int column = m_columns.indexOf(field);
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    return m_rows[std::size_t(row)][std::size_t(column)];
}

QVariant SnapshotDataSource::columnValue(int index) const {
    if (m_row >= m_end)
        return {};
    // Past the walked range there is no current row, so this yields a null value.
    return m_rows[m_row][std::size_t(index)];
}

DetailBatches::DetailBatches(SnapshotDataSource& master, QString masterKey, QString detailKey)
    : m_master(master), m_masterKey(std::move(masterKey)), m_masterKeyField(m_masterKey),
      m_detailKey(std::move(detailKey)) {
}

namespace {
// No detail row carries it: the detail statements read the rows of real keys only.
constexpr qint64 kNoKey = std::numeric_limits<qint64>::min();
} // namespace

void DetailBatches::refill(const Read& read) {
    const int row = m_master.row();
    // The held rows cover master rows [m_first, m_end); after construction or forget() that range
    // is empty, so the first call always reads. Example with 450 master rows: row 0 reads the keys
    // of rows 0 to 199, row 200 those of 200 to 399, and row 400 the last 50; moving back before
    // m_first reads again from that row.
    if (row < m_first || row >= m_end) {
        std::vector<qint64> keys;
        const int end = std::min(row + reportsql::kKeyBatch, m_master.rowCount());
        for (int master = row; master < end; ++master)
            keys.push_back(m_master.valueAt(master, m_masterKey).toLongLong());
        forget(); // a failing statement leaves nothing half-held
        m_rows.take(*read(keys));
        // Runs before groupBy, so columns it adds are in place when the rows are sorted and
        // grouped.
        if (m_whenRead)
            m_whenRead(m_rows);
        m_rows.groupBy(m_detailKey);
        m_first = row;
        m_end = end;
    }
    // A master row without a key (a movement that came from no voucher) has no detail rows.
    const QVariant key = m_master.value(m_masterKeyField);
    // No group has kNoKey, so walkGroup leaves an empty range.
    m_rows.walkGroup(key.isNull() ? kNoKey : key.toLongLong());
}

void DetailBatches::forget() {
    m_first = m_end = 0;
}

} // namespace mirvak
