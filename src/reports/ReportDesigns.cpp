/*
 * Opens the template editor for three report dialogs. Each dialog first puts its data source on a
 * fixed sample row, so the editor has data to show. The saved template is loaded when its file
 * exists; otherwise the editor starts from whatever the report already holds.
 */
#include "reports/ReportDesigns.h"

#include "reports/Departmanrap.h"
#include "reports/Gunlukhesap.h"
#include "reports/Gunlukrap.h"
#include "reports/engine/ReportWindows.h"

#include <QFileInfo>

namespace mirvak {

namespace {

void design(report::Report& report, const QString& templatePath, QWidget* parent) {
    if (QFileInfo::exists(templatePath))
        report.loadFromFile(templatePath);
    report::designReport(report, parent);
}

} // namespace

void designDailySales(TGunlukSatis1& dialog, QWidget* parent) {
    dialog.data().openDesignSample();
    design(dialog.data().report(), DailySalesReport::kTemplatePath, parent);
}

void designCashSummary(TGunlukHesap1& dialog, QWidget* parent) {
    dialog.data().openDesignSample();
    design(dialog.data().report(), CashSummaryReport::kTemplatePath, parent);
}

void designDepartment(TDepartmanRap1& dialog, QWidget* parent) {
    dialog.data().openDesignSample();
    design(dialog.data().report(), DepartmentReport::kTemplatePath, parent);
}

} // namespace mirvak
