#pragma once
// The rows a query on the test database returns, for comparing a table with what a test expects.
#include "platform/ado.h"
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

}  // namespace testsupport
