/*
 * Runs the administrator's site check against one connection and renders the result as a table or
 * as JSON. A SiteCheck object owns its own named connection and a report. Its run() opens the
 * connection, describes the server, checks the special-code table, compiles each statement, checks
 * rights and indexes, and times one look-up. Each step appends CheckLine entries in that order. A
 * failed connection returns the report holding only that connection line. The free functions count
 * verdicts and format the finished report.
 */
#include "app/SiteCheck.h"

#include "app/SiteCheckStatements.h"
#include "config/AppError.h"
#include "data/Connection.h"
#include "main/PriceLookup.h"
#include "reports/CashSummaryStatements.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace mirvak {

namespace {

using Verdict = CheckLine::Verdict;
using namespace sitechecksql;

// The terminal's own table in the company database (the "Özel Kod 1" window's).
const QString kSpecialCodeTable = QStringLiteral("OzelGrup1");

// A look-up slower than this keeps a customer waiting.
constexpr qint64 kSlowLookupMs = 1000;

// What the terminal reads, and what it writes on top.
const char* const kTablesRead[] = {"STKKART", "STKBARKOD", "STKFIYAT", "STKHAR", "STKFIS", "STKGRUP",
                                   "STKBIRIM", "CARKART", "ADRESLER", "FATFIS", "FATHAR", "KASAKART",
                                   "DEPO", "ISYKART", "SATPLSKART", "PLSKART", "Kasa", "StokKal",
                                   "ZEO_MASTERV8.dbo.KDVKISIM"};
// Each pair is a table and the one right checkRight asks for on it. A table listed twice, such as
// STKFIYAT with UPDATE and DELETE, gives two lines.
const std::pair<const char*, const char*> kTablesWritten[] = {
    {"STKFIYAT", "UPDATE"}, {"STKKART", "DELETE"}, {"STKBARKOD", "DELETE"}, {"STKFIYAT", "DELETE"},
    {"STKBIRIM", "INSERT"}, {"STKBIRIM", "UPDATE"}, {"STKBIRIM", "DELETE"},
    {"STKGRUP", "INSERT"},  {"STKGRUP", "UPDATE"},  {"STKGRUP", "DELETE"}};

// The look-up's columns: without an index on the first two a scan reads the whole catalogue.
struct IndexedColumn {
    const char* table;
    const char* column;
    // The verdict given when no index begins with the column: Failed for the barcode and
    // stock-code columns, only Warning for prices and movements.
    Verdict withoutIndex;
};
const IndexedColumn kIndexedColumns[] = {{"STKBARKOD", "STKBARKOD", Verdict::Failed},
                                         {"STKKART", "STKKOD", Verdict::Failed},
                                         {"STKFIYAT", "STKFIYSTKKOD", Verdict::Warning},
                                         {"STKHAR", "STKHARSTKKOD", Verdict::Warning}};

QString milliseconds(qint64 ms) {
    return QStringLiteral("%1 ms").arg(ms);
}

// The database's own words ("no such column: …") without the driver's.
QString errorText(const QSqlQuery& query) {
    const QSqlError error = query.lastError();
    // The database's message is preferred; when it is empty, the driver's full text is used.
    // Whitespace is then collapsed and passwords masked.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return withPasswordsMasked(text.simplified());
}

class SiteCheck {
public:
    SiteCheck(const ConnectionSettings& settings, const QString& depot) : m_settings(settings), m_depot(depot) {}

