#pragma once

#include "config/ConnectionSettings.h"
#include "data/FileIdentity.h"
#include "data/LinkFailure.h"
#include "data/OdbcStatement.h"
#include "data/SocketDeadline.h"
#include "data/Sql.h"
#include "data/SqliteStatement.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

namespace mirvak {

// How the connection string's first part is reached on this system.
struct ConnectionTarget {
    enum class Backend { Odbc, SQLite };
    Backend backend = Backend::Odbc;
    QString provider;      // the Provider= value as written
    int connectTimeout = 15; // seconds; "Connect Timeout=" of the first part
    int commandTimeout = 30; // seconds a statement may wait for the server; "Command Timeout="
};

// Reads the Provider and Connect Timeout of a connection string's first part.
ConnectionTarget connectionTargetOf(const QString& firstPart);

// Quotes a value for FreeTDS's connection string ({...}), so that ";" or "=" in a password or
// name cannot change the connection. FreeTDS ends a braced value at the first "}" followed by
// ";" and takes "}}" as two braces, so braces inside are left as typed.
QString odbcQuoted(const QString& value);
// False for a value that cannot travel braced: one that holds "};".
bool odbcCarries(const QString& value);

// The ODBC connection string that stands for the settings (FreeTDS on Linux). Throws AppError
// for settings it cannot carry as typed: a value with "};", or a Windows login whose user is not
// "DOMAIN\user" (only both user and password empty ask for the single sign-on).
QString odbcConnectionString(const ConnectionSettings& settings);

// A driver's message as it may be shown: the whole value of any "PWD=" or "Password=" in it is
// masked, should a driver ever echo its connection string; nothing else is touched.
QString withPasswordsMasked(QString message);

// The program's one shared database connection (ADOConnection2 of the main window). It opens
// with the settings it was last given, and opens again when an action finds it closed or lost.
class Connection {
public:
    explicit Connection(QString name = QStringLiteral("ADOConnection2"));
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Disconnects, takes the settings and connects; throws AppError with the provider's
    // message (never the password) when the connection cannot be made.
    void open(const ConnectionSettings& settings);
    void close();
    bool isOpen() const;
    bool hasSettings() const { return m_configured; }
    // The settings it was last given (password included: never show them).
    const ConnectionSettings& settings() const { return m_settings; }

    Dialect dialect() const { return m_dialect; }
    // The connection string as the settings give it (password included: never show it).
    const QString& connectionString() const { return m_connectionString; }

    // The open database, opening it again first when it was closed or lost.
    QSqlDatabase database();

