#pragma once
#include <QString>

namespace ado {
class Connection;
}

// A bulk change to the recipes can keep the search index itself, in one statement over all its
// rows, instead of row by row through the index's triggers: that is far cheaper, but only right
// while the database keeps the suite's own index and nothing else watches the rows.
namespace SearchIndexUpkeep {
// True when the file keeps the suite's own index (its table, its view and the given trigger
// exactly as the schema writes them) and no other trigger watches the recipes or cookbooks, so
// turning the connection's triggers off skips the index's upkeep and nothing more. Ask it
// inside the change's transaction: the schema cannot change until the commit.
bool OwnIndexOnly(ado::Connection& cn, const QString& trigger);
// Turns the connection's triggers off or on again; other connections are not affected.
void EnableTriggers(ado::Connection& cn, bool on);
}  // namespace SearchIndexUpkeep
