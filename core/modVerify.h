#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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
// TypedName takes away, one spelling for each set the column takes as one (letter case aside).
// The database tells them apart itself, so a column without such names costs one pass over its
// index. A failure reaches the caller.
QStringList StoredUntrimmedNames(const QString& table, const QString& column);
// Where a name stored with end blanks may not join the row its trimmed name already has: the
// trimmed name with " (2)", " (3)" ... after it, the first one taken does not claim. The name
// part is shortened where needed so that the whole keeps within maxLength characters.
QString NameApart(const QString& name, const std::function<bool(const QString&)>& taken,
                  int maxLength = MaxNameLength);
// A stored spelling as the user can read it: the name in quotes, the blanks around it said in
// words ("Crepes" followed by a tab), since a tab or a non-breaking space cannot be seen.
QString SpellingShown(const QString& stored);
// After a rename joined two rows of a name table, one row of that name (exact spelling) stays and
// the others go: the row keep (its rowid), or the first one when keep is 0. A failure reaches the
// caller.
void DropRepeatedName(const QString& table, const QString& column, const QString& name, qint64 keep = 0);

// One kind of name for TakeTrimmedNames: where it is stored, how to ask whether a name is
// taken, and its own rename. Joins: a rename onto a taken name joins the two (their rows and
// everything filed under them become one); otherwise the name is told apart (NameApart).
// rowPerName: the table holds one row per name (not the rows of a list or a plan), so a join
// leaves the first row of the name. A kind without a rename of its own is renamed in its column;
// one without a look-up of its own is taken where its column holds the name.
// namedIn: every other table.column that names the kind; a start-up rename carries them all,
// also those the user's rename keeps under the old name.
struct NameKind {
    // Where a name is one key together with other columns of its row (a store's aisle for an
    // item category): a join drops the joined spelling's row where the spelling joined into has
    // one of that key already, so the key keeps the row of the spelling joined into.
    struct KeyedIn {
        QString table, column;
        QStringList with;
    };
    // A count kept under the name: the rows of a name become one, their counts added up.
    struct CountedIn {
        QString table, column, count;
    };
    // A value of the kind's own row that a join would drop with the row (rowPerName): the row
    // joined into keeps its own, and takes the other's only where it has none (an empty text or
    // Null: "None" and 0 are values); where both hold one and they differ, the one not kept is
    // told. A value kept in another table under the name, one row a name (a recipe category's
    // course), is kept the same way: the row of the name joined into keeps its own.
    struct Kept {
        QString column, label;
        QString table = {}, key = {};  // table.key holds the name; empty: the kind's own row
    };

    QString table, column;
    bool joins = false;
    bool rowPerName = true;
    std::function<bool(const QString&)> taken = {};
    std::function<bool(const QString& oldName, const QString& newName)> rename = {};
    QStringList namedIn = {};
    // What the user calls one ("Store"), for the names told apart.
    QString label = {};
    QList<KeyedIn> keyedIn = {};
    QList<CountedIn> countedIn = {};
    QList<Kept> kept = {};
    // Every table.column holding several names of the kind joined by ", " (a list row's
    // sources): each whole entry follows.
    QStringList listedIn = {};
    // Every table.column listing names of the kind between commas, each with the blanks around
    // it as written (a recipe's categories: "Soups, Pies"): the kind's own rename rewrites them;
    // once the pass is done, each entry is spelled as its thing is stored, and listed once.
    QStringList commaListedIn = {};
    // The longest name the kind stores: a name told apart keeps within it.
    int maxLength = MaxNameLength;
};
// A table whose rows are things known by a few of their names together (a product by its
// manufacturer, name and size): rows that the trim makes one thing become one row, the first
// stored without blanks staying. What the other rows held is kept as a join keeps it: the
// counts added up, a value taken where the row kept has none, told where the two differ; the
// rows naming the one that goes (by its id) name the one that stays.
struct RowsOfThings {
    QString table;
    QStringList identity;
    QString label;
    QList<NameKind::Kept> kept = {};
    QStringList counts = {};
    // The row's id column, and every table.column naming a row by it.
    QString id = {};
    QStringList idIn = {};
};
// What TakeTrimmedNames did with one stored name.
struct TakenName {
    QString table, oldName, newName;
    bool joined = false;
    // Told apart: a name of its own, not the trimmed one (another thing has that).
    bool apart = false;
    // Held only where rows name it, with no row of its kind.
    bool referredOnly = false;
    // A spelling differing from one stored before it in letter case alone ("acme" after "Acme"):
    // one name by the rule, so joined with it, or told apart where the kind tells names apart.
    bool letterCase = false;
    // Rows of a table of things (RowsOfThings) made one, not a kind's name.
    bool thing = false;
    QString label = {};
    // What a join could not keep, for the user ("" when it kept everything).
    QStringList notKept = {};
};
// What a start-up pass over the stored names is doing, and how far it is within that: step of
// steps. Told before each step; a callback that throws ends the pass as a failure would.
using PassProgress = std::function<void(const QString& doing, int step, int steps)>;
// The text that tells the user what a pass did; "" when there is nothing to tell.
using PassNotice = std::function<QString(const QList<TakenName>& done)>;

