#pragma once
#include "platform/data/ado.h"
#include "platform/data/database.h"

namespace modConnection {
// The one database connection of the program, created on first use (closed until opened).
ado::Connection& cnDatabase();
// Connection string of the database in the program folder.
QString DatabaseConnectionString();
QString DatabaseFilePath();
// The shared connection under the short name the record classes use.
inline ado::Connection& cn() { return cnDatabase(); }

// Opens the shared connection on the database in the program folder, once the file has been
// found to be the suite's database, readable and writable. Otherwise the connection stays
// closed, the file untouched, and the answer says why.
Database::FileProblem OpenDatabase();
// Why the database could not be opened, as the start-up's message completes "The Pantrova
// database could not be opened: " ("" for None and Missing, which have messages of their own).
QString ProblemText(Database::FileProblem problem);
}  // namespace modConnection
