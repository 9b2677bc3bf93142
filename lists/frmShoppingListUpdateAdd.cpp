/*
 * Runs a product picker as one blocking call: GetNewItem opens the window, waits in a loop until
 * it is finished and returns the text that the Add button left behind. The window deletes itself
 * on closing, so that text lives in the static string behind answer() and not in the window. Ticks
 * pass through lvProducts_ItemCheck, which keeps one row at most in m_ticked, and cmdAddItem_Click
 * builds the answer from that row. LoadProducts replaces all rows, so it drops m_ticked first; it
 * runs at construction and again after a new product was entered.
 */
#include "frmShoppingListUpdateAdd.h"

#include "modShopListPicks.h"
#include "catalog/frmProductNew.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/windows/inputhold.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/waitcursor.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/input/selectall.h"
#include "platform/windows/windowplace.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shared out over the four visible columns, 150 each; the list itself stretches with the window.
constexpr int kListWidth = 600;
// This stands in the box as real text, so txtKeyword_Change has to compare against it to keep Find
// disabled.
const QString kKeywordPrompt = QStringLiteral("<Enter Keyword>");
// A QPointer turns null by itself when the window is destroyed, so OpenInstance and the end of
// GetNewItem never see a dangling pointer.
QPointer<frmShoppingListUpdateAdd> g_open;
}  // namespace

// One string for all instances. It outlives the window, which may already be gone when GetNewItem
// reads the result.
QString& frmShoppingListUpdateAdd::answer() {
    static QString text;
    return text;
}

