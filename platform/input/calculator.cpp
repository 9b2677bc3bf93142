/*
 * The path is searched afresh on every call and nothing is kept, so a start looks again even where
 * a window asked just before.
 */
#include "calculator.h"

#include <QProcess>
#include <QStandardPaths>

namespace Calculator {
QString Program() {
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty()) return path;
    }
    return QString();
}

bool Start() {
    const QString program = Program();
    return !program.isEmpty() && QProcess::startDetached(program, {});
}
}  // namespace Calculator
