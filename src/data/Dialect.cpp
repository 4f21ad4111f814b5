/*
 * Gives the SQL Server and SQLite backends one interface for the SQL pieces in which they differ,
 * each backed by a single stateless instance that sqlDialect returns. twinsAgreeing takes a
 * statement written for both backends and rewrites its one-value sub-selects so that each side
 * reads the same row; on SQL Server it also escapes '[' in bound LIKE patterns. readWhole rewrites
 * the outermost select list of a SQL Server statement so that the named text columns are read
 * through a varchar(8000) cast. It uses outerSelectList to find that list and selectItems to split
 * it at commas outside parentheses.
 */
#include "data/Dialect.h"

#include "data/Sql.h"

#include <QRegularExpression>

namespace mirvak {

namespace {

class SqlServerDialect final : public SqlDialect {
public:
    QString isNull() const override { return QStringLiteral("ISNULL"); }
    QString masterTable(const QString& table) const override { return QStringLiteral("ZEO_MASTERV8.dbo.") + table; }
    // The trailing blank lets callers write "SELECT " + top(5) + columns and get "SELECT TOP 5
    // columns", while limit adds nothing on this backend.
    QString top(int rows) const override { return QStringLiteral("TOP %1 ").arg(rows); }
    QString limit(int) const override { return {}; }
    QString tempTable(const QString& name) const override { return QLatin1Char('#') + name; }
    QString createTempTableAs(const QString& name, const QString& columns,
                              const QString& fromAndRest) const override {
        // SELECT ... INTO creates #name from the query's result, so the columns come before INTO
        // and the FROM part after it.
        return QStringLiteral("SELECT ") + columns + QStringLiteral(" INTO ") + tempTable(name) +
               QLatin1Char(' ') + fromAndRest;
    }
    QString dropTempTable(const QString& name) const override {
        // Both %1 take the same "#name": for "T" this gives "IF OBJECT_ID('tempdb..#T') IS NOT
        // NULL DROP TABLE #T".
        return QStringLiteral("IF OBJECT_ID('tempdb..%1') IS NOT NULL DROP TABLE %1").arg(tempTable(name));
    }
    // ODBC sends QDate and QDateTime as typed date values: no text format is involved.
    QVariant dateParameter(QDate date) const override { return date; }
    QVariant dateTimeParameter(const QDateTime& moment) const override { return moment; }
};

// Dates and times are ISO texts in the embedded database, which compare in calendar order.
class SqliteDialect final : public SqlDialect {
public:
    QString isNull() const override { return QStringLiteral("IFNULL"); }
    QString masterTable(const QString& table) const override { return QStringLiteral("ZEO_MASTERV8.") + table; }
    QString top(int) const override { return {}; }
    // The leading blank separates the clause from the end of the statement it is appended to, for
    // example " LIMIT 5".
    QString limit(int rows) const override { return QStringLiteral(" LIMIT %1").arg(rows); }
    QString tempTable(const QString& name) const override { return QStringLiteral("temp.") + name; }
    QString createTempTableAs(const QString& name, const QString& columns,
                              const QString& fromAndRest) const override {
        // CREATE TEMP TABLE puts the bare name in the temp schema, where later statements reach it
        // as tempTable(name), "temp.name".
        return QStringLiteral("CREATE TEMP TABLE ") + name + QStringLiteral(" AS SELECT ") + columns +
               QLatin1Char(' ') + fromAndRest;
    }
    QString dropTempTable(const QString& name) const override {
        return QStringLiteral("DROP TABLE IF EXISTS ") + tempTable(name);
    }
    // Bound as yyyy-MM-dd text, so comparing it with the stored ISO texts follows calendar order.
    QVariant dateParameter(QDate date) const override { return date.toString(Qt::ISODate); }
    QVariant dateTimeParameter(const QDateTime& moment) const override {
        // Seconds precision only: any milliseconds of the moment are dropped from the text.
        return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
};

} // namespace

SqlText twinsAgreeing(const QString& sqlServer, const QString& sqlite) {
    // Group 1 is the sub-select's condition, which must contain no parentheses; a price sub-select
    // with a parenthesised condition is left as written on both sides.
    static const QRegularExpression priceSubselect(
        QStringLiteral(R"(\(SELECT STKFIYTUTAR FROM STKFIYAT WHERE ([^()]*)\))"),
        QRegularExpression::CaseInsensitiveOption);
    // LIKE followed by a bound name such as :pattern; only the SQL Server text is rewritten with
    // it.
    static const QRegularExpression boundLike(QStringLiteral(R"(\bLIKE\s+(:\w+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    // An account's first address and a VAT group's name: the same row on both sides when two
    // rows qualify, all of an account's address columns from one row.
    static const QRegularExpression addressSubselect(
        QStringLiteral(R"(\(SELECT ((?:CAST\()?ADR\w+(?: AS varchar\(\d+\)\))?) FROM ADRESLER (Where [^()]*)\))"),
        QRegularExpression::CaseInsensitiveOption);
    // Group 1 is the column, with or without its CAST; group 2 is the table, with or without dbo.;
    // group 3 is its WHERE.
    static const QRegularExpression groupNameSubselect(
        QStringLiteral(R"(\(SELECT ((?:CAST\()?KDVKISACIKLAMA(?: AS varchar\(\d+\)\))?) FROM (ZEO_MASTERV8\.(?:dbo\.)?KDVKISIM) (WHERE [^()]*)\))"),
        QRegularExpression::CaseInsensitiveOption);
    // Rows that tie on every one of these columns give the same values, so whichever of them a
    // backend picks, both texts agree.
    const QString addressOrder = QStringLiteral("ORDER BY ADRADRES1,ADRADRES2,ADRADRES3,ADRTEL1,ADRTEL2,ADRIL");
    SqlText text{sqlServer, sqlite};
    // For example "(SELECT STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD=K.STKKOD)" becomes
    // "(SELECT TOP 1 STKFIYTUTAR FROM STKFIYAT WHERE STKFIYSTKKOD=K.STKKOD ORDER BY STKFIYTUTAR)":
    // the lowest of the qualifying amounts.
    text.sqlServer.replace(priceSubselect,
                           QStringLiteral("(SELECT TOP 1 STKFIYTUTAR FROM STKFIYAT WHERE \\1 ORDER BY STKFIYTUTAR)"));
    text.sqlServer.replace(addressSubselect, QStringLiteral("(SELECT TOP 1 \\1 FROM ADRESLER \\2 ") + addressOrder + u')');
    text.sqlServer.replace(groupNameSubselect, QStringLiteral("(SELECT TOP 1 \\1 FROM \\2 \\3 ORDER BY KDVKISACIKLAMA)"));
    // In SQL Server's LIKE, "[...]" is a character class; REPLACE(:p,'[','[[]') turns each opening
    // bracket of the bound value into a literal one. SQLite's LIKE has no brackets, so its text
    // keeps the bare parameter.
    text.sqlServer.replace(boundLike, QStringLiteral("LIKE REPLACE(\\1,'[','[[]')"));
    text.sqlite.replace(priceSubselect,
                        QStringLiteral("(SELECT STKFIYTUTAR FROM STKFIYAT WHERE \\1 ORDER BY STKFIYTUTAR LIMIT 1)"));
    text.sqlite.replace(addressSubselect, QStringLiteral("(SELECT \\1 FROM ADRESLER \\2 ") + addressOrder + QStringLiteral(" LIMIT 1)"));
    text.sqlite.replace(groupNameSubselect, QStringLiteral("(SELECT \\1 FROM \\2 \\3 ORDER BY KDVKISACIKLAMA LIMIT 1)"));
    return text;
}

namespace {

// Where the outermost select list of a text begins and ends (after SELECT [TOP n], before FROM).
std::pair<qsizetype, qsizetype> outerSelectList(const QString& text) {
    // Only a statement that starts with SELECT, optionally TOP n, has a select list here; any
    // other statement gives {-1, -1}.
    static const QRegularExpression head(QStringLiteral(R"(^\s*select\s+(top\s+\d+\s+)?)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression from(QStringLiteral(R"(\bfrom\b)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = head.match(text);
    if (!start.hasMatch())
        return {-1, -1};
    // Depth counts the open parentheses, so a FROM inside a sub-select of the list is passed over.
    int depth = 0;
    for (qsizetype at = start.capturedEnd(); at < text.size(); ++at) {
        if (text[at] == QLatin1Char('('))
            ++depth;
        else if (text[at] == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && from.match(text, at, QRegularExpression::NormalMatch,
                                          QRegularExpression::AnchorAtOffsetMatchOption).hasMatch())
            return {start.capturedEnd(), at};
    }
    // No FROM at depth 0: the statement has no select list to rewrite.
    return {-1, -1};
}

// The select list's items, split at the commas outside parentheses.
QStringList selectItems(const QString& list) {
    QStringList items;
    int depth = 0;
    qsizetype begin = 0;
    for (qsizetype at = 0; at < list.size(); ++at) {
        if (list[at] == QLatin1Char('('))
            ++depth;
        else if (list[at] == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && list[at] == QLatin1Char(',')) {
            // Each item keeps its surrounding blanks but not its comma, so joining the items with
            // ',' rebuilds the list.
            items << list.mid(begin, at - begin);
            begin = at + 1;
        }
    }
    // The text after the last comma is always added, so an empty list gives one empty item.
    return items << list.mid(begin);
}

QString castWhole(const QString& expression, const QString& name) {
    return QStringLiteral("CAST(%1 AS varchar(8000)) AS %2").arg(expression, name);
}

} // namespace

// The statement must begin with SELECT and have a FROM outside parentheses; the assertion checks
// this in debug builds.
QString readWhole(const QString& sqlServer, const QStringList& textColumns) {
    // An item "[T.]COLUMN", "[T.]COLUMN [AS] Alias", with the blanks around it kept.
    static const QRegularExpression columnItem(
        QStringLiteral(R"(^(\s*)((?:\w+\.)?(\w+))(?:\s+(?:as\s+)?(\w+))?(\s*)$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto [begin, end] = outerSelectList(sqlServer);
    Q_ASSERT_X(begin >= 0, "readWhole", qPrintable(sqlServer));
    QStringList items = selectItems(sqlServer.mid(begin, end - begin));
    // With "SELECT * FROM T" and columns {A}, the result is "SELECT CAST(A AS varchar(8000)) AS
    // A,* FROM T": the star stays, so A is also read a second time, unchanged.
    if (items.size() == 1 && items.first().trimmed() == QLatin1String("*")) {
        QStringList whole;
        for (const QString& column : textColumns)
            whole << castWhole(column, column);
        return sqlServer.left(begin) + whole.join(QLatin1Char(',')) + QLatin1Char(',') + sqlServer.mid(begin);
    }
    // An item that reads one column of another row: "(SELECT [TOP n] COLUMN FROM ...) [AS] Alias".
    static const QRegularExpression subselectItem(
        QStringLiteral(R"(^(\s*)(\(\s*select\s+(?:top\s+\d+\s+)?(?:\w+\.)?(\w+)\s+from\b.*\))\s*(?:as\s+)?(\w+)(\s*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    int widened = 0;
    for (QString& item : items) {
        QRegularExpressionMatch match = columnItem.match(item);
        if (!match.hasMatch())
            match = subselectItem.match(item);
        // The match is made on the column read (group 3), not on its alias, and ignores case.
        if (!match.hasMatch() || !textColumns.contains(match.captured(3), Qt::CaseInsensitive))
            continue;
        const QString name = match.captured(4).isEmpty() ? match.captured(3) : match.captured(4);
        // " S.STKCINSI Ad " becomes " CAST(S.STKCINSI AS varchar(8000)) AS Ad ", keeping the alias
        // or else the column's own name.
        item = match.captured(1) + castWhole(match.captured(2), name) + match.captured(5);
        ++widened;
    }
    // The number of rewritten items must equal the number of columns given, so each named column
    // must appear in a form the two patterns recognise.
    Q_ASSERT_X(widened == textColumns.size(), "readWhole", qPrintable(sqlServer));
    return sqlServer.left(begin) + items.join(QLatin1Char(',')) + sqlServer.mid(end);
}

// Any value other than SqlServer yields the SQLite instance; both instances are built on first
// call and shared by every caller.
const SqlDialect& sqlDialect(Dialect dialect) {
    static const SqlServerDialect sqlServer;
    static const SqliteDialect sqlite;
    if (dialect == Dialect::SqlServer)
        return sqlServer;
    return sqlite;
}

} // namespace mirvak
