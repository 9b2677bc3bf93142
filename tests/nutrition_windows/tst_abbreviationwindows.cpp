// The abbreviations grid with its find of unlisted measures, and the measures window.
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "nutrition/frmMeasureAbbreviations.h"
#include "nutrition/frmMeasures.h"
#include "platform/views/keyedlist.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// Drives the abbreviations grid, with its search through the recipes for measures that are not
// listed, and the smaller measures window. The tests write abbreviations and recipes straight into
// the database through db(), then make the window, trigger its menu actions and read the grid back
// as text. The rows the grid opens with have to be stored before the window is constructed, since
// it fills itself then. Windows that delete themselves on closing are made with new and watched
// through a QPointer; the others live on the stack.
ado::Connection& db() { return modConnection::cnDatabase(); }
void addAbbreviation(const QString& abbreviation, const QString& description) {
    db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Abbreviation (Abbreviation, Description) VALUES (?, ?)"),
                 {abbreviation, description});
}
// A recipe whose ingredient fields use the given measures (field n holds measure n); a
// measure starting with "=" is the field's whole text.
void addRecipe(const QString& title, const QStringList& measures) {
    QStringList columns{QStringLiteral("Title")};
    QStringList marks{QStringLiteral("?")};
    QVariantList params{title};
    for (int i = 0; i < measures.size(); ++i) {
        columns << QStringLiteral("Ingredient%1").arg(i + 1);
        marks << QStringLiteral("?");
        const QString m = measures.at(i);
        // A null measure stores NULL, a text after "=" is stored as it stands, and other measures
        // become the middle of three parts: "oz" gives "1%%oz%%flour".
        params << (m.isNull() ? QVariant() : m.startsWith('=') ? QVariant(m.mid(1)) : QVariant("1%%" + m + "%%flour"));
    }
    // Column names, marks and parameters grow in step, so the n-th mark belongs to the n-th
    // column. Ingredient columns past the given measures are left out of the statement.
    db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')), params);
}
// Gives each row as "description|abbreviation|ID". A cell that has no item reads as empty text, so
// the blank row at the end of the grid is "||".
QStringList gridRows(frmMeasureAbbreviations& w) {
    QStringList out;
    for (int r = 0; r < w.flxAbbreviation->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c) cells << (w.flxAbbreviation->item(r, c) ? w.flxAbbreviation->item(r, c)->text() : "");
        out << cells.join('|');
    }
    return out;
}
}  // namespace

class TestAbbreviationWindows : public QObject {
    Q_OBJECT
private slots:
    void findListsEachUnlistedMeasureOnce() {
        TestEnv env;
        addAbbreviation("c", "cup");
        // Fills all twenty ingredient fields, eighteen of them with the same listed measure. This
        // lets the query count at the end show that an answer is remembered and not asked for
        // again.
        QStringList twenty(20, QStringLiteral("c"));
        twenty[18] = "Tbsp";  // lines 19 and 20 are read too
        twenty[19] = "tbsp";  // the grid check tells letter case apart
        addRecipe("Pie", twenty);
        addRecipe("Tart", {"C", "  Tbsp ", "cup", "=1%%no item part", QString(), "pinch"});
        frmMeasureAbbreviations w;
        QCOMPARE(w.windowTitle(), QString("Measure Abbreviations"));
        const QString id = db().Scalar("SELECT ID FROM Abbreviation").toString();
        // The grid opens with its stored rows and one blank row after them; the ID in the third
        // column ties a row to its table row.
        QCOMPARE(gridRows(w), (QStringList{"cup|c|" + id, "||"}));
        // A found measure goes into the description column and leaves abbreviation and ID empty.
        // The first one uses up the blank row and later ones are appended. The second "Tbsp" adds
        // nothing, because its blanks are trimmed and that spelling is already in the grid.
        w.mnuFindUnlistedAbbr->trigger();
        // "cup" is a row's full name; "C" is stored as "c"; a field of two parts is skipped.
        QCOMPARE(gridRows(w), (QStringList{"cup|c|" + id, "Tbsp||", "tbsp||", "pinch||"}));
        QVERIFY(w.changed());
        // One question per distinct measure, letter case aside: c, tbsp, cup, pinch.
        QCOMPARE(w.existsQueries(), 4);
    }

