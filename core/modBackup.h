#pragma once
// Compaction and backup of the live database Pantrova.mdb, part of the modEffects module.
// Both work through the shared connection, which stays open (it is opened first when it is
// closed), so other programs on the same file keep valid connections throughout. Every copy is
// a consistent snapshot taken through the connection into a work file of one fixed name beside
// its target, renamed to the target only once it is complete; a work file left by an
// interrupted run is emptied and reused by the next one.
#include <QString>

namespace modEffects {

// Compacts the live database in place (SQLite's VACUUM, atomic through its journal), keeping a
// snapshot of it as it was in "Larderly.<n>" of the program folder, n one more than the highest
// copy there (through the work file "Larderly.partial"). Once the new copy is complete, the
// copies older than the newest DB_SAFETY_COPIES are removed, so they never fill the disk. The
// copy is made only when nothing known stops the compaction (an open transaction, a read-only
// file, too little disk space). False (after the error report
// "... (Occurred in DBCompact)") when the compaction failed; the live database is then unchanged.
bool DBCompact();

// Writes a compacted copy of the live database to target, replacing it. With useDefault, or a
// target of the bare name "Pantrova.bak", the copy goes to Pantrova.bak in the program folder.
// The copy is written into "<target>.partial" first. False (after "Error: <description>.") when
// nothing was written; an earlier backup at the target is then as it was.
bool BackupDatabase(const QString& target, bool useDefault);

// Records today as the day of the last backup (setting LAST_BACKUP), read by the start-up
// backup reminder. Every successful backup the user asked for calls it.
void RecordLastBackup();

}  // namespace modEffects
