// The list editor's entry area: adding the entered item, the quantity and cost boxes with their
// arrows, filling the fields from a cheaper store, a coupon or the product picker, and the row
// commands that edit a row's cost or show its price history.
#include "frmShoppingList.h"

#include "core/ListQuantity.h"
#include "frmShoppingListUpdateAdd.h"
#include "modShopListPicks.h"
#include "catalog/clsItemCategory.h"
#include "catalog/clsProduct.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modVerify.h"
#include "coupons/clsCoupon.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "spending/clsSpendHistory.h"
#include "spending/frmItemPriceHistory.h"
#include "spending/frmProductCostSelect.h"
#include "spending/frmShoppingListEditCost.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A cost box's text without its leading "$".
QString withoutDollar(QString text) {
    if (text.startsWith(QLatin1Char('$'))) text.remove(0, 1);
    return text;
}

// The amount a cost text holds; 0 for an empty text.
double costValue(const QString& text) {
    // The 0 set here is the result when LocaleNumber stores nothing. "$2.50" is read as 2.5.
    double value = 0;
    ListQuantity::LocaleNumber(withoutDollar(text), &value, false);
    return value;
}

// Quantities are kept as fractions, numerator first, so that halves and thirds add up exactly; ten
// is written {10, 1}.
const ListQuantity::Amount One{1, 1};

// A quantity below zero ("-2", "-1/2"): no quantity to buy.
bool negativeQuantity(const QString& text) {
    // A plain number is tried first and a signed fraction second. Text that neither can read is
    // not negative and gives false.
    double value = 0;
    if (ListQuantity::LocaleNumber(text, &value)) return value < 0;
    const auto amount = ListQuantity::ParseSigned(text);
    return amount && amount->num < 0;
}

const QString NotNumeric = QStringLiteral("This must be a numeric value.");

}  // namespace

