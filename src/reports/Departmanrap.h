#pragma once

#include "reports/DepartmentReport.h"
#include "reports/ReportDialog.h"

#include <QDateTime>

class QComboBox;

namespace mirvak {

class Connection;

// The department dialog: the sales of a date range by VAT group, through the template
// FRF/DepartmanRap.frf.
class TDepartmanRap1 : public ReportDialog {
    Q_OBJECT
public:
    TDepartmanRap1(Connection& connection, QWidget* parent = nullptr);

    QComboBox* cxComboBox1; // VAT group

    DepartmentReport& data() { return m_data; }

    void FormShow();
    void RzDialogButtons1ClickOk() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The end of the range: the moment of the showing while the end date is left as shown.
    QDateTime endMoment() const;

    DepartmentReport m_data;
    QDateTime m_shownAt;
};

} // namespace mirvak