    SiteCheckReport run(const StatementList& statements) {
        m_report.target = m_settings.statusText().trimmed();
        if (!connect())
            return m_report;
        describeServer();
        // The special-code check must come first. Its answer decides whether statements naming
        // OzelGrup1 are compiled and whether its four rights are checked.
        const bool specialCodes = checkSpecialCodeTable();
        // A statement is skipped only when the table is missing and its SQL Server text names it.
        // On SQLite specialCodes is always true, so nothing is skipped there.
        for (const NamedStatement& statement : statements)
            if (specialCodes || !statement.text.sqlServer.contains(kSpecialCodeTable))
                compile(statement);
        checkRights(specialCodes);
        for (const IndexedColumn& column : kIndexedColumns)
            checkIndex(column);
        timeLookup();
        return m_report;
    }

private:
    // Lines keep the order of these calls, and both the table and the JSON print them in that
    // order.
    void add(const QString& group, const QString& subject, Verdict verdict, const QString& detail) {
        m_report.lines.push_back({group, subject, verdict, detail});
    }

    bool sqlServer() const { return m_connection.dialect() == Dialect::SqlServer; }

    // Runs a statement of the check itself; the values of its first row, or an error. The result
    // is let go before the next statement: without multiple active result sets the server
    // refuses a statement while another one's rows are open.
    std::optional<QVariantList> ask(const SqlText& text, const SqlBindings& bindings, QString& error) {
        try {
            QSqlQuery query = m_connection.exec(text, bindings);
            if (query.next()) {
                QVariantList values;
                // Values are taken by column position, so callers read them by index. For example,
                // describeServer reads 0 as version, 1 as server name, 2 as collation and 3 as
                // code page.
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.value(i);
                return values;
            }
            // A statement that ran but returned no row is reported through the same error path as
            // a thrown failure.
            error = QStringLiteral("no answer");
        } catch (const AppError& failure) {
            error = failure.message();
        }
        return std::nullopt;
    }

    bool connect() {
        QElapsedTimer timer;
        // The timer covers only open(), so the OK line's time is the log-in alone.
        timer.start();
        try {
            m_connection.open(m_settings);
        } catch (const AppError& error) {
            add(QStringLiteral("connection"), m_report.target, Verdict::Failed, error.message());
            return false;
        }
        add(QStringLiteral("connection"), m_report.target, Verdict::Ok,
            QStringLiteral("logged in in %1").arg(milliseconds(timer.elapsed())));
        // This probe runs only on SQL Server. A missing deadline adds a warning and the check goes
        // on.
        if (sqlServer() && !socketDeadlinesWork())
            add(QStringLiteral("connection"), QStringLiteral("login time-out"), Verdict::Warning,
                QStringLiteral("no deadline on this system: a login to a server that accepts and says nothing "
                               "waits as long as the driver does"));
        return true;
    }

    void describeServer() {
        QString error;
        const std::optional<QVariantList> server = ask(kServer, {}, error);
        // Without the server row the check still continues; only the collation goes unchecked.
        if (!server) {
            add(QStringLiteral("connection"), QStringLiteral("server"), Verdict::Failed, error);
            return;
        }
        // Only the first line of the version text is kept, with its whitespace collapsed.
        const QString version = server->value(0).toString().section(QLatin1Char('\n'), 0, 0).simplified();
        QStringList parts{version};
        // An empty server name is left out rather than printed as a bare "server".
        if (const QString name = server->value(1).toString(); !name.isEmpty())
            parts << QStringLiteral("server %1").arg(name);
        if (sqlServer())
            parts << QStringLiteral("collation %1").arg(server->value(2).toString());
        else
            parts << QDir::toNativeSeparators(m_connection.database().databaseName());
        add(QStringLiteral("connection"), QStringLiteral("server"), Verdict::Ok, parts.join(QStringLiteral("; ")));
        if (sqlServer())
            checkCollation(server->value(2).toString(), server->value(3).toInt());
    }

