#pragma once
// Rows of a query handed over one at a time as SQLite reads them; both refuse what a read refuses
// (Connection::Scalar). A Recordset reads all its
// rows at once; a long read that must yield to the window between rows uses this instead.
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace ado {
class Connection;

// A query read a batch of rows at a time, so a window can show the first rows of a long result
// at once. Between batches the statement stays open, which keeps the file read-locked: the
// caller reads on to the end promptly (a batch per pass of the event loop).
class RowReader {
public:
    // Prepares and binds the query; throws VbError when it cannot.
    RowReader(Connection& cn, const QString& sql, const QVariantList& params);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // The position of a column by name (case ignored), -1 when the query has none.
    int Column(const QString& name) const;
    // Reads up to max rows, calling row with each row's values in column order. At the end the
    // statement is released. Throws VbError on a failure (also when the connection was closed).
    void Read(int max, const std::function<void(const QVariantList& row)>& row);
    bool AtEnd() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Runs the query on the connection with the values bound and calls row with each row's values
// in column order; row answers false to stop. Throws VbError on a failure.
void ForEachRow(Connection& cn, const QString& sql, const QVariantList& params,
                const std::function<bool(const QVariantList& row)>& row);
}  // namespace ado
