#pragma once
#include <QString>
#include <QStringList>

namespace Database {
// Creates a database file from the suite's schema and reference rows. Refuses (returns
// false with a reason) when the file exists: an existing database is never overwritten.
bool CreateFresh(const QString& path, QString* error = nullptr);
// As CreateFresh, with the common kitchen measures and their conversion chart laid in too: the
// database the build puts into the program folder.
bool CreateInstalled(const QString& path, QString* error = nullptr);
// Creates a database file from an SQL script, with the same refusal and the same
// all-or-nothing build as CreateFresh; for QPItems.mdb and the handheld exchange databases.
bool CreateFromSql(const QString& path, const QString& sql, QString* error = nullptr);
// The schema and the reference rows as shipped.
QString SchemaSql();
QString ReferenceSql();
// The measure abbreviations and the conversion chart a new program database starts with.
QString MeasuresSql();
// The diary's own database QPItems.mdb (tables DailyInfo, ItemData).
QString QpItemsSql();
// The handheld exchange databases Shoplist.mdb (List) and Costing.mdb (Costing, Store).
QString ExchangeSql();
// The list of the columns that hold a name (data/namecolumns.txt), which the data layer keeps
// trimmed on every connection.
QString NameColumnsText();

// What keeps a database file from being opened for reading and writing.
enum class FileProblem {
    None,
    Missing,
    Unreadable,    // no permission to read it
    Locked,        // another program holds it locked longer than the busy timeout
    NotADatabase,  // empty, not an SQLite file, or without the tables asked for
    Damaged,       // an SQLite file that SQLite finds corrupt
    ReadOnly,      // the file, or the folder its journal is written in, cannot be written
    DiskFull,      // a write the file needs before it is read (a change left half done, undone) refused: the disk is full
    AtSizeLimit,   // that write refused at the largest size of a file this process may write
};
// Looks at a database file without changing it: an empty file or one that is no database is
// never turned into one. tables: names the schema must hold (letter case ignored) for the file
// to be the database expected.
FileProblem Check(const QString& path, const QStringList& tables);
// Why a database could not be opened, in words the programs' messages end with ("read-only",
// "damaged"); "" for None and Missing, which have messages of their own.
QString ProblemText(FileProblem problem);
}  // namespace Database
