#pragma once
// A program that dies half way through its work on database files, as a kill or a power cut
// would stop it: SQLite's file layer is replaced so that the process kills itself (SIGKILL)
// right after a given number of changes to the files it watches. For child roles of tests.
#include <QString>

namespace dyingfiles {

enum class Count {
    Writes,      // writes into the watched files
    AllChanges,  // writes, syncs, truncations and removals of the watched files
};

// Becomes SQLite's default file layer, so every connection opened afterwards goes through it.
// watchedName: the name of the file to watch, "" for every file SQLite opens by name.
// killAfter: the change to die after; 0 never dies and only counts.
void install(const QString& watchedName, int killAfter, Count count = Count::Writes);

// The changes counted so far.
int changes();

// The change that was the first sync of a watched file (where a commit begins to make its work
// lasting), 0 before any; counted with Count::AllChanges only.
int firstSync();

}  // namespace dyingfiles