// Takes the entry through its questions before it touches the list: names, required fields,
// inventory, cheaper store, coupon. Then the row is added or joined to an equal one, the catalogue
// is brought up to date and the fields are emptied. A stop at a missing field, a negative quantity
// or the inventory question leaves the entry in place for correction.
void frmShoppingList::cmdAddItem_Click() {
    // Any attempt counts as a change, also one that stops at a check below.
    m_blnListChanged = true;
    // Names become catalogue names: taken without blanks at their ends, blanks alone are none.
    for (QComboBox* box : {cboItem, cboManufacturer, cboSize, cboItemCategory}) {
        const QString name = modVerify::TypedName(box->currentText());
        if (name == box->currentText()) continue;
        // Only blanks are taken off here, so the box's own change signals are held back for this
        // one edit.
        const QSignalBlocker quiet(box);
        box->setEditText(name);
    }
    const QList<QPair<QWidget*, QString>> required{
        {cboItem, QStringLiteral("You must enter an Item before Adding this item.")},
        {cboManufacturer, QStringLiteral("You must enter a Manufacturer before Adding this item.")},
        {cboSize, QStringLiteral("You must enter a Size before Adding this item.")},
        {txtQuantity, QStringLiteral("You must enter a Quantity before Adding this item.")}};
    // The order of the list is the order of the complaints: the first empty box gets the message
    // and the focus, and the rest are not looked at. Names of blanks alone were emptied above and
    // are caught here as well.
    for (const auto& [box, message] : required) {
        const QString text = box == txtQuantity ? txtQuantity->text() : static_cast<QComboBox*>(box)->currentText();
        if (!text.isEmpty()) continue;
        MsgBox(message, vbOKOnly + vbExclamation);
        box->setFocus();
        return;
    }
    // Enter in the quantity box adds without the box's check; a negative quantity is still refused.
    if (negativeQuantity(txtQuantity->text())) {
        MsgBox(NotNumeric, vbOKOnly + vbExclamation);
        txtQuantity->setFocus();
        return;
    }

    // This global carries the coupon from the lookup to the new row. A number left over from an
    // earlier item would be attached to this one.
    modGlobals::FoundCouponID = 0;
    try {
        clsProduct product;
        product.setName(cboItem->currentText());
        product.setManufacturer(cboManufacturer->currentText());
        product.setSize(cboSize->currentText());
        if (product.HasPossibleInventory()) {
            modGlobals::MsgResult = MsgBox(cboSize->currentText() + QLatin1Char(' ') + cboManufacturer->currentText() +
                                               QStringLiteral("'s ") + cboItem->currentText() +
                                               QStringLiteral(" may still have Inventory. Do you want to continue?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Continue?"));
            if (modGlobals::MsgResult == vbNo) return;
        }

        // A cheaper store for this item, when the settings ask and prices at several stores exist.
        QString rowStore;
        clsRegistry& settings = modGlobals::Registry();
        // The price lookup comes last in the condition, so it is not run unless both settings are
        // on.
        if (settings.CheckLowerCost() && settings.ShowCostAlternative() &&
            clsSpendHistory().MultiplePricePoints(cboItem->currentText())) {
            // The choice reads "store::ID::cost" and is empty when no store was taken.
            // SetListCurrentProduct then refills the entry boxes from it, and the store goes into
            // the row.
            const QString choice = frmProductCostSelect::GetLowCostStore(cboItem->currentText(), this);
            if (!choice.isEmpty()) {
                SetListCurrentProduct(choice);
                rowStore = choice.split(QStringLiteral("::")).value(0);
                // A list with a store of its own conflicts with a different store for one row. Yes
                // gives up the list's store and disables its controls, and the row keeps the store
                // chosen. No leaves the list's store standing, and the row gets none.
                if (!m_strListStore.isEmpty() && m_strListStore != rowStore) {
                    modGlobals::MsgResult =
                        MsgBox(QStringLiteral("You have choosen a Store for ") + cboItem->currentText() +
                                   QStringLiteral(" for cost reasons which is different than the choosen Store for the "
                                                  "entire List. Do you wish to disable the Store for this List?"),
                               vbYesNo + vbQuestion, QStringLiteral("Cancel List Store"));
                    if (modGlobals::MsgResult == vbYes) {
                        m_strListStore.clear();
                        for (QWidget* w : {static_cast<QWidget*>(frStore), static_cast<QWidget*>(cboStore),
                                           static_cast<QWidget*>(cmdStoreAction), static_cast<QWidget*>(cmdClearStore)})
                            w->setEnabled(false);
                    } else {
                        rowStore.clear();
                    }
                }
            }
        }

        m_blnListSaved = false;

        // A coupon for the item.
        clsCoupon coupon;
        // Result 1 is asked about right here and 5 passes without a question; any other result is
        // left to GetExistingCouponResponse. Whichever way it goes, the outcome is read from
        // FoundCouponID below.
        const int match =
            coupon.Exists(cboManufacturer->currentText(), cboItem->currentText(), cboSize->currentText());
        if (match == 1) {
            modGlobals::MsgResult =
                MsgBox(QStringLiteral("A exact Coupon match was found for this Item. Do you want to use this Coupon?"),
                       vbYesNo + vbQuestion, QStringLiteral("Coupon Found"));
            if (modGlobals::MsgResult == vbYes) {
                m_strCouponMark = QStringLiteral("Yes");
            } else {
                // Without this the check below would take the coupon the user has just declined.
                modGlobals::FoundCouponID = 0;
                m_strCouponMark = QStringLiteral("No");
            }
        } else if (match != 5) {
            coupon.GetExistingCouponResponse();
        }
        if (modGlobals::FoundCouponID != 0) {
            SetListCurrentCoupon(modGlobals::FoundCouponID);
            m_strCouponMark = QStringLiteral("Yes");
        }

        // Read only now, because a chosen store or coupon may have rewritten these boxes since the
        // checks at the top.
        const QString item = cboItem->currentText();
        const QString manufacturer = cboManufacturer->currentText();
        const QString size = cboSize->currentText();
        // True means the entry was joined to an equal row already in the list, so no row of its
        // own is added.
        if (!CheckItemCost(item, manufacturer, size, txtQuantity->text(), txtCost->text())) {
            txtCost->setText(withoutDollar(txtCost->text()));
            // A cost typed in the box wins; an empty box takes the catalogue's cost. Either way
            // the row holds it without "$", the form mnuEditItemCost_Click compares against.
            const QString cost = !txtCost->text().isEmpty()
                                     ? txtCost->text()
                                     : modShopListPicks::PlainDecimal(product.CostInfo(item, manufacturer, size));
            // The cell numbers are shared with the other row commands: 2 is the manufacturer, 3
            // the size and 7 the cost. An empty size or category is stored as "Any" or "None".
            ListItem* row = lvShoppingList->ListItems().Add(QString(), item, QStringLiteral("Item"), QStringLiteral("Item"));
            row->SetSubItem(1, txtQuantity->text());
            row->SetSubItem(2, manufacturer);
            row->SetSubItem(3, size.trimmed().isEmpty() ? QStringLiteral("Any") : size);
            row->SetSubItem(4, cboItemCategory->currentText().trimmed().isEmpty() ? QStringLiteral("None")
                                                                                  : cboItemCategory->currentText());
            row->SetSubItem(5, m_strCouponMark);
            row->SetSubItem(7, cost);
            row->SetSubItem(8, rowStore);
            // Needs the coupon number still in place, so it runs before the global is set back to
            // 0 below.
            putCoupon(row, modGlobals::FoundCouponID);
            takeEditedRow(row);
            row->EnsureVisible();
        }
        // Added back either way: as its own row, or into the equal row it joined.
        m_editedItem.reset();
        modGlobals::FoundCouponID = 0;

        // The catalogue learns what was typed for the first time.
        const QString costText = withoutDollar(txtCost->text());
        // An empty cost gives 0, which is what a product new to the catalogue is stored with. For
        // a known product an empty text skips the saving, so a blank box never replaces the stored
        // cost by 0.
        const double cost = costValue(costText);
        if (!product.Exists(item, manufacturer, size)) {
            product.WriteNew(manufacturer, item, cboItemCategory->currentText(), size, false, false, cost,
                             QStringLiteral("0"));
            addNames(cboItem, {item});
        } else if (!costText.isEmpty()) {
            // Where the entry showed the catalogue's cost, only a cost the user changed is
            // written, and only over the one shown; "Product Changed" asks when both changed.
            const bool shown = m_shownCost && m_shownCost->item == item && m_shownCost->manufacturer == manufacturer &&
                               m_shownCost->size == size;
            // If 2.50 was shown and the user typed 2.75, the record is asked for with 2.50 as the
            // known cost and 2.75 is then saved. If the item, manufacturer or size differs from
            // the one shown, no known cost is passed.
            LoadedRecord stored = clsProduct::CostRecord(item, manufacturer, size,
                                                         shown ? std::optional<double>(m_shownCost->cost) : std::nullopt);
            clsProduct::SaveCost(stored, cost, item);
        }
        clsSize sizes;
        if (!sizes.Exists(size)) {
            QString abbreviation;
            sizes.WriteNew(size, abbreviation);
            addNames(cboSize, {size});
        }
        cboSize->setEditText(QString());
        // An empty category stays a row's "None"; no nameless category is stored.
        const QString category = cboItemCategory->currentText();
        clsItemCategory categories;
        if (!category.trimmed().isEmpty() && !categories.Exists(category.trimmed())) {
            categories.WriteNew(category);
            addNames(cboItemCategory, {category});
        }
    } catch (const std::exception& e) {
        // What was done before the failure stays; the entry stays for another try.
        modGlobals::FoundCouponID = 0;
        ErrorReport::Show(e, QStringLiteral("frmShoppingList.cmdAddItem"));
        SetToolbarState();
        UpdateStatusBar();
        return;
    }

    // Reached only when everything above succeeded; the return in the handler skips this clearing.
    cboItemCategory->setEditText(QString());
    cboItem->setEditText(QString());
    cboManufacturer->setEditText(QString());
    txtQuantity->clear();
    txtCost->clear();
    // Both belong to the entry just finished. A kept cost could be taken as the one shown for the
    // next entry, and a kept quantity would let the same large number through without its
    // question.
    m_shownCost.reset();
    m_confirmedQuantity.clear();
    m_strCouponMark = QStringLiteral("No");
    cboItem->setFocus();
    SetToolbarState();
    UpdateStatusBar();
}

