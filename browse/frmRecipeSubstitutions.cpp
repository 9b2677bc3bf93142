/*
 * Lists the stored ingredient substitutions, takes in typed and downloaded pairs, and writes the
 * ticked new ones to the database. The list is the working copy: addRow creates each row, and the
 * row's tag tells a stored pair, which carries its key there, from a new one, whose tag is empty.
 * cmdSave_Click writes ticked rows without a tag and tags them afterwards. Changed and Saved let
 * cmdCancel_Click decide whether to ask before closing.
 */
#include "frmRecipeSubstitutions.h"

#include "clsIngredientSubstitution.h"
#include "modSubstituteFile.h"
#include "core/modConnection.h"
#include "core/modVerify.h"
#include "core/modGlobals.h"
#include "exchange/modUpdate.h"
#include "platform/data/ado.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/windows/inputhold.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vberror.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modListViewBands.h"
#include "ui/modWindowEffects.h"
#include "ui/modRecipeWindows.h"
#include "platform/input/selectall.h"
#include "platform/input/waitcursor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// The prompts are real text in the boxes, not placeholders, so AddAllowed has to refuse them as
// names. The second one takes the place of the first whenever cmdClearSubstitution_Click runs.
const QString frmRecipeSubstitutions::IngredientPrompt = QStringLiteral("<Select or Enter>");
const QString frmRecipeSubstitutions::IngredientPrompt2 = QStringLiteral("<Enter or Select>");
const QString frmRecipeSubstitutions::SubstitutePrompt = QStringLiteral("<Enter>");

