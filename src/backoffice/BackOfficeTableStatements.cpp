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

// The movements window reads a store's years of receipts a page at a time: the newest receipts
// below a reference number, shown in reference order, and the lines of just those receipts.
// SQL Server reads the texts the grids show whole (see readWhole): a 49-letter Turkish title in a
// varchar(50) read as empty.
const SqlText& invoiceHeadersSql() {
    static const SqlText text{
        readWhole(QStringLiteral("SELECT * FROM (SELECT TOP %1 * FROM FATFIS WHERE FATFISREFNO<:pRefNo ORDER BY "
                                 "FATFISREFNO DESC) AS F ORDER BY FATFISREFNO")
                      .arg(kMovementReceipts),
                  {QStringLiteral("FATFISANADEPO"), QStringLiteral("FATFISSATKOD"), QStringLiteral("FATFISCARKOD"),
                   QStringLiteral("FATFISCARUNVAN"), QStringLiteral("FATFISEVRAKNO1"), QStringLiteral("FATFISOZKOD1"),
                   QStringLiteral("FATFISOZKOD2")}),
        QStringLiteral("SELECT * FROM (SELECT * FROM FATFIS WHERE FATFISREFNO<:pRefNo ORDER BY FATFISREFNO DESC "
                       "LIMIT %1) ORDER BY FATFISREFNO")
            .arg(kMovementReceipts)};
    return text;
}

const SqlText& invoiceLinesSql() {
    static const SqlText text{
        readWhole(QStringLiteral("SELECT * FROM FATHAR WHERE FATHARREFNO>=:pIlkRefNo AND FATHARREFNO<:pRefNo ORDER BY "
                                 "FATHARREFNO"),
                  {QStringLiteral("FATHARSTKKOD"), QStringLiteral("FATHARSTKCINS"), QStringLiteral("FATHARSTKBRM")}),
        // Lines of one invoice in the order they were written.
        QStringLiteral("SELECT * FROM FATHAR WHERE FATHARREFNO>=:pIlkRefNo AND FATHARREFNO<:pRefNo ORDER BY "
                       "FATHARREFNO, rowid")};
    return text;
}

SqlBindings invoiceHeaderBindings(qlonglong below) {
    return {{QStringLiteral(":pRefNo"), below}};
}

SqlBindings invoiceLineBindings(qlonglong from, qlonglong below) {
    return {{QStringLiteral(":pIlkRefNo"), from}, {QStringLiteral(":pRefNo"), below}};
}

StatementList backOfficeTableStatements() {
    return {NamedStatement(QStringLiteral("special codes table (OzelGrup1)"), specialCodeTableSql()).changingData(),
            {QStringLiteral("movements: headers"), invoiceHeadersSql(), invoiceHeaderBindings(kNewestReceipts)},
            {QStringLiteral("movements: lines"), invoiceLinesSql(), invoiceLineBindings(1, kNewestReceipts)}};
}

} // namespace mirvak
