// The menu bar and its pictures, the toolbar's dispatch by key, its focus-dependent buttons
// and the recipe tree's auto-scroll.
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "platform/input/toolbarkeys.h"
#include "platform/base/vberror.h"
#include "shell/frmMain.h"
#include "ui/modIcons.h"
#include "shell/modMenuIcons.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QDir>
#include <QPixmap>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

// A main window whose commands only note that they ran, as the real ones are looked up.
class RecordingMain : public frmMain {
    Q_OBJECT
public:
    // Holds the names in the order the commands ran. The tests compare the whole list, so a
    // command that runs twice fails just like a wrong one.
    QStringList ran;
public Q_SLOTS:
    // Each slot records its own name without "_Click", which is the form the data tables below
    // use. Lookup by name through the meta-object starts at the most derived class, so these slots
    // are met before any of the same name in frmMain. A method moved out of the slots section
    // would no longer be found that way.
    void mnuOpenCookbook_Click() { ran << "mnuOpenCookbook"; }
    void mnuNewCookbook_Click() { ran << "mnuNewCookbook"; }
    void mnuEnterRecipies_Click() { ran << "mnuEnterRecipies"; }
    void mnuCourseMapping_Click() { ran << "mnuCourseMapping"; }
    void mnuViewRecipePrefs_Click() { ran << "mnuViewRecipePrefs"; }
    void mnuNewMeal_Click() { ran << "mnuNewMeal"; }
    void mnuEnterProduct_Click() { ran << "mnuEnterProduct"; }
    void mnuProductInventory_Click() { ran << "mnuProductInventory"; }
    void mnuEnterCoupon_Click() { ran << "mnuEnterCoupon"; }
    // The spelling has to stay as it is: the "NewMessage" row of buttonDispatch_data expects
    // exactly "mnuNewMassage".
    void mnuNewMassage_Click() { ran << "mnuNewMassage"; }
    void mnuDisplayNutrition_Click() { ran << "mnuDisplayNutrition"; }
    void mnuGenerateWebsite_Click() { ran << "mnuGenerateWebsite"; }
    void mnuOptionGeneral_Click() { ran << "mnuOptionGeneral"; }
    void mnuPrintInventoryReport_Click() { ran << "mnuPrintInventoryReport"; }
    void mnuListByCategory_Click() { ran << "mnuListByCategory"; }
    void mnuPrintProductList_Click() { ran << "mnuPrintProductList"; }
    void mnuPrintCouponList_Click() { ran << "mnuPrintCouponList"; }
    void mnuRecipies_Click() { ran << "mnuRecipies"; }
};

