/*
 * Produces the cash register report for one register and period. run resolves the typed register
 * to its card's code and loads the period's movements. When asked, it puts a carried-forward
 * balance row first, then sets the report's summary variables. The movements are the main data
 * source, and the voucher lines built from them are a second source that refillLines fills from
 * the connection. run calls m_lines.forget() before taking new movements, so refillLines belongs
 * after a run.
 */
#include "reports/CashRegisterReport.h"

#include "data/Connection.h"
#include "reports/FilterValues.h"
#include "reports/ReportStatements.h"

namespace mirvak {

using namespace cashregister;

const QString CashRegisterReport::kTemplatePath = QStringLiteral("KasaRap.frf");
// The names of the report variables that the constructor declares and setVariables fills.
const QString CashRegisterReport::kCarriedVariable = QStringLiteral("Devir");
const QString CashRegisterReport::kIncomeVariable = QStringLiteral("DonemGelir");
const QString CashRegisterReport::kExpenseVariable = QStringLiteral("DonemGider");
const QString CashRegisterReport::kClosingVariable = QStringLiteral("Kapanis");
const QString CashRegisterReport::kCountVariable = QStringLiteral("HareketSayisi");

// The preview is titled after the report it shows.
CashRegisterReport::CashRegisterReport(Connection& connection)
    : m_connection(connection),
      m_lines(m_movements, QStringLiteral("KaynakId"), QStringLiteral("FisNo")),
      m_report(QStringLiteral("KasaRapor1"), QStringLiteral("Kasa Raporu")) {
    // Both sources are registered by address, so later fills of m_movements and of the line rows
    // reach the report without being added again.
    m_report.dataSources().add(QStringLiteral("frHesapRap"), &m_movements);
    m_report.dataSources().add(QStringLiteral("frKasaDetay1"), &m_lines.rows());
    m_report.setMainSource(QStringLiteral("frHesapRap"));
    m_report.declareVariables({reportvars::kPeriod, reportvars::kCashRegister, reportvars::kFilters, kCarriedVariable,
                               kIncomeVariable, kExpenseVariable, kClosingVariable, kCountVariable});
}

QVariant CashRegisterReport::moment(const QDateTime& value) const {
    // Dates are bound in the form that the connection's SQL dialect expects.
    return sqlDialect(m_connection.dialect()).dateTimeParameter(value);
}

double CashRegisterReport::balanceBefore(const QString& cashRegister, const QDateTime& start) {
    QSqlQuery sums = m_connection.exec(kBalance, {{QStringLiteral(":pKasa"), textValue(cashRegister)},
                                                  {QStringLiteral(":pTar1"), moment(start)}});
    // No row means no earlier movements, and gives a balance of 0.
    if (!sums.next())
        return 0;
    // A register without earlier movements sums to NULL, which reads as 0.
    return sums.value(0).toDouble() - sums.value(1).toDouble();
}

bool CashRegisterReport::run(const Filter& typed) {
    // The register as its card spells it; a name that is no register's is refused.
    Filter filter = typed;
    filter.cashRegister = requireKnown(QStringLiteral("Kasa"), typed.cashRegister, m_connection, cashRegisterCodes);
    double balance = 0;
    const QVariant cashRegister = textValue(filter.cashRegister);
    const SqlBindings range{{QStringLiteral(":pKasa"), cashRegister},
                            {QStringLiteral(":pTarih1"), moment(filter.from)},
                            {QStringLiteral(":pTarih2"), moment(filter.to)}};
    QSqlQuery movements = m_connection.exec(kMovements, range);
    // Drops the lines of the previous run before new movements replace the ones they were built
    // from.
    m_lines.forget();
    m_movements.take(movements);
    // Without carry-forward the balance stays 0, so the closing value is just income less expense.
    if (filter.carryForward) {
        balance = balanceBefore(filter.cashRegister, filter.from);
        // Dated a day before the start, as the movements' order would place it.
        m_movements.insertFirst({{QStringLiteral("Tarih"), moment(filter.from.addDays(-1))},
                                 {QStringLiteral("IslemTuru"), QStringLiteral("---------")},
                                 {QStringLiteral("CariKod"), QStringLiteral("----------")},
                                 {QStringLiteral("Unvan"), QStringLiteral("--------")},
                                 {QStringLiteral("Aciklama"), kBalanceDescription},
                                 {QStringLiteral("KasaAdi"), cashRegister},
                                 {QStringLiteral("Gelir"), balance}});
    }
    setVariables(filter, balance);
    return m_movements.first();
}

// The balance row carries the balance as income; it is neither income nor a movement of the
// period. Dated before the start, it is the first row when there is one.
void CashRegisterReport::setVariables(const Filter& filter, double balance) {
    double income = 0;
    double expense = 0;
    int movements = 0;
    // The balance row is skipped when present, so it counts neither as income nor as a movement.
    // For example, a carried 100 with movements of 250 income and 80 expense gives Kapanis = 100 +
    // 250 - 80 = 270 and HareketSayisi 2.
    for (int row = filter.carryForward ? 1 : 0; row < m_movements.rowCount(); ++row) {
        income += m_movements.valueAt(row, QStringLiteral("Gelir")).toDouble();
        expense += m_movements.valueAt(row, QStringLiteral("Gider")).toDouble();
        ++movements;
    }
    m_report.setVariable(reportvars::kPeriod, reportvars::periodText(filter.from, filter.to));
    m_report.setVariable(reportvars::kCashRegister, filter.cashRegister);
    // The "Devir" filter reads "Evet" only when carry-forward is on; otherwise its text is empty.
    m_report.setVariable(reportvars::kFilters,
                         reportvars::filtersText({{QStringLiteral("Devir"),
                                                   filter.carryForward ? QStringLiteral("Evet") : QString()}}));
    m_report.setVariable(kCarriedVariable, balance);
    m_report.setVariable(kIncomeVariable, income);
    m_report.setVariable(kExpenseVariable, expense);
    m_report.setVariable(kClosingVariable, balance + income - expense);
    m_report.setVariable(kCountVariable, movements);
}

void CashRegisterReport::refillLines() {
    // The balance row has no voucher: its number reads as 0.
    m_lines.refill([this](const std::vector<qint64>& vouchers) {
        // The voucher numbers gathered by m_lines are bound as keys of the reused line statement.
        return m_connection.execReused(kVoucherLines, reportsql::keyBindings(vouchers));
    });
}

QStringList CashRegisterReport::cashRegisterNames() {
    // The register names offered are the register codes.
    return cashRegisterCodes(m_connection);
}

} // namespace mirvak
