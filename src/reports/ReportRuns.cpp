#include "reports/ReportRuns.h"

#include "data/Connection.h"
#include "data/DialectText.h"

namespace mirvak {

namespace reportsql {

SqlText dropTempTableIfExists(const QString& name) {
    return forBothDialects([&name](const SqlDialect& dialect) -> QString { return dialect.dropTempTable(name); });
}

void withTempTable(Connection& connection, const QString& name, const SqlText& create,
                   const SqlBindings& createBindings, const SqlText& drop, const std::function<void()>& body) {
    connection.exec(dropTempTableIfExists(name));
    connection.exec(create, createBindings);
    try {
        body();
    } catch (...) {
        // The first error is the one to report; the table goes all the same when it can.
        try {
            connection.exec(dropTempTableIfExists(name));
        } catch (...) {
        }
        throw;
    }
    connection.exec(drop);
}

} // namespace reportsql

void SnapshotDataSource::take(QSqlQuery& query) {
    m_columns = query.record();
    m_rows.clear();
    m_row = 0;
    while (query.next()) {
        std::vector<QVariant> row;
        row.reserve(std::size_t(m_columns.count()));
        for (int column = 0; column < m_columns.count(); ++column)
            row.push_back(query.value(column));
        m_rows.push_back(std::move(row));
    }
    // A statement left open would keep its table from being dropped.
    query.finish();
}

bool SnapshotDataSource::moveFirst() {
    m_row = 0;
    return !m_rows.empty();
}

bool SnapshotDataSource::moveNext() {
    if (m_row < m_rows.size())
        ++m_row;
    return m_row < m_rows.size();
}

int SnapshotDataSource::columnIndex(const QString& field) {
    return m_columns.indexOf(field); // letter case ignored
}

QVariant SnapshotDataSource::columnValue(int index) const {
    if (m_row >= m_rows.size())
        return {};
    return m_rows[m_row][std::size_t(index)];
}

} // namespace mirvak
