/*
 * Tests the recipe search dialog in two ways: shown without blocking, to follow its height and its
 * Find button, and through GetRecipeName, which returns only when the dialog is done. For the
 * second way the user's part has to be scheduled before the call, since the test's own next line
 * runs after the answer is back. Sizes are written in twips and converted by the same function
 * that the windows' code offers, so they hold at other screen resolutions.
 */
#include "browsehost.h"
#include "browse/frmShoplistRecipeSearch.h"
#include "platform/views/keyedlist.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {
int twips(int t) { return modWindowEffects::PixelsFromTwips(t); }

// Runs action on the dialog once GetRecipeName has shown it.
void whenShown(std::function<void(frmShoplistRecipeSearch*)> action) {
    // A zero timer fires only when events are next processed, which here is inside GetRecipeName,
    // so this must be called before it. If no such dialog is visible at that moment, the action is
    // not run.
    QTimer::singleShot(0, [action] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmShoplistRecipeSearch*>(top); d && d->isVisible()) {
                action(d);
                // Stops at the first match, because the action may have closed the dialog.
                return;
            }
    });
}
}  // namespace

class TestFrmShoplistRecipeSearch : public QObject {
    Q_OBJECT
private slots:
    // Collapsed until a search finds a recipe; an empty result does not grow it; clicking an
    // option collapses it again without removing the rows.
    void heightsAndFind() {
        TestEnv env;
        BrowseHost host;
        fixture::addRecipe({"Mom's Stew", "Main Course", "General", {"1%%lb%%beef"}});
        QPointer<frmShoplistRecipeSearch> d = new frmShoplistRecipeSearch;
        d->show();
        QCOMPARE(d->windowTitle(), QStringLiteral("Load Recipe Search"));
        QCOMPARE(d->height(), twips(2232));
        QVERIFY(!d->cmdFind->isEnabled());
        // Empty text and the "<Enter or Select>" prompt further down both count as nothing to
        // search for.
        d->cboData->setEditText("");
        QVERIFY(!d->cmdFind->isEnabled());
        d->cboData->setEditText("Lasagne");
        QVERIFY(d->cmdFind->isEnabled());
        d->cmdFind->click();
        QCOMPARE(d->height(), twips(2232));
        QCOMPARE(d->lvResults->ListItems().Count(), 0);
        // Finds "Mom's Stew" from a lower-case part of the title, and the apostrophe must get
        // through the query unharmed. Return in the edit line has to do the same as the Find
        // button.
        d->cboData->setEditText("mom's");
        QTest::keyClick(d->cboData->lineEdit(), Qt::Key_Return);
        QCOMPARE(d->height(), twips(5016));
        QCOMPARE(d->lvResults->ListItems().Item(1)->Text(), QStringLiteral("Mom's Stew"));
        d->optCategory->click();
        QCOMPARE(d->height(), twips(2232));
        QCOMPARE(d->lvResults->ListItems().Count(), 1);
        d->cboData->setEditText("<Enter or Select>");
        QVERIFY(!d->cmdFind->isEnabled());
        QVERIFY(env.boxes().isEmpty());
        delete d.data();
    }

    // A double-click answers the title; the next call, closed with the close box, answers ""
    // rather than the earlier title.
    void getRecipeName() {
        TestEnv env;
        BrowseHost host;
        fixture::addRecipe({"Roast", "Mains", "General", {"1%%ea%%chicken"}});
        whenShown([](frmShoplistRecipeSearch* d) {
            d->cboData->setEditText("Roa");
            d->cmdFind->click();
            // The double-click handler is given no row, so the selection has to be made first.
            d->lvResults->SetSelectedItem(d->lvResults->ListItems().Item(1));
            d->lvResults_DblClick();
        });
        QCOMPARE(frmShoplistRecipeSearch::GetRecipeName(&host.widget), QStringLiteral("Roast"));
        whenShown([](frmShoplistRecipeSearch* d) { d->close(); });
        QCOMPARE(frmShoplistRecipeSearch::GetRecipeName(&host.widget), QString());
        // Cancel must give the same empty answer as the close box.
        whenShown([](frmShoplistRecipeSearch* d) { d->cmdCancel->click(); });
        QCOMPARE(frmShoplistRecipeSearch::GetRecipeName(&host.widget), QString());
        // The collapsed height is already set by the constructor, before any show.
        QCOMPARE(twips(2232), frmShoplistRecipeSearch().height());
    }
};

PANTROVA_TEST(TestFrmShoplistRecipeSearch)
#include "tst_frmshoplistrecipesearch.moc"
