#pragma once
// The floors of the code, read from what the build compiles (the list cmake/floors.cmake
// writes): platform/ -> core/ -> ui/ -> reports/ -> the subsystems' records, in their order ->
// all windows -> shell/ and commands/ (the main window). Inside platform/, its folders in their
// order: base/ -> files/ -> windows/ -> input/ -> data/ -> views/ -> reports/ -> system/.
// Includes are resolved as the compiler resolves them. Writes of stored rows are held by the data
// layer itself (each names its kind, a read refuses a write); a file made or written other than
// through platform/files/wholefile is held by the compiler (platform/files/writeguard.h), and
// what no poisoned name shows by the check: a QFile or the system's open() opened to write, the
// system's writes, a QFile's copy, rename, link or resize, a rename by the C or standard library
// or a folder, a PDF, picture or process output written to a file by its name.
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace floorcheck {

// An #include line of a file: where it is, the name as written, angled or quoted, and the file it
// reaches as a path from the source root ("" for a file outside the tree: Qt's, the system's).
struct Include {
    int line = 0;
    QString written;
    bool angled = false;
    QString resolved;
};
// The #include lines of a file's text (not those in comments), unresolved.
QList<Include> IncludesOf(const QString& text);
// The file an include reaches, as the compiler looks for it: a quoted name in the including
// file's folder first, then (quoted or angled) in each include directory in turn (given as paths
// from the source root, "" the root itself). "" when none of them holds it. exists answers for a
// path from the source root.
QString ResolveInclude(const QString& from, const Include& include, const QStringList& includeDirs,
                       const std::function<bool(const QString&)>& exists);

// A file as the checker sees it: its path from the source root ("recipes/x.cpp"), its text, its
// includes resolved, and whether a product target compiles it (a program, its libraries, data/'s
// tools) or only a test's or benchmark's. declared: the names the tree's headers it includes
// (and theirs) declare as an object whose kind a write check tells apart (a file, a buffer in
// memory, a picture), with its type: a member declared in a class's header and opened in its
// source is known there.
struct File {
    QString path;
    QString text;
    QList<Include> includes;
    bool product = true;
    QHash<QString, QString> declared;
};
// The names a file's text declares as such an object, with its type ("m_buffer" -> "QBuffer").
QHash<QString, QString> Declarations(const QString& text);

// Every rule a file breaks, one message each: "<path>:<line>: <what is wrong>". widgetHeaders
// holds the names of the QtWidgets module's headers ("QWidget", "QDialog", ...).
QStringList Check(const File& file, const QSet<QString>& widgetHeaders);

// What the build compiles, as cmake/floors.cmake lists it.
struct Target {
    QString name;
    bool product = false;
    QString dir;  // the folder of its CMakeLists.txt: its relative sources lie there
    QStringList sources, includeDirs, options, definitions;
};
struct Build {
    QString root, binary, guard;  // the source root, the build folder, the write guard
    QList<Target> targets;
    QHash<QString, QStringList> sourceDefinitions;  // a source (absolute) -> its own definitions
};
Build ReadBuild(const QString& text);

// Every file the build compiles and every header of the tree they include (as their targets'
// include directories reach it), read from root (the tree the build names, or a copy of it), with
// their includes resolved. A header is a product's when any product source includes it. A file
// the build lists and root does not hold is told in problems.
QList<File> CompiledFiles(const Build& build, const QString& root, QStringList* problems);
// Every rule the build breaks: each rule of Check in every compiled file; each product target
// built without the write guard; each source but the whole-file writer built to write past it.
QStringList CheckBuild(const Build& build, const QString& root, const QSet<QString>& widgetHeaders);

// True when SQLite reads the text as a statement (or as the start of one that a table's name
// completes: "DELETE FROM "; a name that arg() gives, "%1", counting as a table's), whatever
// its case, and the text is no caption. A caption or message is none.
bool IsSql(const QString& text);
// True for a text that reads as a caption, whatever its words: a verb as prose writes it ("Delete",
// not "DELETE" or "delete"), then words of letters and digits only, and a sentence's end
// ("Delete from Cookbook", "Drop Table", "Replace Into?"). A statement has more than words
// ("DELETE FROM CookBook WHERE ID = ?") or writes its keywords as SQL does ("DELETE FROM CookBook").
bool IsCaption(const QString& text);

// ---- Letter case of names. Whether two names are one is asked of ado::SameName / ado::NameKey
// (platform/data/namecolumns.h), which compare letters as the name columns do (NOCASE: A-Z and
// a-z alike, every other letter as it is). Qt's own folding (Qt::CaseInsensitive, toCaseFolded,
// a string search's Qt::MatchFixedString, MatchStartsWith, MatchContains ... without
// Qt::MatchCaseSensitive, QRegularExpression::CaseInsensitiveOption) and toLower/toUpper take
// "é" and "É" as one, which the database does not; a product file folds texts it compares or
// keys only where the allow-list says what they are, which is no name.
struct CaseFoldAllowance {
    QString path;      // the file, from the source root
    QString fragment;  // what the line of the use holds
    QString reason;    // what is compared there, which is no name
};
// The suite's allow-list (lettercase_allowed.cpp).
const QList<CaseFoldAllowance>& CaseFoldAllowances();
// A line of a file's text (comments left out) that folds letter case: Qt's way, or by
// toLower/toUpper on a text then compared with another text (no literal) or used as a key
// (a variable given the folded text counts where it is so used).
struct CaseFoldUse {
    int line = 0;
    QString text;  // the line as written
    QString how;   // what folds there, and how the folded text is used
};
QList<CaseFoldUse> CaseFoldUses(const QString& text);
// "<path>:<line>: ..." for each use in a product file that no allowance of its path covers, and
// "<path>: ..." for each allowance that covers no use any more (so the list stays true).
QStringList CaseFoldProblems(const QList<File>& files, const QList<CaseFoldAllowance>& allowed);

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
IncludeCounts CountRecordIncludes(const QList<File>& files);
// The counts as a table: a row per subsystem, a column per floor and subsystem; counts that
// reach a higher subsystem are marked with "!". Ends with the number of upward includes.
QString IncludeTable(const IncludeCounts& counts);

}  // namespace floorcheck
