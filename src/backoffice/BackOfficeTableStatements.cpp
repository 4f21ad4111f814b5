#include "backoffice/BackOfficeTables.h"

namespace mirvak {

const SqlText& specialCodeTableSql() {
    // The program makes no table in the accounting product's database (a login there may not
    // have the right to): on SQL Server it only asks whether the table is there, NULL when not,
    // and a database administrator makes it with docs/sql/OzelGrup1.sql.
    static const SqlText text{
        QStringLiteral("SELECT OBJECT_ID(N'OzelGrup1', N'U')"),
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
