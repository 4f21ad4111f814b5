#pragma once

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Rows of one table inserted many at a time: SQLite runs one statement of thirty-two rows in a
// fraction of the time of thirty-two runs of a one-row statement. The statement for each number
// of rows is prepared when first needed.
class ManyRowsInsert {
public:
    static constexpr int kMostRows = 32;

    // `head`: "INSERT INTO T (A, B)"; `columns`: how many values a row has.
    ManyRowsInsert(sqlite3* db, std::string head, int columns)
        : m_db(db), m_head(std::move(head)), m_columns(columns) {}

    // bind(statement, first, row) binds a row's values from parameter first + 1 on.
    template <typename Row, typename Bind>
    void insert(const std::vector<Row>& rows, Bind bind) {
        for (size_t at = 0; at < rows.size();) {
            const int count = int(std::min<size_t>(kMostRows, rows.size() - at));
            Statement& statement = forRows(count);
            for (int i = 0; i < count; ++i)
                bind(statement, i * m_columns, rows[at + size_t(i)]);
            statement.run();
            at += size_t(count);
        }
    }

private:
    Statement& forRows(int count);

    sqlite3* m_db;
    std::string m_head;
    int m_columns;
    std::array<std::unique_ptr<Statement>, kMostRows> m_statements;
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

// Gives the file's connection (only) the SQL function kTurkishFoldFunction(X): turkishFolded of X
// in one call, where turkishFoldedSql takes eight, for filling the text indexes.
constexpr const char* kTurkishFoldFunction = "mirvak_turkish_fold";
void addTurkishFoldFunction(DatabaseFile& file);

} // namespace mirvak::demo
