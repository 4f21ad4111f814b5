#pragma once

// A small shop database with the cases that make the price look-up interesting, written into
// the current working directory with a DBConfig.INI that opens it through SQLite.

#include "config/ConnectionSettings.h"
#include "data/HostSchema.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <stdexcept>

namespace mirvak::test {

inline const QString kFixtureCompanyFile = QStringLiteral("company.sqlite");
inline const QString kFixtureMasterFile = QStringLiteral("master.sqlite");

// Runs statements on a database file through a connection of its own.
inline void runOnFile(const QString& file, const QStringList& statements) {
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir::current().absoluteFilePath(file));
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            if (!query.exec(statement))
                throw std::runtime_error(
                    QString(statement + QStringLiteral(": ") + query.lastError().text()).toStdString());
    }
    QSqlDatabase::removeDatabase(name);
}

// Cards, barcodes (with their price numbers), prices and movements:
// 1001 KIRMIZI ELMA     one barcode (price number 1 = 24.90), stock 7 in "Merkez Depo"
// 1002 YEŞİL ELMA       two barcodes, price numbers 1 (29.50) and 2 (27.00)
// 1004 DANA KIYMA       no barcode; a sales price in slot 2 only
// Q'1  O'NEIL ÇAY       a quote in code and description
// AX1  ZEYTİNYAĞI 1 LT  a code that "A_1" would match as a pattern
// 1005 ÇİKOLATA         and 1006 ÇİKOLATALI GOFRET share a prefix
// a barcode whose card does not exist (GHOST)
inline QStringList fixtureCompanyRows() {
    return {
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
}

inline QStringList fixtureMasterRows() {
    return {QStringLiteral("INSERT INTO KDVKISIM (KDVKISNO, KDVKISORAN, KDVKISACIKLAMA) VALUES "
                           "(2, 1, 'KDV %1'), (3, 10, 'KDV %10')")};
}

// The settings that open the fixture through SQLite.
inline ConnectionSettings fixtureConnectionSettings() {
    ConnectionSettings settings;
    settings.cString1 = QStringLiteral("Provider=SQLite;");
    settings.firma = kFixtureCompanyFile;
    settings.master = kFixtureMasterFile;
    return settings;
}

// Writes both databases and the connection file into the working directory.
inline void writeFixtureDatabase() {
    runOnFile(kFixtureCompanyFile, companySchemaStatements() + fixtureCompanyRows());
    runOnFile(kFixtureMasterFile, masterSchemaStatements() + fixtureMasterRows());
    fixtureConnectionSettings().writeBack(ConnectionSettings::filePath());
}

} // namespace mirvak::test
