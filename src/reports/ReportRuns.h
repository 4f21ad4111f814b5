#pragma once

#include "data/Sql.h"
#include "reports/engine/DataSources.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QStringList>
#include <QHash>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace mirvak {

// The report variables that every shipped template prints in its page header: what a page shows.
namespace reportvars {

inline const QString kPeriod = QStringLiteral("Donem");        // dates and times of the range
inline const QString kDepot = QStringLiteral("Depo");          // the depot, or every depot
inline const QString kCashRegister = QStringLiteral("Kasa");   // the cash register
inline const QString kFilters = QStringLiteral("Filtreler");   // each filter that was set, or "Yok"
inline const QString kEveryDepot = QStringLiteral("Tüm depolar");

// "01.03.2026 – 02.03.2026", with ", saat 08:00–18:00" when the time window is on (an end time
// of "00:00" sets none).
QString periodText(const QDate& from, const QDate& to, const QString& startTime, const QString& endTime);
// "01.03.2026 00:00 – 01.03.2026 23:59".
QString periodText(const QDateTime& from, const QDateTime& to);
// "Satıcı: A; Stok grubu: G" of the filters whose value is not empty; "Yok" when none is.
QString filtersText(const std::vector<std::pair<QString, QString>>& filters);

} // namespace reportvars

// Rows copied out of a query, so that a report can walk them after the table they came from
// is gone.
class SnapshotDataSource : public report::DataSource {
public:
    // Reads every row of the query and closes it.
    void take(QSqlQuery& query);
    // Holds exactly one row: the values of the named columns.
    void takeRow(const QStringList& columns, const std::vector<QVariant>& values);
    // Puts a row before the others: the named columns' values, NULL in every other column.
    void insertFirst(const std::vector<std::pair<QString, QVariant>>& values);
    // Adds a column after the others, its value in each row made from that row.
    void appendColumn(const QString& name, const std::function<QVariant(int row)>& valueOf);
    int rowCount() const { return int(m_rows.size()); }
    // The row it stands on, counted from 0.
    int row() const { return int(m_row); }
    // A column of any row, without moving to it.
    QVariant valueAt(int row, const QString& field) const;
    // Groups the rows by a number column, keeping their order within each group, and walks
    // none until walkGroup names one.
    void groupBy(const QString& column);
    // Walks only the rows of one group (none when it has no row), standing on the first.
    void walkGroup(qint64 key);

protected:
    bool moveFirst() override;
    bool moveNext() override;
    int columnIndex(const QString& field) override;
    QVariant columnValue(int index) const override;

private:
    void setColumns(const QSqlRecord& columns);
    void walkAll();

    QSqlRecord m_columns;
    QHash<QString, int> m_columnIndexes; // name as asked -> position, filled as names are asked
    std::vector<std::vector<QVariant>> m_rows;
    std::size_t m_row = 0;
    std::size_t m_begin = 0; // the rows walked: every row, or those of one group
    std::size_t m_end = 0;
    QHash<qint64, std::pair<std::size_t, std::size_t>> m_groups; // key -> its rows, after groupBy
};

// The rows of a detail source for each row of a master source, read a batch of master rows at a
// time: one statement takes the keys of up to reportsql::kKeyBatch master rows, so that a report
// of N master rows sends about N / kKeyBatch detail statements instead of N. Each master row still
// walks only its own detail rows, in the order the statement returned them.
class DetailBatches {
public:
    // Runs the detail statement for the keys of a batch (one to kKeyBatch of them).
    using Read = std::function<std::shared_ptr<QSqlQuery>(const std::vector<qint64>& keys)>;

    DetailBatches(SnapshotDataSource& master, QString masterKey, QString detailKey);

    SnapshotDataSource& rows() { return m_rows; }
    // Runs on the detail rows of every batch once they are read, before they are grouped (to
    // add columns made from each row).
    void whenRead(std::function<void(SnapshotDataSource&)> adjust) { m_whenRead = std::move(adjust); }
    // Walks the detail rows of the master row the master stands on, reading them with the batch
    // of master rows from there on when they are not held yet.
    void refill(const Read& read);
    // The master rows were read again, or the detail statement changed: nothing is held.
    void forget();

private:
    SnapshotDataSource& m_master;
    QString m_masterKey;
    report::Field m_masterKeyField; // the same, read on the row the master stands on
    QString m_detailKey;
    SnapshotDataSource m_rows;
    std::function<void(SnapshotDataSource&)> m_whenRead;
    int m_first = 0; // the master rows whose detail rows are held
    int m_end = 0;
};

} // namespace mirvak
