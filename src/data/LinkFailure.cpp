#include "data/LinkFailure.h"

#include <QSqlQuery>
#include <QSqlResult>

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

namespace mirvak {

namespace {

// FreeTDS's own message numbers for a socket that failed under it (its "msgno").
const QStringList kFreeTdsSocketErrors{QStringLiteral("20004"),  // Read from the server failed
                                       QStringLiteral("20006"),  // Write to the server failed
                                       QStringLiteral("20017")}; // Unexpected EOF from the server

bool anyStateIn(const QStringList& states, const QStringList& wanted) {
    for (const QString& state : states)
        if (wanted.contains(state))
            return true;
    return false;
}

bool anyStateOfClass(const QStringList& states, const QString& stateClass) {
    for (const QString& state : states)
        if (state.startsWith(stateClass))
            return true;
    return false;
}

bool anyNativeCodeIn(const QSqlError& error, const QStringList& codes) {
    for (const QString& code : error.nativeErrorCode().split(QLatin1Char(';')))
        if (codes.contains(code.trimmed()))
            return true;
    return false;
}

bool anyServerErrorNumber(const QSqlError& error) {
    for (const QString& code : error.nativeErrorCode().split(QLatin1Char(';')))
        if (code.trimmed().toInt() != 0)
            return true;
    return false;
}

} // namespace

LinkFailure linkFailureOf(const QSqlError& error, const QStringList& sqlStates) {
    if (!error.isValid())
        return LinkFailure::None;
    const QString text = error.databaseText();
    if (anyStateIn(sqlStates, {QStringLiteral("HYT00"), QStringLiteral("S1T00")}) ||
        text.contains(QLatin1String("Timeout expired")))
        return LinkFailure::TimedOut;
    if (anyStateOfClass(sqlStates, QStringLiteral("08")) || anyNativeCodeIn(error, kFreeTdsSocketErrors) ||
        text.contains(QLatin1String("Communication link failure")) ||
        text.contains(QLatin1String("Unexpected EOF")))
        return LinkFailure::Lost;
    // FreeTDS's "Unknown error" without a server error number: a write to a socket the server
    // closed. A server's own message always comes with its number.
    if (text.endsWith(QLatin1String("]Unknown error")) && !anyServerErrorNumber(error))
        return LinkFailure::Lost;
    // After a failed conversion FreeTDS answers every statement with "Invalid cursor state"
    // (24000) and never recovers: such a connection is as good as lost.
    if (text.contains(QLatin1String("Invalid cursor state")))
        return LinkFailure::Lost;
    return LinkFailure::None;
}

QStringList sqlStatesOf(const QSqlQuery& query) {
    QStringList states;
    const QSqlResult* result = query.result();
    if (!result)
        return states;
    const QVariant handle = result->handle();
    if (!handle.isValid() || handle.metaType().sizeOf() != sizeof(SQLHANDLE))
        return states;
    SQLHANDLE statement = *static_cast<const SQLHANDLE*>(handle.constData());
    if (!statement)
        return states;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecA(SQL_HANDLE_STMT, statement, record, state, &native, nullptr, 0, &length)))
            break;
        states << QString::fromLatin1(reinterpret_cast<const char*>(state));
    }
    return states;
}

LinkFailure linkFailureOf(const QSqlQuery& query) {
    return linkFailureOf(query.lastError(), sqlStatesOf(query));
}

} // namespace mirvak
