/*
 * Lets the user put together a named group of foods with quantities and store it as a meal list.
 * Foods picked in the combo box become rows of the list, and saving writes them under a name typed
 * at that moment. From then on each stored row carries the key of its loaded record in its tag, so
 * later saves and removals touch just those records and leave rows added by other windows alone.
 * The group name and comments sit in function statics, because the window deletes itself on
 * closing and the caller reads the name afterwards. Database work runs inside ErrorReport::Run,
 * and a failed step leaves the flags it would have set at false.
 */
#include "frmNewMEalSpecialItem.h"
#include "core/modVerify.h"

#include "clsMealItem.h"
#include "frmComment.h"
#include "modMealLists.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "nutrition/frmNutritionLabel.h"
#include "options/frmOptions.h"
#include "platform/data/errorreport.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"
#include "platform/views/keyedkeys.h"
#include "platform/input/selectall.h"
#include "platform/data/namecolumns.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kNotice = QStringLiteral("Notice");

// The setting is read afresh at each call, so a change in the options takes effect at the next
// keystroke. If reading it throws, typing simply goes on without completion.
bool autoCompleteOn() {
    try {
        return modGlobals::Registry().ComboAutoComplete();
    } catch (const std::exception&) {
        return false;
    }
}

QPushButton* button(const QString& text, const char* name, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    // In a QDialog, push buttons are auto-default unless told otherwise, and Enter would press
    // whichever has the focus. Turning this off leaves Save, made the default below, as the one
    // button Enter presses.
    b->setAutoDefault(false);
    return b;
}
}  // namespace

