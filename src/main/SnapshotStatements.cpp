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

} // namespace

const SqlText& snapshotCardsSql() {
    // The depot's stock comes with each card: the sums of its movements in and out, read from
    // the card's entries for the depot alone, each in the order the look-up adds them. No
    // movement in the depot (no group) reads as NULL.
    static const SqlText text = [] {
        SqlText both = forBothDialects([](const SqlDialect& dialect) -> QString {
            return QStringLiteral("SELECT %1STKKOD,STKCINSI,STKBIRIM,STKOZKOD1,STKOZKOD2,STKOZKOD3,STKOZKOD4,"
                                  "STKOZKOD5,STKGENKDVNO,(SELECT COALESCE(SUM(CASE WHEN STKHARGCFLAG=1 THEN "
                                  "STKHARMIKTAR END),0)-COALESCE(SUM(CASE WHEN STKHARGCFLAG=2 THEN STKHARMIKTAR END),0) "
                                  "FROM STKHAR WHERE STKHARSTKKOD=STKKART.STKKOD AND STKHARANADEPO=:pDepo AND "
                                  "STKHARGCFLAG IN (1,2) GROUP BY STKHARSTKKOD) AS STOKMIKTAR FROM STKKART "
                                  "WHERE STKKOD>=:pIlk ORDER BY STKKART.STKKOD%2")
                .arg(dialect.top(snapshotCardsPerRead()), dialect.limit(snapshotCardsPerRead()));
        });
        both.sqlServer = readWhole(both.sqlServer, kCardTexts);
        return both;
    }();
    return text;
}

int snapshotCardsPerRead() {
    return 20000;
}

const SqlText& snapshotBarcodesSql() {
    static const SqlText text = textsReadWhole(
        QStringLiteral("SELECT STKBARKOD,STKBARSTKKOD,STKBARFIYTIP,STKBARKATSAYI FROM STKBARKOD WHERE "
                       "STKBARSTKKOD>=:pIlk AND STKBARSTKKOD<=:pSon ORDER BY STKBARKOD.STKBARSTKKOD"),
        {QStringLiteral("STKBARKOD"), QStringLiteral("STKBARSTKKOD")});
    return text;
}

const SqlText& snapshotPricesSql() {
    static const SqlText text = textsReadWhole(
        QStringLiteral("SELECT STKFIYSTKKOD,STKFIYITEMNO,STKFIYNO,STKFIYTUTAR FROM STKFIYAT WHERE "
                       "STKFIYSTKKOD>=:pIlk AND STKFIYSTKKOD<=:pSon ORDER BY STKFIYAT.STKFIYSTKKOD"),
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
// came in less what went out, NULL for none), shown to the look-up as one movement in of the
// snapshot's depot, which the look-up's sums give back unchanged.
QStringList snapshotTableStatements() {
    return {QStringLiteral("CREATE TABLE STKKART (STKKOD TEXT NOT NULL PRIMARY KEY,STKCINSI TEXT,STKBIRIM TEXT,"
                           "STKOZKOD1 TEXT,STKOZKOD2 TEXT,STKOZKOD3 TEXT,STKOZKOD4 TEXT,STKOZKOD5 TEXT,"
                           "STKGENKDVNO INTEGER,STOKMIKTAR REAL) WITHOUT ROWID"),
            QStringLiteral("CREATE TABLE STKBARKOD (STKBARSTKKOD TEXT NOT NULL,SIRA INTEGER NOT NULL,STKBARKOD TEXT,"
                           "STKBARFIYTIP INTEGER,STKBARKATSAYI REAL,PRIMARY KEY (STKBARSTKKOD,SIRA)) WITHOUT ROWID"),
            QStringLiteral("CREATE TABLE STKFIYAT (STKFIYSTKKOD TEXT NOT NULL,SIRA INTEGER NOT NULL,STKFIYITEMNO "
                           "INTEGER,STKFIYNO INTEGER,STKFIYTUTAR REAL,PRIMARY KEY (STKFIYSTKKOD,SIRA)) WITHOUT ROWID"),
            QStringLiteral("CREATE VIEW STKHAR AS SELECT STKKOD AS STKHARSTKKOD,(SELECT DEPO FROM SNAPSHOTBILGI) AS "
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

const QString& snapshotInsertCardSql() {
    static const QString text = QStringLiteral(
        "INSERT INTO STKKART (STKKOD,STKCINSI,STKBIRIM,STKOZKOD1,STKOZKOD2,STKOZKOD3,STKOZKOD4,"
        "STKOZKOD5,STKGENKDVNO,STOKMIKTAR) VALUES (?,?,?,?,?,?,?,?,?,?)");
    return text;
}

const QString& snapshotInsertBarcodeSql() {
    static const QString text = QStringLiteral(
        "INSERT INTO STKBARKOD (STKBARKOD,STKBARSTKKOD,STKBARFIYTIP,STKBARKATSAYI,SIRA) VALUES (?,?,?,?,?)");
    return text;
}

const QString& snapshotInsertPriceSql() {
    static const QString text = QStringLiteral(
        "INSERT INTO STKFIYAT (STKFIYSTKKOD,STKFIYITEMNO,STKFIYNO,STKFIYTUTAR,SIRA) VALUES (?,?,?,?,?)");
    return text;
}

const QString& snapshotInsertVatSql() {
    static const QString text =
        QStringLiteral("INSERT INTO KDVKISIM (KDVKISNO,KDVKISORAN,KDVKISACIKLAMA) VALUES (?,?,?)");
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

StatementList snapshotStatements() {
    const SqlBindings range{{QStringLiteral(":pIlk"), QStringLiteral("A")}, {QStringLiteral(":pSon"), QStringLiteral("Z")}};
    return {{QStringLiteral("snapshot: cards"), snapshotCardsSql(),
             {{QStringLiteral(":pIlk"), QStringLiteral("")}, {QStringLiteral(":pDepo"), QStringLiteral("Merkez Depo")}}},
            {QStringLiteral("snapshot: barcodes"), snapshotBarcodesSql(), range},
            {QStringLiteral("snapshot: prices"), snapshotPricesSql(), range},
            {QStringLiteral("snapshot: VAT groups"), snapshotVatSql(), {}}};
}

} // namespace mirvak
