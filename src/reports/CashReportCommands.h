#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace mirvak {

// The terminal's working context that the dialogs read from the parameters window; the
// command line takes it from the terminal's settings unless an option names another.
struct TerminalContext {
    QString depot;
    QString customerAccount;
    QString cashRegister;
};

// `report cash-summary`, `report department` and `report cash-register` of the command-line
// companion: each renders its report's template to a PDF or CSV file without a window, on the
// database of DBConfig.INI in the working directory, with the filters of its dialog. Each returns
// the exit code: 0 done, 1 no row or an error, 2 a wrong command line; the reason goes to err.
int runCashSummaryCommand(const QStringList& arguments, const TerminalContext& terminal, QTextStream& out,
                          QTextStream& err);
int runDepartmentCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
int runCashRegisterCommand(const QStringList& arguments, const TerminalContext& terminal, QTextStream& out,
                           QTextStream& err);

} // namespace mirvak
