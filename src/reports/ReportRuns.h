#pragma once

#include "data/Sql.h"
#include "reports/engine/DataSources.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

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
    int rowCount() const { return int(m_rows.size()); }
    // A column of any row, without moving to it.
    QVariant valueAt(int row, const QString& field) const;

protected:
    bool moveFirst() override;
    bool moveNext() override;
    int columnIndex(const QString& field) override;
    QVariant columnValue(int index) const override;

private:
    QSqlRecord m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    std::size_t m_row = 0;
};

} // namespace mirvak
