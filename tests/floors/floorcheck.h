#pragma once
// The floors of the code, read from the #include lines and string literals of the sources:
// platform/ -> core/ -> ui/ -> reports/ -> the subsystems' records, in their order -> all
// windows -> shell/ and commands/ (the main window). Inside platform/, its folders in their
// order: base/ -> files/ -> windows/ -> input/ -> data/ -> views/ -> reports/ -> system/.
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace floorcheck {

// A source file as the checker sees it: its path relative to the source root ("recipes/x.cpp")
// and its text.
struct Source {
    QString path;
    QString text;
};

// Every rule a file breaks, one message each: "<path>:<line>: <what is wrong>". widgetHeaders
// holds the names of the QtWidgets module's headers ("QWidget", "QDialog", ...).
QStringList Check(const Source& file, const QSet<QString>& widgetHeaders);

// ---- every write of stored rows
// A statement or recordset edit that changes stored rows, or SQL the check cannot read, as found
// in a file: where it is, the function that holds it, and its name ("UPDATE Product SET Cost",
// "DELETE FROM ShopList", "INSERT OR REPLACE INTO Coupons", "recordset edit", "unread SQL:
// Execute(sql)"). Identical statements in one function are one write, at their first line.
struct Write {
    QString file;
    int line = 0;
    QString function;
    QString statement;
};
// A row of the table of writes: "file | function | statement | kind | reason".
struct WriteRow {
    int line = 0;  // in the table
    QString file, function, statement, kind, reason;
};
// The kinds a write may be listed as. A window's loaded values written back are none of them:
// they are saved through core/LoadedRecord.
const QStringList& WriteKinds();
// The functions anywhere that hand out a recordset (recordset(), RecipeSet()).
QSet<QString> RecordsetAccessors(const QList<Source>& files);
// The writes of one file; companion is the text of its header (for the recordset members it
// declares), "" for none.
QList<Write> FindWrites(const Source& file, const QSet<QString>& accessors, const QString& companion = QString());
// The rows of a table's text; a row that is not five cells is told in problems.
QList<WriteRow> ReadWriteTable(const QString& text, QStringList* problems, const QString& tableName);
// Every write of the files that the table does not list, every row of the table that lists a kind
// it does not take or no write of the files, one message each ("<path>:<line>: ...").
QStringList CheckWrites(const QList<Source>& files, const QString& table,
                        const QString& tableName = QStringLiteral("tests/floors/writes.txt"));

// The folder a path lies in ("recipes" for "recipes/x.cpp"), "" for a top-level file.
QString FolderOf(const QString& path);

// The subsystems of the main program, bottom to top: a record file (every file of one of these
// folders but its windows, frm*) includes record files of its own and lower subsystems only.
const QStringList& SubsystemOrder();
// True for a record file of an ordered subsystem.
bool IsSubsystemRecord(const QString& path);

// How often the record files of one folder include files of another, records of the ordered
// subsystems only (windows left out): (from folder, to folder) -> includes.
using IncludeCounts = QMap<QPair<QString, QString>, int>;
IncludeCounts CountRecordIncludes(const QList<Source>& files);
// The counts as a table: a row per subsystem, a column per floor and subsystem; counts that
// reach a higher subsystem are marked with "!". Ends with the number of upward includes.
QString IncludeTable(const IncludeCounts& counts);

}  // namespace floorcheck
