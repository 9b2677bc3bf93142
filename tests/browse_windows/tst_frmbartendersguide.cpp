/*
 * Checks the drink guide window in three states: a blank drink category, a chosen one and one
 * never set. Each test builds its own TestEnv and BrowseHost before it touches settings or
 * recipes, then opens the window through the static ShowWindow, which reads the category from the
 * stored settings. What the user would see is read back from the label, the list and the message
 * boxes that TestEnv has collected.
 */
#include "browsehost.h"
#include "browse/frmBartendersGuide.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class TestFrmBartendersGuide : public QObject {
    Q_OBJECT
private slots:
    // Three spaces must count as no category just as the empty text does, so both rows expect the
    // same outcome.
    void noCategory_data() {
        QTest::addColumn<QString>("category");
        QTest::newRow("blanks") << "   ";
        QTest::newRow("empty") << "";
    }
    void noCategory() {
        QFETCH(QString, category);
        TestEnv env;
        BrowseHost host;
        SettingsStore::setValue("Settings", "DRINK_CATEGORY", category);
        // The refusal has two halves: a null window for the caller and exactly one message box for
        // the user.
        QVERIFY(frmBartendersGuide::ShowWindow() == nullptr);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text,
                 QStringLiteral("There has been no Drink category setup yet. Please use the options to set this up"));
        QCOMPARE(env.boxes().first().title, QStringLiteral("No Category"));
        QCOMPARE(env.boxes().first().helpContext, 1100);
        QVERIFY(env.boxes().first().hasHelpButton());
    }

    // Every recipe whose categories name the drink category, with its drink row's details when
    // it has one; "Cocktails Party" or a mere containment does not count.
    void listsTheDrinks() {
        TestEnv env;
        BrowseHost host;
        SettingsStore::setValue("Settings", "DRINK_CATEGORY", "Cocktails");
        const qint64 mojito = fixture::addRecipe({"Mojito", "Cocktails,Summer", "General", {"2%%oz%%rum"}});
        // Differs from the setting in case and has a space after the comma, so the match has to
        // trim each category and ignore case.
        fixture::addRecipe({"Bloody Mary", "Brunch, cocktails", "General", {"2%%oz%%vodka"}});
        fixture::addRecipe({"Party Punch", "Cocktails Party", "General", {"1%%qt%%juice"}});
        fixture::addRecipe({"Toast", "Breakfast", "General", {"1%%sl%%bread"}});
        env.cn().Execute(ado::Write::Import, "INSERT INTO Recipies (ID, Style, Glass, Category, ServingTemp, TempScale, Rating) "
                         "VALUES (?, 'Cocktails', 'Highball', 'Rum', 4, 1, 5)",
                         {mojito});
        QPointer<frmBartendersGuide> w = frmBartendersGuide::ShowWindow();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Bartender's Guide"));
        QCOMPARE(w->lblInstructions->text(),
                 QStringLiteral(" The Pantrova Bartender's Guide is a list of all Recipe's that have a Category of Cocktails."));
        QStringList rows;
        for (int i = 1; i <= w->lvDrinkList->ListItems().Count(); ++i) {
            // Items are numbered from 1, hence the loop up to and including Count().
            ListItem* r = w->lvDrinkList->ListItems().Item(i);
            rows << r->Text() + "|" + r->SubItems(1) + "|" + r->SubItems(2) + "|" + r->SubItems(3);
        }
        // Bloody Mary was added second but is listed first, so the order is by title. It has no
        // Recipies row and still appears, with its three detail columns empty.
        QCOMPARE(rows, (QStringList{"Bloody Mary|||", "Mojito|Highball|4|5"}));
        QVERIFY(env.boxes().isEmpty());
        w->cmdCancel->click();
        // Lets the event loop run once so that a deferred delete can happen; the QPointer is then
        // either null or points to a hidden window.
        QTest::qWait(1);
        QVERIFY(!w || !w->isVisible());
        QVERIFY(env.boxes().isEmpty());
    }

    // Never chosen: the default text is the category looked up and named.
    void defaultCategory() {
        TestEnv env;
        BrowseHost host;
        // A setting that was never written is not the same as a blank one: the window opens here,
        // while noCategory gets a null pointer.
        QPointer<frmBartendersGuide> w = frmBartendersGuide::ShowWindow();
        QVERIFY(w);
        QVERIFY(w->lblInstructions->text().endsWith("<Enter or Select>."));
        QCOMPARE(w->lvDrinkList->ListItems().Count(), 0);
        delete w.data();
    }
};

PANTROVA_TEST(TestFrmBartendersGuide)
#include "tst_frmbartendersguide.moc"
