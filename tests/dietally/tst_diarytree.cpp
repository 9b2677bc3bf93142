/*
 * Checks how clsMealItems turns stored days and foods into the flat list of nodes for the diary
 * tree, and how it reads a node's tag back into a kind and an ID. Tests that need stored data
 * create a TestEnv and then a Diary, insert days and foods, and compare the whole node list as
 * text lines. Parents are named by key, so the order of the lines matters as well as their
 * content. The tests of date texts and tags work on strings alone and open no database.
 */
#include "dietally/clsMealItems.h"
#include "dietally/modGlobals.h"
#include "dietally/modStartup.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using namespace dietally;

namespace {
// Borrows the environment, so it must be declared after it: locals are destroyed in reverse order,
// and the databases then close first.
struct Diary {
    explicit Diary(TestEnv& env) {
        Database::CreateFromSql(env.folder() + "/QPItems.mdb", Database::QpItemsSql());
        ok = OpenDatabases(env.folder());
    }
    ~Diary() { CloseDatabases(); }
    qint64 day(const QString& iso) {
        cnItems().Execute(ado::Write::Import, QStringLiteral("INSERT INTO DailyInfo (InfoDate, DailyTotal) VALUES (?, 20)"), {iso});
        return cnItems().LastInsertId();
    }
    // Returns the entry's ID because it forms part of the node's key and tag. The copied flag is
    // stored in ItemPVSynch.
    qint64 food(qint64 dayId, const QString& meal, const QString& name, bool copied = false) {
        cnItems().Execute(ado::Write::Import, QStringLiteral("INSERT INTO ItemData (ItemName, DailyInfoID, DailyMeal, ItemCalories, "
                                         "ItemFat, ItemFiber, ItemPVSynch) VALUES (?, ?, ?, 100, 1, 0, ?)"),
                          {name, dayId, meal, copied ? 1 : 0});
        return cnItems().LastInsertId();
    }
    bool ok = false;
};

// "kind|parent|key|text|tag|image" per node, for one comparison of the whole table.
QStringList rows(const QList<DiaryNode>& nodes) {
    QStringList out;
    for (const DiaryNode& n : nodes)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(int(n.kind)).arg(n.parentKey, n.key, n.text, n.tag, n.imageKey);
    return out;
}
// Builds the five lines a day has even without foods: the date at the root, with the date as both
// key and tag, then its four meals in fixed order. A meal's key is, for example,
// 2026-03-02::Lunch, while its tag is just Lunch.
QStringList dayRows(const QString& iso, const QString& text) {
    QStringList out{QStringLiteral("0||%1|%2|%1|Date").arg(iso, text)};
    for (const char* meal : {"Breakfast", "Lunch", "Dinner", "Snack"})
        out << QStringLiteral("1|%1|%1::%2|%2|%2|MealItem").arg(iso, QString::fromLatin1(meal));
    return out;
}
}  // namespace

class TestDietallyDiaryTree : public QObject {
    Q_OBJECT
private slots:
    void emptyDiaryGivesNoNodes() {
        TestEnv env;
        Diary diary(env);
        QVERIFY(diary.ok);
        QVERIFY(clsMealItems::ExistingNodes(TreeFoods::All).isEmpty());
    }

    // Days in date order whatever order they were stored in; one food twice at one meal gets
    // two nodes told apart by the entry's ID; copied foods only where all are shown.
    void nodeTable_data() {
        // The enum travels as a plain int, a type Qt Test can already store and print, and is cast
        // back for the call.
        QTest::addColumn<int>("foods");
        QTest::newRow("tvItems") << int(TreeFoods::All);
        QTest::newRow("tvExportItems") << int(TreeFoods::NotCopied);
        QTest::newRow("other tree") << int(TreeFoods::None);
    }
    void nodeTable() {
        QFETCH(int, foods);
        TestEnv env;
        Diary diary(env);
        // Stored before the earlier day on purpose, so insertion order and date order differ.
        const qint64 later = diary.day("2026-03-02");
        diary.day("2026-02-28");  // a day without foods
        const qint64 a = diary.food(later, "Lunch", "Baker's bread");
        const qint64 b = diary.food(later, "Lunch", "Baker's bread");
        const qint64 c = diary.food(later, "Snack", "Apple", true);
        QStringList expected = dayRows("2026-02-28", "Saturday, Feb 28 2026") + dayRows("2026-03-02", "Monday, Mar 2 2026");
        // The key ends in the entry's ID, which keeps the two equal lunch foods apart. The first
        // arg call fills meal and name and leaves the third placeholder for the ID.
        const QString item = QStringLiteral("2|2026-03-02::%1|2026-03-02::%1::%2::%3|%2|ID::%3|FoodItem");
        if (foods != int(TreeFoods::None)) {
            expected << item.arg("Lunch", "Baker's bread").arg(a) << item.arg("Lunch", "Baker's bread").arg(b);
            if (foods == int(TreeFoods::All)) expected << item.arg("Snack", "Apple").arg(c);
        }
        QCOMPARE(rows(clsMealItems::ExistingNodes(TreeFoods(foods))), expected);
        QCOMPARE(env.boxes().size(), 0);
    }

    // A day's foods are loaded right after its own meals, before the next day. The unknown meal
    // therefore leaves the first day's five nodes in the result, and 2026-03-03 is not reached.
    void aFoodOfNoMealStopsTheLoadingWithTheReport() {
        TestEnv env;
        Diary diary(env);
        const qint64 d = diary.day("2026-03-02");
        diary.food(d, "Brunch", "Apple");
        diary.day("2026-03-03");
        const QStringList got = rows(clsMealItems::ExistingNodes(TreeFoods::All));
        QCOMPARE(got, dayRows("2026-03-02", "Monday, Mar 2 2026"));
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().first().text.endsWith(" (Occurred in LoadExistingItems)"));
    }

    // Split at the double colons, the text gives two dates, an empty part, 2026-01-07 and another
    // empty part. Reading ends at the first empty one, so 2026-01-07 gets no nodes.
    void datesTextStopsAtTheFirstEmptyPart() {
        QCOMPARE(rows(clsMealItems::DatesNodes("2026-01-05::2026-01-06::::2026-01-07::")),
                 dayRows("2026-01-05", "Monday, Jan 5 2026") + dayRows("2026-01-06", "Tuesday, Jan 6 2026"));
    }

    void kindAndIdOfTags_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("id");
        QTest::newRow("date") << "2026-01-05" << int(DiaryNode::Date) << qint64(0);
        QTest::newRow("meal") << "Dinner" << int(DiaryNode::Meal) << qint64(0);
        // 4294967300 is 2^32 + 4, so an ID cut to 32 bits would come back as 4.
        QTest::newRow("stored food past 16 bits") << "ID::4294967300" << int(DiaryNode::Item) << qint64(4294967300);
        // An empty tag falls into the item kind, and ID 0 tells it from a stored food.
        QTest::newRow("no tag") << "" << int(DiaryNode::Item) << qint64(0);
    }
    void kindAndIdOfTags() {
        QFETCH(QString, tag);
        QFETCH(int, kind);
        QFETCH(qint64, id);
        QCOMPARE(int(clsMealItems::KindOfTag(tag)), kind);
        QCOMPARE(clsMealItems::IdOfTag(tag), id);
    }
};
PANTROVA_TEST(TestDietallyDiaryTree)
#include "tst_diarytree.moc"
