/*
 * Checks how recipe centre pages are read and its addresses built, on page text made up here, with
 * no web access. Home is the page that both address builders take their session values from, and
 * card() builds result entries for ReadEntries. The data rows cover the edges: keys that are
 * absent or cut off, more entries than are returned, and fields that are too short or missing.
 */
#include "exchange/modRecipeCenter.h"
#include "tests/support/testregistry.h"

#include <QTest>

namespace {
// One entry laid out as the recipe centre's result pages are.
QString card(const QString& title, const QString& prep, const QString& cook, const QString& description,
             const QString& number) {
    // The texts around the values, such as "PT:", "CT:" and "RecID=", are what the reader has to
    // find; a change here changes what the entry tests prove.
    return QStringLiteral("<!-- Mini Recipe Card Begin -->\n<tr><td>PT:") + prep +
           QStringLiteral("/</td><td><img src=\"pixel.gif\" a=1>x:::::") + description +
           QStringLiteral("</td><td>CT:") + cook + QStringLiteral("</td><a MLID=1>") + title +
           QStringLiteral("</a><a href=\"x.asp?RecID=") + number + QStringLiteral("&y\">\n");
}
// The key stands here as "uid=" but is asked for as "UID=", so letter case must not matter. The
// second key is spelled WSDI in the page, while the addresses carry its value as WSID.
const QString Home = QStringLiteral("<a href=\"/go.asp?uid=AB12&x=1\">x</a><a href=\"/b.asp?WSDI=W9&z\">");
}  // namespace

class TestRecipeCenter : public QObject {
    Q_OBJECT
private slots:
    void addresses() {
        // SearchText carries the whole text percent-encoded. SearchParsed keeps just "cheese" from
        // it, followed by two encoded asterisks.
        QCOMPARE(modRecipeCenter::SearchUrl(QStringLiteral("http://search.test"), Home, 11, QStringLiteral("mac & cheese #1")),
                 QStringLiteral("http://search.test/SearchResults.asp?CID=62039174&RID=0&SEC=HP&UID=AB12&WSID=W9&BRID=0"
                                "&SearchParsed=cheese%2A%2A&Action=Get&StartRec=11&SearchNumber=2&qu=&SearchPaging="
                                "DisplayResults&SearchType=Public&dietexclusions=&SearchText=mac%20%26%20cheese%20%231"));
        // The ampersand in "a&b" has to become %26, or it would end the SearchText parameter after
        // "a".
        QCOMPARE(modRecipeCenter::RecipeCardUrl(QStringLiteral("http://site.test"), Home, QStringLiteral("4711"),
                                                QStringLiteral("a&b")),
                 QStringLiteral("http://site.test/RecipeCard/Default.asp?CID=62039174&RID=0&WSID=W9&UID=AB12&IndexID=0"
                                "&NumRec=9&RecID=4711&PRIV=N&SearchText=a%26b&BrowseText=&SearchType=Public"
                                "&dietexclusions=&Referrer=Search"));
    }

    void sessionValues_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("uid");
        QTest::newRow("found") << Home << "AB12";
        QTest::newRow("no key") << "<html></html>" << "";
        // The ampersand comes after 50 characters, beyond the 40 that the test allows, so the
        // value counts as not found and is not returned cut short.
        QTest::newRow("no ampersand in window") << QString("UID=" + QString(50, 'a') + "&") << "";
        QTest::newRow("key at the end") << "xx UID=" << "";
    }
    void sessionValues() {
        QFETCH(QString, page);
        QFETCH(QString, uid);
        QCOMPARE(modRecipeCenter::ReadSessionValue(page, QStringLiteral("UID="), 40), uid);
    }

    void entries_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("first");  // title, prep, cook, description, number
        QString three = "<html>head";
        // The no-break space entity in the preparation time must come back as a plain blank:
        // "1&nbsp;hr" is read as "1 hr".
        for (int i = 1; i <= 3; ++i)
            three += card(QStringLiteral("Pie %1").arg(i), "1&nbsp;hr", "45 mins", "A lovely pie.", QStringLiteral("90%1").arg(i));
        QString eleven;
        for (int i = 1; i <= 11; ++i) eleven += card("T", "20 min", "5 min", "D", "1");
        QTest::newRow("three") << three << 3 << QStringList{"Pie 1", "1 hr", "45 mins", "A lovely pie.", "901"};
        QTest::newRow("none") << "<html>No recipes found</html>" << 0 << QStringList();
        QTest::newRow("eleven give ten") << eleven << 10 << QStringList{"T", "20 min", "5 min", "D", "1"};
        // "5m" and an empty time become N/A, while "5 min" in the row above is kept. The recipe
        // number keeps its digits only, so "12a3" gives "123".
        QTest::newRow("short times are N/A") << card("Soup", "5m", "", "Hot", "12a3") << 1
                                             << QStringList{"Soup", "N/A", "N/A", "Hot", "123"};
        // The marker in small letters still starts an entry. Times whose key is absent stay empty
        // and do not become N/A.
        QTest::newRow("missing keys give empty fields")
            << QString("<!-- mini recipe card begin -->nothing here at all") << 1 << QStringList{"", "", "", "", ""};
    }
    void entries() {
        QFETCH(QString, page);
        QFETCH(int, count);
        QFETCH(QStringList, first);
        const auto entries = modRecipeCenter::ReadEntries(page);
        QCOMPARE(entries.size(), count);
        // The list is empty in this case, and first() must not be called on an empty list.
        if (count == 0) return;
        const auto& e = entries.first();
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE((QStringList{e.title, e.prep, e.cook, e.description, e.recipeNumber}), first);
    }
};

PANTROVA_TEST(TestRecipeCenter)
#include "tst_recipecenter.moc"