frmRecipeSubstitutions::frmRecipeSubstitutions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeSubstitutions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ingredient Substitutions"));
    // Yields the path of the downloaded file, or an empty string for none. As a member it can be
    // replaced; cmdDownload_Click treats an unset one like an empty path.
    Downloader = [] { return modUpdate::DownloadDataFile(1); };

    auto* intro = new QLabel(QStringLiteral(" Below is a list of substitutions that can be used if a particular ingredient "
                                            "is not part of your Inventory."),
                             this);
    intro->setWordWrap(true);
    auto* heading = modRecipeWindows::SectionHeading(QStringLiteral(" Substitution List"), this);

    // Rows and column headers share this list and name their pictures by key. ItemNotice marks a
    // typed pair that is not stored yet, and a successful save changes it to Item.
    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("Item"), modIcons::Picture(QStringLiteral("Product")));
    imlIcons->Add(QStringLiteral("ItemNotice"), style()->standardIcon(QStyle::SP_MessageBoxWarning));
    imlIcons->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    imlIcons->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));
    lvSubstitutionList = new KeyedList(this);
    lvSubstitutionList->setObjectName(QStringLiteral("lvSubstitutionList"));
    lvSubstitutionList->SetView(lvwReport);
    lvSubstitutionList->SetCheckboxes(true);
    lvSubstitutionList->SetMultiSelect(true);
    lvSubstitutionList->SetSmallIcons(imlIcons);
    lvSubstitutionList->SetColumnHeaderIcons(imlIcons);

    auto* frame = new QGroupBox(QStringLiteral("New Items"), this);
    cboIngredient = new QComboBox(frame);
    cboIngredient->setObjectName(QStringLiteral("cboIngredient"));
    cboIngredient->setEditable(true);
    cboIngredient->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer is off because CompleteComboText completes the text on each edit.
    cboIngredient->setCompleter(nullptr);
    cboIngredient->setEditText(IngredientPrompt);
    txtSubstitute = new QLineEdit(SubstitutePrompt, frame);
    SelectAll::ReplaceOnTyping(cboIngredient);
    SelectAll::ReplaceOnTyping(cboIngredient, IngredientPrompt2);  // the prompt after a save
    SelectAll::ReplaceOnTyping(txtSubstitute);
    txtSubstitute->setObjectName(QStringLiteral("txtSubstitute"));
    cmdAddSubstitution = new QPushButton(QStringLiteral("&Add"), frame);
    cmdAddSubstitution->setObjectName(QStringLiteral("cmdAddSubstitution"));
    cmdAddSubstitution->setEnabled(false);
    cmdClearSubstitution = new QPushButton(QStringLiteral("C&lear"), frame);
    cmdClearSubstitution->setObjectName(QStringLiteral("cmdClearSubstitution"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Ingredient:"), frame), 0, 0);
    grid->addWidget(cboIngredient, 0, 1);
    grid->addWidget(cmdAddSubstitution, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Substitute:"), frame), 1, 0);
    grid->addWidget(txtSubstitute, 1, 1);
    grid->addWidget(cmdClearSubstitution, 1, 2);
    grid->setColumnStretch(1, 1);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdDownload = new QPushButton(this);
    cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    cmdDownload->setIcon(modIcons::Picture(QStringLiteral("Web")));
    cmdDownload->setIconSize(QSize(24, 24));
    cmdDownload->setToolTip(QStringLiteral("Download Substitutions from the Internet"));
    // With no default button of any kind, Enter in a field presses nothing by itself; eventFilter
    // turns Enter in the substitute field into an add.
    for (QPushButton* b : {cmdAddSubstitution, cmdClearSubstitution, cmdSave, cmdCancel, cmdHelp, cmdDownload})
        b->setAutoDefault(false);

    mnuPopup = new QMenu(this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuMarkItems = mnuPopup->addAction(QStringLiteral("&Mark Item(s)"));
    mnuUnmarkItems = mnuPopup->addAction(QStringLiteral("&Unmark Item(s)"));
    mnuClearAll = mnuPopup->addAction(QStringLiteral("&Clear All"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDownload);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(heading);
    layout->addWidget(lvSubstitutionList, 1);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(520, 480);

    // The destructor takes this back with RemoveKeyboardHook, so the two calls have to stay
    // paired.
    modWindowEffects::InstallKeyboardHook();
    modEffects::SetListViewBands(lvSubstitutionList);
    // Integer arithmetic gives each column 500 * 49 / 100 = 245. These are starting widths:
    // LoadSubsitutions calls WidenToFit once the rows are in.
    const int width = 500;
    lvSubstitutionList->ColumnHeaders().Add(QStringLiteral("Ingredient"), width * 49 / 100);
    lvSubstitutionList->ColumnHeaders().Add(QStringLiteral("Substitution"), width * 49 / 100);
    lvSubstitutionList->ColumnHeaders().Item(1)->SetIcon(QStringLiteral("Dsc"));
    // The columns have to exist before rows are added. The handlers are connected after this, so
    // loading triggers none of them.
    LoadSubsitutions();

    // Completion runs before the rule, so Add is judged by the completed text. An empty text skips
    // completion but must still turn Add off.
    connect(cboIngredient, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) modWindowEffects::CompleteComboText(cboIngredient, Completing);
        applyAddRule();
    });
    connect(txtSubstitute, &QLineEdit::textChanged, this, [this] { applyAddRule(); });
    SelectAll::OnFocus(cboIngredient);
    SelectAll::OnFocus(txtSubstitute);
    txtSubstitute->installEventFilter(this);
    connect(cmdAddSubstitution, &QPushButton::clicked, this, [this] { cmdAddSubstitution_Click(); });
    connect(cmdClearSubstitution, &QPushButton::clicked, this, [this] { cmdClearSubstitution_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdDownload, &QPushButton::clicked, this, [this] { cmdDownload_Click(); });
    connect(lvSubstitutionList, &KeyedList::ColumnClick, this,
            [this](int c) { lvSubstitutionList->SortByColumnClick(c, true); });
    // The menu needs a selected row, since marking and unmarking act on the selection. The point
    // is relative to the list's viewport, hence the mapping to the screen.
    connect(lvSubstitutionList, &KeyedList::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) {
        if (b == Qt::RightButton && lvSubstitutionList->SelectedItem())
            mnuPopup->popup(lvSubstitutionList->viewport()->mapToGlobal(p));
    });
    connect(mnuMarkItems, &QAction::triggered, this, [this] { mnuMarkItems_Click(); });
    connect(mnuUnmarkItems, &QAction::triggered, this, [this] { mnuUnmarkItems_Click(); });
    connect(mnuClearAll, &QAction::triggered, this, [this] { mnuClearAll_Click(); });
}

frmRecipeSubstitutions::~frmRecipeSubstitutions() { modWindowEffects::RemoveKeyboardHook(); }

// Each call builds a new window, and no pointer to it is kept here. It deletes itself on closing,
// so the caller must neither delete it nor use the pointer after that.
frmRecipeSubstitutions* frmRecipeSubstitutions::ShowWindow() {
    auto* window = new frmRecipeSubstitutions;
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless);
    return window;
}

// Stored pairs come in ticked with the Item icon, typed ones ticked with ItemNotice, downloaded
// ones unticked with Item. The tag stays empty here; LoadSubsitutions sets it on the returned row.
// A save reads the two texts back through Text and SubItems(1).
ListItem* frmRecipeSubstitutions::addRow(const QString& ingredient, const QString& substitute, const QString& icon,
                                         bool ticked) {
    ListItem* row = lvSubstitutionList->ListItems().AddRow(QString(), {ingredient, substitute}, QVariant(), icon);
    row->SetChecked(ticked);
    return row;
}

// An error is reported and goes no further, so the window still opens, with the rows added up to
// then.
void frmRecipeSubstitutions::LoadSubsitutions() {
    WaitCursor wait;
    try {
        // Each stored pair's row carries its key: a save never writes a pair it loaded again, so
        // one deleted or changed elsewhere meanwhile stays as it is now.
        for (const LoadedRecord& pair : clsIngredientSubstitution::ReadPairs()) {
            ListItem* row = addRow(pair.text(QStringLiteral("RecipeIngredient")),
                                   pair.text(QStringLiteral("SubstituteIngredient")), QStringLiteral("Item"), true);
            row->SetTag(pair.key().toString());
        }
        ColumnFit::WidenToFit(lvSubstitutionList);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmRecipeSubstitutions.LoadSubsitutions"));
    }
}

// The one rule behind both the Add button and Enter. The texts go through TypedName as they do in
// cmdAddSubstitution_Click, so what is tested is what would be added. An ingredient beside an
// untouched "<Enter>" is refused.
bool frmRecipeSubstitutions::AddAllowed() const {
    // Blanks alone name no ingredient.
    const QString ingredient = modVerify::TypedName(cboIngredient->currentText());
    const QString substitute = modVerify::TypedName(txtSubstitute->text());
    return !ingredient.isEmpty() && ingredient != IngredientPrompt && ingredient != IngredientPrompt2 &&
           !substitute.isEmpty() && substitute != SubstitutePrompt;
}

void frmRecipeSubstitutions::applyAddRule() { cmdAddSubstitution->setEnabled(AddAllowed()); }

bool frmRecipeSubstitutions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSubstitute && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // AddAllowed is asked here because this call bypasses the button, whose disabled state
        // would otherwise stop it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && AddAllowed()) cmdAddSubstitution_Click();
    }
    return QDialog::eventFilter(watched, event);
}

