// The suite's reports on a small household: their HTML copies, the copy rule, and the data
// source they share.
#include "reports/dePantrova.h"
#include "catalog/rptInventoryWorksheet.h"
#include "coupons/rptCoupons.h"
#include "coupons/rptExpiredCoupons.h"
#include "lists/rptIsleList.h"
#include "options/rptMessage.h"
#include "catalog/rptProducts.h"
#include "catalog/rptStoreIsleListing.h"
#include "lists/rptStandard.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vberror.h"
#include "recipes/modRecipePrint.h"
#include "reporttestutil.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "spending/rptInventory.h"
#include "spending/rptListByIsle.h"
#include "tests/support/pdfwords.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

namespace {

const QString kPrevious = QStringLiteral("/reports/previous.htm");

void setSetting(const QString& name, const QString& value) {
    SettingsStore::setValue(QStringLiteral("Settings"), name, value);
}

// Prints one of the reports as its caller would.
void printReport(const QString& which) {
    if (which == QLatin1String("products")) {
        rptProducts r;
        QVERIFY(r.PrintReport(false));
    } else if (which == QLatin1String("coupons")) {
        rptCoupons r;
        QVERIFY(r.PrintReport(false));
    } else if (which == QLatin1String("message")) {
        // The title travels as a value, so its quote needs no care.
        dePantrova::Instance().cmMessages(QStringLiteral("Mom's Birthday"));
        rptMessage r;
        QVERIFY(r.PrintReport(false));
    } else if (which == QLatin1String("recipe")) {
        modRecipePrint::PrintPreview(QStringLiteral("Grandma's Banana Bread"), 1, QString());
    } else if (which == QLatin1String("standard")) {
        rptStandard r;
        QVERIFY(r.PrintReport(false));
        QVERIFY(r.IsUnloaded());
    } else if (which == QLatin1String("inventory")) {
        rptInventory r;
        QVERIFY(r.PrintReport(false));
    } else {
        QFAIL("unknown report");
    }
}

// Lines of two texts that differ, for a readable failure.
QString firstDifference(const QString& actual, const QString& expected) {
    const QStringList a = actual.split(QLatin1Char('\n')), e = expected.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(a.size(), e.size()); ++i)
        if (a.value(i) != e.value(i))
            return QStringLiteral("line %1:\n actual:   %2\n expected: %3").arg(i + 1).arg(a.value(i).left(300), e.value(i).left(300));
    return QString();
}

}  // namespace

