#include "modStalePick.h"

#include "platform/windows/msgbox.h"

#include <QStringList>

namespace modStalePick {

void SayGone(const QString& kind, const QString& name, const QString& place, const QString& shownBy) {
    QStringList words = kind.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& w : words) w[0] = w[0].toUpper();
    const QString where = place.isEmpty() ? QStringLiteral("stored") : QStringLiteral("in the ") + place;
    MsgBox(QStringLiteral("The ") + kind + QLatin1Char(' ') + name + QStringLiteral(" is no longer ") + where +
               QStringLiteral(": it was renamed or deleted in another window or program after ") + shownBy +
               QStringLiteral(" showed it."),
           vbOKOnly + vbInformation, words.join(QLatin1Char(' ')) + QStringLiteral(" Not Found"));
}

}  // namespace modStalePick
