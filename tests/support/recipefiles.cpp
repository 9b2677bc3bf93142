/*
 * Builds recipe text in memory with bare "\n" line ends; write() turns these into the wanted line
 * end and encoding. The column helpers make body lines, which recipe() puts between header and end
 * line.
 */
#include "recipefiles.h"

#include "platform/files/textfile.h"

#include <QFile>

namespace mm {
QString ing(const QString& quantity, const QString& unit, const QString& text) {
    // With "1", "c" and "flour" this gives six blanks, "1", a blank, "c", two blanks, "flour": the
    // text starts at column 12. Longer values are not cut and push the rest to the right.
    return quantity.rightJustified(7, QLatin1Char(' ')) + QLatin1Char(' ') + unit.leftJustified(2, QLatin1Char(' ')) +
           QLatin1Char(' ') + text;
}

QString two(const QString& left, const QString& right) { return left.leftJustified(41, QLatin1Char(' ')) + right; }

QString recipe(const QString& title, const QStringList& body, const QString& categories, const QString& servings,
               const QString& end) {
    QStringList lines{QStringLiteral("---------- Recipe via Meal-Master (tm) v8.05"), QString(),
                      QStringLiteral("      Title: ") + title};
    // A null argument leaves its line out; an empty one keeps the label with no value.
    if (!categories.isNull()) lines << QStringLiteral(" Categories: ") + categories;
    if (!servings.isNull()) lines << QStringLiteral("   Servings: ") + servings;
    lines << QString();
    lines += body;
    lines << QString();
    if (!end.isNull()) lines << end << QString();
    return lines.join(QLatin1Char('\n'));
}

QString write(const QString& folder, const QString& name, const QString& text, const QByteArray& eol, bool windows1252) {
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    QString joined = text;
    // Text that already held "\r\n" would come out as "\r\r\n" with the default line end.
    joined.replace(QLatin1Char('\n'), QString::fromLatin1(eol));
    file.write(windows1252 ? TextFile::EncodeWindows1252(joined) : joined.toUtf8());
    return path;
}
}  // namespace mm
