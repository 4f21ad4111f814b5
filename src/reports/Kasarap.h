#pragma once

#include "reports/CashRegisterReport.h"
#include "reports/ReportDialog.h"

class QCheckBox;
class QComboBox;

namespace mirvak {

class Connection;

// The cash register dialog: the movements of one register between two moments, optionally
// after a carried-forward balance, each with its voucher lines, through the template KasaRap.frf.
class TKasaRapor1 : public ReportDialog {
    Q_OBJECT
public:
    TKasaRapor1(Connection& connection, QWidget* parent = nullptr);

    QComboBox* cxComboBox1; // the cash register's name
    QCheckBox* cxCheckBox1; // "Devir:"

    CashRegisterReport& data() { return m_data; }

    // The list of cash registers, filled at the main window's first showing, with the
    // register of the terminal chosen.
    void fillCashRegisters(const QString& current);

    void RzDialogButtons1ClickOk() override;
    void ADOKasaRapor1AfterScroll();

private:
    CashRegisterReport m_data;
};

} // namespace mirvak
