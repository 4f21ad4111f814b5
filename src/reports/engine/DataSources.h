#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace mirvak::report {

// A field of a data source by name. Its place among the source's columns is looked up at the
// first read and kept for as long as those columns stay the same: a report reads the same fields
// on every row, and looking each up by name took a third of the time a report took to lay out.
class Field {
public:
    explicit Field(QString name = {}) : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }

private:
    friend class DataSource;
    QString m_name;
    mutable quint64 m_columns = 0; // the columns the place was looked up in (see DataSource)
    mutable int m_index = -1;
};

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
    QVariant value(const Field& field);

    std::function<void()> afterScroll;

protected:
    // The source's columns changed: places looked up before no longer hold.
    void columnsChanged();

    virtual bool moveFirst() = 0;
    virtual bool moveNext() = 0;
    virtual int columnIndex(const QString& field) = 0; // -1: no such column
    virtual QVariant columnValue(int index) const = 0;

private:
    bool moved(bool onRow);

    quint64 m_columns = nextColumnsId(); // one number for each set of columns of each source
    static quint64 nextColumnsId();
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
