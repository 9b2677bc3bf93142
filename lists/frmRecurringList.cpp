/*
 * Shows recurring items in a tree of titles with check boxes and puts the checked ones into the
 * shopping list editor. Loading gives each item node a tag that packs its four fields; on OK the
 * tags of the checked nodes are unpacked and matched against the editor's rows. Title nodes carry
 * a fixed tag instead, which is how the methods tell the two kinds apart. Nothing is saved here:
 * the editor is marked as changed and its own rows hold the result. The editor has to be open
 * before items are added, so OK offers to open it.
 */
#include "frmRecurringList.h"

#include "core/ListQuantity.h"
#include "clsShopList.h"
#include "frmShoppingList.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modPaneIcons.h"
#include "ui/modWindowEffects.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor Grey(100, 100, 100);
// Also serves as the mark of a search hit: cmdSearch_Click finds the hits of the last search by
// this colour, so no node may be given it for another purpose.
const QColor Red(255, 0, 0);
// Can't be mistaken for an item's tag, since an item's tag has three @ separators at least and
// this has none.
const QString TitleTag = QStringLiteral("ListName");
// Items are keyed by their row's ID behind a character no title holds.
const QString ItemKey = QStringLiteral("\x01");
}  // namespace

frmRecurringList::frmRecurringList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecurringList"));
    setWindowTitle(QStringLiteral("Recurring Lists"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(440, 520);

    Label2 = new QLabel(QStringLiteral(" Recurring Lists"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("background-color: palette(dark); color: palette(bright-text); "
                                         "font-weight: bold;"));
    Label1 = new QLabel(QStringLiteral("Below is a list of all of the items on your recurring lists. Just check off "
                                       "which items you want to add to the current list and they will be added."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Frame1 = new QGroupBox(QStringLiteral("Search for Item"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtSearch = new QLineEdit(Frame1);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(QStringLiteral("&Search"), Frame1);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    // Starts disabled to match the empty box; textChanged fires only on a later change. An empty
    // search text would match every node.
    cmdSearch->setEnabled(false);
    auto* frame = new QHBoxLayout(Frame1);
    frame->addWidget(txtSearch, 1);
    frame->addWidget(cmdSearch);
    imlRecurring = new ImageList(this);
    imlRecurring->setObjectName(QStringLiteral("imlRecurring"));
    imlRecurring->Add(modPaneIcons::Picture(QStringLiteral("Recurring")));
    tvRecurList = new KeyedTree(this);
    tvRecurList->setObjectName(QStringLiteral("tvRecurList"));
    tvRecurList->SetImageList(imlRecurring);
    tvRecurList->SetCheckboxes(true);
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdOK = button("cmdOK", QStringLiteral("&OK"));
    cmdClose = button("cmdClose", QStringLiteral("&Close"));
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"));
    cmdOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addWidget(tvRecurList, 1);
    layout->addLayout(buttons);

    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdSearch->setEnabled(!text.isEmpty()); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    connect(tvRecurList, &KeyedTree::NodeCheck, this, [this](TreeNode* node) { tvRecurList_NodeCheck(node); });

    LoadRecurringItems();
}

frmRecurringList* frmRecurringList::ShowWindow(QWidget* owner) {
    if (!owner) owner = modMainWindow::Window();
    auto* window = new frmRecurringList(owner);
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, owner);
    return window;
}

// Titles go in first because each item is hung under the node found by its recurring title. Both
// reads are done before the tree is touched, so a failed read adds no nodes.
void frmRecurringList::LoadRecurringItems() {
    try {
        const QStringList titles = clsShopList::RecurringTitles();
        const QList<clsShopList::RecurringItem> items = clsShopList::RecurringItems();
        tvRecurList->SetRedraw(false);
        for (const QString& title : titles) {
            // The title is both key and text, and the key is what TryItem looks up for the items
            // below.
            TreeNode* node = tvRecurList->Nodes().Add(nullptr, tvwLast, title, title, 1);
            node->SetTag(TitleTag);
            node->SetForeColor(Qt::black);
            node->SetBold(true);
            node->EnsureVisible();
        }
        // Items are keyed by their row, so two rows that read alike are both shown.
        for (const clsShopList::RecurringItem& item : items) {
            TreeNode* title = tvRecurList->Nodes().TryItem(item.recurring);
            // An item whose title has no node is left out of the tree, as there is nothing to hang
            // it under.
            if (!title) continue;
            TreeNode* node = tvRecurList->Nodes().Add(title, tvwChild, ItemKey + QString::number(item.id),
                                                      item.quantity + QStringLiteral(" ") + item.manufacturer +
                                                          QStringLiteral("'s ") + item.itemName);
            // AddRecurringItem splits this by position, so the order of the fields must stay the
            // same in both places. Quantity 2, manufacturer Mill, item Flour and size 5 lb show as
            // "2 Mill's Flour" and give the tag "Mill@Flour@2@5 lb"; the size is in the tag but
            // not in the text.
            node->SetTag(item.manufacturer + QLatin1Char('@') + item.itemName + QLatin1Char('@') + item.quantity +
                         QLatin1Char('@') + item.size);
            node->SetForeColor(Grey);
        }
        tvRecurList->SetRedraw(true);
    } catch (const std::exception& e) {
        // Turns drawing on again after a failure part way, so the nodes added so far and later
        // changes are shown.
        tvRecurList->SetRedraw(true);
        ErrorReport::Show(e, QStringLiteral("frmRecurringList.LoadRecurringItems"));
    }
}

// Works in two passes, so that the marks of the last search are cleared before new ones are set;
// in a single pass old and new hits would share one colour. Titles are searched as well as items
// and count as matches.
void frmRecurringList::cmdSearch_Click() {
    const QString text = txtSearch->text();
    int count = 0;
    for (int i = 1; i <= tvRecurList->Nodes().Count(); ++i) {
        TreeNode* node = tvRecurList->Nodes().Item(i);
        if (node->ForeColor() == Red) {
            node->SetForeColor(Grey);
            node->SetBold(false);
        }
    }
    for (int i = 1; i <= tvRecurList->Nodes().Count(); ++i) {
        TreeNode* node = tvRecurList->Nodes().Item(i);
        if (!node->Text().contains(text, Qt::CaseInsensitive)) continue;
        node->SetForeColor(Red);
        node->SetBold(true);
        node->EnsureVisible();
        ++count;
    }
    MsgBox(QStringLiteral("There are  ") + QString::number(count) + QStringLiteral(" match(es) for your search."),
           vbOKOnly + vbInformation, QStringLiteral("Matches Found"));
}

// A title hands its tick, set or cleared, down to its items. It doesn't work upwards: an item's
// tick ends at the tag test and leaves the title and the other items alone.
void frmRecurringList::tvRecurList_NodeCheck(TreeNode* node) {
    if (node->Tag() != TitleTag) return;
    const bool checked = node->Checked();
    for (int i = 0; i < node->childCount(); ++i)
        if (TreeNode* child = KeyedTree::NodeOf(node->child(i))) child->SetChecked(checked);
}

void frmRecurringList::cmdOK_Click() {
    if (!frmShoppingList::IsShown()) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The Shopping List form is not open. In order to continue it will have to be visible. "
                                  "Would you like to open it now?"),
                   vbYesNo + vbQuestion, QStringLiteral("Open Shopping List"));
        // Any answer but Yes returns with this window still open, so the checked items are not
        // lost.
        if (modGlobals::MsgResult != vbYes) return;
        frmShoppingList::ShowEditor();
    }
    // Fetched only after the editor is known to be shown or has just been opened, as its rows are
    // used below.
    frmShoppingList* editor = frmShoppingList::Instance();
    bool changed = false;
    for (int i = 1; i <= tvRecurList->Nodes().Count(); ++i) {
        TreeNode* node = tvRecurList->Nodes().Item(i);
        // The call stands to the left of || on purpose: the other way round, the first item added
        // would make changed true and the remaining checked items would be skipped. Checked titles
        // pass through too and return false.
        if (node->Checked()) changed = AddRecurringItem(editor->lvShoppingList, node->Tag()) || changed;
    }
    // With no item checked the editor isn't marked as changed, though the window closes all the
    // same.
    if (changed) {
        editor->setShopm_blnListChanged(true);
        editor->UpdateStatusBar();
        editor->SetToolbarState();
    }
    closeWindow();
}

// Returns true for an item's tag whether it raised a row or added one, which the caller takes as a
// change to the list. It sets neither the changed flag nor the status bar; cmdOK_Click does that
// once for the whole batch.
bool frmRecurringList::AddRecurringItem(KeyedList* rows, const QString& tag) {
    if (tag == TitleTag) return false;
    const QStringList parts = tag.split(QLatin1Char('@'));
    // value() gives an empty string for a missing part, so a short tag doesn't read past the end.
    const QString manufacturer = parts.value(0), item = parts.value(1), quantity = parts.value(2),
                  size = parts.value(3);
    auto addRow = [&] {
        ListItem* row = rows->ListItems().Add(QString(), item);
        row->SetSubItem(1, quantity);
        row->SetSubItem(2, manufacturer);
        row->SetSubItem(3, size);
        // The last two columns get a single blank, since the tag has nothing for them.
        row->SetSubItem(4, QStringLiteral(" "));
        row->SetSubItem(5, QStringLiteral(" "));
    };
    const int count = rows->ListItems().Count();
    bool matched = false;
    for (int i = 1; i <= count; ++i) {
        ListItem* row = rows->ListItems().Item(i);
        // The texts must be equal to the letter, upper and lower case included. A row holding 3 of
        // an item doesn't match a tag with quantity 2, so that item gets a row of its own.
        if (row->Text() != item || row->SubItems(1) != quantity || row->SubItems(2) != manufacturer ||
            row->SubItems(3) != size)
            continue;
        // The loop goes on after a match, so each row that matches is raised. Adding waits until
        // the loop is over, when it is known that none did.
        matched = true;
        // One more of it, read exactly (1 1/2 becomes 2 1/2); a quantity that is no number
        // counts by its leading number. The leading blank marks a raised quantity.
        const auto amount = ListQuantity::Parse(quantity);
        // Amount{1, 1} is the one being added, as a fraction. Both the parse and the sum can come
        // back empty, and either way the line below falls back to Val: "3 bags", if it can't be
        // parsed, gives 3 and is written as " 4".
        const auto raised = amount ? ListQuantity::Add(*amount, ListQuantity::Amount{1, 1}) : std::nullopt;
        row->SetSubItem(1, QStringLiteral(" ") + (raised ? ListQuantity::Format(*raised)
                                                        : QString::number(vb::Val(quantity) + 1)));
    }
    if (!matched) addRow();
    return true;
}

void frmRecurringList::closeWindow() { modWindowEffects::CloseForm(this); }
