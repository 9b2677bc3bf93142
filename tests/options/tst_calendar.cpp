/*
 * Checks the export of a calendar event, from the bytes of a single event to the offer to mail the
 * finished file. The format tests fill a clsCalendar, take FileBytes and compare them with literal
 * text, decode them again here, or hand them to two external readers whose printed properties
 * become a VcalReading. The export tests run clsMessages::ExportToOutlook inside a TestEnv, where
 * UrlCatcher receives the opened file URL and a small script on PATH records the mail call. They
 * touch state that belongs to the whole process or machine (the URL handler, PATH, the input box
 * log, files in the temporary folder), so they set it up before the export and put it back or
 * delete it afterwards.
 */
#include "options/clsCalendar.h"
#include "options/clsMessages.h"
#include "platform/windows/inputbox.h"
#include "platform/base/vberror.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QStringDecoder>
#include <QTest>
#include <QUrl>

namespace {

// A file that cannot be opened gives a marker instead of an empty array, so a failed comparison
// tells a missing file from an empty one.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Stands in for the desktop: records the URLs it is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival: the size tells how often something was opened, and the last entry
    // what was opened most recently.
    QList<QUrl> opened;
    explicit UrlCatcher(const QString& scheme) : m_scheme(scheme) {
        // The handler holds for the whole process and for this scheme alone. Qt finds the slot by
        // its name in text, so renaming open() without changing this string would still compile
        // but catch nothing.
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Hands the scheme back when the test's scope ends, also when a failed check returns early, so
    // that later tests do not run into this catcher.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(m_scheme); }
public slots:
    void open(const QUrl& url) { opened << url; }
private:
    // Remembered so that the destructor releases the same scheme the constructor took.
    QString m_scheme;
};

// A stand-in for the desktop's xdg-email on PATH: records its arguments, one per line.
QStringList recordedMailArguments(const QString& folder) {
    // The file does not exist until the script has run with at least one argument, so an empty
    // list means that no mail was recorded yet. Callers can therefore ask repeatedly while the
    // mail process is still starting.
    QFile f(folder + "/xdg-email.args");
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    // The script ends each argument with a line feed, so "a\nb\n" splits into "a", "b" and an
    // empty piece. Just that last piece is dropped; an empty argument in the middle stays visible.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
void writeMailRecorder(const QString& folder) {
    QFile f(folder + "/xdg-email");
    // A failed check here returns from this helper alone; the calling test goes on and has to
    // notice by other means.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The folder replaces %1, while %s is no place marker for arg() and reaches the shell's printf
    // unchanged. The script appends, so a second mail call would lengthen the list instead of
    // hiding behind the first.
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1/xdg-email.args'; done\n")
                .arg(folder).toUtf8());
    // Closing writes out the buffered text before the script can be run.
    f.close();
    // Without the execute permission the search along PATH would not accept the script as a
    // program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// "=XX" back to its octet; soft line breaks already removed.
QByteArray quotedPrintableDecoded(const QByteArray& encoded) {
    QByteArray decoded;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        // The two digits after "=" are taken together and skipped: in "a=3D1" the loop meets "="
        // at index 1, adds the octet 3D and goes on at index 4 with "1". An "=" with nothing
        // behind it adds nothing.
        if (encoded.at(i) == '=') {
            decoded += QByteArray::fromHex(encoded.mid(i + 1, 2));
            i += 2;
        } else {
            decoded += encoded.at(i);
        }
    }
    return decoded;
}

// What one reader understood of a calendar file: its properties by "COMPONENT.NAME".
struct VcalReading {
    // A QMap keeps its keys sorted, so two readings can be compared key by key whatever order the
    // reader printed them in.
    QMap<QString, QByteArray> fields;
    QString problem;  // empty when the reader read the file without complaint
};

// Runs a reader that prints one property a line, "COMPONENT.NAME", a tab, the value in hex,
// and "ERROR", a tab and a message for each complaint.
VcalReading runReader(const QString& program, const QStringList& arguments) {
    VcalReading reading;
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is also false when the program could not be started or runs beyond 60
    // seconds. The exit status is looked at before the exit code because the code means nothing
    // after a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        reading.problem = program + " " + arguments.join(' ') + " failed: " + process.errorString() + " " +
                          QString::fromUtf8(process.readAllStandardError());
        return reading;
    }
    // The output ends with a line feed, which leaves an empty last piece; empty lines are skipped
    // for that reason.
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        const QList<QByteArray> parts = line.split('\t');
        // Complaints are gathered rather than ending the loop, so the failure message shows all of
        // them. A property met twice is a complaint too, since inserting it again would silently
        // replace the first value. Hex keeps tabs and line breaks in a value from being mistaken
        // for the separators, and value(1) yields an empty array when the tab is absent.
        if (parts.first() == "ERROR")
            reading.problem += QString::fromUtf8(line) + "; ";
        else if (reading.fields.contains(QString::fromUtf8(parts.first())))
            reading.problem += "read twice: " + QString::fromUtf8(parts.first()) + "; ";
        else
            reading.fields.insert(QString::fromUtf8(parts.first()), QByteArray::fromHex(parts.value(1)));
    }
    return reading;
}

