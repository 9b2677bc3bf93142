#pragma once
// Compaction and backup of the live database Pantrova.mdb, part of the modEffects module.
// Both close the shared connection, work on the closed file and open the connection again,
// after success and failure alike. Neither can lose the database or the last good backup:
// the compacted copy is written to a new file and renamed over the target only once it is
// complete, so the target is never absent and never half written.
#include <QString>

namespace modEffects {

// Compacts the live database in place, keeping a byte copy of it as it was in the first free
// "Larderly.<n>" of the program folder. False (after the error report "... (Occurred in
// DBCompact)") when the compaction failed; the live database is then unchanged.
bool DBCompact();

// Writes a compacted copy of the live database to target, replacing it. With useDefault, or a
// target of the bare name "Pantrova.bak", the copy goes to Pantrova.bak in the program folder.
// False (after "Error: <description>.") when nothing was written.
bool BackupDatabase(const QString& target, bool useDefault);

// Records today as the day of the last backup (setting LAST_BACKUP), read by the start-up
// backup reminder. Every successful backup the user asked for calls it.
void RecordLastBackup();

}  // namespace modEffects