    // The terminal sends texts in code page 1254 and relies on the Turkish case rules (i and İ,
    // ı and I): a company database with another collation breaks both.
    void checkCollation(const QString& collation, int codePage) {
        // The prefix match ignores case, so any collation starting with Turkish_ passes this half,
        // even though the message asks for Turkish_CI_AS.
        const bool turkish = collation.startsWith(QLatin1String("Turkish_"), Qt::CaseInsensitive);
        if (turkish && codePage == 1254) {
            add(QStringLiteral("connection"), QStringLiteral("collation"), Verdict::Ok,
                QStringLiteral("%1, code page 1254").arg(collation));
            return;
        }
        // Both reasons can be listed together. For example, Latin1_General_CI_AS on code page 1252
        // fails both tests, and the two texts are joined by "; ".
        QStringList broken;
        if (codePage != 1254)
            broken << QStringLiteral("code page %1, not 1254: a look-up or search with Ğ, İ, Ş, ğ, ı or ş fails with "
                                     "\"Error converting characters into server's character set\", and such "
                                     "letters in the database read as '?'")
                          .arg(codePage);
        if (!turkish)
            broken << QStringLiteral("not a Turkish collation: \"çilekli\" does not find \"ÇİLEKLİ\" (i/İ, ı/I) "
                                     "and lists sort otherwise");
        add(QStringLiteral("connection"), QStringLiteral("collation"), Verdict::Failed,
            QStringLiteral("%1: %2; the company database needs Turkish_CI_AS")
                .arg(collation, broken.join(QStringLiteral("; "))));
    }

    // The special code table is the terminal's own, made by an administrator's script: a missing
    // one is a warning that names the script (only the "Özel Kod 1" window needs it).
    bool checkSpecialCodeTable() {
        // SQLite has no such table to look for. Returning true lets every statement be compiled.
        if (!sqlServer())
            return true;
        QString error;
        const std::optional<QVariantList> found = ask(kTable, {{QStringLiteral(":pTablo"), kSpecialCodeTable}}, error);
        // A query error is a failure, not a warning. The table's statements and rights are then
        // skipped, because this returns false.
        if (!found) {
            add(QStringLiteral("table"), kSpecialCodeTable, Verdict::Failed, error);
            return false;
        }
        // A row comes back either way; a null first value means the table was not found.
        const bool present = !found->value(0).isNull();
        add(QStringLiteral("table"), kSpecialCodeTable, present ? Verdict::Ok : Verdict::Warning,
            present ? QStringLiteral("present")
                    : QStringLiteral("missing: the \"Özel Kod 1\" window cannot open; make it with "
                                     "docs/sql/OzelGrup1.sql in the company database"));
        return present;
    }

    // Runs a statement for real; its error, empty when it ran.
    QString errorOf(const SqlText& text, const SqlBindings& bindings) {
        try {
            // The result is dropped at once; only whether exec throws matters.
            m_connection.exec(text, bindings);
        } catch (const AppError& failure) {
            return failure.message();
        }
        return {};
    }

    // SQLite compiles a statement when preparing it.
    QString sqliteCompileError(const NamedStatement& statement) {
        QSqlQuery query(m_connection.database());
        // The statement is prepared only, never executed, so its sample bindings are not used on
        // SQLite.
        return query.prepare(statement.text.sqlite) ? QString() : errorText(query);
    }

    // SQL Server compiles the statement with its sample values under SET FMTONLY ON, which returns
    // only the shape of each result: nothing is read, written or deleted.
    QString sqlServerCompileError(const NamedStatement& statement) {
        // The statement goes in one batch between the two FMTONLY switches and is bound with its
        // sample values. The SQLite text of the SqlText stays empty, because this path is for SQL
        // Server only.
        const QString batch = QStringLiteral("SET FMTONLY ON\n%1\nSET FMTONLY OFF\n").arg(statement.text.sqlServer);
        return errorOf(SqlText{batch, QString()}, statement.sample);
    }

    void compile(const NamedStatement& statement) {
        // A statement with no text for this dialect is not checked and gets no line.
        if (statement.text.forDialect(m_connection.dialect()).isEmpty())
            return;
        const QString error = sqlServer() ? sqlServerCompileError(statement) : sqliteCompileError(statement);
        add(QStringLiteral("statement"), statement.name, error.isEmpty() ? Verdict::Ok : Verdict::Failed,
            error.isEmpty() ? QStringLiteral("compiles") : error);
    }

