/*
 * Text helpers that work on copies, so the caller's string is left unchanged.
 */
#include "modFunctions.h"

#include <QStringList>

namespace modFunctions {

QString ProperCase(const QString& text) {
    QStringList pieces = text.split(QLatin1Char(' '));
    for (QString& piece : pieces) {
        // An empty piece stands for an extra blank and must stay in the list, or the join would
        // lose that blank.
        if (piece.isEmpty()) continue;
        piece = piece.left(1).toUpper() + piece.mid(1).toLower();
    }
    return pieces.join(QLatin1Char(' ')).trimmed();
}

QString SqlQuote(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return out;
}

}  // namespace modFunctions