// Builds the widgets first, then sizes the window, sets up the list columns, connects the signals
// and finally loads the foods. The column widths depend on the size, and the placeholder text
// depends on the foods being loaded already.
frmNewMEalSpecialItem::frmNewMEalSpecialItem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewMEalSpecialItem"));
    setWindowTitle(QStringLiteral("Meal List"));
    // The object is gone once it has closed, so nothing may read its members after that; results
    // that must survive belong in groupName() or commentText().
    setAttribute(Qt::WA_DeleteOnClose);
    // Paired with RemoveKeyboardHook in the destructor; the two calls must stay balanced.
    modWindowEffects::InstallKeyboardHook();

    auto* instructions =
        new QLabel(QStringLiteral(" Select the Item(s) that you would like to Add as a Meal from the combo box below. "), this);
    instructions->setWordWrap(true);
    cboItem = new QComboBox(this);
    cboItem->setObjectName(QStringLiteral("cboItem"));
    cboItem->setEditable(true);
    // Qt's built-in completer is taken out so that it does not compete with AutoCompleteCombo,
    // which the edit handler below calls.
    cboItem->setCompleter(nullptr);
    // Without this, pressing Enter in the editable combo would add the typed text to the list of
    // foods.
    cboItem->setInsertPolicy(QComboBox::NoInsert);
    cboItem->setToolTip(QStringLiteral("Enter or Select the item to add."));
    cboItem->setMinimumContentsLength(24);
    cboItem->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtItemQuantity = new QLineEdit(this);
    txtItemQuantity->setObjectName(QStringLiteral("txtItemQuantity"));
    txtItemQuantity->setToolTip(QStringLiteral("Enter the quantity of the Item"));
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // A value outside the range is clamped by the spin box: typing 40000 sets the arrows to 32767,
    // while the text box keeps 40000.
    UpDown1->setRange(-32768, 32767);
    // Narrow enough to show little more than the arrows; the number the user reads and types is in
    // txtItemQuantity.
    UpDown1->setFixedWidth(18);
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpDown1->setEnabled(false);
    txtItemSize = new QLineEdit(this);
    txtItemSize->setObjectName(QStringLiteral("txtItemSize"));
    txtItemSize->setToolTip(QStringLiteral("Nutritional Database Size of Item"));
    cmdAddItem = button(QStringLiteral("&Add Item"), "cmdAddItem", QStringLiteral("Add Item to list."), this);
    cmdAddItem->setEnabled(false);
    cmdConvertMeasure = button(QStringLiteral("Con&vert"), "cmdConvertMeasure",
                               QStringLiteral("Convert current item's measure to another unit"), this);
    cmdConvertMeasure->setEnabled(false);
    lvMealItems = new KeyedList(this);
    lvMealItems->setObjectName(QStringLiteral("lvMealItems"));
    // Several rows can be selected at once, which is why mnuRemoveItem_Click works through a list
    // of rows.
    lvMealItems->SetMultiSelect(true);
    lvItemTotals = new KeyedList(this);
    lvItemTotals->setObjectName(QStringLiteral("lvItemTotals"));
    lblNutritionInfoHeader = new QLabel(QStringLiteral(" Nutritional Targets"), this);
    lblNutritionInfoHeader->setObjectName(QStringLiteral("lblNutritionInfoHeader"));
    cmdComments = button(QStringLiteral("Co&mments"), "cmdComments", QStringLiteral("Add Comments for this Grouping"), this);
    cmdSetTargetValues =
        button(QStringLiteral("Set &Targets"), "cmdSetTargetValues", QStringLiteral("Set target Nutritional values."), this);
    cmdSave = button(QStringLiteral("&Save"), "cmdSave", QStringLiteral("Save the current List"), this);
    cmdSave->setDefault(true);
    cmdClose = button(QStringLiteral("&Close"), "cmdClose", QStringLiteral("Close the form."), this);
    cmdHelp = button(QStringLiteral("&Help"), "cmdHelp", QString(), this);

    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    const auto entry = [this](const QString& text, const char* name) {
        QAction* a = mnuPopup->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuDisplayItemNutrition = entry(QStringLiteral("Display Item Nutrition"), "mnuDisplayItemNutrition");
    mnuDisplayPointValue = entry(QStringLiteral("Display &Point Value"), "mnuDisplayPointValue");
    mnuPopup->addSeparator();
    mnuEditItem = entry(QStringLiteral("Edit Item"), "mnuEditItem");
    mnuRemoveItem = entry(QStringLiteral("Remove Item"), "mnuRemoveItem");
    mnuAddComments = entry(QStringLiteral("Add Item Comments"), "mnuAddComments");
    mnuPopup->addSeparator();
    mnuShowRecipesUsingItem = entry(QStringLiteral("Show Recipes using Item"), "mnuShowRecipesUsingItem");
    mnuPopup->setDefaultAction(mnuDisplayItemNutrition);

    auto* layout = new QGridLayout(this);
    layout->addWidget(instructions, 0, 0, 1, 6);
    layout->addWidget(new QLabel(QStringLiteral("Item:"), this), 1, 0);
    layout->addWidget(cboItem, 1, 1, 1, 5);
    layout->addWidget(new QLabel(QStringLiteral("Qualtity:"), this), 2, 0);
    auto* qty = new QHBoxLayout;
    qty->setSpacing(0);
    qty->addWidget(txtItemQuantity);
    qty->addWidget(UpDown1);
    layout->addLayout(qty, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Size:"), this), 2, 2);
    layout->addWidget(txtItemSize, 2, 3);
    layout->addWidget(cmdAddItem, 2, 4);
    layout->addWidget(cmdConvertMeasure, 2, 5);
    layout->addWidget(new QLabel(QStringLiteral(" Added Items"), this), 3, 0, 1, 6);
    layout->addWidget(lvMealItems, 4, 0, 1, 6);
    layout->addWidget(lblNutritionInfoHeader, 5, 0, 1, 6);
    layout->addWidget(lvItemTotals, 6, 0, 1, 6);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdComments);
    buttons->addWidget(cmdSetTargetValues);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    layout->addLayout(buttons, 7, 0, 1, 6);
    resize(560, 480);

    lvMealItems->SetView(lvwReport);
    // Reads the width set by resize() just above, so the resize must come first. With 560 the base
    // is 530, and integer division gives columns of 397, 74 and 53 pixels.
    const int w = width() - 30;  // the lists span the window
    lvMealItems->ColumnHeaders().Add(QStringLiteral("Item"), w * 75 / 100);
    lvMealItems->ColumnHeaders().Add(QStringLiteral("Qty"), w * 14 / 100);
    lvMealItems->ColumnHeaders().Add(QStringLiteral("Size"), w * 10 / 100);
    lvItemTotals->SetView(lvwReport);
    const int t = width() - 30;
    lvItemTotals->ColumnHeaders().Add(QStringLiteral("Item"), t * 25 / 100);
    lvItemTotals->ColumnHeaders().Add(QStringLiteral("Qty"), t * 5 / 100);
    lvItemTotals->ColumnHeaders().Add(QStringLiteral("Size"), t * 5 / 100);

    // An editable combo is the focus proxy of its line edit, so the focus events arrive at the
    // combo itself and eventFilter sees them there.
    cboItem->installEventFilter(this);
    // The quantity check is registered once here; cmdAddItem_Click runs the same check through
    // Validation::Run.
    Validation::Install(txtItemQuantity, [this] { return txtItemQuantity_Validate(); });
    connect(cboItem, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Completion can change the edit text and so raise this signal again; the flag stops that
        // inner call. Being static, it is shared by every instance of the window.
        static bool running = false;
        if (running) return;
        const bool selected = cboItem->lineEdit() && cboItem->lineEdit()->hasSelectedText();
        // The placeholder is not something the user typed, so it is not completed.
        if ((!text.trimmed().isEmpty() || selected) && text != QLatin1String(Placeholder) && autoCompleteOn()) {
            running = true;
            bool closeFirst = false;
            modWindowEffects::AutoCompleteCombo(cboItem, closeFirst);
            running = false;
        }
    });
    // textChanged also fires for setText and clear, so the arrows and the Add button follow
    // changes made by the program as well as typing.
    connect(txtItemQuantity, &QLineEdit::textChanged, this, [this](const QString& text) {
        UpDown1->setEnabled(vb::IsNumeric(text));
        UpdateAddButton();
    });
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) {
        // While the text is not numeric the arrows are disabled, and a change of their value must
        // not overwrite what is in the box.
        if (UpDown1->isEnabled()) txtItemQuantity->setText(QString::number(v));
    });
    // textEdited fires for user input only, so a number written by the arrows does not come back
    // here.
    connect(txtItemQuantity, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (vb::IsNumeric(text)) {
            // Blocking the signal keeps the typed text as it is. With 3.5 typed the arrows move to
            // 3 and the box still shows 3.5; without the block it would be rewritten as 3. The
            // next step up then gives 4.
            const QSignalBlocker block(UpDown1);
            UpDown1->setValue(int(vb::Val(text)));
        }
    });
    connect(cmdAddItem, &QPushButton::clicked, this, [this] { cmdAddItem_Click(); });
    connect(cmdComments, &QPushButton::clicked, this, [this] { cmdComments_Click(); });
    connect(cmdSetTargetValues, &QPushButton::clicked, this, [this] { frmOptions::ShowModeless(this); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    connect(mnuRemoveItem, &QAction::triggered, this, [this] { mnuRemoveItem_Click(); });
    connect(mnuDisplayItemNutrition, &QAction::triggered, this, [this] { mnuDisplayItemNutrition_Click(); });
    // The list reports the position relative to its viewport, while the menu needs screen
    // coordinates.
    connect(lvMealItems, &KeyedList::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) {
        lvMealItems_MouseUp(b, lvMealItems->viewport()->mapToGlobal(p));
    });
    KeyedViews::SetPopup(lvMealItems, mnuPopup, [this] { return PreparePopup(); });

    LoadNutritionData();
    // Must follow the loading: adding items to an empty combo makes the first one current and
    // would replace the placeholder with a food name.
    cboItem->setEditText(QString::fromLatin1(Placeholder));
    SelectAll::ReplaceOnTyping(cboItem);
}

