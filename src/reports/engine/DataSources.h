#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace mirvak::report {

// Rows a report walks. The engine only moves through rows the program has already opened;
// it never runs a statement itself.
class DataSource {
public:
    virtual ~DataSource() = default;

    // Move to the first or the next row; false when there is none. Every move to a row calls
    // afterScroll, so that the owner can refill a detail source for the new row.
    bool first();
    bool next();

    // The column of the current row by name (letter case ignored); an invalid QVariant when the
    // source has no such column.
    QVariant value(const QString& field);

    std::function<void()> afterScroll;

protected:
    virtual bool moveFirst() = 0;
    virtual bool moveNext() = 0;
    virtual int columnIndex(const QString& field) = 0; // -1: no such column
    virtual QVariant columnValue(int index) const = 0;

private:
    bool moved(bool onRow);
};

// The report's data sources by name. A template names a source either as the owning window's
// instance name, a point and the source name ("GunlukSatis1.frSatisRap"), or by the plain
// source name of the report's own window.
class DataSources {
public:
    explicit DataSources(QString owner = {}) : m_owner(std::move(owner)) {}

    void add(const QString& name, DataSource* source);
    const QString& owner() const { return m_owner; }

    // nullptr when the reference names no source of this report.
    DataSource* resolve(const QString& reference) const;
    QStringList names() const;

private:
    QString m_owner;
    std::vector<std::pair<QString, DataSource*>> m_sources;
};

} // namespace mirvak::report
