#include "main/Snapshot.h"

#include "config/AppError.h"
#include "config/FileReplace.h"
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
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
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

// The tables, filled before the indexes and the view are made in the packed file (indexPacked).
QStringList snapshotSchemaStatements() {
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

// The rows of one of a server's statements, read one at a time through Qt.
class HostRows {
public:
    HostRows(Connection& host, const SqlText& select, const SqlBindings& bindings)
        : m_query(host.exec(select, bindings, true)), m_columns(m_query.record().count()) {}

    int columns() const { return m_columns; }

    bool next() {
        const bool onRow = m_query.next();
        if (!onRow && m_query.lastError().isValid())
            throw AppError(m_query.lastError().text());
        return onRow;
    }

    // The current row's value of a column as an insert's parameter.
    void bind(sqlite3_stmt* insert, int parameter, int column) const {
        bindSqliteValue(insert, parameter, m_query.value(column));
    }

    QString text(int column) const { return m_query.value(column).toString(); }

    // A number, as the statements compare one; none for NULL (which equals nothing) or a text.
    std::optional<double> number(int column) const {
        const QVariant value = m_query.value(column);
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (value.isNull() || !isNumber)
            return std::nullopt;
        return number;
    }

private:
    QSqlQuery m_query;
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

// Whether a look-up can show a price of a card with a barcode: one in slot 2 or 3, or under one of
// the price numbers of the card's barcodes.
bool showsPrice(const std::vector<double>& priceNumbers, std::optional<double> slot,
                std::optional<double> number) {
    if (slot && (*slot == 2 || *slot == 3))
        return true;
    return number && std::find(priceNumbers.begin(), priceNumbers.end(), *number) != priceNumbers.end();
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
            if (card == m_cards.end() || !showsPrice(card->second.priceNumbers, rows.number(1), rows.number(2)))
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
// would only count all of it in this process's memory, and a page cache larger than 8 MB only
// holds pages the copy does not read again (the look-up's 64 MB: 106 against 46 MB at most on a
// million cards, and no faster).
void readOnceThrough(Connection& host) {
    if (host.dialect() != Dialect::SQLite)
        return;
    QSqlQuery pragmas(host.database());
    pragmas.exec(QStringLiteral("PRAGMA mmap_size=0"));
    pragmas.exec(QStringLiteral("PRAGMA cache_size=-8192"));
}

// Copies a server's tables through Qt into the snapshot's tables, in one transaction of the file.
void copyThroughQt(Connection& host, const QString& depot, QSqlDatabase& db, SnapshotSummary& summary,
                   const std::atomic<bool>* stop) {
    run(db, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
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
    if (!db.commit())
        failWriting(db.lastError().text());
}

// The file is only renamed into place once complete: a journal or syncing would protect nothing.
// The tables are filled in their own order, so a small page cache suffices; CREATE INDEX sorts its
// entries in runs of the cache's size, and 2 MB runs sort faster than 16 MB ones (the indexes of a
// million cards: 5.5 against 6.1 s).
const char* const kPragmasWhileFilling[] = {"journal_mode=OFF", "synchronous=OFF", "cache_size=-2048"};

// The filling file's pages: rows added in key order split the last page whenever it is full, and
// large pages split a fraction as often (the cards, barcodes and prices of a million cards: about
// 0.8 s less at 32 KB than at 4 KB pages).
const QString kFillingPageSize = QStringLiteral("PRAGMA page_size=32768");
// The finished file's pages: the look-up reads a few rows here and there, and a description's
// look-up took about a sixth longer on 16 KB pages than on these.
const QString kPackedPageSize = QStringLiteral("PRAGMA page_size=4096");

void setForFilling(QSqlDatabase& db) {
    for (const char* pragma : kPragmasWhileFilling)
        run(db, QStringLiteral("PRAGMA ") + QLatin1String(pragma));
}

// The snapshot file attached to an embedded host's connection while SQLite copies into it.
class AttachedSnapshot {
public:
    AttachedSnapshot(sqlite3* host, const QString& file) : m_host(host) {
        SqliteStatement attach(host, QStringLiteral("ATTACH DATABASE :file AS ") + snapshotCopyAlias());
        attach.bind({{QStringLiteral(":file"), file}});
        if (!attach.isPrepared() || (attach.next(), !attach.error().isEmpty()))
            failWriting(attach.error());
        for (const char* pragma : kPragmasWhileFilling)
            execOnHost(QStringLiteral("PRAGMA %1.%2").arg(snapshotCopyAlias(), QLatin1String(pragma)));
    }
    // A copy given up leaves the file to be removed.
    ~AttachedSnapshot() {
        if (m_attached)
            sqlite3_exec(m_host, detachSql().constData(), nullptr, nullptr, nullptr);
    }
    // The copy is complete only once SQLite has let go of the file.
    void detach() {
        m_attached = false;
        if (sqlite3_exec(m_host, detachSql().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            failWriting(QString::fromUtf8(sqlite3_errmsg(m_host)));
    }
    AttachedSnapshot(const AttachedSnapshot&) = delete;
    AttachedSnapshot& operator=(const AttachedSnapshot&) = delete;

private:
    static QByteArray detachSql() { return QByteArrayLiteral("DETACH DATABASE ") + snapshotCopyAlias().toUtf8(); }

    void execOnHost(const QString& statement) {
        if (sqlite3_exec(m_host, statement.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            failWriting(QString::fromUtf8(sqlite3_errmsg(m_host)));
    }

    sqlite3* m_host;
    bool m_attached = true;
};

// An SQL function of the host's connection while the copy runs, given `data`.
class HostFunction {
public:
    using Call = void (*)(sqlite3_context*, int, sqlite3_value**);
    HostFunction(sqlite3* host, const char* name, int arguments, void* data, Call call)
        : m_host(host), m_name(name), m_arguments(arguments) {
        if (sqlite3_create_function(host, name, arguments, kFlags, data, call, nullptr, nullptr) != SQLITE_OK)
            failWriting(QString::fromUtf8(sqlite3_errmsg(host)));
    }
    ~HostFunction() {
        sqlite3_create_function(m_host, m_name, m_arguments, kFlags, nullptr, nullptr, nullptr, nullptr);
    }
    HostFunction(const HostFunction&) = delete;
    HostFunction& operator=(const HostFunction&) = delete;

private:
    static constexpr int kFlags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
    sqlite3* m_host;
    const char* m_name;
    int m_arguments;
};

std::string_view textOf(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {text ? text : "", size_t(sqlite3_value_bytes(value))};
}

// A number, as the statements compare one; none for NULL (which equals nothing) or a text.
std::optional<double> numberOf(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return std::nullopt;
    return sqlite3_value_double(value);
}

// One of the copy's statements, prepared once and run for each batch.
class CopyStatement {
public:
    CopyStatement(sqlite3* host, const QString& text) : m_host(host), m_statement(host, text) {
        if (!m_statement.isPrepared())
            failWriting(m_statement.error());
    }

    // Runs the copy; returns how many rows it wrote.
    qint64 copy(const SqlBindings& bindings) {
        m_statement.bind(bindings);
        m_statement.next();
        if (!m_statement.error().isEmpty())
            failWriting(m_statement.error());
        m_statement.finish();
        return sqlite3_changes64(m_host);
    }

    // Starts a read: the caller steps through the rows, and finishes the read.
    SqliteStatement& read(const SqlBindings& bindings) {
        m_statement.bind(bindings);
        return m_statement;
    }

private:
    sqlite3* m_host;
    SqliteStatement m_statement;
};

// Numbers the rows of each card (SIRA) in the order they come, as an SQL function of the row's
// card. The rows come in card order; a row out of it fails the copy, as its numbers would not be
// the host's order. Given a barcode's price number as a second argument, it keeps each card's
// barcodes' price numbers as the barcodes are copied, for ShownPrices.
class RowPlaces {
public:
    struct Card {
        std::string code;
        std::vector<double> priceNumbers;
    };

    RowPlaces(sqlite3* host, const char* name, int arguments)
        : m_function(host, name, arguments, this, &RowPlaces::place) {}

    // Each statement numbers its rows from the start.
    void restart() {
        m_cards.clear();
        m_card.reset();
        m_next = 0;
    }

    // The cards of the rows numbered since the restart, in code order, with their price numbers.
    const std::vector<Card>& cards() const { return m_cards; }

private:
    static void place(sqlite3_context* context, int arguments, sqlite3_value** values) {
        auto* places = static_cast<RowPlaces*>(sqlite3_user_data(context));
        const std::string_view card = textOf(values[0]);
        if (card != places->m_card) {
            if (places->m_card && card < *places->m_card) {
                sqlite3_result_error(context, "rows out of card order", -1);
                return;
            }
            places->m_card.emplace(card);
            places->m_next = 0;
            if (arguments > 1)
                places->m_cards.push_back({std::string(card), {}});
        }
        if (arguments > 1)
            if (const std::optional<double> number = numberOf(values[1]))
                places->m_cards.back().priceNumbers.push_back(*number);
        sqlite3_result_int(context, places->m_next++);
    }

    HostFunction m_function;
    std::vector<Card> m_cards;
    std::optional<std::string> m_card; // none before the first row
    int m_next = 0;
};

// Which of a batch's prices a look-up can show (showsPrice), as an SQL function of the price's
// card, slot and price number, from the price numbers of the batch's barcodes as they were copied.
// The correlated look-ups of the barcodes this replaces took three quarters of the prices' copy.
class ShownPrices {
public:
    ShownPrices(sqlite3* host, const RowPlaces& barcodes)
        : m_function(host, snapshotShownPriceFunction(), 3, this, &ShownPrices::shown), m_barcodes(barcodes) {}

    // Each batch's prices follow its barcodes' copy.
    void restart() {
        m_card.clear();
        m_numbers = nullptr;
    }

private:
    static void shown(sqlite3_context* context, int, sqlite3_value** values) {
        auto* prices = static_cast<ShownPrices*>(sqlite3_user_data(context));
        // A card's prices come one after another: its barcodes are looked up once.
        const std::string_view card = textOf(values[0]);
        if (!prices->m_numbers || card != prices->m_card) {
            const std::vector<RowPlaces::Card>& cards = prices->m_barcodes.cards();
            const auto found = std::lower_bound(cards.begin(), cards.end(), card,
                                                [](const RowPlaces::Card& c, std::string_view code) { return c.code < code; });
            prices->m_card.assign(card);
            prices->m_numbers = found == cards.end() || found->code != card ? &kNoBarcode : &found->priceNumbers;
        }
        const bool shows = prices->m_numbers != &kNoBarcode &&
                           showsPrice(*prices->m_numbers, numberOf(values[1]), numberOf(values[2]));
        sqlite3_result_int(context, shows ? 1 : 0);
    }

    static inline const std::vector<double> kNoBarcode;
    HostFunction m_function;
    const RowPlaces& m_barcodes;
    std::string m_card;                             // the card of the previous price
    const std::vector<double>* m_numbers = nullptr; // its barcodes' numbers, or kNoBarcode
};

// Copies an embedded host's tables into the snapshot file by SQLite itself, batch by batch as the
// copy through Qt does: no row passes through the program. Each statement is a transaction of its
// own, so the host's own writes never wait for more than one batch's statement.
void copyBatchesWithinSqlite(sqlite3* handle, const QString& depot, SnapshotSummary& summary,
                             const std::atomic<bool>* stop) {
    RowPlaces barcodePlaces(handle, snapshotBarcodePlaceFunction(), 2);
    RowPlaces pricePlaces(handle, snapshotRowPlaceFunction(), 1);
    ShownPrices shown(handle, barcodePlaces);
    CopyStatement cards(handle, snapshotCopyCardsSql());
    CopyStatement copiedBatch(handle, snapshotCopiedBatchSql());
    CopyStatement barcodes(handle, snapshotCopyBarcodesSql());
    CopyStatement prices(handle, snapshotCopyPricesSql());
    QString last = QStringLiteral(""); // a bound text, never NULL, which would match nothing
    QVariant previous;                 // the previous batch's last card; none before the first
    qint64 copied = 0;
    do {
        stopWhenAsked(stop);
        copied = cards.copy({{QStringLiteral(":pIlk"), last}, {QStringLiteral(":pDepo"), depot}});
        if (copied == 0)
            break;
        SqliteStatement& batch =
            copiedBatch.read({{QStringLiteral(":pIlk"), last}, {QStringLiteral(":pOnceki"), previous}});
        if (!batch.next())
            failWriting(batch.error());
        const SqlBindings range = {{QStringLiteral(":pIlk"), batch.value(0)},
                                   {QStringLiteral(":pSon"), batch.value(1)}};
        last = batch.value(1).toString();
        previous = last;
        summary.cards += copied;
        summary.stockRows += batch.value(2).toLongLong();
        batch.finish();
        barcodePlaces.restart();
        summary.barcodes += barcodes.copy(range);
        pricePlaces.restart();
        shown.restart();
        summary.prices += prices.copy(range);
        // A batch reads the previous batch's last card again, and does not copy it.
    } while (copied >= snapshotCardsPerRead() - 1);
    CopyStatement(handle, snapshotCopyVatSql()).copy({});
}

void copyWithinSqlite(Connection& host, const QString& depot, const QString& file, SnapshotSummary& summary,
                      const std::atomic<bool>* stop) {
    sqlite3* handle = openSqliteHandle(host.database());
    AttachedSnapshot attached(handle, file);
    copyBatchesWithinSqlite(handle, depot, summary, stop);
    attached.detach();
}

SnapshotSummary fillSnapshot(Connection& host, const QString& depot, QSqlDatabase& db,
                             const std::atomic<bool>* stop) {
    SnapshotSummary summary;
    readOnceThrough(host);
    // The host's prices as of the start of reading, in whole seconds as the file keeps it.
    summary.madeAt = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    setForFilling(db);
    run(db, kFillingPageSize); // before the first table
    createSchema(db, snapshotSchemaStatements());
    if (host.dialect() == Dialect::SQLite)
        copyWithinSqlite(host, depot, db.databaseName(), summary, stop);
    else
        copyThroughQt(host, depot, db, summary, stop);
    QSqlQuery info(db);
    info.prepare(snapshotInsertInfoSql());
    info.addBindValue(summary.madeAt.toString(Qt::ISODate));
    info.addBindValue(depot);
    if (!info.exec())
        failWriting(info.lastError().text());
    return summary;
}

// A copy of the filled file with every page full. The tables are filled a row at a time, which
// leaves a tenth of each table's pages empty; copied in one pass, the file is that much smaller,
// for about a second on a million cards. The copy gets the page size set last on the connection.
void packInto(QSqlDatabase& db, const QString& file) {
    run(db, kPackedPageSize);
    QSqlQuery pack(db);
    pack.prepare(QStringLiteral("VACUUM INTO :file"));
    pack.bindValue(QStringLiteral(":file"), file);
    if (!pack.exec())
        failWriting(pack.lastError().text());
}

// The indexes, made in the packed file once its rows are in: made after the rows, they take a
// fraction of the time of keeping them up to date, and their pages come out full, so the packing
// need not copy them (a third of its time on a million cards). The stock's view follows them, as
// in the files of before (it reads the depot from the information table).
void indexPacked(const QString& file) {
    ScopedDatabase packed(file);
    QSqlDatabase db = packed.database();
    if (!db.open())
        failWriting(db.lastError().text());
    setForFilling(db);
    createSchema(db, snapshotIndexStatements() + masterIndexStatements() + snapshotViewStatements());
}

} // namespace

QString snapshotPathBeside(const QString& settingsPath) {
    return QFileInfo(settingsPath).absoluteDir().filePath(kSnapshotFileName);
}

SnapshotSummary writeSnapshot(Connection& host, const QString& depot, const QString& path,
                              const std::atomic<bool>* stop) {
    // rename() would put the snapshot in place of a device or a pipe.
    if (!isRegularFileOrMissing(path))
        failWriting(QStringLiteral("%1: %2").arg(path, notARegularFileReason()));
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
        indexPacked(temporary);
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
