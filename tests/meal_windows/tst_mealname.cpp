/*
 * Tests the dialog that asks for a new meal's name and category and the one that picks an existing
 * meal. Both are opened through a static GetMealName, which does not return until the window
 * closes. Each test therefore schedules its clicks and checks with whenOpen first, then calls
 * GetMealName and compares the answer. An accepted new name comes back as name and category joined
 * by "%%", a picked meal as its name, and a cancelled or closed window as an empty string.
 */
#include "meals/frmMealSelect.h"
#include "meals/frmNewMealName.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "platform/views/keyedlist.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
ado::Connection& db() { return modConnection::cnDatabase(); }
int count(const QString& sql) { return db().Scalar(sql).toInt(); }
// The near duplicates are deliberate. Three of the four meals share a name apart from case, so a
// list of names shows 2 rows and a list of meals 4. Family and family likewise give one combo
// entry. Insertion order matters too, as the first Sunday Roast supplies the meal time shown.
void fixture() {
    for (const auto& [name, meal, category] :
         {std::tuple{"Sunday Roast", "Dinner", "Family"}, {"Sunday Roast", "Lunch", "Family"},
          {"sunday roast", "Breakfast", "Family"}, {"Brunch", "Lunch", "Weekend"}}) {
        db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal ([Name],[Meal],[Category]) VALUES (?,?,?)"),
                     {QString::fromLatin1(name), QString::fromLatin1(meal), QString::fromLatin1(category)});
    }
    for (const char* c : {"Family", "family", "Weekend"})
        db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO MealCategory ([Category]) VALUES (?)"), {QString::fromLatin1(c)});
}
// Call this before the call that opens the dialog. The zero timer fires once events are processed
// again, which happens inside the dialog's own modal loop, so act runs while GetMealName is still
// waiting.
template <typename W>
void whenOpen(std::function<void(W*)> act) {
    QTimer::singleShot(0, [act] {
        // Null if no modal window is open or it is of another type. QVERIFY then leaves this
        // lambda only, not the test that scheduled it.
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        QVERIFY(w);
        // The tests move the focus and send keys, and focus changes take effect only in the active
        // window.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // act usually closes the window, which may delete it. The QPointer then turns null, so the
        // check after act does not touch a dead object.
        QPointer<W> open(w);
        act(w);
        // A failed check leaves the window open: close it so the test goes on.
        if (open && QTest::currentTestFailed()) open->close();
    });
}
void shot(QWidget* w, const QString& name) {
    // save() does not create missing folders, so the folder is made first.
    QDir().mkpath(testsupport::keptFolder() + "/pantrova-meals");
    w->grab().save(testsupport::keptFolder() + "/pantrova-meals/" + name + ".png");
}
QStringList comboItems(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}
// Leaves the name box as Tab does.
void leaveName(frmNewMealName* w) {
    // The focus has to be in the box before Tab can take it out, and it is the leaving that sets
    // off the check of the name; setText alone does not.
    w->txtMealName->setFocus();
    QTest::keyClick(w->txtMealName, Qt::Key_Tab);
}
}  // namespace

