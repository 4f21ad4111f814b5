/*
 * Defines the site check's five statements, each as a SqlText pair of SQL Server text and embedded
 * SQLite text, and lists them with sample bindings. The two texts of a pair return columns of the
 * same names, so a caller reads a row the same way on either database. The list is what the
 * statement test and the site check walk.
 */
#include "app/SiteCheckStatements.h"

namespace mirvak::sitechecksql {

// The SQL Server text finds the code page by passing the current database's collation name back
// into COLLATIONPROPERTY. The SQLite text returns the same four column names with constant values,
// so a reader of the row need not know which database answered.
const SqlText kServer{
    QStringLiteral("SELECT @@VERSION AS Surum, @@SERVERNAME AS Sunucu, "
                   "CONVERT(nvarchar(128), DATABASEPROPERTYEX(DB_NAME(), 'Collation')) AS Harmanlama, "
                   "CONVERT(int, COLLATIONPROPERTY(CONVERT(nvarchar(128), DATABASEPROPERTYEX(DB_NAME(), "
                   "'Collation')), 'CodePage')) AS KodSayfasi"),
    // The embedded database has no server and no collation of its own: Turkish letters are
    // folded by the terminal's own SQL function.
    QStringLiteral("SELECT 'SQLite ' || sqlite_version() AS Surum, '' AS Sunucu, '' AS Harmanlama, "
                   "0 AS KodSayfasi")};

// The embedded database has no logins: its rights are those of its files.
const SqlText kRight{QStringLiteral("SELECT HAS_PERMS_BY_NAME(:pTablo, 'OBJECT', :pHak) AS Var"), QString()};

const SqlText kIndexOnColumn{
    QStringLiteral("SELECT COUNT(*) AS Sayi FROM sys.indexes i JOIN sys.index_columns ic ON "
                   "ic.object_id=i.object_id AND ic.index_id=i.index_id JOIN sys.columns c ON "
                   "c.object_id=ic.object_id AND c.column_id=ic.column_id WHERE i.object_id=OBJECT_ID(:pTablo) "
                   "AND ic.key_ordinal=1 AND c.name=:pKolon"),
    QStringLiteral("SELECT COUNT(*) AS Sayi FROM pragma_index_list(:pTablo) il JOIN pragma_index_info(il.name) ii "
                   "WHERE ii.seqno=0 AND ii.name=:pKolon")};

// With a missing table, SQL Server returns one row whose Id is NULL, while SQLite returns no row
// at all. The 'U' type and the type='table' filter both leave out views.
const SqlText kTable{QStringLiteral("SELECT OBJECT_ID(:pTablo, 'U') AS Id"),
                     QStringLiteral("SELECT name AS Id FROM sqlite_master WHERE type='table' AND name=:pTablo")};

// There is no ORDER BY, so which barcode comes back is up to the database. An empty STKBARKOD
// table yields no row.
const SqlText kAnyBarcode{QStringLiteral("SELECT TOP 1 STKBARKOD FROM STKBARKOD"),
                          QStringLiteral("SELECT STKBARKOD FROM STKBARKOD LIMIT 1")};

StatementList siteCheckStatements() {
    // The names bound here must match the placeholders of each text. The server and barcode
    // statements have none, so they take an empty binding list.
    return {{QStringLiteral("site check: server"), kServer, {}},
            {QStringLiteral("site check: right"), kRight,
             {{QStringLiteral(":pTablo"), QStringLiteral("STKFIYAT")}, {QStringLiteral(":pHak"), QStringLiteral("UPDATE")}}},
            {QStringLiteral("site check: index"), kIndexOnColumn,
             {{QStringLiteral(":pTablo"), QStringLiteral("STKBARKOD")}, {QStringLiteral(":pKolon"), QStringLiteral("STKBARKOD")}}},
            {QStringLiteral("site check: table"), kTable, {{QStringLiteral(":pTablo"), QStringLiteral("OzelGrup1")}}},
            {QStringLiteral("site check: a barcode"), kAnyBarcode, {}}};
}

} // namespace mirvak::sitechecksql
