#include "core/modEffects.h"

#include "platform/data/programfolder.h"
#include "platform/base/vb.h"
#include "platform/files/wholefile.h"

#include <QDir>

namespace modEffects {

namespace {
bool isDigitAt(const QString& s, int position1) {
    const QChar c = s.at(position1 - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
}  // namespace

QString MakeTempFileName() {
    // The caller owns the file.
    return WholeFile::NewFileName(QDir::tempPath() + QStringLiteral("/VBNXXXXXX.tmp"));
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
