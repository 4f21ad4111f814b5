#include "reports/ReportRuns.h"

#include <QSqlField>
#include <QSqlQuery>

namespace mirvak {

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
    // The connection carries one open result at a time (SQL Server without multiple active
    // result sets): the next statement must not find this one still open.
    query.finish();
}

void SnapshotDataSource::takeRow(const QStringList& columns, const std::vector<QVariant>& values) {
    m_columns.clear();
    for (const QString& column : columns)
        m_columns.append(QSqlField(column));
    m_rows = {values};
    m_rows.front().resize(std::size_t(columns.size()));
    m_row = 0;
}

void SnapshotDataSource::insertFirst(const std::vector<std::pair<QString, QVariant>>& values) {
    std::vector<QVariant> row(std::size_t(m_columns.count()));
    for (const auto& [column, value] : values)
        if (const int index = m_columns.indexOf(column); index >= 0)
            row[std::size_t(index)] = value;
    m_rows.insert(m_rows.begin(), std::move(row));
    m_row = 0;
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
