#include "options/clsCalendar.h"
#include "options/clsMessages.h"
#include "platform/inputbox.h"
#include "platform/vberror.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QStringDecoder>
#include <QTest>
#include <QUrl>

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Stands in for the desktop: records the URLs it is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    explicit UrlCatcher(const QString& scheme) : m_scheme(scheme) {
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(m_scheme); }
public slots:
    void open(const QUrl& url) { opened << url; }
private:
    QString m_scheme;
};

// A stand-in for the desktop's xdg-email on PATH: records its arguments, one per line.
QStringList recordedMailArguments(const QString& folder) {
    QFile f(folder + "/xdg-email.args");
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
void writeMailRecorder(const QString& folder) {
    QFile f(folder + "/xdg-email");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1/xdg-email.args'; done\n")
                .arg(folder).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

class TestCalendar : public QObject {
    Q_OBJECT
private slots:
    void fileBytes() {
        clsCalendar c;
        c.Summary = QStringLiteral("Buy milk");
        c.Description = QStringLiteral("Dentist");
        c.DTStart = c.DTEnd = c.Due = QDateTime(QDate(2024, 1, 31), QTime(0, 0));
        c.Completed = QDateTime(QDate(2024, 2, 7), QTime(0, 0));
        c.Created = QDateTime(QDate(2024, 1, 31), QTime(14, 30, 5));
        QCOMPARE(c.FileBytes(), QByteArray("BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\n"
                                           "SUMMARY:Buy milk\r\nDESCRIPTION:Dentist\r\nLOCATION:\r\nATTENDEE:\r\n"
                                           "DTSTART:20240131T000000\r\nDTEND:20240131T000000\r\nDUE:20240131T000000\r\n"
                                           "COMPLETED:20240207T000000\r\nDCREATED:20240131T143005\r\n"
                                           "END:VEVENT\r\nEND:VCALENDAR\r\n"));
        // A fresh item: every line, the zero day.
        const QList<QByteArray> lines = clsCalendar().FileBytes().split('\n');
        QCOMPARE(lines.size(), 15);  // 14 lines and the empty rest after the last CR LF
        QCOMPARE(lines.at(7), QByteArray("DTSTART:18991230T000000\r"));
    }

    void lineBreaksStayInTheirLine_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("one line, escaped") << "a = b; c" << QByteArray("SUMMARY:a = b\\; c");
        QTest::newRow("CR LF") << "first\r\nEND:VEVENT" << QByteArray("SUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:first=0D=0AEND:VEVENT");
        QTest::newRow("CR LF, comma") << "a,b\r\nc" << QByteArray("SUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:a\\,b=0D=0Ac");
        QTest::newRow("bare LF, equals sign") << "a=1\nb" << QByteArray("SUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:a=3D1=0D=0Ab");
        QTest::newRow("bare CR, umlaut") << QString::fromUtf8("K\xc3\xa4se\rx") << QByteArray("SUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:K=C3=A4se=0D=0Ax");
    }
    void lineBreaksStayInTheirLine() {
        QFETCH(QString, value);
        QFETCH(QByteArray, line);
        clsCalendar c;
        c.Summary = value;
        const QList<QByteArray> lines = c.FileBytes().split('\n');
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines.at(3), line + '\r');
    }

    // Text values escape what a reader takes for separators and escapes; other characters,
    // colons and equals signs included, stand as they are.
    void textValuesEscaped_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("comma and semicolon") << "Milk, eggs; bread" << QByteArray("Milk\\, eggs\\; bread");
        QTest::newRow("backslash") << "C:\\temp\\" << QByteArray("C:\\\\temp\\\\");
        QTest::newRow("escape-looking text") << "a\\,b" << QByteArray("a\\\\\\,b");
        QTest::newRow("plain") << "Dentist at 10:30 = fine" << QByteArray("Dentist at 10:30 = fine");
    }
    void textValuesEscaped() {
        QFETCH(QString, value);
        QFETCH(QByteArray, line);
        clsCalendar c;
        c.Summary = c.Description = c.Location = c.Attendee = value;
        const QList<QByteArray> lines = c.FileBytes().split('\n');
        QCOMPARE(lines.at(3), "SUMMARY:" + line + '\r');
        QCOMPARE(lines.at(4), "DESCRIPTION:" + line + '\r');
        QCOMPARE(lines.at(5), "LOCATION:" + line + '\r');
        QCOMPARE(lines.at(6), "ATTENDEE:" + line + '\r');
    }

    // No physical line passes 75 octets: a long line goes on in lines that start with one blank,
    // and dropping each CR LF and its blank gives the line back. A fold never splits a UTF-8
    // character, a quoted-printable "=XX" or a backslash escape.
    void longLinesFolded_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("logical");  // the SUMMARY line unfolded
        const QString words = QStringLiteral("Shopping for the week: milk, eggs, flour; butter and sugar for the "
                                             "cake, apples, pears, bread, cheese; rice, beans, tomatoes, onions, "
                                             "garlic and a bunch of parsley from the market");
        QString escapedWords = words;
        escapedWords.replace(",", "\\,").replace(";", "\\;");
        QTest::newRow("228 octets") << words << ("SUMMARY:" + escapedWords.toUtf8());
        const QString umlauts = QString(100, QChar(0xE4));  // two octets each
        QTest::newRow("UTF-8") << umlauts << ("SUMMARY:" + umlauts.toUtf8());
        QTest::newRow("UTF-8 shifted") << "x" + umlauts << ("SUMMARY:x" + umlauts.toUtf8());
        const QString commas = QString(60, QLatin1Char(','));
        QTest::newRow("escapes") << commas << ("SUMMARY:" + QByteArray(60, '\\').replace("\\", "\\,"));
        QString qp;
        for (int i = 0; i < 30; ++i) qp += QStringLiteral("\u00e4\n");
        QByteArray qpBytes = "SUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:";
        for (int i = 0; i < 30; ++i) qpBytes += "=C3=A4=0D=0A";
        QTest::newRow("quoted-printable") << qp << qpBytes;
        QTest::newRow("75 octets stay whole") << QString(67, QLatin1Char('a')) << ("SUMMARY:" + QByteArray(67, 'a'));
    }
    void longLinesFolded() {
        QFETCH(QString, value);
        QFETCH(QByteArray, logical);
        clsCalendar c;
        c.Summary = value;
        const QByteArray bytes = c.FileBytes();
        QVERIFY(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
        QVERIFY(bytes.endsWith("END:VCALENDAR\r\n"));
        const QList<QByteArray> physical = bytes.chopped(2).split('\n');
        for (QByteArray line : physical) {
            QVERIFY(line.endsWith('\r') || line == physical.last());
            if (line.endsWith('\r')) line.chop(1);
            QVERIFY2(line.size() <= 75, line.constData());
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = utf8(line);
            QVERIFY2(!utf8.hasError(), line.constData());
            QVERIFY2(!line.endsWith('='), line.constData());
            QVERIFY2(line.size() < 2 || line.at(line.size() - 2) != '=', line.constData());
            int backslashes = 0;
            for (qsizetype k = line.size() - 1; k >= 0 && line.at(k) == '\\'; --k) ++backslashes;
            QVERIFY2(backslashes % 2 == 0, line.constData());
        }
        QByteArray unfolded = bytes;
        unfolded.replace("\r\n ", "");
        const QList<QByteArray> lines = unfolded.split('\n');
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines.at(3), logical + '\r');
        QCOMPARE(physical.size() > 14, logical.size() > 75);
    }

    void dateTimesBothWays_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("value");
        QTest::newRow("local") << "20240131T143005" << QDateTime(QDate(2024, 1, 31), QTime(14, 30, 5));
        QTest::newRow("universal") << "20240131T143005Z" << QDateTime(QDate(2024, 1, 31), QTime(6, 30, 5));
        QTest::newRow("blanks around") << "  20240131T143005 " << QDateTime(QDate(2024, 1, 31), QTime(14, 30, 5));
        QTest::newRow("Z across midnight") << "20240301T050000Z" << QDateTime(QDate(2024, 2, 29), QTime(21, 0, 0));
    }
    void dateTimesBothWays() {
        QFETCH(QString, text);
        QFETCH(QDateTime, value);
        QCOMPARE(clsCalendar::ConvertFromvCalDateTime(text), value);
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
            QVERIFY(e.description().contains(text.trimmed()));
        }
    }

    void fileNames_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Dentist" << "Dentist.vcs";
        QTest::newRow("empty") << "" << "Event.vcs";
        QTest::newRow("path") << "../../etc/passwd" << "_.._etc_passwd.vcs";
        QTest::newRow("all forbidden") << "a/b\\c:d*e?f\"g<h>i|j" << "a_b_c_d_e_f_g_h_i_j.vcs";
        QTest::newRow("control characters") << "a\tb\nc" << "a_b_c.vcs";
        QTest::newRow("only dots") << "..." << "Event.vcs";
        QTest::newRow("leading dots") << "..hidden" << "hidden.vcs";
        QTest::newRow("inner dots kept") << "Mr. Smith" << "Mr. Smith.vcs";
    }
    void fileNames() {
        QFETCH(QString, event);
        QFETCH(QString, file);
        QCOMPARE(clsCalendar::FileNameFor(event), file);
        QCOMPARE(QFileInfo(clsCalendar::FilePathFor(event)).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    }

    // The export stages the title and the stored body when the caller staged nothing, and
    // writes the same file again on a second export.
    void exportFromTheTable() {
        TestEnv env;
        UrlCatcher files(QStringLiteral("file"));
        env.exec("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES "
                 "('Dentist', 'Tuesday at 3', '2024-01-31', 1, 4)");
        const QString path = clsCalendar::FilePathFor(QStringLiteral("Dentist"));
        QFile::remove(path);
        for (int i = 0; i < 2; ++i) {
            clsMessages m;
            QVERIFY(m.ExportToOutlook(QStringLiteral("Dentist"), true, true));
        }
        QCOMPARE(files.opened.size(), 2);
        QCOMPARE(files.opened.last(), QUrl::fromLocalFile(path));
        const QByteArray bytes = readFile(path);
        const QString today = QDate::currentDate().toString("yyyyMMdd");
        QVERIFY(bytes.contains("SUMMARY:Tuesday at 3\r\nDESCRIPTION:Dentist\r\nLOCATION:\r\nATTENDEE:\r\n"));
        QVERIFY(bytes.contains(("DTSTART:" + today + "T000000\r\nDTEND:" + today + "T000000\r\nDUE:" + today +
                                "T000000\r\nCOMPLETED:" + QDate::currentDate().addDays(7).toString("yyyyMMdd") +
                                "T000000\r\nDCREATED:" + today + "T").toLatin1()));
        QVERIFY(env.boxes().isEmpty());

        // Staged values win over the table.
        clsMessages staged;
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
        qputenv("PATH", bin.path().toUtf8());
        env.exec("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES ('Party', 'Bring cake', 'None', 2, 4)");
        env.answer(answers);
        InputBoxService::clearLog();
        InputBoxService::scriptAnswers(addresses);
        clsMessages m;
        const bool exported = m.ExportToOutlook(QStringLiteral("Party"), false, false);
        qputenv("PATH", path);
        QVERIFY(exported);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QStringLiteral("Party.vcs was created.\r\nWould you like to sent it to someone? "));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Send Calendar Event"));
        QCOMPARE(env.boxes().first().style, vbYesNo + vbQuestion);
        QCOMPARE(InputBoxService::log().size(), addresses.size());
        if (!addresses.isEmpty()) {
            QCOMPARE(InputBoxService::log().first().prompt, QStringLiteral("What email address would you like to send it to?"));
            QCOMPARE(InputBoxService::log().first().title, QStringLiteral("Email Address"));
        }
        if (mails) {
            QTRY_COMPARE(recordedMailArguments(bin.path()).size(), 3);
            QCOMPARE(recordedMailArguments(bin.path()),
                     (QStringList{"--attach", clsCalendar::FilePathFor("Party"), "mailto:ann@example.org?Subject=Party"}));
        } else {
            QTest::qWait(50);
            QCOMPARE(recordedMailArguments(bin.path()), QStringList());
        }
        QVERIFY(readFile(clsCalendar::FilePathFor("Party")).startsWith("BEGIN:VCALENDAR\r\n"));
        QFile::remove(clsCalendar::FilePathFor("Party"));
    }

    // A file that cannot be written: the error report, nothing opened, False.
    void exportFailureReported() {
        TestEnv env;
        UrlCatcher files(QStringLiteral("file"));
        const QString blocker = clsCalendar::FilePathFor("Blocked");
        QFile::remove(blocker);
        QVERIFY(QDir().mkpath(blocker));  // a folder where the file should go
        clsMessages m;
        m.setSubject(QStringLiteral("Blocked"));
        QVERIFY(!m.ExportToOutlook(QStringLiteral("Blocked"), true, true));
        QDir(blocker).removeRecursively();
        QCOMPARE(files.opened.size(), 0);
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().first().text.endsWith(" (Occurred in Messages.ExportToOutlook)"));
    }
};
PANTROVA_TEST(TestCalendar)
#include "tst_calendar.moc"
