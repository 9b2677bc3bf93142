#pragma once
// Rows of a query handed over one at a time as SQLite reads them. A Recordset reads all its
// rows at once; a long read that must yield to the window between rows uses this instead.
#include <QString>
#include <QVariantList>
#include <functional>

namespace ado {
class Connection;

// Runs the query on the connection with the values bound and calls row with each row's values
// in column order; row answers false to stop. Throws VbError on a failure.
void ForEachRow(Connection& cn, const QString& sql, const QVariantList& params,
                const std::function<bool(const QVariantList& row)>& row);
}  // namespace ado
