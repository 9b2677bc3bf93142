/*
 * Keeps the list of recipe styles that the user can add to, delete from and look recipes up by.
 * The constructor builds the controls, connects the signals and ends in Form_Load, which fills the
 * list from the stored categories. AddCategory and the delete command change the stored data first
 * and touch the list row only when that has succeeded, so the rows follow the table. Loading,
 * adding and removing share the one record object that categories() returns, and both popup
 * commands work on the selected row.
 */
#include "frmRecStyles.h"

#include "browse/frmRecipeList.h"
#include "clsRecCategory.h"
#include "modRecipeTree.h"
#include "ui/modRecipeWindows.h"
#include "modStyle.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modVerify.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int HelpTopic = 1008;
}

frmRecStyles::frmRecStyles(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecStyles"));
    setWindowTitle(QStringLiteral("Recipe Styles"));
    setModal(false);

    // Both image lists are filled before lvStyles receives them. The header pictures are found by
    // key: Form_Load names "Asc" when it adds the column, so a key changed here has to change
    // there too.
    m_images = new ImageList(this);
    m_images->Add(QStringLiteral("Style"), style()->standardIcon(QStyle::SP_DirClosedIcon));
    m_headerImages = new ImageList(this);
    m_headerImages->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    m_headerImages->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));

    lblInstructions = new QLabel(
        QStringLiteral("Enter a new Recipie Style. These are used to help sort reipies to allow easier gropuping "
                       "for look up."),
        this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);

    lblStyle = new QLabel(QStringLiteral("Style:"), this);
    lblStyle->setObjectName(QStringLiteral("lblStyle"));
    txtNewCategory = new QLineEdit(this);
    txtNewCategory->setObjectName(QStringLiteral("txtNewCategory"));
    txtNewCategory->setToolTip(QStringLiteral("Enter a new Style"));
    lblStyle->setBuddy(txtNewCategory);
    cmdAddCat = new QPushButton(QStringLiteral("&Add"), this);
    cmdAddCat->setObjectName(QStringLiteral("cmdAddCat"));
    cmdAddCat->setToolTip(QStringLiteral("Click to Add Category"));
    // The box starts empty, so Add starts disabled. The textChanged connection below is what
    // enables it.
    cmdAddCat->setEnabled(false);
    // Push buttons in a QDialog are automatic defaults unless told otherwise, and Enter in the
    // text box would click one of them. With this off on Add, Help and Close, Enter is left to the
    // returnPressed connection.
    cmdAddCat->setAutoDefault(false);

    lblExistingStyles = new QLabel(QStringLiteral(" Existing Styles"), this);
    lblExistingStyles->setObjectName(QStringLiteral("lblExistingStyles"));
    QFont heading = lblExistingStyles->font();
    heading.setBold(true);
    lblExistingStyles->setFont(heading);

    lvStyles = new KeyedList(this);
    lvStyles->setObjectName(QStringLiteral("lvStyles"));
    lvStyles->SetView(lvwReport);
    lvStyles->SetIcons(m_images);
    lvStyles->SetSmallIcons(m_images);
    lvStyles->SetColumnHeaderIcons(m_headerImages);
    lvStyles->setMinimumSize(260, 240);

    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("Click for Help"));
    cmdHelp->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Click to close form"));
    cmdClose->setAutoDefault(false);

    mnuPopupStyle = new QMenu(this);
    mnuPopupStyle->setObjectName(QStringLiteral("mnuPopupStyle"));
    mnuShowRecipes = mnuPopupStyle->addAction(QStringLiteral("&Show Recipes"));
    mnuShowRecipes->setObjectName(QStringLiteral("mnuShowRecipes"));
    sep01 = mnuPopupStyle->addSeparator();
    sep01->setObjectName(QStringLiteral("sep01"));
    mnuDeleteStyle = mnuPopupStyle->addAction(QStringLiteral("&Delete Style"));
    mnuDeleteStyle->setObjectName(QStringLiteral("mnuDeleteStyle"));

    auto* entry = new QHBoxLayout;
    entry->addWidget(lblStyle);
    entry->addWidget(txtNewCategory, 1);
    entry->addWidget(cmdAddCat);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addLayout(entry);
    layout->addSpacing(6);
    layout->addWidget(lblExistingStyles);
    layout->addWidget(lvStyles, 1);
    layout->addLayout(buttons);
    resize(360, 440);

    // This is the same TypedName test that AddCategory makes, so the button is disabled exactly
    // while AddCategory would find the name empty.
    connect(txtNewCategory, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdAddCat->setEnabled(!modVerify::TypedName(text).isEmpty()); });
    // Enter reaches this connection whether or not Add is enabled, so it has to repeat the test
    // for an empty name.
    connect(txtNewCategory, &QLineEdit::returnPressed, this, [this] {
        if (!modVerify::TypedName(txtNewCategory->text()).isEmpty()) AddCategory();
    });
    // The focus events of the box are handled in eventFilter, which sees nothing until the filter
    // is installed here.
    txtNewCategory->installEventFilter(this);
    connect(cmdAddCat, &QPushButton::clicked, this, &frmRecStyles::cmdAddCat_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRecStyles::cmdClose_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmRecStyles::cmdHelp_Click);
    connect(mnuShowRecipes, &QAction::triggered, this, &frmRecStyles::mnuShowRecipes_Click);
    connect(mnuDeleteStyle, &QAction::triggered, this, &frmRecStyles::mnuDeleteStyle_Click);
    connect(lvStyles, &KeyedList::ColumnClick, this, [this](int column) { lvStyles->SortByColumnClick(column, true); });
    // The position is relative to the list's viewport, while a menu is placed in screen
    // coordinates, hence the mapping.
    connect(lvStyles, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        if (button == Qt::RightButton) mnuPopupStyle->popup(lvStyles->viewport()->mapToGlobal(pos));
    });

    // This comes last because Form_Load adds a column and rows to lvStyles, which must already
    // have its view and its pictures.
    Form_Load();
}

