// Long boxes on screens of 1,000 and 768 pixels: measured as shown, in a program whose screen is
// that size (the offscreen screen of the test program is another size, so a child plays the
// program).
#include "platform/windows/msgbox.h"
#include "platform/data/settingsstore.h"
#include "tests/support/modalwindow.h"
#include "tests/support/snapshot.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text of a box of n lines: the unusable-settings box with n settings, or n plain lines.
QString plainLines(int n) {
    QStringList text;
    for (int i = 1; i <= n; ++i) text << QStringLiteral("Line %1 of a long text that a box has to show").arg(i);
    return text.join(QLatin1Char('\n'));
}

// n letters with no break at all, each stretch told from the next by its count.
QString unbroken(int n) {
    QString text;
    for (int i = 0; text.size() < n; ++i) text += QStringLiteral("x%1Q").arg(i);
    return text.left(n);
}

// n letters of words with no line break.
QString words(int n) {
    QString text;
    for (int i = 0; text.size() < n; ++i) text += QStringLiteral("word%1 ").arg(i);
    return text.left(n);
}

// Kinds of one long paragraph: one unusable setting with a value of n letters and no break, a
// line of n letters with no break, a line of words.
bool oneLongParagraph(const QString& kind) {
    return kind == QLatin1String("value") || kind == QLatin1String("line") || kind == QLatin1String("words");
}

// Child: shows each box named by the arguments ("settings:35", "lines:50") as the program would
// and prints one line a box: kind, count, the box's frame width and height, the screen's free
// height, whether the box is on the screen, whether OK is on the screen and in the box, whether
// every line of the text is shown (in the box or its field), whether a field holds the lines,
// how far the field scrolls, and for a long value whether Ctrl+A, Ctrl+C in the field copies
// the whole value.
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
            auto* area = box->findChild<QTextEdit*>(QStringLiteral("scrLongText"));
            QString shown = box->text();
            int scroll = 0;
            bool copied = kind != QLatin1String("value");
            if (area) {
                const QString rest = area->toPlainText();
                shown += (kind == QLatin1String("settings") ? QStringLiteral("\n\n")
                          : oneLongParagraph(kind)           ? QString()
                                                             : QStringLiteral("\n")) +
                         rest;
                scroll = area->isVisible() ? area->verticalScrollBar()->maximum() : -1;
                if (!copied) {
                    QGuiApplication::clipboard()->clear();
                    area->setFocus();
                    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
                    copied = QGuiApplication::clipboard()->text().contains(unbroken(n));
                }
            }
            measured = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                           .arg(kind)
                           .arg(n)
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(free.height())
                           .arg(free.contains(frame) ? 1 : 0)
                           .arg(okShown ? 1 : 0)
                           .arg(area ? 1 : 0)
                           .arg(scroll)
                           .arg(copied ? 1 : 0);
            measured += QLatin1Char('\t') + shown;
            if ((kind == QLatin1String("settings") && (n == 35 || n == 50)) || oneLongParagraph(kind)) {
                const QString name = QStringLiteral("%1-box-%2-%3").arg(kind).arg(n).arg(free.height());
                testsupport::snapshot(box, testsupport::keptFolder() + QStringLiteral("/pantrova-shots"), name);
                if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                    QTest::qWait(300);
                    box->screen()->grabWindow(0).save(testsupport::keptFolder() + QStringLiteral("/pantrova-shots/%1-screen.png").arg(name));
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
        } else if (kind == QLatin1String("value")) {
            SettingsStore::ReportUnusable({SettingsStore::Unusable{QStringLiteral("LONG_VALUE_%1").arg(n), unbroken(n),
                                                                   QStringLiteral("Type mismatch"),
                                                                   QStringLiteral("False"), false}});
        } else if (kind == QLatin1String("line")) {
            MsgBox(unbroken(n), vbInformation, QStringLiteral("Long"));
        } else if (kind == QLatin1String("words")) {
            MsgBox(words(n), vbInformation, QStringLiteral("Long"));
        } else {
            MsgBox(plainLines(n), vbInformation, QStringLiteral("Long"));
        }
        QString told = MessageBoxService::log().isEmpty() ? QString() : MessageBoxService::log().first().text;
        const QString line = measured.section(QLatin1Char('\t'), 0, 0);
        QString shown = measured.section(QLatin1Char('\t'), 1);
        if (oneLongParagraph(kind)) {
            // Cut where the box's lines end: every letter is there, in order, blanks aside.
            static const QRegularExpression blanks(QStringLiteral("\\s"));
            told.remove(blanks);
            shown.remove(blanks);
        }
        const bool complete = !measured.isEmpty() && shown == told;
        std::printf("%s %d\n", qPrintable(line.isEmpty() ? QStringLiteral("%1 %2 none").arg(kind).arg(n) : line),
                    complete ? 1 : 0);
        std::fflush(stdout);
    }
    return 0;
}

struct Measured {
    int width = 0, height = 0, freeHeight = 0;
    bool onScreen = false, okShown = false, field = false, copied = false, complete = false;
    int scroll = 0;
};