    void checkRights(bool specialCodes) {
        // SQLite has no grants, so the file's writability is checked instead.
        if (!sqlServer()) {
            checkFileRights();
            return;
        }
        // This gives one SELECT line for each of the 19 read tables, then ten lines for the
        // written pairs. Four more follow when the special-code table exists.
        for (const char* table : kTablesRead)
            checkRight(QLatin1String(table), QStringLiteral("SELECT"));
        for (const auto& [table, right] : kTablesWritten)
            checkRight(QLatin1String(table), QLatin1String(right));
        if (specialCodes)
            for (const char* right : {"SELECT", "INSERT", "UPDATE", "DELETE"})
                checkRight(kSpecialCodeTable, QLatin1String(right));
    }

    void checkRight(const QString& table, const QString& right) {
        QString error;
        const std::optional<QVariantList> answer =
            ask(kRight, {{QStringLiteral(":pTablo"), table}, {QStringLiteral(":pHak"), right}}, error);
        // A right counts as granted only when the first value is 1. A query error reports its own
        // text, and any other answer reports "not granted".
        const bool granted = answer && answer->value(0).toInt() == 1;
        add(QStringLiteral("right"), QStringLiteral("%1 on %2").arg(right, table),
            granted ? Verdict::Ok : Verdict::Failed,
            granted ? QStringLiteral("granted") : (answer ? QStringLiteral("not granted") : error));
    }

    // The embedded database: the price change and the card deletion write the company file.
    void checkFileRights() {
        const QFileInfo file(m_connection.database().databaseName());
        // Writability is judged for the user this process runs as, so the result depends on who
        // runs the check.
        const bool writable = file.isWritable();
        add(QStringLiteral("right"), QStringLiteral("UPDATE and DELETE on %1").arg(file.fileName()),
            writable ? Verdict::Ok : Verdict::Failed,
            writable ? QStringLiteral("the file can be written") : QStringLiteral("the file is read-only"));
    }

    void checkIndex(const IndexedColumn& column) {
        const QString subject = QStringLiteral("%1.%2").arg(QLatin1String(column.table), QLatin1String(column.column));
        QString error;
        const std::optional<QVariantList> answer =
            ask(kIndexOnColumn,
                {{QStringLiteral(":pTablo"), QLatin1String(column.table)},
                 {QStringLiteral(":pKolon"), QLatin1String(column.column)}},
                error);
        if (!answer) {
            add(QStringLiteral("index"), subject, Verdict::Failed, error);
            return;
        }
        // Any count above zero counts as indexed.
        const bool indexed = answer->value(0).toInt() > 0;
        add(QStringLiteral("index"), subject, indexed ? Verdict::Ok : column.withoutIndex,
            indexed ? QStringLiteral("indexed") : QStringLiteral("no index begins with this column"));
    }

    void timeLookup() {
        const QString group = QStringLiteral("look-up");
        QString error;
        // The barcode comes from the database itself, so the timed look-up searches for a real
        // row. When there is no barcode, the result is a warning, not a failure.
        const std::optional<QVariantList> barcode = ask(kAnyBarcode, {}, error);
        if (!barcode) {
            add(group, QStringLiteral("a barcode"), Verdict::Warning,
                QStringLiteral("no barcode to look up: %1").arg(error));
            return;
        }
        const QString text = barcode->value(0).toString();
        const QString subject = QStringLiteral("%1 in %2").arg(text, m_depot);
        try {
            // The PriceLookup is built before the timer starts, so only rows() is timed.
            PriceLookup lookup(m_connection);
            QElapsedTimer timer;
            timer.start();
            const std::vector<StockRow> rows = lookup.rows(text, m_depot, -1);
            const qint64 ms = timer.elapsed();
            // Exactly 1000 ms is still OK; 1001 ms gives a warning.
            const Verdict verdict = ms > kSlowLookupMs ? Verdict::Warning : Verdict::Ok;
            add(group, subject, verdict,
                QStringLiteral("%1 row(s) in %2%3")
                    .arg(rows.size())
                    .arg(milliseconds(ms),
                         verdict == Verdict::Ok ? QString() : QStringLiteral(", slower than %1").arg(milliseconds(kSlowLookupMs))));
        } catch (const AppError& failure) {
            add(group, subject, Verdict::Failed, failure.message());
        }
    }

