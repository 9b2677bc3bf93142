#include "clsCalendar.h"

#include "platform/windows/inputbox.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vberror.h"
#include "platform/files/wholefile.h"
#include "core/clsCommunications.h"
#include "core/modGlobals.h"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

QDateTime clsCalendar::ZeroDate() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0)); }

QDateTime clsCalendar::ConvertFromvCalDateTime(const QString& sDT) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})([0-9]{2})([0-9]{2})T([0-9]{2})([0-9]{2})([0-9]{2})(Z?)$"));
    const QString text = sDT.trimmed();
    const QRegularExpressionMatch m = form.match(text);
    const auto refuse = [&] {
        return VbError(VbError::TypeMismatch,
                       QStringLiteral("\"%1\" is not a calendar date-time (YYYYMMDDTHHMMSS)").arg(text));
    };
    if (!m.hasMatch()) throw refuse();
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) throw refuse();
    QDateTime result(date, time);
    if (!m.captured(7).isEmpty()) result = result.addSecs(-8 * 3600);
    return result;
}

QString clsCalendar::ConvertTovCalDateTime(const QDateTime& dt) {
    return dt.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('T') + dt.time().toString(QStringLiteral("HHmmss"));
}

QString clsCalendar::FileNameFor(const QString& eventName) {
    QString name;
    name.reserve(eventName.size());
    for (const QChar c : eventName) {
        const bool bad = c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += bad ? QLatin1Char('_') : c;
    }
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    if (name.isEmpty()) name = QStringLiteral("Event");
    return name + QStringLiteral(".vcs");
}

QString clsCalendar::FilePathFor(const QString& eventName) {
    return QDir(QDir::tempPath()).filePath(FileNameFor(eventName));
}

namespace {
constexpr int LineLimit = 75;  // octets on one line of the file, its CR LF not counted

// vCalendar 1.0 escapes nothing in a single text value, so a value goes as it is when every
// reader is sure to take it back whole: printable ASCII that fits its line. Anything else is
// written quoted-printable: a line break, a character beyond ASCII (vCalendar 1.0 text is
// ASCII unless a charset is named), a semicolon (readers take it for the separator of a
// compound value and drop the blanks after it), a blank at either end (readers trim it), or a
// line too long (the soft line breaks of quoted-printable are joined the same way by every
// reader, while a fold of plain text is unfolded with or without its blank, reader by reader).
bool plainValue(const QByteArray& line, const QString& value) {
    if (line.size() > LineLimit) return false;
    if (value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '))) return false;
    for (const QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == QLatin1Char(';')) return false;
    return true;
}

// The value's characters in quoted-printable form, one piece per character (a character's
// octets stay together on a line); every line break is CR LF, written =0D=0A.
QList<QByteArray> quotedPrintablePieces(const QString& value) {
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QList<QByteArray> pieces;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            pieces << QByteArray("=0D=0A");
            continue;
        }
        const bool pair = c.isHighSurrogate() && i + 1 < text.size();
        const QByteArray utf8 = QString(text.constData() + i, pair ? 2 : 1).toUtf8();
        if (pair) ++i;
        QByteArray piece;
        for (const char ch : utf8) {
            const auto b = static_cast<unsigned char>(ch);
            if (b >= 0x20 && b <= 0x7e && b != '=' && b != ';')
                piece += char(b);
            else
                piece += '=' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
        }
        pieces << piece;
    }
    return pieces;
}

// One property as lines of the file, each ended by CR LF and at most 75 octets long. A text
// without a character is left out, which every reader takes for an empty one: a property with
// nothing after its colon makes some readers (libical's) take the next line for its value.
QByteArray propertyLines(const char* label, const QString& value) {
    if (value.isEmpty()) return {};
    const QByteArray plain = QByteArray(label) + ':' + value.toUtf8();
    if (plainValue(plain, value)) return plain + "\r\n";

    const QList<QByteArray> pieces = quotedPrintablePieces(value);
    QByteArray out;
    QByteArray line = QByteArray(label) + ";ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:";
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QByteArray piece = pieces.at(i);
        const bool last = i + 1 == pieces.size();
        // Readers trim a blank that opens the value, ends it or opens a line.
        if (piece == " " && (i == 0 || last)) piece = "=20";
        // The "=" of a soft line break needs its place, except on the value's last line.
        if (line.size() + piece.size() > LineLimit - (last ? 0 : 1)) {
            out += line + "=\r\n";
            line.clear();
        }
        if (piece == " " && line.isEmpty()) piece = "=20";
        line += piece;
    }
    return out + line + "\r\n";
}
}  // namespace

QByteArray clsCalendar::FileBytes() const {
    QByteArray out;
    out += "BEGIN:VCALENDAR\r\n";
    out += "VERSION:1.0\r\n";
    out += "BEGIN:VEVENT\r\n";
    out += propertyLines("SUMMARY", Summary);
    out += propertyLines("DESCRIPTION", Description);
    out += propertyLines("LOCATION", Location);
    out += propertyLines("ATTENDEE", Attendee);
    out += "DTSTART:" + ConvertTovCalDateTime(DTStart).toLatin1() + "\r\n";
    out += "DTEND:" + ConvertTovCalDateTime(DTEnd).toLatin1() + "\r\n";
    out += "DUE:" + ConvertTovCalDateTime(Due).toLatin1() + "\r\n";
    out += "COMPLETED:" + ConvertTovCalDateTime(Completed).toLatin1() + "\r\n";
    out += "DCREATED:" + ConvertTovCalDateTime(Created).toLatin1() + "\r\n";
    out += "END:VEVENT\r\n";
    out += "END:VCALENDAR\r\n";
    return out;
}

bool clsCalendar::WriteData(const QString& eventName, bool createEvent) {
    const QString path = FilePathFor(eventName);
    const QString why = WholeFile::Write(path, FileBytes());
    if (!why.isEmpty())
        throw VbError(75, QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(path), why);

    if (createEvent) {
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
        MsgBox(QStringLiteral("No program is set up to open calendar files, so ") + QDir::toNativeSeparators(path) +
                   QStringLiteral(" was written but not opened."),
               vbExclamation, QStringLiteral("Calendar Event"));
        return false;
    }
    modGlobals::MsgResult = MsgBox(eventName + QStringLiteral(".vcs was") + QStringLiteral(" created.") +
                                       QStringLiteral("\r\n") + QStringLiteral("Would you like to sent it to someone? "),
                                   vbYesNo + vbQuestion, QStringLiteral("Send Calendar Event"));
    if (modGlobals::MsgResult == vbYes) {
        const QString address = InputBox(QStringLiteral("What email address would you like to send it to?"),
                                         QStringLiteral("Email Address"), QString());
        if (!address.isEmpty()) clsCommunications().SendEmail(address, eventName, QString(), path);
    }
    return true;
}
