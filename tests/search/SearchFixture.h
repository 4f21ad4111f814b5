#pragma once

// A small shop on SQLite for the product search tests: a company and a master database in a
// temporary working directory, opened through the program's own connection.

#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "data/HostSchema.h"
#include "params/LiveTerminalFields.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace mirvak::test {

// Live fields whose values a test changes as the user would in the parameters window.
class FakeLiveFields : public LiveTerminalFields {
public:
    QString depot() const override { return depotText; }
    QString department() const override { return departmentText; }
    QString cashRegister() const override { return {}; }
    QString customerAccount() const override { return {}; }

    QString depotText = QStringLiteral("Merkez Depo");
    QString departmentText = QStringLiteral("D1");
};

inline void runAll(QSqlDatabase& db, const QStringList& statements) {
    QSqlQuery query(db);
    for (const QString& statement : statements)
        if (!query.exec(statement))
            QFAIL(qPrintable(statement + QStringLiteral(": ") + query.lastError().text()));
}

// Cards of department D1 unless noted:
//   AB100 "Abant Su 1,5 L"   two barcodes (price numbers 1 and 2), prices in slots 1-4, VAT group 1 (8 %)
//   CY200 "Çay Rize 500 g"   one barcode, special code 1 "ICECEK"
//   KR300 "Abla Kraker"      no barcode, prices in slots 1-4
//   XY400 "ABC Deterjan"     department D2, one barcode
//   ZZ500 "Zeytin"           barcode beginning with AB
//   EM600 "Boş Departman"    department '' (empty)
inline QStringList shopRows() {
    return {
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
}

// The shop's databases in a working directory, with the program's connection open on them.
class ShopFixture {
public:
    explicit ShopFixture(const QStringList& extraCompanyStatements = {}) {
        createDatabase(QStringLiteral("company.sqlite"),
                       companySchemaStatements() + shopRows() + extraCompanyStatements);
        createDatabase(QStringLiteral("master.sqlite"),
                       masterSchemaStatements() +
                           QStringList{QStringLiteral("INSERT INTO KDVKISIM VALUES (1, 8, 'KDV 8'), (2, 18, "
                                                      "'KDV 18')")});
        ConnectionSettings settings;
        settings.cString1 = QStringLiteral("Provider=SQLite;");
        settings.firma = QStringLiteral("company.sqlite");
        settings.master = QStringLiteral("master.sqlite");
        connection.open(settings);
    }

    // Runs a query on the company database and returns the first column of every row, joined.
    QString column(const QString& statement) {
        QSqlQuery query = connection.exec({statement, statement});
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        return values.join(QLatin1Char(','));
    }

    WorkingDir dir;
    Connection connection{QStringLiteral("search-test")};

private:
    void createDatabase(const QString& file, const QStringList& statements) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(dir.filePath(file));
            QVERIFY(db.open());
            runAll(db, statements);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }
};

} // namespace mirvak::test
