// The settings dialog's own commands (its buttons, those of its pages), each reached as a user
// reaches it, the page opened from the tree first, on a database with old cost history and
// expired coupons: what each stores is read back, and none shows an error.
#include "options/frmOptions.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QDate>
#include <QTest>

using windowwalk::Command;

namespace {
// Runs the settings dialog through a table of commands, one call of commands() per row. history()
// first stores the records that the purges work on, then the dialog is opened and the row's steps,
// command and answers are played on it. The expected effects come from commands_data(), except
// that commands() adds the settings file for Save and Apply, picking those rows by their tag.
void history(TestEnv& env) {
    env.exec(QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category) VALUES ('Farm', 'Milk', '1 l', 'Dairy')"));
    // One cost is two years old and one is from today. With the one-year limit named in the purge
    // row, only the first qualifies, so the count goes from 2 to 1.
    env.exec(QStringLiteral("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName, ItemListCost, ItemStore) VALUES "
                            "(1, '%1', '', 1.10, 'Lidl'), (1, '%2', '', 1.20, 'Lidl')")
                 .arg(QDate::currentDate().addYears(-2).toString(Qt::ISODate), QDate::currentDate().toString(Qt::ISODate)));
    env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity) "
                            "VALUES ('Farm', 'Milk', '1 l', '0.50', '2001-01-01', '1')"));
}
// Joins the parts instead of using arg(), so a percent sign in the query stays as written.
// sql(kHistory, "1") gives the query followed by =1.
QString sql(const QString& query, const QString& value) { return QStringLiteral("sql:") + query + QLatin1Char('=') + value; }
const QString kHistory = QStringLiteral("SELECT COUNT(*) FROM SpendHistory");
}  // namespace

class TestWalkOptions : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        // Nothing follows the bar, so this step only picks the tree entry and runs no command on
        // it.
        const QString inventoryPage = QStringLiteral("tvOptionList/Inventory|");
        windowwalk::addRow("Purge Cost History Now, Yes", {"button", "Purge Cost History Now", {}, {inventoryPage}, {vbYes}, {}, {
                                                              "says:delete all of the Item Cost History", sql(kHistory, "1"), "changes:SpendHistory/ItemListDate < date('now', '-1 year')"}});
        // Answering No must leave both cost rows, hence a count of 2.
        windowwalk::addRow("Purge Cost History Now, No", {"button", "Purge Cost History Now", {}, {inventoryPage}, {vbNo}, {}, {
                                                             "says:delete all of the Item Cost History", sql(kHistory, "2")}});
        windowwalk::addRow("Delete the handheld records, No", {"button", "Delete", {}, {inventoryPage}, {vbNo}, {}, {
                                                                  "says:delete all of the records currently in the Palm Database"}});
        windowwalk::addRow("Purge expired coupons now", {"button", "Purge expired coupons now", {}, {QStringLiteral("tvOptionList/Purging|")},
                                                         {}, {}, {"opens:frmPurge"}});
        // The two type steps fill the name and address before Add is pressed, and the new entry is
        // looked up by its name.
        windowwalk::addRow("Add an address", {"button", "Add", {}, {QStringLiteral("tvOptionList/Email|"), QStringLiteral("type|txtMailName=Ann"),
                                                                     QStringLiteral("type|txtMailAddress=ann@example.org")},
                                              {}, {}, {"row:lvAddresses/Ann"}});
        windowwalk::addRow("Load Defaults", {"button", "Load Defaults", {}, {QStringLiteral("tvOptionList/RDA Values|")}, {}, {}, {"stays", "none:with no basis chosen the values stay as they are"}});
        // A setting changed first: Save and Apply write it (the settings file, added in the test).
        const QStringList backupWarning{QStringLiteral("tvOptionList/Backup|"), QStringLiteral("check|chkBackupWarning")};
        // Save and Apply share the same change; they differ in that Save closes the dialog and
        // Apply leaves it open.
        windowwalk::addRow("Save", {"button", "Save", {}, backupWarning, {}, {}, {"closes"}});
        windowwalk::addRow("Apply", {"button", "Apply", {}, backupWarning, {}, {}, {"stays"}});
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes"}});
        // The dialog's Help button is left without an action.
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"stays", "none:the dialog's Help button has no action"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        history(env);
        frmOptions* w = frmOptions::ShowModeless(nullptr);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Kept in a variable because its effects are extended below. The file name is asked for
        // here since commands_data() runs before this TestEnv exists.
        Command c = windowwalk::fetch();
        // Save and Apply write the settings to their file.
        if (QTest::currentDataTag() == QLatin1String("Save") || QTest::currentDataTag() == QLatin1String("Apply"))
            c.effects << QStringLiteral("file:") + SettingsStore::fileName();
        windowwalk::walkRow(w, c);
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkOptions)
#include "tst_walk_options.moc"
