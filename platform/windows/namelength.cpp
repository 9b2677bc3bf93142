/*
 * Measures a name in UTF-16 units, so a character outside the basic plane counts as two, and
 * reports an overlong one through MsgBox.
 */
#include "namelength.h"

#include "msgbox.h"

namespace NameLength {

bool Fits(const QString& name, const QString& kind, int maxLength) {
    if (name.size() <= maxLength) return true;
    MsgBox(kind + QStringLiteral(" names can be up to ") + QString::number(maxLength) + QStringLiteral(" characters in length."),
           vbOKOnly + vbExclamation);
    return false;
}

}  // namespace NameLength
