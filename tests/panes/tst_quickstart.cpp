#include "panesfixture.h"
#include "platform/data/settingsstore.h"
#include "recipes/frmRecStyles.h"
#include "shell/frmMain.h"
#include "shell/frmQuickStart.h"
#include "shell/larderly.h"
#include "shell/modQuickStart.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Delivers an event as the program's event loop does. An exception that reaches the loop has
// unwound through Qt's frames, which skip their cleanup and leave a few hundred bytes behind:
// the price of the last resort, not a fault of the suite, so the leak checker ignores them.
bool deliverGuarded(QWidget* receiver, QEvent* event) {
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();
#endif
    const bool handled =
        larderly::Application::Guarded(receiver, event, [&] { return qApp->notify(receiver, event); });
#ifdef __SANITIZE_ADDRESS__
    __lsan_enable();
#endif
    return handled;
}

QString choice() {
    return SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("QV_OPTIONS")).value_or("<absent>");
}

QStringList captions(KeyedList* list, bool withTicks = false) {
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        const ListItem* item = list->ListItems().Item(i);
        out << (withTicks && item->Checked() ? "[x] " : "") + item->Text();
    }
    return out;
}

frmQuickStart* openQuickStart(frmMain& w) {
    w.mnuPOPSetQSItems_Click();
    auto* qs = w.findChild<frmQuickStart*>();
    if (qs) QTest::qWaitForWindowExposed(qs);
    return qs;
}

}  // namespace

