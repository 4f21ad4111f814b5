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

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <vector>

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
    // The information first: the stock's view reads the depot from it.
    return snapshotInfoTableStatements() + snapshotTableStatements() + masterTableStatements();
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

// The rows of one of the host's statements, read one at a time. An embedded host is read through
// SQLite itself, and its values go into the file as the host holds them: turning every value into
// Qt's and back took most of the copy's time on a large shop. A server's rows come through Qt.
class HostRows {
public:
    HostRows(Connection& host, const SqlText& select, const SqlBindings& bindings) {
        if (host.dialect() != Dialect::SQLite) {
            m_query = host.exec(select, bindings, true);
            m_columns = m_query.record().count();
            return;
        }
        m_rows = std::make_unique<SqliteStatement>(openSqliteHandle(host.database()), select.sqlite);
        if (!m_rows->isPrepared())
            throw AppError(m_rows->error());
        m_rows->bind(bindings);
        m_columns = m_rows->columns();
    }

    int columns() const { return m_columns; }

    bool next() {
        const bool onRow = m_rows ? m_rows->next() : m_query.next();
        if (!onRow && m_rows && !m_rows->error().isEmpty())
            throw AppError(m_rows->error());
        if (!onRow && !m_rows && m_query.lastError().isValid())
            throw AppError(m_query.lastError().text());
        return onRow;
    }

    // The current row's value of a column as an insert's parameter.
    void bind(sqlite3_stmt* insert, int parameter, int column) const {
        if (m_rows)
            sqlite3_bind_value(insert, parameter, sqlite3_column_value(m_rows->handle(), column));
        else
            bindSqliteValue(insert, parameter, m_query.value(column));
    }

    QString text(int column) const { return m_rows ? m_rows->value(column).toString() : m_query.value(column).toString(); }

    // A number, as the statements compare one; none for NULL (which equals nothing) or a text.
    std::optional<double> number(int column) const {
        if (m_rows) {
            const int type = sqlite3_column_type(m_rows->handle(), column);
            if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
                return std::nullopt;
            return sqlite3_column_double(m_rows->handle(), column);
        }
        const QVariant value = m_query.value(column);
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (value.isNull() || !isNumber)
            return std::nullopt;
        return number;
    }

private:
    QSqlQuery m_query;
    std::unique_ptr<SqliteStatement> m_rows; // an embedded host's statement
    int m_columns = 0;
};

