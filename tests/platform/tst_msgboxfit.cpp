// Long boxes on a screen of 1,000 pixels: measured as shown, in a program whose screen is that
// size (the offscreen screen of the test program is another size, so a child plays the program).
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "tests/support/modalwindow.h"
#include "tests/support/snapshot.h"
#include "tests/support/testregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1000;

// The text of a box of n lines: the unusable-settings box with n settings, or n plain lines.
QString plainLines(int n) {
    QStringList text;
    for (int i = 1; i <= n; ++i) text << QStringLiteral("Line %1 of a long text that a box has to show").arg(i);
    return text.join(QLatin1Char('\n'));
}

// Child: shows each box named by the arguments ("settings:35", "lines:50") as the program would
// and prints one line a box: kind, count, the box's frame width and height, the screen's free
// height, whether the box is on the screen, whether OK is on the screen and in the box, whether
// every line of the text is shown (in the box or its field), whether a field holds the lines,
// and how far the field scrolls.
int boxSizesRole(const QStringList& args) {
    for (const QString& arg : args) {
        const QString kind = arg.section(QLatin1Char(':'), 0, 0);
        const int n = arg.section(QLatin1Char(':'), 1, 1).toInt();
        QString measured;
        testsupport::whenModalOf<QMessageBox>([&](QMessageBox* box) {
            const QRect free = box->screen()->availableGeometry();
            const QRect frame = box->frameGeometry();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            const QRect okRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            const bool okShown = ok->isVisible() && free.contains(okRect) && box->geometry().contains(okRect);
            auto* area = box->findChild<QScrollArea*>(QStringLiteral("scrLongText"));
            QString shown = box->text();
            int scroll = 0;
            if (area) {
                const QString rest = area->findChild<QLabel*>(QStringLiteral("lblLongText"))->text();
                shown += (kind == QLatin1String("settings") ? QStringLiteral("\n\n") : QStringLiteral("\n")) + rest;
                scroll = area->isVisible() ? area->verticalScrollBar()->maximum() : -1;
            }
            measured = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                           .arg(kind)
                           .arg(n)
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(free.height())
                           .arg(free.contains(frame) ? 1 : 0)
                           .arg(okShown ? 1 : 0)
                           .arg(area ? 1 : 0)
                           .arg(scroll);
            measured += QLatin1Char('\t') + shown;
            if (kind == QLatin1String("settings") && (n == 35 || n == 50)) {
                const QString name = QStringLiteral("settings-box-%1-%2").arg(n).arg(free.height());
                testsupport::snapshot(box, QStringLiteral("/tmp/pantrova-shots"), name);
                if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                    QTest::qWait(300);
                    box->screen()->grabWindow(0).save(QStringLiteral("/tmp/pantrova-shots/%1-screen.png").arg(name));
                }
            }
            ok->click();
        });
        MessageBoxService::clearLog();
        if (kind == QLatin1String("settings")) {
            QList<SettingsStore::Unusable> unusable;
            for (int i = 1; i <= n; ++i)
                unusable << SettingsStore::Unusable{QStringLiteral("BOX%1_SETTING_%2").arg(n).arg(i),
                                                    QStringLiteral("maybe"), QStringLiteral("Type mismatch"),
                                                    QStringLiteral("False"), i % 2 == 0};
            SettingsStore::ReportUnusable(unusable);
        } else {
            MsgBox(plainLines(n), vbInformation, QStringLiteral("Long"));
        }
        const QString told = MessageBoxService::log().isEmpty() ? QString() : MessageBoxService::log().first().text;
        const QString line = measured.section(QLatin1Char('\t'), 0, 0);
        const bool complete = !measured.isEmpty() && measured.section(QLatin1Char('\t'), 1) == told;
        std::printf("%s %d\n", qPrintable(line.isEmpty() ? QStringLiteral("%1 %2 none").arg(kind).arg(n) : line),
                    complete ? 1 : 0);
        std::fflush(stdout);
    }
    return 0;
}

struct Measured {
    int width = 0, height = 0, freeHeight = 0;
    bool onScreen = false, okShown = false, field = false, complete = false;
    int scroll = 0;
};

// Every box of the table, measured once by one child on a screen of 1280 x 1000.
const QHash<QString, Measured>& measuredBoxes(QString* problem) {
    static QHash<QString, Measured> boxes;
    static QString failure;
    static bool ran = false;
    if (!ran) {
        ran = true;
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("{\"screens\": [{\"name\": \"Screen1000\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                      "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                           .arg(ScreenWidth)
                           .arg(ScreenHeight)
                           .toUtf8());
        file.close();
        QStringList args{QStringLiteral("-child"), QStringLiteral("boxSizes")};
        for (int n = 20; n <= 70; ++n)
            args << QStringLiteral("settings:%1").arg(n) << QStringLiteral("lines:%1").arg(n);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), args);
        if (!child.waitForFinished(300000) || child.exitCode() != 0)
            failure = QStringLiteral("the child ended badly: ") + QString::fromLocal8Bit(child.readAllStandardError());
        for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() != 10) continue;
            Measured m;
            m.width = f[2].toInt();
            m.height = f[3].toInt();
            m.freeHeight = f[4].toInt();
            m.onScreen = f[5] == QLatin1String("1");
            m.okShown = f[6] == QLatin1String("1");
            m.field = f[7] == QLatin1String("1");
            m.scroll = f[8].toInt();
            m.complete = f[9] == QLatin1String("1");
            boxes.insert(f[0] + QLatin1Char(' ') + f[1], m);
        }
    }
    *problem = failure;
    return boxes;
}

}  // namespace

PANTROVA_TEST_CHILD(boxSizes, boxSizesRole)

class TestMsgBoxFit : public QObject {
    Q_OBJECT
private slots:
    // Boxes of 20 to 70 lines on a screen of 1,000 pixels, as shown: the whole box and its OK
    // button are on the screen and every line can be read, in the box or in its field, which
    // scrolls where its lines are more than it shows. A box that fits as it is keeps its text.
    void boxesFitTheScreen_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        for (const char* kind : {"settings", "lines"})
            for (int n = 20; n <= 70; ++n)
                QTest::addRow("%s %d", kind, n) << QString::fromLatin1(kind) << n;
    }
    void boxesFitTheScreen() {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QString problem;
        const QHash<QString, Measured>& boxes = measuredBoxes(&problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString key = kind + QLatin1Char(' ') + QString::number(count);
        QVERIFY2(boxes.contains(key), qPrintable(key + QStringLiteral(": no box was measured")));
        const Measured& m = boxes[key];
        const QString size = QStringLiteral("box %1 x %2 on a free height of %3")
                                 .arg(m.width)
                                 .arg(m.height)
                                 .arg(m.freeHeight);
        QCOMPARE(m.freeHeight, ScreenHeight);
        QVERIFY2(m.onScreen, qPrintable(size));
        QVERIFY2(m.height <= ScreenHeight, qPrintable(size));
        QVERIFY2(m.okShown, qPrintable(size));
        QVERIFY2(m.complete, qPrintable(size));
        // A field is there only for a text too tall for the box, and it scrolls or shows all.
        QVERIFY2(m.scroll >= 0, qPrintable(size));
        if (count <= 25) QVERIFY2(!m.field, qPrintable(size));
        if (count >= 65) {
            QVERIFY2(m.field, qPrintable(size));
            QVERIFY2(m.scroll > 0, qPrintable(size));
        }
    }
};
PANTROVA_TEST(TestMsgBoxFit)
#include "tst_msgboxfit.moc"
