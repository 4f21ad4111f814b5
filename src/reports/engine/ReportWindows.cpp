/*
 * Runs the report preview and the template editor as modal dialogs through one process-wide hook.
 * When a hook is set, it receives the dialog instead of exec(), so tests can inspect the window
 * without a blocking event loop.
 */
#include "reports/engine/ReportWindows.h"

#include "reports/engine/PreviewDialog.h"
#include "reports/engine/Report.h"
#include "reports/engine/TemplateEditor.h"

namespace mirvak::report {

namespace {

ModalHook& modalHook() {
    static ModalHook hook;
    return hook;
}

void runModal(QDialog& dialog) {
    if (modalHook())
        modalHook()(dialog);
    else
        dialog.exec();
}

} // namespace

ModalHook setModalHook(ModalHook hook) {
    // Returns the previous hook so that a caller can restore it; an empty hook brings back exec().
    return std::exchange(modalHook(), std::move(hook));
}

void showReport(Report& report, QWidget* parent, const QString& settingsPath) {
    // The report is prepared in full, with no page limit, before the dialog is built.
    PreviewDialog preview(report.prepare(), parent, settingsPath);
    runModal(preview);
}

void designReport(Report& report, QWidget* parent) {
    TemplateEditor editor(report, parent);
    runModal(editor);
}

} // namespace mirvak::report
