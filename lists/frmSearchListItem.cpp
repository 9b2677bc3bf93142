/*
 * Runs a modeless dialog that looks up item names on the saved shopping lists and opens a list
 * that holds one. Text in the item box enables the search button; a search asks clsShopList for
 * matches and puts one row per match in the results, with the list name in the first column.
 * Opening a row hands that name to frmShoppingList and closes the dialog. The height follows the
 * state: focus in the item box shrinks the window to the search area, and a search with matches
 * grows it. The keyboard hook taken in the constructor is given back in the destructor.
 */
#include "frmSearchListItem.h"

#include "clsShopList.h"
#include "frmShoppingList.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "ui/modHelp.h"
#include "ui/modListViewBands.h"
#include "ui/modPaneIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/views/keyedkeys.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QStringListModel>
#include <QVBoxLayout>

frmSearchListItem::frmSearchListItem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchListItem"));
    setWindowTitle(QStringLiteral("Search for Item"));
    // The window frees itself once closed, so a pointer got from ShowWindow must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);

    lblInstructions = new QLabel(QStringLiteral("Enter the Item, ot Items separated by a comma, that you wish to search "
                                                "the Shopping Lists in the database for."),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("Search Item(s):"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cboSearchItem = new QComboBox(this);
    cboSearchItem->setObjectName(QStringLiteral("cboSearchItem"));
    cboSearchItem->setEditable(true);
    cboSearchItem->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer is taken off because cboSearchItem_Change completes the text itself; with
    // both at work, two completions would edit the same text.
    cboSearchItem->setCompleter(nullptr);
    cboSearchItem->setToolTip(QStringLiteral("Enter the item you wish to search for."));
    cboSearchItem->installEventFilter(this);
    // Focus can be reported on the combo box or on the line edit inside it, so eventFilter is set
    // on both.
    cboSearchItem->lineEdit()->installEventFilter(this);
    chkLimitToCurrent = new QCheckBox(QStringLiteral("Limit the search to items on the 'Current List'."), this);
    chkLimitToCurrent->setObjectName(QStringLiteral("chkLimitToCurrent"));
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // In a dialog a push button is otherwise auto-default and takes over the Enter key while
        // it has the focus. Enter is kept for the search button, made the default further down.
        b->setAutoDefault(false);
        return b;
    };
    cmdSearch = button("cmdSearch", QStringLiteral("&Search"));
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"));
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"));
    cmdSearch->setEnabled(false);
    lblResultHeader = new QLabel(QStringLiteral(" Search Results"), this);
    lblResultHeader->setObjectName(QStringLiteral("lblResultHeader"));
    lblResultHeader->setStyleSheet(QStringLiteral("background-color: palette(dark); color: palette(bright-text); "
                                                  "font-weight: bold;"));
    ilIcons = new ImageList(this);
    ilIcons->setObjectName(QStringLiteral("ilIcons"));
    // This picture has no key, and the result rows ask for picture number 1, so it must stay the
    // first one added.
    ilIcons->Add(QString(), modPaneIcons::Picture(QStringLiteral("Shoplist")));
    ilIcons->Add(QStringLiteral("Dsc"), modPaneIcons::Picture(QStringLiteral("SortDsc")));
    ilIcons->Add(QStringLiteral("Asc"), modPaneIcons::Picture(QStringLiteral("SortAsc")));
    lvSearchResults = new KeyedList(this);
    lvSearchResults->setObjectName(QStringLiteral("lvSearchResults"));
    lvSearchResults->SetView(lvwReport);
    lvSearchResults->SetSmallIcons(ilIcons);
    lvSearchResults->SetIcons(ilIcons);
    lvSearchResults->SetColumnHeaderIcons(ilIcons);
    mnuListMenu = new QMenu(QStringLiteral("ListMenu"), this);
    mnuListMenu->setObjectName(QStringLiteral("mnuListMenu"));
    mnuDisplayList = mnuListMenu->addAction(QStringLiteral("Display List"));
    mnuDisplayList->setObjectName(QStringLiteral("mnuDisplayList"));
    mnuEditList = mnuListMenu->addAction(QStringLiteral("Edit List"));
    mnuEditList->setObjectName(QStringLiteral("mnuEditList"));
    mnuListMenu->setDefaultAction(mnuDisplayList);

    // The search area keeps its size; a window too short for the results cuts them off below.
    auto* searchArea = new QWidget(this);
    auto* search = new QGridLayout(searchArea);
    search->setContentsMargins(0, 0, 0, 0);
    search->addWidget(lblInstructions, 0, 0, 1, 2);
    search->addWidget(Label1, 1, 0);
    search->addWidget(cboSearchItem, 1, 1);
    search->addWidget(chkLimitToCurrent, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSearch);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    search->addLayout(buttons, 0, 2, 3, 1);
    search->setColumnStretch(1, 1);
    // The dialog has no layout of its own. resizeEvent places this area by hand and uses the
    // pointer without a check, so it must be set before the window is first resized.
    m_searchArea = searchArea;

    connect(cboSearchItem, &QComboBox::editTextChanged, this, [this] { cboSearchItem_Change(); });
    connect(cboSearchItem, qOverload<int>(&QComboBox::activated), this, [this] { cboSearchItem_Change(); });
    cmdSearch->setDefault(true);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { modWindowEffects::CloseForm(this); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    connect(lvSearchResults, &KeyedList::ColumnClick, this, [this](int c) { lvSearchResults->SortByColumnClick(c, true); });
    connect(lvSearchResults, &KeyedList::DblClick, this, [this] {
        // A double click with no row selected, as in an empty result list, does nothing.
        if (lvSearchResults->SelectedItem()) mnuDisplayList_Click();
    });
    connect(lvSearchResults, &KeyedList::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) {
        const ListItem* row = lvSearchResults->SelectedItem();
        if (b == Qt::RightButton && row && !row->Text().isEmpty())
            mnuListMenu->popup(lvSearchResults->viewport()->mapToGlobal(p));
    });
    KeyedViews::SetPopup(lvSearchResults, mnuListMenu, [this] {
        const ListItem* row = lvSearchResults->SelectedItem();
        return row && !row->Text().isEmpty();
    });
    // Edit List was never given a command of its own: it opens the list as Display List does.
    connect(mnuDisplayList, &QAction::triggered, this, [this] { mnuDisplayList_Click(); });
    connect(mnuEditList, &QAction::triggered, this, [this] { mnuDisplayList_Click(); });

    // Load.
    modWindowEffects::InstallKeyboardHook();
    resize(520, 100);
    setHeightTwips(LoadedHeightTwips);
    // If the names can't be read the error is shown and the window still opens; the pick list is
    // then empty, but an item can be typed and searched for.
    try {
        // A model of its own: the pick list holds one entry per row, which may be very many.
        cboSearchItem->setModel(new QStringListModel(clsShopList::AllItemNames(), cboSearchItem));
        // Giving a combo box a filled model makes its first entry current, so the text is emptied
        // again. The change handler then leaves the search button disabled.
        cboSearchItem->setEditText(QString());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmSearchListItem.Form_Load"));
    }
    modEffects::SetListViewBands(lvSearchResults);
    const int width = 500;
    auto& columns = lvSearchResults->ColumnHeaders();
    // Starting widths are shares of a nominal 500 pixels: 150, 100, 50, 50 and 150.
    // cmdSearch_Click widens them once there are rows to measure.
    columns.Add(QStringLiteral("List Name"), int(width * 0.3), lvwColumnLeft, QString(), QStringLiteral("Dsc"));
    columns.Add(QStringLiteral("Manufacturer"), int(width * 0.2));
    columns.Add(QStringLiteral("Qty"), int(width * 0.1));
    columns.Add(QStringLiteral("Size"), int(width * 0.1));
    columns.Add(QStringLiteral("Style"), int(width * 0.3));
}

