/*
 * Exercises MsgBox along two routes: answered by a script or a responder, where no one presses a
 * button, and as a real QMessageBox on the screen. MsgBox blocks until it has an answer, so a
 * real-box test first clears the responder, then arms a polling timer through whenBoxShows, and
 * only then makes the call. The timer fires inside the box's own event loop, where a callback
 * measures the box and presses a button. The checks then run on copied values and on the log that
 * MessageBoxService keeps. That service's state is shared by all the tests, so cleanup resets it
 * after each one.
 */
#include "platform/windows/msgbox.h"
#include "platform/data/settingsstore.h"
#include "tests/support/snapshot.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

namespace {
// Waits for the modal box MsgBox puts up, then hands it to act; the box is closed by act.
void whenBoxShows(std::function<void(QMessageBox*)> act) {
    // On the heap, because this function returns before the box exists. The timer first fires once
    // MsgBox, called afterwards, runs its event loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // Captured by value: the parameters of whenBoxShows are gone by the time this runs.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No modal window yet, one of another kind, or a box not yet visible: wait for the next
        // tick.
        if (!box || !box->isVisible()) return;
        // Stopped before act runs, since act may process events itself, and a further tick would
        // then run it a second time on the same box. The timer is deleted later because this code
        // is still handling its signal.
        timer->stop();
        timer->deleteLater();
        // The polling is over by now, so an act that left the box open would leave MsgBox waiting
        // for good.
        act(box);
    });
    timer->start();
}

// A copy of what the box showed, taken while it is up, so that checks made after MsgBox returns
// need not touch the box.
struct Shown {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

Shown describe(QMessageBox* box) {
    Shown s;
    s.title = box->windowTitle();
    s.text = box->text();
    s.icon = box->icon();
    s.buttons = box->standardButtons();
    // A box without a default button gives null here and the field stays NoButton. Otherwise the
    // button pointer is turned back into its enum value, which a test row can name.
    if (box->defaultButton()) s.defaultButton = box->standardButton(box->defaultButton());
    return s;
}
}  // namespace

