#pragma once

#include "data/Sql.h"
#include "reports/engine/DataSources.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace mirvak {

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
