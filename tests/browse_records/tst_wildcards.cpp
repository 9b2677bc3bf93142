#include "browse/clsDrinks.h"
#include "browse/modRecipeBrowse.h"
#include "browse/modShoplistRecipeSearch.h"
#include "catalog/clsProduct.h"
#include "coupons/clsCoupon.h"
#include "lists/clsShopList.h"
#include "platform/data/ado.h"
#include "recipes/clsRecCategory.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using fixture::Recipe;

namespace {

// Each search's table holds a plain row and one row for each of the three characters; the
// row holding the character comes last, so a search whose pattern let it through as a
// wildcard (or returned its first row) shows the plain row too.
const QStringList Texts = {"Plain", "50% Off", "Snake_Case", "Back\\Slash"};

void fill(TestEnv& env) {
    for (const QString& text : Texts) {
        Recipe r{QStringLiteral("Title ") + text};
        r.style = text;
        r.instructions = QStringLiteral("Stir ") + text;
        r.ingredients = {text};
        fixture::addRecipe(r);
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList (Name, ItemName, IsCurrent) VALUES (?, ?, 1)"),
                         {QStringLiteral("List ") + text, text});
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size) VALUES ('Acme', ?, '')"), {text});
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product) VALUES ('Acme', ?)"), {text});
    }
}

// What each LIKE search of the suite finds for the text, as the texts of its rows.
QStringList search(const QString& which, const QString& text) {
    using modShoplistRecipeSearch::Where;
    QStringList found;
    const auto recipes = [&](Where where) {
        for (const QString& title : modShoplistRecipeSearch::Titles(modShoplistRecipeSearch::Build(where, text, false, false)))
            found << title.mid(6);
    };
    if (which == "list editor: title") recipes(Where::Title);
    if (which == "list editor: category") recipes(Where::Category);
    if (which == "list editor: directions") recipes(Where::Directions);
    if (which == "list editor: ingredients") recipes(Where::Ingredients);
    if (which == "drinks category") {
        clsDrinks drinks;
        drinks.OpenCategory(text);
        for (; !drinks.dbEOF(); drinks.MoveNext()) found << drinks.Title().mid(6);
    }
    if (which == "recipe list by category")
        for (const auto& row : modRecipeBrowse::ByCategory(text)) found << row.title.mid(6);
    if (which == "recipes filed under a category")
        for (int n = 0; n < clsRecCategory::CountRecipesFiledUnder(text); ++n) found << QStringLiteral("#");
    if (which == "list items")
        for (const auto& row : clsShopList::SearchItems(text, false)) found << row.listName.mid(5);
    if (which == "products")
        for (const auto& row : clsProduct::Listing(text, clsProduct::ListingFilter::None)) found << row.name;
    if (which == "first coupon") {
        clsCoupon::ListRow row;
        if (clsCoupon::FirstCouponContaining(text, row)) found << row.product;
    }
    return found;
}

}  // namespace

class TestWildcards : public QObject {
    Q_OBJECT
private slots:
    // "%", "_" and "\" typed into a search find only the rows that hold them.
    void likeSearchesTakeWildcardsLiterally_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QStringList searches = {"list editor: title", "list editor: category", "list editor: directions",
                                      "list editor: ingredients", "drinks category", "recipe list by category",
                                      "list items", "products", "first coupon"};
        for (const QString& which : searches)
            for (int i = 1; i < Texts.size(); ++i) {
                const QString needle = Texts.at(i).contains('%') ? "%" : Texts.at(i).contains('_') ? "_" : "\\";
                QTest::newRow(qPrintable(which + " " + needle)) << which << needle << QStringList{Texts.at(i)};
            }
        for (const char* needle : {"%", "_", "\\"})
            QTest::newRow(qPrintable(QStringLiteral("recipes filed under a category ") + needle))
                << "recipes filed under a category" << QString(needle) << QStringList{"#"};
    }
    void likeSearchesTakeWildcardsLiterally() {
        QFETCH(QString, which);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        TestEnv env;
        fill(env);
        QCOMPARE(search(which, text), expected);
        // The plain text still finds its row: the escaping takes nothing else literally.
        if (which != "recipes filed under a category") QVERIFY(search(which, "lai").contains("Plain"));
    }
};

PANTROVA_TEST(TestWildcards)
#include "tst_wildcards.moc"
