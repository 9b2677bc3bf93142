#pragma once
// Whether text shown in columns lines up as the user sees it: every character of it has the
// same advance in the widget's font, whatever the machine's fonts say of themselves.
#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace columnfont {

// The characters of text (and of the narrowest and widest letters, the digits and the blank)
// whose advance differs from the blank's, each once; empty when all line up.
inline QString unequalAdvances(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    const qreal blank = metrics.horizontalAdvance(QLatin1Char(' '));
    QString odd;
    for (const QChar c : text + QStringLiteral("iIlW.mM0123456789 ")) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || odd.contains(c)) continue;
        if (!qFuzzyCompare(metrics.horizontalAdvance(c), blank)) odd += c;
    }
    return odd;
}

}  // namespace columnfont