// Reads the amount back from the displayed text, so that cmdAddItem_Click later compares with what
// the user saw and not with a more precise stored value.
void frmShoppingList::showCatalogueCost(const QString& item, const QString& manufacturer, const QString& size,
                                        const QString& cost) {
    m_shownCost = ShownCost{item, manufacturer, size, costValue(cost)};
}

// Expects "store::ID::cost": from "Corner::42::1.99" product 42 is loaded and 1.99 goes into the
// cost box. A missing or unreadable ID changes no field and just returns the focus to the item
// box.
void frmShoppingList::SetListCurrentProduct(const QString& choice) {
    const QStringList parts = choice.split(QStringLiteral("::"));
    bool ok = false;
    const qint64 id = parts.value(1).trimmed().toLongLong(&ok);
    if (!ok) {
        cboItem->setFocus();
        return;
    }
    // The store's price is passed as the cost, so it is not remembered as the catalogue's own.
    // Even an empty third part counts as given and empties the cost box.
    fillFromProduct(id, std::nullopt, parts.value(2), QStringLiteral("frmShoppingList.SetListCurrentProduct"));
}

// An absent quantity leaves the quantity box as it is. An absent cost means the catalogue's cost,
// which is then also remembered as the one shown; a cost that is given is not.
void frmShoppingList::fillFromProduct(qint64 id, const std::optional<QString>& quantity,
                                      const std::optional<QString>& cost, const QString& label) {
    m_blnFillingFields = true;
    try {
        clsProduct::ListingRow row;
        double productCost = 0;
        // An ID that is not found leaves all fields as they were.
        if (clsProduct::ProductByID(id, row, productCost)) {
            cboItem->setEditText(row.name);
            cboSize->setEditText(row.size);
            cboItemCategory->setEditText(row.category);
            if (quantity) txtQuantity->setText(*quantity);
            txtCost->setText(cost ? *cost : modShopListPicks::PlainDecimal(productCost));
            cboManufacturer->setEditText(row.manufacturer);
            // Has to follow the setting of txtCost, whose text it records.
            if (!cost) showCatalogueCost(row.name, row.manufacturer, row.size, txtCost->text());
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, label);
    }
    // Placed after the handler so that a failed read cannot leave the flag set.
    m_blnFillingFields = false;
    cboItem->setFocus();
}

