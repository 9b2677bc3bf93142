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
