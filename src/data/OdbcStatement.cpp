/*
 * Runs SQL straight on the ODBC connection handle under a Qt ODBC database rather than through
 * QSqlQuery. The constructor turns ":name" placeholders into "?", prepares the text once and binds
 * every parameter as a UTF-8 varchar buffer. exec copies the named values into those buffers,
 * binding again only when a value outgrows its buffer, then describes the result columns. next
 * fetches one row and turns each column into a QVariant by its SQL type, and finish closes the
 * cursor so exec can run the statement again. Failures leave a message in m_error and a
 * LinkFailure worked out from the statement's diagnostic records.
 */
#include "data/OdbcStatement.h"

#include <QSqlDriver>
#include <QSqlError>

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace mirvak {

namespace {

// bindAll hands each parameter's length field to SQLBindParameter as an SQLLEN pointer, which only
// holds while the two sizes match.
static_assert(sizeof(SQLLEN) == sizeof(std::intptr_t), "the length indicators are kept as intptr_t");

// The width a text is declared with at first: wider than any entry, pattern or code the terminal
// sends, so that it is never declared again; a longer value widens it (and the server prepares
// the statement once more).
constexpr int kTextWidth = 100;
// The widest varchar the server takes short of varchar(max).
constexpr int kWidestText = 8000;

SQLHSTMT statementOf(void* handle) {
    return static_cast<SQLHSTMT>(handle);
}

// The connection handle under an open database of Qt's ODBC driver.
SQLHDBC connectionHandle(const QSqlDatabase& db) {
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // A handle of another size is not read as an ODBC connection, and the constructor then reports
    // no connection.
    if (!handle.isValid() || handle.metaType().sizeOf() != sizeof(SQLHDBC))
        return nullptr;
    return *static_cast<const SQLHDBC*>(handle.constData());
}

// The text with each ":name" placeholder outside a quoted literal made a "?", and the names in order.
QString positional(const QString& text, QStringList& names) {
    QString out;
    out.reserve(text.size());
    bool quoted = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        // A doubled quote inside a literal flips the flag twice, so the text after it stays
        // quoted: in "a = :code AND b = 'x:y'" only ":code" becomes "?".
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        // A colon followed by a digit or another colon is copied as it is, so "::" and ":1" are
        // never taken for names.
        const bool startsName = !quoted && c == QLatin1Char(':') && at + 1 < text.size() &&
                                (text[at + 1].isLetter() || text[at + 1] == QLatin1Char('_'));
        if (!startsName) {
            out += c;
            continue;
        }
        qsizetype end = at + 1;
        while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == QLatin1Char('_')))
            ++end;
        // The name keeps its colon, so bindings must use the same ":name" form.
        names << text.mid(at, end - at);
        out += QLatin1Char('?');
        // The loop's own increment then lands on the first character after the name.
        at = end - 1;
    }
    return out;
}

bool isWholeNumber(SQLSMALLINT type) {
    return type == SQL_INTEGER || type == SQL_SMALLINT || type == SQL_TINYINT || type == SQL_BIGINT ||
           type == SQL_BIT;
}

bool isFraction(SQLSMALLINT type) {
    return type == SQL_DECIMAL || type == SQL_NUMERIC || type == SQL_FLOAT || type == SQL_REAL ||
           type == SQL_DOUBLE;
}

// A text column whole, read in pieces as UTF-16.
QVariant textValue(SQLHSTMT statement, SQLUSMALLINT column) {
    QString text;
    SQLWCHAR piece[1024];
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN r = SQLGetData(statement, column, SQL_C_WCHAR, piece, sizeof piece, &length);
        if (r == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(r))
            return {};
        // A NULL column and a failed read both give an invalid QVariant.
        if (length == SQL_NULL_DATA)
            return {};
        // The driver ends each piece with a terminator, so a full piece holds 1023 characters: a
        // 2500-character text arrives as 1023, 1023 and 454.
        const SQLLEN whole = sizeof piece - sizeof(SQLWCHAR);
        const SQLLEN got = (length == SQL_NO_TOTAL || length > whole) ? whole : length;
        text += QString::fromUtf16(reinterpret_cast<const char16_t*>(piece), got / SQLLEN(sizeof(SQLWCHAR)));
        // SQL_SUCCESS_WITH_INFO means the piece was cut short and more is waiting; SQL_SUCCESS
        // marks the last piece.
        if (r == SQL_SUCCESS)
            break;
    }
    return text;
}

} // namespace