// The boxes shown on each screen: every line of 20 to 70 lines, and single paragraphs of up to
// thousands of letters.
QStringList boxesFor(const QSize& screen) {
    QStringList kinds;
    if (screen.height() >= 1000)
        for (int n = 20; n <= 70; ++n) kinds << QStringLiteral("settings:%1").arg(n) << QStringLiteral("lines:%1").arg(n);
    else
        for (int n : {20, 35, 50, 70}) kinds << QStringLiteral("settings:%1").arg(n) << QStringLiteral("lines:%1").arg(n);
    for (int n : {300, 2000, 5500, 12000})
        for (const char* kind : {"value", "line", "words"}) kinds << QStringLiteral("%1:%2").arg(QLatin1String(kind)).arg(n);
    return kinds;
}

// Every box of the table for one screen, measured once by one child on a screen of that size.
const QHash<QString, Measured>& measuredBoxes(const QSize& screen, QString* problem) {
    static QHash<QString, QHash<QString, Measured>> measuredOn;
    static QHash<QString, QString> failures;
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    QHash<QString, Measured>& boxes = measuredOn[size];
    QString& failure = failures[size];
    if (boxes.isEmpty() && failure.isEmpty()) {
        const int ScreenWidth = screen.width(), ScreenHeight = screen.height();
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
        const QStringList args = QStringList{QStringLiteral("-child"), QStringLiteral("boxSizes")} + boxesFor(screen);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), args);
        if (!child.waitForFinished(300000) || child.exitCode() != 0)
            failure = QStringLiteral("the child ended badly: ") + QString::fromLocal8Bit(child.readAllStandardError());
        for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() != 11) continue;
            Measured m;
            m.width = f[2].toInt();
            m.height = f[3].toInt();
            m.freeHeight = f[4].toInt();
            m.onScreen = f[5] == QLatin1String("1");
            m.okShown = f[6] == QLatin1String("1");
            m.field = f[7] == QLatin1String("1");
            m.scroll = f[8].toInt();
            m.copied = f[9] == QLatin1String("1");
            m.complete = f[10] == QLatin1String("1");
            boxes.insert(f[0] + QLatin1Char(' ') + f[1], m);
        }
        if (boxes.isEmpty() && failure.isEmpty()) failure = QStringLiteral("the child measured no box");
    }
    *problem = failure;
    return boxes;
}

}  // namespace

PANTROVA_TEST_CHILD(boxSizes, boxSizesRole)

class TestMsgBoxFit : public QObject {
    Q_OBJECT
private slots:
    // Boxes of 20 to 70 lines, and one paragraph of up to 12,000 letters with or without blanks,
    // on screens of 1,000 and 768 pixels, as shown: the whole box and its OK button are on the
    // screen and every line can be read, in the box or in its field, which scrolls where its
    // lines are more than it shows. A box that fits as it is keeps its text.
    void boxesFitTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        for (const QSize screen : {QSize(1280, 1000), QSize(1024, 768)})
            for (const QString& box : boxesFor(screen)) {
                const QString kind = box.section(QLatin1Char(':'), 0, 0);
                const int n = box.section(QLatin1Char(':'), 1, 1).toInt();
                QTest::addRow("%dx%d %s %d", screen.width(), screen.height(), qPrintable(kind), n) << screen << kind << n;
            }
    }
    void boxesFitTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(QString, kind);
        QFETCH(int, count);
        QString problem;
        const QHash<QString, Measured>& boxes = measuredBoxes(screen, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString key = kind + QLatin1Char(' ') + QString::number(count);
        QVERIFY2(boxes.contains(key), qPrintable(key + QStringLiteral(": no box was measured")));
        const Measured& m = boxes[key];
        const QString size = QStringLiteral("box %1 x %2 on a free height of %3")
                                 .arg(m.width)
                                 .arg(m.height)
                                 .arg(m.freeHeight);
        QCOMPARE(m.freeHeight, screen.height());
        QVERIFY2(m.onScreen, qPrintable(size));
        QVERIFY2(m.width <= screen.width(), qPrintable(size));
        QVERIFY2(m.height <= screen.height(), qPrintable(size));
        QVERIFY2(m.okShown, qPrintable(size));
        QVERIFY2(m.complete, qPrintable(size));
        // A field is there only for a text too tall for the box, and it scrolls or shows all.
        QVERIFY2(m.scroll >= 0, qPrintable(size));
        const bool longParagraph = kind == QLatin1String("value") || kind == QLatin1String("line") ||
                                   kind == QLatin1String("words");
        // A line of words that fits stays in the box; hundreds of letters without a blank are
        // wider than any box and always go to the field.
        const bool fits = longParagraph ? kind == QLatin1String("words") && count <= 300
                                        : screen.height() >= 1000 && count <= 25;
        const bool tooTall = longParagraph ? count >= 12000 : count >= 65;
        if (longParagraph && kind != QLatin1String("words") && count >= 300) QVERIFY2(m.field, qPrintable(size));
        if (fits) QVERIFY2(!m.field, qPrintable(size));
        if (tooTall) {
            QVERIFY2(m.field, qPrintable(size));
            QVERIFY2(m.scroll > 0, qPrintable(size));
        }
        // A setting's long value stands whole in the field, none of it on the box's own lines:
        // selecting all of the field and copying it gives every letter of the value.
        if (kind == QLatin1String("value")) QVERIFY2(m.copied, qPrintable(size));
    }
};
PANTROVA_TEST(TestMsgBoxFit)
#include "tst_msgboxfit.moc"
