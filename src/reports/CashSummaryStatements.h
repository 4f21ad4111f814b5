#pragma once

#include "reports/ReportStatements.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace mirvak::cashsummary {

// What the daily cash dialog's editors and the terminal's live fields say.
struct Filter {
    QDate from;
    QDate to;
    QString startTime = QStringLiteral("00:00");
    QString endTime = QStringLiteral("00:00");
    QString salesperson;     // code prefix; empty: every salesperson
    QString depot;           // the terminal's depot
    QString customerAccount; // the terminal's default customer account: its sales count as cash
};

// The four totals of the summary, in the order they are computed.
enum class Total { Cash, Card, Account, Returns };

// ADOQuery1: one total over the receipt headers, narrowed by the time and salesperson filters.
reportsql::Fragment totalStatement(Total total, const Filter& filter);

// qHesapRap: the report's one row, the four totals and the change total (always empty).
extern const QStringList kTotalColumns;

// qHesapRap for the template editor: at most one row of five zero columns.
extern const SqlText kDesignSample;

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList statements();

} // namespace mirvak::cashsummary
