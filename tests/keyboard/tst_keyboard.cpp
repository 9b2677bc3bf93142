// The keyboard gives the mouse's result: a value typed into a box counts when a button acts on
// it by its access key or as the default button (Enter), as it does when the button is clicked.
#include "catalog/frmNewStore.h"
#include "catalog/frmProductNew.h"
#include "coupons/frmDelivery.h"
#include "coupons/frmNewCoupon.h"
#include "coupons/frmRecipeCouponSearch.h"
#include "exchange/frmRecipeCenterWebsite.h"
#include "meals/frmAddGuest.h"
#include "meals/frmNewMEalSpecialItem.h"
#include "meals/frmNewMealName.h"
#include "nutrition/frmConvertMeasures.h"
#include "options/frmOptions.h"
#include "catalog/frmStoreIsleSetup.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedtree.h"
#include "platform/data/ado.h"
#include "recipes/frmNewRecipies.h"
#include "platform/views/keyedlist.h"
#include "platform/input/validate.h"
#include "spending/frmShoppingListEditCost.h"
#include "spending/frmShoppingListUpdate.h"
#include "tests/spending/spendfixture.h"
#include "tests/support/snapshot.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMultiHash>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

using namespace spendfixture;

namespace {

// Checks that keyboard presses in the program's windows do what mouse clicks do. For each row of
// the main test, run() plays the same typing twice, once clicking and once by key, and outcome()
// turns the message boxes, controls, focus and stored rows into lines of text. The two lists must
// be equal, and must also hold the line the row expects. Two more tests look closer: one counts
// how often a box's check runs for one press on a bare dialog, the other looks for access letters
// used twice in wizard windows. Each run has its own TestEnv, but the input box script and log are
// shared and must be cleared first.
enum class Press { Mouse, AccessKey, Enter };

// The window of a row, made over its fixture and with the fields the row does not type filled in.
QWidget* openWindow(const QString& window, TestEnv& env) {
    // Only the list "Weekly" is stored, so of the two rows for this window "Weekly" is found and
    // "Monthly" is refused. The spending is stored before the window is made, so it is there
    // however early the window reads it.
    if (window == "frmShoppingListUpdate") {
        const qint64 flour = product(env, "Flour", "Acme", "5 lb");
        const qint64 sugar = product(env, "Sugar", "Acme", "4 lb");
        spend(env, flour, QDate(2026, 1, 5), 2.49, "", "Weekly");
        spend(env, sugar, QDate(2026, 1, 5), 1.99, "", "Weekly");
        return new frmShoppingListUpdate;
    }
    if (window == "frmNewStore") {
        auto* w = new frmNewStore;
        w->txtStoreName->setText("Corner Shop");
        return w;
    }
    if (window == "frmProductNew") {
        // The store is stored under the same name that is put into cboStore below.
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Corner Shop', 0)");
        auto* w = new frmProductNew;
        w->txtProduct->setText("Flour");
        w->cboCategory->setEditText("Baking");
        w->cboManufacturer->setEditText("Acme");
        w->cboStore->setEditText("Corner Shop");
        return w;
    }
    if (window == "frmAddGuest") {
        auto* w = new frmAddGuest;
        w->txtGuestName->setText("Ann Lee");
        return w;
    }
    if (window == "frmNewMealName") {
        auto* w = new frmNewMealName;
        w->cboMealCategory->setEditText("Dinner");
        return w;
    }
    if (window == "frmShoppingListEditCost") return new frmShoppingListEditCost;
    if (window == "frmNewRecipies") return new frmNewRecipies;
    if (window == "frmRecipeCouponSearch") {
        auto* w = new frmRecipeCouponSearch;
        w->chkLimitUseCount->setChecked(true);
        return w;
    }
    if (window == "frmOptions") {
        auto* w = new frmOptions;
        // The node is chosen by calling the click handler directly, before the window is shown, so
        // run() finds the window already switched when it looks for the mail password box.
        w->tvOptionList_NodeClick(w->tvOptionList->Nodes().Item("EM"));
        // The password asked again, as typed.
        InputBoxService::scriptAnswers({"fresh"});
        return w;
    }
    if (window == "frmNewMEalSpecialItem") {
        auto* w = new frmNewMEalSpecialItem;
        w->cboItem->setEditText("Rolls");
        return w;
    }
    if (window == "frmStoreIsleSetup") return new frmStoreIsleSetup;
    if (window == "frmConvertMeasures") {
        // Both directions of a pair are stored: 1 Cup is 16 Tablespoon, and 1 Tablespoon is 1/16 =
        // 0.0625 Cup. Only the first entry spells out std::tuple; the braced ones after it take
        // its type, so they need the same order of int, text, int, text, double.
        for (const auto& [r, row, c, column, constant] :
             {std::tuple{1, "Cup", 1, "Cup", 1.0}, {1, "Cup", 2, "Tablespoon", 16.0}, {2, "Tablespoon", 1, "Cup", 0.0625},
              {2, "Tablespoon", 2, "Tablespoon", 1.0}})
            env.cn().Execute(ado::Write::Import, "INSERT INTO Conversion (RowIndex, RowDescription, ColumnIndex, ColumnDescription, "
                             "ConversionConstant) VALUES (?, ?, ?, ?, ?)",
                             {r, QString(row), c, QString(column), constant});
        auto* w = new frmConvertMeasures;
        // The rows for this window type only the quantity, so the units are set here; with Cup to
        // Tablespoon the factor in play is 16.
        w->cboFromUnit->setEditText("Cup");
        w->cboToUnit->setEditText("Tablespoon");
        return w;
    }
    // An unknown window name gives null, which run() reports as a line of text and the wizard test
    // as a failed check. A new row needs its window added here first.
    return nullptr;
}

// Times of day in stored rows differ between two runs; the rest must not.
QString withoutClock(QString text) {
    // Only the time is masked and the date stays: "2026-01-05 14:03:22" becomes "2026-01-05
    // hh:mm:ss". The pattern is static, so it is built once for all the stored rows that pass
    // through.
    static const QRegularExpression clock(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    return text.replace(clock, QStringLiteral("hh:mm:ss"));
}

// What the user sees and what is stored after the press: the message boxes, the window's
// controls, the focus, and every table's rows.
QStringList outcome(QWidget* window, TestEnv& env) {
    // The order of the lines matters, since the two runs are compared as lists: message boxes,
    // input boxes, the window, then the tables.
    QStringList lines;
    for (const MessageBoxRecord& box : env.boxes()) lines << "box " + box.title + ": " + box.text;
    for (const InputBoxRecord& asked : InputBoxService::log()) lines << "asked " + asked.title + ": " + asked.prompt;
    // A window that was deleted on closing arrives here as null, and one that is merely hidden
    // counts as closed too. No controls or focus are listed then, so an expected line about a
    // control also proves that the window stayed open.
    if (!window || !window->isVisible()) {
        lines << "window closed";
    } else {
        // The controls are sorted by name because findChildren follows the order of the children,
        // which changes when a page is raised.
        QList<QWidget*> controls = window->findChildren<QWidget*>();
        std::sort(controls.begin(), controls.end(),
                  [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
        for (QWidget* c : controls) {
            const QString name = c->objectName();
            // Unnamed controls cannot be told apart in the text, and names that begin with "qt_"
            // belong to the inner parts Qt builds into its own widgets.
            if (name.isEmpty() || name.startsWith("qt_")) continue;
            const QString state = c->isEnabled() ? "" : " (greyed)";
            // The first cast that fits decides the form of the line. A control of another kind
            // gives no line, so a difference in it would go unnoticed by the comparison.
            if (auto* label = qobject_cast<QLabel*>(c)) lines << name + ": " + label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(c))
                lines << name + state + (button->isChecked() ? " ticked" : "");
            else if (auto* edit = qobject_cast<QLineEdit*>(c)) lines << name + state + ": " + edit->text();
            else if (auto* combo = qobject_cast<QComboBox*>(c)) lines << name + state + ": " + combo->currentText();
            else if (auto* list = qobject_cast<KeyedList*>(c)) {
                // ListItems counts from 1, hence the loop's bounds.
                for (int i = 1; i <= list->ListItems().Count(); ++i) lines << name + " row: " + list->ListItems().Item(i)->Text();
            }
        }
        QWidget* focus = QApplication::focusWidget();
        // The focus may sit on an unnamed inner widget, so the nearest named ancestor stands for
        // it. With no focus at all the line ends after "focus: ".
        for (; focus && focus->objectName().isEmpty(); focus = focus->parentWidget()) {}
        lines << "focus: " + (focus ? focus->objectName() : QString());
    }
    // The table names come from the database itself, so a table added later is compared without a
    // change here. The LIKE leaves out SQLite's own tables, such as sqlite_sequence.
    ado::Recordset tables;
    tables.Open("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name", env.cn(),
                ado::adOpenForwardOnly);
    for (; !tables.isEOF(); tables.MoveNext()) {
        const QString table = tables.Text("name");
        ado::Recordset rows;
        // The quotes round the table name keep it a name even if it is an SQL word or has a space
        // in it.
        rows.Open("SELECT * FROM \"" + table + "\"", env.cn(), ado::adOpenForwardOnly);
        for (; !rows.isEOF(); rows.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rows.FieldCount(); ++i) fields << rows.Fields(i).toString();
            lines << table + ": " + withoutClock(fields.join('|'));
        }
    }
    return lines;
}

// The letter of the button's access key; none is a failure of the row.
QChar accessLetter(const QString& caption) {
    const qsizetype amp = caption.indexOf('&');
    // "&Next" gives N and "E&xit" gives X. A caption with no ampersand, or with one as its last
    // character, gives a null QChar. Upper case makes letters comparable between captions.
    return amp >= 0 && amp + 1 < caption.size() ? caption.at(amp + 1).toUpper() : QChar();
}

// Opens the window in a fresh program folder, types into the box, acts on the button, and
// gives what came of it.
QStringList run(const QString& window, const QString& boxName, const QString& typed, const QString& buttonName,
                const QList<int>& answers, Press press) {
    TestEnv env;
    // This must come before openWindow(), which scripts the answer for the options window;
    // clearing afterwards would drop it. The log is cleared because outcome() lists it, and
    // entries left by the mouse run would turn up in the key run.
    InputBoxService::clearScript();
    InputBoxService::clearLog();
    QPointer<QWidget> w = openWindow(window, env);
    // Each failure to set up comes back as a single line. Both runs may well fail in the same way
    // and compare equal, so it is the test's look for the expected line that makes such a row
    // fail.
    if (!w) return {"no window " + window};
    // A button that closes the window thereby deletes it, and the QPointer turns null. That is how
    // the code after the press tells a closed window from an open one.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // The window must be active before any key is sent: focusWidget() and the matching of
    // Alt+letter shortcuts both depend on it.
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w)) return {"window not active"};
    // The button is held in a QPointer because its own click may close the window and delete it
    // while the access key case below is still waiting for its release.
    QPointer<QAbstractButton> button = w->findChild<QAbstractButton*>(buttonName);
    if (!button) return {"no button " + buttonName};
    // No box: the button alone, from where the window put the focus.
    if (!boxName.isEmpty()) {
        auto* box = w->findChild<QWidget*>(boxName);
        if (!box) return {"no box " + boxName};
        box->setFocus();
        // Selecting what is already there makes the typing replace it, so a default such as "0"
        // does not end up joined to the typed text. An editable combo box is selected through its
        // line edit.
        if (auto* combo = qobject_cast<QComboBox*>(box)) combo->lineEdit()->selectAll();
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), typed);
    }
    // Boxes shown while the window opened or while the text was typed are dropped, so the outcome
    // holds only those that the press brought up. The answers are queued just before the press for
    // the same reason.
    env.clearBoxes();
    env.answer(answers);
    switch (press) {
    case Press::Mouse:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case Press::AccessKey: {
        // The letter is read from the caption at the time of the press, so a row follows the
        // button if its access key is changed.
        const QChar letter = accessLetter(button->text());
        if (letter.isNull()) return {"no access key on " + button->text()};
        QTest::keyClick(QApplication::focusWidget(), letter.toLatin1(), Qt::AltModifier);
        // The key clicks the button once it has shown it pressed.
        QTest::qWaitFor([&] { return !button || !button->isDown(); }, 2000);
        break;
    }
    case Press::Enter:
        // Enter goes to the control with the focus, not to the named button, and it is up to the
        // window to pass it to its default button. Since the mouse run clicks the named button,
        // equal outcomes show that Enter had that button's effect.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    }
    // What the press left queued (the focus taken back into a box that failed its check).
    QCoreApplication::processEvents();
    // processEvents() does not carry out deleteLater() requests made at this level, so they are
    // sent by hand. Without this a closed window would still exist at the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A picture of the window after the key, for looking at by hand.
    if (press != Press::Mouse && w && w->isVisible())
        testsupport::snapshot(w, testsupport::keptFolder() + "/pantrova-keyboard", QTest::currentDataTag());
    // The outcome has to be read before the window is deleted and while env still holds the
    // database. Deleting is harmless when the window has already gone, as the pointer is null
    // then.
    const QStringList lines = outcome(w, env);
    delete w;
    return lines;
}

}  // namespace

