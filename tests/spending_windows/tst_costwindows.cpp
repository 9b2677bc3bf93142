/*
 * Drives the cost and spending windows through their public widgets and click handlers, then
 * checks labels, charts, saved files and message boxes. Tests seed products and purchases first,
 * since the windows read them from the database. A modal window blocks its caller, so whenModal is
 * given the user's steps before the call that opens it; other windows are created and driven in
 * line. Handlers such as cmdSelect_Click and ValidateSelection are called directly in place of
 * mouse and focus events, and shot() is called at points where a window is worth seeing.
 */
#include "core/clsRegistry.h"
#include "core/modConvert.h"
#include "core/modGlobals.h"
#include "platform/input/datebox.h"
#include "platform/files/filedialog.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "spending/frmItemPriceHistory.h"
#include "spending/frmProductCostHistory.h"
#include "spending/frmProductCostSelect.h"
#include "spending/frmProductSpending.h"
#include "spending/frmRecipeCostInformation.h"
#include "tests/spending_windows/windowfixture.h"
#include "ui/modBarcodeDrawing.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSet>
#include <QPushButton>
#include <QTabWidget>
#include <QValueAxis>
#include <QXYSeries>

using namespace spendfixture;
using namespace windowfixture;

namespace {
// Compared as a whole with the notice in neverBought, so a change of wording in the window has to
// be made here too.
const QString kNoData =
    "There is no data either matching the Product that you selected, the Date range that you selected or both. "
    "Either widen your date range or select a different Product.";

// Chooses manufacturer, product and store as a user would, each box checked as the focus leaves it.
void choose(frmProductCostHistory& w, const QString& manufacturer, const QString& product, const QString& store) {
    // The order counts: the manufacturer is checked before the product is entered, because the
    // product box offers that manufacturer's products. Setting the text from code doesn't move the
    // focus, so the two checks are called by hand.
    w.cboManufacturer->setEditText(manufacturer);
    w.cboManufacturer_Validate();
    w.cboItem->setEditText(product);
    w.cboStore->setEditText(store);
    w.ValidateSelection();
}
}  // namespace

class TestCostWindows : public QObject {
    Q_OBJECT
private slots:
    // ---- the lowest-cost store picker
    void costSelect() {
        // Five purchases, three rows expected. The one that cost 0 and the one without a store are
        // left out. Both "flour" and "Flour" are found for the name "Flour", whoever makes them.
        TestEnv env;
        const qint64 lower = productWithId(env, 40000, "flour", "Acme");
        const qint64 upper = productWithId(env, 17, "Flour", "Mill's");
        spend(env, upper, QDate(2026, 1, 1), 1.5, "Corner Shop");
        spend(env, lower, QDate(2026, 1, 2), 1.75, "Trader Joe's");
        spend(env, lower, QDate(2026, 1, 3), 1.95, "Trader Joe's");
        spend(env, lower, QDate(2026, 1, 3), 0.0, "Trader Joe's");
        spend(env, lower, QDate(2026, 1, 3), 0.5, "");
        QStringList texts, bold, costs;
        // Runs while GetLowCostStore is still waiting for its window to close. What it gathers
        // goes into the lists declared outside, so it can be compared after that call has
        // returned.
        whenModal<frmProductCostSelect>([&](frmProductCostSelect* w) {
            KeyedList* list = w->lvItemList;
            for (int i = 1; i <= list->ListItems().Count(); ++i) {
                ListItem* row = list->ListItems().Item(i);
                texts << row->Text() + "@" + row->SubItems(2);
                costs << row->SubItems(3);
                if (row->Bold()) bold << row->Text() + "@" + row->SubItems(3);
            }
            QCOMPARE(list->ColumnHeaders().Item(1)->Icon().toString(), QString("Dsc"));
            shot(w, "costselect");
            // Ticking a second row unticks the first.
            ListItem* first = list->ListItems().Item(1);
            ListItem* second = list->ListItems().Item(2);
            // The handler gets the row just ticked and clears the tick on the other one. The first
            // row is ticked again at the end, so the answer must come from Corner Shop and not
            // from the row ticked in between.
            first->SetChecked(true);
            w->lvItemList_ItemCheck(first);
            second->SetChecked(true);
            w->lvItemList_ItemCheck(second);
            QVERIFY(!first->Checked());
            first->SetChecked(true);
            w->lvItemList_ItemCheck(first);
            w->cmdSelect_Click();
        });
        const QString answer = frmProductCostSelect::GetLowCostStore("Flour", nullptr);
        QCOMPARE(texts, QStringList({"Flour@Corner Shop", "flour@Trader Joe's", "flour@Trader Joe's"}));
        // Rows run from cheapest to dearest. The leading zero gives amounts below 100 dollars the
        // same number of digits, so sorting them as text gives the same order as sorting them as
        // numbers: "$02.00" comes before "$10.00", while "$2.00" would come after it.
        QCOMPARE(costs, QStringList({"$01.50", "$01.75", "$01.95"}));
        QCOMPARE(bold, QStringList({"Flour@$01.50"}));
        // The answer joins store, product ID and cost with "::". The cost has no dollar sign or
        // leading zero here, unlike in the list. ID 17 is the "Flour" by Mill's, the product
        // behind the row that was ticked.
        QCOMPARE(answer, QString("Corner Shop::17::1.50"));
        QVERIFY(modGlobals::Registry().ShowCostAlternative());
    }

