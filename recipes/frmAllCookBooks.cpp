/*
 * Lets the user open a stored cookbook or specialty, or add a new cookbook, and then reloads the
 * main window's recipe tree for it. The lists are filled once, when the form is built, so opening
 * a cookbook by name checks again that it is still stored. At most one row per list is meant to
 * stay ticked, and the tick, not the selection, decides what is opened. Adding and opening both
 * hand their choice on through modGlobals, rebuild the tree with its redraw off, load the recipes
 * and close the form.
 */
#include "frmAllCookBooks.h"
#include "core/modVerify.h"

#include "clsCookBook.h"
#include "clsRecipies.h"
#include "modRecipeTree.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "ui/frmPleaseWait.h"
#include "ui/modWindowEffects.h"
#include "ui/modStalePick.h"
#include "platform/windows/inputhold.h"
#include "platform/data/namecolumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// These captions also identify the tabs: cmdOpenCookbook_Click compares the current tab's text
// with SpecialtyTab to choose its list, so tab and comparison must go on sharing the constant.
const QString AllTab = QStringLiteral("All Cookbooks");
const QString SpecialtyTab = QStringLiteral("Specialty Cookbooks");

// Counts carry one leading blank (the sign place of a positive number), so they sort as text.
QString countText(int n) { return QStringLiteral(" ") + QString::number(n); }

// Compares by the name rule, so "Desserts" and "desserts" count as one entry. The list's items are
// numbered from 1.
bool listHolds(const KeyedList* list, const QString& text) {
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        if (ado::SameName(list->ListItems().Item(i)->Text(), text)) return true;
    return false;
}
}  // namespace

