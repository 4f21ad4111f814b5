#include "reports/engine/DataSources.h"

#include <QSqlRecord>

namespace mirvak::report {

bool DataSource::first() {
    return moved(moveFirst());
}

bool DataSource::next() {
    return moved(moveNext());
}

bool DataSource::moved(bool onRow) {
    if (onRow && afterScroll)
        afterScroll();
    return onRow;
}

QVariant DataSource::value(const QString& field) {
    const int index = columnIndex(field);
    return index < 0 ? QVariant() : columnValue(index);
}

void QueryDataSource::setQuery(QSqlQuery query) {
    // A detail source is rerun with the same statement for every master row: its columns stay
    // where they were, so the positions already looked up still hold.
    if (query.lastQuery() != m_query.lastQuery())
        m_columns.clear();
    m_query = std::move(query);
}

bool QueryDataSource::moveFirst() {
    // A forward-only query that was just run stands before its first row; first() reaches it.
    return m_query.isActive() && m_query.first();
}

bool QueryDataSource::moveNext() {
    return m_query.isActive() && m_query.next();
}

int QueryDataSource::columnIndex(const QString& field) {
    const auto known = m_columns.constFind(field);
    if (known != m_columns.constEnd())
        return *known;
    const int index = m_query.record().indexOf(field); // letter case ignored
    m_columns.insert(field, index);
    return index;
}

QVariant QueryDataSource::columnValue(int index) const {
    return m_query.value(index);
}

void DataSources::add(const QString& name, DataSource* source) {
    m_sources.emplace_back(name, source);
}

DataSource* DataSources::resolve(const QString& reference) const {
    QString name = reference;
    const qsizetype point = reference.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        if (reference.left(point).compare(m_owner, Qt::CaseInsensitive) != 0)
            return nullptr;
        name = reference.mid(point + 1);
    }
    for (const auto& [known, source] : m_sources)
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return source;
    return nullptr;
}

QStringList DataSources::names() const {
    QStringList result;
    for (const auto& entry : m_sources)
        result << (m_owner.isEmpty() ? entry.first : m_owner + QLatin1Char('.') + entry.first);
    return result;
}

} // namespace mirvak::report