// Adds the pair without looking for a duplicate; cmdSave_Click does that with Exists. The boxes
// have to be read before the clearing at the end puts the prompts back.
void frmRecipeSubstitutions::cmdAddSubstitution_Click() {
    addRow(modVerify::TypedName(cboIngredient->currentText()), modVerify::TypedName(txtSubstitute->text()),
           QStringLiteral("ItemNotice"), true);
    cmdSave->setEnabled(true);
    Changed = true;
    cmdClearSubstitution_Click();
}

// Setting the texts fires the change handlers, and as AddAllowed refuses the prompts, Add goes off
// without a line for it here.
void frmRecipeSubstitutions::cmdClearSubstitution_Click() {
    cboIngredient->setEditText(IngredientPrompt2);
    txtSubstitute->setText(SubstitutePrompt);
    cboIngredient->setFocus();
}

// Of five rows, two tagged, one unticked and one whose pair Exists finds, only the fifth is
// written. Icons and tags wait until the transaction has ended, so no row is marked as stored for
// a write that was undone.
void frmRecipeSubstitutions::cmdSave_Click() {
    clsIngredientSubstitution pairs;
    // A long list is written in one transaction rather than one commit per row. The record
    // class reports a row that fails and goes on; the rows it stored are marked once they are
    // in the file.
    QList<QPair<ListItem*, QVariant>> stored;
    try {
        ado::InTransaction(modConnection::cn(), [&] {
            for (int i = 1; i <= lvSubstitutionList->ListItems().Count(); ++i) {
                ListItem* row = lvSubstitutionList->ListItems().Item(i);
                // A row with a key is a stored pair: never written again.
                if (!row->Checked() || !row->Tag().isEmpty()) continue;
                pairs.setRecipeIngredient(row->Text());
                pairs.setSubstitueIngredient(row->SubItems(1));
                // A pair already in the database is passed over. Its row keeps an empty tag, so a
                // later save checks it again.
                if (pairs.Exists()) continue;
                if (pairs.AddSubstitution()) {
                    // LastStoredKey is not told which row is meant, so it must be read right after
                    // that row's insert and before the next one.
                    stored.append({row, clsIngredientSubstitution::LastStoredKey()});
                    Saved = true;
                } else {
                    Saved = false;
                }
            }
        });
    } catch (const std::exception& e) {
        // Nothing of it was kept.
        stored.clear();
        Saved = false;
        ErrorReport::Show(e, QStringLiteral("frmRecipeSubstitutions.Save"));
    }
    for (const auto& [row, key] : std::as_const(stored)) {
        row->SetSmallIcon(QStringLiteral("Item"));
        // From now on the tag keeps this row out of every further save.
        row->SetTag(key.toString());
    }
}

