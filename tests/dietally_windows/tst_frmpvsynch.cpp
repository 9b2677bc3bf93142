/*
 * Drives the diary's copy dialog, frmPVSynch, and the search window through their own controls,
 * then checks widgets, message boxes and database rows. Each test builds its own DiaryFixture and
 * adds days and foods before it opens a window, because the dialog's tree is read straight after
 * construction. Answers to message boxes are queued before the click that raises them. Results are
 * read back from Meal, which gains a row per copied food, and from ItemData, where ItemPVSynch
 * marks a food as copied.
 */
#include "diaryfixture.h"

#include "dietally/clsMealItems.h"
#include "dietally/frmPVSynch.h"
#include "dietally/frmSearch.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace dietally;

namespace {
// Ticks or unticks a node as the user does (the tree reports it).
void tick(TreeNode* node, bool on) { node->setCheckState(0, on ? Qt::Checked : Qt::Unchecked); }

long long mealRows(DiaryFixture& f) { return f.env.cn().Scalar("SELECT COUNT(*) FROM Meal").toLongLong(); }
}  // namespace

// Qt Test runs each private slot as a test, except synch_data, which supplies the rows for synch.
// Declaring a Q_OBJECT class in a .cpp file is why the .moc file is included at the end.
class TestDietallySynch : public QObject {
    Q_OBJECT
private slots:
    // The dialog shows the foods not yet copied; meals without them go, days stay.
    void opening() {
        DiaryFixture f;
        const qint64 d1 = f.day("2026-03-02");
        const qint64 pie = f.food(d1, "Lunch", "Pie", 250);
        // The last argument marks Soup as already copied. It is Dinner's one food, so Dinner gets
        // no node below.
        f.food(d1, "Dinner", "Soup", 150, true);
        f.food(f.day("2026-03-03"), "Lunch", "Toast", 200, true);
        frmPVSynch w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Pantrova Synch"));
        QVERIFY(!w.cmdSynch->isEnabled());
        QCOMPARE(w.cmdSynch->toolTip(), QStringLiteral("Click to Synch selected Items with Pantrova"));
        QCOMPARE(w.tvExportItems->Nodes().Count(), 4);  // two days, one meal, one food
        TreeNode* day = w.tvExportItems->Nodes().Item("2026-03-02");
        QCOMPARE(day->Children(), 1);
        QCOMPARE(day->Child()->Text(), QStringLiteral("Lunch"));
        QCOMPARE(day->Child()->Child()->Tag(), clsMealItems::ItemTag(pie));
        QCOMPARE(w.tvExportItems->Nodes().Item("2026-03-03")->Children(), 0);
        QCOMPARE(f.env.boxes().size(), 0);
    }

    // Ticks pass up to the parent and grandparent and down to everything below.
    void propagation() {
        DiaryFixture f;
        const qint64 d = f.day("2026-03-02");
        f.food(d, "Lunch", "Pie", 250);
        f.food(d, "Lunch", "Soup", 150);
        f.food(d, "Dinner", "Toast", 200);
        frmPVSynch w;
        TreeNode* day = w.tvExportItems->Nodes().Item("2026-03-02");
        // A meal's key is its day and name joined by "::", which keeps the Lunch of one day apart
        // from that of another.
        TreeNode* lunch = w.tvExportItems->Nodes().Item("2026-03-02::Lunch");
        TreeNode* dinner = w.tvExportItems->Nodes().Item("2026-03-02::Dinner");
        tick(lunch, true);
        QVERIFY(day->Checked());
        QVERIFY(lunch->Child()->Checked() && lunch->Child()->Next()->Checked());
        // The tick passed up to the day must not come back down to its other meals, or choosing
        // Lunch would also copy Dinner.
        QVERIFY(!dinner->Checked());
        QVERIFY(w.cmdSynch->isEnabled());
        DiaryFixture::shot(&w, "dietally_pvsynch");
        tick(lunch->Child(), false);  // unticking a food unticks its meal and day
        QVERIFY(!lunch->Checked() && !day->Checked());
        QVERIFY(lunch->Child()->Next()->Checked());
        // Soup is still ticked although its meal and day are not, so the button has to follow
        // ticks at any level, not just the top one.
        QVERIFY(w.cmdSynch->isEnabled());
        tick(lunch->Child()->Next(), false);
        QVERIFY(!w.cmdSynch->isEnabled());  // the last tick cleared
        tick(day, true);
        // Nodes are numbered from 1, so the loop includes Count() itself: six here, for one day,
        // two meals and three foods.
        for (int i = 1; i <= w.tvExportItems->Nodes().Count(); ++i) QVERIFY(w.tvExportItems->Nodes().Item(i)->Checked());
    }

