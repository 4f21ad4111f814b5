#include "data/Connection.h"

#include "config/AppError.h"
#include "data/HostSchema.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>
#include <mutex>
#include <utility>

namespace mirvak {

namespace {

const QString kMasterAlias = QStringLiteral("ZEO_MASTERV8");

// The driver's own text: the connection string never enters it.
QString errorText(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return withPasswordsMasked(text.trimmed().isEmpty() ? error.text() : text);
}

// Only a server connection goes away under the program: SQLite reports failed statements with
// the connection-error type too, so for it only a closed handle counts as lost.
bool looksLost(const QSqlDatabase& db, const QSqlError& error) {
    if (!db.isOpen())
        return true;
    if (db.driverName() == QLatin1String("QSQLITE"))
        return false;
    return error.type() == QSqlError::ConnectionError || error.nativeErrorCode().startsWith(QLatin1String("08"));
}

} // namespace

QString withPasswordsMasked(QString message) {
    // A whole value: braced with doubled closing braces inside, or up to the next semicolon.
    static const QRegularExpression passwordValue(
        QStringLiteral(R"((\b(?:PWD|Password)\s*=\s*)(?:\{(?:[^}]|\}\})*\}|[^;]*))"),
        QRegularExpression::CaseInsensitiveOption);
    message.replace(passwordValue, QStringLiteral("\\1****"));
    return message.trimmed();
}

ConnectionTarget connectionTargetOf(const QString& firstPart) {
    ConnectionTarget target;
    const QStringList items = firstPart.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = item.left(eq).trimmed();
        const QString value = item.mid(eq + 1).trimmed();
        if (key.compare(QLatin1String("Provider"), Qt::CaseInsensitive) == 0)
            target.provider = value;
        else if (key.compare(QLatin1String("Connect Timeout"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int seconds = value.toInt(&ok);
            if (ok && seconds >= 0)
                target.connectTimeout = seconds;
        } else if (key.compare(QLatin1String("Command Timeout"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int seconds = value.toInt(&ok);
            if (ok && seconds > 0)
                target.commandTimeout = seconds;
        }
    }
    target.backend = target.provider.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0
                         ? ConnectionTarget::Backend::SQLite
                         : ConnectionTarget::Backend::Odbc;
    return target;
}

QString odbcQuoted(const QString& value) {
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

QString odbcConnectionString(const ConnectionSettings& settings) {
    // FreeTDS takes "host\instance" in Server and "host,port" as host and port.
    QString server = settings.sunucu;
    QString port;
    if (const qsizetype comma = server.indexOf(QLatin1Char(',')); comma >= 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
    }
    QString text = QStringLiteral("DRIVER={FreeTDS};SERVER=") + odbcQuoted(server);
    if (!port.isEmpty())
        text += QStringLiteral(";PORT=") + odbcQuoted(port);
    text += QStringLiteral(";DATABASE=") + odbcQuoted(settings.firma) + QStringLiteral(";ClientCharset=UTF-8");
    // The user name and password go along for Windows login too: FreeTDS signs in to a Windows
    // account ("DOMAIN\user") with them over NTLM. Only a Windows login without either asks for
    // the single sign-on of the logged-in user (Kerberos).
    const bool singleSignOn =
        !settings.sqlServerLogin() && settings.kullanici.isEmpty() && settings.parola.isEmpty();
    if (singleSignOn)
        text += QStringLiteral(";Trusted_Connection=Yes");
    else
        text += QStringLiteral(";UID=") + odbcQuoted(settings.kullanici) + QStringLiteral(";PWD=") +
                odbcQuoted(settings.parola);
    return text + QLatin1Char(';');
}

Connection::Connection(QString name) : m_name(std::move(name)) {}

Connection::~Connection() {
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

void Connection::open(const ConnectionSettings& settings) {
    close();
    m_settings = settings;
    m_connectionString = settings.connectionString();
    m_configured = true;
    connect();
}

void Connection::close() {
    m_sockets.clear();
    m_reused.clear(); // the kept statements belong to the handle being closed
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

bool Connection::isOpen() const {
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

void Connection::connect() {
    close();
    const ConnectionTarget target = connectionTargetOf(m_settings.firstPart());
    m_dialect = target.backend == ConnectionTarget::Backend::SQLite ? Dialect::SQLite : Dialect::SqlServer;
    m_commandTimeout = target.commandTimeout;
    // The failed handle must be gone before the connection is removed, hence the error text.
    const QString failure =
        m_dialect == Dialect::SQLite ? openSqlite(m_settings) : openOdbc(m_settings, target);
    if (!failure.isEmpty()) {
        close();
        throw AppError(failure);
    }
}

QString Connection::openSqlite(const ConnectionSettings& settings) {
    const QString company = QDir::current().absoluteFilePath(settings.firma);
    const QString master = QDir::current().absoluteFilePath(settings.master);
    if (!QFileInfo(company).isFile())
        return QStringLiteral("Firma veritabanı bulunamadı: %1").arg(settings.firma);
    if (!QFileInfo(master).isFile())
        return QStringLiteral("Master veritabanı bulunamadı: %1").arg(settings.master);

    m_companyFile = company;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(company);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return errorText(db.lastError());
    QSqlQuery attach(db);
    attach.prepare(QStringLiteral("ATTACH DATABASE :file AS ") + kMasterAlias);
    attach.bindValue(QStringLiteral(":file"), master);
    if (!attach.exec())
        return errorText(attach.lastError());
    QSqlQuery pragmas(db);
    pragmas.exec(QStringLiteral("PRAGMA mmap_size=1073741824"));
    pragmas.exec(QStringLiteral("PRAGMA cache_size=-65536"));
    try {
        completeCompanySchema(db, [](const QString& note) { qInfo().noquote() << note; });
    } catch (const AppError& error) {
        return error.message();
    }
    return {};
}

QString Connection::openOdbc(const ConnectionSettings& settings, const ConnectionTarget& target) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    if (!db.isValid())
        return QStringLiteral("ODBC sürücüsü yüklenemedi (Qt QODBC)");
    db.setDatabaseName(odbcConnectionString(settings));
    // A time-out of 0 would let the open wait for ever; the terminal never does.
    const int seconds = target.connectTimeout > 0 ? target.connectTimeout : ConnectionTarget().connectTimeout;
    db.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(seconds));
    // FreeTDS keeps the login time-out only while the TCP connection is being made: a server that
    // accepts and then says nothing, or an instance that no SQL Browser names, would hold the open
    // for good. The deadline ends the wait by shutting the driver's sockets down.
    // The deadline takes every socket the process opens meanwhile for this connection's: two
    // threads connecting at once (the snapshot's refresh and a scan) would take each other's.
    static std::mutex connecting;
    std::unique_lock<std::mutex> oneAtATime(connecting);
    SocketDeadline deadline{std::chrono::seconds(seconds)};
    const bool opened = db.open();
    const std::vector<SocketId> sockets = deadline.openedSockets();
    const bool overran = deadline.finish();
    oneAtATime.unlock();
    if (overran)
        return QStringLiteral("Sunucu %1 saniye içinde yanıt vermedi: %2").arg(seconds).arg(settings.sunucu);
    if (opened) {
        m_sockets = sockets;
        return {};
    }
    const QString message = errorText(db.lastError());
    return message.isEmpty() ? QStringLiteral("Veritabanına bağlanılamadı") : message;
}

bool Connection::overran(const std::function<void()>& exchange) {
    if (m_sockets.empty()) { // SQLite, or a system that does not name its sockets
        exchange();
        return false;
    }
    SocketDeadline deadline(std::chrono::seconds(m_commandTimeout), m_sockets);
    exchange();
    return deadline.finish();
}

void Connection::failTimedOut() {
    close();
    throw AppError(QStringLiteral("Sunucu %1 saniye içinde yanıt vermedi; bağlantı yeniden kurulacak")
                       .arg(m_commandTimeout));
}

bool Connection::execPrepared(QSqlQuery& query) {
    bool done = false;
    if (overran([&] { done = query.exec(); }))
        failTimedOut();
    return done;
}

bool Connection::companyFileGone() const {
    // An open SQLite handle goes on reading a file that has been deleted or moved away; the
    // company database is gone all the same, as a server that has gone away.
    return m_dialect == Dialect::SQLite && !m_companyFile.isEmpty() && !QFileInfo(m_companyFile).isFile();
}

QSqlDatabase Connection::database() {
    if (!m_configured)
        throw AppError(QStringLiteral("Veritabanı bağlantısı kurulmadı"));
    if (!isOpen() || companyFileGone())
        connect();
    return QSqlDatabase::database(m_name, false);
}

Connection::Attempt Connection::tryExec(const SqlText& text, const SqlBindings& bindings, bool forwardOnly) {
    QSqlDatabase db = database();
    Attempt attempt{QSqlQuery(db), QString(), false};
    QSqlQuery& query = attempt.query;
    query.setForwardOnly(forwardOnly);
    bool done = false;
    attempt.timedOut = overran([&] {
        done = query.prepare(text.forDialect(m_dialect));
        if (done) {
            for (const auto& [name, value] : bindings)
                query.bindValue(name, value);
            done = query.exec();
        }
    });
    if (attempt.timedOut)
        return attempt;
    if (!done) {
        attempt.error = errorText(query.lastError());
        attempt.lost = looksLost(db, query.lastError());
    }
    return attempt;
}

QSqlQuery Connection::exec(const SqlText& text, const SqlBindings& bindings, bool forwardOnly) {
    Attempt attempt = tryExec(text, bindings, forwardOnly);
    if (attempt.timedOut) { // a server that does not answer is not asked again at once
        attempt.query = QSqlQuery();
        failTimedOut();
    }
    if (attempt.lost) { // lost on the way: one more attempt on a new connection
        attempt.query = QSqlQuery();
        close();
        attempt = tryExec(text, bindings, forwardOnly);
    }
    if (!attempt.error.isEmpty())
        throw AppError(attempt.error);
    return std::move(attempt.query);
}

QSqlQuery Connection::execReused(const SqlText& text, const SqlBindings& bindings) {
    QSqlDatabase db = database(); // first: opening again drops the kept statements
    const QString& statement = text.forDialect(m_dialect);
    auto kept = m_reused.find(statement);
    if (kept == m_reused.end()) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        bool prepared = false;
        if (overran([&] { prepared = query.prepare(statement); }))
            failTimedOut();
        if (!prepared)
            return exec(text, bindings);
        kept = m_reused.emplace(statement, std::move(query)).first;
    }
    QSqlQuery& query = kept->second;
    for (const auto& [name, value] : bindings)
        query.bindValue(name, value);
    if (execPrepared(query))
        return query;
    m_reused.erase(kept);
    return exec(text, bindings);
}

void Connection::execInTransaction(const std::vector<std::pair<SqlText, SqlBindings>>& statements) {
    QSqlDatabase db = database();
    bool begun = false;
    if (overran([&] { begun = db.transaction(); }))
        failTimedOut();
    if (!begun)
        throw AppError(errorText(db.lastError()));
    for (const auto& [text, bindings] : statements) {
        Attempt attempt = tryExec(text, bindings, true);
        if (attempt.timedOut) {
            attempt.query = QSqlQuery();
            failTimedOut(); // the server rolls back what it did not commit when the connection ends
        }
        if (attempt.error.isEmpty())
            continue;
        attempt.query = QSqlQuery();
        db.rollback();
        if (attempt.lost)
            close();
        throw AppError(attempt.error);
    }
    bool committed = false;
    if (overran([&] { committed = db.commit(); }))
        failTimedOut();
    if (!committed) {
        const QString error = errorText(db.lastError());
        db.rollback();
        throw AppError(error);
    }
}

QStringList columnTexts(Connection& connection, const SqlText& statement, const QString& column) {
    QSqlQuery query = connection.exec(statement);
    const int field = query.record().indexOf(column);
    if (field < 0)
        throw AppError(QStringLiteral("Field '%1' not found").arg(column));
    QStringList texts;
    while (query.next())
        texts << query.value(field).toString();
    return texts;
}

} // namespace mirvak
