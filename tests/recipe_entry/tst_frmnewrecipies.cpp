#include "nutrition/frmConvertMeasures.h"
#include "platform/data/ado.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/data/settingsstore.h"
#include "recipes/clsRecCategory.h"
#include "recipes/clsRecipies.h"
#include "recipes/frmNewRecipies.h"
#include "recipes/modIngredient.h"
#include "browse/frmRecipeList.h"
#include "ui/frmCheck.h"
#include "shell/frmMain.h"
#include "core/modMain.h"
#include "core/modGlobals.h"
#include "tests/support/snapshot.h"
#include "tests/support/completiontable.h"
#include "tests/recipe_entry/joinedlines.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStyle>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

namespace {
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// A program folder with a database, the main window's recipe tree as its loader leaves it,
// and the measure, item and category rows a recipe dialog lists.
struct DialogFixture {
    TestEnv env;
    frmMain window;
    KeyedTree* tv = nullptr;
    ImageList images;

    DialogFixture() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        modGlobals::CurrentCookbook = QStringLiteral("General");
        tv = qobject_cast<KeyedTree*>(window.tvRecipes);
        const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        for (const char* key : {"Category", "Reminder", "Message", "Recipe", "RecipeFavorite", "RecipeCompare",
                                "RecipeCompareFavorite"})
            images.Add(QString::fromLatin1(key), icon);
        tv->SetImageList(&images);
        tv->Nodes().Add(nullptr, tvwLast, QStringLiteral("Root"), QStringLiteral("Recipies"));
        for (const char* name : {"General", "Pies", "Soup", "Dinner"}) {
            const QString n = QString::fromLatin1(name);
            if (n != QLatin1String("General")) env.exec("INSERT INTO RecipieCategory (Name) VALUES ('" + n + "')");
            TreeNode* node = tv->Nodes().Add(QStringLiteral("Root"), tvwChild, n, n, QStringLiteral("Category"));
            node->SetTag(QStringLiteral("RecipeCategory"));
        }
        for (const char* unit : {"cup", "tsp", "tbsp", "oz", "ea", "lb"})
            env.exec(QStringLiteral("INSERT INTO Abbreviation (Abbreviation, Description) VALUES ('%1', '%1')").arg(unit));
        for (const char* item : {"salt", "sugar", "flour", "butter", "apples"})
            env.exec(QStringLiteral("INSERT INTO Nutrition (Item) VALUES ('%1')").arg(item));
        env.exec("INSERT INTO ItemSize (Name, Abbreviation) VALUES ('Ounce', 'oz')");
        env.exec("INSERT INTO Conversion (RowDescription, ColumnDescription, ConversionConstant) "
                 "VALUES ('cup', 'tbsp', 16)");
    }
    ~DialogFixture() { modGlobals::CurrentCookbook.clear(); }

    QVariant field(const QString& title, const QString& name) {
        return env.cn().Scalar(QStringLiteral("SELECT [%1] FROM Recipie WHERE Title = ?").arg(name), {title});
    }
    int recipes(const QString& title) {
        return env.cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE Title = ?"), {title}).toInt();
    }
    // The stored apple pie of the edit tests: a course, categories, 20 lines, one without a measure.
    void storeApplePie() {
        QString columns = "Title, Course, Style, PrepTime, Servings, Instructions, Favorite, CookbookName, TimesUsed";
        QString values = "'Apple Pie', 'Main Course', 'Pies, Dinner', '1 Hour', '12 Servings', 'Peel.~Bake.', 1, "
                         "'Holidays', 9";
        for (int n = 1; n <= 20; ++n) {
            columns += QStringLiteral(", Ingredient%1").arg(n);
            values += n == 2 ? QStringLiteral(", '3%%%%eggs'") : QStringLiteral(", '%1%%cup%%item %2%%'").arg(n).arg(n);
        }
        env.exec("INSERT INTO Recipie (" + columns + ") VALUES (" + values + ")");
    }
};

// A dialog's named controls.
template <typename T>
T* control(QWidget* dialog, const char* name) {
    T* c = dialog->findChild<T*>(QString::fromLatin1(name));
    if (!c) qWarning("no control %s", name);
    return c;
}

void type(QComboBox* combo, const QString& text) {
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
}

void addIngredient(frmNewRecipies* d, const QString& item, const QString& unit, const QString& qty,
                   const QString& prep = QString()) {
    type(d->cboItem, item);
    type(d->cboUnit, unit);
    type(d->cboQuantity, qty);
    d->txtPrepInstructions->clear();
    QTest::keyClicks(d->txtPrepInstructions, prep);
    d->cmdAddIngred->click();
}

QStringList rows(frmNewRecipies* d) {
    QStringList out;
    for (const auto& r : d->IngredientRows()) out << r.item + "|" + r.unit + "|" + r.quantity + "|" + r.prep;
    return out;
}

// Fills the first two pages with Mom's Pie as a user would.
void enterMomsPie(frmNewRecipies* d) {
    QTest::keyClicks(d->txtName, "Mom's Pie");
    d->optDesert->click();
    type(d->cboServes, "4");
    type(d->cboPrepTime, "30 mins.");
    d->cmdNext->click();
    addIngredient(d, "sugar", "cup", "2");
    type(d->cboItem, "salt");
    type(d->cboUnit, "tsp");
    type(d->cboQuantity, "1 1/2");
    QTest::keyClicks(d->txtPrepInstructions, "fine");
    QTest::keyClick(d->txtPrepInstructions, Qt::Key_Return);  // Enter adds as the button does
}

// The stored recipes, by title: the fields an edit writes or carries over that the cases
// below change.
QStringList storedRecipes(TestEnv& env) {
    ado::Recordset rs;
    rs.Open("SELECT Title, PrepTime, Servings, Ingredient3, Instructions, Favorite, CookbookName FROM Recipie "
            "ORDER BY Title",
            env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList out;
    for (; !rs.isEOF(); rs.MoveNext()) {
        QStringList fields;
        for (const char* name : {"Title", "PrepTime", "Servings", "Ingredient3", "Instructions", "Favorite", "CookbookName"})
            fields << rs.TextOrEmpty(QString::fromLatin1(name));
        out << fields.join('|');
    }
    return out;
}

// What an edit of Apple Pie asks when the recipe changed elsewhere since the window opened it:
// deleted, or its servings changed to 8.
QString staleEditText(const QString& title) {
    if (title == QLatin1String("Recipe Not Found"))
        return QStringLiteral("The recipe Apple Pie is no longer stored: another window or program deleted it since "
                              "this window opened it.\n\nDo you want to save the recipe in this window as a new "
                              "recipe?");
    return QStringLiteral("The recipe Apple Pie was changed in another window or program since this window opened "
                          "it (Serves is now \"8 Servings\").\n\nDo you want to replace those changes with the "
                          "recipe in this window?");
}

// The stored Apple Pie opened for editing, with its servings typed as 6.
QPointer<frmNewRecipies> editApplePie(DialogFixture& f) {
    f.storeApplePie();
    QPointer<frmNewRecipies> d = frmNewRecipies::Open("EDITApple Pie");
    if (d) type(d->cboServes, "6");
    return d;
}

int currentPage(frmNewRecipies* d) {
    for (int i = 0; i < d->frRecipeStep.size(); ++i)
        if (d->frRecipeStep.at(i)->isVisible()) return i;
    return -1;
}
}  // namespace