// Overwrites item, quantity, manufacturer and size with the coupon's values; category and cost
// stay as entered. In cmdAddItem_Click the row is therefore built from the coupon's names and not
// from the typed ones.
void frmShoppingList::SetListCurrentCoupon(qint64 couponId) {
    m_blnFillingFields = true;
    try {
        clsCoupon coupon;
        coupon.OpenCoupon(couponId);
        cboItem->setEditText(coupon.product());
        txtQuantity->setText(coupon.Quantity());
        cboManufacturer->setEditText(coupon.Manufacturer());
        cboSize->setEditText(coupon.Size());
        coupon.CloseDB();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmShopList.SetListCurrentCoupon"));
    }
    m_blnFillingFields = false;
}

// Answers whether the quantity may stand. An empty box passes, because cmdAddItem_Click asks for a
// missing quantity itself.
bool frmShoppingList::txtQuantity_Validate() {
    if (m_skipQuantityCheck) return true;
    const QString text = txtQuantity->text();
    if (text.isEmpty()) return true;
    // A number too long for exact reading (20 digits) is still a number, and a large one; a
    // negative one is no quantity.
    const auto amount = ListQuantity::Read(text);
    double value = 0;
    const bool number = amount || ListQuantity::LocaleNumber(text, &value);
    if (!number || negativeQuantity(text)) {
        MsgBox(NotNumeric, vbOKOnly + vbExclamation);
        return false;
    }
    // Exactly 10 passes without a question, while 10 1/2 asks. The fraction is compared exactly;
    // the floating-point value serves only for numbers that could not be read that way.
    const bool large = amount ? ListQuantity::Compare(*amount, ListQuantity::Amount{10, 1}) > 0 : value > 10;
    // A text already confirmed is not asked about again: after OK to "12" the same "12" passes,
    // but "24" asks anew.
    if (large && text != m_confirmedQuantity) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("This is a large quantity for a single item, Is this correct?"),
                                       vbOKCancel + vbQuestion, QStringLiteral("Large Quantity"));
        if (modGlobals::MsgResult != vbOK) {
            // Cancel empties the box, so the refused number does not come up again at the next
            // check.
            txtQuantity->clear();
            return false;
        }
        m_confirmedQuantity = text;
    }
    return true;
}

// An empty cost is allowed, since cmdAddItem_Click then takes the catalogue's cost.
bool frmShoppingList::txtCost_Validate() {
    const QString text = txtCost->text().trimmed();
    // One "$" is set aside; the rest is a plain number.
    if (text.isEmpty() || ListQuantity::LocaleNumber(withoutDollar(text), nullptr, false)) return true;
    MsgBox(QStringLiteral("The Cost value must be a numeric value. The use of a '$' symbol is allowed."),
           vbOKOnly + vbInformation, QStringLiteral("Notice"));
    return false;
}