    // Prepares and runs a statement with its bindings, opening the connection again and
    // retrying once when the first attempt finds it lost. Throws AppError on failure: LinkError,
    // the connection closed, when the server went away again or did not answer in time.
    // forwardOnly queries read rows one by one without counting them first.
    QSqlQuery exec(const SqlText& text, const SqlBindings& bindings = {}, bool forwardOnly = true);
    // Runs a statement prepared on this connection with its values bound; false when it failed.
    // A server that does not answer within the command time-out ends it with AppError, and the
    // connection is closed, to be opened again by the next action.
    bool execPrepared(QSqlQuery& query);
    // Runs a statement kept prepared from its earlier runs on this connection (forward-only),
    // for statements that run again and again (a look-up, a search keystroke, a report's detail
    // lines): preparing a long statement costs more than running it. The kept statement is
    // dropped with the connection; a failing one takes the way of exec (open again, retry,
    // AppError). The result is the kept statement itself (shared, as Qt's queries are not to be
    // copied): read it before the same text runs again.
    std::shared_ptr<QSqlQuery> execReused(const SqlText& text, const SqlBindings& bindings = {});
    // On SQLite: the SQLite text kept prepared on the library's own handle, its values bound,
    // ready to step (SqliteStatement::next). For the statement of every scan, whose rows cost
    // less than Qt's driver takes to hand them over. Like execReused it opens the connection
    // again first when it was closed, lost or its file replaced; a text that cannot be prepared
    // throws AppError. The statement is shared: read it, then finish it, before it runs again.
    SqliteStatement& execReusedOnHandle(const SqlText& text, const SqlBindings& bindings);
    // On SQL Server: the statement kept prepared on the ODBC connection itself, its texts bound at
    // a fixed width so that the server runs it by its handle every time (see OdbcStatement), its
    // values bound and run, ready to read (next). Like execReused it opens the connection again
    // and runs it once more when the link went away; a failure throws AppError (LinkError when the
    // connection is closed). The statement is shared: read it, then endRead, before it runs again.
    OdbcStatement& execReusedOnOdbc(const SqlText& text, const SqlBindings& bindings);
    // False for a text that cannot be bound on this connection: on SQL Server, one with a
    // character outside code page 1254. Statements refuse such a text with AppError before it
    // reaches the driver.
    bool carries(const QString& text) const;
    // What a failed statement or read of this connection says about the link to the server.
    LinkFailure failureOf(const QSqlQuery& query) const;
    // Ends a read of a query's rows, the rows not read let go: when the rows stopped on an error,
    // throws it, as LinkError
    // after closing the connection when the link went away under the read (a server killed
    // mid-result), so that the next action opens a new one; as AppError otherwise.
    void endRead(QSqlQuery& query);
    void endRead(OdbcStatement& statement);
    // Runs several statements as one transaction: all of them or none.
    void execInTransaction(const std::vector<std::pair<SqlText, SqlBindings>>& statements);

    // The internet sockets the driver opened for the server connection (none for SQLite, or where
    // the system does not tell). Another thread that shuts them down (shutDownSockets) ends a
    // statement waiting on the server at once, with an error.
    const std::vector<SocketId>& sockets() const { return m_sockets; }
    // Once `stop` is set the connection is never opened again (a lost one is not retried): work
    // being ended by another thread does not reconnect. The flag must outlive the connection.
    void openNoMoreOnceSet(const std::atomic<bool>* stop) { m_stop = stop; }

private:
    void connect();
    // Each returns the reason the connection could not be made, empty when it is open.
    QString openSqlite(const ConnectionSettings& settings);
    QString openOdbc(const ConnectionSettings& settings, const ConnectionTarget& target);
    struct Attempt {
        QSqlQuery query;
        QString error; // empty when the statement ran
        LinkFailure failure = LinkFailure::None;
    };
    void checkCarried(const QVariant& value) const;
    [[noreturn]] void failTimedOut();
    [[noreturn]] void failLost(const QString& error);
    Attempt tryExec(const SqlText& text, const SqlBindings& bindings, bool forwardOnly);
    // The attempt's query when its statement ran; otherwise throws its error (closing the
    // connection first when the link is gone).
    QSqlQuery resultOf(Attempt attempt);
    bool companyFileReplaced() const;

    QString m_name;
    ConnectionSettings m_settings;
    QString m_connectionString;
    QString m_companyFile; // SQLite: the company database's absolute path
    std::optional<FileIdentity> m_companyIdentity; // SQLite: the file the handle reads
    Dialect m_dialect = Dialect::SqlServer;
    int m_commandTimeout = 30;
    std::unordered_map<QString, std::shared_ptr<QSqlQuery>> m_reused; // statement text -> kept prepared statement
    std::unordered_map<QString, std::unique_ptr<SqliteStatement>> m_reusedOnHandle; // the same, on SQLite's handle
    std::unordered_map<QString, std::unique_ptr<OdbcStatement>> m_reusedOnOdbc;     // the same, on the ODBC handle
    std::vector<SocketId> m_sockets;
    const std::atomic<bool>* m_stop = nullptr;
    bool m_configured = false;
};

// The texts of one column over all rows of a statement, in the order the server returns them.
// Throws AppError when the statement fails or has no such column.
QStringList columnTexts(Connection& connection, const SqlText& statement, const QString& column);

} // namespace mirvak
