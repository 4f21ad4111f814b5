#pragma once

#include "config/ConnectionSettings.h"
#include "data/Sql.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace mirvak {

// One line of the site check: what was checked and how it went.
struct CheckLine {
    enum class Verdict { Ok, Warning, Failed };
    QString group;   // "connection", "statement", "right", "index", "look-up"
    QString subject; // what in the group: a statement's name, a table, a column
    Verdict verdict = Verdict::Ok;
    QString detail;  // the server's answer, a time, the reason it failed
};

struct SiteCheckReport {
    QString target; // the server and company database, as the status bar shows them
    std::vector<CheckLine> lines;

    // No line failed (warnings pass).
    bool passed() const;
    int count(CheckLine::Verdict verdict) const;
};

// Checks, for the store's administrator, that the terminal and the database of the connection
// settings get on, without changing any data: the connection (log-in time, server, collation),
// every statement compiled against the real schema (SQL Server: with SET FMTONLY ON, so that
// nothing runs; SQLite: prepared), the rights the terminal needs, the indexes of the look-up's
// columns and one timed look-up in the depot. A connection that fails ends the check there.
SiteCheckReport runSiteCheck(const ConnectionSettings& settings, const StatementList& statements,
                             const QString& depot);

// The report as a table with a verdict per line and a closing count; colours for a terminal.
QString siteCheckTable(const SiteCheckReport& report, bool colours);
// The same as JSON, for monitoring.
QByteArray siteCheckJson(const SiteCheckReport& report);

} // namespace mirvak
