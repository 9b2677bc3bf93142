// Boxes that open with a prompt ("<Enter or Select>", "- Select A Theme -"): typing replaces the
// prompt wherever a click has left the cursor, so no name is ever written after it.
#include "browse/frmInventorySuggestions.h"
#include "exchange/frmNewFaxNumber.h"
#include "exchange/frmSendItemTo.h"
#include "platform/data/ado.h"
#include "tests/keyboard/windowlist.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <memory>

using keyboardtests::ownerOf;
using keyboardtests::windows;

namespace {

bool isPrompt(const QString& text) {
    static const QRegularExpression prompt(QStringLiteral("^(<[^<>]+>|- [^-]+ -)$"));
    return prompt.match(text).hasMatch();
}

// Turns every page on the way to w to the one holding it.
void reveal(QWidget* w) {
    for (QWidget* child = w; child && !child->isWindow(); child = child->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget())) stack->setCurrentWidget(child);
    }
}

// The box a line edit belongs to: its combo box, or itself.
QWidget* boxOf(QLineEdit* edit) {
    if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()); combo && combo->lineEdit() == edit) return combo;
    return edit;
}

}  // namespace

class TestPrompts : public QObject {
    Q_OBJECT
private slots:
    void typingReplacesThePrompt_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < windows().size(); ++i) QTest::newRow(windows().at(i).name) << i;
    }
    // A click at the prompt's end, then a name typed: the box holds the name alone.
    void typingReplacesThePrompt() {
        QFETCH(int, index);
        TestEnv env;
        QWidget* window = windows().at(index).make();
        if (!window) QSKIP("no window");
        const std::unique_ptr<QWidget> top(ownerOf(window));
        window->resize(std::max(window->width(), 600), std::max(window->height(), 400));
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QStringList wrong;
        int prompts = 0;
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            if (!isPrompt(edit->text()) || edit->isReadOnly()) continue;
            QWidget* box = boxOf(edit);
            reveal(box);
            if (auto* tabs = box->window()->findChild<QTabWidget*>()) {
                for (int t = 0; t < tabs->count(); ++t)
                    if (tabs->widget(t)->isAncestorOf(box)) tabs->setCurrentIndex(t);
            }
            if (!box->isVisible() || !box->isEnabled()) continue;
            ++prompts;
            const QString prompt = edit->text();
            QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 3, edit->height() / 2));
            QTest::keyClicks(box, QStringLiteral("Zq"));
            QCoreApplication::processEvents();
            if (edit->text() != QLatin1String("Zq")) wrong << box->objectName() + " \"" + prompt + "\": \"" + edit->text() + "\"";
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
        if (prompts == 0) QSKIP("no box opens with a prompt");
    }

    // Accepting a box that still shows its prompt takes no name: no item is listed, nobody is
    // sent to, no store is written with a fax number.
    void promptIsNoName_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("inventory suggestions, Add") << "frmInventorySuggestions";
        QTest::newRow("send to, Send") << "frmSendItemTo";
        QTest::newRow("new fax number, OK") << "frmNewFaxNumber";
    }
    void promptIsNoName() {
        QFETCH(QString, window);
        TestEnv env;
        if (window == "frmInventorySuggestions") {
            frmInventorySuggestions w;
            w.show();
            w.cmdAddItem_Click();
            QCOMPARE(w.lstIngredients->count(), 0);
        } else if (window == "frmSendItemTo") {
            frmSendItemTo w;
            w.show();
            w.cmdSend_Click();
            QVERIFY(w.isVisible());
            QCOMPARE(frmSendItemTo::LastAnswer(), QString());
        } else {
            frmNewFaxNumber w;
            w.show();
            w.txtFaxNumber->setText("5551234567");
            w.txtFaxNumber_Validate();
            QVERIFY(!w.cmdOK->isEnabled());
            w.cmdOK_Click();
            QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Store WHERE Name LIKE '<%'").toInt(), 0);
        }
        QVERIFY(env.boxes().isEmpty());
    }

    void everyBoxCompletesOneWay_data() { typingReplacesThePrompt_data(); }
    // Qt's own completion in an editable combo box writes the list's capitals after the letters
    // typed: every box completes the program's one way, or not at all.
    void everyBoxCompletesOneWay() {
        QFETCH(int, index);
        TestEnv env;
        QWidget* window = windows().at(index).make();
        if (!window) QSKIP("no window");
        const std::unique_ptr<QWidget> top(ownerOf(window));
        QStringList own;
        for (QComboBox* combo : window->findChildren<QComboBox*>())
            if (combo->isEditable() && combo->completer()) own << combo->objectName();
        QVERIFY2(own.isEmpty(), qPrintable(own.join(", ")));
    }
};
PANTROVA_TEST(TestPrompts)
#include "tst_prompts.moc"
