// Product Detail saves only what its user changed: a change made meanwhile by another window or
// another program is kept, a field changed in both places is asked about, a product deleted
// meanwhile is told; a save not made keeps the window open as typed.
#include "catalog/frmProductDetail.h"
#include "platform/data/ado.h"
#include "platform/windows/msgbox.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using elsewhere::By;

namespace {

// Product 4 is the one opened and edited; product 5 is a bystander whose row must come out
// unchanged. The IDs are given outright so that the tests can name the rows in SQL and to
// DisplayProduct.
void fixture(TestEnv& env) {
    env.exec("INSERT INTO Manufacturer (Name) VALUES ('Dairy Co')");
    env.exec("INSERT INTO Product (ID, Name, Manufacturer, Size, Category, lookout, Cost) VALUES "
             "(4, 'Milk', 'Dairy Co', '1 gal', 'Dairy', 0, 1), (5, 'Butter', 'Dairy Co', '1 lb', 'Dairy', 1, 4.25)");
}

// Name|Manufacturer|Size|Category|Cost|lookout of a product, or "gone".
QString product(TestEnv& env, qint64 id) {
    ado::Recordset rs;
    rs.Open("SELECT Name, Manufacturer, Size, Category, Cost, lookout FROM Product WHERE ID = ?", env.cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {id});
    if (rs.isEOF()) return "gone";
    // QString::number drops trailing zeros, so a cost stored as 2.50 reads "2.5" and 3.00 reads
    // "3"; the expected strings have to be written that way.
    return QStringList{rs.TextOrEmpty("Name"), rs.TextOrEmpty("Manufacturer"), rs.TextOrEmpty("Size"),
                       rs.TextOrEmpty("Category"), QString::number(rs.Double("Cost")), QString::number(rs.Long("lookout"))}
        .join('|');
}

// "Name=Skim Milk;Cost=3;Size=2 gal;lookout=1" typed into the window.
void type(frmProductDetail* d, const QString& typed) {
    for (const QString& pair : typed.split(';', Qt::SkipEmptyParts)) {
        // The value is everything after the first equals sign, so it may contain one itself. Empty
        // parts are skipped above, so an empty string types nothing.
        const QString field = pair.section('=', 0, 0), value = pair.section('=', 1);
        if (field == "Name") d->txtProductName->setText(value);
        else if (field == "Cost") d->txtCost->setText(value);
        else if (field == "Size") d->cboSize->setEditText(value);
        else if (field == "Category") d->cboCategory->setEditText(value);
        else if (field == "lookout") d->chkLookoutItem->setChecked(value == "1");
    }
}

// Joined titles of the recorded boxes: an empty result means that no box came up, and an
// unexpected second box spoils the comparison too.
QString titles(TestEnv& env) {
    QStringList out;
    for (const MessageBoxRecord& b : env.boxes()) out << b.title;
    return out.join(',');
}

}  // namespace

