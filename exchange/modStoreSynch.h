#pragma once
// The store names offered on the handheld: table Store of Costing.mdb rewritten from the
// main Store table.
namespace modStoreSynch {
// Replaces the exchange table's rows by the main store names, in one transaction, on a
// connection of its own closed before it returns. Reports a failure (also a file that is no
// database or lacks a table, which changes nothing) and answers False.
bool SynchStoreToPalm();
}  // namespace modStoreSynch
