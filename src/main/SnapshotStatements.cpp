#include "main/SnapshotStatements.h"

#include "data/DialectText.h"
#include "data/TurkishText.h"

namespace mirvak {

namespace {

// SQL Server reads the named text columns whole (see readWhole). Each text orders by the column
// itself (qualified), which its index holds in order, not by the cast.
SqlText textsReadWhole(const QString& text, const QStringList& textColumns) {
    return {readWhole(text, textColumns), text};
}

const QStringList kCardTexts{QStringLiteral("STKKOD"),    QStringLiteral("STKCINSI"),  QStringLiteral("STKBIRIM"),
                             QStringLiteral("STKOZKOD1"), QStringLiteral("STKOZKOD2"), QStringLiteral("STKOZKOD3"),
                             QStringLiteral("STKOZKOD4"), QStringLiteral("STKOZKOD5")};

// The columns each snapshot table is filled in: the host statement's columns, then SIRA.
const QString kSnapshotCardColumns = QStringLiteral(
    "STKKOD,STKCINSI,STKBIRIM,STKOZKOD1,STKOZKOD2,STKOZKOD3,STKOZKOD4,STKOZKOD5,STKGENKDVNO,STOKMIKTAR");
const QString kBarcodeColumns = QStringLiteral("STKBARKOD,STKBARSTKKOD,STKBARFIYTIP,STKBARKATSAYI");
const QString kPriceColumns = QStringLiteral("STKFIYSTKKOD,STKFIYITEMNO,STKFIYNO,STKFIYTUTAR");
const QString kSnapshotBarcodeColumns = kBarcodeColumns + QStringLiteral(",SIRA");
const QString kSnapshotPriceColumns = kPriceColumns + QStringLiteral(",SIRA");
const QString kSnapshotVatColumns = QStringLiteral("KDVKISNO,KDVKISORAN,KDVKISACIKLAMA");

// The cards from :pIlk on in code order, with `stock`, the depot's stock of the card STKKART.STKKOD.
QString cardsSelect(const SqlDialect& dialect, const QString& stock) {
    return QStringLiteral("SELECT %1STKKOD,STKCINSI,STKBIRIM,STKOZKOD1,STKOZKOD2,STKOZKOD3,STKOZKOD4,"
                          "STKOZKOD5,STKGENKDVNO,(%3) AS STOKMIKTAR FROM STKKART WHERE STKKOD>=:pIlk "
                          "ORDER BY STKKART.STKKOD%2")
        .arg(dialect.top(snapshotCardsPerRead()), dialect.limit(snapshotCardsPerRead()), stock);
}

// What came in less what went out, each summed in the order the look-up adds them.
const QString kStockInLessOut = QStringLiteral(
    "COALESCE(SUM(CASE WHEN STKHARGCFLAG=1 THEN STKHARMIKTAR END),0)-COALESCE(SUM(CASE WHEN STKHARGCFLAG=2 "
    "THEN STKHARMIKTAR END),0)");
const QString kDepotsMovementsOfTheCard = QStringLiteral(
    "FROM STKHAR WHERE STKHARSTKKOD=STKKART.STKKOD AND STKHARANADEPO=:pDepo AND STKHARGCFLAG IN (1,2)");
// The same movements on SQLite, read as one range of the stock index (IX_STKHAR_STOK: card, depot,
// direction, quantity) from its direction 1 to 2: one seek a card instead of one for each
// direction, a quarter of the sums' time. The range holds both directions' rows in the index's
// order, as the two seeks read them; the IN, which the index no longer answers (+), leaves out any
// other direction between 1 and 2.
const QString kDepotsMovementsOfTheCardInOneRange = QStringLiteral(
    "FROM STKHAR WHERE STKHARSTKKOD=STKKART.STKKOD AND STKHARANADEPO=:pDepo AND STKHARGCFLAG>=1 AND "
    "STKHARGCFLAG<=2 AND +STKHARGCFLAG IN (1,2)");

} // namespace

const SqlText& snapshotCardsSql() {
    // The depot's stock comes with each card: the sums of its movements in and out, read from
    // the card's entries for the depot alone. No movement in the depot reads as NULL: on SQL
    // Server there is then no group. SQLite sorts each card's movements for a GROUP BY (a third of
    // the statement's time on 100,000 cards); its twin counts the movements instead.
    static const SqlText text = [] {
        const QString serverStock =
            QStringLiteral("SELECT %1 %2 GROUP BY STKHARSTKKOD").arg(kStockInLessOut, kDepotsMovementsOfTheCard);
        const QString sqliteStock = QStringLiteral("SELECT CASE WHEN COUNT(*)>0 THEN %1 END %2")
                                        .arg(kStockInLessOut, kDepotsMovementsOfTheCardInOneRange);
        return SqlText{readWhole(cardsSelect(sqlDialect(Dialect::SqlServer), serverStock), kCardTexts),
                       cardsSelect(sqlDialect(Dialect::SQLite), sqliteStock)};
    }();
    return text;
}

int snapshotCardsPerRead() {
    return 20000;
}

namespace {

// `columns` of the rows of `table` whose card (the column `card`) lies from :pIlk to :pSon, and
// that meet `alsoWhere` if given, by card.
QString batchRowsSelect(const QString& columns, const QString& table, const QString& card,
                        const QString& alsoWhere = {}) {
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3>=:pIlk AND %3<=:pSon%4 ORDER BY %2.%3")
        .arg(columns, table, card, alsoWhere.isEmpty() ? QString() : QStringLiteral(" AND ") + alsoWhere);
}

} // namespace

const SqlText& snapshotBarcodesSql() {
    static const SqlText text = textsReadWhole(
        batchRowsSelect(kBarcodeColumns, QStringLiteral("STKBARKOD"), QStringLiteral("STKBARSTKKOD")),
        {QStringLiteral("STKBARKOD"), QStringLiteral("STKBARSTKKOD")});
    return text;
}

const SqlText& snapshotPricesSql() {
    static const SqlText text = textsReadWhole(
        batchRowsSelect(kPriceColumns, QStringLiteral("STKFIYAT"), QStringLiteral("STKFIYSTKKOD")),
        {QStringLiteral("STKFIYSTKKOD")});
    return text;
}

const SqlText& snapshotVatSql() {
    static const SqlText text = [] {
        SqlText both = forBothDialects([](const SqlDialect& dialect) -> QString {
            return QStringLiteral("SELECT KDVKISNO,KDVKISORAN,KDVKISACIKLAMA FROM ") +
                   dialect.masterTable(QStringLiteral("KDVKISIM"));
        });
        both.sqlServer = readWhole(both.sqlServer, {QStringLiteral("KDVKISACIKLAMA")});
        return both;
    }();
    return text;
}

// The snapshot's tables hold the host's columns that the look-up reads, in the host's column types,
// so that the look-up's statement runs on them unchanged. Each table lies in the order the look-up
// reads it: by card, then (SIRA, the order the card's rows came from the host) as the host gave
// them. Without a rowid and a second copy of each row in an index, the file is a fraction of the
// host's tables with their indexes. The depot's stock is the card's own column (STOKMIKTAR: what
// came in less what went out, NULL for none).
QStringList snapshotTableStatements() {
    return {QStringLiteral("CREATE TABLE STKKART (STKKOD TEXT NOT NULL PRIMARY KEY,STKCINSI TEXT,STKBIRIM TEXT,"
                           "STKOZKOD1 TEXT,STKOZKOD2 TEXT,STKOZKOD3 TEXT,STKOZKOD4 TEXT,STKOZKOD5 TEXT,"
                           "STKGENKDVNO INTEGER,STOKMIKTAR REAL) WITHOUT ROWID"),
            QStringLiteral("CREATE TABLE STKBARKOD (STKBARSTKKOD TEXT NOT NULL,SIRA INTEGER NOT NULL,STKBARKOD TEXT,"
                           "STKBARFIYTIP INTEGER,STKBARKATSAYI REAL,PRIMARY KEY (STKBARSTKKOD,SIRA)) WITHOUT ROWID"),
            QStringLiteral("CREATE TABLE STKFIYAT (STKFIYSTKKOD TEXT NOT NULL,SIRA INTEGER NOT NULL,STKFIYITEMNO "
                           "INTEGER,STKFIYNO INTEGER,STKFIYTUTAR REAL,PRIMARY KEY (STKFIYSTKKOD,SIRA)) WITHOUT ROWID")};
}

// The card's stock shown to the look-up as one movement in of the snapshot's depot, which the
// look-up's sums give back unchanged.
QStringList snapshotViewStatements() {
    return {QStringLiteral(
        "CREATE VIEW STKHAR AS SELECT STKKOD AS STKHARSTKKOD,(SELECT DEPO FROM SNAPSHOTBILGI) AS "
        "STKHARANADEPO,1 AS STKHARGCFLAG,STOKMIKTAR AS STKHARMIKTAR FROM STKKART WHERE "
        "STOKMIKTAR IS NOT NULL")};
}

// Made after the rows are in: the barcode's (which also carries the card's code) and the folded
// description's, for the look-up's barcode and description rules.
QStringList snapshotIndexStatements() {
    return {QStringLiteral("CREATE INDEX IX_STKBARKOD_STKBARKOD ON STKBARKOD (STKBARKOD)"),
            QStringLiteral("CREATE INDEX IX_STKKART_STKCINSI_TR ON STKKART (") +
                turkishFoldedSql(QStringLiteral("STKCINSI")) + QLatin1Char(')')};
}

namespace {

// "INSERT INTO T (columns) VALUES (?,...)": one parameter for each column.
QString insertValues(const QString& table, const QString& columns) {
    QStringList parameters;
    for (qsizetype i = 0, count = columns.count(QLatin1Char(',')) + 1; i < count; ++i)
        parameters << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, parameters.join(QLatin1Char(',')));
}

} // namespace

