/*
 * Builds the test shops as lists of SQL INSERT statements and writes them into two SQLite files in
 * the current working directory, each after the host schema, along with connection settings that
 * point at those files. Each shop function only fills a Shop value. writeShop turns that value
 * into files through runOnFile, which opens a throwaway connection per file. ShopFixture counts on
 * its WorkingDir member being built first, so the files land in a temporary folder; it then opens
 * its own named Connection on them, and column and runOnCompany let a test read and change the
 * company file afterwards.
 */
#include "support/ShopFixture.h"

#include "data/HostSchema.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

namespace mirvak::test {

Shop lookupShop() {
    Shop shop;
    // Each INSERT writes several rows at once. A quote inside a literal is doubled, so 'Q''1'
    // stores the code Q'1 and 'O''NEIL ÇAY' stores O'NEIL ÇAY. The last barcode names the code
    // GHOST, which has no STKKART row. Card 1001 gets two movements in Merkez Depo (10 with flag
    // 1, 3 with flag 2) and one in Şube Depo.
    shop.companyRows = QStringList{
        QStringLiteral(
            "INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKOZKOD1, STKOZKOD2, STKGENKDVNO) VALUES "
            "('1001', 'KIRMIZI ELMA', 'KG', 'MEYVE', 'MANAV', 2),"
            "('1002', 'YEŞİL ELMA', 'KG', 'MEYVE', 'MANAV', 2),"
            "('1004', 'DANA KIYMA', 'KG', 'ET', 'KASAP', 2),"
            "('Q''1', 'O''NEIL ÇAY', 'ADET', 'İÇECEK', 'GIDA', 3),"
            "('AX1', 'ZEYTİNYAĞI 1 LT', 'ADET', 'YAĞ', 'GIDA', 3),"
            "('1005', 'ÇİKOLATA', 'ADET', 'ŞEKER', 'GIDA', 3),"
            "('1006', 'ÇİKOLATALI GOFRET', 'ADET', 'ŞEKER', 'GIDA', 3)"),
        QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD, STKBARFIYTIP, STKBARKATSAYI) VALUES "
                       "('8690000000011', '1001', 1, 1),"
                       "('8690000000028', '1002', 1, 1),"
                       "('8690000000035', '1002', 2, 6),"
                       "('8690000000042', 'Q''1', 1, 1),"
                       "('8690000000059', 'AX1', 1, 1),"
                       "('8690000000066', '1005', 1, 1),"
                       "('8690000000073', '1006', 1, 1),"
                       "('8690000000099', 'GHOST', 1, 1)"),
        QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR) VALUES "
                       "('1001', 2, 1, 24.90), ('1001', 3, 2, 19.90),"
                       "('1002', 2, 1, 29.50), ('1002', 3, 2, 27.00),"
                       "('1004', 2, 1, 450.00),"
                       "('Q''1', 2, 1, 89.75),"
                       "('AX1', 2, 1, 349.00),"
                       "('1005', 2, 1, 12.50),"
                       "('1006', 2, 1, 7.25)"),
        QStringLiteral("INSERT INTO STKHAR (STKHARSTKKOD, STKHARANADEPO, STKHARGCFLAG, STKHARMIKTAR) VALUES "
                       "('1001', 'Merkez Depo', 1, 10), ('1001', 'Merkez Depo', 2, 3),"
                       "('1001', 'Şube Depo', 1, 100), ('1002', 'Şube Depo', 1, 5)"),
        QStringLiteral("INSERT INTO DEPO (DEPKOD) VALUES ('Merkez Depo'), ('Şube Depo')"),
    };
    // The master file gets only the KDVKISIM rows; their numbers 2 and 3 are the STKGENKDVNO
    // values the cards above use.
    shop.masterRows =
        QStringList{QStringLiteral("INSERT INTO KDVKISIM (KDVKISNO, KDVKISORAN, KDVKISACIKLAMA) VALUES "
                                   "(2, 1, 'KDV %1'), (3, 10, 'KDV %10')")};
    return shop;
}

Shop searchShop() {
    Shop shop;
    // EM600 stores an empty STKOZKOD2 as the literal '' rather than NULL. The barcode
    // 'AB5000000001' begins with the same letters as code AB100. XY400, ZZ500 and EM600 have price
    // rows with STKFIYITEMNO 2 only.
    shop.companyRows = QStringList{
        QStringLiteral(
            "INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKOZKOD1, STKOZKOD2, STKGENKDVNO) VALUES "
            "('AB100', 'Abant Su 1,5 L', 'ADET', 'ICECEK', 'D1', 1),"
            "('CY200', 'Çay Rize 500 g', 'PAKET', 'ICECEK', 'D1', 2),"
            "('KR300', 'Abla Kraker', 'ADET', 'GIDA', 'D1', 2),"
            "('XY400', 'ABC Deterjan', 'ADET', 'ICECEK', 'D2', 2),"
            "('ZZ500', 'Zeytin', 'KG', 'GIDA', 'D1', 2),"
            "('EM600', 'Boş Departman', 'ADET', 'GIDA', '', 2)"),
        QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD, STKBARFIYTIP) VALUES "
                       "('8690001000011', 'AB100', 1), ('8690001000028', 'AB100', 2),"
                       "('8690002000010', 'CY200', 2), ('8690004000010', 'XY400', 2),"
                       "('AB5000000001', 'ZZ500', 2), ('8690006000010', 'EM600', 2)"),
        QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR) VALUES "
                       "('AB100', 1, 1, 10), ('AB100', 2, 2, 15), ('AB100', 3, 3, 9), ('AB100', 4, 4, 14),"
                       "('CY200', 1, 1, 40), ('CY200', 2, 2, 55),"
                       "('KR300', 1, 1, 20), ('KR300', 2, 2, 25), ('KR300', 3, 3, 19), ('KR300', 4, 4, 24),"
                       "('XY400', 2, 2, 70), ('ZZ500', 2, 2, 120), ('EM600', 2, 2, 5)"),
        QStringLiteral("INSERT INTO STKHAR (STKHARSTKKOD, STKHARANADEPO, STKHARGCFLAG, STKHARMIKTAR) VALUES "
                       "('AB100', 'Merkez Depo', 1, 10), ('AB100', 'Merkez Depo', 2, 3),"
                       "('AB100', 'Şube Depo', 1, 5), ('KR300', 'Merkez Depo', 2, 4)"),
    };
    // This INSERT names no columns, so the three values fill KDVKISIM's columns in the order the
    // master schema declares them.
    shop.masterRows = {QStringLiteral("INSERT INTO KDVKISIM VALUES (1, 8, 'KDV 8'), (2, 18, 'KDV 18')")};
    return shop;
}

