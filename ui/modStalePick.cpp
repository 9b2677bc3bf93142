/*
 * Words and shows the two messages about an entry that is gone; both take their title from
 * notFound, and updating the window is left to the caller.
 */
#include "modStalePick.h"

#include "platform/windows/msgbox.h"

#include <QStringList>

namespace modStalePick {

namespace {
// "<Kind> Not Found", each word of the kind capitalised.
QString notFound(const QString& kind) {
    // Skipping empty parts means each word has a first letter to capitalise, even with doubled
    // spaces: "shopping list" gives "Shopping List Not Found".
    QStringList words = kind.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& w : words) w[0] = w[0].toUpper();
    return words.join(QLatin1Char(' ')) + QStringLiteral(" Not Found");
}
}  // namespace

void SayGone(const QString& kind, const QString& name, const QString& place, const QString& shownBy) {
    // The article is added here, so place comes without one: "recipe tree" reads "in the recipe
    // tree".
    const QString where = place.isEmpty() ? QStringLiteral("stored") : QStringLiteral("in the ") + place;
    MsgBox(QStringLiteral("The ") + kind + QLatin1Char(' ') + name + QStringLiteral(" is no longer ") + where +
               QStringLiteral(": it was renamed or deleted in another window or program after ") + shownBy +
               QStringLiteral(" showed it."),
           vbOKOnly + vbInformation, notFound(kind));
}

void SayNothingChanged(const QString& kind, const QString& name) {
    MsgBox(QStringLiteral("The ") + kind + QLatin1Char(' ') + name +
               QStringLiteral(" is no longer stored: another window or program renamed or deleted it since this "
                              "window showed it. Nothing was changed."),
           vbOKOnly + vbExclamation, notFound(kind));
}

}  // namespace modStalePick
