#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace mirvak {

// The two backends the terminal speaks: the store's SQL Server over ODBC and the embedded SQLite.
enum class Dialect { SqlServer, SQLite };

// What differs between the backends' SQL, for statements and twins that are put together from
// parts. Each backend has one instance: sqlDialect(Dialect::SQLite).isNull() is "IFNULL".
class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // The null-replacing function: ISNULL or IFNULL.
    virtual QString isNull() const = 0;
    // A table of the master database as the company connection reaches it.
    virtual QString masterTable(const QString& table) const = 0;
    // "select <top>columns ... <limit>": exactly one of the two is non-empty for n rows.
    virtual QString top(int rows) const = 0;
    virtual QString limit(int rows) const = 0;
    // A temporary table of the connection ("#T" or "temp.T").
    virtual QString tempTable(const QString& name) const = 0;
    // Makes the temporary table from a select list, its FROM part and what follows it.
    virtual QString createTempTableAs(const QString& name, const QString& columns,
                                      const QString& fromAndRest) const = 0;
    // Drops the temporary table when it exists; does nothing otherwise.
    virtual QString dropTempTable(const QString& name) const = 0;
    // The value bound for a date or date-time parameter, compared with the backend's date columns.
    virtual QVariant dateParameter(QDate date) const = 0;
    virtual QVariant dateTimeParameter(const QDateTime& moment) const = 0;
};

const SqlDialect& sqlDialect(Dialect dialect);

} // namespace mirvak
