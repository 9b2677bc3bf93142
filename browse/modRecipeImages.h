#pragma once
// Where recipe pictures are kept: a copy of each in the folder Images of the program folder,
// named from the recipe's title. Titles are user text, so the name is made safe first.
#include <QString>

namespace modRecipeImages {
// The file name for a title: path separators, control characters and leading dots become
// "_", and ".jpg" is added whatever the picture's own extension.
QString SafeImageName(const QString& title);
// ProgramFolder() + "/Images/" + SafeImageName(title).
QString ImageDestination(const QString& title);
// Copies source over destination through a temporary file in the destination's folder that
// is renamed over it, so a failure leaves any earlier picture whole. The folder is not made.
// Throws VbError (53 "File not found", 76 "Path not found", 75 "Path/File access error").
void CopyImage(const QString& source, const QString& destination);
}  // namespace modRecipeImages
