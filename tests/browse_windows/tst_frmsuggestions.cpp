/*
 * Tests the suggestion set-up window and the results window that its GO button opens. The first
 * tests look at the set-up form alone: its height, when GO is enabled, and how the category list
 * is filled and cleared. The later ones store recipes and category history, press GO, and follow
 * the path from the set-up form through Results() to the sorted list and its pop-up menu. Data
 * must be stored before the form is made, as the category list is already filled when the
 * constructor returns.
 */
#include "browsehost.h"
#include "browse/frmSuggestedRecipeSetup.h"
#include "browse/frmSuggestedRecipes.h"
#include "platform/views/keyedlist.h"
#include "ui/modWindowEffects.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using fixture::Recipe;

class TestFrmSuggestions : public QObject {
    Q_OBJECT
private slots:
    // The window's three heights and what each option does to GO.
    void heightsAndGo_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("twips");
        QTest::addColumn<bool>("go");
        QTest::newRow("opened") << QStringList{} << 2532 << true;
        QTest::newRow("enter here") << QStringList{"optEntered"} << 6240 << false;
        // Going to the keyword option turns GO off, as no keywords are entered yet; the history
        // option turns it on again.
        QTest::newRow("past") << QStringList{"optEntered", "optHistory"} << 2700 << true;
        // The preferences option changes the height but leaves GO as it found it: off here, after
        // optEntered, and on in the next row, where GO is still as the window opened.
        QTest::newRow("preferences keep GO off") << QStringList{"optEntered", "optPreferences"} << 2700 << false;
        QTest::newRow("preferences keep GO on") << QStringList{"optPreferences"} << 2700 << true;
    }
    void heightsAndGo() {
        QFETCH(QStringList, clicks);
        QFETCH(int, twips);
        QFETCH(bool, go);
        TestEnv env;
        frmSuggestedRecipeSetup form;
        form.show();
        // The names in the rows are object names, so renaming a radio button in the form breaks
        // the lookup here.
        for (const QString& name : clicks) QTest::mouseClick(form.findChild<QRadioButton*>(name), Qt::LeftButton);
        QCOMPARE(form.height(), modWindowEffects::PixelsFromTwips(twips));
        QCOMPARE(form.cmdGo->isEnabled(), go);
        // The criteria show only at the tallest height.
        QCOMPARE(form.fraOptions->geometry().bottom() < form.height(), twips == 6240);
    }

    void keywordBoxDrivesGo_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("go");
        QTest::newRow("typed") << "soup" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("placeholder") << "< Enter Keywords >" << false;
    }
    void keywordBoxDrivesGo() {
        QFETCH(QString, text);
        QFETCH(bool, go);
        TestEnv env;
        frmSuggestedRecipeSetup form;
        // The keyword option comes first, since in the other modes GO does not depend on the box.
        form.optEntered_Click();
        // A line edit reports a change only when its text differs from before. Setting "x" first
        // makes the next call a real change, even for a row whose text the box already held.
        form.txtKeywords->setText("x");
        form.txtKeywords->setText(text);
        QCOMPARE(form.cmdGo->isEnabled(), go);
    }

    // Categories once whatever their letter case (the first read), trimmed; none at all
    // disables the list and Clear.
    void categoryList() {
        TestEnv env;
        // Five rows give three names: " Soups " is read before "SOUPS" and "Pies" before "pies",
        // so the first spelling is the one kept, without its blanks. With the shipped "General"
        // that makes four.
        env.exec("INSERT INTO RecipieCategory (Name) VALUES (' Soups '), ('Pies'), ('SOUPS'), ('pies'), ('Breads')");
        frmSuggestedRecipeSetup form;
        QStringList names;
        for (int i = 0; i < form.lbCategories->count(); ++i) names << form.lbCategories->item(i)->text();
        QCOMPARE(names, (QStringList{"General", "Soups", "Pies", "Breads"}));  // "General" is shipped
        form.cmdSelection_Click();
        QCOMPARE(form.lbCategories->selectedItems().size(), 4);
        // The button is a toggle, and its caption names what the next click will do. Clear has to
        // put the caption back together with the selection and the keywords.
        QCOMPARE(form.cmdSelection->text(), QStringLiteral("De-&Select All"));
        form.txtKeywords->setText("pie");
        form.cmdClear_Click();
        QCOMPARE(form.lbCategories->selectedItems().size(), 0);
        QCOMPARE(form.txtKeywords->text(), QStringLiteral("< Enter Keywords >"));
        QCOMPARE(form.cmdSelection->text(), QStringLiteral("&Select All"));

        env.exec("DELETE FROM RecipieCategory");
        // A second form is needed, because the first one has already read its categories.
        frmSuggestedRecipeSetup empty;
        QVERIFY(!empty.lbCategories->isEnabled());
        QVERIFY(!empty.cmdClear->isEnabled());
    }

    // The placeholder passes no keywords; the results come sorted by the reason text,
    // descending, and the set-up window goes.
    void goShowsResults() {
        TestEnv env;
        BrowseHost host;
        // The five uses of the Soup category are what lift Pho and Minestrone over the threshold.
        // Toast has neither uses of its own nor history for Breads, so it must not be listed.
        fixture::addHistory("Soup", 5);
        fixture::addRecipe(Recipe{"Pho", "Soup", "General", {}, 0, 3});
        fixture::addRecipe(Recipe{"Toast", "Breads", "General", {}, 0, 0});
        fixture::addRecipe(Recipe{"Minestrone", "Soup", "General", {}, 0, 0});
        // A QPointer, because GO closes this window and it may be deleted; the pointer then turns
        // null instead of dangling.
        QPointer<frmSuggestedRecipeSetup> form = frmSuggestedRecipeSetup::ShowWindow();
        form->optHistory_Click();
        form->Slider1->setValue(10);
        QCOMPARE(form->lblHitPercent->text(), QStringLiteral("10%"));
        QTest::mouseClick(form->cmdGo, Qt::LeftButton);
        QCOMPARE(form->Keywords, QString());
        // Fetched before events are processed, while the set-up form is still there to be asked.
        frmSuggestedRecipes* results = form->Results();
        QVERIFY(results && results->isVisible());
        QApplication::processEvents();
        QVERIFY(!form || !form->isVisible());
        KeyedList* list = results->lvSuggestions;
        // Sort keys count from 0, so 2 is the third column, the reason, which is SubItems(2)
        // below. The order is by that text and not by percentage, which is why Minestrone with 71
        // stands above Pho with 85.
        QCOMPARE(list->SortKey(), 2);
        QCOMPARE(list->SortOrder(), int(lvwDescending));
        QStringList rows;
        for (int i = 1; i <= list->ListItems().Count(); ++i)
            rows << list->ListItems().Item(i)->Text() + "|" + list->ListItems().Item(i)->SubItems(1) + "|" +
                        list->ListItems().Item(i)->SubItems(2);
        // " Used" sorts below "1 Category" as text.
        QCOMPARE(rows, (QStringList{"Minestrone|71|1 Category matches with 5 uses.",
                                    "Pho|85| Used 3 times;1 Category matches with 5 uses."}));
        // The captions are made from the selected row, so the selection has to come before
        // SetPopupCaptions. The favourite entry keeps its fixed wording.
        list->SetSelectedItem(list->ListItems().Item(1));
        results->SetPopupCaptions();
        QCOMPARE(results->mnuDisplayRecipe->text(), QStringLiteral("Display Minestrone"));
        QCOMPARE(results->mnuDeleteRecipe->text(), QStringLiteral("Delete Minestrone"));
        QCOMPARE(results->mnuToggleFavorite->text(), QStringLiteral("Toggle Favorite"));
        results->mnuToggleFavorite->trigger();
        results->mnuRenameRecipe->trigger();
        // The menu entries do no work on the list themselves here; they reach the host with the
        // selected title, in the order triggered.
        QCOMPARE(host.calls, (QStringList{"ToggleFavorite Minestrone", "RenameRecipe Minestrone"}));
        results->close();
    }

    // Nothing above the threshold: the message, the results window gone, the set-up window
    // left open with its controls off.
    void notEnoughData() {
        TestEnv env;
        BrowseHost host;
        fixture::addRecipe(Recipe{"Toast", "Breads", "General", {}, 0, 0});
        frmSuggestedRecipeSetup* form = frmSuggestedRecipeSetup::ShowWindow();
        // A recipe with no uses, in a category with no history, cannot reach 100 percent, so the
        // list stays empty.
        form->Slider1->setValue(100);
        form->cmdGo_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QStringLiteral("There is not enough data to generate a good suggestion"));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Not enough information"));
        QCOMPARE(env.boxes().first().icon(), int(vbExclamation));
        // Lets any pending close or delete of the results window happen before it is looked for.
        QApplication::processEvents();
        QVERIFY(!form->Results() || !form->Results()->isVisible());
        QVERIFY(form->isVisible());
        // The type is spelled out because these are pointers to different widget classes, from
        // which a braced list cannot deduce one element type.
        for (QWidget* w : std::initializer_list<QWidget*>{form->cmdGo, form->optEntered, form->txtKeywords,
                                                          form->lbCategories, form->chkUsedBefore})
            QVERIFY(!w->isEnabled());
        form->close();
    }
};

PANTROVA_TEST(TestFrmSuggestions)
#include "tst_frmsuggestions.moc"