class TestMsgBox : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function and every data row, also when a check has
    // failed. A responder left behind would answer the next test's box, and one that captured
    // local variables would refer to a frame that is gone.
    void cleanup() {
        MessageBoxService::clearResponder();
        MessageBoxService::clearLog();
        MessageBoxService::setHelpHandler(nullptr);
    }

    // Scripted answers are taken in order; once used up, each box takes its default button.
    void scriptedAnswersInOrder() {
        MessageBoxService::clearLog();
        // Two answers for five boxes, so the last three show what happens once the script is used
        // up.
        MessageBoxService::scriptAnswers({vbNo, vbCancel});
        QCOMPARE(MsgBox(QStringLiteral("First?"), vbYesNo + vbQuestion), int(vbNo));
        QCOMPARE(MsgBox(QStringLiteral("Second?"), vbYesNoCancel), int(vbCancel));
        // From here on the defaults answer: Yes as the first of Yes and No, then No because
        // vbDefaultButton2 picks the second, then OK for a call that passes no style.
        QCOMPARE(MsgBox(QStringLiteral("Third?"), vbYesNo), int(vbYes));
        QCOMPARE(MsgBox(QStringLiteral("Fourth?"), vbYesNo + vbDefaultButton2), int(vbNo));
        QCOMPARE(MsgBox(QStringLiteral("Done.")), int(vbOK));
        const QList<MessageBoxRecord> log = MessageBoxService::log();
        QCOMPARE(log.size(), 5);
        QStringList texts;
        QList<int> answers;
        for (const MessageBoxRecord& r : log) {
            texts << r.text;
            answers << r.answer;
        }
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE(texts, (QStringList{"First?", "Second?", "Third?", "Fourth?", "Done."}));
        QCOMPARE(answers, (QList<int>{vbNo, vbCancel, vbYes, vbNo, vbOK}));
    }

    // The log keeps everything a caller passed, and a box without a title shows the program's.
    void logFields() {
        // An empty script lets each box take its default at once; without it a real box could wait
        // for a press.
        MessageBoxService::scriptAnswers({});
        MessageBoxService::clearLog();
        MsgBox(QStringLiteral("Text"), vbCritical + vbMsgBoxHelpButton, QStringLiteral("Error"),
               QStringLiteral("/x/Larderly.chm"), 1116);
        MsgBox(QStringLiteral("No title"), vbOKCancel + vbExclamation + vbDefaultButton2);
        const QList<MessageBoxRecord> log = MessageBoxService::log();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].text, QStringLiteral("Text"));
        // The sum of the style passed above: vbCritical is 16 and vbMsgBoxHelpButton is 16384.
        QCOMPARE(log[0].style, 16400);
        QCOMPARE(log[0].title, QStringLiteral("Error"));
        QCOMPARE(log[0].helpFile, QStringLiteral("/x/Larderly.chm"));
        QCOMPARE(log[0].helpContext, 1116);
        QCOMPARE(log[0].answer, int(vbOK));
        // The record's accessors take the style apart again. In 16400 the help bit is set, the
        // icon part is 16 and nothing is left for the buttons, which means vbOKOnly.
        QVERIFY(log[0].hasHelpButton());
        QCOMPARE(log[0].icon(), int(vbCritical));
        QCOMPARE(log[0].buttons(), int(vbOKOnly));
        QCOMPARE(log[1].title, QStringLiteral("Pantrova"));
        // Help arguments the caller left out are logged as an empty file and context 0.
        QCOMPARE(log[1].helpFile, QString());
        QCOMPARE(log[1].helpContext, 0);
        QCOMPARE(log[1].answer, int(vbCancel));
        // This style is 1 + 48 + 256 = 305: 1 for the buttons, 48 for the icon and 256 for the
        // second button as default. Each accessor must return its own part without the others.
        QCOMPARE(log[1].buttons(), int(vbOKCancel));
        QCOMPARE(log[1].icon(), int(vbExclamation));
        QCOMPARE(log[1].defaultButton(), int(vbDefaultButton2));
        QVERIFY(!log[1].hasHelpButton());

        MessageBoxService::setApplicationTitle(QStringLiteral("dietally"));
        MsgBox(QStringLiteral("Other program"));
        // Put back before the check, because a failing QCOMPARE leaves the function at once and
        // later tests would see the wrong title. The check still holds, as the record keeps the
        // title the box had when it was asked.
        MessageBoxService::setApplicationTitle(QStringLiteral("Pantrova"));
        QCOMPARE(MessageBoxService::log().last().title, QStringLiteral("dietally"));
    }

    void responderSeesTheBox() {
        MessageBoxService::clearLog();
        MessageBoxRecord seen;
        // The responder gets the record of the box, and what it returns becomes both the result of
        // MsgBox and the logged answer.
        MessageBoxService::setResponder([&seen](const MessageBoxRecord& r) {
            seen = r;
            return int(vbRetry);
        });
        QVERIFY(MessageBoxService::hasResponder());
        QCOMPARE(MsgBox(QStringLiteral("Disk busy"), vbRetryCancel, QStringLiteral("Backup")), int(vbRetry));
        QCOMPARE(seen.text, QStringLiteral("Disk busy"));
        QCOMPARE(seen.title, QStringLiteral("Backup"));
        QCOMPARE(seen.style, int(vbRetryCancel));
        QCOMPARE(MessageBoxService::log().last().answer, int(vbRetry));
        MessageBoxService::clearResponder();
        QVERIFY(!MessageBoxService::hasResponder());
    }

    void defaultAnswer_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(vbOKOnly) << int(vbOK);
        // There is no second button to choose, so the answer falls back to OK.
        QTest::newRow("OK, second default") << int(vbOKOnly + vbDefaultButton2) << int(vbOK);
        QTest::newRow("OKCancel") << int(vbOKCancel) << int(vbOK);
        QTest::newRow("OKCancel 2") << int(vbOKCancel + vbDefaultButton2) << int(vbCancel);
        QTest::newRow("AbortRetryIgnore") << int(vbAbortRetryIgnore) << int(vbAbort);
        // The style is 2 + 512 = 514: the third of Abort, Retry and Ignore.
        QTest::newRow("AbortRetryIgnore 3") << int(vbAbortRetryIgnore + vbDefaultButton3) << int(vbIgnore);
        QTest::newRow("YesNoCancel 3") << int(vbYesNoCancel + vbDefaultButton3) << int(vbCancel);
        QTest::newRow("YesNo") << int(vbYesNo + vbQuestion) << int(vbYes);
        QTest::newRow("YesNo 2") << int(vbYesNo + vbDefaultButton2 + vbQuestion) << int(vbNo);
        QTest::newRow("RetryCancel") << int(vbRetryCancel) << int(vbRetry);
        // Neither the icon nor the help button changes the default: the button and default parts
        // of 16400 are both 0, which gives OK.
        QTest::newRow("error report") << 16400 << int(vbOK);
    }
    void defaultAnswer() {
        QFETCH(int, style);
        QFETCH(int, answer);
        // Asks the service directly, without putting up a box or needing a responder.
        QCOMPARE(MessageBoxService::defaultAnswer(style), answer);
    }

    // A real box, offscreen: the style decides its buttons, icon and default button, and the
    // button pressed decides the answer.
    void realBox_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("press");  // a StandardButton, or 0 for the Escape key
        QTest::addColumn<int>("answer");
        using B = QMessageBox;
        QTest::newRow("OK only") << int(vbOKOnly) << int(B::Ok) << int(B::NoIcon) << int(B::Ok) << int(B::Ok)
                                 << int(vbOK);
        // Escape answers OK here, the only button there is.
        QTest::newRow("OK only, Escape") << int(vbOKOnly + vbInformation) << int(B::Ok) << int(B::Information)
                                         << int(B::Ok) << 0 << int(vbOK);
        // OK is the default but Escape must give Cancel, so this row tells the two apart.
        QTest::newRow("OKCancel, Escape") << int(vbOKCancel + vbExclamation) << int(B::Ok | B::Cancel)
                                          << int(B::Warning) << int(B::Ok) << 0 << int(vbCancel);
        // The default is Retry and the button pressed is Ignore, so an answer taken from the
        // default would fail here.
        QTest::newRow("AbortRetryIgnore")
            << int(vbAbortRetryIgnore + vbCritical + vbDefaultButton2) << int(B::Abort | B::Retry | B::Ignore)
            << int(B::Critical) << int(B::Retry) << int(B::Ignore) << int(vbIgnore);
        QTest::newRow("YesNoCancel") << int(vbYesNoCancel + vbQuestion + vbDefaultButton3)
                                     << int(B::Yes | B::No | B::Cancel) << int(B::Question) << int(B::Cancel)
                                     << int(B::No) << int(vbNo);
        QTest::newRow("YesNoCancel, Escape") << int(vbYesNoCancel) << int(B::Yes | B::No | B::Cancel) << int(B::NoIcon)
                                             << int(B::Yes) << 0 << int(vbCancel);
        QTest::newRow("YesNo") << int(vbYesNo + vbQuestion + vbDefaultButton2) << int(B::Yes | B::No)
                               << int(B::Question) << int(B::No) << int(B::Yes) << int(vbYes);
        QTest::newRow("RetryCancel") << int(vbRetryCancel + vbExclamation) << int(B::Retry | B::Cancel)
                                     << int(B::Warning) << int(B::Retry) << int(B::Retry) << int(vbRetry);
        // The help bit adds a Help button beside OK, and OK stays the default.
        QTest::newRow("error report") << 16400 << int(B::Ok | B::Help) << int(B::Critical) << int(B::Ok) << int(B::Ok)
                                      << int(vbOK);
    }
    void realBox() {
        QFETCH(int, style);
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(int, defaultButton);
        QFETCH(int, press);
        QFETCH(int, answer);
        // With a responder set, the call could be answered without a real box to look at.
        MessageBoxService::clearResponder();
        Shown shown;
        whenBoxShows([&shown, press](QMessageBox* box) {
            // Described before the press, since the press closes the box.
            shown = describe(box);
            if (press)
                box->button(QMessageBox::StandardButton(press))->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        // Blocks here until the callback above has pressed something. That is also why the
        // callback may hold shown by reference.
        QCOMPARE(MsgBox(QStringLiteral("Really?"), style, QStringLiteral("Question")), answer);
        QCOMPARE(shown.title, QStringLiteral("Question"));
        QCOMPARE(shown.text, QStringLiteral("Really?"));
        QCOMPARE(int(shown.buttons), buttons);
        QCOMPARE(int(shown.icon), icon);
        QCOMPARE(int(shown.defaultButton), defaultButton);
        QCOMPARE(MessageBoxService::log().last().answer, answer);
    }

    // A box of many lines fits the screen: its first paragraph heads it, the rest scrolls in a
    // field above the buttons, and OK is on the screen. A short text is a plain box.
    void longTextFitsTheScreen_data() {
        QTest::addColumn<int>("settings");  // unusable settings told; 0: lines of plain text instead
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("one setting") << 1 << 0 << false;
        QTest::newRow("three settings") << 3 << 0 << false;
        QTest::newRow("68 settings") << 68 << 0 << true;
        QTest::newRow("400 settings") << 400 << 0 << true;
        QTest::newRow("300 lines, no paragraph") << 0 << 300 << true;
    }
    void longTextFitsTheScreen() {
        QFETCH(int, settings);
        QFETCH(int, lines);
        QFETCH(bool, scrolls);
        MessageBoxService::clearResponder();
        MessageBoxService::clearLog();
        // The row's name serves twice below: to pick the row that saves pictures and to build the
        // setting names.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QString shownHead, shownRest;
        bool fits = false, okOnScreen = false, scrollable = false, hasField = false;
        QString sizes;
        whenBoxShows([&](QMessageBox* box) {
            // The available area leaves out panels and docks, and the frame includes the title
            // bar, so a box that fits is wholly in view.
            const QRect free = box->screen()->availableGeometry();
            const QRect frame = box->frameGeometry();
            fits = frame.height() <= free.height() && frame.width() <= free.width();
            sizes = QStringLiteral("box %1x%2 on %3x%4").arg(frame.width()).arg(frame.height()).arg(free.width()).arg(free.height());
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            // A button's position is relative to its parent, so it is mapped to screen coordinates
            // before it is compared with the screen and the box.
            const QRect okRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            okOnScreen = ok->isVisible() && free.contains(okRect) && box->geometry().contains(okRect);
            // Found by object name, which has to match the one the box gives its text field. A
            // short text has no such field, and null is then the expected result.
            auto* area = box->findChild<QTextEdit*>(QStringLiteral("scrLongText"));
            hasField = area != nullptr;
            shownHead = box->text();
            if (area) {
                shownRest = area->toPlainText();
                // A maximum above 0 means the text is taller than the field, so there is something
                // to scroll.
                scrollable = area->isVisible() && area->verticalScrollBar()->maximum() > 0;
            }
            if (tag == QLatin1String("68 settings")) {
                // The screen height is part of the file name, so runs on screens of different
                // heights keep separate pictures.
                testsupport::snapshot(box, testsupport::keptFolder() + QStringLiteral("/pantrova-shots"),
                                      QStringLiteral("settings-box-68-%1").arg(free.height()));
                if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                    // The screen as the window system shows it, once the box is painted there.
                    QTest::qWait(300);
                    box->screen()->grabWindow(0).save(
                        testsupport::keptFolder() + QStringLiteral("/pantrova-shots/settings-box-68-screen-%1.png").arg(free.height()));
                }
            }
            // Last, because everything above needs the box still on the screen.
            ok->click();
        });
        if (settings > 0) {
            QList<SettingsStore::Unusable> unusable;
            // Names start with the first word of the row's name, such as 68_SETTING_1, so no two
            // rows report the same setting. The last field alternates between false and true.
            for (int i = 1; i <= settings; ++i)
                unusable << SettingsStore::Unusable{QStringLiteral("%1_SETTING_%2").arg(tag.section(' ', 0, 0)).arg(i),
                                                    QStringLiteral("maybe"), QStringLiteral("Type mismatch"),
                                                    QStringLiteral("False"), i % 2 == 0};
            SettingsStore::ReportUnusable(unusable);
        } else {
            QStringList text;
            for (int i = 1; i <= lines; ++i) text << QStringLiteral("Line %1 of the text").arg(i);
            MsgBox(text.join(QLatin1Char('\n')), vbInformation, QStringLiteral("Long"));
        }
        QCOMPARE(MessageBoxService::log().size(), 1);
        // The log holds the whole text as one piece, however the box divides it, and so serves as
        // the reference for what was shown.
        const QString told = MessageBoxService::log().first().text;
        QVERIFY2(fits, qPrintable(sizes));
        QVERIFY2(okOnScreen, qPrintable(sizes));
        QCOMPARE(hasField, scrolls);
        QCOMPARE(scrollable, scrolls);
        if (!scrolls) {
            QCOMPARE(shownHead, told);
        } else if (settings > 0) {
            // Every line is shown, the heading above the field.
            QCOMPARE(shownHead, told.section(QStringLiteral("\n\n"), 0, 0));
            QCOMPARE(shownHead + QStringLiteral("\n\n") + shownRest, told);
            // Lines are one more than line breaks: 68 settings give 67 breaks, so each setting
            // takes exactly one line.
            QCOMPARE(shownRest.count(QLatin1Char('\n')) + 1, settings);
        } else {
            // This text has no blank line to divide it at, so head and field are joined by a
            // single line break. How many lines go into the head is left open; none may be lost or
            // repeated.
            QCOMPARE(shownHead + QLatin1Char('\n') + shownRest, told);
        }
    }

    // Help opens the topic and leaves the box up; the box closes only with OK.
    void helpButtonKeepsTheBoxOpen() {
        MessageBoxService::clearResponder();
        QString helpFile;
        int helpContext = 0, helpCalls = 0;
        // Holds this test's local variables by reference; cleanup removes the handler afterwards.
        MessageBoxService::setHelpHandler([&](const QString& file, int context) {
            helpFile = file;
            helpContext = context;
            ++helpCalls;
        });
        bool openAfterHelp = false;
        whenBoxShows([&openAfterHelp](QMessageBox* box) {
            QAbstractButton* help = box->button(QMessageBox::Help);
            QVERIFY(help);
            // Pressed twice, with events processed after each press, so that a close merely queued
            // by Help would take effect before the visibility is read.
            help->click();
            QApplication::processEvents();
            help->click();
            QApplication::processEvents();
            openAfterHelp = box->isVisible();
            box->button(QMessageBox::Ok)->click();
        });
        const int result = MsgBox(QStringLiteral("Error: Disk full (Occurred in DBCompact)"), 16400,
                                  QStringLiteral("Error"), QStringLiteral("/x/Larderly.chm"), 1116);
        QVERIFY(openAfterHelp);
        QCOMPARE(result, int(vbOK));
        // One call for each press, so the second press still worked in the same box.
        QCOMPARE(helpCalls, 2);
        QCOMPARE(helpFile, QStringLiteral("/x/Larderly.chm"));
        QCOMPARE(helpContext, 1116);
    }
};
// The class has Q_OBJECT in a source file, so moc's code for it is included below, where the class
// is complete.
PANTROVA_TEST(TestMsgBox)
#include "tst_msgbox.moc"
