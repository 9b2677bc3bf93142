/*
 * Shows coupons in a list with checkboxes, to be deleted or to be handed back to the caller.
 * DisplayCoupons is the way in: it builds the window as a local, sets caption, instructions and
 * rows for the mode, runs it modally and returns the IDs gathered in SelectedIDs. The caption of
 * cmdAction decides what a click does. Each row carries its coupon ID in its tag, and both
 * deleting and loading read the ticked rows through it.
 */
#include "frmPurgeSelect.h"

#include "clsCoupon.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "frmPurge.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Points to a local of DisplayCoupons, not to a heap object. Being a QPointer, it also turns null
// if that window is destroyed by an exception before the explicit reset.
QPointer<frmPurgeSelect>& openWindow() {
    static QPointer<frmPurgeSelect> window;
    return window;
}
// These texts are both captions and commands: cmdAction_Click compares the button's text with
// them. Set the caption only from these constants, or the click will match no branch.
const QString kDelete = QStringLiteral("&Delete");
const QString kLoad = QStringLiteral("&Load");
const QString kUndo = QStringLiteral("&Undo");
}  // namespace

frmPurgeSelect::frmPurgeSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPurgeSelect"));
    setWindowTitle(QStringLiteral("Select Coupon(s) ..."));

    ilIcons = new ImageList(this);
    ilIcons->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));
    ilIcons->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    // CouponListAll names this key for the icons of every row, so the two must stay the same.
    ilIcons->Add(QStringLiteral("Coupon"), modIcons::Picture(QStringLiteral("NewCoupon")));

    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    lvPurgeCoupons = new KeyedList(this);
    lvPurgeCoupons->setObjectName(QStringLiteral("lvPurgeCoupons"));
    lvPurgeCoupons->SetView(lvwReport);
    lvPurgeCoupons->SetCheckboxes(true);
    lvPurgeCoupons->SetIcons(ilIcons);
    lvPurgeCoupons->SetSmallIcons(ilIcons);
    lvPurgeCoupons->SetColumnHeaderIcons(ilIcons);
    lvPurgeCoupons->setMinimumSize(480, 240);
    chkPrintPurgedCouponList = new QCheckBox(QStringLiteral("Print List of purged Coupons when deleting."), this);
    chkPrintPurgedCouponList->setObjectName(QStringLiteral("chkPrintPurgedCouponList"));
    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdAction = button(kDelete, "cmdAction");
    cmdClose = button(QStringLiteral("&Close"), "cmdClose");
    cmdHelp = button(QStringLiteral("&Help"), "cmdHelp");
    auto* picture = new QLabel(this);
    picture->setPixmap(modIcons::Picture(QStringLiteral("NewCoupon")).pixmap(32, 32));
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(lblInstructions, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkPrintPurgedCouponList);
    buttons->addStretch(1);
    buttons->addWidget(cmdAction);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lvPurgeCoupons, 1);
    layout->addLayout(buttons);
    resize(560, 360);

    // Four columns, a quarter of the list's width each.
    const int quarter = lvPurgeCoupons->minimumWidth() / 4;
    // With the minimum width of 480 each column starts at 120 pixels. The minimum is used because
    // the list has not been laid out yet; CouponListAll widens the columns once rows are in. The
    // order here must match the sub-item numbers there: column one is the row's own text, the
    // others are sub-items 1 to 3.
    for (const char* header : {"Product", "Manufacturer", "Coupon Value", "Expiration"})
        lvPurgeCoupons->ColumnHeaders().Add(QString::fromLatin1(header), quarter);

    cmdAction->setDefault(true);
    connect(cmdAction, &QPushButton::clicked, this, [this] { cmdAction_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    connect(lvPurgeCoupons, &KeyedList::ColumnClick, this, [this](int c) { lvPurgeCoupons_ColumnClick(c); });
    SelectedIDs.clear();
}

frmPurgeSelect::~frmPurgeSelect() = default;

frmPurgeSelect* frmPurgeSelect::OpenInstance() { return openWindow().data(); }

// Modes 1 to 3 open the window; any other mode returns an empty string without building it. The
// days count matters in mode 2 only. The result is each loaded ID followed by two bars, so coupons
// 7 and 9 come back as "7||9||", with a trailing separator the caller must expect.
QString frmPurgeSelect::DisplayCoupons(int mode, int days) {
    if (mode == 4) {
        MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
        return QString();
    }
    if (mode < 1 || mode > 3) return QString();
    QWidget* owner = modMainWindow::Window();
    frmPurgeSelect window(owner);
    openWindow() = &window;
    if (mode == 1) {
        window.cmdAction->setText(kDelete);
        window.lblInstructions->setText(QStringLiteral("Select the Coupons from the List below that you wish to delete."));
        window.CouponListAll(0, false);
    } else if (mode == 2) {
        window.cmdAction->setText(kLoad);
        window.lblInstructions->setText(
            QStringLiteral("Select the Coupon from the List below that you wish to add to the Shopping List."));
        window.chkPrintPurgedCouponList->hide();
        window.CouponListAll(days, false);
        // AddCheckedCoupons does nothing unless this is 2, so it has to be set before the window
        // runs.
        window.ListMode = 2;
    } else {
        window.cmdAction->setText(kUndo);
        window.lblInstructions->setText(
            QStringLiteral("Select the Coupon from the List below that you wish to unmark for deletion."));
        window.CouponListAll(0, true);
        window.ListMode = 3;
    }
    // The modal call must hold here until the window closes, because the window is a local and its
    // SelectedIDs is read afterwards.
    modWindowEffects::OpenForm(&window, modWindowEffects::FormShow::Modal, owner);
    openWindow() = nullptr;
    return window.SelectedIDs;
}

// Fills the list once per window. A days count other than 0 moves the limit from now: 14 lists the
// coupons expiring before this time two weeks ahead, while 0 lists all coupons with no date limit.
void frmPurgeSelect::CouponListAll(int days, bool undo) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (undo) MsgBox(QStringLiteral("Coupon Purge Undo is coming soon."), vbOKOnly, QStringLiteral("Coming Soon"));
    try {
        const QVector<clsCoupon::ListRow> rows =
            days != 0 ? clsCoupon::ExpiringBefore(QDateTime::currentDateTime().addDays(days)) : clsCoupon::AllCoupons();
        for (const clsCoupon::ListRow& row : rows) {
            // The key is the ID with a suffix, "42ID" for coupon 42. The tag set below holds the
            // bare "42", which is what the deleting and loading code reads back.
            ListItem* item = lvPurgeCoupons->ListItems().Add(QString::number(row.id) + QStringLiteral("ID"), row.product,
                                                             QStringLiteral("Coupon"), QStringLiteral("Coupon"));
            item->SetSubItem(1, row.manufacturer);
            item->SetSubItem(2, vb::FormatAmountText(row.value, QStringLiteral("$#0.00")));
            item->SetSubItem(3, vb::ShortDateText(row.expiration));
            item->SetTag(QString::number(row.id));
        }
        // With no rows there is nothing to act on, so the button stays off for the life of this
        // window.
        if (rows.isEmpty()) cmdAction->setEnabled(false);
        ColumnFit::WidenToFit(lvPurgeCoupons);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmPurgeSelect.CouponListAll"));
    }
    // Override cursors are stacked, so this must pair with the one set at the top. Catching the
    // exception above lets a failed query reach this line too.
    QApplication::restoreOverrideCursor();
}