const QString& snapshotInsertCardSql() {
    static const QString text = insertValues(QStringLiteral("STKKART"), kSnapshotCardColumns);
    return text;
}

const QString& snapshotInsertBarcodeSql() {
    static const QString text = insertValues(QStringLiteral("STKBARKOD"), kSnapshotBarcodeColumns);
    return text;
}

const QString& snapshotInsertPriceSql() {
    static const QString text = insertValues(QStringLiteral("STKFIYAT"), kSnapshotPriceColumns);
    return text;
}

const QString& snapshotInsertVatSql() {
    static const QString text = insertValues(QStringLiteral("KDVKISIM"), kSnapshotVatColumns);
    return text;
}

QStringList snapshotInfoTableStatements() {
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS SNAPSHOTBILGI (\n"
                           "  ALINDI TEXT NOT NULL,\n" // local time, YYYY-MM-DDTHH:MM:SS
                           "  DEPO TEXT\n"
                           ")")};
}

const QString& snapshotInsertInfoSql() {
    static const QString text = QStringLiteral("INSERT INTO SNAPSHOTBILGI (ALINDI,DEPO) VALUES (?,?)");
    return text;
}

const QString& snapshotInfoSql() {
    static const QString text = QStringLiteral("SELECT ALINDI,DEPO FROM SNAPSHOTBILGI LIMIT 1");
    return text;
}

