// The nutrition grid's and the conversion windows' own commands (their buttons, their grid
// popups), each reached as a user reaches it, on a database with foods and conversions: what
// each shows or stores is checked, and none shows an error.
#include "nutrition/frmConversions.h"
#include "nutrition/frmConversionsUtility.h"
#include "nutrition/frmConvertMeasures.h"
#include "nutrition/frmNutritionListing.h"
#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/settingsstore.h"
#include "tests/nutrition/foodfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QPointer>
#include <QTest>

using windowwalk::Command;

namespace {
// Stores one cell of the conversion table: one row unit is worth constant column units. The values
// are bound by position, so their order must follow the column list.
void addCell(int r, const QString& row, int c, const QString& column, double constant) {
    modConnection::cnDatabase().Execute(ado::Write::Import,
                                        QStringLiteral("INSERT INTO Conversion (RowIndex, RowDescription, ColumnIndex, "
                                                       "ColumnDescription, ConversionConstant) VALUES (?, ?, ?, ?, ?)"),
                                        {r, row, c, column, constant});
}
// Cup and tablespoon convert both ways; a pinch has no constant to a cup.
void conversions() {
    addCell(1, QStringLiteral("Cup"), 1, QStringLiteral("Cup"), 1);
    // One tablespoon is 1/16 of a cup, 0.0625; the next cell holds the opposite way, 16.
    addCell(2, QStringLiteral("Tablespoon"), 1, QStringLiteral("Cup"), 0.0625);
    addCell(1, QStringLiteral("Cup"), 2, QStringLiteral("Tablespoon"), 16);
    addCell(2, QStringLiteral("Tablespoon"), 2, QStringLiteral("Tablespoon"), 1);
    // The zero is a stored cell without a usable factor. It leads Calculate to its
    // missing-constant question, and gives the chart a Pinch row.
    addCell(3, QStringLiteral("Pinch"), 1, QStringLiteral("Cup"), 0);
}

// Shows the window, carries out the current data row on it and closes what is left open. A failed
// QVERIFY returns from this helper alone, so callers make it their last step.
template <typename Window>
void walkOn(Window* w) {
    // The window deletes itself on closing, so it has to come from new and the caller must not
    // delete it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    windowwalk::walkRow(w, windowwalk::fetch());
    windowwalk::closeAll();
}
}  // namespace

