/*
 * Turns a word into its first letter and three digits, filled from the left over a "000" padding.
 */
#include "SoundexCode.h"

namespace {
QChar digitFor(QChar c) {
    switch (c.unicode()) {
    case 'B': case 'F': case 'P': case 'V': return QLatin1Char('1');
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z': return QLatin1Char('2');
    case 'D': case 'T': return QLatin1Char('3');
    case 'L': return QLatin1Char('4');
    case 'M': case 'N': return QLatin1Char('5');
    case 'R': return QLatin1Char('6');
    default: return QChar();
    }
}
}  // namespace

QString SoundexCode(const QString& word) {
    if (word.isEmpty()) return QStringLiteral("000 ");
    QString code = QString(word.at(0).toUpper()) + QStringLiteral("000");
    QChar previous = word.at(0).toUpper();
    int next = 1;
    for (int i = 1; i < word.size() && next < 4; ++i) {
        const QChar c = word.at(i).toUpper();
        if (c == previous) continue;
        // Only a repeated letter is skipped, not a repeated digit: "Jack" gives J220, as C and K
        // both add a 2, while "Letter" gives L360, its second T being dropped.
        const QChar digit = digitFor(c);
        if (!digit.isNull()) code[next++] = digit;
        previous = c;
    }
    return code;
}
