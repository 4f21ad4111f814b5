#include "main/Snapshot.h"

#include "config/AppError.h"
#include "data/Connection.h"
#include "data/HostSchema.h"
#include "main/SnapshotStatements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace mirvak {

namespace {

const QString kMasterAlias = QStringLiteral("ZEO_MASTERV8");
const QString kSnapshotFileName = QStringLiteral("mirvak-snapshot.db");
constexpr std::chrono::seconds kFirstRefreshDelay{10};
const QStringList kLookupTables = {QStringLiteral("STKKART"), QStringLiteral("STKBARKOD"),
                                   QStringLiteral("STKFIYAT"), QStringLiteral("STKHAR")};

// Each thread's connections need names of their own.
QString uniqueConnectionName(const QString& stem) {
    static std::atomic<int> counter{0};
    return stem + QString::number(++counter);
}

// The indexes the look-up's statement walks (the product search's are of no use here).
const QStringList kLookupIndexes = {QStringLiteral("IX_STKKART_STKCINSI_TR"),
                                    QStringLiteral("IX_STKBARKOD_STKBARKOD"),
                                    QStringLiteral("IX_STKBARKOD_STKBARSTKKOD"),
                                    QStringLiteral("IX_STKFIYAT_FIYNO"),
                                    QStringLiteral("IX_STKFIYAT_ITEMNO"),
                                    QStringLiteral("IX_STKHAR_STOK")};

// The host schema's statements that make the named objects ("... IF NOT EXISTS <name> ...").
QStringList statementsMaking(const QStringList& statements, const QStringList& names) {
    QStringList chosen;
    for (const QString& statement : statements)
        for (const QString& name : names)
            if (statement.contains(QStringLiteral("EXISTS %1 ").arg(name)))
                chosen << statement;
    return chosen;
}

QStringList snapshotTableStatements() {
    return statementsMaking(companyTableStatements(), kLookupTables) + masterTableStatements() +
           snapshotInfoTableStatements();
}

QStringList snapshotIndexStatements() {
    return statementsMaking(companyIndexStatements(), kLookupIndexes) + masterIndexStatements();
}

// A database of this thread's own, removed with its connection when the scope ends.
class ScopedDatabase {
public:
    explicit ScopedDatabase(const QString& file) : m_name(uniqueConnectionName(QStringLiteral("Snapshot"))) {
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name).setDatabaseName(file);
    }
    ~ScopedDatabase() {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    ScopedDatabase(const ScopedDatabase&) = delete;
    ScopedDatabase& operator=(const ScopedDatabase&) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

[[noreturn]] void failWriting(const QString& reason) {
    throw AppError(QStringLiteral("Fiyat kopyası yazılamadı: %1").arg(reason));
}

void run(QSqlDatabase& db, const QString& statement) {
    QSqlQuery query(db);
    if (!query.exec(statement))
        failWriting(query.lastError().text());
}

// Streams the host's rows into the snapshot table, column by column.
qint64 copyRows(Connection& host, const SqlText& select, const SqlBindings& bindings, QSqlDatabase& snapshot,
                const QString& insertText, const std::atomic<bool>* stop) {
    QSqlQuery rows = host.exec(select, bindings, true);
    QSqlQuery insert(snapshot);
    if (!insert.prepare(insertText))
        failWriting(insert.lastError().text());
    const int columns = rows.record().count();
    qint64 count = 0;
    while (rows.next()) {
        if (stop && stop->load(std::memory_order_relaxed))
            failWriting(QStringLiteral("durduruldu"));
        for (int i = 0; i < columns; ++i)
            insert.bindValue(i, rows.value(i));
        if (!insert.exec())
            failWriting(insert.lastError().text());
        ++count;
    }
    if (rows.lastError().isValid())
        throw AppError(rows.lastError().text());
    return count;
}

struct CardBatch {
    int read = 0;
    qint64 copied = 0;
    QString first; // the codes of the first and last card copied
    QString last;
};

// The cards after those of the previous batch: the read starts at its last code, which it skips.
// The first batch starts at the empty code (a bound text, never NULL, which would match nothing).
CardBatch copyCardBatch(Connection& host, QSqlDatabase& snapshot, const CardBatch& previous,
                        const std::atomic<bool>* stop) {
    const bool afterPrevious = previous.read > 0;
    QSqlQuery rows = host.exec(snapshotCardsSql(), {{QStringLiteral(":pIlk"), afterPrevious ? previous.last : QStringLiteral("")}});
    QSqlQuery insert(snapshot);
    if (!insert.prepare(snapshotInsertCardSql()))
        failWriting(insert.lastError().text());
    const int columns = rows.record().count();
    CardBatch batch;
    while (rows.next()) {
        if (stop && stop->load(std::memory_order_relaxed))
            failWriting(QStringLiteral("durduruldu"));
        ++batch.read;
        const QString code = rows.value(0).toString();
        if (afterPrevious && code == previous.last)
            continue;
        for (int i = 0; i < columns; ++i)
            insert.bindValue(i, rows.value(i));
        if (!insert.exec())
            failWriting(insert.lastError().text());
        if (batch.copied++ == 0)
            batch.first = code;
        batch.last = code;
    }
    if (rows.lastError().isValid())
        throw AppError(rows.lastError().text());
    return batch;
}

// The copy reads an embedded host's lists once from end to end: mapping the file into memory
// would only count all of it in this process's memory.
void readWithoutMapping(Connection& host) {
    if (host.dialect() == Dialect::SQLite)
        QSqlQuery(host.database()).exec(QStringLiteral("PRAGMA mmap_size=0"));
}

SnapshotSummary fillSnapshot(Connection& host, const QString& depot, QSqlDatabase& db,
                             const std::atomic<bool>* stop) {
    SnapshotSummary summary;
    readWithoutMapping(host);
    // The host's prices as of the start of reading, in whole seconds as the file keeps it.
    summary.madeAt = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    // The file is only renamed into place once complete: a journal would protect nothing.
    run(db, QStringLiteral("PRAGMA journal_mode=OFF"));
    createSchema(db, snapshotTableStatements());
    if (!db.transaction())
        failWriting(db.lastError().text());
    CardBatch batch;
    do {
        batch = copyCardBatch(host, db, batch, stop);
        if (batch.copied == 0)
            continue;
        summary.cards += batch.copied;
        SqlBindings range = {{QStringLiteral(":pIlk"), batch.first}, {QStringLiteral(":pSon"), batch.last}};
        summary.barcodes += copyRows(host, snapshotBarcodesSql(), range, db, snapshotInsertBarcodeSql(), stop);
        summary.prices += copyRows(host, snapshotPricesSql(), range, db, snapshotInsertPriceSql(), stop);
        range.emplace_back(QStringLiteral(":pDepo"), depot);
        summary.stockRows += copyRows(host, snapshotStockSql(), range, db, snapshotInsertStockSql(), stop);
    } while (batch.read == snapshotCardsPerRead());
    copyRows(host, snapshotVatSql(), {}, db, snapshotInsertVatSql(), stop);
    QSqlQuery info(db);
    info.prepare(snapshotInsertInfoSql());
    info.addBindValue(summary.madeAt.toString(Qt::ISODate));
    info.addBindValue(depot);
    if (!info.exec())
        failWriting(info.lastError().text());
    if (!db.commit())
        failWriting(db.lastError().text());
    // Indexes made after the rows are in take a fraction of the time of keeping them up to date.
    createSchema(db, snapshotIndexStatements());
    return summary;
}

} // namespace

QString snapshotPathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).absoluteDir().filePath(kSnapshotFileName);
}

