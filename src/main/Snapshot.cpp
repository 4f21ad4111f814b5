#include "main/Snapshot.h"

#include "config/AppError.h"
#include "data/Connection.h"
#include "data/HostSchema.h"
#include "data/SqliteStatement.h"
#include "main/SnapshotStatements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>

namespace mirvak {

namespace {

const QString kMasterAlias = QStringLiteral("ZEO_MASTERV8");
const QString kSnapshotFileName = QStringLiteral("mirvak-snapshot.db");
constexpr std::chrono::seconds kFirstRefreshDelay{10};

// Each thread's connections need names of their own.
QString uniqueConnectionName(const QString& stem) {
    static std::atomic<int> counter{0};
    return stem + QString::number(++counter);
}

QStringList snapshotSchemaStatements() {
    return snapshotTableStatements() + masterTableStatements() + snapshotInfoTableStatements();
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

// The handle of an open SQLite database of Qt's.
sqlite3* openSqliteHandle(const QSqlDatabase& db) {
    sqlite3* handle = sqliteHandle(db);
    if (!handle)
        failWriting(QStringLiteral("SQLite bağlantısı yok"));
    return handle;
}

// One of the snapshot file's inserts, prepared once and run for each row read from the host. The
// file's own statements go to SQLite directly: binding and running them through Qt took most of
// the copy's time on a large shop. A value is bound as Qt binds it, so the file holds what an
// insert through Qt would.
class SnapshotInsert {
public:
    // numbersRows: the table keeps each row's order of arrival (SIRA) after the host's columns.
    SnapshotInsert(sqlite3* db, const QString& text, bool numbersRows = false) : m_db(db), m_numbersRows(numbersRows) {
        const QByteArray sql = text.toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK)
            failWriting(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~SnapshotInsert() { sqlite3_finalize(m_statement); }
    SnapshotInsert(const SnapshotInsert&) = delete;
    SnapshotInsert& operator=(const SnapshotInsert&) = delete;

    // A value that is the same in every row, bound once.
    void bindFixed(int parameter, const QVariant& value) { bindSqliteValue(m_statement, parameter, value); }

    void insert(const QSqlQuery& row, int columns) {
        for (int i = 0; i < columns; ++i)
            bindSqliteValue(m_statement, i + 1, row.value(i));
        if (m_numbersRows)
            sqlite3_bind_int64(m_statement, columns + 1, m_rows);
        const int stepped = sqlite3_step(m_statement);
        sqlite3_reset(m_statement);
        if (stepped != SQLITE_DONE)
            failWriting(QString::fromUtf8(sqlite3_errmsg(m_db)));
        ++m_rows;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    bool m_numbersRows;
    qint64 m_rows = 0;
};

// The inserts of the snapshot's tables.
struct SnapshotInserts {
    SnapshotInserts(sqlite3* db, const QString& depot)
        : cards(db, snapshotInsertCardSql()), barcodes(db, snapshotInsertBarcodeSql(), true),
          prices(db, snapshotInsertPriceSql(), true), stock(db, snapshotInsertStockSql()), vat(db, snapshotInsertVatSql()) {
        stock.bindFixed(3, depot);
    }
    SnapshotInsert cards;
    SnapshotInsert barcodes;
    SnapshotInsert prices;
    SnapshotInsert stock;
    SnapshotInsert vat;
};

// Streams the host's rows into the snapshot table; returns how many it copied.
qint64 copyRows(Connection& host, const SqlText& select, const SqlBindings& bindings, SnapshotInsert& insert,
                const std::atomic<bool>* stop) {
    QSqlQuery rows = host.exec(select, bindings, true);
    const int columns = rows.record().count();
    qint64 count = 0;
    while (rows.next()) {
        if (stop && stop->load(std::memory_order_relaxed))
            failWriting(QStringLiteral("durduruldu"));
        insert.insert(rows, columns);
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
CardBatch copyCardBatch(Connection& host, SnapshotInsert& insert, const CardBatch& previous,
                        const std::atomic<bool>* stop) {
    const bool afterPrevious = previous.read > 0;
    QSqlQuery rows = host.exec(snapshotCardsSql(), {{QStringLiteral(":pIlk"), afterPrevious ? previous.last : QStringLiteral("")}});
    const int columns = rows.record().count();
    CardBatch batch;
    while (rows.next()) {
        if (stop && stop->load(std::memory_order_relaxed))
            failWriting(QStringLiteral("durduruldu"));
        ++batch.read;
        const QString code = rows.value(0).toString();
        if (afterPrevious && code == previous.last)
            continue;
        insert.insert(rows, columns);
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
    // The file is only renamed into place once complete: a journal or syncing would protect
    // nothing. The tables are filled in their own order, so a small page cache suffices.
    run(db, QStringLiteral("PRAGMA journal_mode=OFF"));
    run(db, QStringLiteral("PRAGMA synchronous=OFF"));
    run(db, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    run(db, QStringLiteral("PRAGMA cache_size=-16384"));
    createSchema(db, snapshotSchemaStatements());
    if (!db.transaction())
        failWriting(db.lastError().text());
    {
        SnapshotInserts inserts(openSqliteHandle(db), depot);
        CardBatch batch;
        do {
            batch = copyCardBatch(host, inserts.cards, batch, stop);
            if (batch.copied == 0)
                continue;
            summary.cards += batch.copied;
            SqlBindings range = {{QStringLiteral(":pIlk"), batch.first}, {QStringLiteral(":pSon"), batch.last}};
            summary.barcodes += copyRows(host, snapshotBarcodesSql(), range, inserts.barcodes, stop);
            summary.prices += copyRows(host, snapshotPricesSql(), range, inserts.prices, stop);
            range.emplace_back(QStringLiteral(":pDepo"), depot);
            summary.stockRows += copyRows(host, snapshotStockSql(), range, inserts.stock, stop);
        } while (batch.read == snapshotCardsPerRead());
        copyRows(host, snapshotVatSql(), {}, inserts.vat, stop);
    }
    QSqlQuery info(db);
    info.prepare(snapshotInsertInfoSql());
    info.addBindValue(summary.madeAt.toString(Qt::ISODate));
    info.addBindValue(depot);
    if (!info.exec())
        failWriting(info.lastError().text());
    if (!db.commit())
        failWriting(db.lastError().text());
    // Indexes made after the rows are in take a fraction of the time of keeping them up to date.
    createSchema(db, snapshotIndexStatements() + masterIndexStatements());
    return summary;
}

// A copy of the filled file with every page full. The tables are filled a row at a time, which
// leaves a tenth of each table's pages empty; copied in one pass, the file is that much smaller,
// for about a second on a million cards.
void packInto(QSqlDatabase& db, const QString& file) {
    QSqlQuery pack(db);
    pack.prepare(QStringLiteral("VACUUM INTO :file"));
    pack.bindValue(QStringLiteral(":file"), file);
    if (!pack.exec())
        failWriting(pack.lastError().text());
}

} // namespace

QString snapshotPathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).absoluteDir().filePath(kSnapshotFileName);
}

SnapshotSummary writeSnapshot(Connection& host, const QString& depot, const QString& path,
                              const std::atomic<bool>* stop) {
    const QString filling = path + QStringLiteral(".dolum");
    const QString temporary = path + QStringLiteral(".yeni");
    const auto removeParts = [&] {
        QFile::remove(filling);
        QFile::remove(temporary);
    };
    removeParts();
    try {
        SnapshotSummary summary;
        {
            ScopedDatabase file(filling);
            QSqlDatabase db = file.database();
            if (!db.open())
                failWriting(db.lastError().text());
            summary = fillSnapshot(host, depot, db, stop);
            packInto(db, temporary);
        }
        QFile::remove(filling);
        // rename() replaces the old snapshot in one step, even while a reader holds it open.
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
            failWriting(QStringLiteral("%1 yerine konamadı").arg(path));
        return summary;
    } catch (...) {
        removeParts();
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
