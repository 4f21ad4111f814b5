#pragma once

#include "data/Sql.h"

#include <QDate>
#include <QString>

#include <vector>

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

// A detail statement reads the rows of up to kKeyBatch master rows at once: their keys are bound
// as :pFisNO1 to :pFisNO<kKeyBatch> of an IN list (SQL Server takes up to 2,100 values in one
// call). Every batch sends the same text, so the statement is prepared once per run.
inline constexpr int kKeyBatch = 200;

// "IN (:pFisNO1,:pFisNO2,...,:pFisNO200)".
QString keyList();
// The keys bound to keyList()'s placeholders; a batch of fewer keys repeats its last one.
SqlBindings keyBindings(const std::vector<qint64>& keys);

// pTarih1 and pTarih2: the two dates at midnight, as date-time values.
SqlBindings dateBindings(const QDate& from, const QDate& to);

// The day the statement test and the site check send with a report's statements.
QDate sampleDay();

// A statement with every filter set, as its report sends it.
NamedStatement named(const QString& name, const Fragment& statement);

} // namespace mirvak::reportsql
