#pragma once

#include "reports/CashRegisterStatements.h"
#include "reports/ReportRuns.h"
#include "reports/engine/DataSources.h"
#include "reports/engine/Report.h"

#include <QStringList>

namespace mirvak {

class Connection;

// The data of the cash register report: the movements of one register with an optional
// carried-forward balance row (main source frHesapRap on ADOKasaRapor1) and the voucher lines of
// the movement it stands on (frKasaDetay1 on qKasaDetay).
class CashRegisterReport {
public:
    static const QString kTemplatePath;
    // Report variables of the totals, the balance row left out: the carried-forward balance
    // (0 without one), income and expense of the period, the closing balance (balance + income
    // - expense) and the number of movements.
    static const QString kCarriedVariable;
    static const QString kIncomeVariable;
    static const QString kExpenseVariable;
    static const QString kClosingVariable;
    static const QString kCountVariable;

    explicit CashRegisterReport(Connection& connection);

    report::Report& report() { return m_report; }
    SnapshotDataSource& ADOKasaRapor1() { return m_movements; }
    SnapshotDataSource& qKasaDetay() { return m_lines.rows(); }

    // Income minus expense of every movement of the register before the start.
    double balanceBefore(const QString& cashRegister, const QDateTime& start);

    // Gathers the movements through the temporary table, which is gone again when this returns,
    // and stands on the first row (refilling the voucher lines); false when there is none.
    // Throws UnknownFilterValue for a name that is no cash register's.
    bool run(const cashregister::Filter& filter);

    // Shows the voucher lines of the movement ADOKasaRapor1 stands on, running the voucher line
    // statement for the batch of movements from there on when they are not read yet.
    void refillLines();

    // The names of the cash register cards, ascending.
    QStringList cashRegisterNames();

private:
    QVariant moment(const QDateTime& value) const;
    void setVariables(const cashregister::Filter& filter, double balance);

    Connection& m_connection;
    SnapshotDataSource m_movements;
    DetailBatches m_lines;
    report::Report m_report;
};

} // namespace mirvak
