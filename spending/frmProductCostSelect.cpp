/*
 * Shows the recorded prices of an item in a modal list and hands the chosen row back as one
 * string. GetLowCostStore is the way in: it builds the dialog, fills it from
 * modCostHistory::ItemCosts, runs it and returns a static string that the button handlers have
 * written. The choice is held in that static because the dialog deletes itself on closing. The
 * cells and tag of a row carry all that the answer needs, so no separate list of records is kept.
 */
#include "frmProductCostSelect.h"

#include "modCostHistory.h"
#include "coupons/clsCoupon.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Base for the column widths, which are whole-number shares of it: Item 560 * 30 / 100 = 168,
// Manufacturer 112, Store 140 and Cost 123 (123.2 cut down).
constexpr int kListWidth = 560;
constexpr int kHelpTopic = 1157;
}  // namespace

// A function-local static, built on first use and shared by all instances of the dialog. It is
// returned by reference so that the handlers can assign to it directly.
QString& frmProductCostSelect::answer() {
    static QString text;
    return text;
}

frmProductCostSelect::frmProductCostSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProductCostSelect"));
    setWindowTitle(QStringLiteral("Select Store by Cost"));
    // The dialog is destroyed once it has closed, so its pointer must not be used after the modal
    // call in GetLowCostStore.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(600, 380);

    Label1 = new QLabel(QStringLiteral(" The Item that you have selected has like Items at multiple Costs at different Stores. "
                                       "Please select from below the Store from which you wish to purchase this Item."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    lblHeader = new QLabel(QStringLiteral(" Select Item"), this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setStyleSheet(QStringLiteral("font-weight: bold;"));

    // Rows and headers refer to these pictures by key: LoadItemCosts uses Item and ItemCoupon, and
    // the first column header starts with Dsc. A renamed key has to be changed in those places
    // too.
    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("Item"), style()->standardIcon(QStyle::SP_FileIcon));
    imlIcons->Add(QStringLiteral("ItemCoupon"), style()->standardIcon(QStyle::SP_DialogApplyButton));
    imlIcons->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    imlIcons->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));
    lvItemList = new KeyedList(this);
    lvItemList->setObjectName(QStringLiteral("lvItemList"));
    lvItemList->SetCheckboxes(true);
    lvItemList->SetSmallIcons(imlIcons);
    lvItemList->SetColumnHeaderIcons(imlIcons);
    lvItemList->ColumnHeaders().Add(QStringLiteral("Item"), kListWidth * 30 / 100, lvwColumnLeft, QString(),
                                    QStringLiteral("Dsc"));
    lvItemList->ColumnHeaders().Add(QStringLiteral("Manufacturer"), kListWidth * 20 / 100, lvwColumnRight);
    lvItemList->ColumnHeaders().Add(QStringLiteral("Store"), kListWidth * 25 / 100, lvwColumnRight);
    lvItemList->ColumnHeaders().Add(QStringLiteral("Cost"), kListWidth * 22 / 100, lvwColumnRight);

    chkSupressCostSelection = new QCheckBox(QStringLiteral("Do not show Cost alternatives for this Shopping List."), this);
    chkSupressCostSelection->setObjectName(QStringLiteral("chkSupressCostSelection"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setToolTip(QStringLiteral("Click to select checked Item"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("Click for Help"));
    // Push buttons in a QDialog are auto-default, so a focused one would become the target of
    // Enter. With that turned off, Select stays the dialog's single default button.
    for (QPushButton* b : {cmdSelect, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    cmdSelect->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkSupressCostSelection, 1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lblHeader);
    layout->addWidget(lvItemList, 1);
    layout->addLayout(buttons);

    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(lvItemList, &KeyedList::ItemCheck, this, [this](ListItem* item) { lvItemList_ItemCheck(item); });
    connect(lvItemList, &KeyedList::ColumnClick, this, [this](int column) { lvItemList->SortByColumnClick(column, true); });
}

QString frmProductCostSelect::GetLowCostStore(const QString& itemName, QWidget* owner) {
    auto* w = new frmProductCostSelect(owner);
    // Closing the window by its title bar runs neither button handler, so without this the answer
    // of an earlier call would be returned. The item name must also be set before LoadItemCosts,
    // which reads it.
    answer().clear();
    w->m_itemName = itemName;
    w->LoadItemCosts();
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modal, owner);
    return answer();
}

// Adds one row per price found. If reading fails midway, the error is reported, the rows added so
// far stay, and the dialog still opens.
void frmProductCostSelect::LoadItemCosts() {
    try {
        clsCoupon coupons;
        for (const modCostHistory::StoreCost& c : modCostHistory::ItemCosts(m_itemName)) {
            // Just the result 1 counts as having a coupon; it decides both the icon and the
            // tooltip of the row.
            const bool coupon = coupons.Exists(c.manufacturer, c.name, c.size) == 1;
            ListItem* row = lvItemList->ListItems().Add(QString(), c.name, QVariant(),
                                                        coupon ? QStringLiteral("ItemCoupon") : QStringLiteral("Item"));
            row->setToolTip(0, coupon ? QStringLiteral("This Item has a Coupon.")
                                      : QStringLiteral("This Item does not have a Coupon."));
            row->SetSubItem(1, c.manufacturer);
            row->SetSubItem(2, c.store);
            row->SetSubItem(3, vb::FormatNumber(vb::CurrencyFromDouble(c.cost), QLatin1String(vb::fmtCostPadded)));
            // The product id has no column of its own; cmdSelect_Click reads it back from the tag.
            row->SetTag(QString::number(c.productId));
            // Exactly the name asked for, letter case included.
            row->SetBold(c.name == m_itemName);
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductCostSelect.LoadItemCosts"));
    }
    // Done after the loop, when the cell texts are known, and also after a failed load.
    ColumnFit::WidenToFit(lvItemList);
}

// Makes the check boxes act like radio buttons by unticking the other rows. cmdSelect_Click
// depends on this, as it takes the first ticked row it meets. Rows are counted from 1.
void frmProductCostSelect::lvItemList_ItemCheck(ListItem* item) {
    ListItemCollection& rows = lvItemList->ListItems();
    for (int i = 1; i <= rows.Count(); ++i)
        if (rows.Item(i) != item) rows.Item(i)->SetChecked(false);
    lvItemList->SetSelectedItem(item);
}

// With no row ticked, the loop assigns nothing, the answer stays empty as GetLowCostStore left it,
// and the dialog closes all the same.
void frmProductCostSelect::cmdSelect_Click() {
    ListItemCollection& rows = lvItemList->ListItems();
    for (int i = 1; i <= rows.Count(); ++i) {
        ListItem* row = rows.Item(i);
        if (!row->Checked()) continue;
        // The cost is read back from the cell text, without its dollar sign, so the answer carries
        // the price as it was displayed and not the original double.
        const double cost = vb::Val(row->SubItems(3).remove(QLatin1Char('$')));
        // A row for Corner Market with product id 12 gives "Corner Market::12::" followed by its
        // cost. Column 2 is the store and column 3 the cost, so moving a column in LoadItemCosts
        // means changing these numbers.
        answer() = row->SubItems(2) + QStringLiteral("::") + row->Tag() + QStringLiteral("::") +
                   vb::FormatNumber(vb::CurrencyFromDouble(cost), QLatin1String(vb::fmtPlainCost));
        break;
    }
    // The box can only switch the setting off; leaving it unticked changes nothing. Cancel does
    // the same, so the wish holds even when no store is picked.
    if (chkSupressCostSelection->isChecked()) modGlobals::Registry().ShowCostAlternative(false);
    close();
}

void frmProductCostSelect::cmdCancel_Click() {
    if (chkSupressCostSelection->isChecked()) modGlobals::Registry().ShowCostAlternative(false);
    answer().clear();
    close();
}

void frmProductCostSelect::cmdHelp_Click() { modHelp::ShowHelpTopic(kHelpTopic, this); }
