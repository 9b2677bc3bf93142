/*
 * Takes apart and rebuilds texts that list names between separators. NameListText rebuilds from
 * what ListedNames gives. ListEdited walks the pieces itself, since it must keep the blanks and
 * empty pieces that ListedNames drops. No call leaves anything behind for the next.
 */
#include "namelists.h"
#include "namecolumns.h"

#include <QSet>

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
    // "Dinner,Breakfast" splits into exactly its names and stays as written; "Pies,,Cakes" splits
    // into three pieces against two names and becomes "Pies, Cakes".
    return written.split(QLatin1Char(',')) == names ? written : names.join(QStringLiteral(", "));
}

QString ListEdited(const QString& text, const QString& separator, const std::function<QString(const QString&)>& edit, bool once) {
    QStringList pieces = text.split(separator);
    QList<bool> kept;
    QSet<QString> listed;
    bool changed = false;
    for (QString& piece : pieces) {
        const QString name = TrimmedName(piece);
        if (name.isEmpty()) {
            kept << true;
            continue;
        }
        const QString into = edit(name);
        // Keyed by the new spelling, not the old: with once, renaming Cakes to pies in
        // "Pies,Cakes" drops the second entry.
        const bool stays = !into.isEmpty() && !(once && listed.contains(NameKey(into)));
        kept << stays;
        if (!stays) {
            changed = true;
            continue;
        }
        if (once) listed.insert(NameKey(into));
        if (into != name) {
            // the blanks around the name stay as they were written
            const qsizetype at = piece.indexOf(name);
            piece.replace(at, name.size(), into);
            changed = true;
        }
    }
    if (!changed) return text;
    QString result;
    bool first = true;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!kept[i]) continue;
        if (!first) result += separator;
        result += pieces[i];
        first = false;
    }
    return result;
}

}  // namespace ado