frmNewMEalSpecialItem::~frmNewMEalSpecialItem() { modWindowEffects::RemoveKeyboardHook(); }

// A static local, so the name outlives the window that set it. cmdSave_Click writes it only after
// a successful save, and the later checks against the database use it to find the group.
QString& frmNewMEalSpecialItem::groupName() {
    static QString name;
    return name;
}

// Holds the comments in memory between cmdComments_Click and the save that writes them with the
// group.
QString& frmNewMEalSpecialItem::commentText() {
    static QString text;
    return text;
}

// Opens the window modally over the main window and then reads the name from the static, since the
// window object may already be deleted by that time.
QString frmNewMEalSpecialItem::GetMealItem() {
    modWindowEffects::OpenForm(new frmNewMEalSpecialItem(modMainWindow::Window()), modWindowEffects::FormShow::Modal,
                               modMainWindow::Window());
    return groupName();
}

void frmNewMEalSpecialItem::LoadNutritionData() {
    // Qt stacks override cursors, so this call needs exactly one matching restore after the load.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ErrorReport::Run(QStringLiteral("frmNewMealSpecialItem.LoadNutritionData"),
                     [&] { cboItem->addItems(modMealLists::FoodNames()); });
    QGuiApplication::restoreOverrideCursor();
}

// Called from eventFilter when the combo loses the focus. Looks up the size of the chosen food and
// then refreshes the Add button, as editing the combo text alone does not do so.
void frmNewMEalSpecialItem::cboItem_LostFocus() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ErrorReport::Run(QStringLiteral("frmNewMealSpecialItem.cboItem_LostFocus"), [&] {
        QString size;
        // When no size is found the box keeps its present text, so a size typed by hand is not
        // wiped.
        if (modMealLists::FoodSize(cboItem->currentText(), size)) txtItemSize->setText(size);
    });
    QGuiApplication::restoreOverrideCursor();
    UpdateAddButton();
}

