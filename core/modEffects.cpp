#include "core/modEffects.h"

#include "platform/data/programfolder.h"
#include "platform/base/vb.h"
#include "platform/files/wholefile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>

namespace modEffects {

namespace {
bool isDigitAt(const QString& s, int position1) {
    const QChar c = s.at(position1 - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The copies handed to other programs, removed as the program ends.
struct HandedCopies {
    QStringList paths;
    ~HandedCopies() {
        for (const QString& path : paths) QFile::remove(path);
    }
};
HandedCopies& handedCopies() {
    static HandedCopies copies;
    return copies;
}
}  // namespace

QString TempFolder() {
    const QString folder = QDir::tempPath();
    return folder.isEmpty() ? QDir::cleanPath(qEnvironmentVariable("TMPDIR")) : folder;
}

QString MakeTempFileName(QString* why) {
    // The caller owns the file.
    const QString folder = QDir::tempPath();
    // A temporary folder that does not exist is named as "": the file would land in the root.
    if (folder.isEmpty()) {
        if (why) *why = QString::fromLocal8Bit(std::strerror(ENOENT));
        return QString();
    }
    const QString path = WholeFile::NewFileName(folder + QStringLiteral("/VBNXXXXXX.tmp"));
    if (path.isEmpty() && why) {
        // The name is not told why it could not be made: a byte written there tells.
        *why = WholeFile::WriteProblem(folder + QStringLiteral("/VBN.tmp"), 1);
        if (why->isEmpty()) *why = QStringLiteral("no new file can be made there");
    }
    return path;
}

void RemoveAtEnd(const QString& path) {
    if (!path.isEmpty() && !handedCopies().paths.contains(path)) handedCopies().paths << path;
}

void RemoveHandedCopies() {
    HandedCopies& copies = handedCopies();
    for (const QString& path : std::as_const(copies.paths)) QFile::remove(path);
    copies.paths.clear();
}

bool IsValidEmail(const QString& address) { return vb::Like(address, QStringLiteral("*@[A-Z,a-z,0-9]*.*")); }

QString FormatPhoneNumber(const QString& number) {
    using vb::Left;
    using vb::Mid;
    using vb::Right;
    const QString n = vb::Trim(number);
    switch (n.size()) {
    case 7:
        return Left(n, 3) + QLatin1Char('-') + Right(n, 4);
    case 8:
        // The fourth character is the separator being replaced; a digit there would be lost,
        // so such a text stays as typed.
        if (n.at(3) == QLatin1Char('-') || isDigitAt(n, 4)) return n;
        return Left(n, 3) + QLatin1Char('-') + Right(n, 4);
    case 10:
        return QLatin1Char('(') + Left(n, 3) + QStringLiteral(") ") + Mid(n, 4, 3) + QLatin1Char('-') + Right(n, 4);
    case 11:
        return QLatin1Char('(') + Left(n, 3) + QStringLiteral(") ") + Right(n, 8);
    case 12:
        // Characters 4 and 8 are the separators being replaced; digits there would be lost.
        if (isDigitAt(n, 4) || isDigitAt(n, 8)) return n;
        return QLatin1Char('(') + Left(n, 3) + QStringLiteral(") ") + Mid(n, 5, 3) + QLatin1Char('-') + Right(n, 4);
    case 13:
        return Left(n, 5) + QLatin1Char(' ') + Right(n, 8);
    default:
        return n;
    }
}

QString GetCommonAppDataPath(const QWidget* /*owner*/) { return CommonAppDataFolder(); }

}  // namespace modEffects