    void theFirstMeasureFillsTheEmptyRow() {
        TestEnv env;
        addRecipe("Pie", {"oz", "lb"});
        frmMeasureAbbreviations w;
        QCOMPARE(gridRows(w), QStringList{"||"});
        // With no abbreviation stored, the blank row is the grid's only row: oz takes it and lb
        // gets a new one, so no blank row is left in front.
        w.mnuFindUnlistedAbbr->trigger();
        QCOMPARE(gridRows(w), (QStringList{"oz||", "lb||"}));
    }

    void deleteTakesTheRowsOwnTableRow() {
        TestEnv env;
        addAbbreviation("T", "tablespoon");
        // The two abbreviations differ only in letter case. A delete that compared the text
        // without regard to case could take the tablespoon row as well.
        addAbbreviation("t", "teaspoon");
        addRecipe("Pie", {"g"});
        frmMeasureAbbreviations w;
        w.mnuFindUnlistedAbbr->trigger();
        w.flxAbbreviation->setCurrentCell(1, 0);  // "t", teaspoon
        w.mnuDeleteAbbr->trigger();
        QCOMPARE(db().Scalar("SELECT Description FROM Abbreviation").toString(), QString("tablespoon"));
        QCOMPARE(db().Scalar("SELECT COUNT(*) FROM Abbreviation").toInt(), 1);
        // Removing the teaspoon row moved "g" up from row 2 to row 1. It has no ID, so there is
        // nothing to delete in the table.
        w.flxAbbreviation->setCurrentCell(1, 0);  // the found "g": only the grid row goes
        w.mnuDeleteAbbr->trigger();
        QCOMPARE(db().Scalar("SELECT COUNT(*) FROM Abbreviation").toInt(), 1);
        QCOMPARE(w.flxAbbreviation->rowCount(), 1);
    }

    void closeAsksWhenChanged_data() {
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("answer");
        // Whether the window must still be visible after the click on Close.
        QTest::addColumn<bool>("open");
        QTest::newRow("unchanged") << false << int(vbYes) << false;
        QTest::newRow("changed, No") << true << int(vbNo) << true;
        QTest::newRow("changed, Yes") << true << int(vbYes) << false;
    }
    void closeAsksWhenChanged() {
        QFETCH(bool, found);
        QFETCH(int, answer);
        QFETCH(bool, open);
        TestEnv env;
        addRecipe("Pie", {"oz"});
        auto* w = new frmMeasureAbbreviations;
        QPointer<frmMeasureAbbreviations> guard(w);
        w->show();
        if (found) w->mnuFindUnlistedAbbr->trigger();
        // Queued for the unchanged case too, where it stays unused because no question is asked.
        env.answer({answer});
        w->cmdClose->click();
        QCOMPARE(env.boxes().size(), found ? 1 : 0);
        if (found) {
            QCOMPARE(env.boxes().at(0).title, QString("Cancel?"));
            QCOMPARE(env.boxes().at(0).text,
                     QString("The current list of Abbreviations has changed. Do you wish to close this form?"));
            // The second button is the default, so pressing Enter by habit does not throw the
            // changes away.
            QCOMPARE(env.boxes().at(0).defaultButton(), int(vbDefaultButton2));
        }
        QCOMPARE(guard && guard->isVisible(), open);
        // The window may already have deleted itself; the QPointer is then null, and deleting null
        // does nothing.
        delete guard.data();
    }

