#pragma once

#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "params/LiveTerminalFields.h"
#include "support/TestSupport.h"

#include <QString>
#include <QStringList>

namespace mirvak::test {

// A test shop: the rows of its company and master databases, written over the host schema.
struct Shop {
    QStringList companyRows;
    QStringList masterRows;

    // The same shop with more statements run on the company database after its rows.
    Shop with(const QStringList& moreCompanyStatements) const {
        return {companyRows + moreCompanyStatements, masterRows};
    }
};

// Cards, barcodes (with their price numbers), prices and movements:
// 1001 KIRMIZI ELMA     one barcode (price number 1 = 24.90), stock 7 in "Merkez Depo"
// 1002 YEŞİL ELMA       two barcodes, price numbers 1 (29.50) and 2 (27.00)
// 1004 DANA KIYMA       no barcode; a sales price in slot 2 only
// Q'1  O'NEIL ÇAY       a quote in code and description
// AX1  ZEYTİNYAĞI 1 LT  a code that "A_1" would match as a pattern
// 1005 ÇİKOLATA         and 1006 ÇİKOLATALI GOFRET share a prefix
// a barcode whose card does not exist (GHOST)
Shop lookupShop();

// Cards of department D1 unless noted:
//   AB100 "Abant Su 1,5 L"   two barcodes (price numbers 1 and 2), prices in slots 1-4, VAT group 1 (8 %)
//   CY200 "Çay Rize 500 g"   one barcode, special code 1 "ICECEK"
//   KR300 "Abla Kraker"      no barcode, prices in slots 1-4
//   XY400 "ABC Deterjan"     department D2, one barcode
//   ZZ500 "Zeytin"           barcode beginning with AB
//   EM600 "Boş Departman"    department '' (empty)
Shop searchShop();

// Cards of department D1 whose descriptions pair each Turkish letter with its other case:
//   TR01 "İNCİR REÇELİ"   TR02 "incir kurusu"   TR03 "IRMAK PİRİNÇ"  TR04 "ılık su"
//   TR05 "ŞEKER"          TR06 "şekerpare"      TR07 "ÜLKER GOFRET"  TR08 "ülker bisküvi"
//   TR09 "ÖRDEK"          TR10 "ördek eti"      TR11 "ÇAY"           TR12 "çay bardağı"
//   TR13 "DAĞ ÇİLEĞİ"     TR14 "dağ kekiği"
// and special codes 1 "İÇECEK" (TR11) and "içecek" (TR12); each card has one barcode 8690000001NN.
Shop turkishShop();

// The schema and no rows.
Shop emptyShop();

inline const QString kShopCompanyFile = QStringLiteral("company.sqlite");
inline const QString kShopMasterFile = QStringLiteral("master.sqlite");

// Runs statements on a database file through a connection of its own; throws on failure.
void runOnFile(const QString& file, const QStringList& statements);

// The settings that open the shop in the working directory through SQLite.
ConnectionSettings shopConnectionSettings();

// Writes both databases and a DBConfig.INI that selects them into the working directory.
void writeShop(const Shop& shop);

// A shop in a temporary working directory, with a connection of its own open on it.
class ShopFixture {
public:
    explicit ShopFixture(const Shop& shop = searchShop());

    // Runs statements on the company database.
    void runOnCompany(const QStringList& statements) const;
    // Runs a query on the company database and returns the first column of every row, joined.
    QString column(const QString& statement);

    WorkingDir dir;
    Connection connection;
};

// Live fields whose values a test changes as the user would in the parameters window.
class FakeLiveFields : public LiveTerminalFields {
public:
    QString depot() const override { return depotText; }
    QString department() const override { return departmentText; }
    QString cashRegister() const override { return {}; }
    QString customerAccount() const override { return customerAccountText; }

    QString depotText = QStringLiteral("Merkez Depo");
    QString departmentText = QStringLiteral("D1");
    QString customerAccountText;
};

} // namespace mirvak::test
