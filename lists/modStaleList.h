#pragma once
// A saved list a window shows that may have gone since (renamed or deleted in another window or
// program): both windows that list the saved lists ask here before acting on a row.
#include <QString>

namespace modStaleList {
// A list a window shows that is no longer saved: says so and gives True; the window then shows
// its lists anew.
bool GoneSinceShown(const QString& listName);
}  // namespace modStaleList
