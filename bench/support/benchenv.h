#pragma once
// What the benchmark programs share: a fresh database in a folder of their own, opened as the
// shared connection, and the query plan of a statement.
#include <QString>
#include <QVariantList>

namespace benchenv {
// Points the program folder and the settings at folder, reports any message box on stderr,
// creates a fresh Pantrova.mdb there and opens the shared connection on it. False (with the
// reason on stderr) when the database could not be created.
bool OpenFreshDatabase(const QString& folder);
// The query plan of a statement, one line; "SCAN" of a whole table means no index was used.
QString QueryPlan(const QString& sql, const QVariantList& params);
}  // namespace benchenv
