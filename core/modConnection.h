#pragma once
#include "platform/ado.h"

namespace modConnection {
// The one database connection of the program, created on first use (closed until opened).
ado::Connection& cnDatabase();
// Connection string of the database in the program folder.
QString DatabaseConnectionString();
QString DatabaseFilePath();
// The shared connection under the short name the record classes use.
inline ado::Connection& cn() { return cnDatabase(); }
}  // namespace modConnection
