#include "modFixedFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

namespace modFixedFont {

namespace {
QFont request(const QString& family) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);  // the platform's size
    if (!family.isEmpty()) font.setFamily(family);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

// The family chosen once, as the font machinery resolved it: the fonts installed do not
// change while a program runs.
QString chosenFamily() {
    for (const QString& family : {QString(), QStringLiteral("monospace")}) {
        const QFont font = request(family);
        if (EqualAdvances(font)) return QFontInfo(font).family();
    }
    // The families that say they are fixed-pitch first, then the rest; each is measured.
    QStringList flagged, others;
    for (const QString& family : QFontDatabase::families())
        (QFontDatabase::isFixedPitch(family) ? flagged : others) << family;
    for (const QString& family : flagged + others)
        if (EqualAdvances(request(family))) return family;
    return QString();  // no font of equal widths installed: the platform's is the nearest
}
}  // namespace

bool EqualAdvances(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char(' '));
    if (width <= 0) return false;
    for (char c = 0x21; c < 0x7f; ++c)
        if (!qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char(c)), width)) return false;
    return true;
}

QFont FixedPitchFont(qreal pointSize) {
    static const QString family = chosenFamily();
    QFont font = request(family);
    if (pointSize > 0) font.setPointSizeF(pointSize);
    return font;
}

}  // namespace modFixedFont