frmShoppingListUpdateAdd::frmShoppingListUpdateAdd(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShoppingListUpdateAdd"));
    setWindowTitle(QStringLiteral("Add Item"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 460);

    auto* findPanel = new QWidget(this);
    Label1 = new QLabel(QStringLiteral("Find:"), findPanel);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtKeyword = new QLineEdit(kKeywordPrompt, findPanel);
    SelectAll::ReplaceOnTyping(txtKeyword);
    txtKeyword->setObjectName(QStringLiteral("txtKeyword"));
    txtKeyword->setToolTip(QStringLiteral("Enter a Keyword to search for in Products."));
    cmdFind = new QPushButton(QStringLiteral("&Find"), findPanel);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setToolTip(QStringLiteral("Click to Find"));
    cmdFind->setEnabled(false);
    auto* findLayout = new QHBoxLayout(findPanel);
    findLayout->setContentsMargins(0, 0, 0, 0);
    findLayout->addWidget(Label1);
    findLayout->addWidget(txtKeyword, 1);
    findLayout->addWidget(cmdFind);

    imlIcons = new ImageList(this);
    imlIcons->setObjectName(QStringLiteral("imlIcons"));
    imlIcons->Add(QStringLiteral("Product"), modIcons::Picture(QStringLiteral("Product")));
    imlIcons->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));
    imlIcons->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    lvProducts = new KeyedList(this);
    lvProducts->setObjectName(QStringLiteral("lvProducts"));
    lvProducts->setToolTip(QStringLiteral("Product Listing"));
    lvProducts->SetCheckboxes(true);
    lvProducts->SetIcons(imlIcons);
    lvProducts->SetSmallIcons(imlIcons);
    lvProducts->SetColumnHeaderIcons(imlIcons);

    picControls = new QWidget(this);
    picControls->setObjectName(QStringLiteral("picControls"));
    auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, picControls);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        // Without this a focused button in a QDialog becomes the one Enter presses; here that
        // stays with Add, made the default further down.
        b->setAutoDefault(false);
        return b;
    };
    cmdAddItem = button("cmdAddItem", QStringLiteral("&Add"), QStringLiteral("Click to Add Product"));
    cmdNewItem = button("cmdNewItem", QStringLiteral("&New"), QStringLiteral("Click to Enter New Product"));
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"), QStringLiteral("Click to Cancel"));
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"), QStringLiteral("Help"));
    // Nothing to add until a product is ticked.
    cmdAddItem->setEnabled(false);
    auto* controls = new QHBoxLayout(picControls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addStretch(1);
    for (QPushButton* b : {cmdAddItem, cmdNewItem, cmdCancel, cmdHelp}) controls->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(findPanel);
    layout->addWidget(lvProducts, 1);
    layout->addWidget(picControls);

    cmdAddItem->setDefault(true);
    connect(cmdAddItem, &QPushButton::clicked, this, [this] { cmdAddItem_Click(); });
    connect(cmdNewItem, &QPushButton::clicked, this, [this] { cmdNewItem_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(txtKeyword, &QLineEdit::textChanged, this, [this] { txtKeyword_Change(); });
    connect(lvProducts, &KeyedList::ItemCheck, this, [this](ListItem* item) { lvProducts_ItemCheck(item); });
    connect(lvProducts, &KeyedList::ColumnClick, this, [this](int column) { lvProducts->SortByColumnClick(column, true); });
    SelectAll::OnFocus(txtKeyword);
    txtKeyword->installEventFilter(this);

    // Load: five columns of a quarter of the list's width each (the ID hidden), then the rows.
    auto& columns = lvProducts->ColumnHeaders();
    columns.Add(QStringLiteral("Item"), kListWidth / 4, lvwColumnLeft, QString(), QStringLiteral("Dsc"));
    columns.Add(QStringLiteral("Manufacturer"), kListWidth / 4);
    columns.Add(QStringLiteral("Size"), kListWidth / 4);
    columns.Add(QStringLiteral("Cost"), kListWidth / 4);
    // Zero width hides the product ID, yet the cell can still be read as SubItems(4) when the
    // answer is built.
    columns.Add(QString(), 0);
    // Must come last: it uses cmdAddItem, lvProducts and the columns, which all have to exist by
    // now.
    LoadProducts();
}

frmShoppingListUpdateAdd::~frmShoppingListUpdateAdd() = default;

frmShoppingListUpdateAdd* frmShoppingListUpdateAdd::OpenInstance() { return g_open; }

QString frmShoppingListUpdateAdd::GetNewItem() {
    // An earlier pick would otherwise be returned again if this window ends without an answer.
    answer().clear();
    auto* window = new frmShoppingListUpdateAdd(modMainWindow::Window());
    g_open = window;
    // Modal by its own loop rather than exec(): New hides the window for a while, which would
    // end an exec().
    int16_t steps = static_cast<int16_t>(modGlobals::Registry().ExplodeRate());
    modWindowEffects::ExplodeForm(window, steps);
    window->setWindowModality(Qt::ApplicationModal);
    WindowPlace::OwnByOpener(window);
    window->show();
    RunUntilFinished(window);
    // Null when the window has already deleted itself; otherwise it is still there and is deleted
    // here. The answer does not depend on it.
    if (g_open) g_open->deleteLater();
    return answer();
}

void frmShoppingListUpdateAdd::LoadProducts() {
    WaitCursor busy;
    // The row it points to goes away with Clear below, and with no tick left Add has to be
    // disabled too.
    m_ticked = nullptr;
    cmdAddItem->setEnabled(false);
    lvProducts->SetRedraw(false);
    lvProducts->ListItems().Clear();
    try {
        for (const modShopListPicks::PickerProduct& p : modShopListPicks::Products())
            lvProducts->ListItems().AddRow(QString(),
                                           {p.name, p.manufacturer, p.size, vb::FormatNumber(vb::CurrencyFromDouble(p.cost), QStringLiteral("$0.00")),
                                            QString::number(p.id)},
                                           QStringLiteral("Product"), QStringLiteral("Product"));
    } catch (const std::exception& e) {
        // After a failure the window stays open with the rows added so far, and redrawing is
        // switched on again below in either case.
        ErrorReport::ShowTail(e, QStringLiteral(". (Occurred in frmShoppingListUpdateAdd.LoadProducts)"));
    }
    lvProducts->SetRedraw(true);
}

// Joins the row's five cells in column order, for example "Milk::Dairy::1 Gal::$2.50::17". The
// caller relies on that order and takes the ID from the fifth part.
void frmShoppingListUpdateAdd::cmdAddItem_Click() {
    // The ticked row (there is at most one) is the answer.
    answer().clear();
    if (m_ticked && m_ticked->Checked()) {
        QStringList cells{m_ticked->Text()};
        for (int c = 1; c <= 4; ++c) cells << m_ticked->SubItems(c);
        answer() = cells.join(QStringLiteral("::"));
    }
    // Must be set before close(): closing a visible QDialog goes through reject(), which empties
    // the answer unless this flag is set.
    m_added = true;
    close();
}

void frmShoppingListUpdateAdd::cmdCancel_Click() {
    answer().clear();
    modWindowEffects::CloseForm(this);
}

// Makes the tick boxes behave like a single choice: ticking a second row unticks the first, and
// Add is enabled just while a row is ticked.
void frmShoppingListUpdateAdd::lvProducts_ItemCheck(ListItem* item) {
    if (!item) return;
    if (item->Checked()) {
        // Should unticking the old row report back to this method, the nested call clears m_ticked
        // and disables Add; both are set again by the lines below, so this has to come first.
        if (m_ticked && m_ticked != item) m_ticked->SetChecked(false);
        m_ticked = item;
        lvProducts->SetSelectedItem(item);
        cmdAddItem->setEnabled(true);
    } else if (item == m_ticked) {
        // Reached only when the remembered row loses its tick. Unticking another row leaves the
        // choice and the Add button alone.
        m_ticked = nullptr;
        cmdAddItem->setEnabled(false);
    }
}

// Takes the first match from the top in the current sort order, ignoring case: "mil" finds "Milk"
// but not "Oat Milk".
void frmShoppingListUpdateAdd::cmdFind_Click() {
    const QString keyword = txtKeyword->text();
    ListItem* found = nullptr;
    // Rows are counted from 1.
    for (int i = 1; i <= lvProducts->ListItems().Count(); ++i) {
        ListItem* row = lvProducts->ListItems().Item(i);
        if (row->Text().startsWith(keyword, Qt::CaseInsensitive)) {
            found = row;
            break;
        }
    }
    if (!found) {
        MsgBox(keyword + QStringLiteral(" was not found."), vbOKOnly + vbInformation, QStringLiteral("Not found"));
        txtKeyword->setFocus();
        return;
    }
    // The row is shown and selected but not ticked, so Add still waits for the user's tick.
    found->EnsureVisible();
    lvProducts->SetSelectedItem(found);
    lvProducts->setFocus();
}

// Blanks alone and the untouched prompt are no keyword, and Find stays disabled for both.
void frmShoppingListUpdateAdd::txtKeyword_Change() {
    const QString text = txtKeyword->text().trimmed();
    cmdFind->setEnabled(!text.isEmpty() && text != kKeywordPrompt);
}

// The list is read again after the entry window so that a product just entered can be ticked. The
// rows are rebuilt, so a tick made before is lost, even if nothing was entered.
void frmShoppingListUpdateAdd::cmdNewItem_Click() {
    hide();
    auto* entry = new frmProductNew(modMainWindow::Window());
    entry->setAttribute(Qt::WA_DeleteOnClose);
    modWindowEffects::OpenForm(entry, modWindowEffects::FormShow::Modal, modMainWindow::Window());
    LoadProducts();
    show();
}

void frmShoppingListUpdateAdd::reject() {
    // Escape and the close box answer nothing; only Add answers.
    if (!m_added) answer().clear();
    QDialog::reject();
}

void frmShoppingListUpdateAdd::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }

// Enter in the keyword box means Find. The key is swallowed even while Find is disabled, since it
// would otherwise reach the dialog and press the default button, Add.
bool frmShoppingListUpdateAdd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtKeyword && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (cmdFind->isEnabled()) cmdFind_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