    // Synch: one Meal row per ticked food; the food marked (No) or deleted (Yes); reopening
    // shows it no more.
    void synch_data() {
        // The column's name and type must match the QFETCH in synch, hence the int casts of the
        // answers.
        QTest::addColumn<int>("answer");
        QTest::newRow("keep in the diary") << int(vbNo);
        QTest::newRow("delete from the diary") << int(vbYes);
    }
    void synch() {
        QFETCH(int, answer);
        DiaryFixture f;
        const qint64 d = f.day("2026-03-02");
        f.food(d, "Lunch", "Pie", 250);
        f.food(d, "Lunch", "Soup", 150);
        const qint64 untouched = f.food(d, "Dinner", "Toast", 200);
        // IDs past 16 bits.
        f.change("UPDATE ItemData SET ID = ID + 40000 WHERE DailyMeal = 'Lunch'");
        // Built after the IDs move, since its nodes carry them in their tags. An ID of 1 is now
        // 40001, above 32767, the largest signed 16-bit value.
        frmPVSynch w;
        // Shown first, so that the later check for an invisible window proves that the dialog
        // closed.
        w.show();
        tick(w.tvExportItems->Nodes().Item("2026-03-02::Lunch"), true);
        f.env.answer({answer});
        w.cmdSynch_Click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).text, QStringLiteral("Would you like to delete the Item(s) once that have been "
                                                  "synchronized with Pantrova?"));
        QCOMPARE(boxes.at(0).title, QStringLiteral("Delete Item(s)"));
        // The second button is No, so pressing Enter keeps the foods in the diary.
        QCOMPARE(boxes.at(0).style, vbYesNo | vbQuestion | vbDefaultButton2);
        QCOMPARE(boxes.at(1).title, QStringLiteral("Notice"));
        QVERIFY(boxes.at(1).text.startsWith("If Pantrova is running"));
        QVERIFY(!w.isVisible());
        ado::Recordset rs;
        // Ordering by ID gives the rows a fixed order, which the comparison with Pie, Soup relies
        // on.
        rs.Open("SELECT * FROM Meal ORDER BY ID", f.env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        QStringList courses;
        for (; !rs.isEOF(); rs.MoveNext()) {
            QCOMPARE(rs.Text("Name"), QStringLiteral("Point Manager"));
            QCOMPARE(rs.Text("Category"), QStringLiteral("None"));
            QCOMPARE(rs.Text("Meal"), QStringLiteral("Lunch"));
            QCOMPARE(rs.Text("Dates"), QStringLiteral("2026-03-02"));
            courses << rs.Text("MainCourse");
        }
        QCOMPARE(courses, (QStringList{"Pie", "Soup"}));
        QCOMPARE(f.count("SELECT COUNT(*) FROM ItemData WHERE DailyMeal = 'Lunch'"), answer == vbYes ? 0 : 2);
        // After No, both Lunch rows remain and carry the mark, giving 2 and 2; after Yes they are
        // gone, giving 0 and 0. Toast was never ticked and adds nothing to this count.
        QCOMPARE(f.count("SELECT COUNT(*) FROM ItemData WHERE ItemPVSynch = 1"), answer == vbYes ? 0 : 2);
        QCOMPARE(f.count("SELECT ItemPVSynch FROM ItemData WHERE ID = ?", {untouched}), 0);
        frmPVSynch again;
        QVERIFY(!again.tvExportItems->Nodes().Exists("2026-03-02::Lunch"));
        QVERIFY(again.tvExportItems->Nodes().Exists("2026-03-02::Dinner"));
    }

    // A failure half way: the report, the foods before it copied, that food untouched.
    void failureHalfWay() {
        DiaryFixture f;
        const qint64 d = f.day("2026-03-02");
        const qint64 pie = f.food(d, "Lunch", "Pie", 250);
        const qint64 soup = f.food(d, "Lunch", "Soup", 150);
        // The trigger refuses Soup alone. ABORT undoes just the failing statement, so Pie's
        // earlier row can stay, and its message reappears in the error box.
        f.env.exec("CREATE TRIGGER refuse BEFORE INSERT ON Meal WHEN NEW.MainCourse = 'Soup' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        frmPVSynch w;
        tick(w.tvExportItems->Nodes().Item("2026-03-02"), true);
        f.env.answer({vbNo});
        w.cmdSynch_Click();
        // The question comes first as before, but the error report takes the place of the closing
        // notice.
        QCOMPARE(f.env.boxes().size(), 2);
        QCOMPARE(f.env.boxes().at(1).text, QStringLiteral("Error: refused (Occurred in frmPVSynch.cmdSynch_Click)"));
        QCOMPARE(mealRows(f), 1);
        QCOMPARE(f.count("SELECT ItemPVSynch FROM ItemData WHERE ID = ?", {pie}), 1);
        // Still 0, so Soup will be offered again, while Pie, marked 1, will not be copied twice.
        QCOMPARE(f.count("SELECT ItemPVSynch FROM ItemData WHERE ID = ?", {soup}), 0);
    }

    // The main window's Synch builds its tree again afterwards.
    void fromMainWindow() {
        DiaryFixture f;
        f.food(f.day("2026-03-02"), "Lunch", "Pie", 250);
        frmMain& w = f.open();
        QCOMPARE(w.tvItems->Nodes().Item("2026-03-02::Lunch")->Children(), 1);
        // Registered before the toolbar click, because these steps run while the dialog is open,
        // within that call.
        whenOpen<frmPVSynch>([&f](frmPVSynch* d) {
            tick(d->tvExportItems->Nodes().Item("2026-03-02"), true);
            f.env.answer({vbYes});
            d->cmdSynch->click();
        });
        w.tbMain_ButtonClick("Synch");
        QCOMPARE(mealRows(f), 1);
        // Yes deleted Pie, yet the Lunch node is still found: unlike the dialog, the main tree
        // keeps meals that have no foods.
        QCOMPARE(w.tvItems->Nodes().Item("2026-03-02::Lunch")->Children(), 0);
        whenOpen<frmPVSynch>([](frmPVSynch* d) { d->cmdCancel->click(); });
        w.tbMain_ButtonClick("Synch");
        QCOMPARE(mealRows(f), 1);
        QCOMPARE(w.tvItems->Nodes().Count(), 5);
    }

    // The search window: folded in at 1944 twips, Details toggles, Cancel shrinks it away.
    void search() {
        DiaryFixture f;
        frmMain& w = f.open();
        w.tbMain_ButtonClick("Find");
        frmSearch* s = w.searchWindow();
        QCOMPARE(s->windowTitle(), QStringLiteral("Search"));
        QCOMPARE(s->cboFind->currentText(), QStringLiteral("<Enter or Select>"));
        QCOMPARE(s->HeightTwips(), frmSearch::FoldedTwips);
        // At 15 twips to the pixel, 1944 twips is 129.6, rounded to 130.
        QCOMPARE(s->height(), 130);
        // Folding hides the details by height alone: the frame lies below the window's bottom
        // edge, so its position is compared instead of its visibility.
        QVERIFY(s->fraLowest->geometry().top() > s->height());  // the details hidden
        QCOMPARE(s->optLowFat->text(), QStringLiteral("Fat"));
        DiaryFixture::shot(s, "dietally_search");
        s->cmdDetails->click();
        QCOMPARE(s->HeightTwips(), frmSearch::DetailsTwips);
        QCOMPARE(s->cmdDetails->text(), QStringLiteral("No &Details"));
        QVERIFY(s->FoldedOut());
        QVERIFY(s->fraLowest->geometry().bottom() < s->height());
        DiaryFixture::shot(s, "dietally_search_details");
        s->cmdDetails->click();
        QCOMPARE(s->HeightTwips(), frmSearch::FoldedTwips);
        QCOMPARE(s->cmdDetails->text(), QStringLiteral("&Details"));
        s->cmdOK->click();  // searches nothing
        QVERIFY(s->isVisible());
        s->cmdCancel->click();
        QCOMPARE(s->HeightTwips(), 30);
        QCOMPARE(s->WidthTwips(), 1990);
        QVERIFY(!s->isVisible());
        // Carries out the pending deleteLater now, as no event loop runs here to do it. The
        // pointer s is dangling from this point on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w.searchWindow());
        QCOMPARE(f.env.boxes().size(), 0);
    }
};
PANTROVA_TEST(TestDietallySynch)
#include "tst_frmpvsynch.moc"
