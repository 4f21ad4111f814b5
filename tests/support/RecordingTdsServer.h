#pragma once

// A SQL Server stand-in for tests: it speaks just enough TDS 7.4 for the real QODBC + FreeTDS
// driver and records what reaches it. It holds no SQL: a test says which answer a statement gets.
//
//   test::RecordingTdsServer server;                       // 127.0.0.1, a free port
//   server.answer(QStringLiteral("FROM STKKART"), test::TdsRows{{{"STKCINSI", 50}}, {{"SÜT"}}});
//   server.answer(QStringLiteral("WAITFOR"), test::TdsSilence{}); // no answer until a cancel
//   Connection connection; connection.open(server.settings()); ... // drive the program
//   for (const test::TdsRequest& request : server.requests()) ...   // batch or RPC, text, types
//
// Answers: the first rule whose text occurs in the statement or in a bound value (case-insensitive)
// gives rows (varchar
// columns in code page 1254), an error, silence (only a cancel is answered) or a connection cut
// half way through its rows; any other statement gets an empty answer. The login answers with a
// Turkish_CI_AS collation; a Windows (NTLM) login is recorded and refused. Every connection is
// served on a thread of its own; the destructor ends them all.
//
// A server that goes away, as a store's does:
//   server.closeConnections();  // every open connection closed (a restart, a killed idle session)
//   server.stopListening();     // new connections refused, as while the service restarts ...
//   server.listenAgain();       // ... and accepted again on the same port

#include "config/ConnectionSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

namespace mirvak::test {

// Bytes of a text in code page 1254 (a character it cannot hold becomes '?'), and back.
QByteArray toCp1254(const QString& text);
QString fromCp1254(const QByteArray& bytes);

struct TdsColumn {
    QString name;
    int width = 50; // varchar(width)
};

struct TdsRows {
    QList<TdsColumn> columns;
    QList<QStringList> rows; // a null QString is sent as NULL
    // Without columns: the count of rows an UPDATE or DELETE changed, as a server reports it
    // (none when negative).
    int rowsChanged = -1;
};

struct TdsError {
    int number = 208;
    QString message = QStringLiteral("Invalid object name.");
};

struct TdsSilence {};

// The rows are begun and the connection is closed before they end (a cable pulled, a server
// killed mid-result): the columns and the first `wholeRows` rows arrive, then half of the next
// row, then the end of the stream.
struct TdsCut {
    TdsRows rows;
    int wholeRows = 0;
};

using TdsAnswer = std::variant<TdsRows, TdsError, TdsSilence, TdsCut>;
struct TdsRequest;
// An answer that depends on the request (a test standing in for what the server would declare).
using TdsAnswerMaker = std::function<TdsAnswer(const TdsRequest&)>;

// TDS data types as they arrive (the type byte of a parameter's TYPE_INFO).
namespace tdstype {
constexpr int IntN = 0x26, DateN = 0x28, DateTime2N = 0x2a, FloatN = 0x6d, DateTimeN = 0x6f,
              BigVarChar = 0xa7, NVarChar = 0xe7, NText = 0x63, Text = 0x23;
}

// RPC numbers of the system procedures FreeTDS calls.
namespace tdsproc {
constexpr int CursorOpen = 2, CursorFetch = 7, CursorClose = 9, ExecuteSql = 10, Prepare = 11, Execute = 12,
              PrepExec = 13, Unprepare = 15;
}

struct TdsParameter {
    QString name;     // "@P1" for a bound value; empty for a procedure's own arguments
    int type = 0;     // a tdstype
    QByteArray value; // the bytes as sent (code page 1254 for varchar, UTF-16 for nvarchar)
    bool null = false;
    // The value as text: varchar decoded from code page 1254, nvarchar from UTF-16.
    QString text() const;
};

struct TdsRequest {
    enum class Kind { Batch, Rpc, Attention, Transaction };
    Kind kind = Kind::Batch;
    int connection = 0;             // numbered from 1 in the order of logins
    int procedureId = 0;            // an RPC's tdsproc number, 0 when called by name
    QString procedureName;          // an RPC called by name
    QString statement;              // the batch text, or the statement an RPC prepares or runs
    QList<TdsParameter> parameters; // the bound values of an RPC (named "@P1", "@P2", ...)

    bool isBatch() const { return kind == Kind::Batch; }
    // The parameters' types in order, e.g. {tdstype::BigVarChar, tdstype::DateTimeN}.
    QList<int> parameterTypes() const;
};

struct TdsLogin {
    QString user;
    QString password;
    QString database;
    bool integratedSecurity = false; // a Windows login
    QByteArray sspi;                 // the NTLM message that came with it
};

class RecordingTdsServer {
public:
    // Listens on a free port, or on the one given (a fixed port may be taken: see listening()).
    explicit RecordingTdsServer(quint16 port = 0);
    ~RecordingTdsServer();
    RecordingTdsServer(const RecordingTdsServer&) = delete;
    RecordingTdsServer& operator=(const RecordingTdsServer&) = delete;

    bool listening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // "127.0.0.1,<port>", as the Sunucu key names it.
    QString address() const;
    // A terminal's connection settings for this server (SQL login), with the command time-out given.
    ConnectionSettings settings(int commandTimeoutSeconds = 5) const;

    // Rules are tried in the order they were given; a later rule for the same text comes second.
    void answer(const QString& statementPart, const TdsAnswer& answer);
    void answer(const QString& statementPart, TdsAnswerMaker maker);
    void clearAnswers();

    QList<TdsRequest> requests() const;
    // The requests whose statement holds the text (case-insensitive).
    QList<TdsRequest> requestsFor(const QString& statementPart) const;
    QList<TdsLogin> logins() const;
    void clearRecords();

    // Closes every connection now open; the next ones are served as before.
    void closeConnections();
    // Refuses new connections (nothing listens on the port) until listenAgain().
    void stopListening();
    // Listens on the same port again; false when another program took it meanwhile.
    bool listenAgain();

private:
    struct Client;
    bool listenOn(quint16 port);
    void serve(int listener);
    void talk(Client& client);
    void record(const TdsRequest& request);
    void recordSignal(TdsRequest::Kind kind, int connection);
    TdsAnswer answerFor(const TdsRequest& request) const;

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::vector<std::pair<QString, TdsAnswerMaker>> m_rules;
    QList<TdsRequest> m_requests;
    QList<TdsLogin> m_logins;
    std::vector<int> m_clients;
    std::vector<std::thread> m_talkers;
    int m_connections = 0;
};

} // namespace mirvak::test
