/*
 * Lists the stores with their aisle and coupon counts and lets the user act on the selected one
 * through a right-click menu. The constructor builds the window and fills the list; from then on
 * the rows are a snapshot that other windows or programs can outdate. Rename and Delete therefore
 * ask the database through StillListed before their first question and again after each answer,
 * and the writing itself is left to clsStore. A successful change touches just the one row, while
 * a store found missing makes the whole list load again. The row's text is the key to the store,
 * so it must stay exactly the stored name.
 */
#include "frmAllStores.h"

#include "catalog/clsStore.h"
#include "catalog/frmStoreIsleSetup.h"
#include "core/modGlobals.h"
#include "core/modVerify.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "ui/modListViewBands.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The smallest width of the list in pixels, and the base for the column widths and the window's
// starting width.
constexpr int ListWidth = 420;

// Counts sort as text: blanks in front line them up by value.
QString padded(long long value) { return QString::number(value).rightJustified(5, QLatin1Char(' ')); }

void comingSoon() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

// A small shop front: the picture of every row.
QIcon storeIcon() {
    // A new pixmap has undefined content, so it is cleared to transparent before drawing.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(200, 60, 50));
    // The one-pixel outline reaches one pixel past the given size: starting at column 1 with width
    // 13 it ends in column 14, still inside the 16 pixels. Its lower edge in row 6 is also the
    // upper edge of the wall drawn next.
    p.drawRect(1, 2, 13, 4);
    p.setBrush(QColor(240, 230, 200));
    p.drawRect(2, 6, 11, 8);
    p.setBrush(QColor(90, 140, 200));
    p.drawRect(4, 8, 3, 6);
    p.drawRect(9, 8, 3, 3);
    return QIcon(pixmap);
}
}  // namespace

