/*
 * Recognises MasterCook marker lines by exact comparison, leading blanks included, and keeps a
 * title in ProperCase, cut or padded to exactly 60 characters.
 */
#include "clsMasterCook.h"

#include "modFunctions.h"

void clsMasterCook::setTitle(const QString& value) {
    m_title = modFunctions::ProperCase(value).left(60).leftJustified(60, QLatin1Char(' '));
}

bool clsMasterCook::IsStartOfRecipe(const QString& record) {
    return record == QLatin1String("                     *  Exported from  MasterCook  *");
}

bool clsMasterCook::IsSeparatorLine(const QString& record) {
    return record == QLatin1String("                   - - - - - - - - - - - - - - - - - -");
}
