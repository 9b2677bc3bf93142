#pragma once
// The one rule for a name a record class stores, beside modVerify::TypedName (the name as it
// counts when typed).
#include <QString>

namespace modVerify {
// The name a record class stores for a given one, wherever it comes from (a window, a file, a
// rename): TypedName's, which is the data layer's rule (ado::TrimmedName), the one the name
// columns' triggers keep. Blanks alone are no name: that is an error (VbError 5), so no path can
// store one; the windows refuse it first in their own words.
QString StoredName(const QString& text);
}  // namespace modVerify
