#pragma once

#include "data/Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mirvak {

// The SQLite handle under an open database of Qt's SQLite driver; nullptr for any other.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// Binds a value to a parameter (numbered from 1) as Qt's SQLite driver binds it, so that a
// statement run directly stores and compares what the same statement run through Qt would.
void bindSqliteValue(sqlite3_stmt* statement, int parameter, const QVariant& value);

// A statement prepared once on a SQLite handle and run directly, for statements that run again
// and again: Qt's driver rebuilds the result's record and caches every value at each run, which
// cost about as much as the look-up's own work. Values read the same as through Qt.
class SqliteStatement {
public:
    // Prepares the text; error() tells why when it cannot be prepared.
    SqliteStatement(sqlite3* db, const QString& text);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isPrepared() const { return m_statement != nullptr; }
    // Binds each value to its named placeholder (":pKod"), the others to NULL; names the text
    // lacks are skipped, as Qt skips them. Texts go in UTF-8, the database's own encoding, so that no comparison
    // has to convert them again.
    void bind(const SqlBindings& bindings);
    // Steps to the next row: false at the end, or on failure (error() is then set).
    bool next();
    // A column of the current row, with the type and null-ness Qt's driver gives it.
    QVariant value(int column) const;
    // Ends the read: the rows not read are dropped and the database is not held for them.
    void finish();
    // The library's message of the last failure, empty when there was none.
    const QString& error() const { return m_error; }
    int columns() const;
    // The prepared statement itself, to copy a column's value as it is into another statement.
    sqlite3_stmt* handle() const { return m_statement; }

private:
    sqlite3* m_db;
    int parameterIndex(const QString& name);

    sqlite3_stmt* m_statement = nullptr;
    QString m_error;
    std::vector<std::pair<QString, int>> m_parameters; // placeholder name -> its number
    std::vector<QByteArray> m_boundTexts;              // the texts bound, kept until the next bind

};

} // namespace mirvak
