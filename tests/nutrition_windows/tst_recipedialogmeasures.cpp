// The recipe entry dialog's measure check now opens the real windows: the converter with the
// chart's measures, and on a missing measure the abbreviations window and the chart.
#include "core/modConnection.h"
#include "nutrition/frmConversions.h"
#include "nutrition/frmConvertMeasures.h"
#include "nutrition/frmMeasureAbbreviations.h"
#include "platform/data/settingsstore.h"
#include "recipes/frmNewRecipies.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {
// Types with real key events, so the combo reacts as it would to a user. Selecting everything
// first makes the first key replace the old text. The combo must be editable, since lineEdit() is
// null otherwise.
void type(QComboBox* combo, const QString& text) {
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
}
// Seeds two abbreviations and a full two by two chart. A constant converts one row measure into
// the column measure: 1 cup is 16 tbsp, and 1 tbsp is 1/16 = 0.0625 cup.
void fixture(TestEnv& env) {
    SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
    SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
    env.exec("INSERT INTO Abbreviation (Abbreviation, Description) VALUES ('cup', 'cup'), ('tbsp', 'tablespoon')");
    env.exec("INSERT INTO Conversion (RowIndex, RowDescription, ColumnIndex, ColumnDescription, ConversionConstant) "
             "VALUES (1, 'cup', 1, 'cup', 1), (1, 'cup', 2, 'tbsp', 16), (2, 'tbsp', 1, 'cup', 0.0625), "
             "(2, 'tbsp', 2, 'tbsp', 1)");
}
}  // namespace

class TestRecipeDialogMeasures : public QObject {
    Q_OBJECT
private slots:
    void convertOpensTheConverter() {
        TestEnv env;
        fixture(env);
        frmNewRecipies* d = frmNewRecipies::Open();
        QVERIFY(d);
        d->cmdNext->click();
        type(d->cboUnit, "cup");
        type(d->cboQuantity, "2");
        d->cmdConvert->click();
        // The converter is a child of the dialog and still open when the click returns, so
        // deleting the dialog also deletes it.
        auto* tool = d->findChild<frmConvertMeasures*>();
        QVERIFY(tool && tool->isVisible());
        QCOMPARE(tool->cboFromUnit->currentText(), QString("cup"));
        QCOMPARE(tool->cboToUnit->count(), 2);
        tool->cboToUnit->setEditText("tbsp");
        QVERIFY(tool->cmdCalculate->isEnabled());
        tool->cmdCalculate->click();
        // The quantity typed in the dialog reaches the converter: 2 times the cup to tbsp constant
        // 16 gives 32.
        QCOMPARE(env.boxes().last().text, QString("2 cup = 32 tbsp"));
        delete d;
    }

    void missingMeasureOpensTheAbbreviationsAndTheChart() {
        TestEnv env;
        fixture(env);
        frmNewRecipies* d = frmNewRecipies::Open();
        d->cmdNext->click();
        type(d->cboUnit, "dash");
        // Queued before the click, because the box is raised and answered while the click is
        // handled.
        env.answer({vbOK});
        d->cmdConvert->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).title, QString("Missing Measure"));
        auto* abbreviations = d->findChild<frmMeasureAbbreviations*>();
        QVERIFY(abbreviations);
        // One more than the two seeded abbreviations; the chart below likewise has one more row
        // than its two measures.
        QCOMPARE(abbreviations->flxAbbreviation->rowCount(), 3);
        auto* chart = d->findChild<frmConversions*>();
        QVERIFY(chart && chart->isVisible());
        QCOMPARE(chart->flxConversionChart->rowCount(), 3);
        // A measure missing from the chart must not lead to the converter as well.
        QVERIFY(!d->findChild<frmConvertMeasures*>());
        delete d;
    }
};
PANTROVA_TEST(TestRecipeDialogMeasures)
#include "tst_recipedialogmeasures.moc"
