#include "main/Calculator.h"

#include <QProcess>
#include <QStandardPaths>

namespace mirvak {

QStringList calculatorPrograms() {
#ifdef Q_OS_WIN
    return {QStringLiteral("calc")};
#else
    // The desktop calculators of the common Linux desktops; the first one installed is used.
    return {QStringLiteral("gnome-calculator"),
            QStringLiteral("kcalc"),
            QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"),
            QStringLiteral("mate-calc"),
            QStringLiteral("xfce4-calculator"),
            QStringLiteral("xcalc")};
#endif
}

QString startCalculator() {
    for (const QString& name : calculatorPrograms()) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return program;
    }
    return {};
}

} // namespace mirvak
