#pragma once
// Globals shared across larderly's windows and modules.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class clsRegistry;

namespace modGlobals {
// The one settings store of the program, created on first use.
clsRegistry& Registry();

inline int MsgResult = 0;             // answer of the last confirmation box
inline QString CurrentCookbook;       // the open cookbook
inline bool FavoritesOnly = false;    // favourites-only filter of the recipe tree
inline QString SelectedRecipe;        // title of the recipe last picked in a recipe tree or list
inline QString LastReportFile;        // path of the last report copy written
inline bool FormClosing = false;      // set by close commands around a window's closing effect
inline bool KeyboardHook = false;     // combo-box completion's key tracking is installed
inline int LastKeyCode = 0;           // last key seen by that tracking
inline QStringList TipList;           // tips of the running program, in order
inline QMap<QString, QString> ComparisonList;  // recipe titles picked for comparison, keyed by title
inline qint64 FoundCouponID = 0;      // ID of the coupon found by the last coupon match
}  // namespace modGlobals
