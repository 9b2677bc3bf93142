/*
 * Helpers that set up and inspect the state the list window tests share: rows in the ShopList
 * table, the open report previews, the single list editor and the scripted answers to message and
 * input boxes. A test typically adds rows first, opens or drives a window, reads the results back,
 * and closes the editor in its cleanup so that the next test starts without it. The rows go
 * straight to the database, past the windows' own checks.
 */
#include "listwindowsfixture.h"

#include "core/modConnection.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListSelect.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "tests/support/testenv.h"
#include "platform/reports/report.h"
#include "platform/reports/report_preview.h"
#include "tests/support/snapshot.h"
#include "tests/support/testpaths.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace listwindows {

// Does a plain insert with no look for an existing row, so two equal calls ask for two rows. The
// list itself is nothing more than the Name its rows share.
void addRow(const QString& list, const QString& item, const QString& quantity, const QString& manufacturer,
            const QString& size, const QString& style, bool current, const QString& recurring, const QString& dates,
            qint64 couponId) {
    // The values are bound by position in column order, not in parameter order: dates comes second
    // here though it is a late parameter. Store, ItemCost, Coupon and ItemSource are fixed in the
    // SQL, which leaves ten placeholders for ten values. For example, addRow("B", "Chips", "3",
    // "Lays", "bag", "Snacks", false) binds B, None, Chips, 3, Lays, bag, Snacks, 0, an empty
    // recurring text and 0.
    modConnection::cnDatabase().Execute(ado::Write::Import, 
        QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                       "ItemStyle, ItemCost, Coupon, CouponID, Recurring, IsCurrent, ItemSource) "
                       "VALUES (?, 'Any', ?, ?, ?, ?, ?, ?, 1, 0, ?, ?, ?, '')"),
        {list, dates, item, quantity, manufacturer, size, style, couponId, recurring, current ? 1 : 0});
}

QList<QStringList> previews() {
    QList<QStringList> shown;
    // topLevelWidgets() returns its own list, so closing a preview inside the loop doesn't disturb
    // the iteration. Qt promises no order for it, so the order of the results shouldn't be relied
    // on when several previews are open.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* preview = qobject_cast<report::PreviewWindow*>(w);
        // A preview that was closed but not yet deleted is still a top-level widget; the
        // visibility check keeps it from being reported again by a later call.
        if (!preview || !preview->isVisible()) continue;
        QStringList items;
        const report::DataSet& data = preview->report()->Data();
        for (int r = 0; r < data.rowCount(); ++r) items << data.value(r, "ItemName").toString();
        // A preview without rows still adds an empty list, so the size of the result is the number
        // of previews that were visible.
        shown << items;
        w->close();
    }
    return shown;
}

// Deletes at once rather than through the event loop. Deleting null does nothing, so a cleanup can
// call this even when there is no editor.
void closeEditor() { delete frmShoppingList::Existing(); }

// Selects a list by name in the Available Lists window and renames or deletes it.
void changeInAvailableLists(TestEnv& env, const QString& list, const QString& newName) {
    // A static member, set before the window is constructed and left at 1 afterwards.
    frmShoppingListSelect::ListMode = 1;
    frmShoppingListSelect picker;
    picker.lvAvailableLists->SetSelectedItem(picker.lvAvailableLists->FindItem(list));
    // Stops here if the list isn't found, before anything is renamed or deleted. QVERIFY returns
    // from this helper only: the test is marked as failed, but the caller's next lines still run.
    QVERIFY(picker.lvAvailableLists->SelectedItem());
    if (newName.isEmpty()) {
        // The answer is queued before the handler runs, because the handler asks its question
        // during the call and returns only once it is answered.
        env.answer({vbYes});
        picker.mnuDeleteList_Click();
    } else {
        env.answer({vbYes});
        // The rename needs two kinds of answer, Yes for the message box and the new name for the
        // input box, and both must be in place before the click handler is called.
        InputBoxService::scriptAnswers({newName});
        picker.mnuRenameList_Click();
    }
}


void snapshot(QWidget* window, const QString& name) {
    // tst_editorkeys.cpp spells out this same folder when it copies the printed PDF next to the
    // pictures, so the two paths have to change together.
    testsupport::snapshot(window, testsupport::keptFolder() + QStringLiteral("/pantrova-lists"), name);
}

}  // namespace listwindows
