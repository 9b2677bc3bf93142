#pragma once
// Names written before names were trimmed: at start-up, every name stored with blanks at its
// ends is taken as its trimmed name, once, through its kind's own rename where it has one; the
// rows of other tables that name it follow, also those the user's rename leaves under the old
// name. Names of no kind are trimmed in their columns. A kind's name stored again in another
// letter case ("acme" after "Acme": one name) is taken onto the first spelling the same way.
#include "core/modVerify.h"

namespace modStartupNames {

// The kinds, each with whether it joins a name already taken. Lists, recurring lists, cookbooks,
// item and meal categories, guests, manufacturers, recipe categories, sizes, special item lists
// and aisles join: everything filed under the two names is filed under one, and the thing kept
// keeps its own values. Stores (their aisle maps
// would clash), meals (two plans would become one) and recipes (two different dishes) are told
// apart instead, "Corner Shop (2)", within the length their names may have.
QList<modVerify::NameKind> Kinds();
// The tables whose rows are things known by their names together (products, substitution and
// ingredient pairs, special item lists, courses and aisle maps): one row a thing.
QList<modVerify::RowsOfThings> Things();
// Takes the names of every kind in one step (modVerify::TakeTrimmedNames), then tells the user
// once, in one box, of the names told apart, of every name joined (whether it differed in letter
// case, in blanks at its ends, or both), and of what a join could not keep, also where an
// earlier start was ended before it told them. A pass that failed changed nothing and is told
// in one box with its reason; the next start tries again. Answers what was done. progress hears
// what the pass does, step by step.
QList<modVerify::TakenName> TakeTrimmedNames(const modVerify::PassProgress& progress = {});
// The one box of a failed pass, for its reason.
QString FailureText(const QString& reason);
// The box's text for what was done; "" when there is nothing to tell.
QString TakenNamesText(const QList<modVerify::TakenName>& done);

}  // namespace modStartupNames