    void costSelectCancel_data() {
        QTest::addColumn<bool>("suppress");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("answer");
        // All four cases give an empty answer, by different ways: Cancel drops a row that is
        // ticked, and Select with no tick has nothing to return. The check box is kept whichever
        // button closes the window, so ShowCostAlternative turns false in both rows that tick it.
        QTest::newRow("Cancel with a row ticked") << false << false << "";
        QTest::newRow("box ticked, Cancel") << true << false << "";
        QTest::newRow("Select with nothing ticked") << false << true << "";
        QTest::newRow("box ticked, Select") << true << true << "";
    }
    void costSelectCancel() {
        QFETCH(bool, suppress);
        QFETCH(bool, select);
        QFETCH(QString, answer);
        TestEnv env;
        const qint64 id = product(env, "Flour", "Acme");
        spend(env, id, QDate(2026, 1, 1), 1.5, "Corner Shop");
        whenModal<frmProductCostSelect>([&](frmProductCostSelect* w) {
            w->chkSupressCostSelection->setChecked(suppress);
            // Select is pressed without touching the list; a row is ticked only on the way to
            // Cancel, to show that the tick is ignored.
            if (select) {
                w->cmdSelect_Click();
                return;
            }
            w->lvItemList->ListItems().Item(1)->SetChecked(true);
            w->cmdCancel_Click();
        });
        QCOMPARE(frmProductCostSelect::GetLowCostStore("Flour", nullptr), answer);
        QCOMPARE(modGlobals::Registry().ShowCostAlternative(), !suppress);
    }

    void costSelectCouponIcon() {
        TestEnv env;
        const qint64 id = product(env, "Flour", "Acme", "5 lb");
        spend(env, id, QDate(2026, 1, 1), 1.5, "Corner Shop");
        // The coupon agrees with the product in manufacturer, name and size. No list or store is
        // given for it, and the row still gets the coupon icon.
        env.exec("INSERT INTO Coupons (Manufacturer, Product, Size) VALUES ('Acme', 'Flour', '5 lb')");
        QString icon;
        whenModal<frmProductCostSelect>([&](frmProductCostSelect* w) {
            icon = w->lvItemList->ListItems().Item(1)->SmallIcon().toString();
            w->cmdCancel_Click();
        });
        frmProductCostSelect::GetLowCostStore("Flour", nullptr);
        QCOMPARE(icon, QString("ItemCoupon"));
    }