VcalReading readWithLibical(const QString& path) {
    // The path is compiled in. When it is empty the reading comes back with a problem, so the test
    // that asked fails with that text instead of passing without having read anything.
    const QString reader = QStringLiteral(PANTROVA_VCAL_READER);
    if (reader.isEmpty())
        return {{}, "libical's vCalendar parser (libical-dev, installed by scripts/deps.sh) was not found "
                    "when the tests were built"};
    return runReader(reader, {path});
}

VcalReading readWithVobject(const QString& path) {
    const QString script = QStringLiteral(PANTROVA_VOBJECT_SCRIPT);
    // Debian's python first: another python on PATH may lack Debian's python3-vobject.
    QString failures;
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        // Only an absolute path can be checked for existence beforehand; the bare name is left to
        // the search along PATH.
        if (python.startsWith('/') && !QFileInfo::exists(python)) continue;
        QProcess probe;
        probe.start(python, {"-c", "import vobject"});
        // The import is tried on its own first, so an interpreter without the module leads to the
        // next candidate, with its error text kept for the final message.
        if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
            failures += python + ": " + QString::fromUtf8(probe.readAllStandardError()).trimmed() + "; ";
            continue;
        }
        // The first interpreter that can import the module decides the result. If the script then
        // fails, that is reported as the reader's problem and the other interpreter is not tried.
        return runReader(python, {script, path});
    }
    return {{}, "python3-vobject (installed by scripts/deps.sh) cannot be imported: " + failures};
}

