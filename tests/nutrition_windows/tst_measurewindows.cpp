// The measure converter, the conversion chart window and the toolbox.
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "nutrition/frmConversions.h"
#include "nutrition/frmConversionsUtility.h"
#include "nutrition/frmConvertMeasures.h"
#include "platform/data/database.h"
#include "platform/windows/inputbox.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// Exercises the measure converter, the conversion chart it offers when a constant is missing, and
// the toolbox window. A test fills the Conversion table first, either with the small cup and
// tablespoon chart or with the kitchen measures, because the windows read it when they are
// constructed. It then sets the fields, starts the calculation or a menu action, and compares the
// grid, the status texts, the stored rows and the recorded message boxes. Answers to questions and
// input boxes are queued before the action that asks for them.
ado::Connection& db() { return modConnection::cnDatabase(); }
// One table row is one cell of the chart: 1 of the row's measure equals the constant times the
// column's measure. The opposite direction is a cell of its own and has to be added separately.
void addCell(int r, const QString& row, int c, const QString& column, double constant) {
    db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Conversion (RowIndex, RowDescription, ColumnIndex, ColumnDescription, "
                                "ConversionConstant) VALUES (?, ?, ?, ?, ?)"),
                 {r, row, c, column, constant});
}
// Six of the nine cells of a chart of three measures, with Pinch linked to Cup only by zeros,
// which count as no constant. The default 0.062 keeps results decimal; passing 0.0625, exactly
// 1/16, lets a result come out as a fraction.
void cupAndTablespoon(double cupToTbsp = 16, double tbspToCup = 0.062) {
    addCell(1, "Cup", 1, "Cup", 1);
    addCell(2, "Tablespoon", 1, "Cup", tbspToCup);
    addCell(1, "Cup", 2, "Tablespoon", cupToTbsp);
    addCell(2, "Tablespoon", 2, "Tablespoon", 1);
    addCell(3, "Pinch", 1, "Cup", 0);
    addCell(1, "cup", 3, "Pinch", 0);  // the same measure in other letters is listed once
}
QStringList items(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// The converter over the kitchen measures a new database starts with, set to convert from one
// measure to another.
std::unique_ptr<frmConvertMeasures> kitchenConverter(const QString& from, const QString& to) {
    // The measures must be in the table before the window is made, since its two lists are filled
    // on construction.
    db().Execute(ado::Write::Import, Database::MeasuresSql());
    auto w = std::make_unique<frmConvertMeasures>();
    w->cboFromUnit->setEditText(from);
    w->cboToUnit->setEditText(to);
    return w;
}

}  // namespace

class TestMeasureWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and after each data row. It removes chart and
    // converter windows that are still open, so the next test does not find them.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("frmConversions") || w->inherits("frmConvertMeasures")) delete w;
    }

    void converterListsAndCalculateState() {
        TestEnv env;
        cupAndTablespoon();
        frmConvertMeasures w;
        QCOMPARE(w.windowTitle(), QString("Measurement Conversion"));
        // Order of first appearance, each measure once. Pinch is listed although its constants are
        // 0.
        QCOMPARE(items(w.cboFromUnit), (QStringList{"Cup", "Tablespoon", "Pinch"}));
        QCOMPARE(items(w.cboToUnit), items(w.cboFromUnit));
        QCOMPARE(w.cboFromUnit->currentText(), QString("<Select>"));
        QCOMPARE(w.txtQuantity->text(), QString("0"));
        // Both boxes still read <Select>, so there is nothing to convert between.
        QVERIFY(!w.cmdCalculate->isEnabled());
        w.cboFromUnit->setEditText("Cup");
        QVERIFY(!w.cmdCalculate->isEnabled());  // the other box still reads <Select>
        w.cboToUnit->setEditText("Tablespoon");
        QVERIFY(w.cmdCalculate->isEnabled());
        // Going back to <Select> leaves the button as it was. Only a change that names a measure
        // in both boxes makes the window decide again, as the next steps show.
        w.cboToUnit->setEditText("<Select>");
        QVERIFY(w.cmdCalculate->isEnabled());  // keeps its state
        w.txtQuantity->setText("1 1/2");
        w.cboToUnit->setEditText("Tablespoon");
        QVERIFY(!w.cmdCalculate->isEnabled());  // a fraction is not numeric
        // Leaving the field turns the fraction into a number. The state of the button is then
        // worked out by the explicit EnableCalculate call, not assumed to follow from the rewrite.
        w.txtQuantity_Validate();
        QCOMPARE(w.txtQuantity->text(), QString(" 1.5"));
        w.EnableCalculate();
        QVERIFY(w.cmdCalculate->isEnabled());
    }

    void fractionRewrite_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rewritten");
        // A rewritten fraction gets a blank in front and no zero before the decimal point, so "
        // .25" and not "0.25".
        QTest::newRow("1 1/2") << "1 1/2" << " 1.5";
        QTest::newRow("1/4") << "1/4" << " .25";
        // Text without a fraction comes back untouched, without the added blank, whether it is a
        // number or not.
        QTest::newRow("no fraction") << "2" << "2";
        QTest::newRow("word") << "abc" << "abc";
    }
    void fractionRewrite() {
        QFETCH(QString, typed);
        QFETCH(QString, rewritten);
        TestEnv env;
        QCOMPARE(frmConvertMeasures::FractionRewrite(typed), rewritten);
    }

    void arrows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("down");
        // Only the whole part counts, and the step is taken from there: 2 + 1 = 3 and 2 - 1 = 1.
        // The .5 is lost.
        QTest::newRow("2.5 reads 2") << "2.5" << "3" << "1";
        QTest::newRow("0") << "0" << "1" << "0";
        // Down stops at 0 even from below: -4 becomes 0, so the down arrow raises this value. Up
        // has no such limit and gives -2.
        QTest::newRow("-3") << "-3" << "-2" << "0";
        QTest::newRow("text steps as 0") << "abc" << "1" << "0";
        // 40000 is more than the 32767 a signed 16-bit number holds and still has to step
        // normally.
        QTest::newRow("past 16 bits") << "40000" << "40001" << "39999";
        // A number that does not fit 32 bits is read as 0, so up gives 1 and down stays at 0.
        QTest::newRow("past 32 bits") << "9999999999" << "1" << "0";
    }
    void arrows() {
        QFETCH(QString, text);
        QFETCH(QString, up);
        QFETCH(QString, down);
        TestEnv env;
        frmConvertMeasures w;
        w.txtQuantity->setText(text);
        w.UpDown1Up->click();
        QCOMPARE(w.txtQuantity->text(), up);
        // The up click has changed the text, so it is set again to let down start from the same
        // value.
        w.txtQuantity->setText(text);
        w.UpDown1Down->click();
        QCOMPARE(w.txtQuantity->text(), down);
    }

    void calculate_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("cup to tablespoon") << "Cup" << "1" << "Tablespoon" << "1 Cup = 16 Tablespoon";
        QTest::newRow("two cups") << "Cup" << "2" << "Tablespoon" << "2 Cup = 32 Tablespoon";
        QTest::newRow("decimal factor") << "Tablespoon" << "1" << "Cup" << "1 Tablespoon = 0.062 Cup";
        // 12 x 0.062 = 0.744, which is no kitchen fraction and therefore stays decimal.
        QTest::newRow("fraction result") << "Tablespoon" << "12" << "Cup" << "12 Tablespoon = 0.744 Cup";
        // A quantity of 0 is an ordinary result. Only a constant of 0 counts as missing and leads
        // to the question about adding one.
        QTest::newRow("zero quantity") << "Cup" << "0" << "Tablespoon" << "0 Cup = 0 Tablespoon";
        QTest::newRow("diagonal") << "Cup" << "3" << "Cup" << "3 Cup = 3 Cup";
        // The sentence repeats the quantity as the field has it, blank included, while the
        // calculation reads it as 0.5: 0.5 x 16 = 8.
        QTest::newRow("half cup") << "Cup" << " .5" << "Tablespoon" << " .5 Cup = 8 Tablespoon";
    }
    void calculate() {
        QFETCH(QString, from);
        QFETCH(QString, quantity);
        QFETCH(QString, to);
        QFETCH(QString, sentence);
        TestEnv env;
        cupAndTablespoon();
        frmConvertMeasures w;
        w.cboFromUnit->setEditText(from);
        w.cboToUnit->setEditText(to);
        w.txtQuantity->setText(quantity);
        // The handler is called directly, so the enabled state of the button plays no part here.
        w.cmdCalculate_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).title, QString("Result"));
        QCOMPARE(env.boxes().at(0).icon(), int(vbInformation));
        QCOMPARE(env.boxes().at(0).text, sentence);
    }

    // With the kitchen measures of a new database: a fraction only where a measuring cup or
    // spoon shows it exactly, otherwise the number to three places, never its whole part alone.
    void kitchenMeasures_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shown");
        QTest::newRow("kilogram to pound") << "kilogram" << "1" << "pound" << "2.205";
        QTest::newRow("pound to kilogram") << "pound" << "1" << "kilogram" << "0.454";
        QTest::newRow("pound to gram") << "pound" << "1" << "gram" << "453.592";
        QTest::newRow("gram to pound") << "gram" << "1" << "pound" << "0.002";
        // The product is about 28.34952, a little above the tie at 28.3495, so it rounds up to
        // 28.350, and the last zero is dropped.
        QTest::newRow("ounce to gram: just past a tie") << "ounce" << "1" << "gram" << "28.35";
        QTest::newRow("gram to ounce") << "gram" << "100" << "ounce" << "3.527";
        QTest::newRow("cup to milliliter") << "cup" << "1" << "milliliter" << "236.588";
        QTest::newRow("milliliter to cup") << "milliliter" << "100" << "cup" << "0.423";
        QTest::newRow("gallon to liter") << "gallon" << "1" << "liter" << "3.785";
        QTest::newRow("liter to gallon") << "liter" << "1" << "gallon" << "0.264";
        QTest::newRow("liter to cup") << "liter" << "1" << "cup" << "4.227";
        QTest::newRow("cup to liter") << "cup" << "1" << "liter" << "0.237";
        QTest::newRow("fluid ounce to milliliter") << "fluid ounce" << "1" << "milliliter" << "29.574";
        QTest::newRow("milliliter to fluid ounce") << "milliliter" << "1" << "fluid ounce" << "0.034";
        QTest::newRow("kilogram to gram") << "kilogram" << "1" << "gram" << "1000";
        QTest::newRow("gram to kilogram") << "gram" << "1" << "kilogram" << "0.001";
        // 250 x 0.001 = 0.25, which a measure shows exactly. A fraction without a whole part
        // starts with a blank; "1 1/2" further down does not.
        QTest::newRow("grams to kilogram") << "gram" << "250" << "kilogram" << " 1/4";
        QTest::newRow("cup to tablespoon") << "cup" << "1" << "tablespoon" << "16";
        QTest::newRow("tablespoon to cup") << "tablespoon" << "1" << "cup" << " 1/16";
        QTest::newRow("teaspoon to tablespoon") << "teaspoon" << "1" << "tablespoon" << " 1/3";
        QTest::newRow("tablespoon to teaspoon") << "tablespoon" << "1" << "teaspoon" << "3";
        QTest::newRow("quart to cup") << "quart" << "1" << "cup" << "4";
        QTest::newRow("cups to quart") << "cup" << "3" << "quart" << " 3/4";
        // 5 x 1/16 = 5/16, so sixteenths are allowed as well as halves, thirds, quarters and
        // eighths.
        QTest::newRow("tablespoons to cup") << "tablespoon" << "5" << "cup" << " 5/16";
        QTest::newRow("teaspoons to tablespoon") << "teaspoon" << "4" << "tablespoon" << "1 1/3";
        QTest::newRow("dash to teaspoon") << "dash" << "1" << "teaspoon" << " 1/8";
        // 2 of the 48 teaspoons in a cup are 1/24. No measure shows that, so the result is
        // 0.041666... rounded to 0.042.
        QTest::newRow("teaspoons to cup: no 24ths") << "teaspoon" << "2" << "cup" << "0.042";
        // 0.4 / 2 = 0.2 is exactly 1/5, but fifths are not among the fractions shown, and the
        // number stays decimal.
        QTest::newRow("tablespoons to fluid ounce: no 5ths") << "tablespoon" << "0.4" << "fluid ounce" << "0.2";
        QTest::newRow("fluid ounces to cup") << "fluid ounce" << "12" << "cup" << "1 1/2";
        // A gallon is 16 cups of 48 teaspoons, 768 teaspoons, and 16 pinches to each make 12288.
        QTest::newRow("gallon to pinch: past 64") << "gallon" << "1" << "pinch" << "12288";
        // Rounded once from the full product (0.27051, 2.63749, 811.53654), never to four places first.
        QTest::newRow("milliliters to tablespoon, rounded once") << "milliliter" << "4" << "tablespoon" << "0.271";
        // By way of four places this would be 2.6375 and then 2.638.
        QTest::newRow("milliliters to teaspoon, rounded once") << "milliliter" << "13" << "teaspoon" << "2.637";
        // By way of four places this would be the tie 811.5365, where the rule for ties and not
        // the real value would decide the last digit.
        QTest::newRow("liters to teaspoon, rounded once") << "liter" << "4" << "teaspoon" << "811.537";
    }
    void kitchenMeasures() {
        QFETCH(QString, from);
        QFETCH(QString, quantity);
        QFETCH(QString, to);
        QFETCH(QString, shown);
        TestEnv env;
        auto converter = kitchenConverter(from, to);
        frmConvertMeasures& w = *converter;
        w.txtQuantity->setText(quantity);
        // A click on a disabled button does nothing, so without this check a failure would show up
        // only as a missing box.
        QVERIFY(w.cmdCalculate->isEnabled());
        w.cmdCalculate->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).title, QString("Result"));
        QCOMPARE(env.boxes().at(0).text, quantity + " " + from + " = " + shown + " " + to);
    }

    // A typed fraction stays exact through the conversion: the box shows its decimal, the
    // sentence the fraction as typed and the result as a measuring cup or spoon shows it.
    void typedFractions_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leftTheBox");  // the box's check ran (the fraction became a decimal)
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shown");
        // 1/3 x 16 = 5 1/3. Calculated from the .3333 in the box it would be 5.3328, shown as
        // 5.333, so the converter has to remember the fraction itself.
        QTest::newRow("1/3 cup to tablespoons") << "cup" << "1/3" << true << " .3333" << "tablespoon" << "5 1/3";
        // The field has not been left, so the box still holds the typed fraction, and the
        // calculation has to read it directly with the same result.
        QTest::newRow("1/3 cup, still typed") << "cup" << "1/3" << false << "1/3" << "tablespoon" << "5 1/3";
        // 8/3 x 16 = 128/3 = 42 2/3.
        QTest::newRow("2 2/3 cups") << "cup" << "2 2/3" << true << " 2.6667" << "tablespoon" << "42 2/3";
        QTest::newRow("1/3 tablespoon to teaspoons") << "tablespoon" << "1/3" << true << " .3333" << "teaspoon"
                                                     << "1";
        // 2/3 of 1/3 is 2/9. Ninths are not shown as a fraction, so three places are used.
        QTest::newRow("2/3 teaspoon to tablespoons") << "teaspoon" << "2/3" << true << " .6667" << "tablespoon"
                                                     << "0.222";
        QTest::newRow("1 1/2 cups") << "cup" << "1 1/2" << true << " 1.5" << "tablespoon" << "24";
        // 236.588 / 3 gives 78.863, while .3333 x 236.588 would give 78.855.
        QTest::newRow("1/3 cup to milliliters") << "cup" << "1/3" << true << " .3333" << "milliliter" << "78.863";
        // 151.19746 g, rounded once: not 151.198 by way of 151.1975.
        QTest::newRow("1/3 pound to grams") << "pound" << "1/3" << true << " .3333" << "gram" << "151.197";
        QTest::newRow("1/3 pound, still typed") << "pound" << "1/3" << false << "1/3" << "gram" << "151.197";
        QTest::newRow("2/3 cup to milliliters") << "cup" << "2/3" << true << " .6667" << "milliliter" << "157.725";
        QTest::newRow("1 1/3 kilograms to pounds") << "kilogram" << "1 1/3" << true << " 1.3333" << "pound"
                                                   << "2.939";
    }
    void typedFractions() {
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(bool, leftTheBox);
        QFETCH(QString, box);
        QFETCH(QString, to);
        QFETCH(QString, shown);
        TestEnv env;
        auto converter = kitchenConverter(from, to);
        frmConvertMeasures& w = *converter;
        w.txtQuantity->setText(typed);
        // Calling the check by hand replaces moving the focus out of the field, which needs no
        // window on screen.
        if (leftTheBox) w.txtQuantity_Validate();
        QCOMPARE(w.txtQuantity->text(), box);
        w.cmdCalculate_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).title, QString("Result"));
        // The sentence starts with the fraction as typed, even where the box already shows its
        // decimal.
        QCOMPARE(env.boxes().at(0).text, typed + " " + from + " = " + shown + " " + to);
        // Another quantity typed afterwards counts as it stands.
        w.txtQuantity->setText("2");
        // The remembered fraction must go as soon as the text differs from the decimal that stood
        // for it, or this sentence would start with the old quantity.
        w.cmdCalculate_Click();
        QVERIFY(env.boxes().at(1).text.startsWith("2 " + from + " = "));
    }

    // A result past what a quantity holds is shown as the chart's product, not ended with an error.
    void kitchenMeasuresPastAnAmount() {
        TestEnv env;
        auto converter = kitchenConverter("gallon", "pinch");
        frmConvertMeasures& w = *converter;
        // 999999999999999 x 12288 is about 1.2 x 10^19, more than a signed 64-bit integer holds. A
        // double still has the product exactly, because 12288 is 3 x 4096 and three times the
        // quantity fits in 53 bits, so all digits can be compared.
        w.txtQuantity->setText("999999999999999");
        w.cmdCalculate->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).title, QString("Result"));
        QCOMPARE(env.boxes().at(0).text, QString("999999999999999 gallon = 12287999999999987712 pinch"));
    }

    // Measures of different kinds have no number between them: the chart is offered instead.
    void kitchenMeasuresOfDifferentKinds() {
        TestEnv env;
        auto converter = kitchenConverter("cup", "pound");
        frmConvertMeasures& w = *converter;
        w.txtQuantity->setText("1");
        // The missing constant leads to a question; No ends the calculation without a result box
        // and without opening the chart.
        env.answer({vbNo});
        w.cmdCalculate->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).title, QString("Add Constant"));
        QCOMPARE(env.boxes().at(0).text, QString("The required conversion constant does no exist, Do you wish to add it?"));
        QVERIFY(!w.findChild<frmConversions*>());
    }

    void fractionsHaveTwoBlanks() {
        TestEnv env;
        // With 1/16 as the constant, 2 tablespoons are exactly 1/8 cup. The fraction brings its
        // own blank, which follows the one after the equals sign.
        cupAndTablespoon(16, 0.0625);
        frmConvertMeasures w;
        w.cboFromUnit->setEditText("Tablespoon");
        w.cboToUnit->setEditText("Cup");
        w.txtQuantity->setText("2");
        w.cmdCalculate_Click();
        QCOMPARE(env.boxes().at(0).text, QString("2 Tablespoon =  1/8 Cup"));
    }

    void addConstant_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("answer");
        // Gallon is in no cell of the chart, so there is no row to read.
        QTest::newRow("no row, No") << "Cup" << "Gallon" << int(vbNo);
        // Here the row exists, but its constant of 0 has to be treated like a missing one;
        // otherwise the answer would be 0 cups.
        QTest::newRow("factor 0, Yes") << "Pinch" << "Cup" << int(vbYes);
        // A unit typed by hand need not be in the list. The calculation still runs and finds no
        // constant.
        QTest::newRow("unknown unit, Yes") << "Drop" << "Cup" << int(vbYes);
    }
    void addConstant() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, answer);
        TestEnv env;
        cupAndTablespoon();
        frmConvertMeasures w;
        w.cboFromUnit->setEditText(from);
        w.cboToUnit->setEditText(to);
        w.txtQuantity->setText("1");
        env.answer({answer});
        w.cmdCalculate_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("The required conversion constant does no exist, Do you wish to add it?"));
        QCOMPARE(env.boxes().at(0).title, QString("Add Constant"));
        QCOMPARE(env.boxes().at(0).style, vbYesNo | vbQuestion);
        QCOMPARE(modGlobals::MsgResult, answer);
        // The chart is found as a child of the converter, so it is also destroyed with it at the
        // end of the test.
        auto* chart = w.findChild<frmConversions*>();
        QCOMPARE(chart != nullptr, answer == vbYes);
        if (chart) QVERIFY(chart->isVisible());
    }

    void chartWindowEditsAndCounts() {
        TestEnv env;
        cupAndTablespoon();
        frmConversions w;
        QCOMPARE(w.windowTitle(), QString("Conversion Chart"));
        // Three measures and the row of headings; row 0 and column 0 hold the names.
        QCOMPARE(w.flxConversionChart->rowCount(), 4);
        // 3 x 3 cells without the headings. The two Pinch cells stored as 0 show as empty and are
        // not counted as filled.
        QCOMPARE(w.sbStatusPanel1->text(), QString("Total Cells: 9; Filled Cells: 4"));
        QCOMPARE(w.flxConversionChart->item(0, 2)->text(), QString("Tablespoon"));
        w.flxConversionChart->setCurrentCell(1, 2);
        QCOMPARE(w.sbStatusPanel2->text(), QString("1 cup = 16 Tablespoon"));  // the later row names the row
        w.flxConversionChart->setCurrentCell(3, 1);  // Pinch to Cup: empty
        w.mnuPOPEditValue->trigger();
        // The window is not shown in this test, so isVisible() would be false for the field in any
        // case. isHidden() reads the field's own state.
        QVERIFY(!w.txtField->isHidden());
        w.txtField->setText("0.005");
        QTest::keyClick(w.txtField, Qt::Key_Return);  // commits on the release
        QVERIFY(w.txtField->isHidden());
        QCOMPARE(w.flxConversionChart->item(3, 1)->text(), QString("0.005"));
        // Entering a constant also fills the cell of the opposite direction with its reciprocal, 1
        // / 0.005 = 200. That is why the filled count below rises by two, from 4 to 6.
        QCOMPARE(w.flxConversionChart->item(1, 3)->text(), QString(" 200"));
        QCOMPARE(w.sbStatusPanel1->text(), QString("Total Cells: 9; Filled Cells: 6"));

        // An empty answer is what a cancelled input box returns, and the chart must keep its size.
        InputBoxService::scriptAnswers({""});
        w.mnuAddConversion->trigger();  // cancelled: nothing added
        QCOMPARE(w.flxConversionChart->rowCount(), 4);
        InputBoxService::scriptAnswers({"Quart"});
        w.mnuAddConversion->trigger();
        QCOMPARE(w.flxConversionChart->rowCount(), 5);
        // The new measure takes the next row and column, 4, and its cell against itself is set to
        // 1 at once.
        QCOMPARE(w.flxConversionChart->item(4, 4)->text(), QString("1"));
        QCOMPARE(w.flxConversionChart->item(0, 4)->text(), QString("Quart"));
    }

    void chartSaveChecksEveryCellFirst() {
        TestEnv env;
        cupAndTablespoon();
        // The number of rows before saving, to show later that a refused save wrote nothing.
        const int before = db().Scalar("SELECT COUNT(*) FROM Conversion").toInt();
        frmConversions w;
        w.flxConversionChart->setCurrentCell(2, 3);
        w.mnuPOPEditValue->trigger();
        // The field accepts any text; that it is not a number comes to light only on saving.
        w.txtField->setText("a pinch");
        QTest::keyClick(w.txtField, Qt::Key_Return);
        w.mnuSaveGrid->trigger();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).title, QString("Data Error"));
        QCOMPARE(env.boxes().at(0).text, QString("Error in Row: 2, Column: 3; Type mismatch, Please correct"));
        QCOMPARE(env.boxes().at(0).icon(), int(vbExclamation));
        // All cells are checked before the first write. Both tables are therefore as they were,
        // including Conversion, which holds valid cells that could have been written before the
        // wrong one was reached.
        QCOMPARE(db().Scalar("SELECT COUNT(*) FROM Conversion").toInt(), before);
        QCOMPARE(db().Scalar("SELECT COUNT(*) FROM ItemSize").toInt(), 0);
        w.flxConversionChart->setCurrentCell(2, 3);
        w.mnuPOPEditValue->trigger();
        // Emptying the cell is a valid correction, because an empty cell is saved as 0.
        w.txtField->setText("");
        QTest::keyClick(w.txtField, Qt::Key_Return);
        w.mnuSaveGrid->trigger();
        // Still the one box from the first attempt: the second save went through without a
        // message.
        QCOMPARE(env.boxes().size(), 1);
        // Saving writes the full square of 3 x 3 cells, so the table grows from 6 rows to 9 and
        // the pairs without a constant are stored too.
        QCOMPARE(db().Scalar("SELECT COUNT(*) FROM Conversion").toInt(), 9);
        QCOMPARE(db().Scalar("SELECT ConversionConstant FROM Conversion WHERE RowIndex = 2 AND ColumnIndex = 3").toDouble(),
                 0.0);
        // Saving the chart also enters its measures in ItemSize, one row for each of the three.
        QCOMPARE(db().Scalar("SELECT COUNT(*) FROM ItemSize").toInt(), 3);
    }

    void editMenuPlaceholders() {
        TestEnv env;
        frmConversions w;
        QStringList texts;
        // Only the two placeholder actions are triggered; others in the same window would save the
        // chart or close it. The expected texts also fix their order, Undo before Select All.
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text().contains("&Undo") || a->text() == "Select &All") a->trigger();
        for (const auto& b : env.boxes()) texts << b.text;
        QCOMPARE(texts, (QStringList{"Place Undo Code here!", "Place Select All Code here!"}));
        QCOMPARE(w.mnuSaveGrid->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(w.mnuExit->shortcut(), QKeySequence("Ctrl+E"));
    }

    void toolbox() {
        TestEnv env;
        // The second row has a NULL abbreviation to show how the grid displays a missing one.
        env.exec("INSERT INTO ItemSize (Name, Abbreviation) VALUES ('Cup', 'c'), ('Pinch', NULL)");
        frmConversionsUtility w;
        QCOMPARE(w.windowTitle(), QString("Conversion Toolbox"));
        QCOMPARE(w.SSTab1->tabText(0), QString("Missing Measurements"));
        QCOMPARE(w.SSTab1->tabText(1), QString("Abbreviations"));
        // Two rows for two measures, so this grid has no heading among its rows, unlike the
        // conversion chart.
        QCOMPARE(w.flxAbbreviations->rowCount(), 2);
        QCOMPARE(w.flxAbbreviations->item(0, 0)->text(), QString(" Cup"));
        QCOMPARE(w.flxAbbreviations->item(0, 1)->text(), QString(" c"));
        // Each cell text starts with a blank, and a NULL adds nothing to it, so a single blank is
        // left.
        QCOMPARE(w.flxAbbreviations->item(1, 1)->text(), QString(" "));
        QCOMPARE(w.picture(), 2);
        // The button is a switch: the picture number goes from 2 to 1 on the first click and back
        // to 2 on the next.
        w.cmdKeepOnTop->click();
        QCOMPARE(w.picture(), 1);
        w.cmdKeepOnTop->click();
        QCOMPARE(w.picture(), 2);
    }
};
PANTROVA_TEST(TestMeasureWindows)
#include "tst_measurewindows.moc"
