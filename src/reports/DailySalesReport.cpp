#include "reports/DailySalesReport.h"

#include "data/Connection.h"
#include "reports/ReportRuns.h"

#include <QSqlRecord>

namespace mirvak {

const QString DailySalesReport::kTemplatePath = QStringLiteral("FRF/SatisRap.frf");
const QString DailySalesReport::kLineFilterVariable = QStringLiteral("SatirFiltresi");

DailySalesReport::DailySalesReport(Connection& connection)
    : m_connection(connection),
      m_lines(m_headers, QStringLiteral("FATFISREFNO"), QStringLiteral("FATHARREFNO")),
      m_report(QStringLiteral("GunlukSatis1"), QStringLiteral("Fendor Perakende Satış Fişi")) {
    m_report.dataSources().add(QStringLiteral("frSatisRap"), &m_headers);
    m_report.dataSources().add(QStringLiteral("frSatisDet"), &m_lines.rows());
    m_report.setMainSource(QStringLiteral("frSatisRap"));
    m_report.declareVariables({reportvars::kPeriod, reportvars::kDepot, reportvars::kFilters, kLineFilterVariable});
}

bool DailySalesReport::openHeaders(const dailysales::HeaderFilter& filter, const dailysales::LineFilter& lines) {
    const QString lineFilters =
        reportvars::filtersText({{QStringLiteral("Stok grubu"), lines.group}, {QStringLiteral("Ürün"), lines.description}});
    m_report.setVariable(reportvars::kPeriod,
                         reportvars::periodText(filter.from, filter.to, filter.startTime, filter.endTime));
    m_report.setVariable(reportvars::kDepot, reportvars::kEveryDepot);
    m_report.setVariable(reportvars::kFilters,
                         reportvars::filtersText({{QStringLiteral("İşlem türü"), filter.type},
                                                  {QStringLiteral("Satıcı"), filter.salesperson},
                                                  {QStringLiteral("Stok grubu"), lines.group},
                                                  {QStringLiteral("Ürün"), lines.description}}));
    m_report.setVariable(kLineFilterVariable, lines.isSet() ? lineFilters : QString());
    const reportsql::Fragment statement = dailysales::headerStatement(filter, lines);
    // Read out forward-only: a scrolling query would be a server cursor fetched a row at a time,
    // and an open one would keep the lines statement from running.
    QSqlQuery headers = m_connection.exec(statement.text, statement.bindings);
    m_lines.forget();
    m_headers.take(headers);
    return m_headers.first();
}

void DailySalesReport::openDesignSample() {
    const QDate today = QDate::currentDate();
    QSqlQuery sample = m_connection.exec(dailysales::kDesignSample, reportsql::dateBindings(today, today));
    m_lines.forget();
    m_headers.take(sample);
    m_headers.first();
}

void DailySalesReport::refillLines(const dailysales::LineFilter& filter) {
    if (!(filter == m_linesFilter)) {
        m_lines.forget();
        m_linesFilter = filter;
    }
    m_lines.refill([&](const std::vector<qint64>& receiptNos) {
        const reportsql::Fragment statement = dailysales::lineStatement(receiptNos, filter);
        return m_connection.execReused(statement.text, statement.bindings);
    });
}

} // namespace mirvak