// One of the snapshot file's inserts, prepared once and run for each row read from the host. The
// file's own statements go to SQLite directly: binding and running them through Qt took most of
// the copy's time on a large shop.
class SnapshotInsert {
public:
    SnapshotInsert(sqlite3* db, const QString& text) : m_db(db) {
        const QByteArray sql = text.toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK)
            failWriting(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~SnapshotInsert() { sqlite3_finalize(m_statement); }
    SnapshotInsert(const SnapshotInsert&) = delete;
    SnapshotInsert& operator=(const SnapshotInsert&) = delete;

    // The row's place among its card's rows (SIRA) follows the host's columns where the table keeps it.
    void insert(const HostRows& row, std::optional<int> place = std::nullopt) {
        for (int i = 0; i < row.columns(); ++i)
            row.bind(m_statement, i + 1, i);
        if (place)
            sqlite3_bind_int(m_statement, row.columns() + 1, *place);
        const int stepped = sqlite3_step(m_statement);
        sqlite3_reset(m_statement);
        if (stepped != SQLITE_DONE)
            failWriting(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// The inserts of the snapshot's tables.
struct SnapshotInserts {
    explicit SnapshotInserts(sqlite3* db)
        : cards(db, snapshotInsertCardSql()), barcodes(db, snapshotInsertBarcodeSql()),
          prices(db, snapshotInsertPriceSql()), vat(db, snapshotInsertVatSql()) {}
    SnapshotInsert cards;
    SnapshotInsert barcodes;
    SnapshotInsert prices;
    SnapshotInsert vat;
};

void stopWhenAsked(const std::atomic<bool>* stop) {
    if (stop && stop->load(std::memory_order_relaxed))
        failWriting(QStringLiteral("durduruldu"));
}

// Streams the host's rows into the snapshot table; returns how many it copied.
qint64 copyRows(Connection& host, const SqlText& select, const SqlBindings& bindings, SnapshotInsert& insert,
                const std::atomic<bool>* stop) {
    HostRows rows(host, select, bindings);
    qint64 count = 0;
    while (rows.next()) {
        stopWhenAsked(stop);
        insert.insert(rows);
        ++count;
    }
    return count;
}

// The rows of one batch's cards that are kept in the table of barcodes and prices, by card: the
// place of each in its card's list, and which prices a look-up can show (those of a card with a
// barcode, in slot 2 or 3 or under one of its barcodes' price numbers).
class BatchRows {
public:
    // Barcode rows: STKBARKOD, STKBARSTKKOD, STKBARFIYTIP, ...
    qint64 copyBarcodes(Connection& host, const SqlBindings& range, SnapshotInsert& insert,
                        const std::atomic<bool>* stop) {
        HostRows rows(host, snapshotBarcodesSql(), range);
        qint64 count = 0;
        while (rows.next()) {
            stopWhenAsked(stop);
            Card& card = m_cards[rows.text(1)];
            if (const std::optional<double> number = rows.number(2))
                card.priceNumbers.push_back(*number);
            insert.insert(rows, card.barcodes++);
            ++count;
        }
        return count;
    }

    // Price rows: STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR.
    qint64 copyShownPrices(Connection& host, const SqlBindings& range, SnapshotInsert& insert,
                           const std::atomic<bool>* stop) {
        HostRows rows(host, snapshotPricesSql(), range);
        qint64 count = 0;
        while (rows.next()) {
            stopWhenAsked(stop);
            const auto card = m_cards.find(rows.text(0));
            if (card == m_cards.end() || !shows(card->second, rows.number(1), rows.number(2)))
                continue;
            insert.insert(rows, card->second.prices++);
            ++count;
        }
        return count;
    }

private:
    struct Card {
        std::vector<double> priceNumbers; // of its barcodes
        int barcodes = 0;
        int prices = 0;
    };

    static bool shows(const Card& card, std::optional<double> slot, std::optional<double> number) {
        if (slot && (*slot == 2 || *slot == 3))
            return true;
        return number && std::find(card.priceNumbers.begin(), card.priceNumbers.end(), *number) !=
                             card.priceNumbers.end();
    }

    std::unordered_map<QString, Card> m_cards;
};

struct CardBatch {
    int read = 0;
    qint64 copied = 0;
    qint64 withStock = 0;
    QString first; // the codes of the first and last card copied
    QString last;
};

// The cards after those of the previous batch: the read starts at its last code, which it skips.
// The first batch starts at the empty code (a bound text, never NULL, which would match nothing).
CardBatch copyCardBatch(Connection& host, const QString& depot, SnapshotInsert& insert, const CardBatch& previous,
                        const std::atomic<bool>* stop) {
    const bool afterPrevious = previous.read > 0;
    HostRows rows(host, snapshotCardsSql(),
                  {{QStringLiteral(":pIlk"), afterPrevious ? previous.last : QStringLiteral("")},
                   {QStringLiteral(":pDepo"), depot}});
    const int stock = rows.columns() - 1;
    CardBatch batch;
    while (rows.next()) {
        stopWhenAsked(stop);
        ++batch.read;
        const QString code = rows.text(0);
        if (afterPrevious && code == previous.last)
            continue;
        insert.insert(rows);
        if (rows.number(stock))
            ++batch.withStock;
        if (batch.copied++ == 0)
            batch.first = code;
        batch.last = code;
    }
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
        SnapshotInserts inserts(openSqliteHandle(db));
        CardBatch batch;
        do {
            batch = copyCardBatch(host, depot, inserts.cards, batch, stop);
            if (batch.copied == 0)
                continue;
            summary.cards += batch.copied;
            summary.stockRows += batch.withStock;
            SqlBindings range = {{QStringLiteral(":pIlk"), batch.first}, {QStringLiteral(":pSon"), batch.last}};
            BatchRows rows;
            summary.barcodes += rows.copyBarcodes(host, range, inserts.barcodes, stop);
            summary.prices += rows.copyShownPrices(host, range, inserts.prices, stop);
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