SnapshotSummary writeSnapshot(Connection& host, const QString& depot, const QString& path,
                              const std::atomic<bool>* stop) {
    const QString temporary = path + QStringLiteral(".yeni");
    QFile::remove(temporary);
    try {
        SnapshotSummary summary;
        {
            ScopedDatabase file(temporary);
            QSqlDatabase db = file.database();
            if (!db.open())
                failWriting(db.lastError().text());
            summary = fillSnapshot(host, depot, db, stop);
        }
        // rename() replaces the old snapshot in one step, even while a reader holds it open.
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
            failWriting(QStringLiteral("%1 yerine konamadı").arg(path));
        return summary;
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

QDateTime snapshotMadeAt(const QString& path) {
    SnapshotFile file(path);
    file.database();
    return file.madeAt();
}

QString snapshotAgeText(const QDateTime& madeAt, const QDateTime& now) {
    const qint64 minutes = madeAt.secsTo(now) / 60;
    if (minutes < 1)
        return QStringLiteral("az önce");
    if (minutes < 60)
        return QStringLiteral("%1 dk önce").arg(minutes);
    if (minutes < 24 * 60)
        return minutes % 60 ? QStringLiteral("%1 sa %2 dk önce").arg(minutes / 60).arg(minutes % 60)
                            : QStringLiteral("%1 sa önce").arg(minutes / 60);
    return QStringLiteral("%1 gün önce").arg(minutes / (24 * 60));
}

SnapshotFile::SnapshotFile(QString path)
    : m_path(std::move(path)), m_name(uniqueConnectionName(QStringLiteral("SnapshotRead"))) {}

SnapshotFile::~SnapshotFile() {
    close();
}

void SnapshotFile::close() {
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    m_fileTime = {};
    m_madeAt = {};
}

QSqlDatabase SnapshotFile::database() {
    const QFileInfo file(m_path);
    if (!file.isFile()) {
        close();
        return {};
    }
    if (QSqlDatabase::contains(m_name) && file.lastModified() == m_fileTime)
        return QSqlDatabase::database(m_name, false);
    close();
    if (!open()) {
        close();
        return {};
    }
    m_fileTime = file.lastModified();
    return QSqlDatabase::database(m_name, false);
}

bool SnapshotFile::open() {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
        return false;
    // The look-up reads the VAT rates from the master database's alias; here the same file holds them.
    QSqlQuery query(db);
    query.prepare(QStringLiteral("ATTACH DATABASE :file AS ") + kMasterAlias);
    query.bindValue(QStringLiteral(":file"), m_path);
    if (!query.exec() || !query.exec(snapshotInfoSql()) || !query.next())
        return false;
    m_madeAt = QDateTime::fromString(query.value(0).toString(), Qt::ISODate);
    return m_madeAt.isValid();
}

SnapshotRefresher::SnapshotRefresher(QString path, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_firstRefresh(new QTimer(this)), m_period(new QTimer(this)) {
    m_firstRefresh->setObjectName(QStringLiteral("SnapshotFirstRefresh"));
    m_firstRefresh->setSingleShot(true);
    // The terminal's start and its first scans have the host to themselves for a moment.
    m_firstRefresh->setInterval(kFirstRefreshDelay);
    m_period->setObjectName(QStringLiteral("SnapshotPeriod"));
    m_period->setTimerType(Qt::VeryCoarseTimer);
    connect(m_firstRefresh, &QTimer::timeout, this, &SnapshotRefresher::refresh);
    connect(m_period, &QTimer::timeout, this, &SnapshotRefresher::refresh);
}

SnapshotRefresher::~SnapshotRefresher() {
    m_stop = true;
    {
        const std::lock_guard lock(m_hostMutex);
        shutDownSockets(m_hostSockets);
    }
    finishThread();
}

void SnapshotRefresher::start(const ConnectionSettings& settings, std::function<QString()> depot, int minutes) {
    m_settings = settings;
    m_depot = std::move(depot);
    m_firstRefresh->stop();
    m_period->stop();
    if (minutes <= 0)
        return;
    m_period->start(std::chrono::minutes(minutes));
    m_firstRefresh->start();
}

bool SnapshotRefresher::isRefreshing() const {
    return m_thread && m_thread->isRunning();
}

void SnapshotRefresher::refresh() {
    if (isRefreshing())
        return;
    finishThread();
    const ConnectionSettings settings = m_settings;
    const QString depot = m_depot ? m_depot() : QString();
    const QString path = m_path;
    m_thread.reset(QThread::create([this, settings, depot, path] {
        try {
            Connection host(uniqueConnectionName(QStringLiteral("SnapshotHost")));
            host.openNoMoreOnceSet(&m_stop);
            host.open(settings);
            {
                // Published for the destructor, which may have set the flag meanwhile.
                const std::lock_guard lock(m_hostMutex);
                m_hostSockets = host.sockets();
            }
            if (m_stop)
                return;
            const SnapshotSummary summary = writeSnapshot(host, depot, path, &m_stop);
            QMetaObject::invokeMethod(
                this, [this, madeAt = summary.madeAt] { emit refreshed(madeAt); }, Qt::QueuedConnection);
        } catch (const AppError& error) {
            failRefresh(error.message());
        } catch (const std::exception& error) {
            // Whatever else goes wrong on the thread is told too, never the end of the terminal.
            failRefresh(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            failRefresh(QStringLiteral("Bilinmeyen hata"));
        }
    }));
    m_thread->start(QThread::LowPriority);
}

void SnapshotRefresher::failRefresh(const QString& message) {
    QMetaObject::invokeMethod(this, [this, message] { emit refreshFailed(message); }, Qt::QueuedConnection);
}

void SnapshotRefresher::finishThread() {
    if (m_thread)
        m_thread->wait();
    m_thread.reset();
}

} // namespace mirvak
