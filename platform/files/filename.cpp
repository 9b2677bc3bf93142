/*
 * Makes file names from free text and shares them out among owners. Safe cleans a text and Fit
 * shortens a stem to a byte limit; neither looks at other names. Settle builds on Fit in two
 * passes: names that can stand as they are go out first, then the remaining owners get a tag
 * hashed from their key. Nothing is kept between calls, so the names depend on the claims alone.
 */
#include "filename.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace FileName {

QString Safe(const QString& text) {
    QString name = text;
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) c = QLatin1Char('_');
    for (QChar& c : name) {
        if (c != QLatin1Char('.')) break;
        c = QLatin1Char('_');
    }
    return name.isEmpty() ? QStringLiteral("_") : name;
}

QString Fit(const QString& stem, const QString& suffix, int maxBytes) {
    const int room = maxBytes - int(suffix.toUtf8().size());
    if (int(stem.toUtf8().size()) <= room) return stem + suffix;
    // Cut at the last character boundary (a letter with its accents, a surrogate pair) that
    // still fits.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, stem);
    qsizetype cut = 0;
    qsizetype bytes = 0;
    qsizetype last = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        bytes += stem.mid(last, next - last).toUtf8().size();
        // With room for 4 bytes, "aéé" (1 + 2 + 2) is cut after the first é.
        if (bytes > room) break;
        cut = next;
        last = next;
    }
    return stem.left(cut) + suffix;
}

QHash<QString, QString> Settle(const QVector<Claim>& claims, const QString& suffix) {
    struct Entry {
        Claim claim;
        QString plain;
        bool whole = false;  // exact and not shortened
    };
    QVector<Entry> entries;
    QHash<QString, QVector<int>> alike;  // folded plain name -> the whole entries that give it
    QSet<QString> owners;
    for (const Claim& c : claims) {
        // The first claim of an owner counts; later ones with the same key are passed over.
        if (owners.contains(c.owner)) continue;
        owners.insert(c.owner);
        Entry e{c, Fit(c.stem, suffix), false};
        e.whole = c.exact && e.plain == c.stem + suffix;
        // Grouped by case-folded name: exact "Soup" and "soup" make a list of two, so both fail
        // the size test below and are tagged.
        if (e.whole) alike[e.plain.toCaseFolded()] << int(entries.size());
        entries << e;
    }

    QHash<QString, QString> names;
    QSet<QString> taken;  // folded names given
    QVector<int> tagged;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& e = entries.at(i);
        const QString key = e.plain.toCaseFolded();
        if (e.whole && alike.value(key).size() == 1) {
            names.insert(e.claim.owner, e.plain);
            taken.insert(key);
        } else {
            tagged << i;
        }
    }
    // In the order of the owners' keys, so that the rare longer tag falls the same way each run.
    std::sort(tagged.begin(), tagged.end(),
              [&](int a, int b) { return entries.at(a).claim.owner < entries.at(b).claim.owner; });
    for (int i : tagged) {
        const Claim& c = entries.at(i).claim;
        const QString hash =
            QString::fromLatin1(QCryptographicHash::hash(c.owner.toUtf8(), QCryptographicHash::Sha1).toHex());
        QString name;
        // Eight digits first, then 12, 16 and so on up to all 40 while the name is taken. The tag
        // is part of the suffix, so Fit cuts the stem and not the tag.
        for (int digits = 8; digits <= hash.size(); digits += 4) {
            name = Fit(c.stem, QStringLiteral(" [") + hash.left(digits) + QStringLiteral("]") + suffix);
            if (!taken.contains(name.toCaseFolded())) break;
        }
        names.insert(c.owner, name);
        taken.insert(name.toCaseFolded());
    }
    return names;
}

}  // namespace FileName