frmSearchListItem::~frmSearchListItem() {
    // The item box loses focus while the base dialog takes the children down, and its signal
    // must not reach this window's handlers, which are gone by then.
    cboSearchItem->disconnect(this);
    modWindowEffects::RemoveKeyboardHook();
}

frmSearchListItem* frmSearchListItem::ShowWindow() {
    // Each call makes a new window; nothing here looks for one already open.
    auto* window = new frmSearchListItem(modMainWindow::Window());
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return window;
}

void frmSearchListItem::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int margin = 9;
    const int w = width() - 2 * margin;
    const int top = m_searchArea->sizeHint().height();
    m_searchArea->setGeometry(margin, margin, w, top);
    const int headerTop = margin + top + 6;
    const int headerHeight = lblResultHeader->sizeHint().height();
    lblResultHeader->setGeometry(margin, headerTop, w, headerHeight);
    const int listTop = headerTop + headerHeight;
    // With a search area 100 high and a header 16 high the list starts at 9 + 100 + 6 + 16 = 131.
    // A window 120 high would leave 120 - 9 - 131 = -20, which the clamp turns into a list of
    // height 0.
    lvSearchResults->setGeometry(margin, listTop, w, std::max(0, height() - margin - listTop));
}

void frmSearchListItem::setHeightTwips(int twips) {
    const int height = modWindowEffects::PixelsFromTwips(twips);
    // A minimum height left in force would stop the window from shrinking to the smaller of the
    // heights it is given.
    setMinimumHeight(0);
    resize(width(), height);
}