// How a start-up pass over the stored names ended.
struct NamePass {
    // What this start took (none when it found nothing to do, was left, or failed).
    QList<TakenName> done;
    // The notice for the user, stored in the file with the pass that made it: this start's, and
    // any an earlier start did not get to show. "" when there is none, or another program that
    // is showing it now holds it.
    QString notice;
    // Why the pass failed, in plain words (a full disk, a file grown past its limit, another
    // program holding the file): it was rolled back whole. "" when it did not fail.
    QString failure;
    // Held while the notice is this program's to show.
    std::shared_ptr<void> noticeHeld = {};
};

// Every name stored with end blanks is taken as its trimmed name, once, as a rename onto that
// name would: joined where the kind joins, told apart where the trimmed name is taken and it
// does not. So is every spelling of a kind's name stored after another of the same name that
// differs from it in letter case alone (ado::NameKey): it is taken onto the first one stored.
// Every answer is decided before a row is written: the names told apart are renamed first, then
// the joins and trims, every row naming the old spelling following its thing whatever other
// names the row holds (no row's names are trimmed in passing meanwhile); then the rows of things
// (RowsOfThings) the names made one become one row; then every listed name column
// (platform/data/namecolumns.h) still holding a padded name is trimmed; last, every text naming
// a thing of a kind, whole or as an entry of a list, is spelled exactly as that thing is stored,
// so no trace of a spelling joined away is left.
// A name of blanks alone stays as it is (there is no name to take).
//
// The whole pass is one write transaction, the look for padded names included, so a kill leaves
// the file as it was or the pass whole, and a program that waited for another's pass finds
// nothing left. Nothing is shown meanwhile: any failure, and any box a kind's rename would show,
// ends the pass, which is rolled back and answered in failure. The notice (noticeOf) is stored
// in the same transaction, with a marker of the rule the file was brought to: a later start
// that finds that marker looks no further. Where the write lock stays held past the
// connection's wait, the pass is left quietly for the next start.
NamePass TakeTrimmedNames(const QList<NameKind>& kinds, const QList<RowsOfThings>& things, const PassNotice& noticeOf,
                          const PassProgress& progress = {});
// The marker of the rule a pass brings a file to, as the pass of the given version writes it
// (TakeTrimmedNames writes NamePassVersion's): a file marked by an earlier version is looked at
// again.
constexpr int NamePassVersion = 3;
QString NamePassMarker(const QList<NameKind>& kinds, const QList<RowsOfThings>& things, int version = NamePassVersion);
// The pass's notice has been shown: it goes from the file (where it is still the same text) and
// the program lets go of it. A failure leaves it for the next start, quietly.
void NoticeShown(NamePass& pass);
}
