#pragma once

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <string_view>

namespace mirvak::demo {

// The demo databases are written through the raw SQLite interface with prepared statements, one
// transaction and no journal, which loads a million cards in well under a minute where the Qt
// layer would take far longer.

// Throws AppError naming what failed and SQLite's reason.
[[noreturn]] void failWith(sqlite3* db, const char* what);

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            failWith(db, sql);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& text(int column, std::string_view value) {
        sqlite3_bind_text(m_statement, column, value.data(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // For texts that outlive the step: no copy.
    Statement& staticText(int column, std::string_view value) {
        sqlite3_bind_text(m_statement, column, value.data(), int(value.size()), SQLITE_STATIC);
        return *this;
    }
    Statement& integer(int column, qint64 value) {
        sqlite3_bind_int64(m_statement, column, value);
        return *this;
    }
    Statement& real(int column, double value) {
        sqlite3_bind_double(m_statement, column, value);
        return *this;
    }
    Statement& null(int column) {
        sqlite3_bind_null(m_statement, column);
        return *this;
    }
    void run() {
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            failWith(m_db, sqlite3_sql(m_statement));
        sqlite3_reset(m_statement);
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// A database file written under a temporary name and put in place only when complete, so that
// a failure never leaves half a shop behind.
class DatabaseFile {
public:
    explicit DatabaseFile(QString path);
    ~DatabaseFile();
    DatabaseFile(const DatabaseFile&) = delete;
    DatabaseFile& operator=(const DatabaseFile&) = delete;

    sqlite3* handle() const { return m_db; }

    void exec(const char* sql);
    void exec(const QStringList& statements);

    // Closes the file and replaces the earlier database (and any journal it left) with it.
    void finish();

private:
    QString m_path;
    QString m_partPath;
    sqlite3* m_db = nullptr;
    bool m_done = false;
};

// No journal, no syncing: the file is thrown away when the load fails anyway.
void prepareForBulkLoad(DatabaseFile& file);

} // namespace mirvak::demo