// Each test makes its TestEnv first and its window second, so the window is destroyed while the
// environment still exists. Keep that order when adding tests.
class TestToolbarAndMenus : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so boxes logged
    // by one row cannot add to the counts of the next.
    void init() { MessageBoxService::clearLog(); }

    void menuBarOrder() {
        TestEnv env(false);
        frmMain window;
        QStringList captions;
        for (QAction* a : window.menuBar()->actions()) captions << a->text();
        QCOMPARE(captions, (QStringList{"&File", "&Coupons", "&Products", "Cook&books", "&Recipes", "&Meals", "&Lists",
                                        "&Stores", "M&essage", "&Nutrition", "&Options", "&Help"}));
        // One Alt key per menu: a letter shared by two would open them in turn.
        QSet<QChar> keys;
        for (const QString& caption : captions) {
            // The key is the character after the ampersand, in lower case: "Cook&books" gives b
            // and "M&essage" gives e, which leaves c to "&Coupons" and m to "&Meals".
            const qsizetype at = caption.indexOf('&');
            QVERIFY2(at >= 0, qPrintable(caption));
            const QChar key = caption.at(at + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(caption));
            keys.insert(key);
        }
        // The popups exist, named, but never in the bar.
        for (const char* popup : {"mnuCouponPopup", "mnuPopupRecipies"}) {
            QMenu* menu = window.Menu(QString::fromLatin1(popup));
            QVERIFY(menu);
            // A menu stands in a bar through its menuAction(), so that action is what is looked
            // for, not the menu itself.
            QVERIFY(!window.menuBar()->actions().contains(menu->menuAction()));
        }
        QStringList help;
        // Object names are compared here instead of captions, so the separator can be checked at
        // its place too, as "sep23".
        for (QAction* a : window.Menu("mnuHelp")->actions()) help << a->objectName();
        QCOMPARE(help, (QStringList{"mnuHelpContents", "mnuHelpSearch", "mnuTipODay", "mnuAddMyTip", "mnuAbout",
                                    "sep23", "mnuPantrovaInternet", "mnuCheckForUpdates"}));
        QCOMPARE(window.MenuItem("mnuExit")->shortcut(), QKeySequence("Ctrl+E"));
        QCOMPARE(window.MenuItem("mnuOptionGeneral")->shortcut(), QKeySequence("F2"));
        QCOMPARE(window.MenuItem("mnuEnterCoupon")->shortcut(), QKeySequence("Ctrl+F1"));
        // The blank at the end belongs to the caption; trimming it in the menu fails this line.
        QCOMPARE(window.MenuItem("mnuViewCurrent")->text(), QString("&View Current "));
        QCOMPARE(window.MenuItem("mnuDeleteMessage")->text(), QString("&Delete Message"));
        // The parent shows the nesting: the print menu hangs under the shopping list menu, not
        // directly under the window.
        QCOMPARE(window.Menu("mnuPrintCurrentList")->parent(), window.Menu("mnuShoppingList"));
        QVERIFY(window.MenuItem("mnuListByStore"));
    }

    // The Tango pictures the build copies from the icon theme are compiled in, each at the
    // size of its folder; the same names at both sizes.
    void tangoPicturesCompiledIn() {
        modIcons::Picture(QStringLiteral("New"));  // registers the pictures
        const QStringList small = QDir(QStringLiteral(":/icons/tango/16")).entryList(QDir::Files);
        const QStringList large = QDir(QStringLiteral(":/icons/tango/24")).entryList(QDir::Files);
        // The fixed count matters because the next comparison alone would also hold for two empty
        // folders. It has to be raised or lowered whenever a picture is added or removed.
        QCOMPARE(small.size(), 42);
        // entryList sorts by name unless told otherwise, so equal sets of names give equal lists.
        QCOMPARE(large, small);
        for (int size : {16, 24})
            for (const QString& name : small) {
                // A picture that fails to load gives a null pixmap of width 0, so the size check
                // below catches unreadable files as well as wrong sizes.
                const QPixmap picture(QStringLiteral(":/icons/tango/%1/%2").arg(size).arg(name));
                QVERIFY2(picture.width() == size && picture.height() == size, qPrintable(name));
            }
    }

    // Every row of the picture table names the item that stands at its position.
    void pictures() {
        TestEnv env(false);
        frmMain window;
        window.SetMenuIcons();
        int count = 0;
        const modMenuIcons::MenuIconRow* rows = modMenuIcons::IconTable(&count);
        QCOMPARE(count, 30);
        for (int i = 0; i < count; ++i) {
            QAction* item = window.MenuItem(QString::fromLatin1(rows[i].item));
            QVERIFY2(item, rows[i].item);
            QVERIFY2(!item->icon().isNull(), rows[i].item);
            // The two icons are separate objects, so they are compared by the pixels they draw at
            // 16. An item that carries another row's picture fails here although its icon is not
            // null.
            const QImage expected = modIcons::Picture(QString::fromLatin1(rows[i].key)).pixmap(16).toImage();
            QCOMPARE(item->icon().pixmap(16).toImage(), expected);
        }
        // The pictures must reach only the items named in the table; these three have no row and
        // stay bare.
        QVERIFY(window.MenuItem("mnuExit")->icon().isNull());
        QVERIFY(window.MenuItem("mnuAddNewStore")->icon().isNull());
        QVERIFY(window.MenuItem("mnuEditProductDetail")->icon().isNull());
        QCOMPARE(modIcons::ilmenu().Count(), 67);
        // Keys are counted from 1, so with 67 pictures KeyOf(1) is the first and KeyOf(67) the
        // last. Checking both ends notices a picture put in front or a changed end of the list.
        QCOMPARE(modIcons::ilmenu().KeyOf(1), QString("Word"));
        QCOMPARE(modIcons::ilmenu().KeyOf(67), QString("MealCategory"));
        // Goes through three lists by index from 1 to Count() inclusive; a picture that is missing
        // is reported by its key.
        for (ImageList* list : {&modIcons::ilmenu(), &modIcons::imlToolbar(), &modIcons::RecipeTreePictures()})
            for (int i = 1; i <= list->Count(); ++i) QVERIFY2(!list->Icon(i).isNull(), qPrintable(list->KeyOf(i)));
        try {
            // QFAIL leaves the test function, and it is reached only if Icon() returns normally.
            // Looking up an unknown key has to raise a VbError, not hand back an empty icon.
            modIcons::ilmenu().Icon(QStringLiteral("NoSuchKey"));
            QFAIL("a missing key must raise");
        } catch (const VbError& e) {
            QCOMPARE(e.number(), 35601L);
        }
    }

    // An empty command means that the button answers with the "Coming Soon" notice. The command
    // cannot be derived from the key: "NewRecipe" runs mnuEnterRecipies and "Inventory" runs
    // mnuProductInventory.
    void buttonDispatch_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("command");
        QTest::newRow("OpenCookbook") << "OpenCookbook" << "mnuOpenCookbook";
        QTest::newRow("NewCookbook") << "NewCookbook" << "mnuNewCookbook";
        QTest::newRow("NewRecipe") << "NewRecipe" << "mnuEnterRecipies";
        QTest::newRow("CourseMapping") << "CourseMapping" << "mnuCourseMapping";
        QTest::newRow("RecipePref") << "RecipePref" << "mnuViewRecipePrefs";
        QTest::newRow("NewMeal") << "NewMeal" << "mnuNewMeal";
        QTest::newRow("NewProduct") << "NewProduct" << "mnuEnterProduct";
        QTest::newRow("Inventory") << "Inventory" << "mnuProductInventory";
        QTest::newRow("NewCoupon") << "NewCoupon" << "mnuEnterCoupon";
        QTest::newRow("NewMessage") << "NewMessage" << "mnuNewMassage";
        QTest::newRow("Nutrition") << "Nutrition" << "mnuDisplayNutrition";
        QTest::newRow("Website") << "Website" << "mnuGenerateWebsite";
        QTest::newRow("Options") << "Options" << "mnuOptionGeneral";
        for (const char* key : {"ImportRecipe", "Cut", "Paste", "Undo", "Redo", "Delete", "Print", "PrintToFile",
                                "Find", "FindNext", "SpellCheck", "WhatsThis"})
            QTest::newRow(key) << key << "";
    }
    void buttonDispatch() {
        QFETCH(QString, key);
        QFETCH(QString, command);
        TestEnv env(false);
        RecordingMain window;
        QAction* button = window.ToolbarButton(key);
        QVERIFY(button);
        // Triggering the action takes the same way as a click on the button, so the connection
        // from button to dispatch is tested along with the choice of command.
        button->trigger();
        if (command.isEmpty()) {
            QVERIFY(window.ran.isEmpty());
            QCOMPARE(env.boxes().size(), 1);
            const MessageBoxRecord box = env.boxes().first();
            QCOMPARE(box.text, QString("This feature will be added soon, please use the Menus."));
            QCOMPARE(box.title, QString("Coming Soon"));
            QCOMPARE(box.style, vbInformation + vbOKOnly);
        } else {
            // Comparing with a list of one entry proves that the command ran exactly once and that
            // no other recorded command ran with it.
            QCOMPARE(window.ran, QStringList{command});
            QVERIFY(env.boxes().isEmpty());
            // The button's key runs the same command: the key of the menu item it shares, or its own.
            QAction* answers = ToolbarKeys::KeyAction(button);
            QVERIFY(answers);
            // Emptied so that the comparison after the next trigger sees only what the key ran,
            // not the click before it.
            window.ran.clear();
            answers->trigger();
            QCOMPARE(window.ran, QStringList{command});
        }
    }

    void dropDownDispatch_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("command");
        QTest::newRow("InvReport") << "InvReport" << "mnuPrintInventoryReport";
        QTest::newRow("ShopListReport") << "ShopListReport" << "mnuListByCategory";
        QTest::newRow("ProductReport") << "ProductReport" << "mnuPrintProductList";
        QTest::newRow("CouponReport") << "CouponReport" << "mnuPrintCouponList";
        QTest::newRow("ExpiredCouponReport") << "ExpiredCouponReport" << "";
        QTest::newRow("MealReport") << "MealReport" << "";
        QTest::newRow("MMFormat") << "MMFormat" << "";
        QTest::newRow("MCFormat") << "MCFormat" << "";
    }
    void dropDownDispatch() {
        QFETCH(QString, key);
        QFETCH(QString, command);
        TestEnv env(false);
        RecordingMain window;
        // findChild goes through all descendants of the toolbar by object name, so an entry of a
        // drop-down menu is found even though it is not a direct child.
        QAction* item = window.tbMain->findChild<QAction*>(key);
        QVERIFY(item);
        item->trigger();
        // "InvReport" must leave one recorded command and no box; "MMFormat" must leave no command
        // and one box. Checking both sides every time rules out an entry that does the two
        // together.
        QCOMPARE(window.ran, command.isEmpty() ? QStringList() : QStringList{command});
        QCOMPARE(env.boxes().size(), command.isEmpty() ? 1 : 0);
        if (command.isEmpty()) QCOMPARE(env.boxes().first().title, QString("Coming Soon"));
    }

    void helpKeyAsks() {
        TestEnv env(false);
        frmMain window;
        // The answer has to be waiting before the click, because the question is asked and
        // answered inside the call. With No as the answer, that question stays the only box.
        env.answer({vbNo});
        window.tbMain_ButtonClick("Help");
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QString("Help Notice"));
    }

    void menuTitleRunsItsCommand() {
        TestEnv env(false);
        RecordingMain window;
        // Emitting aboutToShow does what opening the menu would do to its listeners, without
        // putting a popup on the screen that would have to be closed again.
        QMetaObject::invokeMethod(window.Menu("mnuRecipies"), "aboutToShow");
        QCOMPARE(window.ran, QStringList{"mnuRecipies"});
        // An unknown name is reported by the return value; it neither raises nor runs anything.
        QVERIFY(!window.RunMenuCommand("mnuNoSuchItem"));
    }

    void sorting() {
        TestEnv env(false);
        frmMain window;
        window.lvCurrentList->ColumnHeaders().Add("Item");
        window.lvCurrentList->ColumnHeaders().Add("Quantity");
        // The quantities are chosen to tell text order from number order. As text they sort "1",
        // "12", "2", which gives Flour, Eggs, Milk; as numbers the order would be Flour, Milk,
        // Eggs. SetSubItem(1, ...) fills the second column, as the item's own text is the first.
        for (const auto& [item, qty] : QList<QPair<QString, QString>>{{"Milk", "2"}, {"Eggs", "12"}, {"Flour", "1"}})
            window.lvCurrentList->ListItems().Add(QString(), item)->SetSubItem(1, qty);
        // The items of a KeyedList are counted from 1, those of the tree below from 0; the two
        // loops differ for that reason.
        auto listColumn = [&](KeyedList* list) {
            QStringList out;
            for (int i = 1; i <= list->ListItems().Count(); ++i) out << list->ListItems().Item(i)->Text();
            return out;
        };
        auto firstColumn = [&](QTreeWidget* view) {
            QStringList out;
            for (int i = 0; i < view->topLevelItemCount(); ++i) out << view->topLevelItem(i)->text(0);
            return out;
        };
        window.show();
        // A widget becomes the application's focus widget only in an active window, so the window
        // is shown and activated before any setFocus() below.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // A tree with the focus is left alone.
        new QTreeWidgetItem(window.tvRecipes, {"b"});
        // Added in the order b, a, so that an ascending sort would visibly swap them.
        new QTreeWidgetItem(window.tvRecipes, {"a"});
        window.tvRecipes->setFocus();
        // Focus arrives through the event loop, so it is waited for; clicking earlier would sort
        // for whichever widget had the focus before.
        QTRY_COMPARE(QApplication::focusWidget(), window.tvRecipes);
        window.tbMain_ButtonClick("SortAsc");
        QCOMPARE(firstColumn(window.tvRecipes), (QStringList{"b", "a"}));
        // The current list sorts by its second column.
        window.lvCurrentList->activeView()->setFocus();
        // The focus sits on the view inside the list, not on the list itself, so ancestry is
        // tested instead of equality.
        QTRY_VERIFY(window.lvCurrentList->isAncestorOf(QApplication::focusWidget()));
        window.tbMain_ButtonClick("SortAsc");
        QCOMPARE(listColumn(window.lvCurrentList), (QStringList{"Flour", "Eggs", "Milk"}));
        QVERIFY(window.lvCurrentList->Sorted());
        window.tbMain_ButtonClick("SortDsc");
        // This is also the order in which the items were added, so the check says something only
        // because the ascending sort above has rearranged them first.
        QCOMPARE(listColumn(window.lvCurrentList), (QStringList{"Milk", "Eggs", "Flour"}));
        QVERIFY(env.boxes().isEmpty());

        // A keyed list view in report view sorts by its second column; in icon view it is left alone.
        auto* keyed = new KeyedList(window.centralWidget());
        keyed->ColumnHeaders().Add("Item");
        keyed->ColumnHeaders().Add("Quantity");
        keyed->show();
        keyed->activeView()->setFocus();
        QTRY_VERIFY(keyed->isAncestorOf(QApplication::focusWidget()));
        window.tbMain_ButtonClick("SortDsc");
        QVERIFY(keyed->Sorted());
        // The sort key counts columns from 0, so 1 is "Quantity". The list has no items; only its
        // sort settings are looked at.
        QCOMPARE(keyed->SortKey(), 1);
        QCOMPARE(keyed->SortOrder(), int(lvwDescending));
        // Switched off so that a sort wrongly made in icon view would show up as Sorted() being
        // true again.
        keyed->SetSorted(false);
        keyed->SetView(lvwIcon);
        // The view is asked for afresh after SetView() instead of being kept from report view, so
        // the focus goes to the one now in use.
        keyed->activeView()->setFocus();
        QTRY_VERIFY(keyed->isAncestorOf(QApplication::focusWidget()));
        window.tbMain_ButtonClick("SortAsc");
        QVERIFY(!keyed->Sorted());
    }

    void focusAdaptsButtons_data() {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<bool>("editingOn");
        QTest::newRow("tvRecipes") << "tvRecipes" << false;
        QTest::newRow("tvCoupon") << "tvCoupon" << false;
        QTest::newRow("calMeals") << "calMeals" << false;
        QTest::newRow("other") << "lvCurrentList" << true;
    }
    void focusAdaptsButtons() {
        QFETCH(QString, pane);
        QFETCH(bool, editingOn);
        TestEnv env(false);
        frmMain window;
        // Everything starts disabled, so a button found enabled afterwards was enabled by
        // UpdateToolbarForFocus. Undo and Redo must stay as they were set here for every pane.
        for (QAction* a : window.tbMain->actions()) a->setEnabled(false);
        // The pane is passed by name, so the window need not be shown nor the focus really moved.
        window.UpdateToolbarForFocus(pane);
        for (const char* key : {"SortAsc", "SortDsc", "Cut", "Paste", "SpellCheck"})
            QCOMPARE(window.ToolbarButton(key)->isEnabled(), editingOn);
        QVERIFY(!window.ToolbarButton("Undo")->isEnabled());
        QVERIFY(!window.ToolbarButton("Redo")->isEnabled());
        for (const char* key : {"OpenCookbook", "Print", "Delete", "Help", "WhatsThis"})
            QVERIFY(window.ToolbarButton(key)->isEnabled());
    }

    void autoScroll() {
        TestEnv env(false);
        frmMain window;
        window.tvRecipes->resize(200, 150);
        // Sixty rows are far more than fit in the height, which gives the scroll bar room for the
        // steps below.
        for (int i = 0; i < 60; ++i) new QTreeWidgetItem(window.tvRecipes, {QStringLiteral("Recipe %1").arg(i)});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.Timer1->interval(), 200);
        // The timer must be at rest, since the test calls Timer1_Timer() itself; a running timer
        // could add steps of its own between the checks.
        QVERIFY(!window.Timer1->isActive());
        QScrollBar* bar = window.tvRecipes->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        window.DragX = 30 * 15;
        // Drag positions are in twips, 15 to the pixel. The point is 30 pixels in (450 twips) and
        // 8 pixels above the lower edge; with a height of 150 that would be 142 * 15 = 2130.
        window.DragY = (window.tvRecipes->height() - 8) * 15;
        window.ScrollDirection = 1;
        window.Timer1_Timer();
        // One tick moves the bar by one step in the sign of ScrollDirection: 0 to 1 to 2 with 1,
        // then back to 1 with -1.
        QCOMPARE(bar->value(), 1);
        QTreeWidgetItem* lit = window.DropHighlight();
        QVERIFY(lit);
        window.Timer1_Timer();
        QCOMPARE(bar->value(), 2);
        // The highlight follows the drag position as the tree scrolls under it.
        QVERIFY(window.DropHighlight() != lit);
        // The row that lost the highlight must get its plain background back, or a trail of lit
        // rows would stay behind while scrolling.
        QVERIFY(lit->data(0, Qt::BackgroundRole).isNull());
        window.ScrollDirection = -1;
        window.Timer1_Timer();
        QCOMPARE(bar->value(), 1);
        window.SetDropHighlight(nullptr);
        QVERIFY(!window.DropHighlight());
    }
};
PANTROVA_TEST(TestToolbarAndMenus)
#include "tst_toolbar_menus.moc"
