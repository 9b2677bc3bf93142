// The tip of the day and the About box.
#include "platform/data/settingsstore.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/frmTip.h"
#include "core/modGlobals.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// WriteOnly empties a file that already exists. A failing QVERIFY leaves this helper only, not the
// test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QString showAtStartup() {
    // The marker keeps a setting that was never stored apart from one stored with any real value.
    return SettingsStore::value("Settings", "Show Tips at Startup").value_or("<absent>");
}
}  // namespace

// The windows are driven through their own controls and methods, and the results are read from
// labels, settings and the global tip list.
class TestTipAndAbout : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before each test and each data row. Form_Load appends to the global
    // list, so tips of an earlier test would otherwise stay and spoil the counts.
    void init() { modGlobals::TipList.clear(); }

    void notFoundText() {
        TestEnv env(false);
        frmTip tip;
        // Form_Load succeeds without a tip file: the window opens and shows the advice instead.
        QVERIFY(tip.Form_Load());
        const QByteArray expected =
            "That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY.TXT using NotePad "
            "with 1 tip per line. Then place it in the same directory as the application. ";
        // Compared as bytes, so the line breaks and the blank at the end count as well.
        QCOMPARE(tip.lblTipText->text().toUtf8(), expected);
        QVERIFY(modGlobals::TipList.isEmpty());
        // Next Tip then shows nothing new.
        tip.cmdNextTip->click();
        QCOMPARE(tip.lblTipText->text().toUtf8(), expected);
    }

    // CR LF, CR and LF each end a line, and CR LF counts once. A line end at the very end of the
    // file adds no empty tip, but an empty line between two others is kept as one.
    void lines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\nthree\r\n") << QStringList{"one", "two", "three"};
        QTest::newRow("CR only") << QByteArray("one\rtwo") << QStringList{"one", "two"};
        QTest::newRow("LF only") << QByteArray("one\ntwo\n") << QStringList{"one", "two"};
        QTest::newRow("empty line is a tip") << QByteArray("one\r\n\r\nthree") << QStringList{"one", "", "three"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        // These single bytes are not valid UTF-8, so they have to be read as Windows-1252, where
        // 0x96 is the dash. In the next row the two bytes C3 A8 must become one letter.
        QTest::newRow("Windows-1252") << QByteArray("Cr\xe8me br\xfbl\xe9\x96quick\r\n")
                                      << QStringList{QString::fromUtf8("Crème brûlé–quick")};
        QTest::newRow("UTF-8") << QByteArray("Cr\xc3\xa8me\r\n") << QStringList{QString::fromUtf8("Crème")};
    }
    void lines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, tips);
        QCOMPARE(frmTip::ReadTipLines(bytes), tips);
    }

    // Every opening appends the file again; draws choose among all entries.
    void loadingTwice() {
        TestEnv env(false);
        writeFile(env.folder() + "/TIPOFDAY.TXT", "alpha\r\nbeta\r\ngamma\r\n");
        frmTip first;
        QVERIFY(first.Form_Load());
        frmTip second;
        QVERIFY(second.Form_Load());
        // Three lines read by two openings make six entries; duplicates are kept.
        QCOMPARE(modGlobals::TipList.size(), 6);
        // A fixed seed makes the draws the same on each run, so the result does not hang on
        // chance.
        second.Seed(7);
        QSet<int> drawn;
        for (int i = 0; i < 200; ++i) {
            second.NextTip();
            // CurrentTip() counts from 1 while the list counts from 0: tip 6 is entry 5.
            QVERIFY(second.CurrentTip() >= 1 && second.CurrentTip() <= 6);
            drawn.insert(second.CurrentTip());
            QCOMPARE(second.lblTipText->text(), modGlobals::TipList.at(second.CurrentTip() - 1));
        }
        // With even draws, the chance that 200 of them miss one of six entries is far below one in
        // a billion.
        QCOMPARE(drawn.size(), 6);
    }

    // An empty, binary or absurdly large file is damaged: the window says what it says when
    // there is no file, and leaves the file as it is.
    void damagedFileToldAsMissing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // The length is passed because the bytes contain zeros; without it the array would end at
        // the first one, after 8 bytes.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR tip text", 24);
        // Each line is 25 bytes and a good tip in itself, so only the size can be the reason for
        // refusal. The loop ends at 41944 lines, 1048600 bytes, just over the 1048576 of one MiB.
        QByteArray huge;
        while (huge.size() <= 1024 * 1024) huge += "Keep your knives sharp.\r\n";
        QTest::newRow("larger than any tip list") << huge;
    }
    void damagedFileToldAsMissing() {
        QFETCH(QByteArray, bytes);
        TestEnv env(false);
        writeFile(env.folder() + "/TIPOFDAY.TXT", bytes);
        frmTip tip;
        QVERIFY(tip.Form_Load());
        QVERIFY(modGlobals::TipList.isEmpty());
        // The list stays empty and the label gets the same text as with no file, so the user sees
        // one message for both cases.
        QCOMPARE(tip.lblTipText->text(), frmTip::NotFoundText());
        QFile file(env.folder() + "/TIPOFDAY.TXT");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read again from the disk to show that the refused file was not rewritten.
        QCOMPARE(file.readAll(), bytes);
    }

    // The tip editor writes "TIPOFDAY.txt": the window reads that same file.
    void nameCaseIgnored() {
        TestEnv env(false);
        writeFile(env.folder() + "/TIPOFDAY.txt", "only tip\r\n");
        // The path comes back with the name as it is spelled on the disk, which matters where file
        // names are case-sensitive.
        QCOMPARE(frmTip::TipsFile(), env.folder() + "/TIPOFDAY.txt");
        frmTip tip;
        QVERIFY(tip.Form_Load());
        QCOMPARE(tip.lblTipText->text(), QString("only tip"));
    }

    void importAppends() {
        TestEnv env(false);
        writeFile(env.folder() + "/TIPOFDAY.TXT", "own\r\n");
        // A separate folder, so the imported file is not the window's own tip file.
        QTemporaryDir other;
        writeFile(other.path() + "/TIPOFDAY.txt", "imported one\r\nimported two\r\n");
        frmTip tip;
        QVERIFY(tip.Form_Load());
        tip.ImportFrom(other.path() + "/TIPOFDAY.txt");
        // Imported tips go behind those already loaded, in the order of their file.
        QCOMPARE(modGlobals::TipList, (QStringList{"own", "imported one", "imported two"}));
        tip.ImportFrom(other.path() + "/missing.txt");
        // A file that does not exist adds nothing and leaves the three entries alone.
        QCOMPARE(modGlobals::TipList.size(), 3);
        QFile own(env.folder() + "/TIPOFDAY.TXT");
        QVERIFY(own.open(QIODevice::ReadOnly));
        // Importing changes the list in memory only; the window's own file keeps its content.
        QCOMPARE(own.readAll(), QByteArray("own\r\n"));
    }

    // The setting holds the window back only at start-up, that is while the main window is not
    // shown, and only when it is 0. An absent setting counts as yes, and opening from the menu
    // disregards it.
    void startupSwitch_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("mainShown");
        QTest::addColumn<bool>("opens");
        QTest::newRow("start-up, 0") << "0" << false << false;
        QTest::newRow("start-up, absent") << "" << false << true;
        QTest::newRow("start-up, 1") << "1" << false << true;
        QTest::newRow("menu, 0") << "0" << true << true;
    }
    void startupSwitch() {
        QFETCH(QString, stored);
        QFETCH(bool, mainShown);
        QFETCH(bool, opens);
        TestEnv env(false);
        if (!stored.isEmpty()) SettingsStore::setValue("Settings", "Show Tips at Startup", stored);
        frmMain main;
        if (mainShown) {
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
        }
        // QPointer turns null by itself when the window is deleted, so it serves both for an
        // opening that was refused and for the closing below.
        QPointer<frmTip> tip = frmTip::Open(&main);
        QCOMPARE(bool(tip), opens);
        if (!opens) {
            QCOMPARE(showAtStartup(), QString("0"));
            return;
        }
        QVERIFY(tip->isVisible());
        // Opening ticks the box and stores 1, even in the menu row where 0 was stored before.
        QVERIFY(tip->chkLoadTipsAtStartup->isChecked());
        QCOMPARE(showAtStartup(), QString("1"));
        tip->chkLoadTipsAtStartup->click();
        // The click is stored at once, without waiting for OK.
        QCOMPARE(showAtStartup(), QString("0"));
        tip->cmdOK->click();
        // The window may be deleted only once the event loop runs again, so this waits for it.
        QTRY_VERIFY(!tip);
        QVERIFY(!modGlobals::FormClosing);
    }

    void versionText_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("text");
        // Each number has a blank before it, the first one too: 0, 7 and 14 give " 0. 7. 14".
        QTest::newRow("0.7.14") << 0 << 7 << 14 << " 0. 7. 14";
        QTest::newRow("1.2.0") << 1 << 2 << 0 << " 1. 2. 0";
        QTest::newRow("10.0.3") << 10 << 0 << 3 << " 10. 0. 3";
    }
    void versionText() {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, text);
        QCOMPARE(frmAbout::VersionText(major, minor, revision), text);
    }

    void aboutWindow() {
        TestEnv env(false);
        // The window is never shown: its texts and tips are in place once it is built.
        frmAbout about;
        QCOMPARE(about.windowTitle(), QString("About MyApp"));
        QCOMPARE(about.lblVersion->text(),
                 frmAbout::VersionText(PANTROVA_VERSION_MAJOR, PANTROVA_VERSION_MINOR, PANTROVA_VERSION_PATCH));
        QCOMPARE(about.cmdSysInfo->toolTip(), QString("Click for System information"));
        QCOMPARE(about.cmdOK->toolTip(), QString("Click to close"));
    }

    void systemInformation() {
        TestEnv env(false);
        QTemporaryDir bin;
        const QByteArray path = qgetenv("PATH");
        // With the path pointing at an empty folder no tool can be found, which brings up the box
        // on any machine.
        qputenv("PATH", bin.path().toUtf8());
        frmAbout::OpenSystemInformation();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QString("System Information Is Unavailable At This Time"));
        QCOMPARE(env.boxes().first().style, int(vbOKOnly));
        QCOMPARE(env.boxes().first().title, QString("Pantrova"));
        // A tool of this system is found on the path and started.
        windowfixture::WriteRecorderScript(bin.path(), "kinfocenter");
        // The first call left a box behind, which would fail the check that the second call shows
        // none.
        env.clearBoxes();
        frmAbout::OpenSystemInformation();
        // The path belongs to the whole process, so it is put back for whatever runs later.
        qputenv("PATH", path);
        QVERIFY(env.boxes().isEmpty());
        // The tool runs as a process of its own, so the file it leaves may appear a little later.
        QTRY_VERIFY(QFile::exists(bin.path() + "/kinfocenter.args"));
    }
};
PANTROVA_TEST(TestTipAndAbout)
#include "tst_tip_about.moc"
