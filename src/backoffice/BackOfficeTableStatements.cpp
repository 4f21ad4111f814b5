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

namespace {

QString placeholder(const QString& column) {
    return QStringLiteral(":p") + column;
}

// The four statements of a table window; the texts are the same for both backends but for the
// select, where SQL Server reads the text columns whole (see readWhole).
TableStatements tableStatements(const QString& table, const QStringList& columns, const QStringList& texts,
                                bool keyNumbered) {
    TableStatements statements;
    statements.columns = columns;
    statements.texts = texts;
    statements.key = columns.first();
    statements.keyNumbered = keyNumbered;
    const QString select = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columns.join(u','), table, statements.key);
    statements.select = {readWhole(select, texts), select};
    const QStringList written = keyNumbered ? columns.mid(1) : columns;
    QStringList values;
    QStringList assignments;
    for (const QString& column : written) {
        values << placeholder(column);
        assignments << column + QLatin1Char('=') + placeholder(column);
    }
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, written.join(u','), values.join(u','));
    const QString byKey = QStringLiteral(" WHERE %1=:pAnahtar").arg(statements.key);
    const QString update = QStringLiteral("UPDATE %1 SET %2").arg(table, assignments.join(u',')) + byKey;
    const QString remove = QStringLiteral("DELETE FROM %1").arg(table) + byKey;
    statements.insert = {insert, insert};
    statements.update = {update, update};
    statements.remove = {remove, remove};
    return statements;
}

const QString kKey = QStringLiteral(":pAnahtar");

// With sample values, for the site check and the statement test.
void addChanges(StatementList& list, const QString& name, const TableStatements& table) {
    const QVariantList sample(table.columns.size(), QStringLiteral("1"));
    list.push_back({name + QStringLiteral(": rows"), table.select, {}});
    list.push_back(
        NamedStatement(name + QStringLiteral(": insert"), table.insert, table.insertBindings(sample)).changingData());
    list.push_back(NamedStatement(name + QStringLiteral(": update"), table.update,
                                  table.updateBindings(sample, QStringLiteral("1")))
                       .changingData());
    list.push_back(NamedStatement(name + QStringLiteral(": delete"), table.remove,
                                  TableStatements::removeBindings(QStringLiteral("1")))
                       .changingData());
}

} // namespace

SqlBindings TableStatements::insertBindings(const QVariantList& values) const {
    SqlBindings bindings;
    for (qsizetype column = keyNumbered ? 1 : 0; column < columns.size(); ++column) {
        QVariant value = values.value(column);
        // An empty cell of a text column goes as a text NULL: an untyped NULL reaches SQL Server as
        // varbinary.
        if (value.isNull() && texts.contains(columns[column]))
            value = QVariant(QMetaType(QMetaType::QString));
        bindings.emplace_back(placeholder(columns[column]), value);
    }
    return bindings;
}

SqlBindings TableStatements::updateBindings(const QVariantList& values, const QVariant& key) const {
    SqlBindings bindings = insertBindings(values);
    bindings.emplace_back(kKey, key);
    return bindings;
}

SqlBindings TableStatements::removeBindings(const QVariant& key) {
    return {{kKey, key}};
}

const TableStatements& unitTableStatements() {
    static const TableStatements statements = tableStatements(
        QStringLiteral("STKBIRIM"),
        {QStringLiteral("STKBIRIMKOD"), QStringLiteral("STKBIRIMAD"), QStringLiteral("STKBIRIMCARPAN"),
         QStringLiteral("STKBIRIMBOLEN")},
        {QStringLiteral("STKBIRIMKOD"), QStringLiteral("STKBIRIMAD")}, false);
    return statements;
}

const TableStatements& groupTableStatements() {
    static const TableStatements statements = tableStatements(
        QStringLiteral("STKGRUP"),
        {QStringLiteral("STKGRPKOD"), QStringLiteral("STKGRPADI"), QStringLiteral("STKGRPADI2"),
         QStringLiteral("STKGRPADI3")},
        {QStringLiteral("STKGRPKOD"), QStringLiteral("STKGRPADI"), QStringLiteral("STKGRPADI2"),
         QStringLiteral("STKGRPADI3")},
        false);
    return statements;
}

const TableStatements& specialCodeTableStatements() {
    // The server numbers the rows (Id, an IDENTITY column made by docs/sql/OzelGrup1.sql).
    static const TableStatements statements =
        tableStatements(QStringLiteral("OzelGrup1"), {QStringLiteral("Id"), QStringLiteral("OzelKod1")},
                        {QStringLiteral("OzelKod1")}, true);
    return statements;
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
    StatementList list{
        NamedStatement(QStringLiteral("special codes table (OzelGrup1)"), specialCodeTableSql()).changingData(),
        {QStringLiteral("movements: headers"), invoiceHeadersSql(), invoiceHeaderBindings(kNewestReceipts)},
        {QStringLiteral("movements: lines"), invoiceLinesSql(), invoiceLineBindings(1, kNewestReceipts)}};
    addChanges(list, QStringLiteral("units (STKBIRIM)"), unitTableStatements());
    addChanges(list, QStringLiteral("groups (STKGRUP)"), groupTableStatements());
    addChanges(list, QStringLiteral("special codes (OzelGrup1)"), specialCodeTableStatements());
    return list;
}

} // namespace mirvak
