#include "catalog/frmNewItemCategory.h"
#include "core/modGlobals.h"
#include "platform/windows/inputbox.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
QStringList rows(const frmNewItemCategory& w) {
    QStringList out;
    for (int i = 1; i <= w.lvItemCategories->ListItems().Count(); ++i) {
        const ListItem* row = w.lvItemCategories->ListItems().Item(i);
        out << row->Text() + "|" + row->SubItems(1);
    }
    return out;
}
void select(frmNewItemCategory& w, const QStringList& names) {
    for (int i = 1; i <= w.lvItemCategories->ListItems().Count(); ++i) {
        ListItem* row = w.lvItemCategories->ListItems().Item(i);
        row->SetSelected(names.contains(row->Text()));
    }
}
long long count(TestEnv& env, const QString& sql) { return env.cn().Scalar(sql).toLongLong(); }

void fixture(TestEnv& env) {
    env.exec("INSERT INTO ItemCategory (Name) VALUES ('Produce'), ('Dairy'), ('Bakery')");
    env.exec("INSERT INTO Product (Name, Category) VALUES ('Milk', 'Dairy'), ('Cheese', 'dairy'), ('Kale', 'Produce')");
    env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
             "INSERT INTO Product (Name, Category) SELECT 'Roll ' || i, 'Bakery' FROM n");
}
}  // namespace

class TestFrmNewItemCategory : public QObject {
    Q_OBJECT
private slots:
    void loadsWithPaddedCounts() {
        TestEnv env;
        fixture(env);
        frmNewItemCategory w;
        QCOMPARE(w.windowTitle(), QString("New Item Category"));
        QCOMPARE(rows(w), (QStringList{"Bakery|1000", "Dairy|  2", "Produce|  1"}));
        QCOMPARE(w.lvItemCategories->ColumnHeaders().Item(1)->Text(), QString("Category"));
        QCOMPARE(w.lvItemCategories->ColumnHeaders().Item(1)->Icon().toString(), QString("Dsc"));
        QCOMPARE(w.lvItemCategories->ColumnHeaders().Item(2)->Text(), QString("Items"));
        QCOMPARE(w.findChild<QPushButton*>("cmdCancel")->text(), QString("&Close"));
        QCOMPARE(w.findChild<QLineEdit*>("txtCategoryName")->toolTip(),
                 QString("Enter a new Category and click add or press return."));
        QVERIFY(!w.findChild<QPushButton*>("cmdAddNew")->isEnabled());

        // Header clicks flip the order; the padded counts sort by value.
        emit w.lvItemCategories->ColumnClick(1);
        QCOMPARE(rows(w), (QStringList{"Bakery|1000", "Dairy|  2", "Produce|  1"}));
        QCOMPARE(w.lvItemCategories->ColumnHeaders().Item(2)->Icon().toString(), QString("Dsc"));
        QVERIFY(w.lvItemCategories->ColumnHeaders().Item(1)->Icon().toString().isEmpty());
        emit w.lvItemCategories->ColumnClick(1);
        QCOMPARE(rows(w), (QStringList{"Produce|  1", "Dairy|  2", "Bakery|1000"}));
        QCOMPARE(w.lvItemCategories->ColumnHeaders().Item(2)->Icon().toString(), QString("Asc"));
        QVERIFY(env.boxes().isEmpty());
    }
    void adds() {
        TestEnv env;
        fixture(env);
        env.exec("INSERT INTO Product (Name, Category) VALUES ('Ice', 'Frozen'), ('Peas', 'Frozen')");
        frmNewItemCategory w;
        w.show();  // Enter reaches the default button of a shown window
        QTest::keyClicks(w.txtCategoryName, "   ");
        QVERIFY(!w.cmdAddNew->isEnabled());
        w.txtCategoryName->clear();
        QTest::keyClicks(w.txtCategoryName, " Frozen");
        QVERIFY(w.cmdAddNew->isEnabled());
        QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
        // Stored without its blank: the category of the products' "Frozen".
        QVERIFY(rows(w).contains("Frozen|  2"));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Frozen' COLLATE BINARY"), 1LL);
        QCOMPARE(w.txtCategoryName->text(), QString());

        QTest::keyClicks(w.txtCategoryName, QString(51, 'x'));
        QTest::keyClick(w.txtCategoryName, Qt::Key_Return);  // Enter presses Add
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QString("Category names can be up to 50 characters in length."));
        w.txtCategoryName->clear();
        env.clearBoxes();

