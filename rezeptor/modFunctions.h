#pragma once
// Small text helpers of the import library.
#include <QString>

namespace modFunctions {
// Splits at every single blank, gives each piece an upper-case first letter and lower-case
// rest, joins with single blanks and trims: runs of blanks inside survive.
QString ProperCase(const QString& text);
// Doubles every single quote, for text placed inside a quoted SQL literal.
QString SqlQuote(const QString& text);
}  // namespace modFunctions
