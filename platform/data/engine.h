#pragma once
// Settings of the database engine itself, shared by every connection of the program.

namespace ado::detail {
// Sets them, once, before SQLite starts: it ignores them afterwards. Called before every open.
void PrepareEngine();
}