// Walks the nutrition grid's popup and buttons. Qt Test runs commands() once for each row of
// commands_data(), with a new environment and window, so a row that needs a marked food has to
// mark it itself.
class TestWalkNutritionGrid : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // A preparatory step written as place, bar, caption: the same two parts that open a row.
        // Rows that need it name it in their fourth field.
        const QString mark = QStringLiteral("flxNutrition/CHEESE,SWISS>1|Mark for Comparasion");
        windowwalk::addRow("Mark for Comparasion", {"flxNutrition/CHEESE,SWISS>1", "Mark for Comparasion", {}, {}, {}, {}, {
                                                        "row:lvComparasions/CHEESE,SWISS", "norow:lvComparasions/SALT,TABLE"}});
        // The step marks the food and the command then marks it again, which must take it off the
        // list.
        windowwalk::addRow("Mark for Comparasion twice", {"flxNutrition/CHEESE,SWISS>1", "Mark for Comparasion", {}, {mark}, {}, {}, {
                                                              "norow:lvComparasions/CHEESE,SWISS"}});
        // With only the Swiss cheese marked, the grid must narrow to it and drop both other foods.
        windowwalk::addRow("View Comparasions", {"flxNutrition/CHEESE,SWISS>2", "View Comparasions", {}, {mark}, {}, {}, {
                                                     "row:flxNutrition/CHEESE,SWISS", "norow:flxNutrition/SALT,TABLE",
                                                     "norow:flxNutrition/CHEESE,CHEDDAR"}});
        // Two steps in order: mark, then narrow the grid. Without the second, the other foods
        // would be there anyway and the row would prove nothing.
        windowwalk::addRow("Show all Items", {"flxNutrition/CHEESE,SWISS>2", "Show all Items", {},
                                              {mark, QStringLiteral("flxNutrition/CHEESE,SWISS>2|View Comparasions")}, {}, {}, {
                                                  "row:flxNutrition/SALT,TABLE", "row:flxNutrition/CHEESE,CHEDDAR"}});
        // The button must narrow the grid as the popup's View Comparasions does.
        windowwalk::addRow("Compare selected Items", {"button", "Compare selected Items", {}, {mark}, {}, {}, {
                                                          "row:flxNutrition/CHEESE,SWISS", "norow:flxNutrition/SALT,TABLE"}});
        windowwalk::addRow("Compare Item Graphically", {"button", "Compare Item Graphically", {}, {mark}, {}, {}, {
                                                            "opens:frmNutritionGraph", "stays"}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // The salt and the cheddar are the foods that must vanish on comparing. The cheddar shares
        // its first word with the marked cheese, so a filter on that word alone would be noticed.
        foodfixture::addFood(QStringLiteral("SALT,TABLE"), {{"NDB_No", "02047"}, {"Sodium", 38758.0}});
        foodfixture::addFood(QStringLiteral("CHEESE,CHEDDAR"), {{"NDB_No", "01009"}, {"Calories", 403.0}});
        foodfixture::addFood(QStringLiteral("CHEESE,SWISS"), {{"NDB_No", "01040"}, {"Calories", 380.0}});
        walkOn(new frmNutritionListing);
    }
};
PANTROVA_TEST(TestWalkNutritionGrid)
class TestWalkConvertMeasures : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // Field values set before the command, as name=value pairs parted by semicolons.
        const char* cups = "txtQuantity=2;cboFromUnit=Cup;cboToUnit=Tablespoon";
        const char* pinches = "txtQuantity=2;cboFromUnit=Pinch;cboToUnit=Cup";
        // The quantity times the Cup to Tablespoon cell: 2 * 16 = 32.
        windowwalk::addRow("Calculate", {"button", "Calculate", cups, {}, {}, {}, {"says:2 Cup = 32 Tablespoon", "stays"}});
        // The fifth field answers the message box. Yes must lead on to the conversion chart, while
        // No in the next row must leave the user in this window.
        windowwalk::addRow("Calculate without a constant, Yes", {"button", "Calculate", pinches, {}, {vbYes}, {}, {
                                                                     "says:conversion constant does no exist", "opens:frmConversions"}});
        windowwalk::addRow("Calculate without a constant, No", {"button", "Calculate", pinches, {}, {vbNo}, {}, {
                                                                    "says:conversion constant does no exist", "stays"}});
        windowwalk::addRow("Up arrow", {"button", "#UpDown1Up", "txtQuantity=4", {}, {}, {}, {"text:txtQuantity=5"}});
        windowwalk::addRow("Down arrow", {"button", "#UpDown1Down", "txtQuantity=4", {}, {}, {}, {"text:txtQuantity=3"}});
        // The lower bound: where 4 goes down to 3, 0 must stay 0.
        windowwalk::addRow("Down arrow at nought", {"button", "#UpDown1Down", "txtQuantity=0", {}, {}, {}, {"text:txtQuantity=0", "none:at nought the quantity goes no lower"}});
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // The units are stored before the window is made, so that they are there whenever it reads
        // them.
        conversions();
        walkOn(new frmConvertMeasures);
    }
};
PANTROVA_TEST(TestWalkConvertMeasures)
class TestWalkConversionChart : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // Column 1 of the Tablespoon row is Cup, so the edit field must open with the stored
        // 0.0625.
        windowwalk::addRow("Edit Value", {"flxConversionChart/Tablespoon>1", "Edit Value", {}, {}, {}, {}, {
                                              "text:txtField=0.0625", "stays"}});
        // Without a column after the row, the command falls on the name, and the field must hold
        // that text instead of a constant.
        windowwalk::addRow("Edit Value on the name", {"flxConversionChart/Pinch", "Edit Value", {}, {}, {}, {}, {
                                                          "text:txtField=Pinch", "stays"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        conversions();
        walkOn(new frmConversions);
    }
};
PANTROVA_TEST(TestWalkConversionChart)
class TestWalkConversionsToolbox : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // The state expected after the command, a column of this test's own. It comes after the
        // shared ones, so the rows below must stream it last.
        QTest::addColumn<bool>("onTop");
        // The button only changes its picture: the window keeps its place among the others.
        const Command keep{"button", "#cmdKeepOnTop", {}, {}, {}, {}, {"stays"}};
        // Filled by hand because of the added column: Qt Test matches the values to the columns by
        // position and type.
        QTest::newRow("Keep on top") << keep.where << keep.caption << keep.typed << keep.first << keep.boxes << keep.inputs
                                     << QStringLiteral("stays && checked:the window keeps on top") << keep.modal << true;
        // One press goes before as a preparatory step, so the command is the second press and must
        // turn the state back to false.
        QTest::newRow("Keep on top, twice") << keep.where << keep.caption << keep.typed << QStringList{QStringLiteral("button|#cmdKeepOnTop")}
                                            << keep.boxes << keep.inputs << QStringLiteral("stays && checked:the window no longer keeps on top")
                                            << keep.modal << false;
    }
    void commands() {
        QFETCH(bool, onTop);
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // walkOn is not used here, as it closes the windows at its end and the toolbox has to be
        // asked for its state before that.
        auto* w = new frmConversionsUtility;
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Turns null if the window is deleted during the walk, so the check below fails cleanly
        // instead of reading a dead object.
        QPointer<frmConversionsUtility> toolbox = w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        QVERIFY(toolbox);
        // The check that the rows' "checked:" words refer to: the window's own state, beyond the
        // picture on its button.
        QCOMPARE(toolbox->KeepOnTop(), onTop);
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkConversionsToolbox)
#include "tst_walk_conversions.moc"
