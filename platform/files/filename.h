#pragma once
// A user's text (a title, a store name) as a file name that stays in the folder it is meant
// for: path separators, control characters and leading dots become "_"; empty text gives "_".
#include <QHash>
#include <QString>
#include <QVector>

namespace FileName {
QString Safe(const QString& text);

// The longest name one folder entry may have on the file systems the suite writes to, in bytes.
constexpr int NameMax = 255;

// stem + suffix, the stem shortened (between whole characters, never inside one) so that the
// name takes at most maxBytes bytes of UTF-8; the suffix (".pdf") always stays whole.
QString Fit(const QString& stem, const QString& suffix, int maxBytes = NameMax);

// Names that several owners keep in one folder from one run to the next, whichever of them
// writes first. A claim is an owner's key (owners that compare alike share one key), the stem
// of its name, and whether that stem shows the owner's own name unaltered (exact). An exact
// stem that needs no shortening gives stem + suffix; any other gives stem + " [tag]" + suffix
// (fitted as above), the tag taken from the owner's key alone (hex digits of its SHA-1: eight,
// or more where that name meets another), so an altered name never meets an unaltered one and
// keeps its name whatever other owners come and go. Exact stems alike but for letter case give
// tagged names too. Returns each owner's name by its key.
struct Claim {
    QString owner;
    QString stem;
    bool exact = false;
};
QHash<QString, QString> Settle(const QVector<Claim>& claims, const QString& suffix);
}  // namespace FileName