        QTest::keyClicks(w.txtCategoryName, "DAIRY");
        QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QString("That category already exists,please re-enter."));
        QCOMPARE(env.boxes().first().icon(), int(vbExclamation));
        QCOMPARE(w.txtCategoryName->text(), QString());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 4LL);
    }
    void popupCaptions() {
        TestEnv env;
        fixture(env);
        frmNewItemCategory w;
        select(w, {"Dairy"});
        w.PreparePopup();
        QCOMPARE(w.mnuRenameCategory->text(), QString("&Rename Dairy"));
        QCOMPARE(w.mnuShowItemsInCategory->text(), QString("&Show Items in Dairy"));
        QVERIFY(w.mnuRenameCategory->isEnabled());
        select(w, {"Dairy", "Produce"});
        w.PreparePopup();
        QVERIFY(!w.mnuRenameCategory->isEnabled());
        QVERIFY(!w.mnuShowItemsInCategory->isEnabled());
        QVERIFY(w.mnuDeleteCategory->isEnabled());
        w.mnuShowItemsInCategory_Click();
        QCOMPARE(env.boxes().first().text, QString("This feature will be added soon!"));
        QCOMPARE(env.boxes().first().title, QString("Coming Soon"));
    }
    void rename_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("refused");  // the message, "" for none
        const QStringList before{"Bakery|1000", "Dairy|  2", "Produce|  1"};
        QTest::newRow("cancel") << "" << before << "";
        QTest::newRow("unchanged") << "Dairy" << before << "";
        QTest::newRow("new name") << "Milk & Eggs" << QStringList{"Bakery|1000", "Milk & Eggs|  2", "Produce|  1"} << "";
        QTest::newRow("letter case") << "DAIRY" << QStringList{"Bakery|1000", "DAIRY|  2", "Produce|  1"} << "";
        QTest::newRow("onto another") << "produce" << before << "That category already exists,please re-enter.";
        QTest::newRow("blanks only") << "   " << before << "";
        QTest::newRow("blanks around") << " Milk  " << QStringList{"Bakery|1000", "Milk|  2", "Produce|  1"} << "";
        QTest::newRow("51 characters") << QString(51, 'x') << before
                                       << "Category names can be up to 50 characters in length.";
    }
    void rename() {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QFETCH(QString, refused);
        TestEnv env;
        fixture(env);
        frmNewItemCategory w;
        select(w, {"Dairy"});
        InputBoxService::clearLog();
        InputBoxService::scriptAnswers({typed});
        w.mnuRenameCategory_Click();
        QCOMPARE(InputBoxService::log().first().prompt, QString("What Category name would you like to change Dairy to ?"));
        QCOMPARE(InputBoxService::log().first().title, QString("New Name"));
        QCOMPARE(InputBoxService::log().first().defaultText, QString("Dairy"));
        QCOMPARE(rows(w), expected);
        QCOMPARE(env.boxes().size(), refused.isEmpty() ? 0 : 1);
        if (!refused.isEmpty()) QCOMPARE(env.boxes().first().text, refused);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 3LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Category = 'Produce'"), 1LL);
    }
    void deletesEverySelected_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(vbYes);
        QTest::newRow("No") << int(vbNo);
    }
    void deletesEverySelected() {
        QFETCH(int, answer);
        TestEnv env;
        fixture(env);
        frmNewItemCategory w;
        select(w, {"Dairy", "Produce"});
        env.answer({answer});
        w.mnuDeleteCategory_Click();
        QCOMPARE(env.boxes().first().text, QString("Do you want to permanently delete this Item(s)?"));
        QCOMPARE(env.boxes().first().title, QString("Confirm Delete"));
        if (answer == vbYes) {
            QCOMPARE(rows(w), QStringList{"Bakery|1000"});
            QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 1LL);
            QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Category = 'None'"), 3LL);
        } else {
            QCOMPARE(rows(w).size(), 3);
            QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 3LL);
        }
    }
    void screenshot() {
        const QString dir = qEnvironmentVariable("PANTROVA_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("PANTROVA_SCREENSHOT_DIR names no folder for the pictures");
        TestEnv env;
        fixture(env);
        frmNewItemCategory w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grab().save(dir + "/frmNewItemCategory.png"));
    }
};
PANTROVA_TEST(TestFrmNewItemCategory)
#include "tst_frmnewitemcategory.moc"
