/*
 * Builds the daily cash summary's single row from four separate SUM statements and feeds it to the
 * report as its main source, frHesapRap. run first replaces the depot and account with the shop's
 * known values and sets the period, depot and filters variables. It then sums the four totals into
 * one in-memory row in m_totals. openDesignSample fills the same source from a fixed sample
 * statement.
 */
#include "reports/CashSummaryReport.h"

#include "data/Connection.h"
#include "reports/DailySalesStatements.h"
#include "reports/FilterValues.h"

namespace mirvak {

using namespace cashsummary;

const QString CashSummaryReport::kTemplatePath = QStringLiteral("FRF/HesapRap.frf");

CashSummaryReport::CashSummaryReport(Connection& connection)
    : m_connection(connection), m_report(QStringLiteral("GunlukHesap1"), QStringLiteral("Günlük Hesap")) {
    // Whatever run or openDesignSample puts into m_totals is what the template reads, because it
    // is registered here and made the main source.
    m_report.dataSources().add(QStringLiteral("frHesapRap"), &m_totals);
    m_report.setMainSource(QStringLiteral("frHesapRap"));
    m_report.declareVariables({reportvars::kPeriod, reportvars::kDepot, reportvars::kFilters});
}

double CashSummaryReport::total(Total which, const Filter& filter) {
    const reportsql::Fragment statement = totalStatement(which, filter);
    QSqlQuery sum = m_connection.exec(statement.text, statement.bindings);
    // A sum over no receipt is NULL, which reads as 0.
    return sum.next() ? sum.value(0).toDouble() : 0;
}

CashSummaryReport::Totals CashSummaryReport::totals(const Filter& filter) {
    Totals result;
    result.cash = total(Total::Cash, filter);
    result.card = total(Total::Card, filter);
    result.account = total(Total::Account, filter);
    result.returns = total(Total::Returns, filter);
    return result;
}

bool CashSummaryReport::run(const Filter& typed) {
    // Each value as the shop's lists spell it; one that names nothing is refused.
    Filter filter = typed;
    filter.depot = requireKnown(QStringLiteral("Depo"), typed.depot, m_connection, depotCodes);
    // Unlike the depot and the account, the salesperson's checked value is dropped, so the filter
    // keeps the prefix as typed.
    requireKnown(QStringLiteral("Satıcı"), typed.salesperson, m_connection, salespersonCodes, true);
    filter.customerAccount = requireKnownAccount(m_connection, typed.customerAccount);
    m_report.setVariable(reportvars::kPeriod,
                         reportvars::periodText(filter.from, filter.to, filter.startTime, filter.endTime));
    m_report.setVariable(reportvars::kDepot, filter.depot);
    m_report.setVariable(reportvars::kFilters,
                         reportvars::filtersText({{QStringLiteral("Satıcı"), filter.salesperson},
                                                  {QStringLiteral("Cari hesap"), filter.customerAccount}}));
    const Totals sums = totals(filter);
    // The fifth column, DegisTop, gets a null QVariant, so the row has every name of kTotalColumns
    // with the change total empty.
    m_totals.takeRow(kTotalColumns, {sums.cash, sums.card, sums.account, sums.returns, QVariant()});
    return m_totals.first();
}

void CashSummaryReport::openDesignSample() {
    QSqlQuery sample = m_connection.exec(kDesignSample);
    m_totals.take(sample);
    m_totals.first();
}

QStringList CashSummaryReport::salespeople() {
    return salespersonCodes(m_connection);
}

} // namespace mirvak
