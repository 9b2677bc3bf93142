#include "engine.h"

#include "storageerror.h"

#include <mutex>
#include <sqlite3.h>

namespace ado::detail {

void PrepareEngine() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A statement SQLite may have to undo on its own (one writing a table with triggers, or
        // many rows) keeps a statement journal of every page it changes: a row of Recipie
        // changes its table, its indexes and the search index. Kept in memory up to this size
        // in one piece; SQLite's 64 KiB sends it out to a temporary file page by page, and
        // temp_store=MEMORY keeps it in 1 KiB pieces, each allocated and freed again for every row.
        // No larger: when the journal outgrows it, SQLite copies it to the temporary file in
        // pieces of this size, and its unix layer writes at most 128 KiB - 1 bytes in one call.
        // A larger piece is cut short and reported as a full disk, so every long write in one
        // transaction (a category renamed on thousands of recipes) failed.
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, StatementJournalInMemory);
        // What the system says of a failed write, for the reason the user is told.
        WatchSystemWrites();
    });
}

}  // namespace ado::detail