const QString& snapshotCopyAlias() {
    static const QString alias = QStringLiteral("MIRVAKKOPYA");
    return alias;
}

const char* snapshotRowPlaceFunction() {
    return "MIRVAK_SIRA";
}

const char* snapshotBarcodePlaceFunction() {
    return "MIRVAK_BARKOD_SIRA";
}

const char* snapshotShownPriceFunction() {
    return "MIRVAK_GOSTERILIR";
}

namespace {

// "INSERT INTO <the attached snapshot's table> (columns) " followed by the host's rows.
QString intoCopy(const QString& table, const QString& columns, const QString& rows,
                 const QString& verb = QStringLiteral("INSERT")) {
    return QStringLiteral("%1 INTO %2.%3 (%4) %5").arg(verb, snapshotCopyAlias(), table, columns, rows);
}

// `place` called with `arguments`, the row's card column first: the row's place among its card's rows.
QString rowPlace(const char* place, const QString& arguments) {
    return QStringLiteral(",%1(%2)").arg(QLatin1String(place), arguments);
}

} // namespace

const QString& snapshotCopyCardsSql() {
    // The batch starts at the previous batch's last card, which is already in the copy.
    static const QString text = intoCopy(QStringLiteral("STKKART"), kSnapshotCardColumns, snapshotCardsSql().sqlite,
                                         QStringLiteral("INSERT OR IGNORE"));
    return text;
}

