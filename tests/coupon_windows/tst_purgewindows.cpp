/*
 * Runs the purge dialog, the pick list of coupons and the quick view of a single coupon, and
 * checks what they show, return and delete. The pick list is modal and holds up its caller, so a
 * test first hands onPickList a function that works the list from inside its event loop, and then
 * makes the call that opens it. That function has to bring the list to a close, or the call never
 * returns. Coupons must be stored before a window opens, and answers to confirmations queued
 * before the list is worked.
 */
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmCouponQuickView.h"
#include "coupons/frmPurge.h"
#include "coupons/frmPurgeSelect.h"
#include "platform/views/keyedlist.h"
#include "platform/reports/report.h"
#include "platform/reports/report_preview.h"
#include "platform/base/vb.h"
#include "tests/coupons/couponfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace couponfixture;

namespace {
// Call this before the line that opens the list. The zero timer fires once the list's own event
// loop runs, when the list is the active modal widget. The tests' functions capture locals by
// reference, which works because the opening call does not return while the list is up.
void onPickList(const std::function<void(frmPurgeSelect*)>& act) {
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<frmPurgeSelect*>(QApplication::activeModalWidget());
        QVERIFY(w);
        act(w);
    });
}

// Rows are numbered from 1, not 0. Text() is the first column and SubItems 1 to 3 are the next
// ones, so a row reads like "Soup|Acme|$0.50|Never".
QStringList rowTexts(KeyedList* list) {
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        ListItem* row = list->ListItems().Item(i);
        out << QStringList{row->Text(), row->SubItems(1), row->SubItems(2), row->SubItems(3)}.join("|");
    }
    return out;
}

// Counts the visible report previews and closes them as it goes, so a second call starts from zero
// and none is left for the next test. Hidden windows that are still waiting for deletion are not
// counted.
int reportWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<report::PreviewWindow*>(w) && w->isVisible()) {
            ++n;
            w->close();
        }
    return n;
}
}  // namespace

