/*
 * Runs a program to its end for tests: the first form starts it on the caller's process, writes
 * all the input, closes its stdin and waits; the second does the same on a fresh process with
 * 120000 ms.
 */
#include "support/ProgramRun.h"

namespace mirvak::test {

ProgramRun runProgram(QProcess& process, const QString& program, const QStringList& arguments, int timeoutMs,
                      const QByteArray& input) {
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    ProgramRun run;
    // On a time-out the killed program's run keeps exitCode -1 and empty output.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

ProgramRun runProgram(const QString& program, const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    return runProgram(process, program, arguments, 120000, input);
}

} // namespace mirvak::test
