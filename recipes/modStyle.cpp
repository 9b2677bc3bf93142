/*
 * Splits a recipe's categories text at its commas and builds the pattern that finds a name inside
 * it.
 */
#include "modStyle.h"

#include "core/modVerify.h"
#include "platform/data/namelists.h"

namespace modStyle {

QStringList Split(const QString& style) {
    QStringList entries;
    // The test looks at the trimmed name but the entry is kept as written: "Pies, Breads, ," gives
    // "Pies" and " Breads".
    for (const QString& entry : style.split(QLatin1Char(',')))
        if (!modVerify::TypedName(entry).isEmpty()) entries.append(entry);
    return entries;
}

QStringList Names(const QString& style) { return ado::ListedNames(style); }

QString ContainsPattern(const QString& text) {
    return QLatin1Char('%') + modVerify::LikeLiteral(text) + QLatin1Char('%');
}

}  // namespace modStyle
