#pragma once
// The one rule for the columns that hold a name (data/namecolumns.txt, which lists every text
// column of the suite's database as a name or not): whatever writes one, the name is stored
// without the blanks at its ends, and blanks alone are refused where the row is known by the
// name. SQLite keeps it, through a hook that sees every row each connection of the data layer
// writes (the trimming is TrimmedName's, as a typed name's is), so no statement of the
// suite's programs gets past it, whatever its shape. The record classes' modVerify::StoredName
// is this rule asked before a write.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/base/vberror.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ado {
// ---- A name's identity: the one place that decides when two spellings are the same name.
// The trimming rule of the columns, the start-up join, every import and every look-up of a name
// ask these, so a name read from a file is the same name a user typed.

// The characters a stored name loses at its ends: those QString::trimmed takes.
const QString& NameBlanks();
// The name as it is stored: without the blanks at its ends. Letters keep their case.
QString TrimmedName(const QString& text);
// True when two spellings name the same thing: equal once trimmed, letters compared as the
// name columns compare them (COLLATE NOCASE: A-Z and a-z alike, other letters as they are).
bool SameName(const QString& a, const QString& b);
// A key equal for exactly the spellings SameName takes as one (for hashes and sets of names).
// Where many names are set against many, key each once and compare the keys.
QString NameKey(const QString& text);
// True when the name begins with start, letters compared as SameName compares them: the name
// trimmed, start as typed (a blank typed after a word is part of what is looked for).
bool NameStartsWith(const QString& name, const QString& start);
// What the NameKey of a name beginning with start begins with: where start is set against many
// names keyed once, NameStartsWith(name, start) is NameKey(name).startsWith(StartKey(start)).
QString StartKey(const QString& start);
// The index of the first of names that is the same name as name (SameName); -1 for none.
qsizetype IndexOfName(const QStringList& names, const QString& name);
inline bool HoldsName(const QStringList& names, const QString& name) { return IndexOfName(names, name) >= 0; }
// SQL true where the column (given quoted) holds a text with blanks at an end, NameBlanks()
// bound as ?1: told first from its first and last byte, as the rule's own check does, so that
// most names are passed over without trim() and its set.
QString PaddedNameSql(const QString& quotedColumn);
// A listed name of blanks alone, refused (VbError 5): the one refusal whichever path wrote it.
VbError BlankNameError();

// ---- A typed name set against the things stored under names.
// SQL true where the column (given quoted) holds the same name (SameName) as the value at
// param, which is bound as TrimmedName gives it: stored names are trimmed (the rule above),
// and COLLATE NOCASE folds A-Z alone, as NameKey does.
QString SameNameSql(const QString& quotedColumn, const QString& param = QStringLiteral("?"));
class Connection;
// The spelling a thing is stored under, for a name typed or read from a file that refers to
// it: the first row of table whose column (a name the rows are known by) is the same name,
// or the name trimmed when none is. A row that refers to a thing stores this, so that
// whatever lists the thing's rows finds it by its own spelling. known, when given, keeps the
// answers by NameKey for a caller that writes many rows (an import) while no other writer can
// store the thing (its transaction holds the write lock): a name found there is not looked up
// again. Throws on a failure.
QString StoredSpelling(Connection& cn, const QString& table, const QString& column, const QString& name,
                       QHash<QString, QString>* known = nullptr);
// A list of names (a recipe's categories) as stored (NameListText), each name spelled as
// StoredSpelling gives it where it stands. Throws on a failure.
QString StoredSpellingList(Connection& cn, const QString& table, const QString& column, const QString& list,
                           QHash<QString, QString>* known = nullptr);

// ---- The list (data/namecolumns.txt): every text column of the suite's database, a name or not.
struct ListedColumn {
    enum class Kind { Required, Optional, NotAName };
    QString table, column;
    Kind kind = Kind::NotAName;
    QString reason;  // why a column is not a name; empty for a name
    bool IsName() const { return kind != Kind::NotAName; }
};
// The columns a list text gives, in its order. A line that is none of the list's forms (a name
// "Table Column required|optional", or "Table Column notname <reason>") is left out and, when
// unreadable is given, added to it as written.
QList<ListedColumn> ReadNameList(const QString& text, QStringList* unreadable = nullptr);
// The suite's list, read once.
const QList<ListedColumn>& ListedColumns();

// ---- The listed name columns, for upkeep that goes over every name the database holds.
struct NameColumn {
    QString table, column;
    bool required = false;  // blanks alone refused; otherwise stored as ""
};
// Every listed name column, in the order listed (a column the database lacks included).
const QList<NameColumn>& NameColumns();

// While it lives, the names the writes of the connection give are stored as given: the
// trimming of a row's names waits (a required name of blanks alone is still refused). For the
// start-up upkeep alone, which moves old padded spellings onto the names decided for them one
// kind at a time: a rewritten row must not have its other names trimmed in passing, which would
// land a name held apart on the other thing of its trimmed spelling. The holder trims what is
// left before it lets go. Holds nest; one connection's hold leaves every other's rule in force.
class NameTrimHold {
public:
    explicit NameTrimHold(sqlite3* db);
    ~NameTrimHold();
    NameTrimHold(const NameTrimHold&) = delete;
    NameTrimHold& operator=(const NameTrimHold&) = delete;

private:
    sqlite3* m_db;
};

namespace detail {
// Gives the connection the rule for the listed columns the database holds; nothing in a database
// that is not the suite's. A failure is left in db's error state (false). Made before the
// connection's first write: a connection that only reads never pays for it.
bool KeepNamesTrimmed(sqlite3* db);
// True once KeepNamesTrimmed succeeded on db, and while the file's tables are laid out as it
// found them.
bool NamesKept(sqlite3* db);
// What a write left to do, cleared as a statement begins.
void NamesStatementBegins(sqlite3* db);
// True when the statement gave a required name of blanks alone: its commit, where it made its
// own, was refused; inside a transaction the data layer undoes it.
bool NamesRefused(sqlite3* db);
// True when the statement left rows with a padded name to trim (where it made its own commit,
// that commit was refused for it).
bool NamesToTrim(sqlite3* db);
// Trims the rows the statement just run noted; false with the failure in db's error state.
bool TrimPaddedNames(sqlite3* db);
// True when the last failure on db was a listed name of blanks alone refused.
bool BlankNameRefused(sqlite3* db);
// For measuring what the rule costs: the connection writes as if it had none until resumed.
void NameRuleSuspended(sqlite3* db, bool suspended);
// True for a statement that removes every row of one table with no triggers: it writes no name,
// and SQLite empties such a table at once only while no hook watches its rows (else row by row).
bool EmptiesATableWithoutTriggers(sqlite3* db, sqlite3_stmt* st);
}  // namespace detail
}  // namespace ado
