/*
 * Reads the department report's rows into the snapshot m_groups, the report's only source and its
 * main one, through open, which both run and openDesignSample use. run first sets the period,
 * depot and filter variables from the filter. groupEntries separately reads the VAT group list
 * into the entry texts the dialog's list shows.
 */
#include "reports/DepartmentReport.h"

#include "data/Connection.h"
#include "reports/ReportRuns.h"

#include <QSqlRecord>

namespace mirvak {

const QString DepartmentReport::kTemplatePath = QStringLiteral("FRF/DepartmanRap.frf");

DepartmentReport::DepartmentReport(Connection& connection)
    : m_connection(connection), m_report(QStringLiteral("DepartmanRap1"), QStringLiteral("Departman Raporu")) {
    m_report.dataSources().add(QStringLiteral("frDepRap1"), &m_groups);
    m_report.setMainSource(QStringLiteral("frDepRap1"));
    m_report.declareVariables({reportvars::kPeriod, reportvars::kDepot, reportvars::kFilters});
}

bool DepartmentReport::open(const SqlText& text, const SqlBindings& bindings) {
    // The report walks the rows again after this first look: they are read out, forward-only. A
    // scrolling query would be a server cursor on SQL Server, fetched a row per request.
    QSqlQuery groups = m_connection.exec(text, bindings);
    m_groups.take(groups);
    // The result of first() tells the caller whether any row was read.
    return m_groups.first();
}

bool DepartmentReport::run(const department::Filter& filter) {
    // The range's end is a moment, but only its date goes into the period text; the times are
    // passed separately.
    m_report.setVariable(reportvars::kPeriod, reportvars::periodText(filter.from, filter.to.date(), filter.startTime,
                                                                     filter.endTime));
    m_report.setVariable(reportvars::kDepot, reportvars::kEveryDepot);
    m_report.setVariable(reportvars::kFilters, reportvars::filtersText({{QStringLiteral("Departman"), filter.group}}));
    const reportsql::Fragment statement = department::reportStatement(filter);
    return open(statement.text, statement.bindings);
}

void DepartmentReport::openDesignSample() {
    open(department::kDesignSample, {});
}

QStringList DepartmentReport::groupEntries() {
    QSqlQuery groups = m_connection.exec(department::kGroupList);
    const QSqlRecord columns = groups.record();
    // The column positions are looked up once, before the loop, rather than by name on each row.
    const int number = columns.indexOf(QStringLiteral("KDVKISNO"));
    const int description = columns.indexOf(QStringLiteral("KDVKISACIKLAMA"));
    QStringList entries;
    while (groups.next())
        entries << department::groupEntry(groups.value(number).toString(), groups.value(description).toString());
    return entries;
}

} // namespace mirvak
