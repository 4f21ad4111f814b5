#pragma once

#include <QString>
#include <QStringList>

namespace mirvak {

// The calculator programs tried, in order, for the menu "Hesap Makinesi".
QStringList calculatorPrograms();

// Starts the first calculator found on this system without waiting for it. Returns the
// program started, or an empty text when none could be started.
QString startCalculator();

} // namespace mirvak
