#pragma once
// The recipe report rptRecipe filled with one recipe: printed, previewed, exported to a file,
// or written to a temporary file. clsRecipies::PrintPreview and CreateTempFile run these.
#include <QString>
#include <memory>

#include "recipes/rptRecipe.h"

namespace modRecipePrint {

// The report holding the recipe of that title, built from a copy of its row in which each
// ingredient line shows "%%" as a blank and the instructions show "~" as a line break; the
// stored row is never written. withBackground: the built-in picture stands in for a missing
// one. Returns nullptr, after the error report under label, when the recipe cannot be read.
std::unique_ptr<rptRecipe> BuildReport(const QString& title, bool withBackground, const QString& label);

// mode 1 prints (no dialog, all pages), 2 opens a maximised modeless preview owned by the
// main window, 3 exports HTML to fileName (nothing when it is empty); other modes do nothing.
void PrintPreview(const QString& title, int mode, const QString& fileName);
// Exports the recipe as HTML to fileName; returns why it could not be written ("" when it was,
// or when there is no such recipe; a recipe that cannot be read is reported under label).
QString WriteHtml(const QString& title, const QString& fileName, const QString& label);
// Writes the recipe to a new temporary file, plain text when format is not empty, else HTML;
// returns its path. "" when the recipe could not be read (reported here), or when the copy
// could not be made whole: no file is then left, and why gets the reason in the system's words.
QString CreateTempFile(const QString& title, const QString& format, QString* why = nullptr);

}  // namespace modRecipePrint
