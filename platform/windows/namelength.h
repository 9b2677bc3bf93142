#pragma once
// The box that refuses a typed name longer than its kind allows: one wording wherever a name is
// made or renamed, in larderly and in the libraries it loads.
#include <QString>

namespace NameLength {
// True when the name has at most maxLength characters; otherwise says so ("Store names can be
// up to 50 characters in length.", exclamation icon) and answers false.
bool Fits(const QString& name, const QString& kind, int maxLength);
}  // namespace NameLength
