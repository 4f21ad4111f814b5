#pragma once

class QWidget;

namespace mirvak {

class TDepartmanRap1;
class TGunlukHesap1;
class TGunlukSatis1;

// The main window's template commands: the dialog's main query on a sample, so that the editor
// shows its columns, the dialog's template loaded when its file exists (else the editor opens on
// the template the report already holds), and the template editor on both. Each returns when
// the editor closes; the sample stays open until the dialog's next run.
void designDailySales(TGunlukSatis1& dialog, QWidget* parent);
void designCashSummary(TGunlukHesap1& dialog, QWidget* parent);
void designDepartment(TDepartmanRap1& dialog, QWidget* parent);

} // namespace mirvak
