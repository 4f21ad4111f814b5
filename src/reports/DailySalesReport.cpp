/*
 * Holds the daily sales report's receipt headers and lines as two snapshot sources of one report,
 * with the headers as the main source. openHeaders or openDesignSample reads the headers, drops
 * any held lines, adds per-type total columns and records the return receipts' numbers in
 * m_returnReceipts before standing on the first header. refillLines reads lines in batches through
 * readLines, and markReturnLines splits each batch by that set. A run's first batch reads every
 * column and records the table's columns; later ones may read only the template's fields plus the
 * receipt number.
 */
#include "reports/DailySalesReport.h"

#include "data/Connection.h"
#include "reports/FilterValues.h"
#include "reports/ReportRuns.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace mirvak {

const QString DailySalesReport::kTemplatePath = QStringLiteral("FRF/SatisRap.frf");
const QString DailySalesReport::kLineFilterVariable = QStringLiteral("SatirFiltresi");
const QString DailySalesReport::kOneTypeVariable = QStringLiteral("TekTur");
const QString DailySalesReport::kBothTypesVariable = QStringLiteral("IkiTur");
const QString DailySalesReport::kFilteredBothTypesVariable = QStringLiteral("SuzulenIkiTur");
const QString DailySalesReport::kReturnMarkColumn = QStringLiteral("IADEISARETI");
const QString DailySalesReport::kSalesTotalColumn = QStringLiteral("SATISTOPLAMI");
const QString DailySalesReport::kReturnsTotalColumn = QStringLiteral("IADETOPLAMI");
const QString DailySalesReport::kNetTotalColumn = QStringLiteral("NETTOPLAM");
const QString DailySalesReport::kLineSalesColumn = QStringLiteral("SATIRSATIS");
const QString DailySalesReport::kLineReturnsColumn = QStringLiteral("SATIRIADE");
const QString DailySalesReport::kLineNetColumn = QStringLiteral("SATIRNET");

namespace {
// The receipt number of a line, by which the lines of a batch go to their receipts.
const QString kLineKey = QStringLiteral("FATHARREFNO");
} // namespace

// m_lines is handed m_headers, which is declared before it and so is already constructed.
DailySalesReport::DailySalesReport(Connection& connection)
    : m_connection(connection),
      m_lines(m_headers, QStringLiteral("FATFISREFNO"), kLineKey),
      m_report(QStringLiteral("GunlukSatis1"), QStringLiteral("Fendor Perakende Satış Fişi")) {
    m_report.dataSources().add(QStringLiteral("frSatisRap"), &m_headers);
    m_report.dataSources().add(QStringLiteral("frSatisDet"), &m_lines.rows());
    m_report.setMainSource(QStringLiteral("frSatisRap"));
    m_report.declareVariables({reportvars::kPeriod, reportvars::kDepot, reportvars::kFilters, kLineFilterVariable,
                               kOneTypeVariable, kBothTypesVariable, kFilteredBothTypesVariable});
    // Each batch of lines is marked from m_returnReceipts, so that set must match the current
    // headers before any batch is read.
    m_lines.whenRead([this](SnapshotDataSource& lines) { markReturnLines(lines); });
}

bool DailySalesReport::openHeaders(const dailysales::HeaderFilter& filter, const dailysales::LineFilter& lines) {
    requireKnown(QStringLiteral("Satıcı"), filter.salesperson, m_connection, salespersonCodes, true);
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
    // Example: type HEPSİ with group GIDA leaves TekTur and IkiTur empty and sets SuzulenIkiTur to
    // Evet; type PERAKENDE sets TekTur to PERAKENDE and leaves both others empty.
    m_report.setVariable(kOneTypeVariable, filter.bothTypes() ? QString() : filter.type);
    m_report.setVariable(kBothTypesVariable, filter.bothTypes() && !lines.isSet() ? QStringLiteral("Evet") : QString());
    m_report.setVariable(kFilteredBothTypesVariable,
                         filter.bothTypes() && lines.isSet() ? QStringLiteral("Evet") : QString());
    const reportsql::Fragment statement = dailysales::headerStatement(filter, lines);
    // Read out forward-only: a scrolling query would be a server cursor fetched a row at a time,
    // and an open one would keep the lines statement from running.
    QSqlQuery headers = m_connection.exec(statement.text, statement.bindings);
    // Dropping the held lines and table columns first makes the run's first batch read every
    // column again.
    startLines();
    m_headers.take(headers);
    // Marked before first(), since standing on a header may read a batch of lines, which is marked
    // from m_returnReceipts.
    markReturns();
    return m_headers.first();
}

