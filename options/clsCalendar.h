#pragma once
// clsCalendar: one event written as a vCalendar 1.0 file in the temporary folder, then opened
// with the desktop's program for calendar files or offered for e-mail.
#include <QDateTime>
#include <QString>

class clsCalendar {
public:
    QString Summary;
    QString Description;
    QString Location;
    QString Attendee;
    // Date-times start at the old platform's zero day, 30 December 1899 00:00:00.
    QDateTime DTStart = ZeroDate();
    QDateTime DTEnd = ZeroDate();
    QDateTime Due = ZeroDate();
    QDateTime Completed = ZeroDate();
    QDateTime Created = ZeroDate();

    static QDateTime ZeroDate();

    // "YYYYMMDDTHHMMSS" (and an optional "Z", universal time, read as 8 hours ahead) back to
    // a date-time. Outside text: anything but that exact form with a real date and time
    // raises a VbError naming the text; nothing is read from part of it.
    static QDateTime ConvertFromvCalDateTime(const QString& sDT);
    // A date-time as "YYYYMMDDTHHMMSS", local time, no zone letter.
    static QString ConvertTovCalDateTime(const QDateTime& dt);

    // The event's file name without its folder: characters a file name cannot hold become "_",
    // leading dots go, and an empty name becomes "Event"; ".vcs" follows.
    static QString FileNameFor(const QString& eventName);
    // The file for an event name: the temporary folder and FileNameFor.
    static QString FilePathFor(const QString& eventName);
    // The file's bytes: up to 14 lines of properties, each line ended by CR LF and at most 75
    // octets long; an empty text (Summary, Description, Location, Attendee) is left out.
    // A text value of printable ASCII without a semicolon or a blank at either end goes as it
    // is, nothing escaped, when it fits its line; any other is written quoted-printable in
    // UTF-8 (line breaks as =0D=0A), broken into lines by "=" soft line breaks. No line is
    // folded by a blank, so no reader can take a blank in or out of a value.
    QByteArray FileBytes() const;

    // Writes the file (replacing one of that name); with createEvent opens it with the
    // desktop's program for it (none set up: one sentence, and False); without, offers to
    // mail it. Throws when the file cannot be written. True when the file was written and,
    // with createEvent, handed to its program.
    bool WriteData(const QString& eventName, bool createEvent);
};
