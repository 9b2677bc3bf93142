// Keys that act on the control they reach: an Alt+letter no control takes types nothing into a
// text box, and Enter on a focused button presses that button, whichever is the default.
#include "coupons/frmNewCoupon.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

namespace {

// Key presses and focus only behave as for a user once the window is active, so callers wrap this
// in QVERIFY and stop when the wait times out with false.
bool showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Tries each kind of box in turn. A widget of another kind gives an empty string, which equals the
// text most rows expect, so a new kind of box needs its own branch here or its rows prove nothing.
QString textOf(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
    if (auto* e = qobject_cast<QTextEdit*>(w)) return e->toPlainText();
    if (auto* e = qobject_cast<QComboBox*>(w)) return e->currentText();
    if (auto* e = qobject_cast<QAbstractSpinBox*>(w)) return e->text();
    return QString();
}

}  // namespace

class TestTypedKeys : public QObject {
    Q_OBJECT
private slots:
    // A window with a text box, a Next it has disabled, a Back it hides and a Go it shows.
    void altLetterNeverTypes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<char>("letter");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");  // the box's text after the key
        QTest::addColumn<int>("goClicks");
        const int alt = Qt::AltModifier;
        QTest::newRow("line, disabled Next") << "line" << 'n' << alt << "" << 0;
        QTest::newRow("line, hidden Back") << "line" << 'b' << alt << "" << 0;
        QTest::newRow("line, no such key") << "line" << 'z' << alt << "" << 0;
        QTest::newRow("line, Alt+Shift") << "line" << 'N' << int(Qt::AltModifier | Qt::ShiftModifier) << "" << 0;
        QTest::newRow("plain text") << "plain" << 'n' << alt << "" << 0;
        QTest::newRow("rich text") << "rich" << 'n' << alt << "" << 0;
        QTest::newRow("editable combo") << "combo" << 'n' << alt << "" << 0;
        // A spin box refuses letters anyway, so only a digit can show that Alt blocks typing. It
        // starts at 0, and "0" afterwards means the 5 was not taken.
        QTest::newRow("spin box, Alt+digit") << "spin" << '5' << alt << "0" << 0;
        QTest::newRow("line, Go takes its key") << "line" << 'g' << alt << "" << 1;
        QTest::newRow("plain, Go takes its key") << "plain" << 'g' << alt << "" << 1;
        // This row and the next guard the other side: a key without Alt, or with Ctrl and Alt
        // together as Windows reports AltGr, must still write its character.
        QTest::newRow("line, Shift types") << "line" << 'N' << int(Qt::ShiftModifier) << "N" << 0;
        QTest::newRow("line, AltGr as Ctrl+Alt types") << "line" << '@' << int(Qt::ControlModifier | Qt::AltModifier)
                                                       << "@" << 0;
    }
    void altLetterNeverTypes() {
        QFETCH(QString, box);
        QFETCH(char, letter);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(int, goClicks);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QWidget* field = nullptr;
        // Any name other than the four tested here ends up as the editable combo box, so a
        // misspelt row would quietly test that instead.
        if (box == "line") field = new QLineEdit;
        else if (box == "plain") field = new QPlainTextEdit;
        else if (box == "rich") field = new QTextEdit;
        else if (box == "spin") field = new QSpinBox;
        else {
            auto* combo = new QComboBox;
            combo->setEditable(true);
            field = combo;
        }
        // The layout hands the field and the buttons to the window, which deletes them when the
        // test returns.
        layout->addWidget(field);
        auto* next = new QPushButton(QStringLiteral("&Next >>"));
        auto* back = new QPushButton(QStringLiteral("<< &Back"));
        auto* go = new QPushButton(QStringLiteral("&Go"));
        for (QPushButton* b : {next, back, go}) layout->addWidget(b);
        next->setEnabled(false);
        // Hidden explicitly before the window is shown, so showing the window leaves it hidden.
        back->hide();
        int clicks = 0;
        connect(go, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        QVERIFY(showActive(&window));
        field->setFocus();
        QTest::keyClick(field, letter, Qt::KeyboardModifiers(modifiers));
        // With 0 expected clicks this passes at once, before a late click could arrive. Hence the
        // wait and the second comparison, which also catches a second click on Go.
        QTRY_COMPARE(clicks, goClicks);
        QTest::qWait(200);  // a button's key clicks after a short animation
        QCOMPARE(clicks, goClicks);
        QCOMPARE(textOf(field), typed);
    }

    // The coupon wizard's last page has no Next: its key types nothing into the notes.
    void couponNotesTakeNoNext() {
        // Declared before the window's owner, so it is destroyed after the window.
        TestEnv env;
        auto* w = new frmNewCoupon;
        const std::unique_ptr<QWidget> owner(w);
        QVERIFY(showActive(w));
        // Clicking a disabled button does nothing, so surplus clicks are harmless; if more pages
        // followed, the check on Next below would fail.
        for (int i = 0; i < 3; ++i) w->cmdNext->click();
        QVERIFY(!w->cmdNext->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtCouponNotes));
        QTest::keyClick(w->txtCouponNotes, 'n', Qt::AltModifier);
        QTest::keyClicks(w->txtCouponNotes, QStringLiteral("Only at Corner"));
        // The whole text is compared, so a letter let through by Alt+N would show as "nOnly at
        // Corner".
        QCOMPARE(w->txtCouponNotes->toPlainText(), QStringLiteral("Only at Corner"));
    }

    // OK is the default; Cancel keeps Enter from making itself the default, Help lets it.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::newRow("dialog, Cancel") << true << "cmdCancel" << int(Qt::Key_Return);
        QTest::newRow("dialog, Cancel, keypad Enter") << true << "cmdCancel" << int(Qt::Key_Enter);
        QTest::newRow("dialog, Help") << true << "cmdHelp" << int(Qt::Key_Return);
        QTest::newRow("dialog, OK") << true << "cmdOK" << int(Qt::Key_Return);
        QTest::newRow("window, Cancel") << false << "cmdCancel" << int(Qt::Key_Return);
        QTest::newRow("window, OK") << false << "cmdOK" << int(Qt::Key_Return);
    }
    void enterPressesTheFocusedButton() {
        QFETCH(bool, dialog);
        QFETCH(QString, focus);
        QFETCH(int, key);
        // The plain window has no default button, so there Enter can only work through the focused
        // button itself.
        std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
        auto* layout = new QVBoxLayout(window.get());
        QStringList clicked;
        QPushButton* focused = nullptr;
        for (const char* name : {"cmdOK", "cmdCancel", "cmdHelp"}) {
            auto* b = new QPushButton(QString::fromLatin1(name).mid(3));
            b->setObjectName(QString::fromLatin1(name));
            layout->addWidget(b);
            connect(b, &QPushButton::clicked, this, [&clicked, b] { clicked << b->objectName(); });
            // The focus column must name one of these three buttons, or the pointer stays null and
            // is used below.
            if (focus == QLatin1String(name)) focused = b;
            if (!dialog) continue;
            if (b->objectName() == "cmdOK") b->setDefault(true);
            // OK stays the default set above. Help keeps the automatic default that buttons in a
            // dialog have, so focusing it makes it the default, while Cancel leaves that role with
            // OK.
            if (b->objectName() != "cmdHelp") b->setAutoDefault(false);
        }
        QVERIFY(showActive(window.get()));
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Comparing the whole list catches no click, a double click and a wrong button: if the
        // default took Enter from Cancel, the list would hold "cmdOK" instead of "cmdCancel".
        QCOMPARE(clicked, QStringList{focus});
    }
};
PANTROVA_TEST(TestTypedKeys)
#include "tst_typedkeys.moc"
