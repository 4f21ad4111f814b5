#pragma once

#include "reports/DailySalesReport.h"
#include "reports/ReportDialog.h"

class QComboBox;
class QLineEdit;

namespace mirvak {

class Connection;

// The daily sales dialog: the retail receipts of a date range, each header followed by its
// lines, through the template FRF/SatisRap.frf.
class TGunlukSatis1 : public ReportDialog {
    Q_OBJECT
public:
    TGunlukSatis1(Connection& connection, QWidget* parent = nullptr);

    QComboBox* cxComboBox1; // transaction type
    QLineEdit* cxTextEdit1; // product description prefix
    QComboBox* cxComboBox3; // stock group
    QComboBox* cxComboBox2; // salesperson

    DailySalesReport& data() { return m_data; }

    void FormShow();
    void RzDialogButtons1ClickOk() override;
    void qSatisRapAfterScroll();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Refills a list from a statement's column, then one empty entry; the typed text stays.
    void fillList(QComboBox* list, const SqlText& statement, const QString& column);

    DailySalesReport m_data;
};

} // namespace mirvak