// Requires an item text, or a selection in it, and a quantity that is not empty. The test is
// deliberately loose: the placeholder or a quantity of 0 passes here and is turned down in
// cmdAddItem_Click.
void frmNewMEalSpecialItem::UpdateAddButton() {
    const bool selected = cboItem->lineEdit() && cboItem->lineEdit()->hasSelectedText();
    cmdAddItem->setEnabled((!cboItem->currentText().trimmed().isEmpty() || selected) &&
                           !txtItemQuantity->text().isEmpty());
}

// Returns false to refuse the entry. A blank box is accepted so that the user can leave it; "abc"
// brings the message and selects the text for retyping.
bool frmNewMEalSpecialItem::txtItemQuantity_Validate() {
    const QString text = txtItemQuantity->text();
    if (!text.trimmed().isEmpty() && !vb::IsNumeric(text)) {
        MsgBox(QStringLiteral("This must be a numeric value, please re-enter."), vbExclamation, kNotice);
        txtItemQuantity->selectAll();
        return false;
    }
    // Must come before the test below, which reads the button's enabled state.
    UpdateAddButton();
    if (!text.trimmed().isEmpty() && cmdAddItem->isEnabled()) {
        // The check can run while the focus is still moving, so the jump to the Add button waits
        // for the event loop. With the button as context, the call is dropped if the button is
        // destroyed first.
        QTimer::singleShot(0, cmdAddItem, [this] { cmdAddItem->setFocus(); });
    }
    return true;
}

// Checks run from cheap to costly: quantity format, item text, zero quantity, then the database
// lookup. Nothing in the list or the input boxes changes until all have passed.
void frmNewMEalSpecialItem::cmdAddItem_Click() {
    // Enter does not leave the quantity box: its check runs here too.
    if (!Validation::Run(txtItemQuantity)) return;
    const QString food = cboItem->currentText();
    if (food.trimmed().isEmpty() || food == QLatin1String(Placeholder)) {
        MsgBox(QStringLiteral("You must first enter and Item to add."), vbInformation, kNotice);
        return;
    }
    // An empty quantity passes the validation above but evaluates to 0, so it is stopped here.
    if (vb::Val(txtItemQuantity->text()) == 0.0) {
        MsgBox(QStringLiteral("You must first enter a Quantity greater than '0'."), vbInformation, kNotice);
        return;
    }
    // Stays false if the lookup fails, so an error and an unknown food both end without adding a
    // row.
    bool known = false;
    ErrorReport::Run(QStringLiteral("frmNewMealSpecialItem.cmdAddItem_Click"),
                     [&] { known = modMealLists::FoodKnown(food); });
    if (!known) return;
    ListItem* same = nullptr;
    // List positions start at 1. The comparison is exact, so names that differ in case count as
    // different foods.
    for (int i = 1; i <= lvMealItems->ListItems().Count() && !same; ++i) {
        if (lvMealItems->ListItems().Item(i)->Text() == food) same = lvMealItems->ListItems().Item(i);
    }
    if (same) {
        same->SetSubItem(1, vb::Str(vb::Val(same->SubItems(1)) + 1));
    } else {
        // No tag is set on a new row, and that is how savedRecordOf later tells it from a stored
        // one.
        ListItem* row = lvMealItems->ListItems().Add(QString(), food);
        row->SetSubItem(1, txtItemQuantity->text());
        row->SetSubItem(2, txtItemSize->text());
    }
    m_changed = true;
    cmdAddItem->setEnabled(false);
    cboItem->setEditText(QString());
    txtItemSize->clear();
    txtItemQuantity->clear();
    // Puts the user back at the combo, ready for the next food.
    cboItem->setFocus();
}

