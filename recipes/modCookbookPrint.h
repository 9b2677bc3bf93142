#pragma once
// What printing a whole cookbook needs besides its window: the recipes chosen, in title order;
// the title page; the file each recipe goes to when the cookbook is saved to a folder; and
// the recipe report painted into the one print job of the printout.
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;
class QPrinter;

namespace modCookbookPrint {

struct Selection {
    bool onlySelected = false;  // "Print only selected Recipes": the two boxes below count
    bool favorites = false;
    bool used = false;
};

// The recipe query; its one parameter is the cookbook's name.
QString RecipeQuery(const Selection& selection);
// Titles of the chosen recipes of the cookbook, in title order. Throws on a failure.
QStringList RecipeTitles(const QString& cookbook, const Selection& selection);

// The folder as its label shows it: whole up to 40 characters, else its first 40 and " ...".
QString FolderLabel(const QString& path);
// A title made safe as a file name: path separators, control characters and leading dots
// become "_"; an empty title becomes "_".
QString SafeFileName(const QString& title);
// "<folder>/<safe title>.htm", never outside the folder; a name given before (letter case
// ignored, as file systems often do) gets " (2)", " (3)" ... taken records the names given.
QString RecipeFileTarget(const QString& folder, const QString& title, QSet<QString>& taken);

// The pages of a printout are numbered over the whole copy: the title page is page 1, each
// recipe's pages follow.
struct Pages {
    QVector<int> perRecipe;  // in the order of the titles; 0 for a recipe that cannot be read or is not there
    int total = 1;           // the title page and every recipe's pages
};
// How many pages each recipe's report takes on the printer's sheet. A recipe that cannot be
// read is reported here (under "Recipe.PrintPreview"), once.
Pages CountPages(const QPrinter& printer, const QStringList& titles);

// The title page on the painter's current sheet: the name centred a third down in Tahoma
// 24 pt, the print date centred halfway down in 12 pt, and the footer of the suite's reports
// numbered 1 of pageCount.
void PaintTitlePage(QPainter& painter, QPrinter& printer, const QString& cookbook, const QDate& printedOn,
                    int pageCount);
// The recipe report of the title, painted into the job from a new sheet, its pages numbered
// from firstPage of pageCount. False when the recipe cannot be read (reported under
// "Recipe.PrintPreview") or is not there.
bool PaintRecipe(QPainter& painter, QPrinter& printer, const QString& title, int firstPage, int pageCount);
// The recipe report of the title written as HTML to the file; returns why it could not be
// written ("" when it was).
QString SaveRecipe(const QString& title, const QString& fileName);
// What the user is told of the recipe pages that could not be written into the folder: how
// many of all, and why (the first failure's reason).
QString UnwrittenPagesText(int failed, int total, const QString& folder, const QString& reason);

}  // namespace modCookbookPrint
