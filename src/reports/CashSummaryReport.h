#pragma once

#include "reports/CashSummaryStatements.h"
#include "reports/ReportRuns.h"
#include "reports/engine/Report.h"

#include <QStringList>

namespace mirvak {

class Connection;

// The data of the daily cash summary: one row of the cash, card, account and returns totals
// (source frHesapRap on qHesapRap), one row made from the four totals.
class CashSummaryReport {
public:
    static const QString kTemplatePath;

    struct Totals {
        double cash = 0;
        double card = 0;
        double account = 0;
        double returns = 0;
    };

    explicit CashSummaryReport(Connection& connection);

    report::Report& report() { return m_report; }
    SnapshotDataSource& qHesapRap() { return m_totals; }

    // Runs the four total statements; a sum over no receipt is 0.
    Totals totals(const cashsummary::Filter& filter);

    // Makes the report's one row from the totals into qHesapRap, standing on it. False when no
    // row came back. Throws UnknownFilterValue for a depot, salesperson or account that names
    // none of the shop's.
    bool run(const cashsummary::Filter& filter);

    // qHesapRap on the sample row that the template editor shows.
    void openDesignSample();

    QStringList salespeople();

private:
    double total(cashsummary::Total which, const cashsummary::Filter& filter);

    Connection& m_connection;
    SnapshotDataSource m_totals;
    report::Report m_report;
};

} // namespace mirvak