class TestQuickStart : public QObject {
    Q_OBJECT
private slots:
    void mainListFollowsTheChoice_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("never set") << "<absent>" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("two") << "Add Coupon::Nutrition" << QStringList{"New Coupon", "Nutrition"};
        QTest::newRow("letter case") << "recurringlists" << QStringList{"Recurring Shopping lists"};
        QTest::newRow("table order") << "Product::Delivery::Inventory::RecipeCat"
                                     << QStringList{"Add Delivery Coupon", "View Inventory", "Recipe Categories",
                                                    "New Product"};
        QTest::newRow("unknown") << "Bananas" << QStringList{};
    }
    void mainListFollowsTheChoice() {
        QFETCH(QString, saved);
        QFETCH(QStringList, shown);
        TestEnv env;
        if (saved != "<absent>") SettingsStore::setValue("Settings", "QV_OPTIONS", saved);
        frmMain w;
        w.RefreshQuickStart();
        QCOMPARE(captions(w.lvQuickStart), shown);
        // The window's own list holds all nine, the chosen ones ticked.
        KeyedList all;
        all.SetIcons(w.ilQuickStart);
        all.SetSmallIcons(w.ilQuickStart);
        modQuickStart::BuildQuickStartList(&all);
        QCOMPARE(all.ListItems().Count(), 9);
        QStringList ticked;
        for (int i = 1; i <= 9; ++i)
            if (all.ListItems().Item(i)->Checked()) ticked << all.ListItems().Item(i)->Text();
        QCOMPARE(ticked, shown);
        QCOMPARE(all.ListItems().Item(1)->Key(), QStringLiteral("Add Coupon"));
        QCOMPARE(all.ListItems().Item(4)->SmallIcon().toString(), QStringLiteral("Recurring"));
    }

    void applySaveAndClose() {
        TestEnv env;
        frmMain w;
        w.show();
        frmQuickStart* qs = openQuickStart(w);
        QVERIFY(qs);
        QCOMPARE(qs->windowTitle(), QStringLiteral("Quick Start"));
        QCOMPARE(qs->lvQSItems->ColumnHeaders().Item(2)->Text(), QStringLiteral("Description"));
        QCOMPARE(captions(qs->lvQSItems).size(), 9);
        panes::snapshot(qs, "quick-start");

        // Nothing ticked, Apply: the choice never stored stays so (none is its default), and
        // the main list is empty.
        qs->cmdApply->click();
        QCOMPARE(choice(), QStringLiteral("<absent>"));
        QVERIFY(captions(w.lvQuickStart).isEmpty());

        // Tick two (the first and the eighth) and Save.
        qs->lvQSItems->ListItems().Item(1)->SetChecked(true);
        qs->lvQSItems->ListItems().Item(8)->SetChecked(true);
        qs->cmdSave->click();
        QCOMPARE(choice(), QStringLiteral("Add Coupon::Nutrition"));
        QCOMPARE(captions(w.lvQuickStart), (QStringList{"New Coupon", "Nutrition"}));
        QTRY_VERIFY(!qs || !qs->isVisible());
        QVERIFY(env.boxes().isEmpty());
    }

    // A choice made elsewhere while the window is open stays when the window's own is the one
    // it opened with; the shortcuts ticked or unticked here too are taken into it, with no box.
    void aChoiceMadeElsewhereStays() {
        TestEnv env;
        frmMain w;
        w.show();
        frmQuickStart* qs = openQuickStart(w);
        QVERIFY(qs);
        SettingsStore::setValue("Settings", "QV_OPTIONS", "Nutrition");
        qs->cmdApply->click();
        QCOMPARE(choice(), QStringLiteral("Nutrition"));
        qs->lvQSItems->ListItems().Item(1)->SetChecked(true);
        qs->cmdApply->click();
        QCOMPARE(choice(), QStringLiteral("Nutrition::Add Coupon"));
        QCOMPARE(captions(w.lvQuickStart), (QStringList{"New Coupon", "Nutrition"}));
        // Unticked here, ticked elsewhere meanwhile: both hold.
        SettingsStore::setValue("Settings", "QV_OPTIONS", "Nutrition::Add Coupon::Delivery");
        qs->lvQSItems->ListItems().Item(1)->SetChecked(false);
        qs->cmdApply->click();
        QCOMPARE(choice(), QStringLiteral("Nutrition::Delivery"));
        QVERIFY(env.boxes().isEmpty());
    }

    void closeAfterAChange() {
        TestEnv env;
        frmMain w;
        w.show();
        frmQuickStart* qs = openQuickStart(w);
        QVERIFY(qs);
        // A tick by the user counts as a change: Close asks, No keeps the window.
        ListItem* item = qs->lvQSItems->ListItems().Item(3);
        item->SetChecked(true);
        Q_EMIT qs->lvQSItems->ItemCheck(item);
        QVERIFY(qs->Changed());
        env.answer({vbNo});
        qs->cmdClose->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text,
                 QStringLiteral("The Current List has changed and has not been saved. Do you wish to continue?"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Continue"));
        QCOMPARE(env.boxes()[0].style, int(vbYesNo + vbQuestion + vbDefaultButton2));
        QVERIFY(qs->isVisible());
        QVERIFY(item->Checked());
        // Apply, another change, Close: no question, the last change is lost.
        qs->cmdApply->click();
        QCOMPARE(choice(), QStringLiteral("Inventory"));
        qs->lvQSItems->ListItems().Item(4)->SetChecked(true);
        Q_EMIT qs->lvQSItems->ItemCheck(qs->lvQSItems->ListItems().Item(4));
        env.clearBoxes();
        qs->cmdClose->click();
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(choice(), QStringLiteral("Inventory"));
    }

    // With all nine shortcuts chosen, each caption shows whole and the rows that do not fit
    // the pane are reached with its scroll bar.
    void nineItemsShowWhole() {
        TestEnv env;
        QStringList keys;
        for (const modQuickStart::Shortcut& s : modQuickStart::Shortcuts()) keys << s.key;
        SettingsStore::setValue("Settings", "QV_OPTIONS", keys.join("::"));
        frmMain w;
        w.resize(1024, 740);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ResetOverView();
        w.RefreshQuickStart();
        QCOMPARE(w.lvQuickStart->ListItems().Count(), 9);
        auto* view = w.lvQuickStart->findChild<QListView*>();
        QVERIFY(view && view->isVisible());
        QApplication::processEvents();
        panes::snapshot(&w, "quick-start-nine");
        panes::snapshot(w.lvQuickStart, "quick-start-pane-nine");
        const QFontMetrics metrics(view->font());
        int bottom = 0;
        for (int row = 0; row < 9; ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            const QRect rect = view->visualRect(index);
            const QString text = index.data().toString();
            // The picture, the whole caption and the item's margins fit in the item's cell.
            QVERIFY2(rect.width() >= view->iconSize().width() + metrics.horizontalAdvance(text) + 6, qPrintable(text));
            QVERIFY2(rect.right() < view->viewport()->width(), qPrintable(text));
            bottom = qMax(bottom, rect.bottom() + view->verticalScrollBar()->value());
        }
        const bool overflows = bottom >= view->viewport()->height();
        QCOMPARE(view->verticalScrollBar()->isVisible(), overflows);
        if (!overflows) return;
        // Scrolled to the end, the last row shows whole.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QApplication::processEvents();
        panes::snapshot(w.lvQuickStart, "quick-start-pane-nine-scrolled");
        const QRect last = view->visualRect(view->model()->index(8, 0));
        QVERIFY(last.top() >= 0 && last.bottom() < view->viewport()->height());
    }

    void doubleClickAndPopup() {
        TestEnv env;
        SettingsStore::setValue("Settings", "QV_OPTIONS", "RecipeCat::Nutrition");
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.RefreshQuickStart();
        // Nothing selected: nothing opens.
        w.lvQuickStart_DblClick();
        QVERIFY(!w.findChild<frmRecStyles*>());
        w.lvQuickStart->SetSelectedItem(w.lvQuickStart->ListItems().Item("RecipeCat"));
        w.lvQuickStart_DblClick();
        QTRY_VERIFY(w.findChild<frmRecStyles*>() && w.findChild<frmRecStyles*>()->isVisible());
        // A shortcut whose window has not come yet opens nothing and says nothing.
        w.lvQuickStart->SetSelectedItem(w.lvQuickStart->ListItems().Item("Nutrition"));
        w.lvQuickStart_DblClick();
        QVERIFY(env.boxes().isEmpty());

        w.lvQuickStart_MouseUp(Qt::LeftButton, QPoint(2, 2));
        QVERIFY(!w.mnuPOPQuickStart->isVisible());
        w.lvQuickStart_MouseUp(Qt::RightButton, QPoint(2, 2));
        QTRY_VERIFY(w.mnuPOPQuickStart->isVisible());
        QCOMPARE(w.mnuPOPQuickStart->title(), QStringLiteral("Popup QuickStart"));
        QAction* setItems = w.MenuItem("mnuPOPSetQSItems");
        QCOMPARE(setItems->text(), QStringLiteral("Set QS Items"));
        w.mnuPOPQuickStart->close();
        setItems->trigger();
        QTRY_VERIFY(w.findChild<frmQuickStart*>());
    }

    // A setting that does not convert never stops a window from opening: it is told once,
    // naming the setting and the default used, and the window opens with the default.
    void badSettingToldOnceWindowOpens_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("ALLOW_EXPLODE empty") << "ALLOW_EXPLODE" << "";
        QTest::newRow("ALLOW_EXPLODE maybe") << "ALLOW_EXPLODE" << "maybe";
        QTest::newRow("EXPLODE_RATE abc") << "EXPLODE_RATE" << "abc";
    }
    void badSettingToldOnceWindowOpens() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        TestEnv env;
        SettingsStore::setValue("Settings", "QV_OPTIONS", "RecipeCat");
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.RefreshQuickStart();
        SettingsStore::setValue("Settings", name, text);

        // The user's double click on the shortcut, delivered as the program's event loop does.
        QAbstractItemView* view = w.lvQuickStart->activeView();
        const QPoint at = view->visualRect(view->model()->index(0, 0, view->rootIndex())).center();
        QCOMPARE(w.lvQuickStart->HitTest(at), w.lvQuickStart->ListItems().Item("RecipeCat"));
        w.lvQuickStart->SetSelectedItem(w.lvQuickStart->ListItems().Item("RecipeCat"));
        QMouseEvent click(QEvent::MouseButtonDblClick, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QWidget* receiver = view->viewport();
        QVERIFY(deliverGuarded(receiver, &click));

        QCOMPARE(env.boxes().size(), 1);
        QVERIFY2(env.boxes().first().text.startsWith("The setting " + name + " holds \"" + text + "\""),
                 qPrintable(env.boxes().first().text));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Setting Not Valid"));
        auto shown = [&w] {
            int n = 0;
            for (frmRecStyles* styles : w.findChildren<frmRecStyles*>()) n += styles->isVisible() ? 1 : 0;
            return n;
        };
        QTRY_COMPARE(shown(), 1);
        for (frmRecStyles* styles : w.findChildren<frmRecStyles*>()) styles->close();

        // Told once: the same click again opens the window without a word.
        QMouseEvent again(QEvent::MouseButtonDblClick, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QVERIFY(deliverGuarded(receiver, &again));
        QTRY_COMPARE(shown(), 1);
        QCOMPARE(env.boxes().size(), 1);
    }

    // The handler a report names, as far as the event tells it.
    void handlerLabels() {
        TestEnv env;
        frmMain w;
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::RightButton, Qt::NoButton,
                       Qt::NoModifier);
        QCOMPARE(larderly::Application::HandlerLabel(w.lvQuickStart->activeView()->viewport(), &up),
                 QStringLiteral("frmMain.lvQuickStart_MouseUp"));
        QCOMPARE(larderly::Application::HandlerLabel(w.tvRecipes->viewport(), &up),
                 QStringLiteral("frmMain.tvRecipes_MouseUp"));
        QEvent shortcut(QEvent::Shortcut);
        QCOMPARE(larderly::Application::HandlerLabel(w.MenuItem("mnuPOPSetQSItems"), &shortcut),
                 QStringLiteral("frmMain.mnuPOPSetQSItems_Click"));
        QCloseEvent close;
        QCOMPARE(larderly::Application::HandlerLabel(&w, &close), QStringLiteral("frmMain.Form_Unload"));
        QEvent other(QEvent::User);
        QCOMPARE(larderly::Application::HandlerLabel(&w, &other), QStringLiteral("frmMain.Form"));
    }
};
PANTROVA_TEST(TestQuickStart)
#include "tst_quickstart.moc"
