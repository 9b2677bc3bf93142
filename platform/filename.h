#pragma once
// A user's text (a title, a store name) as a file name that stays in the folder it is meant
// for: path separators, control characters and leading dots become "_"; empty text gives "_".
#include <QString>

namespace FileName {
QString Safe(const QString& text);
}  // namespace FileName
