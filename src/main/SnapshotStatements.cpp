#include "main/SnapshotStatements.h"

#include "data/DialectText.h"

namespace mirvak {

namespace {

SqlText sameText(const QString& text) {
    return {text, text};
}

} // namespace

const SqlText& snapshotCardsSql() {
    static const SqlText text = forBothDialects([](const SqlDialect& dialect) -> QString {
        return QStringLiteral("SELECT %1STKKOD,STKCINSI,STKBIRIM,STKOZKOD1,STKOZKOD2,STKOZKOD3,STKOZKOD4,STKOZKOD5,"
                              "STKGENKDVNO FROM STKKART WHERE STKKOD>=:pIlk ORDER BY STKKOD%2")
            .arg(dialect.top(snapshotCardsPerRead()), dialect.limit(snapshotCardsPerRead()));
    });
    return text;
}

int snapshotCardsPerRead() {
    return 20000;
}

const SqlText& snapshotBarcodesSql() {
    static const SqlText text = sameText(
        QStringLiteral("SELECT STKBARKOD,STKBARSTKKOD,STKBARFIYTIP,STKBARKATSAYI FROM STKBARKOD WHERE "
                       "STKBARSTKKOD>=:pIlk AND STKBARSTKKOD<=:pSon"));
    return text;
}

const SqlText& snapshotPricesSql() {
    static const SqlText text = sameText(
        QStringLiteral("SELECT STKFIYSTKKOD,STKFIYITEMNO,STKFIYNO,STKFIYTUTAR FROM STKFIYAT WHERE "
                       "STKFIYSTKKOD>=:pIlk AND STKFIYSTKKOD<=:pSon"));
    return text;
}

const SqlText& snapshotStockSql() {
    static const SqlText text = sameText(QStringLiteral(
        "SELECT STKHARSTKKOD,STKHARANADEPO,STKHARGCFLAG,SUM(STKHARMIKTAR) FROM STKHAR WHERE "
        "STKHARSTKKOD>=:pIlk AND STKHARSTKKOD<=:pSon AND STKHARANADEPO=:pDepo AND STKHARGCFLAG IN (1,2) "
        "GROUP BY STKHARSTKKOD,STKHARANADEPO,STKHARGCFLAG"));
    return text;
}

const SqlText& snapshotVatSql() {
    static const SqlText text = forBothDialects([](const SqlDialect& dialect) -> QString {
        return QStringLiteral("SELECT KDVKISNO,KDVKISORAN,KDVKISACIKLAMA FROM ") +
               dialect.masterTable(QStringLiteral("KDVKISIM"));
    });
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

} // namespace mirvak
