#pragma once
// Writing the recipe text of the quick view to a file of its own in a chosen folder.
#include <QString>

namespace modRecipeExport {

// The title as a file name: path separators ("/" and "\") and control characters become
// "_", and so do leading dots, so the name can neither leave the folder nor hide; an empty
// title gives "_".
QString SafeFileName(const QString& title);

// Writes text and a line break (CR LF) as UTF-8 to "<folder>/<safe title>.txt", replacing a
// file of that name, only once the whole text is written. Returns the path, or "" when the
// folder does not exist; throws VbError 75, with the system's reason, when the file could not
// be written (an old file is then kept).
QString WriteRecipeText(const QString& folder, const QString& title, const QString& text);

}  // namespace modRecipeExport