    // ---- one product's prices
    void itemPriceHistory_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("charted") << "Oats" << "O'Neil" << true << "O'Neil's Oats";
        QTest::newRow("blanks trimmed when shown") << "Oats" << "O'Neil" << true << "O'Neil's Oats";
        QTest::newRow("only zero costs") << "Bran" << "O'Neil" << false
                                         << "Either no Price History was found for O'Neil's Bran or the entered Costs have "
                                            "a zero dollar value.";
        // The name goes in with a blank on each side, and the message has to show it without them.
        // A product that doesn't exist is reported as critical under "Not Found"; one with only
        // zero costs is reported as information under "No History".
        QTest::newRow("not found, trimmed") << " Rye " << "O'Neil" << false
                                            << "O'Neil's Rye was not found in the database.";
    }
    void itemPriceHistory() {
        QFETCH(QString, name);
        QFETCH(QString, manufacturer);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        TestEnv env;
        const qint64 oats = product(env, "Oats", "O'Neil");
        const qint64 bran = product(env, "Bran", "O'Neil");
        // Entered out of date order and with a zero cost in between. The chart must drop the zero
        // and sort by date, so 10 January comes first and 1 February second.
        spend(env, oats, QDate(2026, 2, 1), 2.5);
        spend(env, oats, QDate(2026, 1, 1), 0.0);
        spend(env, oats, QDate(2026, 1, 10), 2.125);
        spend(env, bran, QDate(2026, 1, 1), 0.0);
        QCOMPARE(frmItemPriceHistory::DisplayProduct(name, manufacturer), shown);
        // Fetched only after DisplayProduct has run. For a product that isn't charted there may be
        // no window at all, so the else branch accepts a null pointer as well as a hidden window.
        frmItemPriceHistory* w = frmItemPriceHistory::Instance();
        if (shown) {
            QVERIFY(w && w->isVisible());
            QVERIFY(env.boxes().isEmpty());
            QCOMPARE(w->lblChartHeader->text(), text);
            const QList<QPointF> points = w->series->points();
            QCOMPARE(points.size(), 2);
            // 2.125 is exact in binary and lies midway between two cents, so the way of rounding
            // decides the result: 2.12 is expected, not 2.13.
            QCOMPARE(points[0].y(), 2.12);
            QCOMPARE(points[1].y(), 2.5);
            shot(w, "itempricehistory");
            // Closes the window that Instance() returns. The rows that follow expect it not to be
            // visible, so it must not stay open from this one.
            w->cmdOK_Click();
        } else {
            QVERIFY(!w || !w->isVisible());
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().at(0).text, text);
            QCOMPARE(env.boxes().at(0).icon(), int(name.trimmed() == "Rye" ? vbCritical : vbInformation));
            QCOMPARE(env.boxes().at(0).title, QString(name.trimmed() == "Rye" ? "Not Found" : "No History"));
        }
    }

    // ---- spending analysis
    void spending() {
        TestEnv env;
        env.exec("INSERT INTO ItemCategory (Name) VALUES ('Dairy'), ('Baking'), ('Cook''s Tools')");
        const qint64 flour = product(env, "Flour", "Acme", "1 lb", 0, "Baking");
        const qint64 milk = product(env, "Milk", "Acme", "1 gal", 0, "Dairy");
        spend(env, flour, QDate::currentDate().addDays(-10), 12.5);
        spend(env, milk, QDate::currentDate().addDays(-20), 7.25);
        frmProductSpending w;
        w.show();
        // Three categories plus one entry that isn't a category. The product box below works the
        // same way: two products plus "All Products" make 3.
        QCOMPARE(w.cboCategory->count(), 4);
        QCOMPARE(w.dtpToDate->maximumDate(), QDate::currentDate());
        // The earliest day that can be picked is 365 days back; both purchases, 10 and 20 days
        // old, lie well inside that.
        QCOMPARE(w.dtpFromDate->minimumDate(), QDate::currentDate().addDays(-365));
        w.cboCategory->setEditText("All Categories");
        // Called by hand after the category text is set, so that the product box is filled before
        // a product is chosen.
        w.LoadProducts("All Categories");
        QCOMPARE(w.cboProducts->itemText(0), QString("All Products"));
        QCOMPARE(w.cboProducts->count(), 3);
        w.cboProducts->setEditText("All Products");
        w.cmdDisplayChart_Click();
        // Categories come in alphabetical order, and one without purchases keeps its place.
        // "Cook's Tools" has an invalid total instead of 0, yet still takes a bar, so Dairy's 7.25
        // is at index 2, in line with its name.
        QCOMPARE(w.ChartNames, QStringList({"Baking", "Cook's Tools", "Dairy"}));
        QCOMPARE(w.ChartTotals.at(0).toDouble(), 12.5);
        QVERIFY(!w.ChartTotals.at(1).isValid());
        QCOMPARE(w.bars->count(), 3);
        QCOMPARE(w.bars->at(2), 7.25);
        shot(&w, "spending");

        // A category that is still the prompt matches none: the notice, the chart kept.
        w.SetChart(QDate(), QDate(), "<Select Category>", "All Products");
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("No records Spending History records were found matching your selection."));
        QCOMPARE(env.boxes().at(0).title, QString("No Records"));
        QCOMPARE(w.bars->count(), 3);
    }

    // ---- the price-history window
    void neverBought() {
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('O''Neil', '01234')");
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Corner Shop', 0)");
        // The product exists but has no purchases, so the selection is valid and the button is
        // enabled; only drawing the chart finds that there is nothing to show.
        product(env, "Oats", "O'Neil");
        frmProductCostHistory w;
        w.show();
        choose(w, "O'Neil", "Oats", "All Stores");
        QCOMPARE(w.cboItem->itemText(0), QString("All Products"));
        QCOMPARE(w.cboItem->itemText(1), QString("Oats"));
        QVERIFY(w.cmdDoGraph->isEnabled());
        w.cmdDoGraph_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, kNoData);
        QCOMPARE(env.boxes().at(0).title, QString("Notice"));
        // The labels are filled even without data: prices as $0.00, the last purchase as a fixed
        // day in 1899, and the manufacturer by name. Print and save stay disabled because there is
        // no chart to put out.
        QCOMPARE(w.lblBestPrice->text(), QString("$0.00"));
        QCOMPARE(w.lblWorstPrince->text(), QString("$0.00"));
        QCOMPARE(w.lblLastPurchaseDate->text(), QString("Sunday, Dec 31 1899"));
        QCOMPARE(w.lblManufacturer->text(), QString("O'Neil"));
        QVERIFY(!w.cmdPrint->isEnabled());
        QVERIFY(!w.tbSaveChart->isEnabled());
        QCOMPARE(w.StatusText(), QString("Done."));
    }

    // Do Chart answers a store as it is typed, before the box is left.
    void doChartFollowsTypedStore() {
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('O''Neil', '01234')");
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Corner Shop', 0)");
        product(env, "Oats", "O'Neil");
        frmProductCostHistory w;
        w.show();
        w.cboManufacturer->setEditText("O'Neil");
        w.cboManufacturer_Validate();
        w.cboItem->setEditText("Oats");
        w.ValidateSelection();  // the item box left while the store box still asks
        QVERIFY(!w.cmdDoGraph->isEnabled());
        w.cboStore->setFocus();
        // Selecting everything first makes the typed letters replace the prompt instead of being
        // added to it.
        w.cboStore->lineEdit()->selectAll();
        // Real key events, unlike the setEditText calls elsewhere. Only part of "Corner Shop" is
        // typed and no check is called afterwards, so the button has to be enabled by the typing
        // itself.
        QTest::keyClicks(w.cboStore->lineEdit(), "Corner");
        QVERIFY(w.cmdDoGraph->isEnabled());
    }

    void refusals() {
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name) VALUES ('Acme')");
        product(env, "Oats", "Acme");
        frmProductCostHistory w;
        // The product is named while the manufacturer is left at "All Manufacturers". Up to and
        // including the click, exactly one box may appear.
        choose(w, "All Manufacturers", "Oats", "All Stores");
        w.cmdDoGraph_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("That Product has not been enter, Please re-enter."));
        QCOMPARE(env.boxes().at(0).style, int(vbExclamation));
        env.clearBoxes();
        // With all manufacturers already chosen, asking for all products as well would leave
        // nothing to narrow the chart by. ValidateSelection refuses that itself, before the chart
        // button is pressed.
        w.cboItem->setEditText("All Products");
        w.ValidateSelection();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("You must select at least one of either Manufacturers or Products."));
    }

    // The chart reads on its own: titled axes, a legend naming the price levels, the time along
    // a date axis with short dates, each price at the first day of its purchase week.
    void chartReadable() {
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme', '01234')");
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Corner Shop', 0)");
        const qint64 oats = product(env, "Oats", "Acme");
        const QDate today = QDate::currentDate();
        const double prices[] = {2.40, 2.55, 3.60, 2.10, 3.20, 1.90, 2.45, 4.10};
        // Eight purchases, 21 days apart, from 170 to 23 days ago. The gap is longer than a week,
        // so each falls in a week of its own and no two points share a day on the chart.
        for (int i = 0; i < 8; ++i) spend(env, oats, today.addDays(-170 + 21 * i), prices[i], "Corner Shop");
        frmProductCostHistory w;
        // The size is set before the chart is drawn, since the number of axis labels checked at
        // the end depends on the plot area.
        w.resize(640, 480);
        w.show();
        choose(w, "Acme", "Oats", "All Stores");
        w.cmdDoGraph_Click();
        QVERIFY(env.boxes().isEmpty());
        QChart* chart = w.chrHistory->chart();
        QVERIFY(chart->legend()->isVisible());
        const QList<QAbstractAxis*> dates = chart->axes(Qt::Horizontal);
        // All price levels must share one date axis and one cost axis; an axis for each series
        // would draw several scales over each other.
        QCOMPARE(dates.size(), 1);
        auto* dateAxis = qobject_cast<QDateTimeAxis*>(dates.first());
        QVERIFY(dateAxis);
        QCOMPARE(dateAxis->titleText(), QString("Date"));
        QCOMPARE(dateAxis->format(), QString("M/d/yy"));
        QVERIFY(dateAxis->min().date() <= today.addDays(-170));
        QVERIFY(dateAxis->max().date() >= today.addDays(-170 + 21 * 7));
        const QList<QAbstractAxis*> costs = chart->axes(Qt::Vertical);
        QCOMPARE(costs.size(), 1);
        QVERIFY(qobject_cast<QValueAxis*>(costs.first()));
        QCOMPARE(costs.first()->titleText(), QString("Cost ($)"));
        // Levels 2 to 4, each a named series; every purchase is one point at its week's first day.
        const int levels[] = {2, 3, 4, 2, 3, 2, 2, 4};
        QSet<QString> expected, drawn;
        for (int i = 0; i < 8; ++i) {
            // Turning the day into a year and week and back gives the first day of its week, which
            // is where the point is drawn. The height is still the exact price, not the level.
            const QDate week = modConvert::WeekStartDate(modConvert::YearWeek(today.addDays(-170 + 21 * i)));
            expected << QString("$%1 %2 %3").arg(levels[i]).arg(week.toString(Qt::ISODate)).arg(prices[i], 0, 'f', 2);
        }
        QStringList names;
        for (QAbstractSeries* s : chart->series()) {
            names << s->name();
            const auto* xy = qobject_cast<QXYSeries*>(s);
            QVERIFY(xy);
            // A date axis counts in milliseconds since 1970, so x is turned back into a day before
            // it is compared. Price and day are compared as text with two decimals, which avoids
            // exact comparison of floating-point numbers. Sets are used because the points are
            // read series by series, not in the order of purchase.
            for (const QPointF& p : xy->points())
                drawn << QString("%1 %2 %3").arg(s->name(), QDateTime::fromMSecsSinceEpoch(qint64(p.x())).date().toString(Qt::ISODate))
                             .arg(p.y(), 0, 'f', 2);
        }
        QCOMPARE(names, QStringList({"$2", "$3", "$4"}));
        QCOMPARE(drawn, expected);
        // The labels have room: a date label every 80 pixels at most, a cost label every 30.
        QVERIFY(dateAxis->tickCount() >= 2);
        // A plot 500 pixels wide has room for 500 / 80 = 6 whole gaps, and 6 gaps have 7 labels,
        // hence the + 1. The cost axis follows the same rule with 30 pixels.
        QVERIFY(dateAxis->tickCount() <= int(chart->plotArea().width() / 80) + 1);
        QVERIFY(static_cast<QValueAxis*>(costs.first())->tickCount() <= int(chart->plotArea().height() / 30) + 1);
        QTest::qWait(50);  // the legend is laid out on the next pass of the event loop
        shot(&w, "costhistory-months");
    }

    // A chart drawn, saved as a bitmap, the overwrite question, an unwritable path, printing.
    void chartSavePrint() {
        TestEnv env;
        // Set before printing: the PDF checked at the end of the test is expected in this folder.
        SettingsStore::setValue("Settings", "REPORT_BACKUP_DIRECTORY", env.folder());
        env.exec("INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('O''Neil', '01234')");
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Corner Shop', 0)");
        const qint64 oats = product(env, "Oats", "O'Neil");
        env.cn().Execute(ado::Write::Import, "UPDATE Product SET UPC_Family = '56789' WHERE ID = ?", {oats});
        const QDate today = QDate::currentDate();
        spend(env, oats, today.addDays(-40), 2.40, "Corner Shop");
        spend(env, oats, today.addDays(-20), 3.60, "Corner Shop");
        // The latest and cheapest purchase is at a store other than the one chosen. It shows which
        // parts of the window follow the store and which don't.
        spend(env, oats, today.addDays(-5), 2.10, "Trader Joe's");
        frmProductCostHistory w;
        w.show();
        choose(w, "O'Neil", "Oats", "Corner Shop");
        w.cmdDoGraph_Click();
        QVERIFY(env.boxes().isEmpty());
        // Corner Shop's prices of 2.40 and 3.60 fall on levels 2 and 4. Level 3 gets a row
        // although it is empty, and the two purchases fill two cells.
        QCOMPARE(w.ChartGrid().rows(), 3);  // levels 2 to 4
        QCOMPARE(w.ChartGrid().cells.size(), 2);
        // The dates and prices cover all stores, unlike the chart: three purchases are listed, and
        // both the best price of $2.10 and the last purchase come from Trader Joe's.
        QCOMPARE(w.txtPurchasedDates->text().count(';'), 3);
        QCOMPARE(w.lblBestPrice->text(), QString("$2.10"));
        QCOMPARE(w.lblWorstPrince->text(), QString("$3.60"));
        // Both images are brought to one pixel format first, because QImage treats images of
        // different formats as different even when they look the same.
        QCOMPARE(w.lblLastPurchaseDate->text(), vb::LongDate(today.addDays(-5)));
        // Without a stored bar code the sample digits are drawn.
        QCOMPARE(w.picBarcode->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 modEffects::BarcodeImage("0123456789", w.picBarcode->contentsRect().size(), w.picBarcode->font())
                     .convertToFormat(QImage::Format_RGB32));
        QVERIFY(w.cmdPrint->isEnabled());
        QVERIFY(w.tbSaveChart->isEnabled());
        QTest::qWait(50);  // the legend is laid out on the next pass of the event loop
        shot(&w, "costhistory-chart");
        w.sstData->setCurrentIndex(0);
        shot(&w, "costhistory-current");
        w.sstData->setCurrentIndex(1);

        const QString path = env.folder() + "/chart.bmp";
        // The file dialog's answer is queued before each SaveChart, which asks for the path
        // itself. Each of the four calls in this test has its own.
        FileDialogService::scriptAnswers({path});
        w.SaveChart();
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // A bitmap file starts with the letters "BM", so this checks the format written and not
        // just the file name.
        QCOMPARE(saved.read(2), QByteArray("BM"));
        saved.close();
        const qint64 size = QFileInfo(path).size();
        QCOMPARE(FileDialogService::log().last().title, QString("Save Chart As"));

        FileDialogService::scriptAnswers({path});
        env.answer({vbNo});
        // Cutting the file to 10 bytes marks it. After No it must still be 10 bytes long; after
        // Yes it must be back to the full size noted from the first save.
        QFile::resize(path, 10);
        w.SaveChart();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, path + " already exists, Over-write?");
        QCOMPARE(env.boxes().at(0).title, QString("Over-write"));
        QCOMPARE(env.boxes().at(0).style, int(vbYesNo + vbQuestion + vbDefaultButton2));
        QCOMPARE(QFileInfo(path).size(), qint64(10));
        FileDialogService::scriptAnswers({path});
        env.answer({vbYes});
        w.SaveChart();
        QCOMPARE(QFileInfo(path).size(), size);

        env.clearBoxes();
        // The folders in this path don't exist, so the file can't be created. SaveChart must
        // report that in a box naming itself, and leave no file behind.
        const QString bad = env.folder() + "/missing/folder/chart.bmp";
        FileDialogService::scriptAnswers({bad});
        w.SaveChart();
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes().at(0).text.endsWith(" (Occurred in frmProductCostHistory.SaveChart)"));
        QVERIFY(!QFile::exists(bad));

        env.clearBoxes();
        w.cmdPrint_Click();
        QVERIFY(env.boxes().isEmpty());
        QVERIFY(QFileInfo(env.folder() + "/Product Cost History.pdf").size() > 0);
    }

    // Opened without any recipe or costs, the window has to show $0.00 for both the total and the
    // cost per serving, not blank labels. OK must hide it.
    void recipeCost() {
        TestEnv env;
        frmRecipeCostInformation w;
        w.show();
        QCOMPARE(w.lblTotalRecipeCost->text(), QString("$0.00"));
        QCOMPARE(w.lblCostPerServing->text(), QString("$0.00"));
        shot(&w, "recipecost");
        w.cmdOK_Click();
        QVERIFY(!w.isVisible());
    }
};

PANTROVA_TEST(TestCostWindows)
#include "tst_costwindows.moc"