// Gives the arrows a number to start from when the box holds something that is no quantity.
void frmShoppingList::UpDown1_Change() {
    if (!ListQuantity::Read(txtQuantity->text())) txtQuantity->setText(QStringLiteral("0"));
}

// Adds as a fraction, so one half becomes one and a half without rounding. If Add gives no result,
// the text stays as it is.
void frmShoppingList::UpDown1_UpClick() {
    const auto up = ListQuantity::Add(ListQuantity::Value(txtQuantity->text()), One);
    if (up) txtQuantity->setText(ListQuantity::Format(*up));
}

// Only a result above zero is written: 1 stays 1, since the next step would be 0, while 1 1/2 goes
// down to 1/2.
void frmShoppingList::UpDown1_DownClick() {
    const auto down = ListQuantity::Subtract(ListQuantity::Value(txtQuantity->text()), One);
    if (down && ListQuantity::Compare(*down, ListQuantity::Amount{}) > 0) txtQuantity->setText(ListQuantity::Format(*down));
}

bool frmShoppingList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == txtQuantity) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up) {
            UpDown1_UpClick();
            return true;
        }
        if (key == Qt::Key_Down) {
            // The arrow key stops at 1.
            const ListQuantity::Amount value = ListQuantity::Value(txtQuantity->text());
            // From 3 the key goes to 2 and then 1; at 1 or below, such as 1/2, it does nothing.
            if (ListQuantity::Compare(value, One) > 0) UpDown1_DownClick();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Held for the whole call, so that a txtQuantity_Validate arising from message boxes
            // or focus changes during the add lets the text pass.
            m_skipQuantityCheck = true;
            cmdAddItem_Click();
            m_skipQuantityCheck = false;
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The keys of an editable box arrive at the box (its text field passes the focus to it).
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The item box is not among these, so Enter there does not add from here. These boxes
            // act when the key is released, the quantity box when it is pressed.
            for (QComboBox* box : {cboItemCategory, cboManufacturer, cboSize}) {
                if (watched == box) {
                    cmdAddItem_Click();
                    return true;
                }
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmShoppingList::mnuEditItemCost_Click() {
    ListItem* row = lvShoppingList->SelectedItem();
    if (!row) return;
    const QString cost = frmShoppingListEditCost::AdjustCost(row->SubItems(2), row->Text(), row->SubItems(3));
    // Both sides are compared without "$", so "$2.50" returned for a row holding "2.50" is no
    // change and does not mark the list as unsaved.
    if (withoutDollar(cost) != row->SubItems(7)) {
        // A row whose cost changed is a change still to be saved.
        row->SetSubItem(7, withoutDollar(cost));
        m_blnListChanged = true;
        m_blnListSaved = false;
    }
    UpdateStatusBar();
}

void frmShoppingList::mnuViewPriceHistory_Click() {
    ListItem* row = lvShoppingList->SelectedItem();
    if (!row) return;
    // The name goes first and the manufacturer second here; AdjustCost above takes them the other
    // way round.
    frmItemPriceHistory::DisplayProduct(row->Text(), row->SubItems(2));
}

// Fills the entry fields from the picker but adds nothing yet; the user can still change them
// before Add. An empty answer means the picker was cancelled, and the entry is left untouched.
void frmShoppingList::cmdDisplayItemList_Click() {
    const QString answer = frmShoppingListUpdateAdd::GetNewItem();
    if (answer.isEmpty()) return;
    bool ok = false;
    // The fifth part is the product ID: "Milk::Dairy::1 Gal::$2.50::17" gives 17. The other parts
    // are not used, as the product is read afresh by its ID.
    const qint64 id = answer.split(QStringLiteral("::")).value(4).toLongLong(&ok);
    if (!ok) return;
    // Starts with a quantity of 1. No cost is passed, so the catalogue's cost is filled in and
    // remembered as the one shown, which cmdAddItem_Click needs to notice a changed cost.
    fillFromProduct(id, QStringLiteral("1"), std::nullopt, QStringLiteral("frmShoppingList.cmdDisplayItemList"));
}
