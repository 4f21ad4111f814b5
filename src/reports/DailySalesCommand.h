#pragma once

#include <QStringList>

class QTextStream;

namespace mirvak {

// `report daily-sales` of the command-line companion: renders the daily sales template to a
// PDF or CSV file without a window, on the database of DBConfig.INI in the working directory.
// Returns the exit code: 0 done, 1 no receipt or an error, 2 a wrong command line; the reason
// goes to err.
int runDailySalesCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace mirvak