void frmPurgeSelect::lvPurgeCoupons_ColumnClick(int column) { lvPurgeCoupons->SortByColumnClick(column, true); }

void frmPurgeSelect::cmdAction_Click() {
    const QString action = cmdAction->text();
    if (action == kDelete) {
        DeleteCoupons();
        // The members can still be used after DeleteCoupons has closed the window, since
        // DisplayCoupons owns it. Clearing makes a delete return an empty string.
        SelectedIDs.clear();
    } else if (action == kLoad) {
        AddCheckedCoupons();
    }
}

void frmPurgeSelect::AddCheckedCoupons() {
    if (ListMode != 2) return;
    if (lvPurgeCoupons->ListItems().Count() == 0) {
        MsgBox(QStringLiteral("You must first select at least 1 Coupon to add."), vbExclamation, QStringLiteral("Notice"));
        return;
    }
    // Items count from 1, and removing one moves the next into its place, so the index advances
    // only past unticked rows. With rows 1 and 2 of three ticked, i stays at 1 for both removals
    // and then steps over the last row. A loaded row leaves the list, so a second click can't add
    // it twice; further clicks append to SelectedIDs.
    for (int i = 1; i <= lvPurgeCoupons->ListItems().Count();) {
        ListItem* item = lvPurgeCoupons->ListItems().Item(i);
        if (item->Checked()) {
            SelectedIDs += item->Tag() + QStringLiteral("||");
            lvPurgeCoupons->ListItems().Remove(i);
        } else {
            ++i;
        }
    }
}

void frmPurgeSelect::DeleteCoupons() {
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("This will delete all the selected coupons from the database, Are you sure?"),
               vbOKCancel + vbQuestion, QStringLiteral("Confirm"));
    if (modGlobals::MsgResult == vbOK) {
        try {
            // Exactly the ticked rows, by the coupon IDs in their tags.
            QVector<qint64> ticked;
            for (int i = 1; i <= lvPurgeCoupons->ListItems().Count(); ++i) {
                ListItem* item = lvPurgeCoupons->ListItems().Item(i);
                if (item->Checked()) ticked << item->Tag().toLongLong();
            }
            // AutoPurge receives only the print choice, not the IDs, so the ticked coupons must be
            // marked before it runs.
            clsCoupon::MarkCouponsForPurge(ticked);
            clsCoupon coupons;
            coupons.AutoPurge(chkPrintPurgedCouponList->isChecked());
        } catch (const std::exception& e) {
            ErrorReport::Show(e, QStringLiteral("frmPurgeSelect.DeleteCoupons"));
            // After an error both this window and frmPurge stay open, with the ticks still in
            // place.
            return;
        }
    }
    // When the list was started from frmPurge, that dialog is closed as well; its cmdSelect_Click
    // is still waiting for this window and guards against having been deleted.
    if (frmPurge* purge = frmPurge::OpenInstance(); purge && purge->isVisible()) purge->close();
    modWindowEffects::CloseForm(this);
}

// SelectedIDs is left alone, so coupons loaded before closing still reach the caller of
// DisplayCoupons.
void frmPurgeSelect::cmdClose_Click() { close(); }