// Handles each selected row by itself: a refusal or failure skips to the next one and leaves that
// row in the list. Stored rows are deleted from the database at once, without waiting for Save.
void frmNewMEalSpecialItem::mnuRemoveItem_Click() {
    for (ListItem* row : lvMealItems->SelectedItems()) {
        const QString food = row->Text();
        if (m_saved) {
            modGlobals::MsgResult = MsgBox(QStringLiteral("The current List has already been saved. Do you still wish "
                                                          "to delete ") + food + QStringLiteral("?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Remove Item"));
            if (modGlobals::MsgResult == vbNo) continue;
        }
        bool known = false;
        ErrorReport::Run(QStringLiteral("frmNewMealSpecialItem.mnuRemoveItem_Click"),
                         [&] { known = modMealLists::FoodKnown(food); });
        if (!known) {
            MsgBox(food + QStringLiteral(" could not be found so, it will not be removed."), vbInformation, kNotice);
            continue;
        }
        // Null for a list never saved here and also for a row added since the last save; neither
        // has anything to delete in the database.
        LoadedRecord* record = m_saved ? savedRecordOf(row) : nullptr;
        if (!record) {
            // Not stored yet: the row leaves the list only.
            lvMealItems->ListItems().Remove(row);
            m_changed = true;
            continue;
        }
        clsMealItem items;
        if (!items.Exists(groupName())) {
            MsgBox(QStringLiteral("The Meal List ") + groupName() +
                       QStringLiteral(" is no longer in the database: another window or program renamed or "
                                      "deleted it since it was saved here. Nothing was removed."),
                   vbOKOnly + vbExclamation, kNotice);
            continue;
        }
        // The stored row itself goes, found by its key: never another row of the same food.
        bool gone = false;
        // Compare runs first, and if the record is already gone no delete is sent and the removal
        // counts as done. Otherwise the edit with no values and a final true asks for deletion. An
        // error, or any result but Saved, gives false and the row stays.
        const bool removed = ErrorReport::Run(QStringLiteral("MealItem.RemoveItem"), false, [&] {
            gone = record->Compare(record->values()).state == LoadedRecord::State::Gone;
            return gone || LoadedRecord::Save({{record, {}, food, true}}, clsMealItem::Subject()) == LoadedRecord::Saved;
        });
        if (!removed) continue;
        if (gone) {
            // Taken out of the group elsewhere meanwhile: the window follows.
            MsgBox(food + QStringLiteral(" is no longer in the Meal List ") + groupName() +
                       QStringLiteral(": another window or program removed it since it was saved here."),
                   vbOKOnly + vbInformation, kNotice);
        }
        for (qsizetype i = 0; i < m_savedRows.size(); ++i)
            if (&m_savedRows[i] == record) m_savedRows.removeAt(i--);
        lvMealItems->ListItems().Remove(row);
    }
}

// Finds the loaded record whose key, as text, equals the row's tag. The pointer leads into
// m_savedRows, so it must not be used after that list has been changed or reloaded.
LoadedRecord* frmNewMEalSpecialItem::savedRecordOf(ListItem* row) {
    if (row->Tag().isEmpty()) return nullptr;
    for (LoadedRecord& record : m_savedRows)
        if (record.key().toString() == row->Tag()) return &record;
    return nullptr;
}