// The order matters at the end: Form_Load reads m_cookbooks and counts through m_recipes, so both
// must exist before it runs, and the widgets it fills must have been made.
frmAllCookBooks::frmAllCookBooks(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAllCookBooks"));
    setWindowTitle(QStringLiteral("CookBook List"));
    setModal(false);

    imlIcons = new ImageList(this);
    imlIcons->setObjectName(QStringLiteral("imlIcons"));
    // "Book" has to stay the first picture, since addRow asks for its row icons by the number 1.
    imlIcons->Add(QStringLiteral("Book"), style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    imlIcons->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    imlIcons->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto makeList = [this](const char* name) {
        auto* list = new KeyedList(this);
        list->setObjectName(QLatin1String(name));
        list->SetView(lvwReport);
        list->SetCheckboxes(true);
        list->SetSmallIcons(imlIcons);
        list->SetIcons(imlIcons);
        list->SetColumnHeaderIcons(imlIcons);
        list->setMinimumSize(360, 200);
        return list;
    };
    lvAllCookbooks = makeList("lvAllCookbooks");
    lvSpecialtyCookbooks = makeList("lvSpecialtyCookbooks");
    SSTab1->addTab(lvAllCookbooks, AllTab);
    SSTab1->addTab(lvSpecialtyCookbooks, SpecialtyTab);

    chkFavoritesOnly =
        new QCheckBox(QStringLiteral("Show only &favorite recipes when loading from this Cookbook."), this);
    chkFavoritesOnly->setObjectName(QStringLiteral("chkFavoritesOnly"));
    chkStartupCookbook =
        new QCheckBox(QStringLiteral("Automatically &reload this Cookbook next time Pantrova runs."), this);
    chkStartupCookbook->setObjectName(QStringLiteral("chkStartupCookbook"));
    chkStartupCookbook->setChecked(true);

    Frame1 = new QGroupBox(QStringLiteral("New Cookbook"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(QStringLiteral("Name:"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtCkBkName = new QLineEdit(Frame1);
    txtCkBkName->setObjectName(QStringLiteral("txtCkBkName"));
    txtCkBkName->setMaxLength(clsCookBook::MaxNameLength);
    Label2 = new QLabel(QStringLiteral("Specialty:"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    cboSpecialty = new QComboBox(Frame1);
    cboSpecialty->setObjectName(QStringLiteral("cboSpecialty"));
    cboSpecialty->setEditable(true);
    cboSpecialty->setInsertPolicy(QComboBox::NoInsert);
    cboSpecialty->setCompleter(nullptr);  // AutoCompleteCombo alone completes
    cmdAddCookbook = new QPushButton(QStringLiteral("&Add ..."), Frame1);
    cmdAddCookbook->setObjectName(QStringLiteral("cmdAddCookbook"));
    cmdAddCookbook->setToolTip(QStringLiteral("Click to add a new Cookbook to the database"));
    // The name field starts empty, so the button starts disabled; txtCkBkName_Change enables it
    // once there is text.
    cmdAddCookbook->setEnabled(false);
    cmdAddCookbook->setAutoDefault(false);
    auto* frame = new QGridLayout(Frame1);
    frame->addWidget(Label1, 0, 0);
    frame->addWidget(txtCkBkName, 0, 1);
    frame->addWidget(Label2, 1, 0);
    frame->addWidget(cboSpecialty, 1, 1);
    frame->addWidget(cmdAddCookbook, 1, 2);
    frame->setColumnStretch(1, 1);

    cmdOpenCookbook = new QPushButton(QStringLiteral("&Open Cookbook ..."), this);
    cmdOpenCookbook->setObjectName(QStringLiteral("cmdOpenCookbook"));
    // Enter presses this button. The other two give up autoDefault, because in a QDialog an
    // autoDefault button becomes the default while it has the focus.
    cmdOpenCookbook->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOpenCookbook);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addWidget(chkFavoritesOnly);
    layout->addWidget(chkStartupCookbook);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    resize(440, 480);

    connect(cmdAddCookbook, &QPushButton::clicked, this, &frmAllCookBooks::cmdAddCookbook_Click);
    connect(cmdOpenCookbook, &QPushButton::clicked, this, &frmAllCookBooks::cmdOpenCookbook_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAllCookBooks::cmdCancel_Click);
    connect(txtCkBkName, &QLineEdit::textChanged, this, &frmAllCookBooks::txtCkBkName_Change);
    connect(cboSpecialty, &QComboBox::editTextChanged, this, &frmAllCookBooks::cboSpecialty_Change);
    // Picking an entry goes through the same completion as typing. m_completing keeps out the
    // signals that the completion itself causes.
    connect(cboSpecialty, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!m_completing) cboSpecialty_Change();
    });
    for (KeyedList* list : {lvAllCookbooks, lvSpecialtyCookbooks}) {
        connect(list, &KeyedList::ItemClick, this, [this](ListItem*) { List_Click(); });
        // A tick of the user's makes that row the list's selected one, so it is the one kept.
        connect(list, &KeyedList::ItemCheck, this, [this, list](ListItem* item) {
            if (item->Checked()) list->SetSelectedItem(item);
            List_Click();
        });
        connect(list, &KeyedList::DblClick, this, [this, list] { List_DblClick(list); });
        connect(list, &KeyedList::ColumnClick, this, [list](int column) { list->SortByColumnClick(column, true); });
    }

    m_cookbooks = std::make_unique<clsCookBook>();
    m_recipes = std::make_unique<clsRecipies>();
    // Paired with RemoveKeyboardHook in the destructor, so each form that installs the hook also
    // gives it back.
    modWindowEffects::InstallKeyboardHook();
    Form_Load();
}

frmAllCookBooks::~frmAllCookBooks() { modWindowEffects::RemoveKeyboardHook(); }

frmAllCookBooks* frmAllCookBooks::ShowWindow() {
    auto* form = new frmAllCookBooks(modMainWindow::Window());
    // The form deletes itself when it closes, so the returned pointer is good only until then and
    // the caller must not delete it.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlag(Qt::Window);
    modWindowEffects::OpenForm(form, modWindowEffects::FormShow::Modeless);
    return form;
}

void frmAllCookBooks::Form_Load() {
    for (KeyedList* list : {lvAllCookbooks, lvSpecialtyCookbooks}) {
        // A list no wider than 100 is measured by its minimum width instead. At 360 each column
        // gets int(118.8) = 118, and ColumnFit may widen it once the rows are in.
        const int w = list->width() > 100 ? list->width() : list->minimumWidth();
        const bool all = list == lvAllCookbooks;
        list->ColumnHeaders().Add(all ? QStringLiteral("Name") : QStringLiteral("Specialty"), int(w * 0.33),
                                  lvwColumnLeft, QString(), all ? QStringLiteral("Dsc") : QStringLiteral("Asc"));
        list->ColumnHeaders().Add(QStringLiteral("Recipies"), int(w * 0.33), lvwColumnRight);
        list->ColumnHeaders().Add(QStringLiteral("Favorites"), int(w * 0.33), lvwColumnRight);
    }

    // The rows come in table order; the lists sort only when a header is clicked.
    clsCookBook& book = *m_cookbooks;
    try {
        cboSpecialty->addItem(clsCookBook::NoSpecialty);
        // book.Specialty() and book.Name() take no row: they follow the position of this
        // recordset, so moving rs is what moves them on.
        ado::Recordset& rs = book.ClassRecordset();
        // Both ends at once means an empty recordset, on which MoveFirst would fail. The lists
        // then stay empty and the combo offers NoSpecialty alone.
        if (!(rs.isBOF() && rs.isEOF())) {
            for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
                const QString specialty = book.Specialty().toString();
                // MatchFixedString ignores letter case, so "Baking" and "baking" give one entry.
                // NoSpecialty was added first and is therefore not repeated for the rows that
                // store it.
                if (!specialty.isEmpty() && cboSpecialty->findText(specialty, Qt::MatchFixedString) < 0)
                    cboSpecialty->addItem(specialty);
            }
            lvAllCookbooks->SetRedraw(false);
            lvSpecialtyCookbooks->SetRedraw(false);
            for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
                const QString specialty = book.Specialty().toString();
                // A cookbook with a specialty is represented by its specialty's row in the second
                // list; one stored with NoSpecialty is listed by its own name in the first.
                if (specialty != clsCookBook::NoSpecialty) {
                    // One row per specialty, however the rows spell it.
                    if (!listHolds(lvSpecialtyCookbooks, specialty)) addRow(lvSpecialtyCookbooks, specialty);
                } else {
                    // Names are compared exactly here, unlike specialties: two stored names that
                    // differ in letter case each keep a row and can each be opened.
                    const QString name = book.Name();
                    bool held = false;
                    for (int i = 1; i <= lvAllCookbooks->ListItems().Count() && !held; ++i)
                        held = lvAllCookbooks->ListItems().Item(i)->Text() == name;
                    if (!held) addRow(lvAllCookbooks, name);
                }
            }
            ColumnFit::WidenToFit(lvAllCookbooks);
            ColumnFit::WidenToFit(lvSpecialtyCookbooks);
            lvAllCookbooks->SetRedraw(true);
            lvSpecialtyCookbooks->SetRedraw(true);
        }
    } catch (const std::exception& e) {
        // Redraw is switched back on here too, because an error during the fill skips the lines
        // above and would leave the lists frozen. Rows added before the error stay.
        lvAllCookbooks->SetRedraw(true);
        lvSpecialtyCookbooks->SetRedraw(true);
        ErrorReport::Show(e, QStringLiteral("frmAllCookBooks.Form_Load"));
    }
    // Adding the first item to an empty combo selects it. Clearing index and text makes the user
    // choose, and lets cmdAddCookbook_Click notice when no specialty was given.
    cboSpecialty->setCurrentIndex(-1);
    cboSpecialty->setEditText(QString());
}

// The text is a cookbook name or a specialty, depending on the list, and both counts are looked up
// by that text alone.
void frmAllCookBooks::addRow(KeyedList* list, const QString& text) {
    ListItem* row = list->ListItems().Add(QString(), text, 1, 1);
    row->SetSubItem(1, countText(m_recipes->SelectCount(text)));
    row->SetSubItem(2, countText(m_recipes->FavoriteCount(text)));
}

// Each list is handled on its own, so a tick in one survives a click in the other. Rows are told
// apart by their exact text, which works because Form_Load adds no text twice to a list. Clicking
// "Soups" while "Breads" is ticked clears "Breads" but does not tick "Soups"; a list without a
// selection is left alone.
void frmAllCookBooks::List_Click() {
    for (KeyedList* list : {lvAllCookbooks, lvSpecialtyCookbooks}) {
        const ListItem* selected = list->SelectedItem();
        if (!selected) continue;
        for (int i = 1; i <= list->ListItems().Count(); ++i) {
            ListItem* row = list->ListItems().Item(i);
            if (row->Text() != selected->Text()) row->SetChecked(false);
        }
    }
}

// The other ticks are cleared first and the row is ticked next, because opening takes the first
// ticked row it finds.
void frmAllCookBooks::List_DblClick(KeyedList* list) {
    ListItem* selected = list->SelectedItem();
    if (!selected) return;
    List_Click();
    selected->SetChecked(true);
    cmdOpenCookbook_Click();
}

ListItem* frmAllCookBooks::firstChecked(KeyedList* list) {
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        if (list->ListItems().Item(i)->Checked()) return list->ListItems().Item(i);
    return nullptr;
}

// A typed name turns the form to adding: the lists and the favorites box are locked until the name
// is emptied again, so a half-typed cookbook and a ticked one do not compete.
void frmAllCookBooks::txtCkBkName_Change() {
    const bool typed = !txtCkBkName->text().isEmpty();
    cmdAddCookbook->setEnabled(typed);
    chkFavoritesOnly->setEnabled(!typed);
    SSTab1->setEnabled(!typed);
}

void frmAllCookBooks::cboSpecialty_Change() {
    // Completion changes the edit text, which signals editTextChanged and would call this method
    // again from within itself; the flag stops that. Blank text is left alone so that the field
    // can be emptied.
    if (m_completing || vb::Trim(cboSpecialty->currentText()).isEmpty()) return;
    // The browser completes whatever COMBO_COMPLETE says.
    m_completing = true;
    bool closeList = false;
    modWindowEffects::AutoCompleteCombo(cboSpecialty, closeList);
    m_completing = false;
}

// The old nodes go before the new root is added. An error from AddRoot is reported and goes no
// further, so the callers still reach the lines that load the recipes, switch redraw on and close
// the form.
void frmAllCookBooks::rebuildRecipeTree() {
    if (KeyedTree* tree = modMainWindow::RecipeTree()) tree->Nodes().Clear();
    try {
        modRecipeTree::AddRoot(true);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmAllCookBooks.RebuildTree"));
    }
}

void frmAllCookBooks::cmdAddCookbook_Click() {
    const QString name = modVerify::TypedName(txtCkBkName->text());
    const QString specialty = cboSpecialty->currentText();
    // Both refusals come before WriteNew, so a refused entry stores nothing and leaves the open
    // cookbook as it was.
    if (specialty.isEmpty()) {
        MsgBox(QStringLiteral("You must either enter a Specialty or 'None' for this Cookbook."),
               vbOKOnly + vbExclamation);
        cboSpecialty->setFocus();
        return;
    }
    // By the name rule: "desserts" beside "Desserts" would be two cookbooks of one name.
    if (m_cookbooks->IsCookBook(name)) {
        MsgBox(QStringLiteral("That Cookbook has already been entered, please re-enter."), vbOKOnly + vbExclamation);
        txtCkBkName->clear();
        txtCkBkName->setFocus();
        return;
    }
    m_cookbooks->WriteNew(name, specialty);
    // The globals are set before LoadRecipies, which is passed no cookbook. The new cookbook opens
    // with the favorites filter off, whatever the box says.
    modGlobals::CurrentCookbook = name;
    modGlobals::FavoritesOnly = false;
    modMainWindow::EnableMenuOptions();
    KeyedTree* tree = modMainWindow::RecipeTree();
    if (tree) tree->SetRedraw(false);
    rebuildRecipeTree();
    modMainWindow::LoadRecipies();
    if (tree) tree->SetRedraw(true);
    close();
}

void frmAllCookBooks::cmdOpenCookbook_Click() {
    KeyedList* list = SSTab1->tabText(SSTab1->currentIndex()) == SpecialtyTab ? lvSpecialtyCookbooks : lvAllCookbooks;
    ListItem* row = firstChecked(list);
    if (!row) {
        // Nothing is touched before a cookbook is chosen.
        MsgBox(QStringLiteral("Please check the Cookbook that you wish to open."), vbOKOnly + vbInformation,
               QStringLiteral("Notice"));
        return;
    }
    // Asked of the first list alone: a row of the other list holds a specialty, which is not the
    // name of a stored cookbook.
    if (list == lvAllCookbooks && !m_cookbooks->Exists(row->Text())) {
        // Renamed or deleted elsewhere since the list was filled: said, and its row goes,
        // rather than an empty recipe tree under a cookbook that is not there.
        modStalePick::SayGone(QStringLiteral("cookbook"), row->Text(), QString(), QStringLiteral("this list"));
        // The message above has already taken the row's text; row must not be used after this.
        list->ListItems().Remove(row);
        return;
    }
    frmPleaseWait::ShowWindow();
    // Waiting events are run now so that the wait window can appear before the loading keeps this
    // thread busy.
    RunEventsHoldingInput();
    // It is not enabled again, because the form closes at the end of this method.
    cmdOpenCookbook->setEnabled(false);
    KeyedTree* tree = modMainWindow::RecipeTree();
    if (tree) tree->SetRedraw(false);
    rebuildRecipeTree();
    modGlobals::FavoritesOnly = chkFavoritesOnly->isChecked();
    // From the specialty tab this stores the specialty's text, so the current cookbook can be a
    // specialty as well as a name. It must be set before LoadRecipies runs.
    modGlobals::CurrentCookbook = row->Text();
    // Without the tick the registry is not written, so an earlier startup cookbook stays in force.
    if (chkStartupCookbook->isChecked()) modGlobals::Registry().StartupCookbook(modGlobals::CurrentCookbook);
    modMainWindow::LoadRecipies();
    modMainWindow::EnableMenuOptions();
    if (tree) tree->SetRedraw(true);
    frmPleaseWait::Unload();
    close();
}

void frmAllCookBooks::cmdCancel_Click() {
    // A cookbook that is already open keeps its name; "None" is filled in when there was none.
    if (modGlobals::CurrentCookbook.isEmpty()) modGlobals::CurrentCookbook = QStringLiteral("None");
    modGlobals::FavoritesOnly = false;
    modWindowEffects::CloseForm(this);
}

void frmAllCookBooks::keyPressEvent(QKeyEvent* event) {
    // Escape is not bound to Cancel here.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
