#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace mirvak::report {

class Report;

// Shows a report or its template editor modally. Tests replace the modal run with a hook that
// receives the window instead (the window is deleted after the hook returns).
using ModalHook = std::function<void(QDialog&)>;
ModalHook setModalHook(ModalHook hook);

// Prepares the report from its data sources and opens the modal preview; returns when the
// preview closes. With a settings file, the preview keeps its size and zoom there.
void showReport(Report& report, QWidget* parent, const QString& settingsPath = {});

// Opens the template editor on the loaded template; returns when the editor closes.
void designReport(Report& report, QWidget* parent);

} // namespace mirvak::report