class TestFrmNewRecipies : public QObject {
    Q_OBJECT
private slots:
    void layoutAndNames() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("New Recipie"));
        QCOMPARE(d->findChildren<QGroupBox*>("frRecipeStep").size(), 3);
        QCOMPARE(d->frRecipeStep.at(0)->title(), QStringLiteral("General"));
        QCOMPARE(d->frRecipeStep.at(1)->title(), QStringLiteral("Ingredient"));
        QCOMPARE(d->frRecipeStep.at(2)->title(), QStringLiteral("Instructions"));
        for (const char* name : {"cmdHelp", "cmdPrevious", "cmdNext", "cmdClear", "cmdCancel", "cmdAdd", "cmdAddStyle",
                                 "cmdAppendStyle", "cmdAddIngred", "cmdConvert"})
            QVERIFY2(control<QPushButton>(d, name), name);
        for (const char* name : {"cboStyle", "cboServes", "cboPrepTime", "cboItem", "cboUnit", "cboQuantity"})
            QVERIFY2(control<QComboBox>(d, name), name);
        for (const char* name : {"txtName", "txtStyles", "txtPrepInstructions"}) QVERIFY2(control<QLineEdit>(d, name), name);
        QVERIFY(control<QPlainTextEdit>(d, "txtDirections"));
        QVERIFY(control<QToolBar>(d, "tbDirections"));
        QVERIFY(control<KeyedList>(d, "lvIngredients"));
        QVERIFY(control<QToolButton>(d, "cmdAddPhoto"));
        QCOMPARE(d->cmdAdd->toolTip(), QStringLiteral("Add this recipie to the database"));
        QCOMPARE(d->cmdConvert->text(), QStringLiteral("Con&vert"));
        QCOMPARE(d->cboServes->count(), 10);
        QCOMPARE(d->cboQuantity->count(), 12);
        QCOMPARE(d->cboPrepTime->itemText(8), QStringLiteral("2 Hours 15 mins."));
        QCOMPARE(d->cboItem->count(), 5);
        QCOMPARE(d->cboItem->itemText(0), QStringLiteral("apples"));  // in name order
        QCOMPARE(d->cboUnit->count(), 6);
        QCOMPARE(d->cboStyle->count(), 4);
        QVERIFY(!d->optAppetizer->isChecked() && !d->optMainCourse->isChecked() && !d->optDesert->isChecked());
        QVERIFY(!d->cmdAddStyle->isEnabled() && !d->cmdAppendStyle->isEnabled());
        QStringList headers;
        for (int i = 1; i <= d->lvIngredients->ColumnHeaders().Count(); ++i)
            headers << d->lvIngredients->ColumnHeaders().Item(i)->Text();
        QCOMPARE(headers, (QStringList{"Item", "Unit", "Qty", "Prep"}));
        QCOMPARE(d->lvIngredients->ColumnHeaders().Item(3)->Alignment(), int(lvwColumnRight));
        QCOMPARE(d->mnuPopupMenu->actions().size(), 4);
        QStringList keys;
        for (QAction* a : d->tbDirections->actions())
            if (!a->isSeparator()) keys << a->data().toString();
        QCOMPARE(keys, (QStringList{"Close", "Cut", "Copy", "Paste", "Undo", "Redo", "Delete", "Spell"}));
        d->close();
    }

    void pageFlow() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        QCOMPARE(currentPage(d), 0);
        QVERIFY(!d->cmdPrevious->isEnabled());
        QVERIFY(d->cmdNext->isEnabled());
        d->cmdNext->click();
        QCOMPARE(currentPage(d), 1);
        QVERIFY(d->cmdPrevious->isEnabled() && d->cmdNext->isEnabled());
        d->cmdNext->click();
        QCOMPARE(currentPage(d), 2);
        QCOMPARE(d->StepIndex, 2);
        QVERIFY(!d->cmdNext->isEnabled());
        d->cmdPrevious->click();
        QCOMPARE(currentPage(d), 1);
        d->cmdNext->click();
        d->txtDirections->setPlainText("Stir.");
        d->cmdClear->click();
        QCOMPARE(currentPage(d), 0);
        QVERIFY(!d->cmdPrevious->isEnabled());
        QVERIFY(d->cmdNext->isEnabled());
        QVERIFY(d->txtDirections->toPlainText().isEmpty());
        d->close();
    }

    // The row a new recipe gets, field for field, after the confirmation question.
    void saveNewRecipe() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        enterMomsPie(d);
        QCOMPARE(rows(d), (QStringList{"sugar|cup|" + blanks(6) + "2|", "salt|tsp|  1 1/2|fine"}));
        f.env.clearBoxes();
        f.env.answer({vbYes});
        d->cmdAdd->click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Are you certain that you have entered Mom's Pie correctly?"));
        QCOMPARE(boxes[0].title, QStringLiteral("Accpet"));
        QCOMPARE(boxes[0].style, int(vbYesNo + vbQuestion));
        QCOMPARE(modGlobals::MsgResult, int(vbYes));
        QCOMPARE(f.recipes("Mom's Pie"), 1);
        QCOMPARE(f.field("Mom's Pie", "Course").toString(), QStringLiteral("Desert"));
        QCOMPARE(f.field("Mom's Pie", "Style").toString(), QStringLiteral("General"));
        QCOMPARE(f.field("Mom's Pie", "PrepTime").toString(), QStringLiteral("30 mins."));
        QCOMPARE(f.field("Mom's Pie", "Servings").toString(), QStringLiteral("4 Servings"));
        QCOMPARE(f.field("Mom's Pie", "Ingredient1").toString(), QStringLiteral("      2%%cup%%sugar%%"));
        QCOMPARE(f.field("Mom's Pie", "Ingredient2").toString(), QStringLiteral("  1 1/2%%tsp%%salt%%fine"));
        QVERIFY(f.field("Mom's Pie", "Ingredient3").isNull());
        QCOMPARE(f.field("Mom's Pie", "Instructions").toString(), QStringLiteral("None Given."));
        QCOMPARE(f.field("Mom's Pie", "Favorite").toInt(), 0);
        QCOMPARE(f.field("Mom's Pie", "CookbookName").toString(), QStringLiteral("General"));
        QCOMPARE(f.field("Mom's Pie", "TimesUsed").toInt(), 0);
        // A new-recipe dialog stays open, cleared for the next one.
        QVERIFY(d->isVisible());
        QVERIFY(d->txtName->text().isEmpty());
        QVERIFY(d->IngredientRows().isEmpty());
        QCOMPARE(currentPage(d), 0);
        QCOMPARE(d->property("Tag").toString(), QStringLiteral("Accept"));
        d->close();
    }

    // The question names the title as it will be stored: blanks typed around it are not shown.
    void questionShowsStoredTitle() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        enterMomsPie(d);
        d->txtName->setText(QStringLiteral("  Mom's Pie\t") + QChar(0x00A0));
        f.env.clearBoxes();
        f.env.answer({vbYes});
        d->cmdAdd->click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Are you certain that you have entered Mom's Pie correctly?"));
        QCOMPARE(f.recipes("Mom's Pie"), 1);
        d->close();
    }

    // The next recipe starts with no course picked, as it starts with no text: one typed after
    // a dessert without a course is stored without one, and one given a course keeps its own.
    void nextRecipeStartsWithoutCourse_data() {
        QTest::addColumn<QString>("picked");  // the option picked for the second recipe, "" for none
        QTest::addColumn<QString>("course");  // as stored
        QTest::newRow("none picked") << "" << "";
        QTest::newRow("Main Course picked") << "optMainCourse" << "Main Course";
        QTest::newRow("Desert picked again") << "optDesert" << "Desert";
    }
    void nextRecipeStartsWithoutCourse() {
        QFETCH(QString, picked);
        QFETCH(QString, course);
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        enterMomsPie(d);
        f.env.answer({vbYes});
        d->cmdAdd->click();
        QCOMPARE(f.field("Mom's Pie", "Course").toString(), QStringLiteral("Desert"));
        QVERIFY(!d->optAppetizer->isChecked() && !d->optMainCourse->isChecked() && !d->optDesert->isChecked());
        QTest::keyClicks(d->txtName, "Quick Garlic Toast");
        if (!picked.isEmpty()) control<QRadioButton>(d, picked.toLatin1().constData())->click();
        type(d->cboServes, "2");
        f.env.answer({vbYes});
        d->cmdAdd->click();
        QCOMPARE(f.recipes("Quick Garlic Toast"), 1);
        QCOMPARE(f.field("Quick Garlic Toast", "Course").toString(), course);
        // The options still exclude each other once cleared.
        d->optAppetizer->click();
        d->optDesert->click();
        QVERIFY(!d->optAppetizer->isChecked() && d->optDesert->isChecked());
        d->close();
    }

    void answerNoChangesNothing() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        enterMomsPie(d);
        f.env.answer({vbNo});
        d->cmdAdd->click();
        QCOMPARE(f.recipes("Mom's Pie"), 0);
        QCOMPARE(d->txtName->text(), QStringLiteral("Mom's Pie"));
        QCOMPARE(d->IngredientRows().size(), 2);
        d->close();
    }

    // The title is stored without the blanks at its ends; one of blanks alone is no title.
    void titleTrimmed() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        enterMomsPie(d);
        d->txtName->setText(QStringLiteral(" Mom's Pie\t") + QChar(0x00A0));
        f.env.answer({vbYes});
        d->cmdAdd->click();
        QCOMPARE(f.env.cn().Scalar("SELECT group_concat('[' || Title || ']') FROM Recipie").toString(),
                 QStringLiteral("[Mom's Pie]"));
        f.env.clearBoxes();
        d->txtName->setText(QStringLiteral("\t") + QChar(0x00A0));
        type(d->cboServes, "4");
        d->cmdAdd->click();
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("Please enter the Name of the Recipe before adding it."));
        QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM Recipie").toInt(), 1);
        d->close();
    }

    void emptyTitleRefused() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        type(d->cboServes, "4");
        d->cmdAdd->click();
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("Please enter the Name of the Recipe before adding it."));
        QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM Recipie").toInt(), 0);
        d->close();
    }

    // New mode, a title that exists: the stored recipe is replaced and keeps its favourite
    // mark, cookbook and use count; the tree gets its entries once.
    void replaceKeepsCarriedFields() {
        DialogFixture f;
        f.env.exec("INSERT INTO Recipie (Title, Course, Favorite, CookbookName, TimesUsed) "
                   "VALUES ('Mom''s Pie', 'Appetizer', 1, 'Holidays', 12)");
        frmNewRecipies* d = frmNewRecipies::Open();
        enterMomsPie(d);
        d->cmdPrevious->click();
        QTest::keyClicks(d->txtStyles, "Pies, Winter");
        f.env.answer({vbYes});
        d->cmdAdd->click();
        QCOMPARE(f.recipes("Mom's Pie"), 1);
        QCOMPARE(f.field("Mom's Pie", "Favorite").toInt(), 1);
        QCOMPARE(f.field("Mom's Pie", "CookbookName").toString(), QStringLiteral("Holidays"));
        QCOMPARE(f.field("Mom's Pie", "TimesUsed").toInt(), 12);
        QCOMPARE(f.field("Mom's Pie", "Course").toString(), QStringLiteral("Desert"));
        QCOMPARE(f.field("Mom's Pie", "Style").toString(), QStringLiteral("Pies, Winter"));
        // One entry under each category; an unknown category gets a bold node of its own.
        TreeNode* pies = f.tv->Nodes().Item("Mom's PiePies");
        QCOMPARE(pies->Parent()->Key(), QStringLiteral("Pies"));
        QCOMPARE(pies->Tag(), QStringLiteral("Recipe Title"));
        QCOMPARE(pies->ImageKey(), QStringLiteral("Recipe"));
        QCOMPARE(pies->ForeColor(), QColor(100, 100, 100));
        TreeNode* winter = f.tv->Nodes().Item("Winter");
        QVERIFY(winter->Bold());
        QCOMPARE(winter->Tag(), QStringLiteral("RecipeCategory"));
        QCOMPARE(winter->Parent()->Key(), QStringLiteral("Root"));
        QCOMPARE(f.tv->Nodes().Item("Mom's PieWinter")->Parent(), winter);
        // Saving the same recipe again adds no second entry.
        enterMomsPie(d);
        d->cmdPrevious->click();
        QTest::keyClicks(d->txtStyles, "Pies, Winter");
        f.env.answer({vbYes});
        d->cmdAdd->click();
        QCOMPARE(f.tv->Nodes().Item("Pies")->Children(), 1);
        QCOMPARE(f.recipes("Mom's Pie"), 1);
        d->close();
    }

    // A renamed recipe's nodes take keys of the new title: a recipe saved afterwards under the
    // old title shows beside it under each of its categories, without reloading the tree.
    void savedUnderARenamedTitle_data() {
        QTest::addColumn<QString>("styles");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<bool>("filled");  // the first recipe's nodes come from a fill of the tree
        QTest::newRow("one category") << "Pies" << QStringList{"Pies"} << false;
        QTest::newRow("two categories") << "Pies, Dinner" << QStringList{"Pies", "Dinner"} << false;
        QTest::newRow("a new category") << "Winter" << QStringList{"Winter"} << false;
        QTest::newRow("placed by a fill") << "Pies, Dinner" << QStringList{"Pies", "Dinner"} << true;
    }
    void savedUnderARenamedTitle() {
        QFETCH(QString, styles);
        QFETCH(QStringList, categories);
        QFETCH(bool, filled);
        DialogFixture f;
        const auto save = [&f, &styles] {
            frmNewRecipies* d = frmNewRecipies::Open();
            enterMomsPie(d);
            d->cmdPrevious->click();
            QTest::keyClicks(d->txtStyles, styles);
            f.env.answer({vbYes});
            d->cmdAdd->click();
            d->close();
        };
        save();
        if (filled) f.window.ReloadRecipes();
        clsRecipies().RenameRecipie(QStringLiteral("Mom's Pie"), QStringLiteral("Grandma's Pie"));
        save();
        QCOMPARE(f.recipes("Mom's Pie"), 1);
        QCOMPARE(f.recipes("Grandma's Pie"), 1);
        for (const QString& category : categories) {
            QStringList titles;
            for (TreeNode* n = f.tv->Nodes().Item(category)->Child(); n; n = n->Next()) titles << n->Text();
            QCOMPARE(titles, (QStringList{"Grandma's Pie", "Mom's Pie"}));
            QCOMPARE(f.tv->Nodes().Item("Grandma's Pie" + category)->Text(), QStringLiteral("Grandma's Pie"));
            QCOMPARE(f.tv->Nodes().Item("Mom's Pie" + category)->Text(), QStringLiteral("Mom's Pie"));
        }
        // Only the confirmation questions came.
        for (const MessageBoxRecord& box : f.env.boxes()) QCOMPARE(box.title, QStringLiteral("Accpet"));
    }

    // A category is one category whatever its letter case, as the table compares names: the
    // recipe shows once under the category's node, with no box but the save's question, when it
    // is saved, when the tree is filled and after a rename; a refill (a restart) shows it as
    // well, and the count is of the recipes the tree shows.
    void categoryInAnotherLetterCase_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("styles");
        QTest::addColumn<QStringList>("categories");  // the nodes that show the recipe, in order
        for (const char* step : {"save", "load", "rename"}) {
            const auto row = [step](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(step), QLatin1String(name))));
            };
            row("lower case") << step << "breads" << QStringList{"Breads"};
            row("upper case") << step << "BREADS" << QStringList{"Breads"};
            row("blanks around") << step << " bReads " << QStringList{"Breads"};
            row("written both ways") << step << "Breads, breads" << QStringList{"Breads"};
            row("with another") << step << "breads, dinner" << QStringList{"Breads", "Dinner"};
            row("a new category twice") << step << "Winter, WINTER, breads" << QStringList{"Breads", "Winter"};
        }
    }
    void categoryInAnotherLetterCase() {
        QFETCH(QString, step);
        QFETCH(QString, styles);
        QFETCH(QStringList, categories);
        DialogFixture f;
        f.env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Breads')");
        f.window.ReloadRecipes();
        QString title = QStringLiteral("Oat rolls");
        if (step == QLatin1String("load")) {
            f.env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Style, Servings, CookbookName) VALUES (?, ?, '4', 'General')",
                               {title, styles});
            f.window.ReloadRecipes();
        } else {
            frmNewRecipies* d = frmNewRecipies::Open();
            QTest::keyClicks(d->txtName, title);
            QTest::keyClicks(d->txtStyles, styles);
            type(d->cboServes, "4");
            f.env.answer({vbYes});
            d->cmdAdd->click();
            QCOMPARE(f.recipes(title), 1);
            d->close();
        }
        if (step == QLatin1String("rename")) {
            clsRecipies().RenameRecipie(title, QStringLiteral("Oat buns"));
            title = QStringLiteral("Oat buns");
        }
        const auto check = [&](const char* when) {
            QStringList showing, folded, titles;
            for (TreeNode* c = f.tv->Nodes().Item("Root")->Child(); c; c = c->Next()) {
                folded << c->Key().toLower();
                int under = 0;
                for (TreeNode* n = c->Child(); n; n = n->Next()) {
                    if (!titles.contains(n->Text())) titles << n->Text();
                    if (n->Text() == title) ++under;
                }
                QVERIFY2(under <= 1, when);
                if (under) showing << c->Key();
            }
            QVERIFY2(showing == categories, qPrintable(QString("%1: %2").arg(when, showing.join('|'))));
            QVERIFY2(folded.removeDuplicates() == 0, qPrintable(QString("%1: %2").arg(when, folded.join('|'))));
            QVERIFY2(titles == QStringList{title}, qPrintable(QString("%1: %2").arg(when, titles.join('|'))));
        };
        check(qPrintable(step));
        if (QTest::currentTestFailed()) return;
        // Only the save's question came: no "Element not found".
        for (const MessageBoxRecord& box : f.env.boxes()) QCOMPARE(box.title, QStringLiteral("Accpet"));
        f.window.ReloadRecipes();
        check("refilled");
        if (QTest::currentTestFailed()) return;
        QCOMPARE(f.window.RecipeCount, 1);
        QCOMPARE(f.window.StatusPanelText(3), QStringLiteral("Recipes: 1"));
        for (const MessageBoxRecord& box : f.env.boxes()) QCOMPARE(box.title, QStringLiteral("Accpet"));
    }

    // "Recipes: n" follows every save, move and delete as it follows a fill: after each step it
    // shows the recipes of the open cookbook, and a refill (a restart) shows the same number.
    void recipeCountFollowsEveryChange_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("counts");  // "Recipes: n" after each step
        QTest::newRow("one saved") << QStringList{"save:Stew"} << QList<int>{1};
        QTest::newRow("two saved") << QStringList{"save:Stew", "save:Broth"} << QList<int>{1, 2};
        QTest::newRow("a title saved again replaces")
            << QStringList{"save:Stew", "save:STEW"} << QList<int>{1, 1};
        QTest::newRow("an edit") << QStringList{"save:Stew", "edit:Stew"} << QList<int>{1, 1};
        QTest::newRow("deleted in the tree")
            << QStringList{"save:Stew", "save:Broth", "delete:Stew"} << QList<int>{1, 2, 1};
        QTest::newRow("deleted from another window") << QStringList{"save:Stew", "drop:Stew"} << QList<int>{1, 0};
        QTest::newRow("moved to another cookbook")
            << QStringList{"save:Stew", "save:Broth", "move:Stew"} << QList<int>{1, 2, 1};
        QTest::newRow("a new cookbook")
            << QStringList{"save:Stew", "open:Soups", "save:Broth", "save:Chowder", "delete:Broth"}
            << QList<int>{1, 0, 1, 2, 1};
        QTest::newRow("every cookbook shown")
            << QStringList{"save:Stew", "open:Soups", "all", "save:Broth", "move:Stew", "delete:Stew"}
            << QList<int>{1, 0, 1, 2, 2, 1};
        QTest::newRow("favourites only") << QStringList{"save:Stew", "favorites", "save:Broth", "delete:Stew"}
                                         << QList<int>{1, 0, 0, 0};
    }
    void recipeCountFollowsEveryChange() {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, counts);
        DialogFixture f;
        f.window.ReloadRecipes();
        QCOMPARE(f.window.StatusPanelText(3), QStringLiteral("Recipes: 0"));
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QString action = steps[i].section(':', 0, 0);
            const QString title = steps[i].section(':', 1);
            if (action == QLatin1String("save")) {
                frmNewRecipies* d = frmNewRecipies::Open();
                QTest::keyClicks(d->txtName, title);
                QTest::keyClicks(d->txtStyles, "Soup");
                type(d->cboServes, "4");
                f.env.answer({vbYes});
                d->cmdAdd->click();
                d->close();
            } else if (action == QLatin1String("edit")) {
                QPointer<frmNewRecipies> d = frmNewRecipies::Open("EDIT" + title);
                type(d->cboServes, "6");
                d->cmdAdd->click();
                QTRY_VERIFY(d.isNull());
            } else if (action == QLatin1String("delete")) {
                f.env.answer({vbYes});
                f.window.DeleteRecipe(title);
            } else if (action == QLatin1String("drop")) {
                QCOMPARE(clsRecipies().DeleteRecipie(title), int(clsRecipies::Deleted));
            } else if (action == QLatin1String("move")) {
                f.env.exec("INSERT INTO Cookbook (Name, Specialty) VALUES ('Holidays', 'None')");
                QVERIFY(clsRecipies().ChangeCookbook(title, QStringLiteral("Holidays")));
            } else if (action == QLatin1String("open")) {
                modGlobals::CurrentCookbook = title;
                f.window.ReloadRecipes();
            } else if (action == QLatin1String("all")) {
                f.window.mnuViewRecipies_Click();
            } else if (action == QLatin1String("favorites")) {
                modGlobals::FavoritesOnly = true;
                f.window.ReloadRecipes();
            }
            QVERIFY2(f.window.StatusPanelText(3) == QStringLiteral("Recipes: %1").arg(counts[i]),
                     qPrintable(steps[i] + " -> " + f.window.StatusPanelText(3)));
        }
        if (const QString shots = qEnvironmentVariable("PANTROVA_SHOTS"); !shots.isEmpty()) {
            f.window.resize(1024, 700);
            testsupport::snapshot(&f.window, shots, QStringLiteral("recipe-count-") + QTest::currentDataTag());
        }
        f.window.ReloadRecipes();
        QCOMPARE(f.window.StatusPanelText(3), QStringLiteral("Recipes: %1").arg(counts.last()));
        modGlobals::FavoritesOnly = false;
        // Only the questions of the steps came.
        for (const MessageBoxRecord& box : f.env.boxes())
            QVERIFY2(box.title == QLatin1String("Accpet") || box.title == QLatin1String("Confirm Delete"),
                     qPrintable(box.text));
    }

    // Type-ahead in the ingredient line: an item's name taken from the list is the list's, letter
    // for letter, in the line, the row and the stored recipe; a name typed whole, or typed with
    // the offered rest deleted, is the user's, letter for letter.
    void typeAheadTakenOrTyped_data() {
        completiontable::addColumns();
        completiontable::addRows(QStringLiteral("MILK AND CRL BAR"));
        // Beside an entry alike in its first letters, past a blank, and an entry in small letters.
        QTest::newRow("fla beside flour, Tab") << "fla" << "tab" << "FLAN, CARAMEL CUSTARD, DRY MIX";
        QTest::newRow("fla beside flour, rest deleted") << "fla" << "delete tab" << "fla";
        QTest::newRow("Milk, Tab") << "Milk" << "tab" << "MILK AND CRL BAR";
        QTest::newRow("past a blank, Tab") << "milk a" << "tab" << "MILK AND CRL BAR";
        QTest::newRow("small-letter entry, capitals typed") << "SA" << "tab" << "salt";
        QTest::newRow("small-letter entry, rest deleted") << "SA" << "delete tab" << "SA";
    }
    void typeAheadTakenOrTyped() {
        QFETCH(QString, keys);
        QFETCH(QString, finish);
        QFETCH(QString, text);
        DialogFixture f;
        for (const char* name : {"FLAN, CARAMEL CUSTARD, DRY MIX", "MILK AND CRL BAR"})
            f.env.exec(QStringLiteral("INSERT INTO Nutrition (Item) VALUES ('%1')").arg(name));
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "True");
        frmNewRecipies* d = frmNewRecipies::Open();
        QTest::keyClicks(d->txtName, "Flan cup");
        type(d->cboServes, "4");
        d->cmdNext->click();
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        completiontable::type(d->cboItem, d->cboQuantity, keys, finish);
        QCOMPARE(d->cboItem->currentText(), text);
        if (const QString shots = qEnvironmentVariable("PANTROVA_SHOTS"); !shots.isEmpty())
            testsupport::snapshot(d, shots, QStringLiteral("typeahead-") + QTest::currentDataTag());
        type(d->cboUnit, "cup");
        type(d->cboQuantity, "1");
        d->cmdAddIngred->click();
        QCOMPARE(d->IngredientRows().size(), 1);
        QCOMPARE(d->IngredientRows().value(0).item, text);
        f.env.answer({vbYes});
        d->cmdAdd->click();
        QCOMPARE(f.field("Flan cup", "Ingredient1").toString().split("%%").value(2), text);
        d->close();
    }

    // An edited recipe keeps its title when saved, so its box takes no typing and names the
    // tree's command that renames; a new recipe's box is typed in as ever.
    void titleBoxInEditMode_data() {
        QTest::addColumn<bool>("edit");
        QTest::newRow("new recipe") << false;
        QTest::newRow("edited recipe") << true;
    }
    void titleBoxInEditMode() {
        QFETCH(bool, edit);
        DialogFixture f;
        f.storeApplePie();
        QPointer<frmNewRecipies> d = frmNewRecipies::Open(edit ? "EDITApple Pie" : "");
        QCOMPARE(d->txtName->isReadOnly(), edit);
        QCOMPARE(d->lblRenameNote->isVisibleTo(d), edit);
        const QString command = f.window.MenuItem("mnuPOPRenameRecipie")->text();
        QCOMPARE(command, QStringLiteral("Rename Recipie"));
        QCOMPARE(d->lblRenameNote->text().contains(command), true);
        QCOMPARE(d->txtName->toolTip().contains(command), edit);
        if (const QString shots = qEnvironmentVariable("PANTROVA_SHOTS"); !shots.isEmpty())
            testsupport::snapshot(d, shots, QStringLiteral("recipe-title-") + QTest::currentDataTag());
        // Typed with the keyboard, pasted over a selection, or cut.
        d->txtName->setFocus();
        QTest::keyClick(d->txtName, Qt::Key_End);
        QTest::keyClicks(d->txtName, " Tart");
        d->txtName->selectAll();
        QTest::keyClick(d->txtName, Qt::Key_X, Qt::ControlModifier);
        const QString expected = edit ? QStringLiteral("Apple Pie") : QString();
        QCOMPARE(d->txtName->text(), expected);
        if (edit) {
            d->cmdAdd->click();
            QTRY_VERIFY(d.isNull());
            QCOMPARE(f.recipes("Apple Pie"), 1);
            QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM Recipie").toInt(), 1);
        } else {
            QTest::keyClicks(d->txtName, "Pear Tart");
            QCOMPARE(d->txtName->text(), QStringLiteral("Pear Tart"));
            d->close();
        }
        QVERIFY(f.env.boxes().isEmpty());
    }

    // The tree shows a saved recipe under the categories it was stored with, as a fill (a
    // restart) shows it: the category combo's or "General" when the Styles box is empty, a
    // category written in another letter case under that category's node, an edited recipe
    // under its new categories only; nothing but the save's question comes.
    void treeFollowsTheSave_data() {
        QTest::addColumn<QString>("stored");  // the recipe's categories before an edit; "": a new recipe
        QTest::addColumn<QString>("styles");  // typed into the Styles box
        QTest::addColumn<QString>("combo");   // the category combo's text
        QTest::addColumn<QStringList>("categories");  // the nodes that show the recipe, in order
        QTest::newRow("new, Styles empty") << "" << "" << "" << QStringList{"General"};
        QTest::newRow("new, Styles blank") << "" << "  " << "" << QStringList{"General"};
        QTest::newRow("new, the combo's category") << "" << "" << "Soup" << QStringList{"Soup"};
        QTest::newRow("new, another letter case") << "" << "soup, DINNER" << "" << QStringList{"Soup", "Dinner"};
        QTest::newRow("edited, another letter case") << "Pies" << "Pies, dinner" << "" << QStringList{"Pies", "Dinner"};
        QTest::newRow("edited, moved") << "Pies, Dinner" << "soup" << "" << QStringList{"Soup"};
        QTest::newRow("edited, a new category") << "Pies" << "WINTER, pies" << "" << QStringList{"Pies", "WINTER"};
        QTest::newRow("edited, Styles emptied") << "Pies" << "" << "" << QStringList{"General"};
        // A category typed without Add is a name: blanks around it are no part of it, and blanks
        // alone are no category, so the recipe stands under the default one.
        QTest::newRow("new, the combo of blanks") << "" << "" << "   " << QStringList{"General"};
        QTest::newRow("new, Styles of a tab, the combo of a non-breaking space")
            << "" << "\t" << QString(QChar(0x00A0)) << QStringList{"General"};
        QTest::newRow("new, the combo with a blank after it") << "" << "" << "Soup " << QStringList{"Soup"};
        QTest::newRow("new, the combo with non-breaking spaces")
            << "" << "" << QChar(0x00A0) + QString("Soup") + QChar(0x00A0) << QStringList{"Soup"};
        QTest::newRow("edited, Styles emptied, the combo of blanks") << "Pies" << "" << "  " << QStringList{"General"};
    }
    void treeFollowsTheSave() {
        QFETCH(QString, stored);
        QFETCH(QString, styles);
        QFETCH(QString, combo);
        QFETCH(QStringList, categories);
        DialogFixture f;
        const QString title = QStringLiteral("Oat rolls");
        const bool edit = !stored.isEmpty();
        f.env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Style, Servings, CookbookName) VALUES ('Bagels', 'Pies', "
                           "'2 Servings', 'General')");
        if (edit)
            f.env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Style, Servings, CookbookName, Favorite) "
                               "VALUES (?, ?, '4 Servings', 'General', 1)",
                               {title, stored});
        f.window.ReloadRecipes();
        QPointer<frmNewRecipies> d = frmNewRecipies::Open(edit ? "EDIT" + title : QString());
        if (!edit) QTest::keyClicks(d->txtName, title);
        d->txtStyles->setText(styles);
        d->cboStyle->setEditText(combo);
        type(d->cboServes, "4");
        if (!edit) f.env.answer({vbYes});
        d->cmdAdd->click();
        QCOMPARE(f.recipes(title), 1);
        // Category -> the titles under it, and the recipe's pictures.
        const auto shown = [&] {
            QStringList out;
            for (TreeNode* c = f.tv->Nodes().Item("Root")->Child(); c; c = c->Next()) {
                QStringList titles;
                for (TreeNode* n = c->Child(); n; n = n->Next()) titles << n->Text() + "/" + n->ImageKey();
                if (!titles.isEmpty()) out << c->Text() + ": " + titles.join(", ");
            }
            out.sort(Qt::CaseInsensitive);
            return out;
        };
        const QStringList saved = shown();
        QStringList expected;
        const QString picture = edit ? "RecipeFavorite" : "Recipe";
        for (const QString& c : categories)
            expected << c + ": " + (c == "Pies" ? "Bagels/Recipe, " : "") + title + "/" + picture;
        if (!categories.contains("Pies")) expected << "Pies: Bagels/Recipe";
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(saved, expected);
        for (const MessageBoxRecord& box : f.env.boxes()) QCOMPARE(box.title, QStringLiteral("Accpet"));
        if (const QString shots = qEnvironmentVariable("PANTROVA_SHOTS"); !shots.isEmpty()) {
            f.tv->resize(260, 320);
            testsupport::snapshot(f.tv, shots, QStringLiteral("recipe-tree-") + QTest::currentDataTag());
        }
        if (edit) QTRY_VERIFY(d.isNull());
        else d->close();
        f.window.ReloadRecipes();
        QCOMPARE(shown(), saved);
        QCOMPARE(f.window.StatusPanelText(3), QStringLiteral("Recipes: 2"));
    }

    // An open Recipe List shows a recipe's row as stored after it is saved anew, whether
    // edited or saved again under its title; rows of other recipes keep what they showed.
    void recipeListFollowsTheSave_data() {
        QTest::addColumn<QString>("request");  // how the dialog opens
        QTest::addColumn<QString>("typed");    // the title typed into a new-recipe dialog
        QTest::addColumn<QString>("title");    // the row's title afterwards
        QTest::newRow("edited") << "EDITApple Pie" << "" << "Apple Pie";
        QTest::newRow("saved again") << "" << "Apple Pie" << "Apple Pie";
        QTest::newRow("saved again, another letter case") << "" << "APPLE PIE" << "APPLE PIE";
    }
    void recipeListFollowsTheSave() {
        QFETCH(QString, request);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        DialogFixture f;
        f.storeApplePie();
        f.env.exec("INSERT INTO Recipie (Title, Style, Servings, CookbookName) VALUES ('Cherry Pie', 'Pies', "
                   "'8 Servings', 'General')");
        frmRecipeList::LoadByCategory(QStringLiteral("Pies"));
        QPointer<frmRecipeList> list = frmRecipeList::Loaded();
        QVERIFY(list);
        const auto row = [&](int i) {
            ListItem* item = list->lvRecipes->ListItems().Item(i);
            return QStringList{item->Text(), item->SubItems(1), item->SubItems(2), item->SmallIcon().toString()};
        };
        QCOMPARE(row(1), (QStringList{"Apple Pie", "12 Servings", "Holidays", "Favorite"}));
        QPointer<frmNewRecipies> d = frmNewRecipies::Open(request);
        if (!typed.isEmpty()) {
            QTest::keyClicks(d->txtName, typed);
            QTest::keyClicks(d->txtStyles, "Pies");
            f.env.answer({vbYes});
        }
        type(d->cboServes, "6");
        d->cmdAdd->click();
        QCOMPARE(f.field("Apple Pie", "Servings").toString(), QStringLiteral("6 Servings"));
        QCOMPARE(list->lvRecipes->ListItems().Count(), 2);
        QCOMPARE(row(1), (QStringList{title, "6 Servings", "Holidays", "Favorite"}));
        QCOMPARE(row(2), (QStringList{"Cherry Pie", "8 Servings", "General", "NonFavorite"}));
        if (const QString shots = qEnvironmentVariable("PANTROVA_SHOTS"); !shots.isEmpty())
            testsupport::snapshot(list, shots, QStringLiteral("recipe-list-") + QTest::currentDataTag());
        if (d) d->close();
        list->close();
        QTRY_VERIFY(list.isNull());
    }

    // Opened for editing: every field of the stored recipe, all twenty lines.
    void loadForEdit() {
        DialogFixture f;
        f.storeApplePie();
        frmNewRecipies* d = frmNewRecipies::Open("EDITApple Pie");
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("New Recipie"));
        QCOMPARE(d->txtName->text(), QStringLiteral("Apple Pie"));
        QVERIFY(d->optMainCourse->isChecked());
        QVERIFY(!d->optAppetizer->isChecked() && !d->optDesert->isChecked());
        QCOMPARE(d->txtStyles->text(), QStringLiteral("Pies, Dinner"));
        QCOMPARE(d->cboPrepTime->currentText(), QStringLiteral("1 Hour"));
        QCOMPARE(d->cboServes->currentText(), QStringLiteral("12"));
        const QStringList list = rows(d);
        QCOMPARE(list.size(), 20);
        QCOMPARE(list[0], QStringLiteral("item 1|cup|1|"));
        QCOMPARE(list[1], QStringLiteral("eggs|ea|3|"));  // an empty measure shows "ea"
        QCOMPARE(list[19], QStringLiteral("item 20|cup|20|"));
        QCOMPARE(d->txtDirections->toPlainText(), QStringLiteral("Peel.~Bake."));
        QVERIFY(f.env.boxes().isEmpty());
        d->close();
    }

    // The edit save asks nothing, keeps the title and the three carried fields, keeps all 20
    // lines, and closes the dialog.
    void saveEdited() {
        DialogFixture f;
        f.storeApplePie();
        const QVariant id = f.field("Apple Pie", "ID");
        QPointer<frmNewRecipies> d = frmNewRecipies::Open("EDITApple Pie");
        d->txtName->setText("Pear Pie");
        type(d->cboServes, "6");
        d->cmdAdd->click();
        QVERIFY(f.env.boxes().isEmpty());
        QTRY_VERIFY(d.isNull());
        QCOMPARE(f.recipes("Pear Pie"), 0);
        QCOMPARE(f.recipes("Apple Pie"), 1);
        QCOMPARE(f.field("Apple Pie", "Servings").toString(), QStringLiteral("6 Servings"));
        QCOMPARE(f.field("Apple Pie", "Favorite").toInt(), 1);
        QCOMPARE(f.field("Apple Pie", "CookbookName").toString(), QStringLiteral("Holidays"));
        QCOMPARE(f.field("Apple Pie", "TimesUsed").toInt(), 9);
        QCOMPARE(f.field("Apple Pie", "Ingredient2").toString(), QStringLiteral("3%%%%eggs"));  // not changed: as it was
        QCOMPARE(f.field("Apple Pie", "Ingredient19").toString(), QStringLiteral("19%%cup%%item 19%%"));
        QCOMPARE(f.field("Apple Pie", "Ingredient20").toString(), QStringLiteral("20%%cup%%item 20%%"));
        QCOMPARE(f.field("Apple Pie", "Instructions").toString(), QStringLiteral("Peel.~Bake."));
        QCOMPARE(f.field("Apple Pie", "ID"), id);
    }

    // A line removed in the window moves the ones after it up and empties the last field; the
    // fields the window does not show stay as they were.
    void removedLineMovesTheRestUp() {
        DialogFixture f;
        f.storeApplePie();
        QPointer<frmNewRecipies> d = frmNewRecipies::Open("EDITApple Pie");
        QVERIFY(d);
        d->cmdNext->click();
        d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(1));
        d->mnuDeleteIngredient->trigger();
        d->cmdAdd->click();
        QVERIFY(f.env.boxes().isEmpty());
        QTRY_VERIFY(d.isNull());
        QCOMPARE(f.field("Apple Pie", "Ingredient1").toString(), QStringLiteral("3%%%%eggs"));
        QCOMPARE(f.field("Apple Pie", "Ingredient19").toString(), QStringLiteral("20%%cup%%item 20%%"));
        QVERIFY(f.field("Apple Pie", "Ingredient20").isNull());
        QCOMPARE(f.field("Apple Pie", "Servings").toString(), QStringLiteral("12 Servings"));
        QCOMPARE(f.field("Apple Pie", "Favorite").toInt(), 1);
        QCOMPARE(f.field("Apple Pie", "TimesUsed").toInt(), 9);
    }

    // A box the user left alone writes nothing, even where the stored text would read back in
    // another form: a recipe written by another program (an empty field between ingredient
    // lines, servings in its own words, no categories or directions) keeps all of it when only
    // the prep time is changed, and a line changed elsewhere meanwhile is kept unasked.
    void untouchedBoxesWriteNothing() {
        DialogFixture f;
        f.env.exec("INSERT INTO Recipie (Title, Servings, Ingredient1, Ingredient3, PrepTime, TimesUsed) VALUES "
                   "('Stew', '4 servings', '1%%lb%%beef%%', '2%%ea%%onions%%', '1 Hour', 3)");
        QPointer<frmNewRecipies> d = frmNewRecipies::Open("EDITStew");
        QVERIFY(d);
        QCOMPARE(d->IngredientRows().size(), 2);
        elsewhere::change(f.env, elsewhere::By::Program, "UPDATE Recipie SET Ingredient3 = '3%%ea%%onions%%'");
        type(d->cboPrepTime, "2 Hours");
        d->cmdAdd->click();
        QVERIFY(f.env.boxes().isEmpty());
        QTRY_VERIFY(d.isNull());
        QCOMPARE(f.field("Stew", "PrepTime").toString(), QStringLiteral("2 Hours"));
        QCOMPARE(f.field("Stew", "Servings").toString(), QStringLiteral("4 servings"));
        QCOMPARE(f.field("Stew", "Ingredient1").toString(), QStringLiteral("1%%lb%%beef%%"));
        QVERIFY(f.field("Stew", "Ingredient2").isNull());
        QCOMPARE(f.field("Stew", "Ingredient3").toString(), QStringLiteral("3%%ea%%onions%%"));
        QVERIFY(f.field("Stew", "Style").isNull());
        QVERIFY(f.field("Stew", "Instructions").isNull());
        QCOMPARE(f.field("Stew", "TimesUsed").toInt(), 3);
    }

    // A Serves text that is no number is named before anything is asked or written; the
    // window stays open with its content, and a number saves.
    void servesMustBeANumber_data() {
        QTest::addColumn<QString>("serves");
        QTest::addColumn<QString>("stored");  // empty: nothing saved
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "  " << "";
        QTest::newRow("words") << "four" << "";
        QTest::newRow("range") << "4-6" << "";
        QTest::newRow("number") << "4" << "4 Servings";
        QTest::newRow("number with blanks") << " 12 " << "12 Servings";
    }
    void servesMustBeANumber() {
        QFETCH(QString, serves);
        QFETCH(QString, stored);
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        enterMomsPie(d);
        d->cboServes->setEditText(serves);
        if (!stored.isEmpty()) f.env.answer({vbYes});
        d->cmdAdd->click();
        if (stored.isEmpty()) {
            QCOMPARE(f.env.boxes().size(), 1);
            QCOMPARE(f.env.boxes()[0].text, QStringLiteral("Please enter the number of people the recipe serves in "
                                                           "Serves (for example 4) before adding it."));
            QCOMPARE(f.env.boxes()[0].icon(), int(vbExclamation));
            QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM Recipie").toInt(), 0);
            QVERIFY(d->isVisible());
            QCOMPARE(d->txtName->text(), QStringLiteral("Mom's Pie"));
            QCOMPARE(d->IngredientRows().size(), 2);
        } else {
            QCOMPARE(f.field("Mom's Pie", "Servings").toString(), stored);
        }
        d->close();
    }

    // A save with an imported Serves text that is no number names the field and leaves the
    // stored recipe as it was; the dialog stays open with its content.
    void failingSaveKeepsOldRow() {
        DialogFixture f;
        f.env.exec("INSERT INTO Recipie (Title, Style, Servings, Ingredient1, Favorite, TimesUsed) "
                   "VALUES ('Stew', NULL, 'Serves 4-6', '1%%lb%%beef%%', 1, 4)");
        frmNewRecipies* d = frmNewRecipies::Open("EDITStew");
        QVERIFY(d);
        QCOMPARE(d->cboServes->currentText(), QStringLiteral("Se"));
        d->cmdAdd->click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Please enter the number of people the recipe serves in Serves "
                                               "(for example 4) before adding it."));
        QCOMPARE(boxes[0].icon(), int(vbExclamation));
        QCOMPARE(f.recipes("Stew"), 1);
        QCOMPARE(f.field("Stew", "Servings").toString(), QStringLiteral("Serves 4-6"));
        QCOMPARE(f.field("Stew", "Ingredient1").toString(), QStringLiteral("1%%lb%%beef%%"));
        QVERIFY(f.field("Stew", "Style").isNull());
        QVERIFY(d->isVisible());
        QCOMPARE(d->IngredientRows().size(), 1);
        d->close();
    }

    void missingRecipe() {
        DialogFixture f;
        QVERIFY(frmNewRecipies::Open("EDITNo Such Pie") == nullptr);
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("That Recipe was not found."));
        QCOMPARE(boxes[0].title, QStringLiteral("Recipe Not found"));
        QCOMPARE(boxes[0].icon(), int(vbCritical));
    }

    void ingredientMessages_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QString>("message");
        const QString missing = "You must enter Items, Unit and Quantity before adding to the list.";
        const QString tooLong = "Ingredient line 1 is longer than 100 characters; please shorten it.";
        const QString separator = "Ingredient line 1 may not contain %%.";
        QTest::newRow("no item") << "" << "cup" << "2" << "" << missing;
        QTest::newRow("no unit") << "sugar" << "" << "2" << "" << missing;
        QTest::newRow("no quantity") << "sugar" << "cup" << "" << "" << missing;
        QTest::newRow("quantity too long") << "sugar" << "cup" << "12 13/16" << ""
                                           << "The quantity can be at most 7 characters long.";
        // "      2%%cup%%sugar%%" is 21 characters: a note of 79 fills the field.
        QTest::newRow("line of 101") << "sugar" << "cup" << "2" << QString(80, 'n') << tooLong;
        QTest::newRow("long item") << QString(90, 'i') << "cup" << "2" << "" << tooLong;
        QTest::newRow("%% in the item") << "salt%%pepper" << "tsp" << "1" << "" << separator;
        QTest::newRow("%% in the note") << "sugar" << "cup" << "2" << "fine%%sifted" << separator;
        QTest::newRow("%% in the measure") << "sugar" << "c%%up" << "2" << "" << separator;
        QTest::newRow("%% in the quantity") << "sugar" << "cup" << "1%%2" << "" << separator;
        QTest::newRow("% beside a separator") << "sugar" << "cup" << "50%" << "" << separator;
    }
    void ingredientMessages() {
        QFETCH(QString, item);
        QFETCH(QString, unit);
        QFETCH(QString, qty);
        QFETCH(QString, prep);
        QFETCH(QString, message);
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        d->cmdNext->click();
        addIngredient(d, item, unit, qty, prep);
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].icon(), int(vbExclamation));
        QCOMPARE(boxes[0].title, QStringLiteral("Pantrova"));
        QVERIFY(d->IngredientRows().isEmpty());
        QCOMPARE(d->cboItem->currentText(), item);  // the boxes keep what was typed
        QCOMPARE(d->txtPrepInstructions->text(), prep);
        d->close();
    }

    // The longest line fits whole; the message names the row being added or edited.
    void ingredientLineLimits() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        d->cmdNext->click();
        addIngredient(d, "sugar", "cup", "2", QString(79, 'n'));
        addIngredient(d, "salt", "tsp", "1");
        QCOMPARE(d->IngredientRows().size(), 2);
        QVERIFY(f.env.boxes().isEmpty());
        addIngredient(d, "flour", "cup", "3", "sifted%%twice");
        QCOMPARE(f.env.boxes().last().text, QStringLiteral("Ingredient line 3 may not contain %%."));
        d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(2));
        d->mnuEditIngredient->trigger();
        d->txtPrepInstructions->setText(QString(90, 'n'));
        d->cmdAddIngred->click();
        QCOMPARE(f.env.boxes().last().text,
                 QStringLiteral("Ingredient line 2 is longer than 100 characters; please shorten it."));
        QCOMPARE(rows(d)[1], "salt|tsp|" + blanks(6) + "1|");
        QVERIFY(d->EditingIngredient);

        // Saved: the 100-character line is stored whole.
        d->txtPrepInstructions->clear();
        d->cmdAddIngred->click();
        d->txtName->setText("Sweet");
        d->cboServes->setEditText("4");
        f.env.answer({vbYes});
        d->cmdAdd->click();
        QCOMPARE(f.field("Sweet", "Ingredient1").toString(), blanks(6) + "2%%cup%%sugar%%" + QString(79, 'n'));
        d->close();
    }

    // A stored line that holds more than four parts shows all of its text; left alone it is
    // saved as it was, while the same text typed back through the boxes is refused (naming its
    // row) instead of being split differently.
    void storedLineWithExtraParts() {
        DialogFixture f;
        f.env.exec("INSERT INTO Recipie (Title, Style, Servings, Ingredient1, Ingredient2) VALUES ('Stew', 'Soup', "
                   "'4 Servings', '1%%lb%%beef%%', '1%%cup%%milk%%warm%%extra')");
        QPointer<frmNewRecipies> d = frmNewRecipies::Open("EDITStew");
        QVERIFY(d);
        QCOMPARE(rows(d)[1], QStringLiteral("milk|cup|1|warm%%extra"));
        d->cmdNext->click();
        d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(2));
        d->mnuEditIngredient->trigger();
        d->cmdAddIngred->click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Ingredient line 2 may not contain %%."));
        QCOMPARE(boxes[0].icon(), int(vbExclamation));
        QCOMPARE(f.field("Stew", "Ingredient2").toString(), QStringLiteral("1%%cup%%milk%%warm%%extra"));

        type(d->cboServes, "6");
        d->cmdAdd->click();
        QCOMPARE(f.env.boxes().size(), 1);
        QTRY_VERIFY(d.isNull());
        QCOMPARE(f.field("Stew", "Servings").toString(), QStringLiteral("6 Servings"));
        QCOMPARE(f.field("Stew", "Ingredient2").toString(), QStringLiteral("1%%cup%%milk%%warm%%extra"));
    }

    // An imported recipe: an ingredient line longer than the boxes take and directions with
    // CR LF line ends and no-break spaces. Saved with only its servings changed, everything
    // else stays byte for byte; the long line is held to the limit only once it is typed.
    void importedRecipeKeepsWhatWasNotChanged_data() {
        QTest::addColumn<bool>("editLongRow");
        QTest::addColumn<QString>("typedDirections");  // typed at the end of the directions
        QTest::newRow("servings only") << false << "";
        QTest::newRow("directions added to") << false << "\nEnjoy.";
        QTest::newRow("long row typed again") << true << "";
    }
    void importedRecipeKeepsWhatWasNotChanged() {
        QFETCH(bool, editLongRow);
        QFETCH(QString, typedDirections);
        DialogFixture f;
        const QString nbsp(QChar(0x00A0));
        const QString longLine = "    4-5%%tbsp%%Sweet Marsala wine or dry white wine, " + QString(70, 'x');
        const QString directions = "Pound the veal thin.\r\nDredge in flour;" + nbsp + "shake off.\r\n\r\nServe at " +
                                   "once.\rGarnish with 2" + nbsp + "lemons.";
        f.env.cn().Execute(ado::Write::Import, "INSERT INTO Recipie (Title, Style, Servings, Ingredient1, Ingredient2, Instructions) VALUES "
                           "('Veal Marsala', 'Italian', '4', ?, '%%%%Salt and pepper', ?)",
                           {longLine, directions});
        QPointer<frmNewRecipies> d = frmNewRecipies::Open("EDITVeal Marsala");
        QVERIFY(d);
        QCOMPARE(d->txtDirections->toPlainText(),
                 "Pound the veal thin.\nDredge in flour; shake off.\n\nServe at once.\nGarnish with 2 lemons.");
        type(d->cboServes, "6");
        if (editLongRow) {
            d->cmdNext->click();
            d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(1));
            d->mnuEditIngredient->trigger();
            d->cmdAddIngred->click();
            QCOMPARE(f.env.boxes().size(), 1);
            QCOMPARE(f.env.boxes()[0].text,
                     QStringLiteral("Ingredient line 1 is longer than 100 characters; please shorten it."));
            type(d->cboItem, "Sweet Marsala wine or dry white wine");
            d->cmdAddIngred->click();
            QCOMPARE(f.env.boxes().size(), 1);
        }
        if (!typedDirections.isEmpty()) {
            d->txtDirections->moveCursor(QTextCursor::End);
            d->txtDirections->insertPlainText(typedDirections);
        }
        d->cmdAdd->click();
        QCOMPARE(f.env.boxes().size(), editLongRow ? 1 : 0);
        QTRY_VERIFY(d.isNull());
        QCOMPARE(f.recipes("Veal Marsala"), 1);
        QCOMPARE(f.field("Veal Marsala", "Servings").toString(), QStringLiteral("6 Servings"));
        QCOMPARE(f.field("Veal Marsala", "Ingredient1").toString(),
                 editLongRow ? "    4-5%%tbsp%%Sweet Marsala wine or dry white wine%%" : longLine);
        QCOMPARE(f.field("Veal Marsala", "Ingredient2").toString(), QStringLiteral("%%%%Salt and pepper"));
        QCOMPARE(f.field("Veal Marsala", "Instructions").toString(), directions + typedDirections);
    }

    void addAndEditRows() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        d->cmdNext->click();
        addIngredient(d, "flour", "cup", "   ");  // blank quantity: seven blanks
        addIngredient(d, "flour", "cup", "   ");  // the same row again is a second row
        addIngredient(d, "butter", "oz", "4", "soft");
        QCOMPARE(rows(d), (QStringList{"flour|cup|" + blanks(7) + "|", "flour|cup|" + blanks(7) + "|",
                                       "butter|oz|" + blanks(6) + "4|soft"}));
        QVERIFY(d->cboItem->currentText().isEmpty() && d->txtPrepInstructions->text().isEmpty());

        // Edit the second row: its values come into the boxes; a blank quantity written back is 1.
        d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(2));
        d->mnuEditIngredient->trigger();
        QVERIFY(d->EditingIngredient);
        QCOMPARE(d->EditedRow(), 2);
        QCOMPARE(d->cboItem->currentText(), QStringLiteral("flour"));
        QCOMPARE(d->cboQuantity->currentText(), blanks(7));
        QVERIFY(!d->IngredientChanged);
        type(d->cboQuantity, " ");
        QVERIFY(d->IngredientChanged);
        // Asking to edit another row while this one changed offers to save it first.
        d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(3));
        f.env.answer({vbNo});
        d->mnuEditIngredient->trigger();
        QCOMPARE(f.env.boxes().last().text, QStringLiteral("Do you want to save the changed Ingredient?"));
        QCOMPARE(f.env.boxes().last().title, QStringLiteral("Save Ingredient"));
        QVERIFY(!d->IngredientChanged);
        QCOMPARE(d->EditedRow(), 2);
        d->cmdAddIngred->click();
        QVERIFY(!d->EditingIngredient);
        QCOMPARE(rows(d)[1], "flour|cup|" + blanks(6) + "1|");
        QCOMPARE(rows(d).size(), 3);
        d->close();
    }

    void deleteRows() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        d->cmdNext->click();
        addIngredient(d, "flour", "cup", "2");
        addIngredient(d, "sugar", "cup", "1");
        addIngredient(d, "salt", "tsp", "1");
        d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(3));
        d->mnuEditIngredient->trigger();
        // Removing a row in front of the edited one asks nothing; the edited row follows.
        d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(1));
        d->mnuDeleteIngredient->trigger();
        QVERIFY(f.env.boxes().isEmpty());
        QCOMPARE(d->EditedRow(), 2);
        // Removing the edited row asks first; No keeps it, Yes removes it and empties the boxes.
        d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(2));
        f.env.answer({vbNo, vbYes});
        d->mnuDeleteIngredient->trigger();
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("This Item is being Edited, Do you want to delete it?"));
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Delete Item"));
        QCOMPARE(rows(d).size(), 2);
        d->mnuDeleteIngredient->trigger();
        QCOMPARE(rows(d), QStringList{"sugar|cup|" + blanks(6) + "1|"});
        QVERIFY(!d->EditingIngredient);
        QVERIFY(d->cboItem->currentText().isEmpty() && d->cboQuantity->currentText().isEmpty());
        d->close();
    }

    void popupEntries() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        d->lvIngredients_MouseUp(false);
        QVERIFY(!d->mnuDeleteIngredient->isEnabled());
        QVERIFY(!d->mnuEditIngredient->isEnabled());
        QVERIFY(!d->mnuCouponCheck->isEnabled());
        d->cmdNext->click();
        addIngredient(d, "flour", "cup", "2");
        d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(1));
        d->lvIngredients_MouseUp(false);
        QVERIFY(d->mnuDeleteIngredient->isEnabled() && d->mnuEditIngredient->isEnabled() &&
                d->mnuCouponCheck->isEnabled());
        d->close();
    }

    void columnClickAlternates() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        d->cmdNext->click();
        addIngredient(d, "butter", "oz", "1 1/2");
        addIngredient(d, "apples", "cup", "2");
        addIngredient(d, "flour", "tbsp", "3");
        auto items = [d] {
            QStringList out;
            for (const auto& r : d->IngredientRows()) out << r.item;
            return out;
        };
        d->lvIngredients_ColumnClick(0);
        QCOMPARE(items(), (QStringList{"flour", "butter", "apples"}));
        d->lvIngredients_ColumnClick(0);
        QCOMPARE(items(), (QStringList{"apples", "butter", "flour"}));
        d->lvIngredients_ColumnClick(1);  // another column goes on alternating: descending by unit
        QCOMPARE(items(), (QStringList{"flour", "butter", "apples"}));
        d->lvIngredients_ColumnClick(2);  // quantities sort as text, blanks in front
        QCOMPARE(items(), (QStringList{"apples", "flour", "butter"}));
        d->close();
    }

    void measureCheck_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("fromUnit");
        QTest::newRow("a mapped conversion") << "cup" << "cup";
        QTest::newRow("an item-size abbreviation") << "oz" << "Ounce";
    }
    void measureCheck() {
        QFETCH(QString, unit);
        QFETCH(QString, fromUnit);
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        d->cmdNext->click();
        type(d->cboUnit, unit);
        type(d->cboQuantity, " 2 ");
        d->cmdConvert->click();
        QVERIFY(f.env.boxes().isEmpty());
        auto* tool = static_cast<frmConvertMeasures*>(d->findChild<QWidget*>("frmConvertMeasures"));
        QVERIFY(tool);
        QVERIFY(tool->isVisible());
        QCOMPARE(tool->cboFromUnit->currentText(), fromUnit);
        QCOMPARE(tool->txtQuantity->text(), QStringLiteral("2"));
        d->close();
    }

    void missingMeasure() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        d->cmdNext->click();
        type(d->cboUnit, "dash");
        f.env.answer({vbCancel});
        d->cmdConvert->click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("'dash' is listed as neither a mapped Conversion nor an abbreviation for "
                                               "a Converision\r\nTo add this click 'OK' or to Cancel click 'Cancel'."));
        QCOMPARE(boxes[0].title, QStringLiteral("Missing Measure"));
        QCOMPARE(boxes[0].style, int(vbOKCancel + vbExclamation));
        // Cancel keeps the dialog as it is and opens no tool.
        QVERIFY(d->isVisible());
        QCOMPARE(d->cboUnit->currentText(), QStringLiteral("dash"));
        QVERIFY(!d->findChild<QWidget*>("frmConvertMeasures"));
        d->close();
    }

    void categoryHelpers() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        type(d->cboStyle, "Soup");
        QVERIFY(d->cmdAppendStyle->isEnabled() && d->cmdAddStyle->isEnabled());
        d->cmdAppendStyle->click();
        QCOMPARE(d->txtStyles->text(), QStringLiteral("Soup"));
        QVERIFY(d->cboStyle->currentText().isEmpty());
        QVERIFY(!d->cmdAppendStyle->isEnabled());
        type(d->cboStyle, "Dinner");
        d->cmdAppendStyle->click();
        type(d->cboStyle, "Dinner");
        d->cmdAppendStyle->click();
        QCOMPARE(d->txtStyles->text(), QStringLiteral("Soup, Dinner, Dinner"));
        // Typing a list asks nothing.
        QVERIFY(f.env.boxes().isEmpty());

        // Add: a name in the table is a duplicate; a new one is stored and put in the tree.
        type(d->cboStyle, "soup");
        d->cmdAddStyle->click();
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("soup already exists."));
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Duplicate"));
        QVERIFY(!d->cmdAddStyle->isEnabled());
        type(d->cboStyle, "Brunch");
        d->cmdAddStyle->click();
        QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Brunch'").toInt(), 1);
        QCOMPARE(f.tv->Nodes().Item("Brunch")->Parent()->Key(), QStringLiteral("Root"));
        d->close();
    }

    // A style of blanks alone is no name: Add and "+" stay off, and a click (the keyboard's,
    // say) stores nothing. Blanks around a name are not part of it.
    void styleOfBlanks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("stored");  // "" for nothing
        QTest::newRow("three blanks") << "   " << false << "";
        QTest::newRow("a tab and a non-breaking space") << QString("\t") + QChar(0x00A0) << false << "";
        QTest::newRow("blanks around a name") << "  Brunch " << true << "Brunch";
    }
    void styleOfBlanks() {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QFETCH(QString, stored);
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        const int before = f.env.cn().Scalar("SELECT COUNT(*) FROM RecipieCategory").toInt();
        d->cboStyle->setEditText(typed);
        QCOMPARE(d->cmdAddStyle->isEnabled(), enabled);
        QCOMPARE(d->cmdAppendStyle->isEnabled(), enabled);
        d->cmdAddStyle_Click();
        QVERIFY(f.env.boxes().isEmpty());
        QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM RecipieCategory").toInt(), before + (stored.isEmpty() ? 0 : 1));
        QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM RecipieCategory WHERE trim(Name) = ''").toInt(), 0);
        if (!stored.isEmpty())
            QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM RecipieCategory WHERE Name = ?", {stored}).toInt(), 1);
        d->close();
    }

    // A category the dialog adds is a category node like those the tree loads, so removing
    // the category (as the category editor does) takes its node out of the tree too.
    void addedCategoryLeavesWithItsRow_data() {
        QTest::addColumn<bool>("byQuestion");
        QTest::newRow("Add button") << false;
        QTest::newRow("question on a leading comma") << true;
    }
    void addedCategoryLeavesWithItsRow() {
        QFETCH(bool, byQuestion);
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        if (byQuestion) {
            // Asked about "B", "Br", ... as it is typed; only the whole name is added.
            f.env.answer({vbNo, vbNo, vbNo, vbNo, vbNo, vbYes});
            QTest::keyClicks(d->txtStyles, ",Brunch");
        } else {
            type(d->cboStyle, "Brunch");
            d->cmdAddStyle->click();
        }
        QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Brunch'").toInt(), 1);
        TreeNode* brunch = f.tv->Nodes().Item("Brunch");
        QCOMPARE(brunch->Parent()->Key(), QStringLiteral("Root"));
        QCOMPARE(brunch->Tag(), QStringLiteral("RecipeCategory"));
        QVERIFY(brunch->Bold());
        QCOMPARE(brunch->ForeColor(), QColor(Qt::black));
        QCOMPARE(brunch->ImageKey(), QStringLiteral("Category"));

        clsRecCategory categories;
        QVERIFY(categories.RemoveCategory("Brunch"));
        QVERIFY(!f.tv->Nodes().Exists("Brunch"));
        QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Brunch'").toInt(), 0);
        d->close();
    }

    // A categories text that starts with "," asks about its last piece as it is typed; any
    // other text asks nothing.
    void leadingCommaAsks() {
        DialogFixture f;
        frmNewRecipies* d = frmNewRecipies::Open();
        QTest::keyClicks(d->txtStyles, "Soup, Dinner");
        QVERIFY(f.env.boxes().isEmpty());
        d->txtStyles->clear();
        f.env.answer({vbNo, vbNo, vbNo, vbNo, vbNo, vbYes});
        QTest::keyClicks(d->txtStyles, ",Pie,Bru");
        QStringList asked;
        for (const auto& b : f.env.boxes()) asked << b.text;
        QCOMPARE(asked, (QStringList{"P does not exist, do you want to add it?", "Pi does not exist, do you want to add it?",
                                     "Pie does not exist, do you want to add it?",
                                     "B does not exist, do you want to add it?", "Br does not exist, do you want to add it?",
                                     "Bru does not exist, do you want to add it?"}));
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Add Category"));
        QCOMPARE(f.env.boxes()[0].style, int(vbYesNo + vbQuestion));
        QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM RecipieCategory WHERE Name IN ('P','Pi','Pie','B','Br')").toInt(), 0);
        QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Bru'").toInt(), 1);
        QVERIFY(d->cboStyle->findText("Bru") >= 0);
        d->close();
    }

    void directionsToolbar() {
        DialogFixture f;
        SettingsStore::setValue("Settings", "SC_AVAILABLE", "False");
        frmNewRecipies* d = frmNewRecipies::Open();
        d->cmdNext->click();
        d->cmdNext->click();
        QApplication::setActiveWindow(d);
        d->txtDirections->setFocus();
        QTRY_VERIFY(d->tbDirections->isEnabled());
        d->cmdPrevious->setFocus();
        QTRY_VERIFY(!d->tbDirections->isEnabled());
        d->txtDirections->setPlainText("Whisk the eggs.");
        d->UpdateDirectionsToolbar();
        QVERIFY(!d->DirectionsButton("Spell")->isEnabled());
        QVERIFY(d->DirectionsButton("Delete")->isEnabled());
        QCOMPARE(d->DirectionsButton("Redo")->isEnabled(), d->DirectionsButton("Undo")->isEnabled());
        f.env.answer({vbNo});
        d->tbDirections_ButtonClick("Delete");
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("Are you sure you want to clear the directions?"));
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Delete Directions?"));
        QCOMPARE(d->txtDirections->toPlainText(), QStringLiteral("Whisk the eggs."));
        f.env.answer({vbYes});
        d->tbDirections_ButtonClick("Delete");
        QVERIFY(d->txtDirections->toPlainText().isEmpty());
        SettingsStore::setValue("Settings", "SC_AVAILABLE", "True");
        d->UpdateDirectionsToolbar();
        QVERIFY(d->DirectionsButton("Spell")->isEnabled());
        QPointer<frmNewRecipies> guard(d);
        d->tbDirections_ButtonClick("Close");
        QTRY_VERIFY(guard.isNull());
    }

    // The "Spell" key checks the directions with the shared spell-check dialog.
    void spellKeyChecksDirections() {
        DialogFixture f;
        QFile dictionary(f.env.folder() + "/dictionary.dic");
        QVERIFY(dictionary.open(QIODevice::WriteOnly));
        dictionary.write("whisk\r\nthe\r\neggs\r\n");
        dictionary.close();
        modMain::WordTree.reset();
        frmNewRecipies* d = frmNewRecipies::Open();
        d->txtDirections->setPlainText("Whisk the egs.");
        d->tbDirections_ButtonClick("Spell");
        frmCheck& check = frmCheck::Shared();
        QVERIFY(check.isVisible());
        QCOMPARE(check.txtWord->text(), QStringLiteral("egs"));
        QCOMPARE(d->txtDirections->textCursor().selectedText(), QStringLiteral("egs"));
        check.cmdChange->click();
        QCOMPARE(d->txtDirections->toPlainText(), QStringLiteral("Whisk the eggs."));
        QVERIFY(!check.isVisible());
        QCOMPARE(f.env.boxes().last().text, QStringLiteral("Spell check complete"));
        modMain::WordTree.reset();
        d->close();
    }

    void cancelSavesNothing() {
        DialogFixture f;
        QPointer<frmNewRecipies> d = frmNewRecipies::Open();
        enterMomsPie(d);
        d->cmdCancel->click();
        QTRY_VERIFY(d.isNull());
        QVERIFY(f.env.boxes().isEmpty());
        QCOMPARE(f.env.cn().Scalar("SELECT COUNT(*) FROM Recipie").toInt(), 0);
        QVERIFY(!modGlobals::FormClosing);
    }

    // Apple Pie is opened for editing, its servings typed as 6, and then changed elsewhere
    // before the save: the save writes the user's change into the stored row and keeps every
    // other change; it asks before it would bring a deleted recipe back or write over servings
    // changed elsewhere too, and writes nothing on No (the window stays open with what was
    // typed). A row written anew elsewhere under another ID is still the recipe.
    void editSavedAfterChangeElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");  // its title; empty: no box
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("idMoved");  // the saved row's ID less the loaded one; -1: no row saved into
        const QString mine = "Apple Pie|1 Hour|6 Servings|3%%cup%%item 3%%|Peel.~Bake.|1|Holidays";
        const QString mineAsNew = "Apple Pie|1 Hour|6 Servings|3%%cup%%item 3%%|Peel.~Bake.|0|General";
        const QString theirs = "Apple Pie|1 Hour|8 Servings|3%%cup%%item 3%%|Peel.~Bake.|1|Holidays";
        const char* remove = "DELETE FROM Recipie WHERE Title = 'Apple Pie'";
        const char* serves = "UPDATE Recipie SET Servings = '8 Servings'";
        using elsewhere::By;
        for (By by : {By::Window, By::Program}) {
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("renamed") << "UPDATE Recipie SET Title = 'Dutch Apple Pie' WHERE Title = 'Apple Pie'" << by << 0
                            << "" << QStringList{"Dutch Apple Pie|1 Hour|6 Servings|3%%cup%%item 3%%|Peel.~Bake.|1|Holidays"}
                            << 0;
            *row("deleted, no") << remove << by << int(vbNo) << "Recipe Not Found" << QStringList{} << -1;
            *row("deleted, yes") << remove << by << int(vbYes) << "Recipe Not Found" << QStringList{mineAsNew} << -1;
            *row("ingredient changed") << "UPDATE Recipie SET Ingredient3 = '3%%cup%%pears%%'" << by << 0 << ""
                                       << QStringList{"Apple Pie|1 Hour|6 Servings|3%%cup%%pears%%|Peel.~Bake.|1|Holidays"}
                                       << 0;
            *row("directions changed") << "UPDATE Recipie SET Instructions = 'Peel.~Bake.~Cool.'" << by << 0 << ""
                                       << QStringList{"Apple Pie|1 Hour|6 Servings|3%%cup%%item 3%%|Peel.~Bake.~Cool.|1|Holidays"}
                                       << 0;
            *row("servings changed, no") << serves << by << int(vbNo) << "Recipe Changed" << QStringList{theirs} << -1;
            *row("servings changed, yes") << serves << by << int(vbYes) << "Recipe Changed" << QStringList{mine} << 0;
            *row("saved again unchanged") << "UPDATE Recipie SET ID = ID + 100" << by << 0 << "" << QStringList{mine}
                                          << 100;
            *row("saved again with another change")
                << "UPDATE Recipie SET ID = ID + 100, PrepTime = '2 Hours'" << by << 0 << ""
                << QStringList{"Apple Pie|2 Hours|6 Servings|3%%cup%%item 3%%|Peel.~Bake.|1|Holidays"} << 100;
            *row("saved again with servings changed, no")
                << "UPDATE Recipie SET ID = ID + 100, Servings = '8 Servings'" << by << int(vbNo) << "Recipe Changed"
                << QStringList{theirs} << -1;
            *row("favorite and cookbook changed")
                << "UPDATE Recipie SET Favorite = 0, CookbookName = 'Summer'" << by << 0 << ""
                << QStringList{"Apple Pie|1 Hour|6 Servings|3%%cup%%item 3%%|Peel.~Bake.|0|Summer"} << 0;
            *row("changed to what the window holds") << "UPDATE Recipie SET Servings = '6 Servings'" << by << 0 << ""
                                                      << QStringList{mine} << 0;
        }
    }
    void editSavedAfterChangeElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(QStringList, stored);
        QFETCH(int, idMoved);
        DialogFixture f;
        QPointer<frmNewRecipies> d = editApplePie(f);
        QVERIFY(d);
        const qint64 loadedId = f.field("Apple Pie", "ID").toLongLong();
        elsewhere::change(f.env, by, change);
        if (answer) f.env.answer({answer});
        d->cmdAdd->click();
        const auto boxes = f.env.boxes();
        if (box.isEmpty()) {
            QVERIFY(boxes.isEmpty());
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].title, box);
            QCOMPARE(boxes[0].text, staleEditText(box));
            QCOMPARE(boxes[0].defaultButton(), int(vbDefaultButton2));
        }
        QCOMPARE(storedRecipes(f.env), stored);
        if (idMoved >= 0) {
            // Saved into the row it was loaded from (or written anew into): nothing of it reset.
            const QVariant times = f.env.cn().Scalar("SELECT TimesUsed FROM Recipie WHERE ID = ?", {loadedId + idMoved});
            QCOMPARE(times.toInt(), 9);
        }
        if (answer == vbNo) {
            QVERIFY(!d.isNull() && d->isVisible());
            QCOMPARE(d->cboServes->currentText(), QStringLiteral("6"));
            QCOMPARE(d->IngredientRows().size(), 20);
            d->close();
        } else {
            QTRY_VERIFY(d.isNull());
        }
    }

    // The recipe changes again while the user is being asked about an earlier change: the save
    // writes nothing over it unseen, and asks again about what is stored then.
    void editSaveRacesAChange_data() {
        QTest::addColumn<QString>("during");  // made while the first question is up
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QStringList>("titles");  // of the boxes shown; the first is answered Yes, the second No
        QTest::addColumn<QStringList>("stored");
        using elsewhere::By;
        for (By by : {By::Window, By::Program}) {
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("changed again") << "UPDATE Recipie SET Servings = '10 Servings'" << by
                                  << QStringList{"Recipe Changed", "Recipe Changed"}
                                  << QStringList{"Apple Pie|1 Hour|10 Servings|3%%cup%%item 3%%|Peel.~Bake.|1|Holidays"};
            *row("deleted meanwhile") << "DELETE FROM Recipie" << by
                                      << QStringList{"Recipe Changed", "Recipe Not Found"} << QStringList{};
        }
    }
    void editSaveRacesAChange() {
        QFETCH(QString, during);
        QFETCH(elsewhere::By, by);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, stored);
        DialogFixture f;
        QPointer<frmNewRecipies> d = editApplePie(f);
        QVERIFY(d);
        elsewhere::change(f.env, by, "UPDATE Recipie SET Servings = '8 Servings'");
        int asked = 0;
        MessageBoxService::setResponder([&](const MessageBoxRecord&) {
            if (++asked > 1) return int(vbNo);
            [&] { elsewhere::change(f.env, by, during); }();
            return int(vbYes);
        });
        d->cmdAdd->click();
        QStringList shown;
        for (const MessageBoxRecord& box : f.env.boxes()) shown << box.title;
        QCOMPARE(shown, titles);
        QCOMPARE(storedRecipes(f.env), stored);
        QVERIFY(!d.isNull() && d->isVisible());
        d->close();
    }

    // Pear Tart (2 cup flour, 1 ea egg) is opened for editing and its ingredient list changed,
    // while another window or program changes the stored lines: the lines join as list rows do.
    // Lines added or removed in either place are all kept or removed, with no question; only a
    // line changed in both places (or changed in one and removed in the other) is asked about,
    // named as the list shows it, and No writes nothing and keeps the window as the user left it.
    void editJoinsIngredientLines_data() {
        QTest::addColumn<QString>("edit");  // the user's: "add apples", "edit egg" (to 2), "remove flour"
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("asked");  // what the question names; empty: no box
        QTest::addColumn<QStringList>("stored");
        const QString flour = "      2%%cup%%flour%%", egg = "      1%%ea%%egg%%", pears = "      1%%cup%%pears%%",
                      sugar = "      3%%tbsp%%sugar%%", apples = "      1%%cup%%apples%%", egg2 = "      2%%ea%%egg%%",
                      egg3 = "      3%%ea%%egg%%";
        const QString set = "UPDATE Recipie SET Ingredient%1 = '%2'";
        using elsewhere::By;
        for (By by : {By::Window, By::Program}) {
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("different lines added in both") << "add apples" << set.arg(3).arg(pears) << by << 0 << ""
                                                  << QStringList{flour, egg, pears, apples};
            *row("the same line added in both") << "add apples" << set.arg(3).arg(apples) << by << 0 << ""
                                                << QStringList{flour, egg, apples};
            *row("removed here, added elsewhere") << "remove flour" << set.arg(3).arg(pears) << by << 0 << ""
                                                  << QStringList{egg, pears};
            *row("added here, removed elsewhere")
                << "add apples" << "UPDATE Recipie SET Ingredient1 = Ingredient2, Ingredient2 = NULL" << by << 0 << ""
                << QStringList{egg, apples};
            *row("same line changed in both, no") << "edit egg" << set.arg(2).arg(egg3) << by << int(vbNo)
                                                  << "Ingredient 2 is now \"3 ea egg\"" << QStringList{flour, egg3};
            *row("same line changed in both, yes")
                << "edit egg" << set.arg(2).arg(egg3) + ", Ingredient3 = '" + sugar + "'" << by << int(vbYes)
                << "Ingredient 2 is now \"3 ea egg\"" << QStringList{flour, egg2, sugar};
            // Another line in its place is no change of the line: the edit is kept beside it.
            *row("removed elsewhere before a line changed here")
                << "edit egg" << "UPDATE Recipie SET Ingredient1 = Ingredient2, Ingredient2 = NULL" << by << 0 << ""
                << QStringList{egg2};
            *row("changed here, removed elsewhere, no")
                << "edit egg" << "UPDATE Recipie SET Ingredient2 = NULL" << by << int(vbNo) << "Ingredient 2 is now empty"
                << QStringList{flour};
        }
    }
    void editJoinsIngredientLines() {
        QFETCH(QString, edit);
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(QStringList, stored);
        DialogFixture f;
        f.env.exec("INSERT INTO Recipie (Title, Servings, Ingredient1, Ingredient2) VALUES ('Pear Tart', '4 Servings', "
                   "'      2%%cup%%flour%%', '      1%%ea%%egg%%')");
        QPointer<frmNewRecipies> d = frmNewRecipies::Open("EDITPear Tart");
        QVERIFY(d);
        d->cmdNext->click();
        if (edit == "add apples") {
            addIngredient(d, "apples", "cup", "1");
        } else if (edit == "edit egg") {
            d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(2));
            d->mnuEditIngredient->trigger();
            type(d->cboQuantity, "2");
            d->cmdAddIngred->click();
        } else {
            d->lvIngredients->SetSelectedItem(d->lvIngredients->ListItems().Item(1));
            d->mnuDeleteIngredient->trigger();
        }
        QVERIFY(f.env.boxes().isEmpty());
        const QStringList shown = rows(d);
        elsewhere::change(f.env, by, change);
        if (answer) f.env.answer({answer});
        d->cmdAdd->click();
        QCOMPARE(joinedlines::boxesShown(f.env), joinedlines::changedBoxes("Pear Tart", asked));
        // The stored lines, one after the other from the first field, none left between them.
        QStringList lines;
        for (int n = 1; n <= 20; ++n) lines << f.field("Pear Tart", QStringLiteral("Ingredient%1").arg(n)).toString();
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        QCOMPARE(lines, stored);
        if (answer == vbNo) {
            QVERIFY(!d.isNull() && d->isVisible());
            QCOMPARE(rows(d), shown);
            d->close();
        } else {
            QTRY_VERIFY(d.isNull());
        }
    }

    // The recipe's lines changed in this window while another window or another program saved
    // other changes of them, through the windows as the user makes them: "-lemon" deletes the
    // lemon row, "lemon=2" edits its quantity, "+1 ea lemon" adds a row at the end (so
    // "-lemon;+1 ea lemon" moves the lemon to the end). A line is known by what it says, not
    // where it stands: no line is doubled, and none that nobody touched is named.
    void editJoinsLinesByWhatTheySay_data() {
        QTest::addColumn<QString>("theirs");  // saved first, by the other window or program
        QTest::addColumn<QString>("mine");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("asked");  // what the question names; empty: no box (Yes answers it)
        QTest::addColumn<QString>("stored");
        using elsewhere::By;
        for (By by : {By::Window, By::Program}) {
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("pears changed in both, sugar removed there, plums here")
                << "pears=3;-sugar" << "pears=4;-plums" << by << "Ingredient 3 is now \"3 cup pears\""
                << "1 ea lemon|3 cup apples|4 cup pears";
            *row("reordered there, changed here") << "-lemon;+1 ea lemon" << "lemon=2" << by << ""
                                                  << "3 cup apples|1 cup sugar|1 cup pears|2 cup plums|2 ea lemon";
            *row("changed there, reordered here") << "lemon=2" << "-lemon;+1 ea lemon" << by << ""
                                                  << "3 cup apples|1 cup sugar|1 cup pears|2 cup plums|2 ea lemon";
            *row("removed there, added here") << "-sugar" << "+1 tsp salt" << by << ""
                                              << "1 ea lemon|3 cup apples|1 cup pears|2 cup plums|1 tsp salt";
        }
    }
    void editJoinsLinesByWhatTheySay() {
        QFETCH(QString, theirs);
        QFETCH(QString, mine);
        QFETCH(elsewhere::By, by);
        QFETCH(QString, asked);
        QFETCH(QString, stored);
        DialogFixture f;
        const QStringList loaded{"      1%%ea%%lemon%%", "      3%%cup%%apples%%", "      1%%cup%%sugar%%",
                                 "      1%%cup%%pears%%", "      2%%cup%%plums%%"};
        f.env.exec("INSERT INTO Recipie (Title, Servings, Ingredient1, Ingredient2, Ingredient3, Ingredient4, "
                   "Ingredient5) VALUES ('Apple Pie', '4 Servings', '" + loaded.join("', '") + "')");
        // Each window opened before either saves.
        QPointer<frmNewRecipies> other = by == elsewhere::By::Window ? frmNewRecipies::Open("EDITApple Pie") : nullptr;
        QPointer<frmNewRecipies> d = frmNewRecipies::Open("EDITApple Pie");
        QVERIFY(d && (other || by == elsewhere::By::Program));
        const auto edit = [&](frmNewRecipies* w, const QString& steps) {
            w->cmdNext->click();
            for (const QString& step : steps.split(';')) {
                if (step.startsWith('+')) {
                    const QStringList words = step.mid(1).split(' ');
                    addIngredient(w, words.mid(2).join(' '), words.at(1), words.at(0));
                    continue;
                }
                const QString item = step.startsWith('-') ? step.mid(1) : step.section('=', 0, 0);
                const QList<RecipeEntry::IngredientRow> rows = w->IngredientRows();
                int n = 0;
                while (n < rows.size() && rows.at(n).item != item) ++n;
                QVERIFY2(n < rows.size(), qPrintable(step));
                w->lvIngredients->SetSelectedItem(w->lvIngredients->ListItems().Item(n + 1));
                if (step.startsWith('-')) {
                    w->mnuDeleteIngredient->trigger();
                } else {
                    w->mnuEditIngredient->trigger();
                    type(w->cboQuantity, step.section('=', 1));
                    w->cmdAddIngred->click();
                }
            }
        };
        edit(d, mine);
        if (other) {
            edit(other, theirs);
            other->cmdAdd->click();
            QTRY_VERIFY(other.isNull());
        } else {
            // The other program's lines, as its own window would store them.
            QStringList lines;
            for (const QString& line : loaded) lines << RecipeEntry::ShownLine(line);
            for (const QString& step : theirs.split(';')) {
                if (step.startsWith('+')) lines << step.mid(1);
                const QString item = step.startsWith('-') ? step.mid(1) : step.section('=', 0, 0);
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (lines.at(i).section(' ', 2) != item || step.startsWith('+')) continue;
                    if (step.startsWith('-')) lines.removeAt(i);
                    else lines[i] = step.section('=', 1) + ' ' + lines.at(i).section(' ', 1);
                    break;
                }
            }
            QString sql = "UPDATE Recipie SET ";
            for (int n = 1; n <= 20; ++n) {
                QString value = "NULL";
                if (n <= lines.size()) {
                    const QStringList words = lines.at(n - 1).split(' ');
                    value = "'" + modIngredient::Join(words.at(0).rightJustified(7), words.at(1),
                                                      words.mid(2).join(' ')) + "'";
                }
                sql += QStringLiteral("%1Ingredient%2 = %3").arg(n > 1 ? ", " : "").arg(n).arg(value);
            }
            elsewhere::change(f.env, by, sql);
        }
        QVERIFY(f.env.boxes().isEmpty());
        if (!asked.isEmpty()) f.env.answer({int(vbYes)});
        d->cmdAdd->click();
        QCOMPARE(joinedlines::boxesShown(f.env), joinedlines::changedBoxes("Apple Pie", asked));
        QTRY_VERIFY(d.isNull());
        // The stored lines, one after the other from the first field, none left between them.
        QStringList lines;
        for (int n = 1; n <= 20; ++n) lines << f.field("Apple Pie", QStringLiteral("Ingredient%1").arg(n)).toString();
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        for (QString& line : lines) line = RecipeEntry::ShownLine(line);
        QCOMPARE(lines.join('|'), stored);
    }

    // A request given to a dialog already showing a recipe cannot redirect its save.
    void laterRequestIgnored() {
        DialogFixture f;
        f.storeApplePie();
        frmNewRecipies* d = frmNewRecipies::Open();
        d->SetRecipe("EDITApple Pie");
        QVERIFY(d->RecipeRequest().isEmpty());
        QVERIFY(d->txtName->text().isEmpty());
        d->close();
    }
};
PANTROVA_TEST(TestFrmNewRecipies)
#include "tst_frmnewrecipies.moc"
