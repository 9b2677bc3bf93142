// The settings file's text as the store writes it is the text Qt's settings class writes and
// reads: peers and earlier builds read the same file through it.
#include "platform/files/inifile.h"
#include "tests/support/testregistry.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
}  // namespace

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheSettingsClass_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Settings/EXPLODE_RATE" << "250";
        QTest::newRow("blanks in the name") << "Settings/Show Tips at Startup" << "1";
        QTest::newRow("letters beyond ASCII") << "Settings/Crème" << "Crème brûlée — 100 % 🍋";
        QTest::newRow("name beyond Latin-1") << "Settings/Café€" << "x";
        QTest::newRow("empty") << "Settings/InstallDir" << "";
        QTest::newRow("comma, semicolon, equals") << "Settings/LIST" << "a, b; c=d";
        QTest::newRow("end blanks") << "Settings/PAD" << "  padded ";
        QTest::newRow("quotes and backslashes") << "Settings/PATH" << "C:\\Program Files\\\"Pantrova\"";
        QTest::newRow("line breaks and tabs") << "Settings/TEXT" << "one\r\ntwo\tthree";
        QTest::newRow("control letter before a digit") << "Settings/CTRL" << QString("a\x01" "1b");
        QTest::newRow("starts with @") << "Settings/AT" << "@Invalid()";
        QTest::newRow("general section") << "TOP" << "general";
        QTest::newRow("section named general") << "General/KEY" << "in a section";
        QTest::newRow("name with a slash") << "CLSID/{1234-AB}/InprocServer32" << "/usr/lib/librezeptor.so";
    }
    // A value written here reads back through QSettings as written, and the line is the one
    // QSettings writes for it; what QSettings wrote reads back here.
    void sameAsTheSettingsClass() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString theirs = dir.filePath("theirs.ini");
        {
            QSettings settings(theirs, QSettings::IniFormat);
            settings.setValue(key, text);
        }
        IniFile ours;
        ours.setValue(key, text);
        QCOMPARE(ours.bytes(), readAll(theirs));
        QCOMPARE(IniFile(readAll(theirs)).value(key), std::optional<QString>(text));
        QCOMPARE(IniFile(readAll(theirs)).keys(), QStringList{key});
        const QString mine = dir.filePath("mine.ini");
        QVERIFY(writeAll(mine, ours.bytes()));
        QSettings settings(mine, QSettings::IniFormat);
        QCOMPARE(settings.value(key).toString(), text);
    }

    // A file written by hand or by the settings class: every value read as the settings class
    // reads it, and lines not changed written back as they were.
    void readAsTheSettingsClass() {
        const QByteArray text = "\xef\xbb\xbf; a comment\r\n[Settings]\r\nEXPLODE_RATE = 250 \r\nQuoted=\"a, b\" ; note\r\n"
                                "List=a, b\r\nEsc=\\x41\\101\\t|\r\nAt=@@x\r\nBytes=@ByteArray(raw)\r\nNoEquals\r\n"
                                "[General]\r\nTop=1\r\n[Settings]\r\nEXPLODE_RATE=300\r\n"
                                "[Other%20Place]\r\nKey=\"multi\nline\"\r\n";
        QTemporaryDir dir;
        const QString path = dir.filePath("hand.ini");
        QVERIFY(writeAll(path, text));
        QSettings settings(path, QSettings::IniFormat);
        const IniFile ini(text);
        QStringList theirKeys = settings.allKeys();
        QStringList ourKeys = ini.keys();
        theirKeys.sort();
        ourKeys.sort();
        QCOMPARE(ourKeys, theirKeys);
        for (const QString& key : theirKeys)
            QCOMPARE(ini.value(key), std::optional<QString>(settings.value(key).toString()));
        IniFile changed(text);
        changed.setValue("Settings/New", "n");
        changed.remove("Other Place");
        QVERIFY(!changed.contains("Other Place/Key"));
        QVERIFY2(changed.bytes().contains("Quoted=\"a, b\" \nList=a, b\nEsc=\\x41\\101\\t|\n"), changed.bytes());
        QCOMPARE(changed.value("Settings/EXPLODE_RATE"), std::optional<QString>("300"));
        QCOMPARE(changed.value("Settings/New"), std::optional<QString>("n"));
    }
};
PANTROVA_TEST(TestIniFile)
#include "tst_inifile.moc"
