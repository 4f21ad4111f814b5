#pragma once

#include "config/AppError.h"

#include <QSqlError>
#include <QStringList>

class QSqlQuery;

namespace mirvak {

// What a failed statement or read says about the link to the server: the one place where the
// driver's answers are told apart.
enum class LinkFailure {
    None,     // the server answered: its own refusal, or no failure at all
    Lost,     // the link went away (a restart, a killed session, a cable): a new connection may work
    TimedOut, // the server did not answer within the command time-out
};

// A database error after which the connection is closed, the server having gone away or kept
// silent: the next action opens a new connection.
class LinkError : public AppError {
public:
    LinkError(const QString& message, LinkFailure failure) : AppError(message), m_failure(failure) {}
    LinkFailure failure() const { return m_failure; }

private:
    LinkFailure m_failure;
};

// The failure from the driver's error and the SQLSTATEs of its diagnostic records. FreeTDS 1.3
// over QODBC gives, as measured against the recording stand-in:
//   a statement on a socket the server closed:  S1000, "[FreeTDS][SQL Server]Unknown error"
//   every statement after that:                 08S01, "Communication link failure"
//   a read cut half way through the rows:       01000, native 20017, "Unexpected EOF from the server"
//   a statement past the command time-out:      S1T00 S1008, "Timeout expired", "Operation was cancelled"
// Microsoft's driver says 08S01 (or another state of class 08) for a lost link.
LinkFailure linkFailureOf(const QSqlError& error, const QStringList& sqlStates);

// The failure of the last statement or read of a query on the ODBC driver, its SQLSTATEs read from
// the statement's handle. Call it before the query is finished or run again: those clear them.
LinkFailure linkFailureOf(const QSqlQuery& query);

// The SQLSTATEs of the diagnostic records of a query on the ODBC driver, in order.
QStringList sqlStatesOf(const QSqlQuery& query);

} // namespace mirvak
