#include "modStyle.h"

#include "platform/vb.h"

namespace modStyle {

QStringList Split(const QString& style) {
    QStringList entries;
    for (const QString& entry : style.split(QLatin1Char(',')))
        if (!vb::Trim(entry).isEmpty()) entries.append(entry);
    return entries;
}

QStringList Names(const QString& style) {
    QStringList names = Split(style);
    for (QString& name : names) name = vb::Trim(name);
    return names;
}

QString ContainsPattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

}  // namespace modStyle
