#pragma once

#include "reports/CashSummaryReport.h"
#include "reports/ReportDialog.h"

class QComboBox;

namespace mirvak {

class Connection;
class LiveTerminalFields;

// The daily cash dialog: the cash, card, account and returns totals of the terminal's depot over
// a date range, through the template FRF/HesapRap.frf.
class TGunlukHesap1 : public ReportDialog {
    Q_OBJECT
public:
    TGunlukHesap1(Connection& connection, const LiveTerminalFields& terminal, QWidget* parent = nullptr);

    QComboBox* cxComboBox2; // salesperson

    CashSummaryReport& data() { return m_data; }

    void FormShow();
    void RzDialogButtons1ClickOk() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const LiveTerminalFields& m_terminal;
    CashSummaryReport m_data;
};

} // namespace mirvak
