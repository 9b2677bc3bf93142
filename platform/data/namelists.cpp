#include "namelists.h"
#include "namecolumns.h"

namespace ado {

QStringList ListedNames(const QString& text) {
    QStringList names;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString name = TrimmedName(piece);
        if (!name.isEmpty()) names.append(name);
    }
    return names;
}

QString NameListText(const QString& text) {
    const QStringList names = ListedNames(text);
    if (names.isEmpty()) return QString();
    const QString written = TrimmedName(text);
    return written.split(QLatin1Char(',')) == names ? written : names.join(QStringLiteral(", "));
}

}  // namespace ado
