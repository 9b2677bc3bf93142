/*
 * Turns free text into file names. Safe replaces characters that could lead out of a folder, Fit
 * shortens a stem to a byte limit, and UniqueInRun uses Fit to give each owner its own name within
 * a folder. UniqueInRun does not call Safe, so the caller cleans the stem first. Its names live in
 * memory for the life of the process; the disk is not looked at.
 */
#include "filename.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QTextBoundaryFinder>

namespace FileName {

QString Safe(const QString& text) {
    QString name = text;
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) c = QLatin1Char('_');
    // Only the leading run of dots changes: "..a.b" becomes "__a.b".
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
        if (bytes > room) break;
        cut = next;
        last = next;
    }
    return stem.left(cut) + suffix;
}

namespace {
struct Folder {
    QHash<QString, QString> byOwner;  // owner -> name handed out
    QSet<QString> taken;              // names handed out, case-folded
};
}  // namespace

QString UniqueInRun(const QString& folder, const QString& owner, const QString& stem, const QString& suffix) {
    static QMutex mutex;
    static QHash<QString, Folder> folders;
    const QMutexLocker lock(&mutex);
    Folder& names = folders[QDir::cleanPath(QDir(folder).absolutePath())];
    // An owner that asks again gets its first name back, even with another stem.
    if (const auto found = names.byOwner.constFind(owner); found != names.byOwner.cend()) return found.value();
    QString name = Fit(stem, suffix);
    // The number is part of the suffix, so Fit shortens the stem to make room: a second owner of
    // "Soup" gets "Soup (2).pdf".
    for (int n = 2; names.taken.contains(name.toCaseFolded()); ++n)
        name = Fit(stem, QStringLiteral(" (%1)").arg(n) + suffix);
    names.byOwner.insert(owner, name);
    names.taken.insert(name.toCaseFolded());
    return name;
}

}  // namespace FileName
