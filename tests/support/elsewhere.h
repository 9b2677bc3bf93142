#pragma once
// A change made to the database while a window has it open: by another window of this program
// (on the shared connection) or by another program on the same file (its own handle).
#include "tests/support/otherprogram.h"
#include "tests/support/testenv.h"

#include <QTest>

namespace elsewhere {

enum class By { Window, Program };

// Runs the statements (separated by "; ") as that writer; fails the test when it cannot.
inline void change(TestEnv& env, By by, const QString& sql) {
    if (by == By::Window) {
        for (const QString& statement : sql.split(QStringLiteral("; "))) env.exec(statement);
        return;
    }
    OtherProgram other(env.dbPath());
    QVERIFY2(other.exec(sql.toUtf8().constData()), qPrintable(sql));
}

// The data-row name of a case made by that writer.
inline QByteArray rowName(const char* name, By by) {
    return QByteArray(name) + (by == By::Window ? ", other window" : ", other program");
}

}  // namespace elsewhere
Q_DECLARE_METATYPE(elsewhere::By)