// Every field the reader gave back equals what was written, and none is missing or extra.
void compareFields(const QMap<QString, QByteArray>& read, const QMap<QString, QByteArray>& expected,
                   const char* reader) {
    // Going through the expected fields first gives a message that names the lost or changed
    // property. A failed check leaves this function only, so a caller with more to do has to ask
    // whether the test has failed.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(read.contains(it.key()), qPrintable(QString("%1 lost %2").arg(reader, it.key())));
        QVERIFY2(read.value(it.key()) == it.value(),
                 qPrintable(QString("%1 read %2 as \"%3\", written \"%4\"")
                                .arg(reader, it.key(), QString::fromUtf8(read.value(it.key())), QString::fromUtf8(it.value()))));
    }
    // After the loop only extra properties can still differ. Both key lists come out sorted, so
    // comparing them as lists is enough.
    QCOMPARE(QStringList(read.keys()), QStringList(expected.keys()));
}

}  // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data supplies the rows for
// the test of the same name, and QFETCH reads the columns by the names given there.
class TestCalendar : public QObject {
    Q_OBJECT
private slots:
    // Compares whole files, which pins the order of the properties and the CR LF line ends.
    // Attendee is left unset here, and no ATTENDEE line is expected.
    void fileBytes() {
        clsCalendar c;
        c.Summary = QStringLiteral("Buy milk");
        c.Description = QStringLiteral("Dentist");
        c.DTStart = c.DTEnd = c.Due = QDateTime(QDate(2024, 1, 31), QTime(0, 0));
        c.Completed = QDateTime(QDate(2024, 2, 7), QTime(0, 0));
        // The single-digit seconds show that the numbers are padded: 14:30:05 has to appear as
        // T143005.
        c.Created = QDateTime(QDate(2024, 1, 31), QTime(14, 30, 5));
        c.Location = QStringLiteral("Main St 4");
        QCOMPARE(c.FileBytes(), QByteArray("BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\n"
                                           "SUMMARY:Buy milk\r\nDESCRIPTION:Dentist\r\nLOCATION:Main St 4\r\n"
                                           "DTSTART:20240131T000000\r\nDTEND:20240131T000000\r\nDUE:20240131T000000\r\n"
                                           "COMPLETED:20240207T000000\r\nDCREATED:20240131T143005\r\n"
                                           "END:VEVENT\r\nEND:VCALENDAR\r\n"));
        // A fresh item: no empty text (a reader would take the next line for its value), the
        // zero day.
        QCOMPARE(clsCalendar().FileBytes(),
                 QByteArray("BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nDTSTART:18991230T000000\r\n"
                            "DTEND:18991230T000000\r\nDUE:18991230T000000\r\nCOMPLETED:18991230T000000\r\n"
                            "DCREATED:18991230T000000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
    }

    // CR LF, a bare LF and a bare CR must all come out as =0D=0A. In the first row a raw line
    // break would let "END:VEVENT" stand as a line of its own and close the event early. Once a
    // value is quoted-printable its own equals sign has to become =3D, as the third row shows.
    void lineBreaksStayInTheirLine_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("CR LF") << "first\r\nEND:VEVENT" << QByteArray("SUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:first=0D=0AEND:VEVENT");
        QTest::newRow("CR LF, comma") << "a,b\r\nc" << QByteArray("SUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:a,b=0D=0Ac");
        QTest::newRow("bare LF, equals sign") << "a=1\nb" << QByteArray("SUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:a=3D1=0D=0Ab");
        QTest::newRow("bare CR, umlaut") << QString::fromUtf8("K\xc3\xa4se\rx") << QByteArray("SUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:K=C3=A4se=0D=0Ax");
    }
    void lineBreaksStayInTheirLine() {
        QFETCH(QString, value);
        QFETCH(QByteArray, line);
        clsCalendar c;
        c.Summary = value;
        const QList<QByteArray> lines = c.FileBytes().split('\n');
        // Eleven lines when only the summary is set: three opening lines, the summary, five dates
        // and two closing lines. The twelfth piece is the empty one after the last line feed.
        QCOMPARE(lines.size(), 12);
        // The summary is the fourth line, index 3. Splitting at the line feed leaves the carriage
        // return on it, so it is added to the expected text.
        QCOMPARE(lines.at(3), line + '\r');
    }

    // Nothing is escaped with a backslash: printable ASCII goes as it is, and what a reader
    // would take for a separator or trim is written quoted-printable.
    void textValuesAsTheyAre_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("value_line");  // after "SUMMARY"
        const QByteArray qp = ";ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:";
        QTest::newRow("comma") << "Milk, eggs, bread" << QByteArray(":Milk, eggs, bread");
        QTest::newRow("backslash") << "C:\\temp\\" << QByteArray(":C:\\temp\\");
        // The semicolon alone forces the encoding here, and it is the only character rewritten;
        // the backslashes still go through as they are.
        QTest::newRow("escape-looking text") << "a\\,b\\;c\\\\" << (qp + "a\\,b\\=3Bc\\\\");
        // Without a declared encoding an equals sign has no special meaning, so it stays raw in a
        // plain value.
        QTest::newRow("colon, equals sign, quotes") << "Dentist at 10:30 = \"fine\"" << QByteArray(":Dentist at 10:30 = \"fine\"");
        QTest::newRow("semicolon") << "eggs; bread" << (qp + "eggs=3B bread");
        // Just the outermost blank at each end is encoded. The second leading blank is no longer
        // at the edge once "=20" stands before it.
        QTest::newRow("blanks at both ends") << "  eggs " << (qp + "=20 eggs=20");
        QTest::newRow("one blank") << " " << (qp + "=20");
        QTest::newRow("tab") << "a\tb" << (qp + "a=09b");
        QTest::newRow("beyond ASCII") << QString::fromUtf8("Cr\xc3\xa8me 100 %") << (qp + "Cr=C3=A8me 100 %");
    }
    void textValuesAsTheyAre() {
        QFETCH(QString, value);
        QFETCH(QByteArray, value_line);
        clsCalendar c;
        // One value goes into all four text properties, so a property that skipped the shared
        // treatment would show. The fixed positions 3 to 6 also pin their order.
        c.Summary = c.Description = c.Location = c.Attendee = value;
        const QList<QByteArray> lines = c.FileBytes().split('\n');
        QCOMPARE(lines.at(3), "SUMMARY" + value_line + '\r');
        QCOMPARE(lines.at(4), "DESCRIPTION" + value_line + '\r');
        QCOMPARE(lines.at(5), "LOCATION" + value_line + '\r');
        QCOMPARE(lines.at(6), "ATTENDEE" + value_line + '\r');
    }