frmAllStores::frmAllStores(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAllStores"));
    setWindowTitle(QStringLiteral("Store Listing"));

    ilIcons = new ImageList(this);
    // Must stay the first picture, because LoadStores gives the rows picture number 1. The two
    // arrows are found by their keys and may move.
    ilIcons->Add(storeIcon());
    ilIcons->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));
    ilIcons->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));

    lblInstructions = new QLabel(
        QStringLiteral("This a brief description of all of the stores that you have entered into Pantrova along with some "
                       "other stats about you shopping habits that Pantrova has noticed."),
        this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(storeIcon().pixmap(32, 32));
    Label1 = new QLabel(QStringLiteral(" Store(s) Stats"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    lvStores = new KeyedList(this);
    lvStores->setObjectName(QStringLiteral("lvStores"));
    lvStores->SetView(lvwReport);
    lvStores->SetSmallIcons(ilIcons);
    lvStores->SetColumnHeaderIcons(ilIcons);
    lvStores->setMinimumSize(ListWidth, 220);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the list would
    // then press Close.
    cmdClose->setAutoDefault(false);

    mnuPopupStoreMenu = new QMenu(QStringLiteral("PopupStoreMenu"), this);
    mnuPopupStoreMenu->setObjectName(QStringLiteral("mnuPopupStoreMenu"));
    auto action = [this](const QString& text, const char* name) {
        QAction* a = mnuPopupStoreMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnuDisplayStore = action(QStringLiteral("Display Store"), "mnuDisplayStore");
    mnuEditStore = action(QStringLiteral("Edit Store"), "mnuEditStore");
    mnuRenameStore = action(QStringLiteral("Rename Store"), "mnuRenameStore");
    mnuDeleteStore = action(QStringLiteral("Delete Store"), "mnuDeleteStore");
    mnuPopupStoreMenu->addSeparator();
    mnuFindStoreCoupon = action(QStringLiteral("Find Coupon"), "mnuFindStoreCoupon");
    mnuPopupStoreMenu->addSeparator();
    mnuGenerateStoreList = action(QStringLiteral("Generate Store List"), "mnuGenerateStoreList");

    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addWidget(lblInstructions, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Label1);
    layout->addWidget(lvStores, 1);
    layout->addLayout(buttons);
    resize(ListWidth + 30, 380);

    connect(cmdClose, &QPushButton::clicked, this, &frmAllStores::cmdClose_Click);
    connect(mnuDisplayStore, &QAction::triggered, this, &frmAllStores::mnuDisplayStore_Click);
    connect(mnuEditStore, &QAction::triggered, this, &frmAllStores::mnuEditStore_Click);
    connect(mnuRenameStore, &QAction::triggered, this, &frmAllStores::mnuRenameStore_Click);
    connect(mnuDeleteStore, &QAction::triggered, this, &frmAllStores::mnuDeleteStore_Click);
    connect(mnuFindStoreCoupon, &QAction::triggered, this, &frmAllStores::mnuFindStoreCoupon_Click);
    connect(mnuGenerateStoreList, &QAction::triggered, this, &frmAllStores::mnuGenerateStoreList_Click);
    connect(lvStores, &KeyedList::ColumnClick, this, [this](int column) { lvStores->SortByColumnClick(column, true); });
    // The menu opens only when PreparePopup found a selected row and put its name into the
    // captions. popup returns at once, and the chosen action's handler reads the selection again
    // for itself.
    connect(lvStores, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        if (button == Qt::RightButton && PreparePopup()) mnuPopupStoreMenu->popup(lvStores->viewport()->mapToGlobal(pos));
    });

    // Form_Load
    modEffects::SetListViewBands(lvStores);
    // The widths are cut to whole pixels: 210 for the name and 104 for each count (420 * 0.249 =
    // 104.58). That makes 418, just under the list's 420.
    lvStores->ColumnHeaders().Add(QStringLiteral("Name"), int(ListWidth * 0.5));
    lvStores->ColumnHeaders().Add(QStringLiteral("Isles"), int(ListWidth * 0.249), lvwColumnRight);
    lvStores->ColumnHeaders().Add(QStringLiteral("Coupons"), int(ListWidth * 0.249), lvwColumnRight);
    // Listing delivers the rows in name order, so the name column can carry the sort arrow without
    // a sort being run.
    lvStores->ColumnHeaders().Item(1)->SetIcon(QStringLiteral("Dsc"));
    // Comes last because it fills the columns made above and then widens them to their content.
    LoadStores();
}

frmAllStores::~frmAllStores() = default;

// The window is modeless, so this returns while it is still open. It deletes itself when closed,
// and the returned pointer must not be used after that.
frmAllStores* frmAllStores::ShowWindow(QWidget* owner) {
    auto* window = new frmAllStores(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::Window);
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, owner);
    return window;
}

// Appends to whatever the list holds; ReloadStores clears it first, or the stores would show
// twice.
void frmAllStores::LoadStores() {
    // Override cursors need a QApplication, so both cursor calls are skipped under a plain
    // QCoreApplication. They stack as well, which is why the same flag guards the set and the
    // restore.
    const bool screen = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (screen) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Listing returns the full list or throws, so a failed read adds no rows. Catching the failure
    // here also makes sure the wait cursor is taken back below.
    try {
        for (const auto& store : clsStore::Listing()) {
            ListItem* row = lvStores->ListItems().Add(QString(), store.name, QVariant(), 1);
            // Subitem 1 is the second column, as the row's own text fills the first. Padding makes
            // text order follow the numbers: 7 and 12 become five characters each and sort as 7,
            // 12, where the bare texts would sort as 12, 7.
            row->SetSubItem(1, padded(store.isles));
            row->SetSubItem(2, padded(store.coupons));
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmAllStores.LoadStores"));
    }
    ColumnFit::WidenToFit(lvStores);
    if (screen) QApplication::restoreOverrideCursor();
}

// The captions are set anew for each opening, since the selection or the name may have changed
// since the last one. With no row selected it gives false and the menu stays shut.
bool frmAllStores::PreparePopup() {
    ListItem* row = lvStores->SelectedItem();
    if (!row) return false;
    const QString name = row->Text();
    mnuDisplayStore->setText(QStringLiteral("Display ") + name);
    mnuEditStore->setText(QStringLiteral("Edit ") + name);
    mnuRenameStore->setText(QStringLiteral("Rename ") + name);
    mnuDeleteStore->setText(QStringLiteral("Delete ") + name);
    return true;
}

void frmAllStores::mnuDisplayStore_Click() {
    if (ListItem* row = lvStores->SelectedItem()) frmStoreIsleSetup::LoadListedStore(row->Text());
}

void frmAllStores::mnuEditStore_Click() { comingSoon(); }

// Row pointers taken before this call must not be used after it; the handlers below leave without
// touching theirs again once it has run.
void frmAllStores::ReloadStores() {
    lvStores->ListItems().Clear();
    LoadStores();
}

// StillStored has already told the user when it gives false, so callers just return. The reload
// takes the missing store off the list, and a renamed one comes back under its new name.
bool frmAllStores::StillListed(const QString& name) {
    if (clsStore().StillStored(name)) return true;
    ReloadStores();
    return false;
}

void frmAllStores::mnuRenameStore_Click() {
    ListItem* row = lvStores->SelectedItem();
    if (!row) return;
    // Kept as a copy because the later checks and the write need the name that was shown when the
    // command began.
    const QString oldName = row->Text();
    if (!StillListed(oldName)) return;
    // Blanks around the typed name do not count; blanks alone are no name, as an empty answer.
    const QString newName = modVerify::TypedName(
        InputBox(QStringLiteral("What would you like to rename ") + oldName + QStringLiteral(" to?"),
                 QStringLiteral("New Name"), oldName));
    // The comparison respects letter case, so changing "corner" to "Corner" goes on as a rename,
    // while an unchanged name ends here without a question.
    if (newName.isEmpty() || newName == oldName) return;
    // Renamed or deleted elsewhere while the input box was open.
    if (!StillListed(oldName)) return;
    if (!modVerify::NameFits(newName, QStringLiteral("Store"))) return;
    // A name that cannot be taken is refused before the question.
    clsStore store;
    // ChangeName repeats this check before it writes, because another store may take the name
    // while the question below is open.
    if (!store.RenameAllowed(oldName, newName)) return;
    modGlobals::MsgResult = MsgBox(QStringLiteral("Are you certain that you want to change ") + oldName +
                                       QStringLiteral(" to ") + newName + QStringLiteral("?"),
                                   vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Confirm"));
    if (modGlobals::MsgResult != vbYes) return;
    if (!StillListed(oldName)) return;
    // On success the row just gets its new text and the list is not read again. False may mean a
    // refusal, a failed write or a missing store; only the last one makes the list outdated, so
    // Exists is asked to tell them apart.
    if (store.ChangeName(oldName, newName)) row->SetText(newName);
    else if (!store.Exists(oldName)) ReloadStores();  // gone between the check and the write: told there
}

void frmAllStores::mnuDeleteStore_Click() {
    ListItem* row = lvStores->SelectedItem();
    if (!row) return;
    const QString name = row->Text();
    if (!StillListed(name)) return;
    modGlobals::MsgResult = MsgBox(QStringLiteral("Are you certain that you want to permanently delete ") + name +
                                       QStringLiteral("?"),
                                   vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Confirm Delete"));
    if (modGlobals::MsgResult != vbYes) return;
    // The question may have stood open for a while, so the store is looked up again. The list
    // reloads only when this gives false, so the row pointer still holds for the removal below.
    if (!StillListed(name)) return;
    clsStore store;
    // Takes out this one row and leaves the others as they are. When the delete failed but the
    // store is still there, the row stays and nothing is reloaded.
    if (store.DeleteStore(name)) lvStores->ListItems().Remove(row);
    else if (!store.Exists(name)) ReloadStores();  // gone between the check and the write: told there
}

void frmAllStores::mnuFindStoreCoupon_Click() { comingSoon(); }
void frmAllStores::mnuGenerateStoreList_Click() { comingSoon(); }

void frmAllStores::cmdClose_Click() { modWindowEffects::CloseForm(this); }
