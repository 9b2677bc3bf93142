/*
 * Reaches the category window through clsItemCategory: a suggestion for a name stored under
 * several categories opens it modally, and a timer set beforehand reads its list and presses OK or
 * Cancel while the call waits.
 */
#include "catalog/clsItemCategory.h"
#include "catalog/frmMultiCatSelect.h"
#include "platform/views/keyedlist.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestFrmMultiCatSelect : public QObject {
    Q_OBJECT
private slots:
    void listsTheCategoriesAndCloses_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << "cmdOK";
        QTest::newRow("Cancel") << "cmdCancel";
    }
    void listsTheCategoriesAndCloses() {
        QFETCH(QString, button);
        TestEnv env;
        // Bread has two categories, so there is a choice to make. The third product spells bakery
        // in small letters, and the list must still show Bakery only once.
        env.exec("INSERT INTO Product (Name, Category) VALUES ('Bread', 'Bakery'), ('Bread', 'Frozen'), "
                 "('Bread Crumbs', 'bakery')");
        frmMultiCatSelect::Install();
        QStringList listed;
        bool closed = false;
        // The suggestion waits on the modal window; answer it once it shows.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmMultiCatSelect*>(QApplication::activeModalWidget());
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QString("Select Category"));
            for (int i = 1; i <= w->lvCategories->ListItems().Count(); ++i)
                listed << w->lvCategories->ListItems().Item(i)->Text();
            QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
            closed = !w->isVisible();
        });
        clsItemCategory c;
        // The test picks no row, so OK gives the same empty suggestion as Cancel.
        QCOMPARE(c.SuggestItemCategory("Bread"), QString());
        QVERIFY(closed);
        QCOMPARE(listed, (QStringList{"Bakery", "Frozen"}));
        // The prompt is static and would outlast this test, so it is taken away again.
        clsItemCategory::SetMultiCategoryPrompt({});
    }
};
PANTROVA_TEST(TestFrmMultiCatSelect)
#include "tst_frmmulticatselect.moc"
