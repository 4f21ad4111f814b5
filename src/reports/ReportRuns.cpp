#include "reports/ReportRuns.h"

#include <QSqlField>
#include <QSqlQuery>

namespace mirvak {

namespace reportvars {

namespace {
const QString kDay = QStringLiteral("dd.MM.yyyy");
const QString kDash = QStringLiteral(" – ");
} // namespace

QString periodText(const QDate& from, const QDate& to, const QString& startTime, const QString& endTime) {
    QString text = from.toString(kDay) + kDash + to.toString(kDay);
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

QVariant SnapshotDataSource::valueAt(int row, const QString& field) const {
    const int column = m_columns.indexOf(field);
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    return m_rows[std::size_t(row)][std::size_t(column)];
}

QVariant SnapshotDataSource::columnValue(int index) const {
    if (m_row >= m_rows.size())
        return {};
    return m_rows[m_row][std::size_t(index)];
}

} // namespace mirvak