class TestProductDetailSave : public QObject {
    Q_OBJECT
private slots:
    void saveAfterChangeElsewhere_data() {
        QTest::addColumn<By>("by");
        QTest::addColumn<QString>("elsewhere");  // run between the display and OK
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("stored");  // product 4 afterwards
        QTest::addColumn<bool>("saved");      // the window closed
        // Each case runs once per kind of writer, so the nine cases below make 18 rows; the row
        // name is built from both the case and the writer.
        for (By by : {By::Window, By::Program}) {
            auto add = [&](const char* name, const char* sql, const char* typed, int answer, const char* asked,
                           const char* stored, bool saved) {
                QTest::newRow(elsewhere::rowName(name, by)) << by << QString(sql) << QString(typed) << answer
                                                            << QString(asked) << QString(stored) << saved;
            };
            // Different fields changed on each side merge without a question: Name and Cost come
            // from the other writer, Size from the window.
            add("name and cost elsewhere, size here",
                "UPDATE Product SET Name = 'Whole Milk', Cost = 2.50 WHERE ID = 4", "Size=2 gal", vbNo, "",
                "Whole Milk|Dairy Co|2 gal|Dairy|2.5|0", true);
            // "$3.00" as typed must end up as the number 3 in the Cost column.
            add("name elsewhere, cost here", "UPDATE Product SET Name = 'Whole Milk' WHERE ID = 4", "Cost=$3.00", vbNo,
                "", "Whole Milk|Dairy Co|1 gal|Dairy|3|0", true);
            add("category elsewhere, look-out here", "UPDATE Product SET Category = 'Drinks' WHERE ID = 4", "lookout=1",
                vbNo, "", "Milk|Dairy Co|1 gal|Drinks|1|1", true);
            // With nothing typed, OK must not write back the values the window loaded, or Milk and
            // 1 would replace Whole Milk and 2.5.
            add("nothing changed here", "UPDATE Product SET Name = 'Whole Milk', Cost = 2.50 WHERE ID = 4", "", vbNo, "",
                "Whole Milk|Dairy Co|1 gal|Dairy|2.5|0", true);
            // One field changed on both sides raises the question. No leaves the other writer's
            // 2.5 stored and the window open; Yes, in the next case, stores 3 and closes it.
            add("cost in both places, No", "UPDATE Product SET Cost = 2.50 WHERE ID = 4", "Cost=3", vbNo,
                "Product Changed", "Milk|Dairy Co|1 gal|Dairy|2.5|0", false);
            add("cost in both places, Yes", "UPDATE Product SET Cost = 2.50 WHERE ID = 4", "Cost=3", vbYes,
                "Product Changed", "Milk|Dairy Co|1 gal|Dairy|3|0", true);
            add("renamed in both places, No", "UPDATE Product SET Name = 'Whole Milk' WHERE ID = 4", "Name=Skim Milk",
                vbNo, "Product Changed", "Whole Milk|Dairy Co|1 gal|Dairy|1|0", false);
            add("deleted elsewhere", "DELETE FROM Product WHERE ID = 4", "Cost=3", vbOK, "Product Not Found", "gone",
                false);
            // A second product called Milk is no conflict: no question comes, and row 4 still gets
            // its new cost.
            add("products added elsewhere", "INSERT INTO Product (Name, Manufacturer, Cost) VALUES ('Milk', 'Farm', 2)",
                "Cost=3", vbNo, "", "Milk|Dairy Co|1 gal|Dairy|3|0", true);
        }
    }
    void saveAfterChangeElsewhere() {
        QFETCH(By, by);
        QFETCH(QString, elsewhere);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(QString, stored);
        QFETCH(bool, saved);
        TestEnv env;
        fixture(env);
        // The guarded pointer turns null if closing deletes the window, so the checks after OK can
        // still ask about it.
        QPointer<frmProductDetail> d = frmProductDetail::DisplayProduct(4);
        QVERIFY(d);
        // This has to come after the window has loaded the product and before OK. Any earlier, the
        // window would just display the new values and there would be no conflict.
        elsewhere::change(env, by, elsewhere);
        type(d, typed);
        const QString costShown = d->txtCost->text(), nameShown = d->txtProductName->text();
        env.clearBoxes();
        env.answer({answer});
        d->cmdOK_Click();
        QCOMPARE(titles(env), asked);
        QCOMPARE(product(env, 4), stored);
        QCOMPARE(product(env, 5), QString("Butter|Dairy Co|1 lb|Dairy|4.25|1"));  // never touched
        // Catches a save that inserts instead of updating. Each name product 4 can have contains
        // Milk, so the count is 1, or 2 when the other writer added its own Milk, or 0 after the
        // delete.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Product WHERE Name LIKE '%Milk%'").toInt(),
                 stored == "gone" ? 0 : elsewhere.startsWith("INSERT") ? 2 : 1);
        QCOMPARE(!d || !d->isVisible(), saved);
        // d cannot be null in here: a null d counts as closed, and the comparison above would have
        // failed and returned.
        if (!saved) {
            // The window keeps what the user typed, and a second OK asks again.
            QCOMPARE(d->txtCost->text(), costShown);
            QCOMPARE(d->txtProductName->text(), nameShown);
            d->close();
        }
        // Delivers pending deleteLater calls now, while env still exists, instead of at some later
        // return to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The question names the product as shown and what is stored now.
    void questionNamesTheChange() {
        TestEnv env;
        fixture(env);
        QPointer<frmProductDetail> d = frmProductDetail::DisplayProduct(4);
        QVERIFY(d);
        elsewhere::change(env, By::Program, "UPDATE Product SET Cost = 2.5 WHERE ID = 4");
        d->txtCost->setText("3");
        env.clearBoxes();
        // No keeps the window open, so d is still there to be closed at the end.
        env.answer({vbNo});
        d->cmdOK_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text,
                 QString("The product Milk was changed in another window or program since this window opened it (Cost "
                         "is now 2.5).\n\nDo you want to replace those changes with the product in this window?"));
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
PANTROVA_TEST(TestProductDetailSave)
#include "tst_productdetailsave.moc"
