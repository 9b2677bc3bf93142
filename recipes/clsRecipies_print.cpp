// Printing and export of a recipe: the recipe report, filled by modRecipePrint.
#include "clsRecipies.h"
#include "modRecipePrint.h"

void clsRecipies::PrintPreview(const QString& title, int mode, const QString& fileName) {
    modRecipePrint::PrintPreview(title, mode, fileName);
}

QString clsRecipies::CreateTempFile(const QString& title, const QString& format, QString* why) {
    return modRecipePrint::CreateTempFile(title, format, why);
}
