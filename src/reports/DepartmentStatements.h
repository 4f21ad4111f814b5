#pragma once

#include "reports/ReportStatements.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvak::department {

// What the department dialog's editors say.
struct Filter {
    QDate from;
    QDateTime to; // the end carries the time of day the dialog was shown at, when left as shown
    QString startTime = QStringLiteral("00:00");
    QString endTime = QStringLiteral("00:00");
    QString group; // VAT group number; empty: every group
};

// ADOQuery1: the VAT groups of the master database, in the order the server returns them.
extern const SqlText kGroupList;

// The entry of the "Departman:" list for a VAT group: number, "-", description.
QString groupEntry(const QString& number, const QString& description);

// The VAT group number that a "Departman:" text names: a listed entry, the number of one, or any
// whole number (a group that cards use though the VAT table lacks it); none for any other text.
std::optional<QString> groupNumberOf(const QString& text, const QStringList& entries);

// qDepartman1: the lines of the range totalled by VAT group.
reportsql::Fragment reportStatement(const Filter& filter);

// qDepartman1 for the template editor: one fixed row.
extern const SqlText kDesignSample;

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList statements();

} // namespace mirvak::department
