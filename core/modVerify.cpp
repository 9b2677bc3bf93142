#include "modVerify.h"

#include "platform/msgbox.h"

namespace modVerify {
QString SqlQuote(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return quoted;
}

QString LikeLiteral(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString TypedName(const QString& text) { return text.trimmed(); }

bool NameFits(const QString& name, const QString& kind, int maxLength) {
    if (name.size() <= maxLength) return true;
    MsgBox(kind + QStringLiteral(" names can be up to ") + QString::number(maxLength) +
               QStringLiteral(" characters in length."),
           vbOKOnly + vbExclamation);
    return false;
}
}  // namespace modVerify