// Defined here and not in the header because the unique_ptr member needs the full clsRecCategory
// to delete it, and the header only declares that class.
frmRecStyles::~frmRecStyles() = default;

// The QPointer turns null by itself once the closed dialog has been deleted, and that is how the
// next call knows to build a new one. Only the call that builds the dialog sets its parent; a
// later owner is passed to OpenForm alone.
frmRecStyles* frmRecStyles::ShowWindow(QWidget* owner) {
    // One editor at a time: opening it again brings the open one up.
    static QPointer<frmRecStyles> open;
    if (!open) {
        open = new frmRecStyles(owner);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->setWindowFlag(Qt::Window);
    }
    modWindowEffects::OpenForm(open, modWindowEffects::FormShow::Modeless, owner);
    return open;
}

// Creates the record object on first use and keeps it as long as the window lives. AddCategory
// depends on getting the same object each time: it sets the name through one call and writes it
// through the next.
clsRecCategory& frmRecStyles::categories() {
    if (!m_categories) m_categories = std::make_unique<clsRecCategory>();
    return *m_categories;
}

void frmRecStyles::Form_Load() {
    // The minimum width set in the constructor is 260, so the column starts at 260 - 3 = 257; the
    // 40 is a floor for a much narrower list. The stretched last section then fills whatever width
    // the window gives.
    lvStyles->ColumnHeaders().Add(QStringLiteral("Recipe Style"), qMax(40, lvStyles->minimumWidth() - 3),
                                  lvwColumnLeft, QString(), QStringLiteral("Asc"));
    lvStyles->tree()->header()->setStretchLastSection(true);
    try {
        clsRecCategory& cat = categories();
        cat.OpenAll(true);
        // Painting is off while the rows go in. It has to come back on both ways out, so the catch
        // block repeats the call; otherwise a failed load would leave the list without painting.
        lvStyles->SetRedraw(false);
        // The loop tests for the end before it reads, so a table without records adds no row.
        for (; !cat.dbEOF(); cat.MoveNext()) lvStyles->ListItems().Add(QString(), cat.Name(), 1, 1);
        lvStyles->SetRedraw(true);
        cat.CloseDB();
    } catch (const std::exception& e) {
        lvStyles->SetRedraw(true);
        ErrorReport::Show(e, QStringLiteral("frmRecStyles.Form_Load"));
    }
}

