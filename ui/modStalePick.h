#pragma once
// A pick (a double click, Display, Edit, a tick) on something a tree or list showed that another
// window or program has renamed or deleted since: every such pick says so the same way, and
// its caller then drops the stale row or node instead of opening an empty window.
#include <QString>

namespace modStalePick {

// "The <kind> <name> is no longer in the <place>: it was renamed or deleted in another window or
// program after <shownBy> showed it.", titled "<Kind> Not Found" (each word capitalised). An
// empty place reads "is no longer stored".
void SayGone(const QString& kind, const QString& name, const QString& place, const QString& shownBy);

// The same for a change the user asked for (a rename, a delete) that found it gone and wrote
// nothing: "The <kind> <name> is no longer stored: another window or program renamed or deleted
// it since this window showed it. Nothing was changed.", titled "<Kind> Not Found". The window
// then shows what is stored.
void SayNothingChanged(const QString& kind, const QString& name);

}  // namespace modStalePick