    ConnectionSettings m_settings;
    QString m_depot;
    Connection m_connection{QStringLiteral("mirvak-site-check")};
    SiteCheckReport m_report;
};

// Failed falls through to the return after the switch. That return also covers any value outside
// the enum.
const char* verdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Ok: return "OK";
    case Verdict::Warning: return "WARN";
    case Verdict::Failed: break;
    }
    return "FAIL";
}

const char* verdictColour(Verdict verdict) {
    switch (verdict) {
    // These are ANSI colour codes: green, yellow and red.
    case Verdict::Ok: return "\x1b[32m";
    case Verdict::Warning: return "\x1b[33m";
    case Verdict::Failed: break;
    }
    return "\x1b[31m";
}

} // namespace

// Warnings do not fail the report, and a report with no lines passes.
bool SiteCheckReport::passed() const {
    return count(CheckLine::Verdict::Failed) == 0;
}

int SiteCheckReport::count(CheckLine::Verdict verdict) const {
    return int(std::count_if(lines.begin(), lines.end(), [&](const CheckLine& line) { return line.verdict == verdict; }));
}

SiteCheckReport runSiteCheck(const ConnectionSettings& settings, const StatementList& statements,
                             const QString& depot) {
    return SiteCheck(settings, depot).run(statements);
}

QString siteCheckTable(const SiteCheckReport& report, bool colours) {
    // Widths are the longest group and subject over all lines. For example, "connection" (10
    // characters) pads "right" to 10, so the columns line up.
    qsizetype groupWidth = 0;
    qsizetype subjectWidth = 0;
    for (const CheckLine& line : report.lines) {
        groupWidth = std::max(groupWidth, line.group.size());
        subjectWidth = std::max(subjectWidth, line.subject.size());
    }
    QString table = QStringLiteral("MIRVAK site check: %1\n\n").arg(report.target);
    for (const CheckLine& line : report.lines) {
        // Verdict words are padded to four characters, so "OK" lines up with "WARN" and "FAIL".
        const QString verdict = QString::fromLatin1(verdictWord(line.verdict)).leftJustified(4);
        // The escape codes wrap only the padded verdict word and are reset after it, so they never
        // count against the column widths.
        table += colours ? QString::fromLatin1(verdictColour(line.verdict)) + verdict + QStringLiteral("\x1b[0m")
                         : verdict;
        table += QStringLiteral("  ") + line.group.leftJustified(groupWidth) + QStringLiteral("  ") +
                 line.subject.leftJustified(subjectWidth) + QStringLiteral("  ") + line.detail + QLatin1Char('\n');
    }
    // The closing line gives the total number of lines and then the count for each verdict.
    table += QStringLiteral("\n%1 checks: %2 OK, %3 warnings, %4 failed\n")
                 .arg(report.lines.size())
                 .arg(report.count(Verdict::Ok))
                 .arg(report.count(Verdict::Warning))
                 .arg(report.count(Verdict::Failed));
    return table;
}

QByteArray siteCheckJson(const SiteCheckReport& report) {
    QJsonArray lines;
    for (const CheckLine& line : report.lines)
        lines.append(QJsonObject{{QStringLiteral("group"), line.group},
                                 {QStringLiteral("subject"), line.subject},
                                 {QStringLiteral("verdict"), QString::fromLatin1(verdictWord(line.verdict)).toLower()},
                                 {QStringLiteral("detail"), line.detail}});
    const QJsonObject root{{QStringLiteral("target"), report.target},
                           {QStringLiteral("passed"), report.passed()},
                           {QStringLiteral("lines"), lines}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace mirvak