// A header is a return when FATFISIADEFLAG is 1. Example: a return of 25.5 gets İADE, 0, 25.5 and
// -25.5; a sale of 40 gets an empty mark, 40, 0 and 40.
void DailySalesReport::markReturns() {
    const auto isReturn = [this](int row) { return m_headers.valueAt(row, QStringLiteral("FATFISIADEFLAG")).toInt() == 1; };
    const auto total = [this](int row) { return m_headers.valueAt(row, QStringLiteral("FATFISGENTOPLAM")).toDouble(); };
    m_headers.appendColumn(kReturnMarkColumn, [&](int row) { return isReturn(row) ? dailysales::kReturnsType : QString(); });
    m_headers.appendColumn(kSalesTotalColumn, [&](int row) { return isReturn(row) ? 0.0 : total(row); });
    m_headers.appendColumn(kReturnsTotalColumn, [&](int row) { return isReturn(row) ? total(row) : 0.0; });
    m_headers.appendColumn(kNetTotalColumn, [&](int row) { return isReturn(row) ? -total(row) : total(row); });
    // Cleared so that an earlier run's return numbers mark none of this run's lines.
    m_returnReceipts.clear();
    for (int row = 0; row < m_headers.rowCount(); ++row)
        if (isReturn(row))
            m_returnReceipts.insert(m_headers.valueAt(row, QStringLiteral("FATFISREFNO")).toLongLong());
}

// A line whose FATHARREFNO is not in m_returnReceipts counts as a sale. Example: FATHARTUTAR 10 on
// a return receipt gives 0, 10 and -10.
void DailySalesReport::markReturnLines(SnapshotDataSource& lines) const {
    const auto isReturn = [&](int row) { return m_returnReceipts.contains(lines.valueAt(row, kLineKey).toLongLong()); };
    const auto amount = [&](int row) { return lines.valueAt(row, QStringLiteral("FATHARTUTAR")).toDouble(); };
    lines.appendColumn(kLineSalesColumn, [&](int row) { return isReturn(row) ? 0.0 : amount(row); });
    lines.appendColumn(kLineReturnsColumn, [&](int row) { return isReturn(row) ? amount(row) : 0.0; });
    lines.appendColumn(kLineNetColumn, [&](int row) { return isReturn(row) ? -amount(row) : amount(row); });
}

void DailySalesReport::openDesignSample() {
    // Both date parameters are today, and TekTur is fixed to the sales type for the editor's
    // sample.
    const QDate today = QDate::currentDate();
    QSqlQuery sample = m_connection.exec(dailysales::kDesignSample, reportsql::dateBindings(today, today));
    startLines();
    m_headers.take(sample);
    markReturns();
    m_report.setVariable(kOneTypeVariable, dailysales::kSalesType);
    m_headers.first();
}

void DailySalesReport::startLines() {
    m_lines.forget();
    m_tableColumns.clear();
}

void DailySalesReport::refillLines(const dailysales::LineFilter& filter) {
    // A changed filter makes the held lines wrong for it, so they are forgotten before the new
    // filter is stored.
    if (!(filter == m_linesFilter)) {
        m_lines.forget();
        m_linesFilter = filter;
    }
    // Lines read with the columns of another template (the template editor's) are read again;
    // lines read with every column (before the template was loaded) serve any.
    if (m_report.fieldNames() != m_linesFields) {
        if (m_linesNarrowed)
            m_lines.forget();
        // Stored before refill, so readLines narrows by the current template's fields.
        m_linesFields = m_report.fieldNames();
    }
    m_lines.refill([&](const std::vector<qint64>& receiptNos) { return readLines(receiptNos, filter); });
}

std::shared_ptr<QSqlQuery> DailySalesReport::readLines(const std::vector<qint64>& receiptNos,
                                                       const dailysales::LineFilter& filter) {
    const QStringList columns = linesColumns();
    const reportsql::Fragment statement = dailysales::lineStatement(receiptNos, filter, columns);
    std::shared_ptr<QSqlQuery> lines = m_connection.execReused(statement.text, statement.bindings);
    // Tells a later refillLines whether the held lines can serve a different template.
    m_linesNarrowed = !columns.isEmpty();
    // Only filled while empty, and then linesColumns has returned none, so the record holds every
    // column of the table.
    if (m_tableColumns.isEmpty()) {
        // SQL Server's text reads the long texts first and then every column again.
        const QSqlRecord record = lines->record();
        for (int column = 0; column < record.count(); ++column)
            if (!m_tableColumns.contains(record.fieldName(column), Qt::CaseInsensitive))
                m_tableColumns << record.fieldName(column);
    }
    return lines;
}

// Example: fields FATHARSTKCINS and FATHARTUTAR over table columns FATHARREFNO, FATHARSTKKOD,
// FATHARSTKCINS, FATHARTUTAR give FATHARREFNO, FATHARSTKCINS, FATHARTUTAR in table order; the
// receipt number is kept even though the template does not name it, so the lines can be put with
// their receipts.
QStringList DailySalesReport::linesColumns() const {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Without a template (rows read for themselves) every column is read.
    if (m_linesFields.isEmpty())
        return {};
    QStringList columns;
    for (const QString& column : m_tableColumns) {
        if (column.compare(kLineKey, Qt::CaseInsensitive) != 0 && !m_linesFields.contains(column, Qt::CaseInsensitive))
            continue;
        // A name that would need quoting in a statement: every column is read, as before.
        if (!plainName.match(column).hasMatch())
            return {};
        columns << column;
    }
    return columns;
}

} // namespace mirvak