// Only looks at the focus events of the text box and never consumes them: each event goes on to
// QDialog, and the box still does its own focus handling.
bool frmRecStyles::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtNewCategory) {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret.
            QTimer::singleShot(0, txtNewCategory, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut) {
            txtNewCategory_Validate();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The text is set only if a ";" was found, because setText moves the caret and drops the undo
// history. "Soup;Stew" becomes "Soup:Stew", and the change also runs the textChanged test for Add.
void frmRecStyles::txtNewCategory_Validate() {
    const QString text = txtNewCategory->text();
    if (text.contains(QLatin1Char(';'))) txtNewCategory->setText(QString(text).replace(QLatin1Char(';'), QLatin1Char(':')));
}

void frmRecStyles::cmdAddCat_Click() {
    // The button takes the focus from the text box, which validates it first.
    txtNewCategory_Validate();
    AddCategory();
}

// Turns down an empty name, then one with a comma, then one already stored, and only after that
// writes. Each refusal leaves the typed text in the box, selected, so the user can correct it or
// type over it.
void frmRecStyles::AddCategory() {
    const QString name = modVerify::TypedName(txtNewCategory->text());
    auto backToBox = [this] {
        txtNewCategory->selectAll();
        txtNewCategory->setFocus();
    };
    // Blanks alone are no name, as an empty box.
    if (name.isEmpty()) {
        backToBox();
        return;
    }
    // A recipe's Style separates its categories with commas, so a name holding one would
    // read as two categories.
    if (name.contains(QLatin1Char(','))) {
        MsgBox(QStringLiteral("A Style cannot contain a comma."), vbExclamation, QStringLiteral("Invalid Style"));
        backToBox();
        return;
    }
    // This is asked before the write so that a name already stored gets a message and no second
    // row.
    if (categories().Exists(name)) {
        MsgBox(QStringLiteral("That Style already appears on the list."), vbExclamation);
        backToBox();
        return;
    }
    try {
        categories().setName(name);
        // On false the method leaves at once: the list gains no row and the typed text stays in
        // the box.
        if (!categories().WriteNew()) return;  // reported by the record
        lvStyles->ListItems().Add(QString(), name, 1, 1);
        lvStyles->SetSorted(true);
        // Clearing the box fires textChanged with an empty text, which also disables Add again.
        txtNewCategory->clear();
        txtNewCategory->setFocus();
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
}

// Returns an empty string both when no row is selected and when the row has no text, so callers
// need one test for the two cases.
QString frmRecStyles::selectedStyle() const {
    const ListItem* item = lvStyles->SelectedItem();
    return item ? item->Text() : QString();
}

void frmRecStyles::mnuShowRecipes_Click() {
    const QString name = selectedStyle();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("You must first select a style to display"), vbExclamation,
               QStringLiteral("Missing Selection"));
        return;
    }
    try {
        // Counting first means a style without recipes gets a message and not an empty list
        // window.
        const long long count = clsRecCategory::CountRecipesFiledUnder(name);
        if (count == 0) {
            MsgBox(QStringLiteral("There are no Recipes that use the Style '") + name + QStringLiteral("'."),
                   vbInformation, QStringLiteral("Notice"));
            return;
        }
        frmRecipeList::LoadByCategory(name);
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
}

// Goes ahead in four steps: a row must be selected, its style must still be stored, the user must
// answer Yes, and the removal must succeed. Only then does the row go.
void frmRecStyles::mnuDeleteStyle_Click() {
    ListItem* item = lvStyles->SelectedItem();
    if (!item || item->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must first select a style to delete"), vbExclamation,
               QStringLiteral("Missing Selection"));
        return;
    }
    const QString name = item->Text();
    // Kept outside the try block so that a failed lookup returns by itself. If it fell through as
    // false, the row would be dropped as if the style had gone.
    bool listed = false;
    try {
        listed = clsRecCategory::IsListed(name);
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        return;
    }
    if (!listed) {
        // Renamed or deleted since the list was loaded: the list follows, nothing else changes.
        MsgBox(QStringLiteral("The Style ") + name +
                   QStringLiteral(" is no longer in the database: another window or program renamed or deleted it "
                                  "since this list was loaded."),
               vbOKOnly + vbExclamation, QStringLiteral("Remove Style"));
        lvStyles->ListItems().Remove(item);
        return;
    }
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will remove ") + name +
                                       QStringLiteral(" from any recipe that has it, are you certain?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Remove Style"));
    if (modGlobals::MsgResult != vbYes) return;
    if (!categories().RemoveCategory(name)) return;  // reported; the row stays as the table does
    // The tree is repainted only after a successful removal, since until then nothing it could
    // show has changed.
    modRecipeTree::Repaint();
    lvStyles->ListItems().Remove(item);
}

void frmRecStyles::cmdClose_Click() { modRecipeWindows::CloseWithEffect(this); }

void frmRecStyles::cmdHelp_Click() { modHelp::ShowHelpTopic(HelpTopic, this); }