void frmRecipeSubstitutions::cmdCancel_Click() {
    // No is the second button and so the default: pressing Enter at the question keeps the window
    // and its unsaved rows.
    if (Changed && !Saved) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The Current List has changed and has not been saved. Do you wish to continue?"),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Continue"));
        if (modGlobals::MsgResult == vbNo) return;
    }
    modWindowEffects::CloseForm(this);
}

void frmRecipeSubstitutions::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }

// Downloaded rows arrive unticked and without a tag, so cmdSave_Click passes over them until the
// user ticks the ones to keep.
void frmRecipeSubstitutions::cmdDownload_Click() {
    if (!modUpdate::IsConnected()) {
        MsgBox(QStringLiteral("You must be connected for this feature to work."), vbInformation, QStringLiteral("Notice"));
        return;
    }
    WaitCursor wait;
    try {
        const QString path = Downloader ? Downloader() : QString();
        if (path.isEmpty()) {
            MsgBox(QStringLiteral("There is currently no available Substitution file."), vbInformation,
                   QStringLiteral("Notice"));
        } else {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) throw VbError(53, QStringLiteral("File not found"));
            // Reading one byte past the limit is enough to tell an oversized file from one of
            // exactly the limit, without loading the rest of it.
            const QByteArray bytes = file.read(modSubstituteFile::MaximumBytes + 1);
            file.close();
            // Removed before the bytes are parsed, so the file is gone even when the list is then
            // refused.
            QFile::remove(path);
            // An oversized list is refused whole; lines that are no record are skipped.
            const auto records = modSubstituteFile::ReadSubstitutions(bytes);
            if (!records) throw VbError(7, QStringLiteral("The substitution list is too large"));
            for (const auto& r : *records) {
                addRow(r.ingredient, r.substitute, QStringLiteral("Item"), false);
                // Lets the window repaint as the list grows. User input is left out, so no click
                // can save or close the window while rows are still being added.
                RunEventsHoldingInput({}, QEventLoop::ExcludeUserInputEvents);
            }
        }
    } catch (const std::exception& e) {
        // The wait cursor has to go before the error report appears.
        wait.Restore();
        ErrorReport::Show(e, QStringLiteral("frmRecipeSubstitutions.Download"));
    }
}

void frmRecipeSubstitutions::mnuMarkItems_Click() {
    for (ListItem* row : lvSubstitutionList->SelectedItems()) row->SetChecked(true);
}

// Unticking a stored pair deletes nothing from the database: a tick only decides whether
// cmdSave_Click writes a row without a tag.
void frmRecipeSubstitutions::mnuUnmarkItems_Click() {
    for (ListItem* row : lvSubstitutionList->SelectedItems()) row->SetChecked(false);
}

// Ignores the selection and goes through every row, stored pairs included. Positions start at 1,
// so the loop runs up to and including Count.
void frmRecipeSubstitutions::mnuClearAll_Click() {
    for (int i = 1; i <= lvSubstitutionList->ListItems().Count(); ++i)
        lvSubstitutionList->ListItems().Item(i)->SetChecked(false);
}
