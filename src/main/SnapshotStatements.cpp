#include "main/SnapshotStatements.h"

#include "data/DialectText.h"

namespace mirvak {

namespace {

// SQL Server reads the named text columns whole (see readWhole).
SqlText textsReadWhole(const QString& text, const QStringList& textColumns) {
    return {readWhole(text, textColumns), text};
}

const QStringList kCardTexts{QStringLiteral("STKKOD"),    QStringLiteral("STKCINSI"),  QStringLiteral("STKBIRIM"),
                             QStringLiteral("STKOZKOD1"), QStringLiteral("STKOZKOD2"), QStringLiteral("STKOZKOD3"),
                             QStringLiteral("STKOZKOD4"), QStringLiteral("STKOZKOD5")};

} // namespace

const SqlText& snapshotCardsSql() {
    // Ordered by the code column itself, which the index holds in order, not by its cast.
    static const SqlText text = [] {
        SqlText both = forBothDialects([](const SqlDialect& dialect) -> QString {
            return QStringLiteral("SELECT %1STKKOD,STKCINSI,STKBIRIM,STKOZKOD1,STKOZKOD2,STKOZKOD3,STKOZKOD4,"
                                  "STKOZKOD5,STKGENKDVNO FROM STKKART WHERE STKKOD>=:pIlk ORDER BY STKKART.STKKOD%2")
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
                       "STKBARSTKKOD>=:pIlk AND STKBARSTKKOD<=:pSon"),
        {QStringLiteral("STKBARKOD"), QStringLiteral("STKBARSTKKOD")});
    return text;
}

const SqlText& snapshotPricesSql() {
    static const SqlText text = textsReadWhole(
        QStringLiteral("SELECT STKFIYSTKKOD,STKFIYITEMNO,STKFIYNO,STKFIYTUTAR FROM STKFIYAT WHERE "
                       "STKFIYSTKKOD>=:pIlk AND STKFIYSTKKOD<=:pSon"),
        {QStringLiteral("STKFIYSTKKOD")});
    return text;
}

const SqlText& snapshotStockSql() {
    static const SqlText text = textsReadWhole(
        QStringLiteral("SELECT STKHARSTKKOD,STKHARANADEPO,STKHARGCFLAG,SUM(STKHARMIKTAR) FROM STKHAR WHERE "
                       "STKHARSTKKOD>=:pIlk AND STKHARSTKKOD<=:pSon AND STKHARANADEPO=:pDepo AND STKHARGCFLAG IN "
                       "(1,2) GROUP BY STKHARSTKKOD,STKHARANADEPO,STKHARGCFLAG"),
        {QStringLiteral("STKHARSTKKOD"), QStringLiteral("STKHARANADEPO")});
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

const QString& snapshotInsertCardSql() {
    static const QString text = QStringLiteral(
        "INSERT INTO STKKART (STKKOD,STKCINSI,STKBIRIM,STKOZKOD1,STKOZKOD2,STKOZKOD3,STKOZKOD4,"
        "STKOZKOD5,STKGENKDVNO) VALUES (?,?,?,?,?,?,?,?,?)");
    return text;
}

const QString& snapshotInsertBarcodeSql() {
    static const QString text = QStringLiteral(
        "INSERT INTO STKBARKOD (STKBARKOD,STKBARSTKKOD,STKBARFIYTIP,STKBARKATSAYI) VALUES (?,?,?,?)");
    return text;
}

const QString& snapshotInsertPriceSql() {
    static const QString text = QStringLiteral(
        "INSERT INTO STKFIYAT (STKFIYSTKKOD,STKFIYITEMNO,STKFIYNO,STKFIYTUTAR) VALUES (?,?,?,?)");
    return text;
}

const QString& snapshotInsertStockSql() {
    static const QString text = QStringLiteral(
        "INSERT INTO STKHAR (STKHARSTKKOD,STKHARANADEPO,STKHARGCFLAG,STKHARMIKTAR) VALUES (?,?,?,?)");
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
    SqlBindings stock = range;
    stock.emplace_back(QStringLiteral(":pDepo"), QStringLiteral("Merkez Depo"));
    return {{QStringLiteral("snapshot: cards"), snapshotCardsSql(), {{QStringLiteral(":pIlk"), QStringLiteral("")}}},
            {QStringLiteral("snapshot: barcodes"), snapshotBarcodesSql(), range},
            {QStringLiteral("snapshot: prices"), snapshotPricesSql(), range},
            {QStringLiteral("snapshot: stock"), snapshotStockSql(), stock},
            {QStringLiteral("snapshot: VAT groups"), snapshotVatSql(), {}}};
}

} // namespace mirvak
