#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace modVerify {
// Doubles every single quote, for the few places that still build SQL text.
QString SqlQuote(const QString& text);
// Text for a LIKE pattern written with ESCAPE (a backslash): "%", "_" and the backslash match
// only themselves.
QString LikeLiteral(const QString& text);

// Names the user types for a store, a cookbook, a size, a category, a shopping list, a meal or a
// product.
// The name as it counts: blanks, tabs and line breaks around it are not part of it. This is the
// data layer's rule (ado::TrimmedName in platform/data/namecolumns.h, where a name's identity is
// decided: ado::SameName, ado::NameKey), asked here for the record classes.
QString TypedName(const QString& text);
// The longest such name: the width of the old database's name fields, and short enough to make
// a file name with room to spare ("<store>.gil").
constexpr int MaxNameLength = 50;
// True when the name has at most maxLength characters; otherwise says so ("Store names can be
// up to 50 characters in length.", exclamation icon) and answers false.
bool NameFits(const QString& name, const QString& kind, int maxLength = MaxNameLength);

// Names stored before they were trimmed: the names in table.column with blanks at an end that
// TypedName takes away, each spelling once. The database tells them apart itself, so a column
// without such names costs one pass over its index. A failure reaches the caller.
QStringList StoredUntrimmedNames(const QString& table, const QString& column);
// Where a name stored with end blanks may not join the row its trimmed name already has: the
// trimmed name with " (2)", " (3)" ... after it, the first one taken does not claim.
QString NameApart(const QString& name, const std::function<bool(const QString&)>& taken);
// After a rename joined two rows of a name table, the first row of that name (exact spelling)
// stays and the others go. A failure reaches the caller.
void DropRepeatedName(const QString& table, const QString& column, const QString& name);

// One kind of name for TakeTrimmedNames: where it is stored, how to ask whether a name is
// taken, and its own rename. Joins: a rename onto a taken name joins the two (their rows and
// everything filed under them become one); otherwise the name is told apart (NameApart).
// rowPerName: the table holds one row per name (not the rows of a list or a plan), so a join
// leaves the first row of the name. A kind without a rename of its own is renamed in its column.
// namedIn: every other table.column that names the kind; a start-up rename carries them all,
// also those the user's rename keeps under the old name.
struct NameKind {
    QString table, column;
    bool joins = false;
    bool rowPerName = true;
    std::function<bool(const QString&)> taken;
    std::function<bool(const QString& oldName, const QString& newName)> rename;
    QStringList namedIn = {};
};
// What TakeTrimmedNames did with one stored name.
struct TakenName {
    QString table, oldName, newName;
    bool joined = false;
};
// Every name of the kind stored with end blanks is taken as its trimmed name, once, as a rename
// onto that name would: joined where the kind joins, told apart where the trimmed name is taken
// and it does not. A name of blanks alone stays as it is (there is no name to take). A failure
// reaches the caller.
QList<TakenName> TakeTrimmedNames(const NameKind& kind);
}
