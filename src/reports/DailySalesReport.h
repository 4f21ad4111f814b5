#pragma once

#include "reports/DailySalesStatements.h"
#include "reports/ReportRuns.h"
#include "reports/engine/DataSources.h"
#include "reports/engine/Report.h"

#include <QStringList>

#include <functional>

namespace mirvak {

class Connection;

// The data of the daily sales report: the receipt headers (main source frSatisRap on
// qSatisRap) and the lines of the header it stands on (frSatisDet on qSatisDet), two separate
// queries on the shared connection, and the report that walks them.
class DailySalesReport {
public:
    static const QString kTemplatePath;

    explicit DailySalesReport(Connection& connection);

    Connection& connection() { return m_connection; }

    report::Report& report() { return m_report; }
    SnapshotDataSource& qSatisRap() { return m_headers; }
    report::QueryDataSource& qSatisDet() { return m_lines; }

    // Runs the header statement and stands on its first row (which refills the lines through
    // the headers' afterScroll); false when no header qualifies.
    bool openHeaders(const dailysales::HeaderFilter& filter);

    // qSatisRap on the sample headers of the template editor (today's), standing on the first.
    void openDesignSample();

    // Runs the line statement for the header qSatisRap stands on.
    void refillLines(const dailysales::LineFilter& filter);

private:
    Connection& m_connection;
    SnapshotDataSource m_headers; // read out, so that each receipt's lines can be run while walking them
    report::QueryDataSource m_lines;
    report::Report m_report;
};

} // namespace mirvak