class TestPurgeWindows : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this before each test function and each data row, and so before the TestEnv that
    // the test builds for itself. Some tests set the same value again once theirs exists.
    void init() {
        modGlobals::Registry().AllowExplode(false);
    }

    void purgeDialog_data() {
        QTest::addColumn<bool>("reportSetting");
        QTest::newRow("report setting on") << true;
        QTest::newRow("report setting off") << false;
    }
    // Of two coupons, one expired yesterday and one expires today; the purge removes what lies
    // before today, so one remains. The report setting is written before the window opens because
    // the check box takes its first state from it, and a preview must appear exactly when that box
    // is ticked.
    void purgeDialog() {
        QFETCH(bool, reportSetting);
        TestEnv env;
        modGlobals::Registry().AllowExplode(false);
        modGlobals::Registry().DisplayExpiredReport(reportSetting);
        Coupon old;
        old.expiration = day(-1);
        coupon(env, old);
        Coupon fresh;
        fresh.expiration = day(0);
        coupon(env, fresh);
        frmPurge* w = frmPurge::ShowWindow(nullptr, true);
        QCOMPARE(w->windowTitle(), QString("Purge Expired Coupons"));
        QCOMPARE(w->Frame1->title(), "Purge Before: " + vb::FormatDatePattern(QDate::currentDate(), "dddd, mmm d yyyy"));
        // The line above has the same formatting function on both sides and would agree even on a
        // wrong weekday. This one takes the English day name from Qt instead.
        QVERIFY(w->Frame1->title().contains(QLocale::c().dayName(QDate::currentDate().dayOfWeek())));
        QCOMPARE(w->chkPrintList->isChecked(), reportSetting);
        QTest::mouseClick(w->cmdPurge, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmPurge::OpenInstance());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 1LL);
        QCOMPARE(reportWindows(), reportSetting ? 1 : 0);
    }

    // The stored coupon has expired, so a purge that ran in spite of Cancel would leave 0 rows.
    void purgeDialogCancel() {
        TestEnv env;
        Coupon old;
        old.expiration = day(-1);
        coupon(env, old);
        frmPurge* w = frmPurge::ShowWindow(nullptr);
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmPurge::OpenInstance());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 1LL);
    }

    void selectThenClose_data() {
        QTest::addColumn<bool>("viaConfirmation");
        QTest::newRow("Close") << false;
        QTest::newRow("Delete, then Cancel") << true;
    }
    void selectThenClose() {
        QFETCH(bool, viaConfirmation);
        TestEnv env;
        modGlobals::Registry().AllowExplode(false);
        Coupon old;
        old.expiration = day(-1);
        coupon(env, old);
        frmPurge* w = frmPurge::ShowWindow(nullptr);
        QPointer<frmPurge> guard(w);
        // Just the row that goes through the confirmation uses this answer; the box count below is
        // 0 for the other.
        env.answer({vbCancel});
        onPickList([&](frmPurgeSelect* pick) {
            pick->lvPurgeCoupons->ListItems().Item(1)->SetChecked(true);
            // After Cancel in the confirmation nothing here closes the list, so it has to close by
            // itself for cmdSelect_Click to return.
            if (viaConfirmation)
                pick->cmdAction_Click();
            else
                pick->cmdClose_Click();
        });
        w->cmdSelect_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The purge dialog must have gone along with the list, either deleted, which turns the
        // QPointer null, or hidden.
        QVERIFY(!guard || !guard->isVisible());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 1LL);
        QCOMPARE(env.boxes().size(), viaConfirmation ? 1 : 0);
        if (viaConfirmation) {
            QCOMPARE(env.boxes().first().text,
                     QString("This will delete all the selected coupons from the database, Are you sure?"));
            QCOMPARE(env.boxes().first().title, QString("Confirm"));
            QCOMPARE(env.boxes().first().style, int(vbOKCancel + vbQuestion));
        }
    }

    // Three coupons are stored and just row 2 is ticked. The tick removes the second and the purge
    // removes the expired Stew, so 3 - 2 = 1 is left, and it must be the first.
    void deleteMarksExactlyTheTicked() {
        TestEnv env;
        modGlobals::Registry().AllowExplode(false);
        const qint64 first = coupon(env, Coupon{"Acme", "Soup", "10 oz", "0.50"});
        const qint64 second = coupon(env, Coupon{"Best", "Soup", "10 oz", "Free"});
        Coupon old{"Best", "Stew"};
        old.expiration = day(-2);
        coupon(env, old);  // expired: the purge takes it along
        QStringList listed;
        onPickList([&](frmPurgeSelect* pick) {
            QCOMPARE(pick->windowTitle(), QString("Select Coupon(s) ..."));
            QCOMPARE(pick->cmdAction->text(), QString("&Delete"));
            QCOMPARE(pick->lblInstructions->text(),
                     QString("Select the Coupons from the List below that you wish to delete."));
            listed = rowTexts(pick->lvPurgeCoupons);
            // A row's key is the coupon's ID followed by the letters ID, so coupon 7 has the key
            // "7ID".
            QCOMPARE(pick->lvPurgeCoupons->ListItems().Item(2)->Key(), QString::number(second) + "ID");
            pick->lvPurgeCoupons->ListItems().Item(2)->SetChecked(true);
            pick->cmdAction_Click();
        });
        env.answer({vbOK});
        QCOMPARE(frmPurgeSelect::DisplayCoupons(1, 0), QString());
        // Rows come sorted by product, then manufacturer. An amount is shown as money, while the
        // word Free stays as it is.
        QCOMPARE(listed, (QStringList{"Soup|Acme|$0.50|Never", "Soup|Best|Free|Never",
                                      "Stew|Best|$0.50|" + vb::ShortDate(QDate::currentDate().addDays(-2))}));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 1LL);
        QCOMPARE(count(env, "SELECT ID FROM Coupons"), first);
    }

    void loadExpiring() {
        TestEnv env;
        QList<qint64> ids;
        // Positions matter, as the expected result picks ids 0, 1 and 5: yesterday, in 3 days and
        // in 7 days. The 10th day lies beyond the limit, and neither "Never" nor "soon" is a date.
        for (const QString& expiration : {day(-1), day(3), day(10), QString("Never"), QString("soon"), day(7)}) {
            Coupon c{"Acme", "Soup " + expiration};
            c.expiration = expiration;
            ids << coupon(env, c);
        }
        onPickList([&](frmPurgeSelect* pick) {
            QCOMPARE(pick->cmdAction->text(), QString("&Load"));
            QVERIFY(pick->chkPrintPurgedCouponList->isHidden());
            KeyedList* list = pick->lvPurgeCoupons;
            // Before now plus 7 days: yesterday, in 3 days and in 7 days (its midnight has passed by then).
            QCOMPARE(list->ListItems().Count(), 3);
            pick->cmdAction_Click();  // nothing ticked: nothing changes
            QCOMPARE(list->ListItems().Count(), 3);
            list->ListItems().Item(1)->SetChecked(true);
            list->ListItems().Item(2)->SetChecked(true);
            pick->cmdAction_Click();
            // Loaded rows leave the list, so 3 - 2 = 1 remains and moves up to be item 1.
            QCOMPARE(list->ListItems().Count(), 1);
            list->ListItems().Item(1)->SetChecked(true);
            pick->cmdAction_Click();
            QCOMPARE(list->ListItems().Count(), 0);
            // Up to here no box may have appeared, not even for the click with nothing ticked.
            // Just a click on the emptied list gives the notice.
            QVERIFY(env.boxes().isEmpty());
            pick->cmdAction_Click();
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().text, QString("You must first select at least 1 Coupon to add."));
            QCOMPARE(env.boxes().first().title, QString("Notice"));
            pick->cmdClose_Click();
        });
        // The result gathers the IDs from both rounds in the order they were loaded, each followed
        // by "||"; IDs 1, 2 and 6 would give "1||2||6||". Loading deletes nothing, so all six
        // coupons remain.
        QCOMPARE(frmPurgeSelect::DisplayCoupons(2, 7),
                 QString("%1||%2||%3||").arg(ids[0]).arg(ids[1]).arg(ids[5]));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 6LL);
    }

    void emptyListAndOtherModes() {
        TestEnv env;
        onPickList([&](frmPurgeSelect* pick) {
            QVERIFY(!pick->cmdAction->isEnabled());
            pick->cmdClose_Click();
        });
        QCOMPARE(frmPurgeSelect::DisplayCoupons(2, 14), QString());

        coupon(env, Coupon());
        // Mode 3 opens the list too, but its button just shows a notice and leaves the ticked
        // coupon stored.
        onPickList([&](frmPurgeSelect* pick) {
            QCOMPARE(pick->cmdAction->text(), QString("&Undo"));
            pick->lvPurgeCoupons->ListItems().Item(1)->SetChecked(true);
            pick->cmdAction_Click();  // changes nothing
            pick->cmdClose_Click();
        });
        QCOMPARE(frmPurgeSelect::DisplayCoupons(3, 0), QString());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QString("Coupon Purge Undo is coming soon."));
        QCOMPARE(env.boxes().first().title, QString("Coming Soon"));

        env.clearBoxes();
        // Modes 4 and 9 must return without opening a list, so no function is queued for them; 4
        // shows a notice and 9 shows nothing.
        QCOMPARE(frmPurgeSelect::DisplayCoupons(4, 14), QString());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QString("This feature will be added soon!"));
        QCOMPARE(env.boxes().first().style, int(vbInformation));
        env.clearBoxes();
        QCOMPARE(frmPurgeSelect::DisplayCoupons(9, 14), QString());
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Coupons"), 1LL);
    }

    void quickView_data() {
        QTest::addColumn<QString>("expiration");
        QTest::addColumn<QString>("dbl");
        QTest::addColumn<QString>("shownExpiration");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shownValue");  // money as money; a value that is no amount as stored
        QTest::newRow("dated double") << "2026-03-05" << "1" << "Thursday, Mar 5 2026" << true << "Free" << "Free";
        QTest::newRow("never, single") << "Never" << "0" << "Never" << false << "0.5" << "$0.50";
        // The empty string is turned into NULL when the row is inserted, and a missing doubling
        // value must be shown like "0", as No.
        QTest::newRow("no double value") << "Never" << "" << "Never" << false << "1234.5" << "$1,234.50";
        QTest::newRow("whole dollars") << "Never" << "0" << "Never" << false << "2" << "$2.00";
        QTest::newRow("already money") << "Never" << "0" << "Never" << false << "$0.75" << "$0.75";
    }
    void quickView() {
        QFETCH(QString, expiration);
        QFETCH(QString, dbl);
        QFETCH(QString, shownExpiration);
        QFETCH(bool, yes);
        QFETCH(QString, value);
        QFETCH(QString, shownValue);
        TestEnv env;
        // The category is NULL here, and its label must then be empty.
        env.cn().Execute(ado::Write::Import, "INSERT INTO Coupons (ID, Manufacturer, Product, Size, Value, DiscountDouble, Expiration, "
                         "Quantity, Category, Store) VALUES (40000, 'Acme', 'Soup', '10 oz', ?, ?, ?, '2', NULL, ' ')",
                         {value, dbl.isEmpty() ? QVariant() : QVariant(dbl), expiration});
        frmCouponQuickView* w = frmCouponQuickView::ShowCoupon(40000);
        QCOMPARE(w->windowTitle(), QString("Coupon"));
        QCOMPARE(w->lblCouponItem->text(), QString("Soup"));
        QCOMPARE(w->lblManufacturerName->text(), QString("Acme"));
        QCOMPARE(w->lblItemExpiration->text(), shownExpiration);
        QCOMPARE(w->lblItemValue->text(), shownValue);
        if (!qEnvironmentVariableIsEmpty("PANTROVA_SHOTS"))
            w->grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + "/quickview-" + QTest::currentDataTag() + ".png");
        QCOMPARE(w->lblItemCategory->text(), QString());
        // Exactly one of the two marks has a picture, depending on whether the coupon can be
        // doubled.
        QCOMPARE(w->imYes->pixmap().isNull(), !yes);
        QCOMPARE(w->imNo->pixmap().isNull(), yes);
        w->SetCoupon(12);  // no such coupon: the marks go, the texts stay
        QVERIFY(w->imYes->pixmap().isNull() && w->imNo->pixmap().isNull());
        QCOMPARE(w->lblCouponItem->text(), QString("Soup"));
        w->close();
        // A window that has never shown a coupon keeps the label texts it was built with when the
        // lookup fails.
        frmCouponQuickView fresh;
        fresh.SetCoupon(12);
        QCOMPARE(fresh.lblCouponItem->text(), QString("Item"));
        QCOMPARE(fresh.lblManufacturerName->text(), QString("ManufacturerName"));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestPurgeWindows)
#include "tst_purgewindows.moc"