Shop turkishShop() {
    const QStringList descriptions = {
        QStringLiteral("İNCİR REÇELİ"), QStringLiteral("incir kurusu"),  QStringLiteral("IRMAK PİRİNÇ"),
        QStringLiteral("ılık su"),      QStringLiteral("ŞEKER"),         QStringLiteral("şekerpare"),
        QStringLiteral("ÜLKER GOFRET"), QStringLiteral("ülker bisküvi"), QStringLiteral("ÖRDEK"),
        QStringLiteral("ördek eti"),    QStringLiteral("ÇAY"),           QStringLiteral("çay bardağı"),
        QStringLiteral("DAĞ ÇİLEĞİ"),   QStringLiteral("dağ kekiği")};
    QStringList cards, barcodes;
    for (int i = 0; i < descriptions.size(); ++i) {
        // The number is zero-padded to two digits in base 10: i = 0 gives TR01 and i = 13 gives
        // TR14.
        const QString code = QStringLiteral("TR%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        // Only TR11 and TR12 get a special code; every other card gets an empty string, which the
        // insert writes as ''.
        const QString specialCode = i == 10 ? QStringLiteral("İÇECEK") : i == 11 ? QStringLiteral("içecek") : QString();
        // Descriptions go into the quoted literal as they stand, so each one must be free of
        // single quotes.
        cards << QStringLiteral("('%1', '%2', 'ADET', '%3', 'D1', 1)").arg(code, descriptions[i], specialCode);
        // The first arg fills %1 with the padded number, and the second fills %2, the lowest
        // marker left, with the card code; i = 0 gives ('8690000001101', 'TR01', 1).
        barcodes << QStringLiteral("('86900000011%1', '%2', 1)").arg(i + 1, 2, 10, QLatin1Char('0')).arg(code);
    }
    Shop shop;
    // No master rows are set, so the master file holds the schema alone.
    shop.companyRows = QStringList{
        QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKOZKOD1, STKOZKOD2, STKGENKDVNO) VALUES ") +
            cards.join(QLatin1Char(',')),
        QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD, STKBARFIYTIP) VALUES ") +
            barcodes.join(QLatin1Char(','))};
    return shop;
}

Shop emptyShop() {
    // Both lists are empty, so writeShop writes only the schema statements.
    return {};
}

void runOnFile(const QString& file, const QStringList& statements) {
    // A UUID as the connection name keeps this connection apart from the default connection and
    // from any fixture's open connection.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // A relative file name resolves against the current directory, which a WorkingDir makes a
        // temporary folder.
        db.setDatabaseName(QDir::current().absoluteFilePath(file));
        // A failed open throws std::runtime_error with the driver's error text before any
        // statement runs.
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        // One transaction: a file system sync per statement would make every fixture slow.
        createSchema(db, statements);
    }
    QSqlDatabase::removeDatabase(name);
}

ConnectionSettings shopConnectionSettings() {
    ConnectionSettings settings;
    // Both connection strings name the same SQLite provider; the two databases differ only in the
    // file names set as firma and master.
    settings.cString1 = QStringLiteral("Provider=SQLite;");
    settings.cString2 = settings.cString1;
    settings.firma = kShopCompanyFile;
    settings.master = kShopMasterFile;
    return settings;
}

void writeShop(const Shop& shop) {
    // Schema statements come first, so the rows go into tables that already exist.
    runOnFile(kShopCompanyFile, companySchemaStatements() + shop.companyRows);
    runOnFile(kShopMasterFile, masterSchemaStatements() + shop.masterRows);
    shopConnectionSettings().writeBack(ConnectionSettings::filePath());
}

namespace {

QString uniqueConnectionName() {
    // A function-local counter numbers the names from 1 (shop-fixture-1, shop-fixture-2, ...), so
    // two fixtures alive in one test never share a connection name.
    static int made = 0;
    return QStringLiteral("shop-fixture-%1").arg(++made);
}

} // namespace

// dir is declared before connection, so the temporary folder is already current when writeShop
// runs in the body, and the files are written there before the connection opens them.
ShopFixture::ShopFixture(const Shop& shop) : connection(uniqueConnectionName()) {
    writeShop(shop);
    connection.open(shopConnectionSettings());
}

void ShopFixture::runOnCompany(const QStringList& statements) const {
    runOnFile(kShopCompanyFile, statements);
}

// Rows are read through the fixture's open connection. An empty result gives an empty string and a
// NULL value gives an empty field, so rows 1001, NULL, 1002 give "1001,,1002".
QString ShopFixture::column(const QString& statement) {
    QSqlQuery query = connection.exec({statement, statement});
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values.join(QLatin1Char(','));
}

} // namespace mirvak::test
