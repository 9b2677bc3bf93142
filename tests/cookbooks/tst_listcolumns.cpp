#include "recipes/frmAllCookBooks.h"
#include "recipes/frmNewCookbook.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "tests/support/columncheck.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QPointer>
#include <QTabWidget>
#include <QTest>

using fixture::Recipe;

namespace {

// Cookbook and specialty names as long as real ones: what a cut column hides first.
void fill(TestEnv& env) {
    SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
    env.exec("INSERT INTO CookBook (Name, Specialty) VALUES ('Grandmother''s Holiday Favourites', 'None'), "
             "('Roma', 'Traditional Southern Italian'), ('Desserts', 'None')");
    for (int i = 1; i <= 12; ++i)
        fixture::addRecipe(Recipe{QStringLiteral("Cookie %1").arg(i), "Desserts", "Grandmother's Holiday Favourites", {},
                                  i % 2});
}

// Each list window opened as the user opens it; the window and its list.
using columncheck::Opened;
Opened open(const QString& window) {
    if (window.startsWith("CookBook List")) {
        auto* w = new frmAllCookBooks;
        const bool specialties = window.endsWith("specialties");
        w->SSTab1->setCurrentIndex(specialties ? 1 : 0);
        return {w, specialties ? w->lvSpecialtyCookbooks : w->lvAllCookbooks};
    }
    if (window == "Cookbooks") {
        auto* w = new frmNewCookbook;
        return {w, w->lvCookbooks};
    }
    return {};
}

}  // namespace

class TestCookbookListColumns : public QObject {
    Q_OBJECT
private slots:
    // Every list window at the size it opens with shows each heading and cell whole, every
    // column inside the list.
    void listsShownWhole_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"CookBook List, all", "CookBook List, specialties", "Cookbooks"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void listsShownWhole() {
        QFETCH(QString, window);
        TestEnv env;
        fill(env);
        const QStringList cuts = columncheck::OpenedCuts(open(window), window);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestCookbookListColumns)
#include "tst_listcolumns.moc"
