// The item-choice dialogs: "No Match" with its keyword rules, the trivial-item file and the
// ingredient map; "Select Item" with its ticks and padded values; the item entry window.
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "nutrition/frmNutritionAddition.h"
#include "nutrition/frmNutritionSelection.h"
#include "nutrition/frmSetNutritionItem.h"
#include "platform/views/keyedlist.h"
#include "platform/data/programfolder.h"
#include "tests/nutrition/foodfixture.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>

using foodfixture::addFood;

namespace {
// Gives the modal dialog now on top, or null when none is open or it is of another class. The
// callers check for null before they touch it.
template <typename Form>
Form* modal() {
    return qobject_cast<Form*>(QApplication::activeModalWidget());
}
// Asks the "No Match" dialog about an ingredient and acts on it once it is up.
QString askNoMatch(const QString& ingredient, const std::function<void(frmSetNutritionItem*)>& act) {
    // The call is queued before Ask because Ask returns only once its dialog is done. The zero
    // timer fires when the dialog's own event loop first runs, so act finds the window already up.
    QTimer::singleShot(0, [act] {
        auto* form = modal<frmSetNutritionItem>();
        // QVERIFY returns from the lambda alone, not from the test. The failure is still recorded
        // and the test goes on after Ask has returned.
        QVERIFY(form);
        act(form);
        if (form->isVisible()) form->close();  // a failed check must not leave it waiting
    });
    return frmSetNutritionItem::Ask(ingredient);
}
// The box starts with its prompt in it, so it is emptied first. The text then goes in as single
// key events, which lets the dialog react as it does to a user's typing.
void typeKeyword(frmSetNutritionItem* f, const QString& text) {
    f->txtKeyword->clear();
    QTest::keyClicks(f->txtKeyword, text);
}
// The marker "<missing>" keeps a file that was never made apart from one that is there but empty,
// which gives an empty array.
QByteArray trivialFile() {
    QFile f(ProgramFolder() + QStringLiteral("/TrivialItem.lis"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
// Three items, two of them with CHEESE in the name. A search for "cheese" therefore finds 2 rows,
// while the full list of items holds 3. BAKER'S CHOCOLATE is the row that must stay out, and its
// apostrophe goes through the same queries.
void fixture() {
    addFood("CHEESE,CHEDDAR", {{"Calories", 403.0}, {"Calcium", 721.0}, {"Sodium", 621.0}, {"saturated_fat", 21.1}});
    addFood("CHEESE,SWISS", {{"Calories", 380.0}, {"Calcium", 791.0}, {"Sodium", 192.0}});
    addFood("BAKER'S CHOCOLATE", {{"Calories", 501.0}});
}
}  // namespace

// Where a test needs the database, the program folder or message boxes, it builds its TestEnv
// first and adds its items after that. Values seen inside a dialog are mostly copied to locals and
// compared once the dialog has gone.
class TestNutritionDialogs : public QObject {
    Q_OBJECT
private slots:
    void noMatchShowsItsTexts() {
        TestEnv env;
        fixture();
        QString message, check, keyword;
        // Each start value is the opposite of what is expected below, so the test fails if the
        // lambda never gets to run.
        bool choices = true, keywordOn = false, matchOn = true;
        int entries = 0;
        // The blanks around the name are deliberate: the message and the check box text must both
        // show it trimmed.
        const QString answer = askNoMatch("  paneer ", [&](frmSetNutritionItem* f) {
            message = f->lblMessage->text();
            check = f->chkUseThisIngredient->text();
            keyword = f->txtKeyword->text();
            choices = f->cmdChoices->isEnabled();
            keywordOn = f->optKeyword->isChecked();
            matchOn = f->cboNutritionItems->isEnabled();
            entries = f->cboNutritionItems->count();
            QCOMPARE(f->windowTitle(), QString("No Match"));
            f->close();  // the close box
        });
        // Closing the window counts as no answer. QString compares null and empty as equal, so
        // this check accepts either.
        QCOMPARE(answer, QString());
        QCOMPARE(message, QString("paneer was not found in the Nutrition database. In order to get a more accurate "
                                  "Nutrition label please choose from below."));
        QCOMPARE(check, QString("Always use this selection for paneer"));
        QCOMPARE(keyword, QString("<Enter Keyword>"));
        QVERIFY(!choices);
        QVERIFY(keywordOn);
        QVERIFY(!matchOn);
        // The combo box offers the whole table, one entry for each of the fixture's three items.
        QCOMPARE(entries, 3);
        QVERIFY(env.boxes().isEmpty());  // the close box asks nothing
    }

    // The Choices button goes by the trimmed length and needs three characters: " ch " is four as
    // typed but two when trimmed, so the button stays off, yet OK still answers with the text and
    // its blanks. The prompt is long enough but counts as nothing entered, and so do three blanks.
    void keywordRules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("choices");
        QTest::addColumn<QString>("answer");
        QTest::newRow("two characters") << " ch " << false << " ch ";
        QTest::newRow("three characters") << "che" << true << "che";
        QTest::newRow("prompt typed back") << "<Enter Keyword>" << false << "";
        QTest::newRow("blank") << "   " << false << "";
    }
    void keywordRules() {
        QFETCH(QString, typed);
        QFETCH(bool, choices);
        QFETCH(QString, answer);
        TestEnv env;
        fixture();
        // Starts as the wrong value, so a lambda that never ran cannot pass the check on the
        // button.
        bool enabled = !choices;
        const QString got = askNoMatch("cheese", [&](frmSetNutritionItem* f) {
            typeKeyword(f, typed);
            enabled = f->cmdChoices->isEnabled();
            f->cmdOK->click();
        });
        QCOMPARE(enabled, choices);
        QCOMPARE(got, answer);
    }

    // Differs from the "prompt typed back" row in that no key is pressed: the prompt the dialog
    // put there itself must not come back as a keyword either.
    void okOnTheUntouchedPromptAnswersNothing() {
        TestEnv env;
        fixture();
        QCOMPARE(askNoMatch("cheese", [](frmSetNutritionItem* f) { f->cmdOK->click(); }), QString());
    }

    void matchStoresTheRealItemOnce() {
        TestEnv env;
        fixture();
        // The same ingredient is answered twice with the box ticked. The second round must find
        // the pair already stored, so the map ends with 1 row and not 2.
        for (int round = 0; round < 2; ++round) {
            const QString got = askNoMatch("cheddar", [](frmSetNutritionItem* f) {
                f->optMatch->setChecked(true);
                // Switching to the match option both locks the keyword box and empties it, so its
                // prompt cannot be taken for an entry.
                QVERIFY(!f->txtKeyword->isEnabled());
                QCOMPARE(f->txtKeyword->text(), QString());
                f->cboNutritionItems->setEditText("CHEESE,CHEDDAR");
                f->chkUseThisIngredient->setChecked(true);
                f->cmdOK->click();
            });
            QCOMPARE(got, QString("CHEESE,CHEDDAR"));
        }
        // Counted after both rounds. The count is also the base for the next check, where it has
        // to stay at 1.
        QCOMPARE(foodfixture::mapRows(), 1);
        // A text that is no item is answered but never remembered.
        const QString typed = askNoMatch("gouda", [](frmSetNutritionItem* f) {
            f->optMatch->setChecked(true);
            f->cboNutritionItems->setEditText("GOUDA,AGED");
            f->chkUseThisIngredient->setChecked(true);
            f->cmdOK->click();
        });
        QCOMPARE(typed, QString("GOUDA,AGED"));
        QCOMPARE(foodfixture::mapRows(), 1);
    }

    // One question is asked for each real name. A no leaves the file uncreated; a yes creates it
    // with the trimmed name in UTF-8 and a CR LF line end. A blank name is never asked about, so
    // the yes queued for that row goes unused.
    void skipItemAndTheTrivialFile_data() {
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("questions");
        QTest::newRow("no") << "salt" << QList<int>{vbNo} << QByteArray("<missing>") << 1;
        QTest::newRow("yes creates") << " crème fraîche " << QList<int>{vbYes} << QByteArray("crème fraîche\r\n") << 1;
        QTest::newRow("empty ingredient") << "   " << QList<int>{vbYes} << QByteArray("<missing>") << 0;
    }
    void skipItemAndTheTrivialFile() {
        QFETCH(QString, ingredient);
        QFETCH(QList<int>, answers);
        QFETCH(QByteArray, file);
        QFETCH(int, questions);
        TestEnv env;
        // The reply is queued ahead because the question comes up while the dialog is still
        // running, when the test has no chance to step in.
        env.answer(answers);
        QCOMPARE(askNoMatch(ingredient, [](frmSetNutritionItem* f) {
                     // A valid keyword is typed first to show that Skip Item drops it: the answer
                     // must be empty, not "something".
                     typeKeyword(f, "something");
                     f->cmkSkipItem->click();
                 }),
                 QString());
        QCOMPARE(trivialFile(), file);
        QCOMPARE(env.boxes().size(), questions);
        // With no question asked the list of boxes is empty, and at(0) would be out of range.
        if (questions) {
            QCOMPARE(env.boxes().at(0).title, QString("Add As Trivial"));
            QCOMPARE(env.boxes().at(0).text,
                     "Do you want to add " + ingredient.trimmed() + " to the list of trivial Items?");
            QCOMPARE(env.boxes().at(0).style, vbYesNo | vbQuestion);
        }
    }

    void skipAppendsToTheFile() {
        TestEnv env;
        // The list is written with one finished line and closed before the dialog opens, so its
        // bytes are on file when the item is appended. The new item must start on a line of its
        // own and leave "water" as it was.
        QFile f(ProgramFolder() + QStringLiteral("/TrivialItem.lis"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("water\r\n");
        f.close();
        env.answer({vbYes});
        askNoMatch("ice", [](frmSetNutritionItem* form) {
            QTest::keyClick(form, Qt::Key_Escape);  // Esc is Skip Item
        });
        QCOMPARE(trivialFile(), QByteArray("water\r\nice\r\n"));
    }

    // Add As Trivial on a disk that takes nothing more, or the item only in part: the list
    // stays byte for byte and the error report tells why.
    void trivialOnFullDisk_data() { addFullDiskRows(9); }
    // A complete append would take the list from 7 bytes to 20, as "Unobtainium" with its line end
    // needs 13. The limit must leave the 7 older bytes alone and no piece of the new name behind
    // them.
    void trivialOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        const OlderFile older(ProgramFolder() + QStringLiteral("/TrivialItem.lis"), "water\r\n");
        env.answer({vbYes});
        {
            // The limit sits in a block of its own so that it ends before the checks below read
            // the file and build their messages.
            FileSizeLimit disk(room);
            askNoMatch("Unobtainium", [](frmSetNutritionItem* form) { form->cmkSkipItem->click(); });
        }
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        // The first box is the question, the second the error report. A single box would mean that
        // the failed write went by in silence.
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(env.boxes().at(0).title, QString("Add As Trivial"));
        // EFBIG is the error a write gets when it passes the process's file size limit, which is
        // how the full disk is played here.
        QVERIFY2(env.boxes().at(1).text.contains(toldWriteError(EFBIG)),
                 qPrintable(env.boxes().at(1).text));
        QVERIFY(env.boxes().at(1).text.endsWith(" (Occurred in frmSetNutritionItem.SkipItem)"));
    }

    // Follows a pick through two dialogs: the keyword goes to the candidate list, the ticked row
    // comes back as the match text, and OK returns it as the answer.
    void choicesPicksFromTheCandidateList() {
        TestEnv env;
        fixture();
        bool hiddenMeanwhile = false;
        QString match;
        const QString got = askNoMatch("sharp cheese", [&](frmSetNutritionItem* f) {
            typeKeyword(f, "cheese");
            // Queued before the click on cmdChoices, because that click does not return until the
            // candidate list has closed. The captured locals stay alive for that reason too: their
            // frames are still waiting below.
            QTimer::singleShot(0, [&, f] {
                auto* list = modal<frmNutritionSelection>();
                QVERIFY(list);
                hiddenMeanwhile = !f->isVisible();
                // The list is headed by the ingredient that was asked about, not by the keyword
                // used for the search.
                QCOMPARE(list->lblIngredient->text(), QString("sharp cheese"));
                QCOMPARE(list->lvNutritionItems->ListItems().Count(), 2);
                // Rows count from 1, so this is CHEESE,SWISS. The test sends no ItemCheck with the
                // tick, so it enables cmdSelect itself; click() does nothing on a disabled button.
                list->lvNutritionItems->ListItems().Item(2)->SetChecked(true);
                list->cmdSelect->setEnabled(true);
                list->cmdSelect->click();
            });
            f->cmdChoices->click();
            // By now the list is closed and the dialog has taken over the pick, switching itself
            // to the match option and turning the keyword search off.
            match = f->cboNutritionItems->currentText();
            QVERIFY(f->optMatch->isChecked());
            QVERIFY(!f->cmdChoices->isEnabled());
            f->cmdOK->click();
        });
        QVERIFY(hiddenMeanwhile);
        QCOMPARE(match, QString("CHEESE,SWISS"));
        QCOMPARE(got, QString("CHEESE,SWISS"));
    }

    // A keyword that fits no item still opens the list, only empty and with nothing to select.
    // After Cancel the first dialog must be back on screen with its prompt in place of the failed
    // keyword.
    void cancelledChoicesPutThePromptBack() {
        TestEnv env;
        fixture();
        QString keyword;
        bool visible = false;
        askNoMatch("cheese", [&](frmSetNutritionItem* f) {
            typeKeyword(f, "nothing like it");
            QTimer::singleShot(0, [] {
                auto* list = modal<frmNutritionSelection>();
                QVERIFY(list);
                QCOMPARE(list->lvNutritionItems->ListItems().Count(), 0);
                QVERIFY(!list->cmdSelect->isEnabled());
                list->cmdCancel->click();
            });
            f->cmdChoices->click();
            keyword = f->txtKeyword->text();
            visible = f->isVisible();
            f->close();
        });
        QCOMPARE(keyword, QString("<Enter Keyword>"));
        QVERIFY(visible);
    }

    // Values get four decimals and are filled with blanks on the left to nine characters: "12.5"
    // becomes 12.5000, seven characters, and gets two blanks. Longer results are kept whole, so
    // 9999.99999 rounds up to 10000.0000 and takes ten. An empty value is shown as zero.
    void padNutrientValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("padded");
        QTest::newRow("empty") << "" << "   0.0000";
        QTest::newRow("12.5") << "12.5" << "  12.5000";
        QTest::newRow("whole") << "717" << " 717.0000";
        QTest::newRow("9999.99999") << "9999.99999" << "10000.0000";
        QTest::newRow("salt") << "38758" << "38758.0000";
    }
    void padNutrientValue() {
        QFETCH(QString, value);
        QFETCH(QString, padded);
        QCOMPARE(frmNutritionSelection::PadNutrientValue(value), padded);
    }

    void selectionTicksOneItem() {
        TestEnv env;
        fixture();
        addFood("CHEESE,SWISS", {{"Calories", 380.0}});  // a second row of the same name
        QStringList texts;
        QString sodium;
        const QString got = [&] {
            QTimer::singleShot(0, [&] {
                auto* f = modal<frmNutritionSelection>();
                QVERIFY(f);
                // The checks run in a lambda of their own: one that fails returns only from there,
                // and the line that closes the window is still reached.
                [&] {
                QCOMPARE(f->windowTitle(), QString("Select Item"));
                QCOMPARE(f->chkUseThisIngredient->text(), QString("Always use this selection for swiss"));
                ListItemCollection& rows = f->lvNutritionItems->ListItems();
                for (int i = 1; i <= rows.Count(); ++i) texts << rows.Item(i)->Text();
                // The third column after the name holds sodium. Row 1 is the cheddar with 621,
                // which the padding turns into " 621.0000".
                sodium = rows.Item(1)->SubItems(3);
                // Ticking by hand: the list sends ItemCheck as the user's click would.
                auto tick = [&](int i, bool on) {
                    rows.Item(i)->SetChecked(on);
                    Q_EMIT f->lvNutritionItems->ItemCheck(rows.Item(i));
                };
                tick(1, true);
                QVERIFY(f->cmdSelect->isEnabled());
                // Ticks are exclusive by name, not by row. Rows 2 and 3 are both CHEESE,SWISS and
                // may be ticked together, while the cheddar in row 1 has to give way.
                tick(2, true);  // another name: the first tick goes
                QVERIFY(!rows.Item(1)->Checked());
                tick(3, true);  // the same name: both stay
                QVERIFY(rows.Item(2)->Checked() && rows.Item(3)->Checked());
                tick(3, false);
                QVERIFY(!f->cmdSelect->isEnabled());  // follows the row just clicked
                tick(3, true);
                QVERIFY(f->cmdSelect->isEnabled());
                f->chkUseThisIngredient->setChecked(true);
                f->cmdSelect->click();
                }();
                if (f->isVisible()) f->close();  // a failed check must not leave it waiting
            });
            return frmNutritionSelection::GetNutrionItemByKeyword("swiss", "CHEESE");
        }();
        QCOMPARE(texts, (QStringList{"CHEESE,CHEDDAR", "CHEESE,SWISS", "CHEESE,SWISS"}));
        QCOMPARE(sodium, QString(" 621.0000"));
        QCOMPARE(got, QString("CHEESE,SWISS"));
        // Two rows were ticked, but they share one name, so one mapping is stored for "swiss".
        QCOMPARE(foodfixture::mapRows(), 1);
    }

    void entryWindowTakesTheMatchText() {
        TestEnv env;
        // Completion is turned off so that the box holds just the keys sent to it, and "che" can
        // be compared as typed.
        modGlobals::Registry().ComboAutoComplete(false);
        auto* entry = frmNutritionAddition::Instance();
        QCOMPARE(entry->windowTitle(), QString("Add Item to Nutrition Database"));
        QCOMPARE(entry->cboItem->currentText(), QString("<Enter or Select>"));
        // An empty match text is still a text: it replaces the prompt instead of leaving it there.
        entry->SetNutritionItem(1, QString());
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->cboItem->currentText(), QString());  // not the prompt
        QTest::keyClicks(entry->cboItem->lineEdit(), "che");
        QCOMPARE(entry->cboItem->currentText(), QString("che"));
        entry->cmdOK->click();
        // The window goes away through the event loop and not within the click, so the check keeps
        // trying until Current() is null.
        QTRY_VERIFY(!frmNutritionAddition::Current());
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Nutrition").toInt(), 0);  // stores nothing
    }

    void addNewOpensTheEntryWindowAsAChild() {
        TestEnv env;
        fixture();
        bool child = false;
        QString name;
        askNoMatch("cheese", [&](frmSetNutritionItem* f) {
            f->optMatch->setChecked(true);
            f->cboNutritionItems->setEditText("CHEESE,SWISS");
            f->cmdAddNewItem->click();
            // The entry window does not block: it can be looked up straight after the click, while
            // the "No Match" dialog goes on running behind it.
            auto* entry = frmNutritionAddition::Current();
            QVERIFY(entry);
            child = entry->parentWidget() == f;
            name = entry->cboItem->currentText();
            // Ends the dialog so that Ask can return. The checks on at(0) below look at the first
            // box raised, which must be the notice and not a question from Skip Item.
            f->cmkSkipItem->click();
        });
        QVERIFY(child);
        QCOMPARE(name, QString("CHEESE,SWISS"));
        QCOMPARE(env.boxes().at(0).text, QString("This feature is still in progress!"));
        QCOMPARE(env.boxes().at(0).title, QString("Coming Soon"));
    }
};
PANTROVA_TEST(TestNutritionDialogs)
#include "tst_nutritiondialogs.moc"