// Rebuilds the visible list from the database under the current groupName(), which must therefore
// be set beforehand.
void frmNewMEalSpecialItem::showStored() {
    // The sizes the window showed stay with their foods; the quantities are as stored.
    QHash<QString, QString> sizes;
    for (int i = 1; i <= lvMealItems->ListItems().Count(); ++i) {
        ListItem* row = lvMealItems->ListItems().Item(i);
        // Collected before the list is cleared, because the sizes are not taken from the stored
        // records. NameKey serves for both storing and looking up, so the two sides agree on the
        // form of the name.
        sizes.insert(ado::NameKey(row->Text()), row->SubItems(2));
    }
    ErrorReport::Run(QStringLiteral("MealItem.ReadGroup"), [&] { m_savedRows = clsMealItem::ReadGroup(groupName()); });
    lvMealItems->ListItems().Clear();
    for (const LoadedRecord& record : std::as_const(m_savedRows)) {
        const QString food = record.text(QStringLiteral("MealItemName"));
        ListItem* row = lvMealItems->ListItems().Add(QString(), food);
        row->SetSubItem(1, record.text(QStringLiteral("MealItemQuantity")));
        // A food that was not in the window before, such as one added elsewhere, gets an empty
        // size.
        row->SetSubItem(2, sizes.value(ado::NameKey(food)));
        // Ties the row to its record; savedRecordOf relies on this for later saves and removals.
        row->SetTag(record.key().toString());
    }
}

void frmNewMEalSpecialItem::lvMealItems_MouseUp(Qt::MouseButton button, const QPoint& globalPos) {
    if (button != Qt::RightButton || !PreparePopup()) return;
    // Passing the action places the menu so that this entry lies at the pointer.
    mnuPopup->popup(globalPos, mnuDisplayItemNutrition);
}

// Returns false for an empty list, in which case no menu is to open. Both the right-click handler
// and the pop-up registered in the constructor go through here.
bool frmNewMEalSpecialItem::PreparePopup() {
    if (lvMealItems->ListItems().Count() == 0) return false;
    // Checked at each opening, so the entry follows the file's presence in the program folder
    // without a restart.
    mnuDisplayPointValue->setEnabled(QFileInfo::exists(ProgramFolder() + QStringLiteral("/dietally")));
    return true;
}

void frmNewMEalSpecialItem::mnuDisplayItemNutrition_Click() {
    if (ListItem* row = lvMealItems->SelectedItem()) frmNutritionLabel::LoadLabel(3, row->Text());
}

void frmNewMEalSpecialItem::cmdComments_Click() {
    // The window takes no input while the comment form is in use, and is enabled again once the
    // text has come back.
    setEnabled(false);
    commentText() = frmComment::GetComments();
    setEnabled(true);
}

// Copies the rows as pairs of name and quantity, the form SaveList needs after conversion. The
// size is left out because it is not saved with the group.
QList<QStringList> frmNewMEalSpecialItem::heldRows() const {
    QList<QStringList> rows;
    for (int i = 1; i <= lvMealItems->ListItems().Count(); ++i) {
        ListItem* row = lvMealItems->ListItems().Item(i);
        rows << QStringList{row->Text(), row->SubItems(1)};
    }
    return rows;
}

