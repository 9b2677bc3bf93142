#pragma once
// What the benchmark programs share: the offscreen platform, a fresh database in a folder of
// their own, opened as the shared connection, the query plan of a statement, and one figure's
// line beside its target.
#include <QString>
#include <QVariantList>

namespace benchenv {
// Windows are built offscreen unless QT_QPA_PLATFORM names another platform; call before the
// application object is made.
void OffscreenUnlessSet();
// Points the program folder and the settings at folder, reports any message box on stderr,
// creates a fresh Pantrova.mdb there and opens the shared connection on it. False (with the
// reason on stderr) when the database could not be created.
bool OpenFreshDatabase(const QString& folder);
// The query plan of a statement, one line; "SCAN" of a whole table means no index was used.
QString QueryPlan(const QString& sql, const QVariantList& params);
// Prints "  <what> <ms> ms  (target < <target> ms)  ok|MISSED", the name padded to width; true
// when the figure is under its target.
bool ReportMs(const char* what, double ms, double target, int width);
}  // namespace benchenv