// Each test slot has a partner ending in _data that Qt Test calls first to fill its rows. The
// values of a row must follow the order in which the columns are added.
class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    // For each window whose box is checked as the focus leaves it: type, then act on a button by
    // its access key (or Enter on the default button); the result is the mouse click's, and the
    // one the row expects.
    void keyActsAsClick_data() {
        // The expected column holds one entire line as outcome() writes it, with its "box ",
        // "asked " or control name prefix; part of a line does not match. The press travels as an
        // int and is turned back into a Press by the test.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("press");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("expected");
        const int key = int(Press::AccessKey);
        const int enter = int(Press::Enter);
        // The two spaces are meant: outcome() writes ": " after the name, and the label's own text
        // begins with a space.
        QTest::newRow("list info: a typed list loads") << "frmShoppingListUpdate" << "cboShopingList" << "Weekly" << "cmdLoad"
                                                       << key << QList<int>() << "lblListHeader:  Adjustments for Weekly";
        QTest::newRow("list info: an unknown list is refused")
            << "frmShoppingListUpdate" << "cboShopingList" << "Monthly" << "cmdLoad" << key << QList<int>()
            << "box Notice: The list 'Monthly' does not exist, Please re-enter.";
        QTest::newRow("new store: a count that is no number") << "frmNewStore" << "txtIsleCount" << "six" << "cmdNext" << key
                                                              << QList<int>() << "box Pantrova: This must be a numeric value.";
        QTest::newRow("new store: by Enter") << "frmNewStore" << "txtIsleCount" << "six" << "cmdNext" << enter
                                             << QList<int>() << "box Pantrova: This must be a numeric value.";
        // The queued vbNo answers a question the press may bring up. A line for txtIsleCount
        // exists only while the window is visible, so this also expects the window to stay open
        // with its count.
        QTest::newRow("new store: a count") << "frmNewStore" << "txtIsleCount" << "6" << "cmdNext" << key
                                            << QList<int>({vbNo}) << "txtIsleCount: 6";
        QTest::newRow("new product: a cost that is no number")
            << "frmProductNew" << "txtCost" << "cheap" << "cmdAddProduct" << key << QList<int>()
            << "box Cost Error: The Cost value must be a numeric value, but the '$' sign is allowed.";
        QTest::newRow("guest: a bad address") << "frmAddGuest" << "txtGuestEmail" << "ann@" << "cmdOK" << key << QList<int>()
                                              << "box In-Valid Email: This does not appear to be a valid Email address, please re-enter.";
        QTest::newRow("guest: a good address") << "frmAddGuest" << "txtGuestEmail" << "ann@example.org" << "cmdOK" << key
                                               << QList<int>() << "window closed";
        QTest::newRow("meal name: by Enter") << "frmNewMealName" << "txtMealName" << "Soup::Salad" << "cmdSaveMeal" << enter
                                             << QList<int>() << "box Notice: A Meal Name cannot contain '::'";
        QTest::newRow("list cost: a cost that is no number")
            << "frmShoppingListEditCost" << "txtNewCost" << "cheap" << "cmdOK" << key << QList<int>()
            << "box Notice: The Cost must be a numeric value.";
        QTest::newRow("coupon search: a count that is no number")
            << "frmRecipeCouponSearch" << "txtMinUseCount" << "many" << "cmdSearch" << key << QList<int>()
            << "box Notice: The Use Count must be a numeric value.";
        // 2 Cup times the stored factor of 16 gives the 32 Tablespoon in the box.
        QTest::newRow("converter: a typed quantity") << "frmConvertMeasures" << "txtQuantity" << "2" << "cmdCalculate" << key
                                                     << QList<int>() << "box Result: 2 Cup = 32 Tablespoon";
        // "1 1/2" is expected to be rewritten in the box as " 1.5", with a leading space of its
        // own after the separator.
        QTest::newRow("converter: a fraction") << "frmConvertMeasures" << "txtQuantity" << "1 1/2" << "cmdCalculate" << key
                                               << QList<int>() << "txtQuantity:  1.5";
        // The line comes from the input box log, not from a message box, so it proves that the
        // password was asked for again.
        QTest::newRow("options: a new mail password") << "frmOptions" << "txtMailPassword" << "fresh" << "cmdSave" << key
                                                      << QList<int>() << "asked Password: Please re-enter you email password to validate it.";
        QTest::newRow("meal items: a quantity that is no number")
            << "frmNewMEalSpecialItem" << "txtItemQuantity" << "lots" << "cmdAddItem" << key << QList<int>()
            << "box Notice: This must be a numeric value, please re-enter.";
        QTest::newRow("aisle editor: an order that is no number")
            << "frmStoreIsleSetup" << "txtIsleOrder" << "first" << "cmdApply" << enter << QList<int>()
            << "box Notice: The Isle Order must be a numeric value, Please re-enter.";
        // A wizard's step by its access key.
        QTest::newRow("recipe entry: Next") << "frmNewRecipies" << "" << "" << "cmdNext" << key << QList<int>() << "cmdPrevious";
    }
    void keyActsAsClick() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(int, press);
        QFETCH(QList<int>, answers);
        QFETCH(QString, expected);
        // The mouse run is the yardstick. Each run builds its own environment and window, so
        // nothing stored by the first is there for the second.
        const QStringList byMouse = run(window, box, typed, button, answers, Press::Mouse);
        const QStringList byKey = run(window, box, typed, button, answers, Press(press));
        // Both lists are printed in full because QCOMPARE reports only the first place where they
        // differ.
        if (byKey != byMouse) qWarning().noquote() << "mouse:\n" << byMouse.join('\n') << "\nkey:\n" << byKey.join('\n');
        QCOMPARE(byKey, byMouse);
        // Equality alone would also hold if neither press did anything, so the row's expected line
        // must be there as well.
        QVERIFY2(byKey.contains(expected), qPrintable(byKey.join('\n')));
    }

    // One press runs the box's check once, before the button acts, whether it is a click, the
    // button's access key or Enter on the default button, even when the button's handler asks
    // for the same check; a failing check keeps the button from acting and the focus in the box.
    void oneCheckAPress_data() {
        QTest::addColumn<int>("press");
        QTest::addColumn<bool>("passes");
        // Three kinds of press, each with a passing and a failing check, make six rows. As in the
        // conversion table above, only the first pair is spelled out and sets the type of the
        // others.
        for (const auto& [name, press] : {std::pair{"click", Press::Mouse}, {"access key", Press::AccessKey}, {"Enter", Press::Enter}}) {
            QTest::newRow(qPrintable(QString(name) + ", passing")) << int(press) << true;
            QTest::newRow(qPrintable(QString(name) + ", failing")) << int(press) << false;
        }
    }
    void oneCheckAPress() {
        QFETCH(int, press);
        QFETCH(bool, passes);
        QDialog dialog;
        auto* box = new QLineEdit(&dialog);
        auto* other = new QLineEdit(&dialog);
        auto* ok = new QPushButton("&OK", &dialog);
        // Being the default button lets Enter in the line edit reach it, and the caption "&OK"
        // gives it Alt+O.
        ok->setDefault(true);
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* c : {static_cast<QWidget*>(box), static_cast<QWidget*>(other), static_cast<QWidget*>(ok)}) layout->addWidget(c);
        int checks = 0, clicks = 0;
        QString seenByClick;
        // The check counts its calls and answers as the row says, whatever the text is, so the
        // count depends on the press alone.
        Validation::Install(box, [&] {
            ++checks;
            return passes;
        });
        // The handler asks for the check again, as a window's own code may. For a passing press
        // the count must still be 1 afterwards, so this second request has to reuse the answer the
        // press already got.
        QObject::connect(ok, &QPushButton::clicked, [&] {
            if (!Validation::Run(box)) return;
            ++clicks;
            seenByClick = box->text();
        });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        box->setFocus();
        QTest::keyClicks(box, "typed");
        switch (Press(press)) {
        case Press::Mouse: QTest::mouseClick(ok, Qt::LeftButton); break;
        case Press::AccessKey:
            // Alt+O shows the button pressed first and clicks it a moment later, so the counts are
            // read only once it is up again.
            QTest::keyClick(box, Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY(!ok->isDown());
            break;
        case Press::Enter: QTest::keyClick(box, Qt::Key_Return); break;
        }
        // One check is expected even when it fails; only the click then has to be missing.
        QCOMPARE(checks, 1);
        QCOMPARE(clicks, passes ? 1 : 0);
        // The text seen by the handler shows that the typing was in the box before the button
        // acted. After a failing check the focus is waited for, since it may come back through a
        // queued event.
        if (passes) QCOMPARE(seenByClick, QString("typed"));
        else QTRY_COMPARE(QApplication::focusWidget(), box);
        // The next press asks again: the answer held for one press only.
        if (passes) {
            QVERIFY(Validation::Run(box));
            QCOMPARE(checks, 2);
        }
    }

    // Every wizard's Back / Next / Finish has an access key, and no other control of its window
    // takes the same letter (which would only move the focus between them).
    void wizardStepsHaveTheirOwnKeys_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("new store") << "frmNewStore" << QStringList{"cmdNext"};
        QTest::newRow("recipe entry") << "frmNewRecipies" << QStringList{"cmdPrevious", "cmdNext"};
        QTest::newRow("delivery coupons") << "frmDelivery" << QStringList{"cmdBack", "cmdNext"};
        QTest::newRow("new coupon") << "frmNewCoupon" << QStringList{"cmdPrev", "cmdNext"};
        QTest::newRow("recipe centre") << "frmRecipeCenterWebsite" << QStringList{"cmdPrevious", "cmdNext"};
    }
    void wizardStepsHaveTheirOwnKeys() {
        QFETCH(QString, window);
        QFETCH(QStringList, buttons);
        TestEnv env;
        // The three windows that openWindow() does not know are made directly. The cast on the
        // first branch gives the whole expression the type QWidget*. Because env is declared
        // earlier, the window is destroyed before it.
        std::unique_ptr<QWidget> w(window == "frmDelivery"              ? static_cast<QWidget*>(new frmDelivery)
                                   : window == "frmNewCoupon"           ? new frmNewCoupon
                                   : window == "frmRecipeCenterWebsite" ? new frmRecipeCenterWebsite
                                                                        : openWindow(window, env));
        QVERIFY(w);
        // A multi hash keeps every control that claims a letter, where a plain hash would keep
        // only the last and hide a clash.
        QMultiHash<QChar, QString> letters;
        // This covers check boxes and option buttons too, and findChildren also returns hidden
        // controls, so a letter used on another page of the wizard counts as a clash.
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (const QChar letter = accessLetter(b->text()); !letter.isNull()) letters.insert(letter, b->objectName());
        // An ampersand in a label makes an access key only when the label has a buddy to pass the
        // focus to, so other labels are left out.
        for (QLabel* l : w->findChildren<QLabel*>())
            if (const QChar letter = accessLetter(l->text()); l->buddy() && !letter.isNull()) letters.insert(letter, l->objectName());
        for (const QString& name : buttons) {
            auto* button = w->findChild<QAbstractButton*>(name);
            QVERIFY2(button, qPrintable(name));
            const QChar letter = accessLetter(button->text());
            QVERIFY2(!letter.isNull(), qPrintable(button->text()));
            // The letter must belong to this button alone. If N stood for both cmdNext and a
            // label, values() would give two names and the comparison would fail.
            QCOMPARE(letters.values(letter), QStringList{name});
        }
    }
};
// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
PANTROVA_TEST(TestKeyboard)
#include "tst_keyboard.moc"
