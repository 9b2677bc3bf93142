#include "clsCalendar.h"

#include "platform/inputbox.h"
#include "platform/msgbox.h"
#include "platform/vberror.h"
#include "core/clsCommunications.h"
#include "core/modGlobals.h"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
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
// A text value as calendar readers take it: a backslash, comma or semicolon would otherwise
// be read as an escape or a separator.
QString escaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// One property line: the value escaped, or, when it holds a line break, in quoted-printable
// form (line breaks as =0D=0A) so it stays on one line of the file.
QByteArray propertyLine(const char* label, const QString& value) {
    if (!value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n')))
        return QByteArray(label) + ':' + escaped(value).toUtf8();
    QString normalized = escaped(value);
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray encoded;
    for (const char ch : normalized.toUtf8()) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\n') {
            encoded += "=0D=0A";
        } else if (b == '=' || b < 0x20 || b >= 0x7f) {
            encoded += '=' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
        } else {
            encoded += char(b);
        }
    }
    return QByteArray(label) + ";ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:" + encoded;
}

// A line of the file ended by CR LF, folded so that no physical line passes 75 octets: each
// continuation starts with one blank, which readers drop. A fold never splits a UTF-8
// character, a quoted-printable "=XX" or a backslash escape.
QByteArray folded(const QByteArray& line) {
    constexpr int Limit = 75;
    QByteArray out;
    int start = 0;
    int room = Limit;
    while (line.size() - start > room) {
        int cut = start + room;
        const auto unitStart = [&](int i) {
            const auto b = static_cast<unsigned char>(line.at(i));
            if ((b & 0xC0) == 0x80) return false;  // inside a UTF-8 character
            if (i >= 1 && line.at(i - 1) == '=') return false;
            if (i >= 2 && line.at(i - 2) == '=') return false;
            if (i >= 1 && line.at(i - 1) == '\\') {
                // An escape's backslash stands alone before its character (an even run of
                // backslashes before it is escapes of their own).
                int run = 0;
                for (int k = i - 1; k >= start && line.at(k) == '\\'; --k) ++run;
                if (run % 2 == 1) return false;
            }
            return true;
        };
        while (cut > start + 1 && !unitStart(cut)) --cut;
        out += line.mid(start, cut - start) + "\r\n ";
        start = cut;
        room = Limit - 1;  // the blank that opens the continuation counts
    }
    out += line.mid(start) + "\r\n";
    return out;
}
}  // namespace

QByteArray clsCalendar::FileBytes() const {
    QByteArray out;
    out += folded("BEGIN:VCALENDAR");
    out += folded("VERSION:1.0");
    out += folded("BEGIN:VEVENT");
    out += folded(propertyLine("SUMMARY", Summary));
    out += folded(propertyLine("DESCRIPTION", Description));
    out += folded(propertyLine("LOCATION", Location));
    out += folded(propertyLine("ATTENDEE", Attendee));
    out += folded("DTSTART:" + ConvertTovCalDateTime(DTStart).toLatin1());
    out += folded("DTEND:" + ConvertTovCalDateTime(DTEnd).toLatin1());
    out += folded("DUE:" + ConvertTovCalDateTime(Due).toLatin1());
    out += folded("COMPLETED:" + ConvertTovCalDateTime(Completed).toLatin1());
    out += folded("DCREATED:" + ConvertTovCalDateTime(Created).toLatin1());
    out += folded("END:VEVENT");
    out += folded("END:VCALENDAR");
    return out;
}

bool clsCalendar::WriteData(const QString& eventName, bool createEvent) {
    const QString path = FilePathFor(eventName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(FileBytes()) < 0 || !file.commit())
        throw VbError(75, QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(path));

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
