#include "modInventory.h"

#include "core/ListQuantity.h"
#include "platform/data/ado.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "core/clsRegistry.h"
#include "core/modAnnouncements.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"

#include <QDate>

namespace modInventory {

namespace {
// 1 January 1950: the last day that does not count as "in the inventory".
const QString kOutOfInventory = QStringLiteral("1950-01-01");
// The zero date of the old date type, which the expiry writes for a product it takes out.
const QString kZeroDate = QStringLiteral("1899-12-30");
constexpr int kMoveItemHelpTopic = 1099;

}  // namespace

QString ExpiredQuantity(const QString& lastQuantity) {
    // A quantity the list reads ("1 1/2", "1.5") is written as the list writes it; other text stays.
    const std::optional<ListQuantity::Amount> amount = ListQuantity::Parse(lastQuantity);
    return amount ? ListQuantity::Format(*amount) : lastQuantity;
}

void RemoveExpiredItems() {
    ErrorReport::Run(QStringLiteral("Inventory.RemoveExpiredItems"), [&] {
        clsRegistry& settings = modGlobals::Registry();
        if (!settings.ConsiderInventoryEmpty()) return;
        ado::Connection& cn = modConnection::cnDatabase();
        ado::Recordset rs;
        // expired items taken out of inventory at start-up
        rs.Open(ado::Write::Upkeep, QStringLiteral("SELECT * FROM Product WHERE [LastPurchasedDate] > ?"), cn, ado::adOpenKeyset,
                ado::adLockOptimistic, -1, {kOutOfInventory});
        const QDate today = QDate::currentDate();
        while (!rs.isEOF()) {
            const int days = settings.InventoryDays();
            const QDate bought = vb::ParseDate(rs.TextOrEmpty(QStringLiteral("LastPurchasedDate")));
            // Used up from the second day after the period: bought 1 June with 30 days, still
            // there on 2 July, expired on 3 July.
            if (!bought.isValid() || bought.addDays(days).daysTo(today) <= 1) {
                rs.MoveNext();
                continue;
            }
            const bool notify = settings.InventoryNotifyEmpty();
            const bool nextList = settings.InventoryOnNextList();
            bool move = false;
            if (notify) {
                // Telling the user is asking: Yes (the default) puts it on the next list.
                const QString text = QStringLiteral("Inventory for ") + rs.TextOrEmpty(QStringLiteral("Manufacturer")) +
                                     QStringLiteral("'s ") + rs.TextOrEmpty(QStringLiteral("Name")) +
                                     QStringLiteral(" is about to be removed.") + QStringLiteral("\r\n") +
                                     QStringLiteral("Do you want to move it to the next Shopping List or delete it?") +
                                     QStringLiteral("\r\n\r\n") +
                                     QStringLiteral("Press 'Yes' to move it to the next Shopping List, 'No' to delete it.");
                modGlobals::MsgResult = MsgBox(text, vbYesNo + vbQuestion + vbMsgBoxHelpButton + vbDefaultButton1,
                                               QStringLiteral("Move Item"), settings.HelpFile(), kMoveItemHelpTopic);
                move = modGlobals::MsgResult == vbYes;
            } else {
                move = nextList;
            }
            if (move) {
                // The shopping lists put it on the list "Expired".
                modAnnouncements::Announcement expired;
                expired.row = &rs;
                modAnnouncements::Announce(modAnnouncements::Event::ProductExpired, expired);
            }
            // Only the inventory loses the product; the catalogue keeps its row.
            rs.SetField(QStringLiteral("LastPurchasedDate"), kZeroDate);
            rs.Update();
            rs.MoveNext();
        }
        rs.Close();
    });
}

long long CountItems() {
    return modConnection::cnDatabase()
        .Scalar(QStringLiteral("SELECT COUNT(*) FROM Product WHERE [LastPurchasedDate] > ?"), {QStringLiteral("1950-01-01")})
        .toLongLong();
}

QString CountText() { return QStringLiteral("Inventory: ") + QString::number(CountItems()) + QStringLiteral(" Items"); }

void ShowCount() {
    if (!modMainWindow::Available()) return;
    try {
        modMainWindow::SetStatusPanelText(6, CountText());
    } catch (const std::exception&) {
        // The panel keeps its last count; the change itself was made.
    }
}

bool RemoveFromInventory(qint64 productID) {
    return ErrorReport::Run(QStringLiteral("Inventory.RemoveFromInventory"), false, [&]() -> bool {
        ado::Recordset rs;
        // Remove Item: the product marked out of inventory
        rs.Open(ado::Write::Command, QStringLiteral("SELECT [LastPurchasedDate],[ID] FROM Product where [ID] = ?"), modConnection::cnDatabase(),
                ado::adOpenKeyset, ado::adLockOptimistic, -1, {productID});
        if (rs.isEOF()) {
            rs.Close();
            return false;
        }
        while (!rs.isEOF()) {
            rs.SetField(QStringLiteral("LastPurchasedDate"), kOutOfInventory);
            rs.Update();
            rs.MoveNext();
        }
        rs.Close();
        ShowCount();
        return true;
    });
}

}  // namespace modInventory