// Covers the name dialog: its opening state, the names and categories it refuses, and the answer
// it returns. Every scheduled action must end with the window closed, or GetMealName would not
// return.
class TestMealNameDialog : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheSavedMeals() {
        TestEnv env;
        fixture();
        whenOpen<frmNewMealName>([](frmNewMealName* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Select Meal Name"));
            QCOMPARE(w->cmdMealCategories->toolTip(), QStringLiteral("Click to Setup Meal Categories"));
            QVERIFY(!w->cmdSaveMeal->isEnabled());
            QVERIFY(w->cmdSaveMeal->isDefault());
            QCOMPARE(w->cboMealCategory->currentText(), QStringLiteral("<Enter or Select>"));
            // Each name once, with its first row's meal time and category.
            QCOMPARE(w->lvMealList->ListItems().Count(), 2);
            // The three Sunday Roast rows fold into one that shows Dinner, the meal time of the
            // row inserted first, and not Lunch or Breakfast.
            QCOMPARE(w->lvMealList->ListItems().Item(1)->Text(), QStringLiteral("Sunday Roast"));
            QCOMPARE(w->lvMealList->ListItems().Item(1)->SubItems(1), QStringLiteral("Dinner"));
            QCOMPARE(w->lvMealList->ListItems().Item(2)->SubItems(2), QStringLiteral("Weekend"));
            // Three stored categories give two entries, since family is dropped as a repeat of
            // Family.
            QCOMPARE(comboItems(w->cboMealCategory), (QStringList{"Family", "Weekend"}));
            // One character more than the box takes: of 31 typed, 30 stay.
            QTest::keyClicks(w->txtMealName, QString(31, 'x'));
            QCOMPARE(w->txtMealName->text(), QString(30, 'x'));
            w->txtMealName->setText(QStringLiteral("Picnic"));
            w->cboMealCategory->setEditText(QStringLiteral("Weekend"));
            shot(w, "meal-name");
            w->cmdCancel->click();
        });
        // Cancel answers with an empty string even though a current name was passed in.
        QCOMPARE(frmNewMealName::GetMealName(QStringLiteral("current")), QString());
        QVERIFY(env.boxes().isEmpty());
    }

    // The same name is refused by two routes, on leaving the box and on pressing Enter while still
    // in it.
    void doubleColonRefused_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("focus leaving") << false;
        QTest::newRow("Enter on Save") << true;
    }
    void doubleColonRefused() {
        QFETCH(bool, byEnter);
        TestEnv env;
        fixture();
        whenOpen<frmNewMealName>([byEnter](frmNewMealName* w) {
            w->cboMealCategory->setEditText(QStringLiteral("Weekend"));
            w->txtMealName->setFocus();
            QTest::keyClicks(w->txtMealName, QStringLiteral("Tea::Time"));
            if (byEnter) {
                // Enter is meant to reach Save, the default button, and a disabled button ignores
                // a click.
                w->cmdSaveMeal->setEnabled(true);
                QTest::keyClick(w->txtMealName, Qt::Key_Return);
            } else {
                QTest::keyClick(w->txtMealName, Qt::Key_Tab);
                // Tab would have moved on, but the refusal brings the focus back to the name box.
                QCOMPARE(QApplication::focusWidget(), w->txtMealName);
            }
            QVERIFY(w->isVisible());
            w->cmdCancel->click();
        });
        QCOMPARE(frmNewMealName::GetMealName(), QString());
        const auto boxes = env.boxes();
        // Exactly one box: neither the returned focus nor the click on Cancel sets off the check a
        // second time.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("A Meal Name cannot contain '::'"));
        QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
        QCOMPARE(boxes[0].icon(), int(vbExclamation));
        QCOMPARE(count("SELECT COUNT(*) FROM Meal"), 4);
    }

    // Goes through both answers to the replace question. No clears the box and keeps the focus
    // there; Yes keeps the name, but Save still turns it down.
    void replaceQuestion() {
        TestEnv env;
        fixture();
        // One answer for each of the two questions, in the order they come up.
        env.answer({vbNo, vbYes});
        whenOpen<frmNewMealName>([&env](frmNewMealName* w) {
            w->txtMealName->setText(QStringLiteral("Brunch"));
            leaveName(w);
            QCOMPARE(w->txtMealName->text(), QString());  // No empties the box
            QCOMPARE(QApplication::focusWidget(), w->txtMealName);
            // The answer is also left in a global, where other code can read it.
            QCOMPARE(modGlobals::MsgResult, int(vbNo));
            // Another case is no match; the exact name with Yes goes on, and Save refuses it.
            w->txtMealName->setText(QStringLiteral("BRUNCH"));
            leaveName(w);
            // Still the one box from before: the name check is sensitive to case, so BRUNCH does
            // not match Brunch.
            QCOMPARE(env.boxes().size(), 1);
            w->txtMealName->setText(QStringLiteral("Brunch"));
            leaveName(w);
            QVERIFY(w->cmdSaveMeal->isEnabled());
            w->cboMealCategory->setEditText(QStringLiteral("Weekend"));
            w->cmdSaveMeal->click();
            QVERIFY(w->isVisible());
            w->cmdCancel->click();
        });
        QCOMPARE(frmNewMealName::GetMealName(), QString());
        const auto boxes = env.boxes();
        // Two questions and then the refusal by Save.
        QCOMPARE(boxes.size(), 3);
        const QString question = QStringLiteral(
            "Brunch has already been used, proceeding will cause that Meal to be replaced.\nDo you wish to continue?");
        QCOMPARE(boxes[0].text, question);
        QCOMPARE(boxes[0].title, QStringLiteral("Replace Meal"));
        QCOMPARE(boxes[0].buttons(), int(vbYesNo));
        QCOMPARE(boxes[0].icon(), int(vbQuestion));
        QCOMPARE(boxes[1].text, question);
        QCOMPARE(boxes[2].text, QStringLiteral("The name you have selected for this Meal already exists, please enter a "
                                               "new Name for this Meal."));
        QCOMPARE(boxes[2].title, QStringLiteral("Notice"));
        QCOMPARE(boxes[2].icon(), int(vbInformation));
    }

    // Blanks at the ends of a typed name or category are not part of it: a taken name stays
    // taken, a new one is answered and stored without them.
    void blanksAroundTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        // An empty answer means that Save must refuse the name and the window ends by Cancel.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("taken name, trailing blank")
            << "Brunch " << "Weekend" << ""
            << QStringList{"Brunch has already been used, proceeding will cause that Meal to be replaced.\nDo you "
                           "wish to continue?",
                           "The name you have selected for this Meal already exists, please enter a new Name for "
                           "this Meal."};
        // The blank and the tab around the name and the blank after the category all disappear,
        // which gives "Picnic%%Holiday".
        QTest::newRow("new name and category") << " Picnic\t" << "Holiday " << "Picnic%%Holiday" << QStringList{};
    }
    void blanksAroundTheName() {
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        TestEnv env;
        fixture();
        // Used only by the row with the taken name; the new name raises no question.
        env.answer({vbYes});
        whenOpen<frmNewMealName>([&](frmNewMealName* w) {
            w->txtMealName->setText(name);
            leaveName(w);
            w->cboMealCategory->setEditText(category);
            w->cmdSaveMeal->click();
            // Still visible only if Save refused. Without this Cancel the modal loop would go on
            // and GetMealName would not return.
            if (w->isVisible()) w->cmdCancel->click();
        });
        QCOMPARE(frmNewMealName::GetMealName(), answer);
        QStringList shown;
        for (const auto& box : env.boxes()) shown << box.text;
        QCOMPARE(shown, messages);
        // Counts the categories that differ from their trimmed form, so it catches a "Holiday "
        // stored with its blank.
        QCOMPARE(count("SELECT COUNT(*) FROM MealCategory WHERE Category <> trim(Category)"), 0);
    }

    // The placeholder is ordinary text in the combo box, so it is enough to enable Save. Save
    // itself has to recognise it and refuse.
    void placeholderCategoryRefused() {
        TestEnv env;
        fixture();
        whenOpen<frmNewMealName>([](frmNewMealName* w) {
            w->txtMealName->setText(QStringLiteral("Picnic"));
            leaveName(w);
            QVERIFY(w->cmdSaveMeal->isEnabled());  // the placeholder counts as text
            w->cmdSaveMeal->click();
            QVERIFY(w->isVisible());
            w->cmdCancel->click();
        });
        QCOMPARE(frmNewMealName::GetMealName(), QString());
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Please enter a new Category for this Meal or select on from the List."));
        QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
        // The refused placeholder must not have been stored as a category on the way, either when
        // the focus moved or on Save.
        QCOMPARE(count("SELECT COUNT(*) FROM MealCategory WHERE Category = '<Enter or Select>'"), 0);
    }

    // A typed category is stored when the focus leaves the combo box, before Save is pressed. The
    // test moves the focus in and out several times to show that this happens once for a new name
    // and not at all for the placeholder.
    void typedCategoryStoredOnceAndAnswered() {
        TestEnv env;
        fixture();
        whenOpen<frmNewMealName>([](frmNewMealName* w) {
            // Leaving with the placeholder stores nothing.
            w->cboMealCategory->setFocus();
            w->txtMealName->setFocus();
            // The fixture's three rows, counting Family and family separately.
            QCOMPARE(count("SELECT COUNT(*) FROM MealCategory"), 3);
            w->cboMealCategory->setFocus();
            w->cboMealCategory->setEditText(QStringLiteral("Holiday"));
            w->txtMealName->setFocus();
            QCOMPARE(count("SELECT COUNT(*) FROM MealCategory WHERE Category = 'Holiday'"), 1);
            // Leaves the box a second time with the same text, which must not add another row.
            w->cboMealCategory->setFocus();
            w->txtMealName->setFocus();
            QCOMPARE(count("SELECT COUNT(*) FROM MealCategory WHERE Category = 'Holiday'"), 1);
            // The new category goes to the end of the entries and is not sorted in.
            QCOMPARE(comboItems(w->cboMealCategory), (QStringList{"Family", "Weekend", "Holiday"}));
            // Save follows the name as it is typed, before the box is left.
            QTest::keyClick(w->txtMealName, Qt::Key_P);
            QVERIFY(w->cmdSaveMeal->isEnabled());
            // Deleting the only character empties the name again, and Save goes off with it.
            QTest::keyClick(w->txtMealName, Qt::Key_Backspace);
            QVERIFY(!w->cmdSaveMeal->isEnabled());
            QTest::keyClicks(w->txtMealName, QStringLiteral("Picnic"));
            QVERIFY(w->cmdSaveMeal->isEnabled());
            leaveName(w);
            QVERIFY(w->cmdSaveMeal->isEnabled());
            w->txtMealName->setFocus();
            // Enter in the name box works as a click on Save, the default button, and ends the
            // dialog.
            QTest::keyClick(w->txtMealName, Qt::Key_Return);
        });
        QCOMPARE(frmNewMealName::GetMealName(), QStringLiteral("Picnic%%Holiday"));
        QCOMPARE(count("SELECT COUNT(*) FROM MealCategory WHERE Category = 'Holiday'"), 1);
        QVERIFY(env.boxes().isEmpty());
        // The next opening starts with an empty answer.
        whenOpen<frmNewMealName>([](frmNewMealName* w) { w->close(); });
        // An answer kept from the previous opening would show here as "Picnic%%Holiday".
        QCOMPARE(frmNewMealName::GetMealName(), QString());
    }
};