OdbcStatement::OdbcStatement(const QSqlDatabase& db, const QString& text) {
    SQLHDBC connection = connectionHandle(db);
    SQLHSTMT statement = nullptr;
    if (!connection || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement))) {
        m_error = QStringLiteral("ODBC bağlantısı yok");
        return;
    }
    m_statement = statement;
    QStringList names;
    const QString sql = positional(text, names);
    // A name used twice gets two parameters, and exec binds the same value to both.
    for (const QString& name : names)
        m_parameters.push_back({name, QByteArray(), 0, kTextWidth});
    const std::u16string utf16 = sql.toStdU16String();
    if (!SQL_SUCCEEDED(SQLPrepareW(statement, reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(utf16.data())),
                                   SQLINTEGER(utf16.size())))) {
        fail("prepare");
        return;
    }
    // Four bytes per character covers any UTF-8 encoding, plus one for a terminator: 100
    // characters take 401 bytes. The bound pointers point into these buffers, so a buffer that is
    // replaced must be bound again.
    for (Parameter& parameter : m_parameters)
        parameter.buffer = QByteArray(parameter.width * 4 + 1, '\0');
    if (!bindAll())
        fail("bind");
}

// Only the statement handle belongs to this object; the connection stays with the database.
OdbcStatement::~OdbcStatement() {
    if (m_statement)
        SQLFreeHandle(SQL_HANDLE_STMT, statementOf(m_statement));
}

bool OdbcStatement::bindAll() {
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        Parameter& parameter = m_parameters[i];
        // Each parameter is sent as UTF-8 varchar text of its current width, its length indicator
        // holding either the byte count or SQL_NULL_DATA.
        if (!SQL_SUCCEEDED(SQLBindParameter(statementOf(m_statement), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                            SQL_VARCHAR, SQLULEN(parameter.width), 0, parameter.buffer.data(),
                                            SQLLEN(parameter.buffer.size()),
                                            reinterpret_cast<SQLLEN*>(&parameter.length))))
            return false;
    }
    return true;
}

// Always returns false so that callers can end with "return fail(...)". Native codes are joined
// with ';' because linkFailureOf splits them that way.
bool OdbcStatement::fail(const char* step) {
    QStringList messages;
    QStringList states;
    QStringList natives;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLWCHAR message[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(SQL_HANDLE_STMT, statementOf(m_statement), record, state, &native, message,
                                          SQLSMALLINT(std::size(message)), &length)))
            break;
        states << QString::fromUtf16(reinterpret_cast<const char16_t*>(state));
        messages << QString::fromUtf16(reinterpret_cast<const char16_t*>(message),
                                       std::min<qsizetype>(length, qsizetype(std::size(message)) - 1));
        natives << QString::number(native);
    }
    // With no diagnostic record the message names only the step, such as "ODBC: bind failed".
    m_error = messages.isEmpty() ? QStringLiteral("ODBC: %1 failed").arg(QLatin1String(step))
                                 : messages.join(QLatin1Char(' ')).trimmed();
    m_failure = linkFailureOf(QSqlError(QString(), m_error, QSqlError::StatementError, natives.join(QLatin1Char(';'))),
                              states);
    return false;
}

