#pragma once
// Names written before names were trimmed: at start-up, every list, cookbook, store, item
// category, manufacturer, meal category, meal, recipe category and aisle stored with blanks at its
// ends is taken as its trimmed name, once, through its own rename; the rows of other tables that
// name it follow, also those the user's rename leaves under the old name.
#include "core/modVerify.h"

namespace modStartupNames {

// The kinds, each with whether it joins a name already taken. Lists, cookbooks, item and meal
// categories, manufacturers, recipe categories and aisles join: everything filed under the two names is
// filed under one. Stores (their aisle maps would clash) and meals (two plans would become one)
// are told apart instead, "Corner Shop (2)".
QList<modVerify::NameKind> Kinds();
// Takes the names of every kind; what was done, in kind order. Errors are reported by the
// renames themselves; a failed look-up is reported here and the next kind goes on.
QList<modVerify::TakenName> TakeTrimmedNames();

}  // namespace modStartupNames
