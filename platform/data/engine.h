#pragma once
// Settings of the database engine itself, shared by every connection of the program.

namespace ado::detail {
// Bytes of a statement's journal kept in memory before it goes to a temporary file.
inline constexpr int StatementJournalInMemory = 128 * 1024;
// Sets them, once, before SQLite starts: it ignores them afterwards. Called before every open.
void PrepareEngine();
}