    // No physical line passes 75 octets, and none is folded by a blank: a value too long for
    // its line is written quoted-printable and broken by "=" soft line breaks, which never
    // split a character or an "=XX"; no line opens or ends with a blank.
    void longValuesBrokenSoftly_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("quotedPrintable");
        const QString words = QStringLiteral("Shopping for the week: milk, eggs, flour and butter and sugar for the "
                                             "cake, apples, pears, bread, cheese, rice, beans, tomatoes, onions, "
                                             "garlic and a bunch of parsley from the market");
        QTest::newRow("228 octets of words") << words << true;
        const QString umlauts = QString(100, QChar(0xE4));
        QTest::newRow("UTF-8") << umlauts << true;
        // The extra "x" moves every following character by one place, so line breaks fall at
        // different points within the encoded letters than in the row before.
        QTest::newRow("UTF-8 shifted") << "x" + umlauts << true;
        QTest::newRow("no blank at all") << QString(300, QLatin1Char('a')) << true;
        QTest::newRow("blanks only") << QString(100, QLatin1Char(' ')) << true;
        QString lines;
        for (int i = 0; i < 30; ++i) lines += QStringLiteral("\u00e4\r\n");
        QTest::newRow("line breaks") << lines << true;
        // "SUMMARY:" takes 8 octets, so 67 letters make a line of exactly 75 and stay plain; the
        // next row's 68 letters make 76 and must be encoded.
        QTest::newRow("75 octets stay plain") << QString(67, QLatin1Char('a')) << false;
        QTest::newRow("76 octets") << QString(68, QLatin1Char('a')) << true;
        // Each character becomes four "=XX" groups, twelve places that have to stay together on
        // one line.
        QTest::newRow("characters of four octets") << QString::fromUtf8("\xf0\x9f\x8d\xb0").repeated(40) << true;
    }
    void longValuesBrokenSoftly() {
        QFETCH(QString, value);
        QFETCH(bool, quotedPrintable);
        clsCalendar c;
        c.Summary = value;
        const QByteArray bytes = c.FileBytes();
        QVERIFY(bytes.startsWith("BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nSUMMARY"));
        QVERIFY(bytes.endsWith("\r\nDTSTART:18991230T000000\r\n"
                               "DTEND:18991230T000000\r\nDUE:18991230T000000\r\nCOMPLETED:18991230T000000\r\n"
                               "DCREATED:18991230T000000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
        // The last piece must be empty, which proves that the file ends with a line feed. Taking
        // it off leaves the real lines only.
        QList<QByteArray> physical = bytes.split('\n');
        QCOMPARE(physical.takeLast(), QByteArray());
        QByteArray summary;
        // Cuts off the three opening lines and the seven lines from DTSTART to END:VCALENDAR. In a
        // file of 11 lines that leaves one summary line; each soft break adds another.
        for (QByteArray line : physical.mid(3, physical.size() - 3 - 7)) {
            QVERIFY(line.endsWith('\r'));
            // The carriage return goes first, so the limit of 75 counts the line without its line
            // end.
            line.chop(1);
            QVERIFY2(line.size() <= 75, line.constData());
            QVERIFY2(!line.isEmpty() && !line.startsWith(' ') && !line.endsWith(' '), line.constData());
            // char may be signed, in which case octets from 0x80 up would be negative and pass the
            // comparison without the cast.
            for (const char ch : line) QVERIFY2(static_cast<unsigned char>(ch) < 0x80, line.constData());
            const bool soft = line.endsWith('=');
            if (soft) line.chop(1);
            // An "=XX" and a character's octets stay on one line.
            QVERIFY2(!line.endsWith('=') && (line.size() < 2 || line.at(line.size() - 2) != '='), line.constData());
            // A new decoder for each line carries nothing over from the one before, so a character
            // continued on the next line counts as an error there. The property's head adds only
            // ASCII: "=QU" and "=UT" hold no hex digits and decode to nothing.
            QStringDecoder utf8(QStringDecoder::Utf8);
            (void)utf8.decode(quotedPrintableDecoded(line));
            QVERIFY2(!utf8.hasError(), line.constData());
            summary += line;
            // A line without a trailing "=" ends the value. If that came too early, the
            // comparisons below would find the text short.
            if (!soft) break;
        }
        const QByteArray qpHead = "SUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:";
        QCOMPARE(summary.startsWith(qpHead), quotedPrintable);
        // Eleven lines is the file without soft breaks. There must be more exactly when the
        // value's UTF-8 length plus the 8 octets of "SUMMARY:" passes 75.
        QCOMPARE(physical.size() > 11, value.toUtf8().size() + 8 > 75);
        if (!quotedPrintable) {
            QCOMPARE(summary, "SUMMARY:" + value.toUtf8());
            return;
        }
        // Soft breaks were removed while joining, so decoding what follows the head has to give
        // the original text exactly.
        QCOMPARE(QString::fromUtf8(quotedPrintableDecoded(summary.mid(qpHead.size()))), value);
    }

    // The file read back by two vCalendar 1.0 readers that share no code with ours or with each
    // other: libical's vCalendar parser and python3-vobject. Each must give every field back
    // exactly, with every line break as CR LF.
    void readersReadEveryFieldBack_data() {
        QTest::addColumn<QStringList>("texts");  // summary, description, location, attendee
        const QString dessert = QString::fromUtf8("Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e \xe2\x80\x94 100 %");
        QString long300;
        while (long300.size() < 300) long300 += QStringLiteral("Whisk the yolks, sugar; cream \\ vanilla \"gently\" = ");
        long300.truncate(300);
        QString unbroken(300, QLatin1Char('x'));
        // One letter beyond ASCII in the middle of a text without blanks, so the line breaker
        // meets a two-octet character with no word boundary near it.
        unbroken[150] = QChar(0xE9);
        QTest::newRow("commas") << QStringList{"Milk, eggs, bread", "a,b,,c,", ",", "ann@example.org, bob@example.org"};
        QTest::newRow("semicolons") << QStringList{"eggs; bread", ";a;;b;", "; ;", "a ; b"};
        // These texts look like escapes. A writer that added backslashes, or a value stored so
        // that a reader removed them, would change the result.
        QTest::newRow("backslashes") << QStringList{"C:\\temp\\", "\\,\\;\\\\\\n\\N", "\\", "a\\"};
        // The literal text "=0D=0A" must come back as those six characters and not as a line
        // break.
        QTest::newRow("quotes and signs") << QStringList{"\"quoted\" 'single'", "a=b:c=3D", "=0D=0A", "<ann@example.org>"};
        QTest::newRow("beyond ASCII") << QStringList{dessert, QString::fromUtf8("K\xc3\xa4se \xf0\x9f\x8d\xb0 \xe2\x82\xac"), dessert, QString()};
        QTest::newRow("300 characters") << QStringList{long300, unbroken, long300.toUpper(), QString(300, QLatin1Char(' '))};
        QTest::newRow("several lines") << QStringList{"Zeile 1\r\nZeile 2\r\nZeile 3", "\r\nfirst empty\r\n\r\n", "end\r\n", "a \r\n b"};
        QTest::newRow("blanks at the ends") << QStringList{" lead", "trail ", "  both  ", "\tTab"};
    }
    void readersReadEveryFieldBack() {
        QFETCH(QStringList, texts);
        clsCalendar c;
        c.Summary = texts.at(0);
        c.Description = texts.at(1);
        c.Location = texts.at(2);
        c.Attendee = texts.at(3);
        c.DTStart = QDateTime(QDate(2024, 1, 31), QTime(9, 15, 0));
        c.DTEnd = QDateTime(QDate(2024, 1, 31), QTime(10, 0, 0));
        c.Due = QDateTime(QDate(2024, 2, 1), QTime(0, 0, 0));
        c.Completed = QDateTime(QDate(2024, 2, 7), QTime(23, 59, 59));
        c.Created = QDateTime(QDate(2023, 12, 30), QTime(14, 30, 5));
        QTemporaryDir dir;
        const QString path = dir.filePath("event.vcs");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(c.FileBytes());
        // The readers are separate processes, so the text has to be on disk before they start.
        file.close();

        QMap<QString, QByteArray> expected{
            {"VCALENDAR.VERSION", "1.0"},
            {"VEVENT.SUMMARY", texts.at(0).toUtf8()},
            {"VEVENT.DESCRIPTION", texts.at(1).toUtf8()},
            {"VEVENT.LOCATION", texts.at(2).toUtf8()},
            {"VEVENT.ATTENDEE", texts.at(3).toUtf8()},
            {"VEVENT.DTSTART", "20240131T091500"},
            {"VEVENT.DTEND", "20240131T100000"},
            {"VEVENT.DUE", "20240201T000000"},
            {"VEVENT.COMPLETED", "20240207T235959"},
            {"VEVENT.DCREATED", "20231230T143005"},
        };
        // An empty text is not written; a reader has nothing for it.
        for (auto it = expected.begin(); it != expected.end();) it = it.value().isEmpty() ? expected.erase(it) : std::next(it);
        const VcalReading libical = readWithLibical(path);
        QVERIFY2(libical.problem.isEmpty(), qPrintable(libical.problem));
        compareFields(libical.fields, expected, "libical");
        // A failed check inside compareFields returned only from there. Without this line the test
        // would go on to the second reader and pile its messages on the first failure.
        if (QTest::currentTestFailed()) return;
        const VcalReading vobject = readWithVobject(path);
        QVERIFY2(vobject.problem.isEmpty(), qPrintable(vobject.problem));
        compareFields(vobject.fields, expected, "vobject");
    }

    void dateTimesBothWays_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("value");
        QTest::newRow("local") << "20240131T143005" << QDateTime(QDate(2024, 1, 31), QTime(14, 30, 5));
        // A trailing Z marks universal time, which is turned into local time. The expected values
        // are eight hours earlier, 14:30:05 to 06:30:05, so they hold where local time is eight
        // hours behind UTC on these dates.
        QTest::newRow("universal") << "20240131T143005Z" << QDateTime(QDate(2024, 1, 31), QTime(6, 30, 5));
        QTest::newRow("blanks around") << "  20240131T143005 " << QDateTime(QDate(2024, 1, 31), QTime(14, 30, 5));
        // Eight hours back from 05:00 on March 1 is 21:00 on the day before, which in 2024 is
        // February 29.
        QTest::newRow("Z across midnight") << "20240301T050000Z" << QDateTime(QDate(2024, 2, 29), QTime(21, 0, 0));
    }
    void dateTimesBothWays() {
        QFETCH(QString, text);
        QFETCH(QDateTime, value);
        QCOMPARE(clsCalendar::ConvertFromvCalDateTime(text), value);
        // Writing gives local time without a Z, so the rows with a Z cannot return to their text
        // and are checked in one direction only.
        if (!text.trimmed().endsWith('Z')) QCOMPARE(clsCalendar::ConvertTovCalDateTime(value), text.trimmed());
    }

    void malformedDateTimesRefused_data() {
        QTest::addColumn<QString>("text");
        for (const char* bad : {"", "2024", "20240131", "20240131T1430", "20240131 143005", "2024013IT143005",
                                "20241301T000000", "20240230T000000", "20240131T246000", "20240131T143005ZZ",
                                "20240131T143005X", "x20240131T143005", "+2024013T143005", "20240131T14300５"})
            QTest::newRow(bad) << QString::fromUtf8(bad);
    }
    void malformedDateTimesRefused() {
        QFETCH(QString, text);
        try {
            const QDateTime got = clsCalendar::ConvertFromvCalDateTime(text);
            QFAIL(qPrintable("read as " + got.toString(Qt::ISODate)));
        } catch (const VbError& e) {
            QCOMPARE(e.number(), VbError::TypeMismatch);
            // The message has to quote the refused text so the user can find it. For the empty row
            // this holds for any message, and the error number above is the real check.
            QVERIFY(e.description().contains(text.trimmed()));
        }
    }

    void fileNames_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Dentist" << "Dentist.vcs";
        QTest::newRow("empty") << "" << "Event.vcs";
        // Leading dots are dropped and each slash becomes an underscore: "../../etc/passwd" loses
        // its first two dots, then "/../etc/passwd" turns into "_.._etc_passwd".
        QTest::newRow("path") << "../../etc/passwd" << "_.._etc_passwd.vcs";
        QTest::newRow("all forbidden") << "a/b\\c:d*e?f\"g<h>i|j" << "a_b_c_d_e_f_g_h_i_j.vcs";
        QTest::newRow("control characters") << "a\tb\nc" << "a_b_c.vcs";
        // Nothing is left once the dots are dropped, so the same default name is used as for an
        // empty title.
        QTest::newRow("only dots") << "..." << "Event.vcs";
        QTest::newRow("leading dots") << "..hidden" << "hidden.vcs";
        QTest::newRow("inner dots kept") << "Mr. Smith" << "Mr. Smith.vcs";
    }
    void fileNames() {
        QFETCH(QString, event);
        QFETCH(QString, file);
        QCOMPARE(clsCalendar::FileNameFor(event), file);
        // The file must lie directly in the temporary folder, whatever separators the event's name
        // contained.
        QCOMPARE(QFileInfo(clsCalendar::FilePathFor(event)).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    }

    // The export stages the title and the stored body when the caller staged nothing, and
    // writes the same file again on a second export.
    void exportFromTheTable() {
        TestEnv env;
        UrlCatcher files(QStringLiteral("file"));
        // The stored date is deliberately far from the current day: the export is expected to use
        // today's date and not this one.
        env.exec("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES "
                 "('Dentist', 'Tuesday at 3', '2024-01-31', 1, 4)");
        const QString path = clsCalendar::FilePathFor(QStringLiteral("Dentist"));
        // Removes what an earlier run may have left, so the first pass has to create the file and
        // the second has to replace it.
        QFile::remove(path);
        for (int i = 0; i < 2; ++i) {
            clsMessages m;
            QVERIFY(m.ExportToOutlook(QStringLiteral("Dentist"), true, true));
        }
        QCOMPARE(files.opened.size(), 2);
        QCOMPARE(files.opened.last(), QUrl::fromLocalFile(path));
        const QByteArray bytes = readFile(path);
        const QString today = QDate::currentDate().toString("yyyyMMdd");
        // The body ends up as the summary and the title as the description, not the other way
        // round.
        QVERIFY(bytes.contains("SUMMARY:Tuesday at 3\r\nDESCRIPTION:Dentist\r\nDTSTART:"));
        // Start, end and due are today at midnight, and completed is seven days later. For the
        // creation time only the day is compared, because the time of day differs from run to run.
        QVERIFY(bytes.contains(("DTSTART:" + today + "T000000\r\nDTEND:" + today + "T000000\r\nDUE:" + today +
                                "T000000\r\nCOMPLETED:" + QDate::currentDate().addDays(7).toString("yyyyMMdd") +
                                "T000000\r\nDCREATED:" + today + "T").toLatin1()));
        QVERIFY(env.boxes().isEmpty());

        // Staged values win over the table.
        clsMessages staged;
        // The staged subject also decides the file's name: the file is looked for under "Other
        // name" although the call still passes "Dentist".
        staged.setSubject(QStringLiteral("Other name"));
        staged.setBody(QStringLiteral("Staged body"));
        QVERIFY(staged.ExportToOutlook(QStringLiteral("Dentist"), true, true));
        QVERIFY(readFile(clsCalendar::FilePathFor("Other name")).contains("SUMMARY:Staged body\r\n"));
        QFile::remove(path);
        QFile::remove(clsCalendar::FilePathFor("Other name"));
    }

    void exportOffersMail_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("addresses");
        // The number of mails expected, which also selects between waiting for the recorder and
        // checking that it stayed silent.
        QTest::addColumn<int>("mails");
        QTest::newRow("No") << QList<int>{vbNo} << QStringList{} << 0;
        QTest::newRow("Yes, no address") << QList<int>{vbYes} << QStringList{""} << 0;
        QTest::newRow("Yes, an address") << QList<int>{vbYes} << QStringList{"ann@example.org"} << 1;
    }
    void exportOffersMail() {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, addresses);
        QFETCH(int, mails);
        TestEnv env;
        QTemporaryDir bin;
        writeMailRecorder(bin.path());
        const QByteArray path = qgetenv("PATH");
        // PATH holds nothing but the recorder's folder during the export, so a real xdg-email
        // cannot be started. The script itself names its shell by a full path and does not need
        // PATH to find it.
        qputenv("PATH", bin.path().toUtf8());
        env.exec("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES ('Party', 'Bring cake', 'None', 2, 4)");
        env.answer(answers);
        // The input box log outlives a test, so it is emptied before its size is used as a count.
        InputBoxService::clearLog();
        InputBoxService::scriptAnswers(addresses);
        clsMessages m;
        const bool exported = m.ExportToOutlook(QStringLiteral("Party"), false, false);
        // Restored before the first check that follows, because a failed check returns at once and
        // would leave the shortened PATH to later tests.
        qputenv("PATH", path);
        QVERIFY(exported);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QStringLiteral("Party.vcs was created.\r\nWould you like to sent it to someone? "));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Send Calendar Event"));
        QCOMPARE(env.boxes().first().style, vbYesNo + vbQuestion);
        // One input box per scripted address: none after No, one after Yes, even when the answer
        // given is empty.
        QCOMPARE(InputBoxService::log().size(), addresses.size());
        if (!addresses.isEmpty()) {
            QCOMPARE(InputBoxService::log().first().prompt, QStringLiteral("What email address would you like to send it to?"));
            QCOMPARE(InputBoxService::log().first().title, QStringLiteral("Email Address"));
        }
        if (mails) {
            // The mail program runs as its own process and may finish after the export returns, so
            // the record is polled until its three lines are there.
            QTRY_COMPARE(recordedMailArguments(bin.path()).size(), 3);
            QCOMPARE(recordedMailArguments(bin.path()),
                     (QStringList{"--attach", clsCalendar::FilePathFor("Party"), "mailto:ann@example.org?Subject=Party"}));
        } else {
            // There is no event to wait for when nothing should happen; the pause gives a wrongly
            // started process time to leave its trace.
            QTest::qWait(50);
            QCOMPARE(recordedMailArguments(bin.path()), QStringList());
        }
        // The calendar file is created whatever the answer about mailing was.
        QVERIFY(readFile(clsCalendar::FilePathFor("Party")).startsWith("BEGIN:VCALENDAR\r\n"));
        QFile::remove(clsCalendar::FilePathFor("Party"));
    }

    // A file that cannot be written: the error report, nothing opened, False.
    void exportFailureReported() {
        TestEnv env;
        UrlCatcher files(QStringLiteral("file"));
        const QString blocker = clsCalendar::FilePathFor("Blocked");
        // An older file of that name would keep mkpath from making the folder.
        QFile::remove(blocker);
        QVERIFY(QDir().mkpath(blocker));  // a folder where the file should go
        clsMessages m;
        m.setSubject(QStringLiteral("Blocked"));
        QVERIFY(!m.ExportToOutlook(QStringLiteral("Blocked"), true, true));
        // Cleared away before the remaining checks, so that if one fails the folder does not stay
        // behind in the temporary folder.
        QDir(blocker).removeRecursively();
        QCOMPARE(files.opened.size(), 0);
        QCOMPARE(env.boxes().size(), 1);
        // Only the ending is compared, since the first part of the message is not fixed by this
        // test.
        QVERIFY(env.boxes().first().text.endsWith(" (Occurred in Messages.ExportToOutlook)"));
    }

    // An event the disk cannot take keeps the older file: told, nothing opened, False.
    void exportOnFullDisk_data() { addFullDiskRows(40); }
    void exportOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        UrlCatcher files(QStringLiteral("file"));
        // The export goes to the temporary folder, looked at whole: one that nothing else writes.
        const testsupport::OwnTempFolder temp;
        const OlderFile older(clsCalendar::FilePathFor("Party"), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        clsMessages m;
        m.setSubject(QStringLiteral("Party"));
        // Starts as true so that the check below can pass only if the export itself returned
        // False.
        bool exported = true;
        {
            // The limit lasts for this block alone. It has to be lifted before the checks, which
            // read files and may need to write messages of their own.
            FileSizeLimit disk(room);
            exported = m.ExportToOutlook(QStringLiteral("Party"), true, true);
        }
        QVERIFY(!exported);
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        QCOMPARE(files.opened.size(), 0);
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().first().text.endsWith(" (Occurred in Messages.ExportToOutlook)"));
    }
};
// The classes with Q_OBJECT are declared in this .cpp, so their generated code has to be included
// after them, as the last line does.
PANTROVA_TEST(TestCalendar)
#include "tst_calendar.moc"
