#include "reports/CashRegisterReport.h"

#include "data/Connection.h"
#include "reports/ReportStatements.h"


namespace mirvak {

using namespace cashregister;

const QString CashRegisterReport::kTemplatePath = QStringLiteral("KasaRap.frf");

CashRegisterReport::CashRegisterReport(Connection& connection)
    : m_connection(connection), m_report(QStringLiteral("KasaRapor1"), QStringLiteral("Günlük Hesap")) {
    m_report.dataSources().add(QStringLiteral("frHesapRap"), &m_movements);
    m_report.dataSources().add(QStringLiteral("frKasaDetay1"), &m_lines);
    m_report.setMainSource(QStringLiteral("frHesapRap"));
}

QVariant CashRegisterReport::moment(const QDateTime& value) const {
    return sqlDialect(m_connection.dialect()).dateTimeParameter(value);
}

double CashRegisterReport::balanceBefore(const QString& cashRegister, const QDateTime& start) {
    QSqlQuery sums = m_connection.exec(kBalance, {{QStringLiteral(":pKasa"), textValue(cashRegister)},
                                                  {QStringLiteral(":pTar1"), moment(start)}});
    if (!sums.next())
        return 0;
    // A register without earlier movements sums to NULL, which reads as 0.
    return sums.value(0).toDouble() - sums.value(1).toDouble();
}

bool CashRegisterReport::run(const Filter& filter) {
    const QVariant cashRegister = textValue(filter.cashRegister);
    const SqlBindings range{{QStringLiteral(":pKasa"), cashRegister},
                            {QStringLiteral(":pTarih1"), moment(filter.from)},
                            {QStringLiteral(":pTarih2"), moment(filter.to)}};
    QSqlQuery movements = m_connection.exec(kMovements, range);
    m_movements.take(movements);
    if (filter.carryForward) {
        const double balance = balanceBefore(filter.cashRegister, filter.from);
        // Dated a day before the start, as the movements' order would place it.
        m_movements.insertFirst({{QStringLiteral("Tarih"), moment(filter.from.addDays(-1))},
                                 {QStringLiteral("IslemTuru"), QStringLiteral("---------")},
                                 {QStringLiteral("CariKod"), QStringLiteral("----------")},
                                 {QStringLiteral("Unvan"), QStringLiteral("--------")},
                                 {QStringLiteral("Aciklama"), kBalanceDescription},
                                 {QStringLiteral("KasaAdi"), cashRegister},
                                 {QStringLiteral("Gelir"), balance}});
    }
    return m_movements.first();
}

void CashRegisterReport::refillLines() {
    // The balance row has no voucher: its number reads as 0.
    const qint64 voucher = m_movements.value(QStringLiteral("KaynakId")).toLongLong();
    m_lines.setQuery(QSqlQuery()); // one open result at a time: the previous lines go first
    m_lines.setQuery(m_connection.exec(kVoucherLines, {{QStringLiteral(":pFisNO"), voucher}}));
}

QStringList CashRegisterReport::cashRegisterNames() {
    return columnTexts(m_connection, kCashRegisterList, QStringLiteral("KASKOD"));
}

} // namespace mirvak
