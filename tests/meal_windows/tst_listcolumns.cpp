#include "meals/frmMealSelect.h"
#include "meals/frmNewMealName.h"
#include "core/modConnection.h"
#include "platform/views/keyedlist.h"
#include "tests/support/columncheck.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QPointer>
#include <QTest>

namespace {

// Meal and category names as long as real ones: what a cut column hides first.
void fill() {
    for (const auto& [name, meal, category] :
         {std::tuple{"Thanksgiving Dinner with the Whole Family", "Dinner", "Holidays and Celebrations"},
          {"Brunch", "Lunch", "Weekend"}}) {
        modConnection::cnDatabase().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal ([Name],[Meal],[Category]) VALUES (?,?,?)"),
                                            {QString::fromLatin1(name), QString::fromLatin1(meal),
                                             QString::fromLatin1(category)});
    }
}

// Each list window opened as the user opens it; the window and its list.
using columncheck::Opened;
Opened open(const QString& window) {
    if (window == "Available Meals") {
        auto* w = new frmMealSelect;
        return {w, w->lvAvailableMeals};
    }
    if (window == "Meal Name") {
        auto* w = new frmNewMealName;
        return {w, w->lvMealList};
    }
    return {};
}

}  // namespace

class TestMealListColumns : public QObject {
    Q_OBJECT
private slots:
    // Every list window at the size it opens with shows each heading and cell whole, every
    // column inside the list.
    void listsShownWhole_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"Available Meals", "Meal Name"}) QTest::newRow(w) << QString::fromLatin1(w);
    }
    void listsShownWhole() {
        QFETCH(QString, window);
        TestEnv env;
        fill();
        const QStringList cuts = columncheck::OpenedCuts(open(window), window);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestMealListColumns)
#include "tst_listcolumns.moc"