class TestReportCopies : public QObject {
    Q_OBJECT
private slots:
    // Printing a report leaves its HTML copy in the report folder: rows, groups, order and
    // texts exactly as expected; the reprint command's path follows every copy but the recipe's.
    void copies_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("products") << "products" << "ProductList.htm" << true;
        QTest::newRow("coupons") << "coupons" << "CouponList.htm" << true;
        QTest::newRow("message") << "message" << "Message.htm" << true;
        QTest::newRow("recipe") << "recipe" << "Recipe.htm" << false;
        QTest::newRow("shopping list") << "standard" << "ShopListByCategory.htm" << true;
        QTest::newRow("inventory") << "inventory" << "Inventory.htm" << true;
    }
    void copies() {
        QFETCH(QString, which);
        QFETCH(QString, copy);
        QFETCH(bool, remembered);
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        QDir(env.folder()).mkpath(QStringLiteral("reports"));
        setSetting(QStringLiteral("REPORT_BACKUP_DIRECTORY"), env.folder() + QStringLiteral("/reports"));
        modGlobals::LastReportFile = env.folder() + kPrevious;
        // The copy is laid out on the printed sheet: Letter here, whatever the machine's default.
        reporttest::PrintCatcher catcher;

        printReport(which);

        const QString path = env.folder() + QStringLiteral("/reports/") + copy;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const QString actual = reporttest::readText(path);
        const QString expected = reporttest::readText(TestEnv::testData(QStringLiteral("reports/expected/") + copy));
        QVERIFY2(actual == expected, qPrintable(firstDifference(actual, expected)));
        QCOMPARE(modGlobals::LastReportFile, remembered ? path : env.folder() + kPrevious);
        // Nothing else lands in the report folder but the print job's own PDF file.
        const QStringList files = QDir(env.folder() + QStringLiteral("/reports")).entryList(QDir::Files);
        QCOMPARE(files.filter(QStringLiteral(".htm")), QStringList{copy});
        QVERIFY(env.boxes().isEmpty());
    }

    // The aisle listing keeps no copy; its HTML export shows the chosen store's current rows
    // by aisle in walking order, each aisle with its item categories.
    void storeIsleListing() {
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        dePantrova::Instance().cmStoreIsles_Grouping(QStringLiteral("Safeway"));
        rptStoreIsleListing r;
        const QString actual = r.ExportText(report::key_def_HTML);
        const QString expected = reporttest::readText(TestEnv::testData(QStringLiteral("reports/expected/StoreIsleListing.htm")));
        QVERIFY2(actual == expected, qPrintable(firstDifference(actual, expected)));
        QVERIFY(r.PrintReport(false));
        QVERIFY(!QFile::exists(env.folder() + QStringLiteral("/StoreIsleListing.htm")));
    }

    // Every report kind the suite prints ends each page with the one footer: the notice and
    // "n of m"; and money shows as money wherever a report shows an amount.
    void everyKindSharesTheFooter_data() {
        QTest::addColumn<QString>("which");
        for (const char* kind : {"products", "coupons", "expired", "standard", "by aisle", "aisle listing", "inventory",
                                 "worksheet", "message"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void everyKindSharesTheFooter() {
        QFETCH(QString, which);
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        std::unique_ptr<report::Report> r;
        if (which == QLatin1String("products")) r = std::make_unique<rptProducts>();
        if (which == QLatin1String("coupons")) r = std::make_unique<rptCoupons>();
        if (which == QLatin1String("expired")) r = std::make_unique<rptExpiredCoupons>();
        if (which == QLatin1String("standard")) r = std::make_unique<rptStandard>();
        if (which == QLatin1String("by aisle")) r = std::make_unique<rptListByIsle>(QStringLiteral("Safeway"));
        if (which == QLatin1String("aisle listing")) {
            dePantrova::Instance().cmStoreIsles_Grouping(QStringLiteral("Safeway"));
            r = std::make_unique<rptStoreIsleListing>();
        }
        if (which == QLatin1String("inventory")) r = std::make_unique<rptInventory>();
        if (which == QLatin1String("worksheet")) r = std::make_unique<rptInventoryWorksheet>();
        if (which == QLatin1String("message")) {
            dePantrova::Instance().cmMessages(QStringLiteral("Mom's Birthday"));
            r = std::make_unique<rptMessage>();
        }
        QVERIFY(r);
        const QString html = r->ExportText(report::key_def_HTML);
        const int pages = int(html.count(QStringLiteral("<div class=\"page\">")));
        QVERIFY(pages >= 1);
        QCOMPARE(int(html.count(QStringLiteral(">Printed with Pantrova, the household food manager</div>"))), pages);
        QCOMPARE(int(html.count(QStringLiteral("txtPageCount\" style=\""))), pages);
        QVERIFY(html.contains(QStringLiteral(">%1</div>\n<div class=\"t lblOf\"").arg(pages)));
        // Amounts: every value or cost field that holds a number shows a dollar amount.
        static const QRegularExpression amount(QStringLiteral("class=\"t (txtValue|txtCost|txtItemCost)\"[^>]*>([^<]*)<"));
        for (auto it = amount.globalMatch(html); it.hasNext();) {
            const QString shown = it.next().captured(2);
            if (shown.isEmpty() || shown == QLatin1String("Free")) continue;
            QVERIFY2(shown.startsWith(QLatin1Char('$')), qPrintable(which + ": " + shown));
        }
        if (which == QLatin1String("expired")) QVERIFY(html.contains(QStringLiteral(">$0.25</div>")));
        QVERIFY(env.boxes().isEmpty());
    }

    // A three-page coupon report leaves one copy that holds the whole report.
    void multiPageCopy() {
        TestEnv env;
        for (int i = 1; i <= 120; ++i)
            env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Value, Expiration, Quantity) "
                                            "VALUES ('Acme', ?, '0.50', 'Never', '1')"),
                             {QStringLiteral("Product %1").arg(i, 3, 10, QLatin1Char('0'))});
        reporttest::PrintCatcher catcher(env.folder() + QStringLiteral("/coupons.pdf"));
        rptCoupons r;
        QVERIFY(r.PrintReport(false));
        QCOMPARE(reporttest::pdfPageCount(catcher.pdf), 3);
        const QString html = reporttest::readText(env.folder() + QStringLiteral("/CouponList.htm"));
        QCOMPARE(html.count(QStringLiteral("<div class=\"page\">")), 3);
        QCOMPARE(html.count(QStringLiteral("class=\"t txtProduct\"")), 120);
        QVERIFY(html.contains(QStringLiteral(">Product 001<")) && html.contains(QStringLiteral(">Product 120<")));
        QCOMPARE(modGlobals::LastReportFile, env.folder() + QStringLiteral("/CouponList.htm"));
    }

    // A manufacturer whose coupons go on over a page break heads the new page again, as printed:
    // each page's first line under the page heading names the manufacturer its rows belong to.
    void couponGroupHeadsContinuedPage() {
        TestEnv env;
        for (const char* maker : {"Acme", "Bolt"})
            for (int i = 1; i <= 60; ++i)
                env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Value, Expiration, Quantity) "
                                                "VALUES (?, ?, '0.50', 'Never', '1')"),
                                 {QString::fromLatin1(maker), QStringLiteral("%1 item %2").arg(QLatin1String(maker)).arg(i)});
        reporttest::PrintCatcher catcher(env.folder() + QStringLiteral("/coupons.pdf"));
        rptCoupons r;
        QVERIFY(r.PrintReport(false));
        const QVector<pdfwords::Page> pages = pdfwords::Read(catcher.pdf);
        QStringList firstLines;
        for (const pdfwords::Page& page : pages) {
            // Below the page heading ("Coupon Listing" in its frame): the top-most line of the body.
            double headingBottom = 0;
            for (const pdfwords::Word& w : page.words)
                if (w.text == QLatin1String("Listing")) headingBottom = w.box.bottom();
            QVERIFY(headingBottom > 0);
            const pdfwords::Word* top = nullptr;
            for (const pdfwords::Word& w : page.words)
                if (w.box.top() > headingBottom + 4 && (!top || w.box.top() < top->box.top() - 0.5 ||
                                                        (std::abs(w.box.top() - top->box.top()) <= 0.5 && w.box.left() < top->box.left())))
                    top = &w;
            QVERIFY(top);
            firstLines << top->text;
        }
        QCOMPARE(firstLines, (QStringList{"Acme", "Acme", "Bolt", "Bolt"}));
        // Every row is printed once: the repeated headings take no row's place.
        int rows = 0;
        for (const pdfwords::Page& page : pages)
            for (const pdfwords::Word& w : page.words) rows += w.text == QLatin1String("item");
        QCOMPARE(rows, 120);
    }

    // Previewing and closing writes no copy; with REPORT_BACKUP off printing writes none.
    void noCopy_data() {
        QTest::addColumn<bool>("preview");
        QTest::newRow("preview") << true;
        QTest::newRow("backup off") << false;
    }
    void noCopy() {
        QFETCH(bool, preview);
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        modGlobals::LastReportFile = env.folder() + kPrevious;
        if (preview) {
            QWidget* window = (new rptProducts)->Show();
            QVERIFY(window);
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            setSetting(QStringLiteral("REPORT_BACKUP"), QStringLiteral("False"));
            rptProducts r;
            QVERIFY(r.PrintReport(false));
        }
        QVERIFY(!QFile::exists(env.folder() + QStringLiteral("/ProductList.htm")));
        QCOMPARE(modGlobals::LastReportFile, env.folder() + kPrevious);
    }

    // A copy that cannot be written (its folder is missing) is reported and the program goes on.
    void unwritableCopyFolder() {
        TestEnv env;
        setSetting(QStringLiteral("REPORT_BACKUP_DIRECTORY"), env.folder() + QStringLiteral("/no such folder"));
        reporttest::PrintCatcher catcher(env.folder() + QStringLiteral("/x.pdf"));
        rptInventory r;
        QVERIFY(!r.PrintReport(false));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QStringLiteral("Error: Path not found (Occurred in rptInventory.PrintReport)"));
    }

    // The reports that end the data source make the next report open it afresh, so a changed
    // DB_PATH takes effect; the product list leaves it open.
    void dataSourceReleasedOnEnd() {
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Value, Expiration) VALUES ('Acme', 'First', '1', 'Never')"));
        const QString second = env.folder() + QStringLiteral("/Second.mdb");
        QVERIFY(QFile::copy(env.dbPath(), second));
        {
            ado::Connection cn;
            cn.Open(ado::JetConnectionString(second));
            cn.Execute(ado::Write::Import, QStringLiteral("UPDATE Coupons SET Product = 'Second'"));
            cn.Close();
        }
        {
            rptCoupons r;
            QVERIFY(r.ExportText(report::key_def_Text).contains(QStringLiteral("First")));
        }
        QVERIFY(!dePantrova::IsLoaded());
        setSetting(QStringLiteral("DB_PATH"), second);
        {
            rptCoupons r;
            QVERIFY(r.ExportText(report::key_def_Text).contains(QStringLiteral("Second")));
        }
        {
            rptProducts r;
            r.ExportText(report::key_def_Text);
        }
        QVERIFY(dePantrova::IsLoaded());
        QCOMPARE(ado::DataSourceOf(dePantrova::Instance().ConnectionString()), second);
    }

    // The data source's commands: a parameter holding a quote is a value, not SQL; a
    // command that needs a value refuses to run without it.
    void commands() {
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        dePantrova& de = dePantrova::Instance();
        QCOMPARE(de.cmMessages(QStringLiteral("Mom's Birthday")).rowCount(), 1);
        QCOMPARE(de.cmMessages(QStringLiteral("x' OR '1'='1")).rowCount(), 0);
        QCOMPARE(de.cmShoppingList_Grouping().rowCount(), 6);
        QCOMPARE(de.cmInventory_Grouping().rowCount(), 4);  // bought after 1 January 1950
        QCOMPARE(de.cmExpiredCoupons_Grouping().rowCount(), 1);
        QCOMPARE(de.cmShoplistGeneric_Grouping(QStringLiteral("party")).rowCount(), 1);
        QCOMPARE(de.cmShoplistByIsle_Grouping(QStringLiteral("Safeway")).rowCount(), 5);
        QCOMPARE(de.cmStoreIsles_Grouping(QStringLiteral("Kroger")).rowCount(), 0);
        QCOMPARE(de.cmMeals().rowCount(), 0);
        QCOMPARE(de.cmRecipe().rowCount(), 0);
        QVERIFY(de.HasResult(QStringLiteral("cmMessages")));
        QVERIFY_THROWS_EXCEPTION(VbError, de.Run(QStringLiteral("cmMessages")));
        QVERIFY_THROWS_EXCEPTION(VbError, de.Run(QStringLiteral("cmNothing")));
        // A report bound to a command with a parameter reads the caller's last run.
        de.cmMessages(QStringLiteral("Freezer"));
        rptMessage r;
        QVERIFY(r.ExportText(report::key_def_Text).contains(QStringLiteral("Defrost the freezer.")));
    }

    // The shopping list: with INV_PROMPT on, No keeps the report loaded and writes no copy;
    // a print without recording (the fax) asks nothing and writes nothing.
    void standardListQuestions_data() {
        QTest::addColumn<bool>("noInventory");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("copied");
        QTest::newRow("asked, No") << false << int(vbNo) << false;
        QTest::newRow("asked, Yes") << false << int(vbYes) << true;
        QTest::newRow("fax print") << true << 0 << false;
    }
    void standardListQuestions() {
        QFETCH(bool, noInventory);
        QFETCH(int, answer);
        QFETCH(bool, copied);
        TestEnv env;
        reporttest::loadFixture(env, QStringLiteral("reports/household.sql"));
        setSetting(QStringLiteral("INV_PROMPT"), QStringLiteral("True"));
        if (answer) env.answer({answer});
        rptStandard r;
        r.NoInventory(noInventory);
        QVERIFY(r.PrintReport(false));
        QCOMPARE(QFile::exists(env.folder() + QStringLiteral("/ShopListByCategory.htm")), copied);
        QCOMPARE(r.IsUnloaded(), copied);
        if (noInventory) {
            QVERIFY(env.boxes().isEmpty());
        } else {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().at(0).text, QStringLiteral("Add items from this Shopping List to Inventory?"));
            QCOMPARE(env.boxes().at(0).title, QStringLiteral("Create Inventory"));
            QCOMPARE(env.boxes().at(0).style, int(vbYesNo + vbQuestion));
            QCOMPARE(modGlobals::MsgResult, answer);
        }
    }

    // The empty report that nothing opens still prints its one label.
    void isleList() {
        TestEnv env;
        rptIsleList r;
        QCOMPARE(r.Caption, QStringLiteral("DataReport1"));
        QCOMPARE(r.ExportText(report::key_def_Text), QStringLiteral("Label1\n"));
    }
};
PANTROVA_TEST(TestReportCopies)
#include "tst_copies.moc"
