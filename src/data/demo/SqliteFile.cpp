#include "data/demo/SqliteFile.h"

#include "config/AppError.h"
#include "data/TurkishText.h"

#include <QFile>
#include <QFileInfo>

namespace mirvak::demo {

void failWith(sqlite3* db, const char* what) {
    throw AppError(
        QStringLiteral("Demo veritabanı yazılamadı (%1): %2")
            .arg(QString::fromUtf8(what), QString::fromUtf8(db ? sqlite3_errmsg(db) : "bellek yetersiz")));
}

DatabaseFile::DatabaseFile(QString path) : m_path(std::move(path)), m_partPath(m_path + QStringLiteral(".part")) {
    QFile::remove(m_partPath);
    // One thread writes the file: the connection need not lock its own mutex at every call.
    if (sqlite3_open_v2(QFile::encodeName(m_partPath).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "bellek yetersiz");
        sqlite3_close(m_db);
        throw AppError(QStringLiteral("Demo veritabanı oluşturulamadı: %1: %2").arg(m_partPath, message));
    }
}

DatabaseFile::~DatabaseFile() {
    sqlite3_close(m_db);
    if (!m_done)
        QFile::remove(m_partPath);
}

void DatabaseFile::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        failWith(m_db, sql);
}

void DatabaseFile::exec(const QStringList& statements) {
    for (const QString& statement : statements)
        exec(statement.toUtf8().constData());
}

void DatabaseFile::finish() {
    if (sqlite3_close(m_db) != SQLITE_OK)
        failWith(m_db, "close");
    m_db = nullptr;
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString old = m_path + suffix;
        if (QFileInfo::exists(old) && !QFile::remove(old))
            throw AppError(QStringLiteral("Eski veritabanı silinemedi: %1").arg(old));
    }
    if (!QFile::rename(m_partPath, m_path))
        throw AppError(QStringLiteral("Demo veritabanı yerine konamadı: %1").arg(m_path));
    m_done = true;
}

Statement& ManyRowsInsert::forRows(int count) {
    std::unique_ptr<Statement>& statement = m_statements[size_t(count - 1)];
    if (!statement) {
        std::string row = "(?";
        for (int i = 1; i < m_columns; ++i)
            row += ", ?";
        row += ')';
        std::string sql = m_head + " VALUES " + row;
        for (int i = 1; i < count; ++i)
            sql += ", " + row;
        statement = std::make_unique<Statement>(m_db, sql.c_str());
    }
    return *statement;
}

void prepareForBulkLoad(DatabaseFile& file) {
    file.exec("PRAGMA journal_mode=OFF");
    file.exec("PRAGMA synchronous=OFF");
    file.exec("PRAGMA locking_mode=EXCLUSIVE");
    // An index sort's list may grow to the cache's size before it goes to a temporary file: 128 MB
    // keeps the whole load within a few hundred megabytes of memory on a million cards. The sorts
    // run on this thread alone: helper threads would take a fifth more processor time.
    file.exec("PRAGMA cache_size=-131072");
    file.exec("PRAGMA threads=0");
    // Pages the load frees (the text indexes' parts as they are merged) need not be overwritten
    // with zeros first, as this SQLite would by default.
    file.exec("PRAGMA secure_delete=OFF");
}

namespace {

void turkishFold(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const std::string folded =
        turkishFolded(std::string_view(text, size_t(sqlite3_value_bytes(arguments[0]))));
    sqlite3_result_text(context, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

void addTurkishFoldFunction(DatabaseFile& file) {
    if (sqlite3_create_function_v2(file.handle(), kTurkishFoldFunction, 1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   turkishFold, nullptr, nullptr, nullptr) != SQLITE_OK)
        failWith(file.handle(), kTurkishFoldFunction);
}

} // namespace mirvak::demo
