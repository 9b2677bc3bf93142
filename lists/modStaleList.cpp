/*
 * Checks that a list still exists before a window acts on it, and tells the user when it does not.
 */
#include "modStaleList.h"

#include "clsShopList.h"
#include "platform/windows/msgbox.h"

namespace modStaleList {

// True means the message was already shown, so the caller should not add its own.
bool GoneSinceShown(const QString& listName) {
    clsShopList list;
    if (list.Exists(listName)) return false;
    MsgBox(QStringLiteral("The list ") + listName +
               QStringLiteral(" is no longer saved: it was renamed or deleted in another window or program after this "
                              "window showed it. The lists are shown again as they are now."),
           vbOKOnly + vbInformation, QStringLiteral("List Not Found"));
    return true;
}

}  // namespace modStaleList
