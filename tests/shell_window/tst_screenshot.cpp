// Pictures of the main window for a person to look at: only when PANTROVA_SCREENSHOT_DIR
// names a folder (run under xvfb-run with QT_QPA_PLATFORM=xcb for a real screen).
#include "platform/data/settingsstore.h"
#include "shell/frmAbout.h"
#include "ui/frmHelpViewer.h"
#include "shell/frmMain.h"
#include "shell/frmTip.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "windowfixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

// One slot walks through the windows in turn and saves a PNG file of each. Only main.png is
// checked on disk, so the other pictures do not decide the result.
class TestScreenshot : public QObject {
    Q_OBJECT
private slots:
    void mainWindow() {
        const QString dir = qEnvironmentVariable("PANTROVA_SCREENSHOT_DIR");
        // QSKIP returns from the slot here, before an environment or window is made, so an unset
        // or empty variable counts as skipped.
        if (dir.isEmpty()) QSKIP("PANTROVA_SCREENSHOT_DIR not set");
        TestEnv env;
        frmMain window;
        window.setWindowTitle(frmMain::TitleForVersion(1, 0, 0));
        windowfixture::FillSamplePanes(window);
        window.ResetOverView();
        window.SetMenuIcons();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Exposed means only that the window is on the screen; the pause runs the event loop so
        // that layout and painting can settle.
        QTest::qWait(300);
        window.grab().save(dir + QStringLiteral("/main.png"));
        QVERIFY(QFile::exists(dir + QStringLiteral("/main.png")));
        for (const char* name : {"mnuRecipies", "mnuHelp", "mnuCoupons"}) {
            QMenu* menu = window.Menu(QString::fromLatin1(name));
            // popup() returns at once, unlike exec(), so the test can go on to grab the open menu.
            menu->popup(window.mapToGlobal(QPoint(60, 30)));
            QTest::qWait(200);
            menu->grab().save(dir + QStringLiteral("/%1.png").arg(QLatin1String(name)));
            menu->hide();
        }
        // Window id 0 stands for the whole screen, so this picture also holds what surrounds the
        // window.
        if (QScreen* s = window.screen()) s->grabWindow(0).save(dir + QStringLiteral("/screen.png"));

        // The opening effect at the default 500 steps, timed, then the window it opened.
        QFile::copy(QCoreApplication::applicationDirPath() + "/../bin/TIPOFDAY.TXT", env.folder() + "/TIPOFDAY.TXT");
        QElapsedTimer timer;
        timer.start();
        frmTip* tip = frmTip::Open(&window);
        qInfo("tip window opened with the effect in %lld ms", timer.elapsed());
        QVERIFY(tip);
        QTest::qWait(300);
        tip->grab().save(dir + QStringLiteral("/tip.png"));
        // The pointer is not used again after CloseForm.
        timer.restart();
        modWindowEffects::CloseForm(tip);
        qInfo("tip window closed with the effect in %lld ms", timer.elapsed());

        frmAbout about(&window);
        about.show();
        QTest::qWait(200);
        about.grab().save(dir + QStringLiteral("/about.png"));

        QFile::copy(QCoreApplication::applicationDirPath() + "/../bin/Larderly.chm", env.folder() + "/Larderly.chm");
        SettingsStore::setValue("Settings", "HELP_FILE", env.folder() + "/Larderly.chm");
        modHelp::ShowHelpTopic(1002, &window);
        QTest::qWait(500);
        // Without a viewer there is no help.png, and the test still passes.
        if (frmHelpViewer* viewer = frmHelpViewer::Existing()) viewer->grab().save(dir + QStringLiteral("/help.png"));
    }
};
PANTROVA_TEST(TestScreenshot)
#include "tst_screenshot.moc"
