// The list editor's coupons: a coupon entered for the item being described, coupons about to
// expire loaded as rows, and the claim of a row's coupon.
#include "frmShoppingList.h"

#include "core/ListQuantity.h"
#include "clsShopList.h"
#include "core/modGlobals.h"
#include "coupons/clsCoupon.h"
#include "coupons/frmNewCoupon.h"
#include "coupons/frmPurgeSelect.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedlist.h"
#include "platform/base/vberror.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Prefills the coupon dialog with the item being described, so its details need not be typed
// twice. The fields are filled before OpenForm shows the dialog modally, and Cancel is hidden for
// this use.
void frmShoppingList::cmdAddCoupon_Click() {
    frmNewCoupon* dialog = frmNewCoupon::Instance();
    dialog->cboProduct->setEditText(cboItem->currentText());
    dialog->cboQuantity->setEditText(txtQuantity->text());
    dialog->cboCouponCategory->setEditText(cboItemCategory->currentText());
    dialog->cboSize->setEditText(cboSize->currentText());
    dialog->cboManufacturer->setEditText(cboManufacturer->currentText());
    dialog->cmdCancel->setVisible(false);
    modWindowEffects::OpenForm(dialog, modWindowEffects::FormShow::Modal, this);
    m_strCouponMark = QStringLiteral("Yes");
}

// Turns the menu key into a span of days and hands the ids picked in DisplayCoupons to
// AddSelectCoupons; any other key does nothing.
void frmShoppingList::tbMain_ButtonMenuClick(const QString& key) {
    int days = 0;
    if (key == QLatin1String("Seven")) days = 7;
    else if (key == QLatin1String("Fourteen")) days = 14;
    else if (key == QLatin1String("Thirty")) days = 30;
    else return;
    QString ids = frmPurgeSelect::DisplayCoupons(2, days);
    if (ids.isEmpty()) return;
    // A trailing separator would leave an empty last piece, which fails the number test in
    // AddSelectCoupons: "12||15||" must become "12||15".
    if (ids.endsWith(QLatin1String("||"))) ids.chop(2);
    AddSelectCoupons(ids);
}

void frmShoppingList::AddSelectCoupons(const QString& ids) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (const QString& piece : ids.split(QStringLiteral("||"))) {
            bool ok = false;
            const qint64 id = piece.trimmed().toLongLong(&ok);
            if (!ok) throw VbError::typeMismatch();
            clsCoupon coupon;
            coupon.OpenCoupon(id);
            // An id without a record stops the load here, before a row is added for it.
            if (coupon.dbEOF()) throw VbError::noCurrentRecord();
            ListItem* row =
                lvShoppingList->ListItems().Add(QString(), coupon.product(), QStringLiteral("Item"), QStringLiteral("Item"));
            // The row asks for the coupon's quantity with Amount{1, 1} added; when Add gives no
            // result, the column reads "1".
            const auto quantity = ListQuantity::Add(ListQuantity::Value(coupon.Quantity()), ListQuantity::Amount{1, 1});
            row->SetSubItem(1, quantity ? ListQuantity::Format(*quantity) : QStringLiteral("1"));
            row->SetSubItem(2, coupon.Manufacturer());
            row->SetSubItem(3, coupon.Size());
            row->SetSubItem(4, QString());
            row->SetSubItem(5, QStringLiteral("yes"));
            // The row holds the coupon it came from, so saving claims exactly that one.
            putCoupon(row, id);
            coupon.CloseDB();
        }
    } catch (const std::exception& e) {
        // Qt stacks override cursors, so the one set above needs its own restore on this path too;
        // it comes before the report so the message is not shown under it.
        QApplication::restoreOverrideCursor();
        ErrorReport::Show(e, QStringLiteral("frmShoppingList.AddSelectCoupons"));
        return;
    }
    // While m_blnListChanged is set, PrintList asks for a save before it prints.
    m_blnListChanged = true;
    m_blnListSaved = false;
    SetToolbarState();
    UpdateStatusBar();
    QApplication::restoreOverrideCursor();
}

// Claims against the list named in m_currentListName. A failure is shown here and goes no further,
// so the caller is not told of it.
void frmShoppingList::UpdateCoupons(const QString& manufacturer, const QString& product, const QString& size,
                                    const QString& owner, qint64 couponId) {
    try {
        clsShopList::UpdateCoupons(manufacturer, product, size, owner, couponId, m_currentListName);
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(" ocurred in UpdateCoupons."));
    }
}
