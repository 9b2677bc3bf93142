#include "meals/rptMeals.h"
#include "platform/data/ado.h"
#include "reports/PantrovaReport.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QRegularExpression>
#include <QTest>

// The meals report ends each page with the footer every report of the suite prints: the
// notice, and "page n of m".
class TestMealsReport : public QObject {
    Q_OBJECT
private slots:
    void sharedFooter_data() {
        QTest::addColumn<int>("meals");
        QTest::addColumn<int>("minPages");
        QTest::newRow("one page") << 3 << 1;
        QTest::newRow("several pages") << 120 << 2;
    }
    void sharedFooter() {
        QFETCH(int, meals);
        QFETCH(int, minPages);
        TestEnv env;
        for (int i = 0; i < meals; ++i)
            env.cn().Execute(ado::Write::Import, "INSERT INTO Meal ([Name], [Dates], [Meal], [Category]) VALUES (?, ?, 'Dinner', 'Family')",
                             {QString("Meal %1").arg(i, 3, 10, QChar('0')), QString("2031-10-%1").arg(i % 28 + 1, 2, 10, QChar('0'))});
        rptMeals r;
        const QString html = r.ExportText(report::key_def_HTML);
        const int pages = int(html.count("class=\"t txtPageNumber\""));
        QVERIFY(pages >= minPages);
        // Each page: the notice, its number, "of", the count of pages.
        QCOMPARE(int(html.count(">" + PantrovaReport::NoticeText() + "</div>")), pages);
        QCOMPARE(int(html.count(QRegularExpression("class=\"t lblOf\"[^>]*>of</div>"))), pages);
        QCOMPARE(int(html.count(QRegularExpression(QString("class=\"t txtPageCount\"[^>]*>%1</div>").arg(pages)))), pages);
        for (int page = 1; page <= pages; ++page)
            QCOMPARE(int(html.count(QRegularExpression(QString("class=\"t txtPageNumber\"[^>]*>%1</div>").arg(page)))), 1);
        QVERIFY(!html.contains("lblPage\""));  // no bare number of its own
    }
};
PANTROVA_TEST(TestMealsReport)
#include "tst_mealsreport.moc"
