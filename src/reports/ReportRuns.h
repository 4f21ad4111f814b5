#pragma once

#include "data/Sql.h"
#include "reports/engine/DataSources.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace mirvak {

class Connection;

namespace reportsql {

// The statement that drops a temporary table of the connection when it exists.
SqlText dropTempTableIfExists(const QString& name);

// Runs body while the temporary table exists: a table left behind by anything earlier goes
// first, `create` makes it anew, and `drop` removes it in every outcome, an error of body
// included, so that no run can make the next one fail on a table that already exists.
void withTempTable(Connection& connection, const QString& name, const SqlText& create,
                   const SqlBindings& createBindings, const SqlText& drop, const std::function<void()>& body);

} // namespace reportsql

// Rows copied out of a query, so that a report can walk them after the table they came from
// is gone.
class SnapshotDataSource : public report::DataSource {
public:
    // Reads every row of the query and closes it.
    void take(QSqlQuery& query);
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
