#pragma once

#include "data/Sql.h"

#include <QDate>
#include <QString>

namespace mirvak::reportsql {

// A piece of a statement that a report adds when a filter is set, with the values it binds.
struct Fragment {
    SqlText text;
    SqlBindings bindings;
};

// Joins statement pieces per dialect.
SqlText joined(std::initializer_list<SqlText> parts);

// The time window of the report dialogs: nothing when the end time reads "00:00", whatever
// the start; otherwise the header's time of day between the two texts, both ends included,
// on every day of the date range.
Fragment timeFilter(const QString& startTime, const QString& endTime);

// The salesperson code prefix of the receipt headers: nothing when empty. The typed text is bound
// as :pSatici, followed by the wildcard.
Fragment salespersonFilter(const QString& salesperson);

// pTarih1 and pTarih2: the two dates at midnight, as date-time values.
SqlBindings dateBindings(const QDate& from, const QDate& to);

// The day the statement test and the site check send with a report's statements.
QDate sampleDay();

// A statement with every filter set, as its report sends it.
NamedStatement named(const QString& name, const Fragment& statement);

} // namespace mirvak::reportsql
