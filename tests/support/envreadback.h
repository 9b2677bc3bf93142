#pragma once
// What a test reads back from its environment to compare with what it expects: the rows of a
// query on the test database, the titles of the message boxes shown.
#include "platform/data/ado.h"
#include "tests/support/testenv.h"

#include <QStringList>

namespace testsupport {

// Each row's fields joined by '|'.
inline QStringList rows(TestEnv& env, const QString& sql) {
    ado::Recordset rs;
    rs.Open(sql, env.cn());
    QStringList out;
    for (; !rs.isEOF(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.FieldCount(); ++i) fields << rs.Fields(i).toString();
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// The titles of the message boxes in the log, in order.
inline QStringList boxTitles(const TestEnv& env) {
    QStringList out;
    for (const MessageBoxRecord& box : env.boxes()) out << box.title;
    return out;
}

}  // namespace testsupport
