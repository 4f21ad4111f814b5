#include "data/Connection.h"

#include "config/AppError.h"
#include "data/CodePage1254.h"
#include "data/HostSchema.h"
#include "data/LinkFailure.h"
#include "data/ServerAddress.h"
#include "data/SocketDeadline.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>

namespace mirvak {

namespace {

const QString kMasterAlias = QStringLiteral("ZEO_MASTERV8");
// Told once, at the first server connection, where the login's deadline cannot work.
const QString kNoLoginDeadline = QStringLiteral(
    "Bu sistemde sunucuya giriş için süre sınırı uygulanamıyor: yanıt vermeyen bir sunucuya bağlanırken "
    "terminal sürücünün kendi süresi kadar bekleyebilir.");

// The driver's own text: the connection string never enters it.
QString errorText(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return withPasswordsMasked(text.trimmed().isEmpty() ? error.text() : text);
}

QString outsideCodePageMessage(const QString& text) {
    return QStringLiteral("Bu metin sunucunun kod sayfasında (1254, Türkçe) olmayan bir karakter içeriyor: %1")
        .arg(text);
}

// A Windows account as FreeTDS signs in with it over NTLM: "DOMAIN\user".
bool isDomainAccount(const QString& user) {
    const qsizetype slash = user.indexOf(QLatin1Char('\\'));
    return slash > 0 && slash < user.size() - 1;
}

// The driver's reason with what was tried (never the password), and for a Windows single sign-on
// the Kerberos ticket it needs.
QString failedOpenText(const QString& reason, const ConnectionSettings& settings) {
    QString text = (reason.isEmpty() ? QStringLiteral("Veritabanına bağlanılamadı") : reason) +
                   QStringLiteral(" (%1)").arg(connectionAttemptText(settings));
    if (!settings.sqlServerLogin() && settings.kullanici.isEmpty() && settings.parola.isEmpty())
        text += QLatin1Char(' ') + singleSignOnHint();
    return text;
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

bool odbcCarries(const QString& value) {
    return !value.contains(QLatin1String("};"));
}

QString odbcQuoted(const QString& value) {
    return QLatin1Char('{') + value + QLatin1Char('}');
}

QString odbcConnectionString(const ConnectionSettings& settings) {
    for (const QString* value : {&settings.sunucu, &settings.firma, &settings.kullanici, &settings.parola})
        if (!odbcCarries(*value))
            throw AppError(QStringLiteral("Bağlantı ayarlarındaki bir değer \"};\" içeriyor; sürücü bu değeri "
                                          "olduğu gibi iletemez. DBConfig.INI dosyasındaki değeri değiştirin."));
    if (!settings.sqlServerLogin() && !(settings.kullanici.isEmpty() && settings.parola.isEmpty()) &&
        !isDomainAccount(settings.kullanici))
        throw AppError(QStringLiteral("Windows yetkilendirmesinde kullanıcı adı ALAN\\kullanıcı biçiminde "
                                      "yazılır (tek oturum açma için kullanıcı adı ve parola boş bırakılır): %1")
                           .arg(settings.kullanici));
    // FreeTDS takes "host\instance" in Server (the SQL Browser names the port), and the port
    // apart; a bare host gets no port of its own, so the standard one is named.
    const ServerAddress address = serverAddressOf(settings.sunucu);
    const QString server =
        address.instance.isEmpty() ? address.host : address.host + QLatin1Char('\\') + address.instance;
    QString text = QStringLiteral("DRIVER={FreeTDS};SERVER=") + odbcQuoted(server);
    if (!address.port.isEmpty())
        text += QStringLiteral(";PORT=") + odbcQuoted(address.port);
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
    // FreeTDS ends a statement that waits longer with "Timeout expired" and cancels it.
    const int commandTimeout = connectionTargetOf(settings.firstPart()).commandTimeout;
    return text + QStringLiteral(";Timeout=%1;").arg(commandTimeout);
}

Connection::Connection(QString name) : m_name(std::move(name)) {}

Connection::~Connection() {
    m_reusedOnHandle.clear(); // finalized while their handle is still open
    m_reusedOnOdbc.clear();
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
    m_reused.clear(); // the kept statements belong to the handle being closed
    m_reusedOnHandle.clear();
    m_reusedOnOdbc.clear();
    m_sockets.clear();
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
    if (m_stop && m_stop->load())
        throw AppError(QStringLiteral("Bağlantı kapatıldı"));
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
    m_companyIdentity = fileIdentity(company);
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
    if constexpr (!socketDeadlinesWork()) {
        static std::once_flag told;
        std::call_once(told, [] { qWarning().noquote() << kNoLoginDeadline; });
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    if (!db.isValid())
        return QStringLiteral("ODBC sürücüsü yüklenemedi (Qt QODBC)");
    db.setDatabaseName(odbcConnectionString(settings));
    // A time-out of 0 would let the open wait for ever; the terminal never does.
    const int seconds = target.connectTimeout > 0 ? target.connectTimeout : ConnectionTarget().connectTimeout;
    // FreeTDS keeps the login time-out only while the TCP connection is being made: a server that
    // accepts and then says nothing, or an instance that no SQL Browser names, would hold the open
    // for good. The deadline ends the wait by shutting the driver's sockets down.
    // The deadline takes every socket the process opens meanwhile for this connection's: two
    // threads connecting at once (the snapshot's refresh and a scan) would take each other's.
    // Waiting for the other open counts against this one's time-out: one wait, never longer than
    // the time-out the error names.
    static std::timed_mutex connecting;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::unique_lock<std::timed_mutex> oneAtATime(connecting, giveUp);
    if (!oneAtATime.owns_lock())
        return failedOpenText(QStringLiteral("Sunucu %1 saniye içinde yanıt vermedi").arg(seconds), settings);
    const auto left = std::chrono::ceil<std::chrono::seconds>(giveUp - std::chrono::steady_clock::now());
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                             .arg(std::max<qint64>(1, left.count())));
    SocketDeadline deadline{std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now())};
    const bool opened = db.open();
    m_sockets = opened ? deadline.openedSockets() : std::vector<SocketId>{};
    const bool overran = deadline.finish();
    oneAtATime.unlock();
    if (overran)
        return failedOpenText(QStringLiteral("Sunucu %1 saniye içinde yanıt vermedi").arg(seconds), settings);
    if (opened)
        return {};
    return failedOpenText(errorText(db.lastError()), settings);
}

bool Connection::carries(const QString& text) const {
    return m_dialect == Dialect::SQLite || fitsCodePage1254(text);
}

void Connection::checkCarried(const QVariant& value) const {
    if (value.typeId() == QMetaType::QString && !carries(value.toString()))
        throw AppError(outsideCodePageMessage(value.toString()));
}

void Connection::failTimedOut() {
    close();
    throw LinkError(QStringLiteral("Sunucu %1 saniye içinde yanıt vermedi; bağlantı yeniden kurulacak")
                        .arg(m_commandTimeout),
                    LinkFailure::TimedOut);
}

void Connection::failLost(const QString& error) {
    close();
    throw LinkError(error, LinkFailure::Lost);
}

bool Connection::execPrepared(QSqlQuery& query) {
    for (const QVariant& value : query.boundValues())
        checkCarried(value);
    if (query.exec())
        return true;
    if (failureOf(query) == LinkFailure::TimedOut)
        failTimedOut();
    return false;
}

LinkFailure Connection::failureOf(const QSqlQuery& query) const {
    if (!isOpen())
        return LinkFailure::Lost;
    // SQLite reports failed statements with the connection-error type too: only a closed handle
    // counts as lost there.
    if (m_dialect == Dialect::SQLite || !query.lastError().isValid())
        return LinkFailure::None;
    return linkFailureOf(query);
}

void Connection::endRead(QSqlQuery& query) {
    const QSqlError error = query.lastError();
    const LinkFailure failure = error.isValid() ? failureOf(query) : LinkFailure::None;
    query.finish(); // the rows not read are not wanted; the server is not held for them
    if (!error.isValid())
        return;
    const QString text = errorText(error);
    if (failure == LinkFailure::None)
        throw AppError(text);
    query = QSqlQuery(); // let go of the handle before the connection closes
    if (failure == LinkFailure::TimedOut)
        failTimedOut();
    failLost(text);
}

bool Connection::companyFileReplaced() const {
    // An open SQLite handle goes on reading a file that has been deleted, moved away or replaced
    // by another under the same name (a restore); the file at the path is then read anew, as a
    // server that has gone away is.
    return m_dialect == Dialect::SQLite && !m_companyFile.isEmpty() && fileIdentity(m_companyFile) != m_companyIdentity;
}

QSqlDatabase Connection::database() {
    if (!m_configured)
        throw AppError(QStringLiteral("Veritabanı bağlantısı kurulmadı"));
    if (!isOpen() || companyFileReplaced())
        connect();
    return QSqlDatabase::database(m_name, false);
}

Connection::Attempt Connection::tryExec(const SqlText& text, const SqlBindings& bindings, bool forwardOnly) {
    QSqlDatabase db = database();
    for (const auto& binding : bindings)
        checkCarried(binding.second);
    Attempt attempt{QSqlQuery(db), QString(), LinkFailure::None};
    QSqlQuery& query = attempt.query;
    query.setForwardOnly(forwardOnly);
    bool done = query.prepare(text.forDialect(m_dialect));
    if (done) {
        for (const auto& [name, value] : bindings)
            query.bindValue(name, value);
        done = query.exec();
    }
    if (!done) {
        attempt.failure = failureOf(query);
        attempt.error = errorText(query.lastError());
    }
    return attempt;
}

QSqlQuery Connection::resultOf(Attempt attempt) {
    if (attempt.error.isEmpty())
        return std::move(attempt.query);
    attempt.query = QSqlQuery(); // let go of the handle before the connection closes
    switch (attempt.failure) {
    case LinkFailure::TimedOut:
        failTimedOut();
    case LinkFailure::Lost:
        failLost(attempt.error);
    case LinkFailure::None:
        break;
    }
    throw AppError(attempt.error);
}

QSqlQuery Connection::exec(const SqlText& text, const SqlBindings& bindings, bool forwardOnly) {
    Attempt attempt = tryExec(text, bindings, forwardOnly);
    if (attempt.failure == LinkFailure::Lost) { // lost on the way: one more attempt on a new connection
        attempt.query = QSqlQuery();
        close();
        attempt = tryExec(text, bindings, forwardOnly);
    }
    // A server that does not answer is not asked again at once.
    return resultOf(std::move(attempt));
}

std::shared_ptr<QSqlQuery> Connection::execReused(const SqlText& text, const SqlBindings& bindings) {
    QSqlDatabase db = database(); // first: opening again drops the kept statements
    const QString& statement = text.forDialect(m_dialect);
    auto kept = m_reused.find(statement);
    if (kept == m_reused.end()) {
        auto query = std::make_shared<QSqlQuery>(db);
        query->setForwardOnly(true);
        if (!query->prepare(statement))
            return std::make_shared<QSqlQuery>(exec(text, bindings));
        kept = m_reused.emplace(statement, std::move(query)).first;
    }
    QSqlQuery& query = *kept->second;
    for (const auto& [name, value] : bindings)
        query.bindValue(name, value);
    if (execPrepared(query))
        return kept->second;
    // Only a connection lost under the statement is worth one more attempt (on a new connection);
    // any other failure (a writer's lock held past the busy time-out) is reported as it stands.
    const QString error = errorText(query.lastError());
    const bool lost = failureOf(query) == LinkFailure::Lost;
    m_reused.erase(kept);
    if (!lost)
        throw AppError(error);
    close();
    return std::make_shared<QSqlQuery>(resultOf(tryExec(text, bindings, true)));
}

SqliteStatement& Connection::execReusedOnHandle(const SqlText& text, const SqlBindings& bindings) {
    QSqlDatabase db = database(); // first: opening again drops the kept statements
    const QString& statement = text.forDialect(m_dialect);
    auto kept = m_reusedOnHandle.find(statement);
    if (kept == m_reusedOnHandle.end()) {
        sqlite3* handle = sqliteHandle(db);
        if (!handle)
            throw AppError(QStringLiteral("SQLite bağlantısı yok"));
        auto prepared = std::make_unique<SqliteStatement>(handle, statement);
        if (!prepared->isPrepared())
            throw AppError(prepared->error());
        kept = m_reusedOnHandle.emplace(statement, std::move(prepared)).first;
    }
    kept->second->bind(bindings);
    return *kept->second;
}

OdbcStatement& Connection::execReusedOnOdbc(const SqlText& text, const SqlBindings& bindings) {
    for (const auto& binding : bindings)
        checkCarried(binding.second);
    for (bool again = false;; again = true) {
        QSqlDatabase db = database(); // first: opening again drops the kept statements
        const QString& statement = text.forDialect(m_dialect);
        std::unique_ptr<OdbcStatement>& kept = m_reusedOnOdbc[statement];
        if (!kept)
            kept = std::make_unique<OdbcStatement>(db, statement);
        if (kept->exec(bindings))
            return *kept;
        const QString error = kept->error();
        switch (kept->failure()) {
        case LinkFailure::TimedOut:
            failTimedOut();
        case LinkFailure::Lost:
            if (again)
                failLost(error);
            close(); // lost on the way: one more attempt on a new connection
            continue;
        case LinkFailure::None:
            break;
        }
        m_reusedOnOdbc.erase(statement);
        throw AppError(error);
    }
}

void Connection::endRead(OdbcStatement& statement) {
    const QString error = statement.error();
    const LinkFailure failure = statement.failure();
    statement.finish();
    if (error.isEmpty())
        return;
    switch (failure) {
    case LinkFailure::TimedOut:
        failTimedOut();
    case LinkFailure::Lost:
        failLost(error);
    case LinkFailure::None:
        break;
    }
    throw AppError(error);
}

void Connection::execInTransaction(const std::vector<std::pair<SqlText, SqlBindings>>& statements) {
    QSqlDatabase db = database();
    if (!db.transaction())
        throw AppError(errorText(db.lastError()));
    for (const auto& [text, bindings] : statements) {
        Attempt attempt = tryExec(text, bindings, true);
        if (attempt.error.isEmpty())
            continue;
        // The server rolls back what it did not commit when the connection ends.
        if (attempt.failure == LinkFailure::None) {
            attempt.query = QSqlQuery();
            db.rollback();
        }
        resultOf(std::move(attempt));
    }
    if (!db.commit()) {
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