bool frmSearchListItem::eventFilter(QObject* watched, QEvent* event) {
    // Coming back to the item box hides the results by shrinking the window; the rows stay in the
    // list. The text is selected so that typing replaces it, and the event still goes on to the
    // base class.
    if (event->type() == QEvent::FocusIn && (watched == cboSearchItem || watched == cboSearchItem->lineEdit())) {
        setHeightTwips(SearchingHeightTwips);
        cboSearchItem->lineEdit()->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

void frmSearchListItem::cboSearchItem_Change() {
    // AutoCompleteCombo edits the box's text, which emits editTextChanged and enters this method
    // again. The flag keeps that inner call from completing a second time; it still updates the
    // search button.
    static bool running = false;
    if (!running && modGlobals::Registry().ComboAutoComplete() && !cboSearchItem->currentText().isEmpty()) {
        running = true;
        bool closeFirst = false;
        modWindowEffects::AutoCompleteCombo(cboSearchItem, closeFirst);
        running = false;
    }
    cmdSearch->setEnabled(!cboSearchItem->currentText().isEmpty());
}

void frmSearchListItem::cmdSearch_Click() {
    // Emptied before the search, so that a search that fails or finds nothing doesn't leave the
    // previous rows looking like its result.
    lvSearchResults->ListItems().Clear();
    const QString text = cboSearchItem->currentText();
    QList<clsShopList::FoundItem> found;
    try {
        found = clsShopList::SearchItems(text, chkLimitToCurrent->isChecked());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmSearchListItem.cmdSearch_Click"));
        return;
    }
    if (found.isEmpty()) {
        MsgBox(text + QStringLiteral(" was not found on any list."), vbOKOnly + vbExclamation);
        // Taking the focus makes eventFilter shrink the window and select the text, but no focus
        // event comes if the box already has it, so both steps are repeated here.
        cboSearchItem->setFocus();
        setHeightTwips(SearchingHeightTwips);
        cboSearchItem->lineEdit()->selectAll();
        return;
    }
    setHeightTwips(ResultsHeightTwips);
    lvSearchResults->SetRedraw(false);
    for (const clsShopList::FoundItem& item : found) {
        // The rows get no key, because one list can turn up in several rows when more than one of
        // its items matches.
        ListItem* row = lvSearchResults->ListItems().Add(QString(), item.listName, 1, 1);
        row->SetSubItem(1, item.manufacturer);
        row->SetSubItem(2, item.quantity);
        row->SetSubItem(3, item.size);
        row->SetSubItem(4, item.style);
    }
    // Measured after the rows are in and before drawing is switched on again, so the columns are
    // not seen changing width.
    ColumnFit::WidenToFit(lvSearchResults);
    lvSearchResults->SetRedraw(true);
}

void frmSearchListItem::mnuDisplayList_Click() {
    const ListItem* row = lvSearchResults->SelectedItem();
    if (!row) return;
    // The name goes first: with no editor open this call creates one with the list loaded, and
    // ShowEditor then shows that same window. If an open editor's user cancels the load, the
    // editor is still brought up, with its old list.
    frmShoppingList::SetCurrentListName(row->Text());
    frmShoppingList::ShowEditor();
    close();
}