// Covers the dialog that picks a stored meal. Only Select with a row chosen gives an answer; every
// other way out gives an empty string.
class TestMealSelect : public QObject {
    Q_OBJECT
private slots:
    void selectAndCancel() {
        TestEnv env;
        fixture();
        // No action is scheduled for this call, so with the argument 1 it has to return without
        // waiting for a window; otherwise the test would hang here.
        QCOMPARE(frmMealSelect::GetMealName(1), QString());
        whenOpen<frmMealSelect>([](frmMealSelect* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Available Meals"));
            QCOMPARE(w->lvAvailableMeals->ListItems().Count(), 4);  // one row per meal row
            // The second Sunday Roast keeps a row of its own with its own meal time, unlike in the
            // name dialog, which folds equal names.
            QCOMPARE(w->lvAvailableMeals->ListItems().Item(2)->SubItems(1), QStringLiteral("Lunch"));
            // Select with no row keeps the window open.
            w->cmdSelect->click();
            QVERIFY(w->isVisible());
            w->lvAvailableMeals->SetSelectedItem(w->lvAvailableMeals->ListItems().Item(2));
            shot(w, "meal-select");
            w->cmdSelect->click();
        });
        QCOMPARE(frmMealSelect::GetMealName(2), QStringLiteral("Sunday Roast"));
        whenOpen<frmMealSelect>([](frmMealSelect* w) {
            // A row is selected before Cancel on purpose: the selection alone must not become the
            // answer.
            w->lvAvailableMeals->SetSelectedItem(w->lvAvailableMeals->ListItems().Item(4));
            w->cmdCancel->click();
        });
        QCOMPARE(frmMealSelect::GetMealName(2), QString());
        // Closing the window counts as Cancel.
        whenOpen<frmMealSelect>([](frmMealSelect* w) { w->close(); });
        QCOMPARE(frmMealSelect::GetMealName(2), QString());
    }

    // Runs without the fixture. The window still opens, with no rows, and has to be cancelled like
    // any other.
    void emptyTable() {
        TestEnv env;
        whenOpen<frmMealSelect>([](frmMealSelect* w) {
            QCOMPARE(w->lvAvailableMeals->ListItems().Count(), 0);
            w->cmdCancel->click();
        });
        QCOMPARE(frmMealSelect::GetMealName(2), QString());
    }
};

// Each class is registered by itself, while the one .moc include below serves both.
PANTROVA_TEST(TestMealNameDialog)
PANTROVA_TEST(TestMealSelect)
#include "tst_mealname.moc"
