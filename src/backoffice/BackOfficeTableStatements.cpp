#include "backoffice/BackOfficeTables.h"

namespace mirvak {

const SqlText& specialCodeTableSql() {
    static const SqlText text{
        QStringLiteral(
            "IF OBJECT_ID(N'OzelGrup1', N'U') IS NULL CREATE TABLE OzelGrup1 (Id int IDENTITY(1,1) "
            "NOT NULL PRIMARY KEY, OzelKod1 nvarchar(50) NULL)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS OzelGrup1 (Id INTEGER PRIMARY KEY AUTOINCREMENT, OzelKod1 TEXT)")};
    return text;
}

const SqlText& invoiceHeadersSql() {
    static const SqlText text{QStringLiteral("SELECT * FROM FATFIS   ORDER BY FATFISREFNO"),
                              QStringLiteral("SELECT * FROM FATFIS   ORDER BY FATFISREFNO")};
    return text;
}

const SqlText& invoiceLinesSql() {
    static const SqlText text{QStringLiteral("SELECT *  FROM FATHAR ORDER BY FATHARREFNO;"),
                              // Lines of one invoice in the order they were written.
                              QStringLiteral("SELECT *  FROM FATHAR ORDER BY FATHARREFNO, rowid")};
    return text;
}

StatementList backOfficeTableStatements() {
    return {NamedStatement(QStringLiteral("special codes table (OzelGrup1)"), specialCodeTableSql()).changingData(),
            {QStringLiteral("movements: headers"), invoiceHeadersSql(), {}},
            {QStringLiteral("movements: lines"), invoiceLinesSql(), {}}};
}

} // namespace mirvak
