#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace mirvak::test {

// What a program run to its end left: its exit code (-1 when it crashed or overran the time-out)
// and its whole output.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program on a process the caller has set up (environment, working directory), gives
// it the input and waits for its end; a program still running after the time-out is killed.
ProgramRun runProgram(QProcess& process, const QString& program, const QStringList& arguments,
                      int timeoutMs = 120000, const QByteArray& input = {});

// The same in this test's own environment and working directory.
ProgramRun runProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {});

} // namespace mirvak::test
