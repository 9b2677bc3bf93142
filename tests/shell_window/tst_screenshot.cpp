// Pictures of the main window for a person to look at: only when PANTROVA_SCREENSHOT_DIR
// names a folder (run under xvfb-run with QT_QPA_PLATFORM=xcb for a real screen).
#include "shell/frmMain.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "windowfixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

class TestScreenshot : public QObject {
    Q_OBJECT
private slots:
    void mainWindow() {
        const QString dir = qEnvironmentVariable("PANTROVA_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("PANTROVA_SCREENSHOT_DIR not set");
        TestEnv env;
        frmMain window;
        window.setWindowTitle(frmMain::TitleForVersion(1, 0, 0));
        windowfixture::FillSamplePanes(window);
        window.ResetOverView();
        window.SetMenuIcons();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300);
        window.grab().save(dir + QStringLiteral("/main.png"));
        QVERIFY(QFile::exists(dir + QStringLiteral("/main.png")));
        for (const char* name : {"mnuRecipies", "mnuHelp", "mnuCoupons"}) {
            QMenu* menu = window.Menu(QString::fromLatin1(name));
            menu->popup(window.mapToGlobal(QPoint(60, 30)));
            QTest::qWait(200);
            menu->grab().save(dir + QStringLiteral("/%1.png").arg(QLatin1String(name)));
            menu->hide();
        }
        if (QScreen* s = window.screen()) s->grabWindow(0).save(dir + QStringLiteral("/screen.png"));
    }
};
PANTROVA_TEST(TestScreenshot)
#include "tst_screenshot.moc"