const QString& snapshotCopiedBatchSql() {
    // The batch's cards come after every card copied before them: from :pIlk on, as the batch
    // read them, less the previous batch's last card, :pOnceki (NULL for the first batch). The
    // first and last are each one seek; only the count reads the batch's rows.
    static const QString text =
        QStringLiteral(
            "SELECT (SELECT MIN(STKKOD) FROM %1.STKKART WHERE %2),(SELECT MAX(STKKOD) FROM %1.STKKART),"
            "(SELECT COUNT(STOKMIKTAR) FROM %1.STKKART WHERE %2)")
            .arg(snapshotCopyAlias(), QStringLiteral("STKKOD>=:pIlk AND STKKOD IS NOT :pOnceki"));
    return text;
}

// The barcodes and prices are read as their SQLite twins read them, in the same order, with the
// row's place as one more column (and for the prices the shown price as one more term). Read
// from a sub-select instead, each row passed through SQLite's co-routine: about a fifth of the
// copy's time (prices 5.5 -> 4.4 s, barcodes 2.4 -> 2.0 s on a million cards).
const QString& snapshotCopyBarcodesSql() {
    static const QString text =
        intoCopy(QStringLiteral("STKBARKOD"), kSnapshotBarcodeColumns,
                 batchRowsSelect(kBarcodeColumns + rowPlace(snapshotBarcodePlaceFunction(),
                                                            QStringLiteral("STKBARSTKKOD,STKBARFIYTIP")),
                                 QStringLiteral("STKBARKOD"), QStringLiteral("STKBARSTKKOD")));
    return text;
}

const QString& snapshotCopyPricesSql() {
    static const QString text = intoCopy(
        QStringLiteral("STKFIYAT"), kSnapshotPriceColumns,
        batchRowsSelect(kPriceColumns + rowPlace(snapshotRowPlaceFunction(), QStringLiteral("STKFIYSTKKOD")),
                        QStringLiteral("STKFIYAT"), QStringLiteral("STKFIYSTKKOD"),
                        QStringLiteral("%1(STKFIYSTKKOD,STKFIYITEMNO,STKFIYNO)")
                            .arg(QLatin1String(snapshotShownPriceFunction()))));
    return text;
}

const QString& snapshotCopyVatSql() {
    static const QString text = intoCopy(QStringLiteral("KDVKISIM"), kSnapshotVatColumns, snapshotVatSql().sqlite);
    return text;
}

StatementList snapshotStatements() {
    const SqlBindings range{{QStringLiteral(":pIlk"), QStringLiteral("A")}, {QStringLiteral(":pSon"), QStringLiteral("Z")}};
    return {{QStringLiteral("snapshot: cards"), snapshotCardsSql(),
             {{QStringLiteral(":pIlk"), QStringLiteral("")}, {QStringLiteral(":pDepo"), QStringLiteral("Merkez Depo")}}},
            {QStringLiteral("snapshot: barcodes"), snapshotBarcodesSql(), range},
            {QStringLiteral("snapshot: prices"), snapshotPricesSql(), range},
            {QStringLiteral("snapshot: VAT groups"), snapshotVatSql(), {}}};
}

} // namespace mirvak
