#pragma once

class QWidget;

namespace mirvak {

class Connection;

// The main window's "Terazi Dosyası": writes the scale file in the working directory and tells
// the user how it went, warning about prices the scale cannot be given. A database error is
// thrown as AppError for the handler's guard.
void exportScaleFileWithBoxes(QWidget* parent, Connection& connection, double ceiling);

} // namespace mirvak
