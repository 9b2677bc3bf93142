#include "modStyle.h"

#include "core/modVerify.h"

namespace modStyle {

QStringList Split(const QString& style) {
    QStringList entries;
    for (const QString& entry : style.split(QLatin1Char(',')))
        if (!modVerify::TypedName(entry).isEmpty()) entries.append(entry);
    return entries;
}

QStringList Names(const QString& style) {
    QStringList names = Split(style);
    for (QString& name : names) name = modVerify::TypedName(name);
    return names;
}

QString ContainsPattern(const QString& text) {
    return QLatin1Char('%') + modVerify::LikeLiteral(text) + QLatin1Char('%');
}

}  // namespace modStyle