// Takes one of three ways. The same name as last saved here, still in the database, writes
// differences only; the same name, gone meanwhile, is saved whole after a question; any other name
// is saved whole, replacing an existing group only if the user agrees.
void frmNewMEalSpecialItem::cmdSave_Click() {
    // The box answers "" when cancelled: a group is never saved without a name.
    const QString name = modVerify::TypedName(InputBox(
        QStringLiteral("What Name would you like to use to identify this group of Items?"), QStringLiteral("Name"), QString()));
    if (name.isEmpty()) return;
    clsMealItem items;
    const QList<QStringList> held = heldRows();
    auto asRows = [](const QList<QStringList>& rows) {
        QList<clsMealItem::Row> out;
        for (const QStringList& r : rows) out.append({r[0], r[1]});
        return out;
    };
    bool saved = false;
    // Both conditions are needed: groupName() is shared and may hold a name from an earlier
    // window, while m_saved shows that this one did the saving.
    if (m_saved && name == groupName()) {
        // The group this window saved: only what changed here since is written, so rows
        // another window or program added to it meanwhile stay.
        if (!items.Exists(name)) {
            modGlobals::MsgResult =
                MsgBox(QStringLiteral("The Meal List ") + name +
                           QStringLiteral(" is no longer in the database: another window or program renamed or "
                                          "deleted it since it was saved here. Do you want to save it again?"),
                       vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Meal List Changed"));
            // Anything but a clear Yes stops the save, and No is the preselected button.
            if (modGlobals::MsgResult != vbYes) return;
            saved = items.SaveList(name, asRows(held), commentText(), false);
        } else {
            // Each loaded row is written by its key, only where it still holds what was saved
            // here; rows added in the window are added.
            QList<LoadedRecord::Edit> edits;
            QList<clsMealItem::Row> added;
            // Works out the differences without writing anything. If it fails, the lists may be
            // incomplete, so the method returns before SaveChanges is called.
            const bool ready = ErrorReport::Run(QStringLiteral("MealItem.SaveList"), false, [&] {
                QSet<QString> shown;
                for (int i = 1; i <= lvMealItems->ListItems().Count(); ++i) {
                    ListItem* row = lvMealItems->ListItems().Item(i);
                    // The edits keep pointers into m_savedRows, which must therefore stay
                    // untouched until SaveChanges has returned; showStored reloads it only
                    // afterwards.
                    LoadedRecord* record = savedRecordOf(row);
                    if (!record) {
                        added.append({row->Text(), row->SubItems(1)});
                        continue;
                    }
                    shown.insert(row->Tag());
                    // The shown text is converted to its stored form first, so that the comparison
                    // with the loaded value is like with like.
                    const QVariantMap now{{QStringLiteral("MealItemQuantity"),
                                           clsMealItem::StoredQuantity(row->SubItems(1))}};
                    // An unchanged quantity makes no edit, so a row that was only looked at is not
                    // written.
                    if (!LoadedRecord::SameValue(now.first(), record->value(QStringLiteral("MealItemQuantity"))))
                        edits.append({record, now, row->Text()});
                }
                // A loaded record with no row left in the list becomes a deletion, marked by the
                // final true.
                for (LoadedRecord& record : m_savedRows)
                    if (!shown.contains(record.key().toString()))
                        edits.append({&record, {}, record.text(QStringLiteral("MealItemName")), true});
                return true;
            });
            if (!ready) return;
            // Any result other than Saved leaves the window as it was, with its rows and old
            // records, so the user can try again.
            saved = clsMealItem::SaveChanges(name, edits, added, commentText()) == LoadedRecord::Saved;
        }
    } else {
        bool replace = false;
        if (items.Exists(name)) {
            modGlobals::MsgResult = MsgBox(QStringLiteral("This Listing has already been saved. Do you want to replace it?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Replace"));
            if (modGlobals::MsgResult == vbNo) return;
            replace = true;
        }
        saved = items.SaveList(name, asRows(held), commentText(), replace);
    }
    if (!saved) return;
    // Set only after success, and before showStored, which reads the group by this name.
    groupName() = name;
    m_saved = true;
    // The window shows the group as stored, rows added elsewhere included.
    showStored();
    m_changed = false;
}

// The common gate for the Close button and the window's close box: true lets the window go, false
// keeps it open. When the question is asked, No is preselected, so a hasty Enter does not discard
// the list.
bool frmNewMEalSpecialItem::MayDropChanges() {
    if (m_saved || !m_changed) return true;
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("The Current List has changed and has not been saved. Do you wish to continue?"),
               vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Continue"));
    return modGlobals::MsgResult == vbYes;
}

void frmNewMEalSpecialItem::cmdClose_Click() {
    if (!MayDropChanges()) return;
    // Set before CloseForm so that closeEvent, when it follows, does not put the question a second
    // time.
    m_closing = true;
    modWindowEffects::CloseForm(this);
}

void frmNewMEalSpecialItem::closeEvent(QCloseEvent* event) {
    // The close box asks as Close does, and closes right here once answered: a close() asked
    // for from inside this one would be dropped. The dialog's own close handling then only
    // rejects, without asking again.
    if (!m_closing) {
        if (!MayDropChanges()) {
            event->ignore();
            return;
        }
        m_closing = true;
    }
    QDialog::closeEvent(event);
}

// Watches the combo's focus changes without consuming them; every event still goes on to the base
// class.
bool frmNewMEalSpecialItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboItem && event->type() == QEvent::FocusIn) {
        // Selecting waits until the focus event has been handled, as that handling may set the
        // selection itself. With all text selected, the first key typed replaces the placeholder
        // or the previous food.
        QTimer::singleShot(0, this, [this] {
            if (cboItem->lineEdit()) cboItem->lineEdit()->selectAll();
        });
    }
    if (watched == cboItem && event->type() == QEvent::FocusOut) cboItem_LostFocus();
    return QDialog::eventFilter(watched, event);
}