    void closeDuringTheFindStopsIt() {
        TestEnv env;
        // Fifty different measures need fifty questions when the search runs to its end, so a
        // lower count later proves that it was cut short.
        for (int i = 0; i < 50; ++i) addRecipe(QStringLiteral("R%1").arg(i), {QStringLiteral("m%1").arg(i)});
        auto* w = new frmMeasureAbbreviations;
        QPointer<frmMeasureAbbreviations> guard(w);
        w->show();
        // A zero timer fires as soon as events are processed. The search is started on the next
        // line and blocks this test until it returns, so the close can get in only because the
        // search handles events while it runs.
        QTimer::singleShot(0, w, [w] { w->close(); });  // the close box while the find runs
        w->mnuFindUnlistedAbbr->trigger();
        QVERIFY(guard);  // not deleted under its own loop
        QVERIFY(!guard->isVisible());
        QVERIFY(guard->existsQueries() < 50);
        // The window is deleted later from the event loop, which this macro keeps running while it
        // waits.
        QTRY_VERIFY(!guard);
    }

    void snapRule_data() {
        QTest::addColumn<int>("dx");  // window left minus the owner's right edge, twips
        QTest::addColumn<int>("dy");  // window top minus the owner's top, twips
        QTest::addColumn<bool>("snaps");
        QTest::newRow("on the line") << 0 << 0 << true;
        QTest::newRow("99 right") << 99 << 0 << true;
        QTest::newRow("99 left") << -99 << 0 << true;
        // The limit itself does not snap: the distance has to be below 100 twips, on either side
        // and in both directions.
        QTest::newRow("100 right") << 100 << 0 << false;
        QTest::newRow("100 left") << -100 << 0 << false;
        QTest::newRow("99 below") << 0 << 99 << true;
        QTest::newRow("99 above") << 0 << -99 << true;
        QTest::newRow("100 below") << 0 << 100 << false;
        QTest::newRow("100 above") << 0 << -100 << false;
    }
    void snapRule() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, snaps);
        const QRect owner(1500, 3000, 6000, 4500);
        // The right edge is left plus width, 1500 + 6000 = 7500. QRect::right() would give one
        // less and shift each distance in the table by one.
        const QRect window(owner.left() + owner.width() + dx, owner.top() + dy, 2400, 3000);
        const auto snapped = frmMeasures::SnapRule(owner, window);
        QCOMPARE(bool(snapped), snaps);
        // A snapped window moves to the owner's right edge and top and takes the owner's height of
        // 4500, but keeps its own width of 2400.
        if (snapped) QCOMPARE(*snapped, QRect(7500, 3000, 2400, 4500));
    }

    void displayMeasuresTwiceListsTwice() {
        TestEnv env;
        addAbbreviation("c", "cup");
        addAbbreviation("T", "tablespoon");
        QWidget owner;
        auto* w = new frmMeasures;
        w->DisplayMeasures(&owner);
        QCOMPARE(w->windowTitle(), QString("Measures"));
        // Headers and items are counted from 1. SubItems(1) below is the column after the item's
        // own text, the description.
        QCOMPARE(w->lvMeasures->ColumnHeaders().Item(1)->Text(), QString("Ab."));
        QCOMPARE(w->lvMeasures->ColumnHeaders().Item(2)->Text(), QString("Desc."));
        QCOMPARE(w->lvMeasures->ListItems().Count(), 2);
        QCOMPARE(w->lvMeasures->ListItems().Item(2)->SubItems(1), QString("tablespoon"));
        // A second call adds the rows again without clearing the list, so the count goes from 2 to
        // 4.
        w->DisplayMeasures(&owner);
        QCOMPARE(w->lvMeasures->ListItems().Count(), 4);
        QCOMPARE(w->cmdHide->toolTip(), QString("Click to Hide"));
        QCOMPARE(w->tbDockButton->toolTip(), QString("Click to Keep on top (Alt+T)"));
        // The same handler switches both ways, and the tooltip names what the next click will do.
        w->tbDock_Click();
        QVERIFY(w->keptOnTop());
        QCOMPARE(w->tbDockButton->toolTip(), QString("Click to Release (Alt+T)"));
        w->tbDock_Click();
        QVERIFY(!w->keptOnTop());
        QPointer<frmMeasures> guard(w);
        // The hide button gets rid of the window rather than just hiding it. The deletion comes
        // later, hence the wait on the guard.
        w->cmdHide->click();
        QTRY_VERIFY(!guard);
    }
};
PANTROVA_TEST(TestAbbreviationWindows)
#include "tst_abbreviationwindows.moc"
