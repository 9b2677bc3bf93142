// The measure abbreviation window's own commands (its grid popup, its buttons), each reached
// as a user reaches it, on a database with abbreviations and recipes that write measures:
// what each stores is read back, and none shows an error.
#include "nutrition/frmMeasureAbbreviations.h"
#include "platform/data/settingsstore.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QTest>

using windowwalk::Command;

// Drives the abbreviation window from a table of cases: commands_data() lists one command per row
// with its steps, answers and expected effects, and Qt Test calls commands() once for each row.
// Each call fills the tables in its own TestEnv before the window is built, so the expected lists
// depend on the rows inserted there.
class TestWalkAbbreviations : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        const QString kept = QStringLiteral("sql:SELECT group_concat(Description, ',') FROM Abbreviation=%1");
        // The delete reaches the table at once, without OK: of the three stored descriptions, cup
        // and tablespoon are left, in the order of the INSERT in commands().
        windowwalk::addRow("Delete Abbreviation", {"flxAbbreviation/teaspoon", "Delete Abbreviation", {}, {}, {}, {}, {
                                                      kept.arg("cup,tablespoon"), "norow:flxAbbreviation/teaspoon", "changes:Abbreviation/Description = 'teaspoon'"}});
        // Pinch comes from the Soup recipe and has no abbreviation. The find lists it in the grid,
        // while the table keeps its three rows.
        windowwalk::addRow("Find Unlisted Abbreviations", {"flxAbbreviation/cup", "Find Unlisted Abbreviations", {}, {}, {}, {}, {
                                                              "row:flxAbbreviation/pinch", kept.arg("cup,teaspoon,tablespoon")}});
        windowwalk::addRow("Close after a find, Yes", {"button", "Close", {}, {QStringLiteral("flxAbbreviation/cup|Find Unlisted Abbreviations")},
                                                       {vbYes}, {}, {"says:list of Abbreviations has changed", "closes"}});
        windowwalk::addRow("Close after a find, No", {"button", "Close", {}, {QStringLiteral("flxAbbreviation/cup|Find Unlisted Abbreviations")},
                                                      {vbNo}, {}, {"says:list of Abbreviations has changed", "stays"}});
        windowwalk::addRow("Close", {"button", "Close", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("OK", {"button", "OK", {}, {}, {}, {}, {"closes", kept.arg("cup,teaspoon,tablespoon")}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        env.exec(QStringLiteral("INSERT INTO Abbreviation (Abbreviation, Description) VALUES ('c', 'cup'), ('tsp', 'teaspoon'), "
                                "('tbsp', 'tablespoon')"));
        // Cup is already listed and pinch is not, so the find has exactly one measure to add.
        fixture::addRecipe({QStringLiteral("Soup"), QStringLiteral("Soups"), QStringLiteral("General"),
                            {QStringLiteral("1%%pinch%%salt"), QStringLiteral("2%%cup%%water")}});
        auto* w = new frmMeasureAbbreviations;
        // Closing deletes the window, so w must not be used after a row that closes it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkAbbreviations)
#include "tst_walk_nutrition.moc"
