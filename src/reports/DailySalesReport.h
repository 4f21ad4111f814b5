#pragma once

#include "reports/DailySalesStatements.h"
#include "reports/ReportRuns.h"
#include "reports/engine/DataSources.h"
#include "reports/engine/Report.h"

#include <QSet>
#include <QStringList>

#include <functional>

namespace mirvak {

class Connection;

// The data of the daily sales report: the receipt headers (main source frSatisRap on
// qSatisRap) and the lines of the header it stands on (frSatisDet on qSatisDet), two separate
// statements on the shared connection, and the report that walks them. The lines are read for a
// batch of headers at a time (see DetailBatches).
class DailySalesReport {
public:
    static const QString kTemplatePath;

    explicit DailySalesReport(Connection& connection);

    Connection& connection() { return m_connection; }

    report::Report& report() { return m_report; }
    SnapshotDataSource& qSatisRap() { return m_headers; }
    SnapshotDataSource& qSatisDet() { return m_lines.rows(); }

    // The line filter as the template's ${SatirFiltresi} shows it; empty when none is set, so
    // that a template can print the totals of the printed lines instead of the receipts'.
    static const QString kLineFilterVariable;
    // ${TekTur} holds the transaction type when the run has one; ${IkiTur} is set when it takes
    // sales and returns both without a line filter, ${SuzulenIkiTur} with one, so that a template
    // can total the two apart.
    static const QString kOneTypeVariable;
    static const QString kBothTypesVariable;
    static const QString kFilteredBothTypesVariable;
    // Columns each header gains: "İADE" on a return receipt (empty on a sale), and its total
    // counted as a sale, as a return, and as the difference (a return's negative).
    static const QString kReturnMarkColumn;
    static const QString kSalesTotalColumn;
    static const QString kReturnsTotalColumn;
    static const QString kNetTotalColumn;
    // The same of each line's amount, for the totals of the printed lines.
    static const QString kLineSalesColumn;
    static const QString kLineReturnsColumn;
    static const QString kLineNetColumn;

    // Runs the header statement and stands on its first row (which refills the lines through
    // the headers' afterScroll); false when no header qualifies. With a line filter, only the
    // headers that have a matching line. Sets the report variables of the run.
    bool openHeaders(const dailysales::HeaderFilter& filter, const dailysales::LineFilter& lines = {});

    // qSatisRap on the sample headers of the template editor (today's), standing on the first.
    void openDesignSample();

    // Shows the lines of the header qSatisRap stands on, running the line statement for the
    // batch of headers from there on when they are not read yet. The first batch of a run reads
    // every column of the lines; the others only those that the report's template reads.
    void refillLines(const dailysales::LineFilter& filter);

private:
    // The run's headers were read: the lines table is asked for its columns again.
    void startLines();
    // Adds the return mark and the totals by type to the headers read.
    void markReturns();
    // Adds each line's amount by type to the lines of a batch.
    void markReturnLines(SnapshotDataSource& lines) const;
    std::shared_ptr<QSqlQuery> readLines(const std::vector<qint64>& receiptNos, const dailysales::LineFilter& filter);
    // The columns of the lines table that the template reads, with the receipt number; none
    // (every column) while the table's columns are not known or no template names a field.
    QStringList linesColumns() const;

    Connection& m_connection;
    SnapshotDataSource m_headers; // read out, so that each receipt's lines can be run while walking them
    DetailBatches m_lines;
    dailysales::LineFilter m_linesFilter; // the filter of the lines held
    QStringList m_linesFields;            // the template's fields when the lines held were read
    bool m_linesNarrowed = false;         // the lines held were read with those fields' columns alone
    QStringList m_tableColumns;           // the lines table's columns, once a batch has read them all
    QSet<qint64> m_returnReceipts; // the receipt numbers of the returns read
    report::Report m_report;
};

} // namespace mirvak
