/*
 * Implements moving through a data source's rows and reading its columns, and finding a report's
 * sources by name. first and next hand the move to the subclass and run afterScroll only when a
 * row was reached. Reading through a Field keeps the column's place as long as the source's
 * columns number stays the same.
 */
#include "reports/engine/DataSources.h"

#include <QSqlRecord>

#include <atomic>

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

QVariant DataSource::value(const Field& field) {
    // A Field starts at columns number 0, which nextColumnsId never hands out, so its first read
    // always looks the place up; columnsChanged gives the source a new number, which forces one
    // fresh lookup per Field.
    if (field.m_columns != m_columns) {
        field.m_index = columnIndex(field.m_name);
        field.m_columns = m_columns;
    }
    return field.m_index < 0 ? QVariant() : columnValue(field.m_index);
}

void DataSource::columnsChanged() {
    m_columns = nextColumnsId();
}

quint64 DataSource::nextColumnsId() {
    static std::atomic<quint64> last{0};
    return ++last;
}

void DataSources::add(const QString& name, DataSource* source) {
    m_sources.emplace_back(name, source);
}

// Only the first point splits: "Owner.Src" needs the part before it to match the owner (letter
// case ignored) and then looks up "Src"; a plain name is looked up directly. With duplicate names
// the first one added wins.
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