bool OdbcStatement::exec(const SqlBindings& bindings) {
    if (!isPrepared())
        return false;
    // An earlier cursor still open would make SQLExecute fail, so it is closed first.
    finish();
    m_error.clear();
    m_failure = LinkFailure::None;
    bool widened = false;
    for (Parameter& parameter : m_parameters) {
        const auto bound = std::find_if(bindings.begin(), bindings.end(),
                                        [&](const auto& binding) { return binding.first == parameter.name; });
        // A name missing from the bindings is sent as NULL, just like a null value.
        if (bound == bindings.end() || bound->second.isNull()) {
            parameter.length = SQL_NULL_DATA;
            continue;
        }
        const QString value = bound->second.toString();
        if (value.size() > parameter.width) {
            if (value.size() > kWidestText) {
                m_error = QStringLiteral("Metin çok uzun (%1 karakter)").arg(value.size());
                return false;
            }
            // The width at least doubles, so a value that keeps growing causes few rebinds: at
            // width 100, a 150-character value gives 200 and a 300-character one gives 300, never
            // more than 8000.
            parameter.width = std::min<int>(kWidestText, std::max<int>(int(value.size()), parameter.width * 2));
            parameter.buffer = QByteArray(parameter.width * 4 + 1, '\0');
            widened = true;
        }
        const QByteArray utf8 = value.toUtf8();
        std::memcpy(parameter.buffer.data(), utf8.constData(), std::size_t(utf8.size()));
        parameter.length = utf8.size();
    }
    if (widened && !bindAll())
        return fail("bind");
    const SQLRETURN r = SQLExecute(statementOf(m_statement));
    // SQL_NO_DATA comes from an update or delete that touched no rows, which is not a failure.
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
        return fail("execute");
    m_open = true;
    describeColumns();
    return true;
}

void OdbcStatement::describeColumns() {
    m_columns.clear();
    SQLSMALLINT count = 0;
    // A statement without a result set gives a count of 0, so next returns false at once.
    SQLNumResultCols(statementOf(m_statement), &count);
    for (SQLSMALLINT column = 1; column <= count; ++column) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        SQLDescribeColW(statementOf(m_statement), SQLUSMALLINT(column), name, SQLSMALLINT(std::size(name)), &nameLength,
                        &type, &size, &digits, &nullable);
        m_columns.push_back({QString::fromUtf16(reinterpret_cast<const char16_t*>(name),
                                                std::min<qsizetype>(nameLength, qsizetype(std::size(name)) - 1)),
                             type});
    }
}

bool OdbcStatement::next() {
    if (!m_open || m_columns.empty()) // a statement that returned no result has no rows either
        return false;
    const SQLRETURN r = SQLFetch(statementOf(m_statement));
    if (r == SQL_NO_DATA)
        return false;
    if (!SQL_SUCCEEDED(r))
        return fail("fetch");
    m_row.clear();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const SQLUSMALLINT column = SQLUSMALLINT(i + 1);
        const SQLSMALLINT type = SQLSMALLINT(m_columns[i].type);
        SQLLEN indicator = 0;
        // Whole numbers come back as qlonglong and decimals as double, so an exact decimal amount
        // comes back as the nearest double; dates, times and any other type come back as text.
        if (isWholeNumber(type)) {
            SQLBIGINT number = 0;
            SQLGetData(statementOf(m_statement), column, SQL_C_SBIGINT, &number, 0, &indicator);
            m_row << (indicator == SQL_NULL_DATA ? QVariant() : QVariant(qlonglong(number)));
        } else if (isFraction(type)) {
            double number = 0;
            SQLGetData(statementOf(m_statement), column, SQL_C_DOUBLE, &number, 0, &indicator);
            m_row << (indicator == SQL_NULL_DATA ? QVariant() : QVariant(number));
        } else {
            m_row << textValue(statementOf(m_statement), column);
        }
    }
    return true;
}

QVariant OdbcStatement::value(int column) const {
    // Before the first row, after finish, or for a column out of range, this is an invalid
    // QVariant.
    return column >= 0 && column < m_row.size() ? m_row.at(column) : QVariant();
}

int OdbcStatement::indexOf(const QString& name) const {
    // The match ignores case and takes the first column of that name; -1 means there is none.
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void OdbcStatement::finish() {
    if (!m_open)
        return;
    m_open = false;
    m_row.clear();
    // SQL_CLOSE drops the cursor and any pending rows but keeps the prepared text and the
    // bindings, so exec can run it again.
    SQLFreeStmt(statementOf(m_statement), SQL_CLOSE);
}

} // namespace mirvak
