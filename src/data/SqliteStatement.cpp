/*
 * Runs SQLite statements directly on the library's handle while keeping the values Qt's SQLite
 * driver would bind and return. A statement is prepared once; each run calls bind(), then next()
 * until false, reading value() between steps, then finish(). Placeholder numbers are looked up
 * once per name and cached, and non-null texts are bound as UTF-8 without a copy, their bytes held
 * in m_boundTexts until the next bind.
 */
#include "data/SqliteStatement.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace mirvak {

namespace {

void bindText(sqlite3_stmt* statement, int parameter, const QString& text) {
    // The length is in bytes, two per UTF-16 unit; SQLITE_TRANSIENT makes SQLite copy the text
    // before the call returns.
    sqlite3_bind_text16(statement, parameter, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

} // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db) {
    if (!db.isValid())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

void bindSqliteValue(sqlite3_stmt* statement, int parameter, const QVariant& value) {
    // Qt binds a null text as NULL, as it binds a null value.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull())) {
        sqlite3_bind_null(statement, parameter);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        bindText(statement, parameter, value.toString());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, parameter, value.toDouble());
        return;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(statement, parameter, value.toLongLong());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(statement, parameter, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        // Any other type (a date, for one) is bound as the text toString() gives it.
        bindText(statement, parameter, value.toString());
    }
}

SqliteStatement::SqliteStatement(sqlite3* db, const QString& text) : m_db(db) {
    const QByteArray sql = text.toUtf8();
    if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_statement,
                           nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(db));
        // Finalizing a null statement does nothing, so this is harmless when preparing gave no
        // statement; isPrepared() is then false.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

int SqliteStatement::parameterIndex(const QString& name) {
    for (const auto& [known, index] : m_parameters)
        if (known == name)
            return index;
    // A name absent from the text gives 0; it is cached too, so later binds skip it without asking
    // SQLite again.
    const int index = sqlite3_bind_parameter_index(m_statement, name.toUtf8().constData());
    m_parameters.emplace_back(name, index);
    return index;
}

void SqliteStatement::bind(const SqlBindings& bindings) {
    sqlite3_reset(m_statement); // a run left unfinished (an exception while reading) starts afresh
    // Clearing resets every parameter to NULL, so a placeholder missing from the bindings is NULL;
    // it has to come before m_boundTexts is emptied so no parameter still points at freed bytes.
    sqlite3_clear_bindings(m_statement); // no placeholder keeps a text released below
    m_boundTexts.clear();
    for (const auto& [name, value] : bindings) {
        const int parameter = parameterIndex(name);
        if (parameter <= 0)
            continue;
        if (value.typeId() == QMetaType::QString && !value.toString().isNull()) {
            const QByteArray& text = m_boundTexts.emplace_back(value.toString().toUtf8());
            // SQLITE_STATIC skips SQLite's copy; the bytes stay valid because the vector only
            // grows until the next bind, and moving a QByteArray keeps its buffer.
            sqlite3_bind_text(m_statement, parameter, text.constData(), int(text.size()), SQLITE_STATIC);
        } else {
            bindSqliteValue(m_statement, parameter, value);
        }
    }
}

bool SqliteStatement::next() {
    m_error.clear();
    const int stepped = sqlite3_step(m_statement);
    if (stepped == SQLITE_ROW)
        return true;
    if (stepped != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

QVariant SqliteStatement::value(int column) const {
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        // A null reads as a null of type QString, not as an invalid QVariant.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default: // read in the database's own encoding, without converting it in the library first
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                                 sqlite3_column_bytes(m_statement, column));
    }
}

int SqliteStatement::columns() const {
    return sqlite3_column_count(m_statement);
}

void SqliteStatement::finish() {
    // Resetting drops the rows not yet read but leaves the bindings as they are.
    sqlite3_reset(m_statement);
}

} // namespace mirvak
