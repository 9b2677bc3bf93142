/*
 * Exercises the comment editor in two ways: through the blocking call frmComment::GetComments, for
 * the window's layout and the answer of each way of closing it, and on a directly built window,
 * for clearing the text and loading a file. For the blocking call the steps are queued with
 * whenOpen beforehand and run inside the modal loop. Message boxes go through TestEnv, which
 * supplies the replies a test has queued and keeps a record of what was asked.
 */
#include "meals/frmComment.h"
#include "core/modGlobals.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {
// Must be called before GetComments, which blocks until the window closes. The window is not made
// active first: the steps send their keys straight to the text box and do not ask which widget has
// the focus. After a failed check the window is closed so that GetComments can return.
void whenOpen(std::function<void(frmComment*)> act) {
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<frmComment*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QPointer<frmComment> open(w);
        act(w);
        if (open && QTest::currentTestFailed()) open->close();
    });
}
// The key is the action's object name, one of those listed in layoutAndAnswers; findChild gives
// null for another name.
QAction* button(frmComment* w, const char* key) { return w->tbMain->findChild<QAction*>(QString::fromLatin1(key)); }
// The file is flushed and closed when f goes out of scope on return, so the caller can read the
// path at once.
QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    QFile f(folder + "/" + name);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}
}  // namespace

class TestCommentEditor : public QObject {
    Q_OBJECT
private slots:
    // The order of the calls matters, because the answer carries over from one to the next: frame
    // close gives "", OK gives the text, frame close again gives that same text although the box
    // opened empty, and Cancel resets it to "".
    void layoutAndAnswers() {
        TestEnv env;
        whenOpen([](frmComment* w) { w->close(); });
        QCOMPARE(frmComment::GetComments(), QString());  // first use, frame close

        whenOpen([](frmComment* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Comments"));
            QCOMPARE(w->txtComments->toolTip(), QStringLiteral("Enter your comments"));
            QStringList keys, tips;
            for (QAction* a : w->tbMain->actions()) {
                keys << a->objectName();
                tips << a->toolTip();
            }
            QCOMPARE(keys, (QStringList{"Open", "Cut", "Copy", "Paste", "Undo", "Redo", "Spell", "Help"}));
            // Each tip ends with the button's key.
            QCOMPARE(tips, (QStringList{"Import Tips File (Ctrl+O)", "Cut (Ctrl+X)", "Copy (Ctrl+C)", "Paste (Ctrl+V)",
                                        "Undo (Ctrl+Z)", "Redo (Ctrl+Shift+Z)", "Spell Check (F7)", "Help (F1)"}));
            QCOMPARE(w->cmdOK->toolTip(), QStringLiteral("Click to add this tip"));
            QCOMPARE(w->cmdCancel->toolTip(), QStringLiteral("Click if you do not want to add the tip to the file."));
            QCOMPARE(w->cmdClear->text(), QStringLiteral("C&lear"));
            QVERIFY(w->cmdOK->isDefault());
            // OK stays off while the box is empty.
            QVERIFY(!w->cmdOK->isEnabled());
            QVERIFY(!button(w, "Undo")->isEnabled());
            QTest::keyClicks(w->txtComments, QStringLiteral("No nuts"));
            QVERIFY(w->cmdOK->isEnabled());
            QVERIFY(button(w, "Undo")->isEnabled());
            // Cut and Copy follow the selection, so the text typed above has to be selected before
            // they are checked.
            w->txtComments->selectAll();
            QVERIFY(button(w, "Cut")->isEnabled());
            QVERIFY(button(w, "Copy")->isEnabled());
            w->txtComments->clear();
            QVERIFY(!w->cmdOK->isEnabled());
            QTest::keyClicks(w->txtComments, QStringLiteral("No nuts, please."));
            w->show();
            QDir().mkpath(testsupport::keptFolder() + "/pantrova-meals");
            w->grab().save(testsupport::keptFolder() + "/pantrova-meals/comments.png");
            w->cmdOK->click();
        });
        QCOMPARE(frmComment::GetComments(), QStringLiteral("No nuts, please."));
        // The frame close keeps the previous answer; Cancel empties it.
        whenOpen([](frmComment* w) {
            QVERIFY(w->txtComments->toPlainText().isEmpty());
            w->close();
        });
        QCOMPARE(frmComment::GetComments(), QStringLiteral("No nuts, please."));
        whenOpen([](frmComment* w) { w->cmdCancel->click(); });
        QCOMPARE(frmComment::GetComments(), QString());
    }

    void clearAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("left");
        QTest::newRow("Yes") << int(vbYes) << "";
        QTest::newRow("No") << int(vbNo) << "text";
    }
    void clearAsks() {
        QFETCH(int, answer);
        QFETCH(QString, left);
        TestEnv env;
        frmComment w;
        w.txtComments->setPlainText(QStringLiteral("text"));
        // The reply has to be queued before the click, since the question is asked and answered
        // within click().
        env.answer({answer});
        w.cmdClear->click();
        QCOMPARE(w.txtComments->toPlainText(), left);
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Do you wish to clear the Comments?"));
        QCOMPARE(boxes[0].title, QStringLiteral("Clear"));
        QCOMPARE(boxes[0].buttons(), int(vbYesNo));
        QCOMPARE(boxes[0].icon(), int(vbQuestion));
        // The reply is also left in the global MsgResult, for No as well as for Yes.
        QCOMPARE(modGlobals::MsgResult, answer);
    }

    void loadComment_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The literal is split before the last "e" because a hex escape takes in all hex digits
        // that follow: "\xa9e" would be read as one number. The CR LF in the file must come out as
        // a single line break.
        QTest::newRow("utf-8") << QByteArray("Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e\r\nline 2") << QString::fromUtf8("Crème brûlée\nline 2");
        // These bytes are not valid UTF-8: 0xE8 would have to be followed by continuation bytes,
        // but an "m" comes next. The loader must then read them as Windows-1252, where 0x93 and
        // 0x94 are the curly quotes.
        QTest::newRow("windows-1252") << QByteArray("Cr\xe8me \x93quoted\x94") << QString::fromUtf8("Crème “quoted”");
    }
    void loadComment() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        TestEnv env;
        frmComment w;
        w.txtComments->setPlainText(QStringLiteral("old text"));
        w.txtComments->selectAll();
        QVERIFY(w.tbMain->findChild<QAction*>("Cut")->isEnabled());
        QVERIFY(w.LoadComment(writeFile(env.folder(), "c.txt", bytes)));
        QCOMPARE(w.txtComments->toPlainText(), text);
        QVERIFY(w.cmdOK->isEnabled());
        QVERIFY(!w.tbMain->findChild<QAction*>("Cut")->isEnabled());  // the selection went with the old text
        QVERIFY(env.boxes().isEmpty());
    }

    // A failed load returns false, reports one error box naming the method, and must not empty the
    // box first: the text typed so far stays.
    void unreadableFileLeavesTheBox() {
        TestEnv env;
        frmComment w;
        w.txtComments->setPlainText(QStringLiteral("kept"));
        QVERIFY(!w.LoadComment(env.folder() + "/missing.txt"));
        QCOMPARE(w.txtComments->toPlainText(), QStringLiteral("kept"));
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Error"));
        QVERIFY(boxes[0].text.endsWith(QStringLiteral("(Occurred in frmComment.LoadComment)")));
    }
};

PANTROVA_TEST(TestCommentEditor)
#include "tst_comment.moc"
