/*
 * Builds and runs the window in which a recipe is entered or edited, on three stacked pages:
 * general facts, ingredients and directions. Open makes the window, gives it a request and loads
 * it; an edit request also fills the pages from the stored recipe. The controls hold what is typed
 * until cmdAdd_Click gathers it with CurrentEntry, has RecipeEntry check and write it, and then
 * updates the recipe tree and list. The m_filling flag keeps the window's own writes into the
 * boxes from acting like typing, and EditingIngredient with m_editedItem ties the entry boxes to
 * one row of the ingredient list.
 */
#include "frmNewRecipies.h"
#include "core/modVerify.h"

#include "browse/frmRecipeImages.h"
#include "browse/frmRecipeList.h"
#include "nutrition/clsAbbreviations.h"
#include "nutrition/clsNutrition.h"
#include "nutrition/frmConversions.h"
#include "nutrition/frmConvertMeasures.h"
#include "nutrition/frmMeasureAbbreviations.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/input/pagefocus.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "recipes/clsRecCategory.h"
#include "ui/ClsEditText.h"
#include "core/clsRegistry.h"
#include "ui/frmCheck.h"
#include "core/modMainWindow.h"
#include "ui/frmPleaseWait.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"
#include "recipes/modRecipeTree.h"
#include "platform/input/escapekey.h"
#include "platform/input/toolbarkeys.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using RecipeEntry::IngredientRow;

namespace {

const QString kBannerText = QStringLiteral(
    "Fill in all of the information that relates to the Recipe that you wish to add to Pantrova. Any of "
    "this may be editied later. For more help press 'F1'.");
// Shown by cmdAddIngred_Click; the preparation text is not among the required fields.
const QString kMissingItems = QStringLiteral("You must enter Items, Unit and Quantity before adding to the list.");
const QString kEmptyTitle = QStringLiteral("Please enter the Name of the Recipe before adding it.");
// The recipe tree's own command, named as its menu names it.
const QString kRenameNote =
    QStringLiteral("The name stays as it is here; to rename this recipe, use Rename Recipie in the recipe tree.");
constexpr int kHelpTopic = 1002;

// Sub-item positions of the ingredient list: the row text is the item.
constexpr int kUnit = 1;
// These follow the order in which Form_Load adds the column headers: Qty is the third header and
// so sub-item 2. A column moved there must be moved here too, or WriteRow and RowOf put texts
// under the wrong heading.
constexpr int kQty = 2;
constexpr int kPrep = 3;

// Gives the style's standard icon when the resource yields no picture. Both tests are needed: a
// scalable icon may list no sizes and still draw, so the fallback is taken only when a 16 pixel
// rendering is empty as well.
QIcon resourceIcon(const QString& path, QStyle::StandardPixmap fallback) {
    QIcon icon(path);
    if (icon.availableSizes().isEmpty() && icon.pixmap(16).isNull()) return QApplication::style()->standardIcon(fallback);
    return icon;
}

// A setting that reads as a switch; a stored text that is no Boolean counts as off here,
// since a combo box's typing must never stop on it.
bool settingOn(bool (clsRegistry::*getter)() const) {
    try {
        return (modGlobals::Registry().*getter)();
    } catch (const std::exception&) {
        return false;
    }
}

QLabel* fieldLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// An editable combo box whose list changes by code alone: NoInsert keeps Return from adding the
// typed text as a new entry, so an unknown unit or item stays plain text until something stores
// it.
QComboBox* editableCombo(const char* name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Completion from the list is the program's own (and follows its setting).
    combo->setCompleter(nullptr);
    combo->setMaxVisibleItems(16);
    return combo;
}

}  // namespace

// ---------------------------------------------------------------- construction

frmNewRecipies::frmNewRecipies(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmNewRecipies"));
    setWindowTitle(QStringLiteral("New Recipie"));
    // Closing also frees the window, through deleteLater, so a pointer to it must not be kept past
    // close(). Form_Load relies on this when it gives up on a recipe that was not found.
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
}

// Covers a window that is deleted without a close event, for instance along with its owner. After
// an ordinary close this second call returns at once, because m_unloaded is set.
frmNewRecipies::~frmNewRecipies() { Form_Unload(); }

// Makes the controls and their connections only. Lists, columns and recipe data come later in
// Form_Load, so handlers that run before it must cope with empty lists and with no
// m_directionsEditor.
void frmNewRecipies::buildWindow() {
    // Banner across the top, the three stacked pages, the wizard's buttons below.
    auto* banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("fraBanner"));
    banner->setAutoFillBackground(true);
    QPalette bannerPalette = banner->palette();
    bannerPalette.setColor(QPalette::Window, palette().color(QPalette::Base));
    banner->setPalette(bannerPalette);
    imgBanner = new QLabel(banner);
    imgBanner->setObjectName(QStringLiteral("imgBanner"));
    imgBanner->setPixmap(resourceIcon(QStringLiteral(":/icons/own/recipe.svg"), QStyle::SP_FileDialogDetailedView)
                             .pixmap(48, 48));
    imgBanner->setFixedSize(56, 56);
    imgBanner->setAlignment(Qt::AlignCenter);
    lblBanner = new QLabel(kBannerText, banner);
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    lblBanner->setWordWrap(true);
    auto* bannerLayout = new QHBoxLayout(banner);
    bannerLayout->setContentsMargins(12, 8, 12, 8);
    bannerLayout->setSpacing(12);
    bannerLayout->addWidget(imgBanner);
    bannerLayout->addWidget(lblBanner, 1);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* pageHost = new QWidget(this);
    m_pages = new QStackedLayout(pageHost);
    const QStringList captions{QStringLiteral("General"), QStringLiteral("Ingredient"), QStringLiteral("Instructions")};
    // The position in frRecipeStep, the page number in m_pages and StepIndex are one and the same
    // number: 0 General, 1 Ingredient, 2 Instructions. Another page means changing the limit in
    // cmdNext_Click as well.
    for (int i = 0; i < 3; ++i) {
        auto* page = new QGroupBox(captions.at(i), pageHost);
        page->setObjectName(QStringLiteral("frRecipeStep"));
        page->setProperty("Index", i);
        frRecipeStep.append(page);
        m_pages->addWidget(page);
    }
    buildGeneralPage(frRecipeStep.at(0));
    buildIngredientPage(frRecipeStep.at(1));
    buildDirectionsPage(frRecipeStep.at(2));

    auto button = [this](const QString& caption, const char* name, const QString& tip = QString()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        if (!tip.isEmpty()) b->setToolTip(tip);
        b->setAutoDefault(false);
        b->setMinimumWidth(88);
        return b;
    };
    cmdHelp = button(QStringLiteral("&Help"), "cmdHelp");
    cmdPrevious = button(QStringLiteral("<< &Previous"), "cmdPrevious");
    cmdNext = button(QStringLiteral("&Next >>"), "cmdNext");
    cmdClear = button(QStringLiteral("C&lear"), "cmdClear", QStringLiteral("Clear all fields"));
    cmdCancel = button(QStringLiteral("&Cancel"), "cmdCancel", QStringLiteral("Cancel addition and quit"));
    cmdAdd = button(QStringLiteral("&Add ..."), "cmdAdd", QStringLiteral("Add this recipie to the database"));
    // ShowStep does not touch the two step buttons, so the state that belongs to page 0 is set
    // here, and again by cmdClear_Click.
    cmdPrevious->setEnabled(false);

    auto* rule2 = new QFrame(this);
    rule2->setFrameShape(QFrame::HLine);
    rule2->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrevious);
    buttons->addWidget(cmdNext);
    buttons->addSpacing(16);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdAdd);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    outer->setSpacing(8);
    outer->addWidget(banner);
    outer->addWidget(rule);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 0);
    body->setSpacing(10);
    body->addWidget(pageHost, 1);
    body->addWidget(rule2);
    body->addLayout(buttons);
    outer->addLayout(body, 1);
    resize(660, 540);

    connect(cmdNext, &QPushButton::clicked, this, &frmNewRecipies::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmNewRecipies::cmdPrevious_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmNewRecipies::cmdClear_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewRecipies::cmdCancel_Click);
    // This window is a plain QWidget and so lacks the Escape handling that QDialog brings; the key
    // is tied to the Cancel button here.
    EscapeKey::Clicks(this, cmdCancel);
    connect(cmdHelp, &QPushButton::clicked, this, &frmNewRecipies::cmdHelp_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmNewRecipies::cmdAdd_Click);
    // F1 anywhere in the dialog opens its help topic, before any control sees the key.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &frmNewRecipies::cmdHelp_Click);
}

void frmNewRecipies::buildGeneralPage(QGroupBox* page) {
    txtName = new QLineEdit(page);
    txtName->setObjectName(QStringLiteral("txtName"));
    lblRenameNote = new QLabel(kRenameNote, page);
    lblRenameNote->setObjectName(QStringLiteral("lblRenameNote"));
    lblRenameNote->setWordWrap(true);
    // A disabled label takes the palette's grey text. Form_Load shows it for an edit request; for
    // a new recipe it stays hidden.
    lblRenameNote->setEnabled(false);  // drawn as a quiet aside to the box above
    lblRenameNote->hide();
    cboStyle = editableCombo("cboStyle", page);
    cmdAddStyle = new QPushButton(QStringLiteral("Add"), page);
    cmdAddStyle->setObjectName(QStringLiteral("cmdAddStyle"));
    cmdAddStyle->setToolTip(QStringLiteral("Add Style to Database"));
    // Both style buttons start off because the style box is empty; from then on cboStyle_Change
    // switches them with the text.
    cmdAddStyle->setEnabled(false);
    cmdAddStyle->setAutoDefault(false);
    cmdAppendStyle = new QPushButton(QStringLiteral("+"), page);
    cmdAppendStyle->setObjectName(QStringLiteral("cmdAppendStyle"));
    cmdAppendStyle->setToolTip(QStringLiteral("Add to existing list of Recipe styles."));
    cmdAppendStyle->setEnabled(false);
    cmdAppendStyle->setAutoDefault(false);
    cmdAppendStyle->setFixedWidth(32);
    txtStyles = new QLineEdit(page);
    txtStyles->setObjectName(QStringLiteral("txtStyles"));

    auto* course = new QWidget(page);
    course->setObjectName(QStringLiteral("fraCourse"));
    optAppetizer = new QRadioButton(QStringLiteral("Appetizer"), course);
    optAppetizer->setObjectName(QStringLiteral("optAppetizer"));
    optMainCourse = new QRadioButton(QStringLiteral("MainCourse"), course);
    optMainCourse->setObjectName(QStringLiteral("optMainCourse"));
    optDesert = new QRadioButton(QStringLiteral("Desert"), course);
    optDesert->setObjectName(QStringLiteral("optDesert"));
    auto* courseLayout = new QHBoxLayout(course);
    courseLayout->setContentsMargins(0, 0, 0, 0);
    courseLayout->setSpacing(18);
    courseLayout->addWidget(optAppetizer);
    courseLayout->addWidget(optMainCourse);
    courseLayout->addWidget(optDesert);
    courseLayout->addStretch(1);

    cboServes = editableCombo("cboServes", page);
    for (int i = 1; i <= 10; ++i) cboServes->addItem(QString::number(i));
    // A combo box selects its first entry when entries are added to an empty list, so without this
    // the box would open showing 1 as if the user had chosen it.
    cboServes->setCurrentIndex(-1);
    cboPrepTime = editableCombo("cboPrepTime", page);
    cboPrepTime->addItems({QStringLiteral("15 mins."), QStringLiteral("30 mins."), QStringLiteral("45 mins."),
                           QStringLiteral("1 Hour"), QStringLiteral("1 hr. 15 mins."), QStringLiteral("1 hr. 30 mins."),
                           QStringLiteral("1 hr. 45 mins."), QStringLiteral("2 Hours"), QStringLiteral("2 Hours 15 mins.")});
    cboPrepTime->setCurrentIndex(-1);

    cmdAddPhoto = new QToolButton(page);
    cmdAddPhoto->setObjectName(QStringLiteral("cmdAddPhoto"));
    cmdAddPhoto->setToolTip(QStringLiteral("Click to assign a Picture to this Recipe"));
    {
        // The picture is drawn at twice its size so the button reads as a picture frame.
        const QPixmap picture = resourceIcon(QStringLiteral(":/icons/tango/24/image-x-generic.png"), QStyle::SP_DirIcon)
                                    .pixmap(24, 24)
                                    .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        cmdAddPhoto->setIcon(QIcon(picture));
    }
    cmdAddPhoto->setIconSize(QSize(48, 48));
    cmdAddPhoto->setFixedSize(84, 84);
    cmdAddPhoto->setAutoRaise(false);

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(14, 16, 14, 14);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    // The label stays level with the box when the note shows beneath it.
    QLabel* lblName = fieldLabel(QStringLiteral("Name:"), "lblName", page);
    lblName->setFixedHeight(txtName->sizeHint().height());
    grid->addWidget(lblName, 0, 0, Qt::AlignTop);
    auto* nameCell = new QVBoxLayout;
    nameCell->setSpacing(2);
    nameCell->addWidget(txtName);
    nameCell->addWidget(lblRenameNote);
    grid->addLayout(nameCell, 0, 1, 1, 3);
    grid->addWidget(fieldLabel(QStringLiteral("Style:"), "lblStyle", page), 1, 0);
    grid->addWidget(cboStyle, 1, 1, 1, 2);
    auto* styleButtons = new QHBoxLayout;
    styleButtons->setSpacing(4);
    styleButtons->addWidget(cmdAddStyle);
    styleButtons->addWidget(cmdAppendStyle);
    styleButtons->addStretch(1);
    grid->addLayout(styleButtons, 1, 3);
    grid->addWidget(fieldLabel(QStringLiteral("Styles:"), "lblStyles", page), 2, 0);
    grid->addWidget(txtStyles, 2, 1, 1, 3);
    grid->addWidget(fieldLabel(QStringLiteral("Course:"), "lblCourse", page), 3, 0);
    grid->addWidget(course, 3, 1, 1, 3);
    grid->addWidget(fieldLabel(QStringLiteral("Serves:"), "lblServes", page), 4, 0);
    grid->addWidget(cboServes, 4, 1);
    grid->addWidget(fieldLabel(QStringLiteral("Prep:"), "lblPrepTime", page), 4, 2, Qt::AlignRight);
    grid->addWidget(cboPrepTime, 4, 3);
    grid->addWidget(cmdAddPhoto, 0, 4, 3, 1, Qt::AlignRight | Qt::AlignTop);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    grid->setColumnMinimumWidth(4, 96);
    grid->setRowStretch(5, 1);

    // editTextChanged comes from typing, from picking a different entry and from SetComboText
    // alike, so the handler cannot assume that a user acted.
    connect(cboStyle, &QComboBox::editTextChanged, this, [this] { cboStyle_Change(); });
    // Picking the entry already shown changes no text and sends no editTextChanged, so activated
    // calls the handler too. The Completing test drops an activated signal that arrives while
    // Complete has its flag up.
    connect(cboStyle, &QComboBox::activated, this, [this] {
        if (!Completing) cboStyle_Change();
    });
    connect(cboPrepTime, &QComboBox::editTextChanged, this, [this] { cboPrepTime_Change(); });
    connect(cboPrepTime, &QComboBox::activated, this, [this] {
        if (!Completing) cboPrepTime_Change();
    });
    connect(cmdAddStyle, &QPushButton::clicked, this, &frmNewRecipies::cmdAddStyle_Click);
    connect(cmdAppendStyle, &QPushButton::clicked, this, &frmNewRecipies::cmdAppendStyle_Click);
    // textChanged also fires when code sets the text. cmdAppendStyle_Click therefore passes
    // through txtStyles_Change like typing does, while LoadRecipe and cmdClear_Click raise
    // m_filling to hold it off.
    connect(txtStyles, &QLineEdit::textChanged, this, [this] { txtStyles_Change(); });
    connect(cmdAddPhoto, &QToolButton::clicked, this, &frmNewRecipies::cmdAddPhoto_Click);
}

void frmNewRecipies::buildIngredientPage(QGroupBox* page) {
    cboItem = editableCombo("cboItem", page);
    cboItem->setToolTip(QStringLiteral("What is the Ingredient?"));
    cboUnit = editableCombo("cboUnit", page);
    cboUnit->setToolTip(QStringLiteral("What is the Unit of measure?"));
    cboQuantity = editableCombo("cboQuantity", page);
    cboQuantity->setToolTip(QStringLiteral("How many Units?"));
    for (int i = 1; i <= 12; ++i) cboQuantity->addItem(QString::number(i));
    cboQuantity->setCurrentIndex(-1);
    txtPrepInstructions = new QLineEdit(page);
    txtPrepInstructions->setObjectName(QStringLiteral("txtPrepInstructions"));
    cmdAddIngred = new QPushButton(QStringLiteral("Add ..."), page);
    cmdAddIngred->setObjectName(QStringLiteral("cmdAddIngred"));
    cmdAddIngred->setAutoDefault(false);
    cmdConvert = new QPushButton(QStringLiteral("Con&vert"), page);
    cmdConvert->setObjectName(QStringLiteral("cmdConvert"));
    cmdConvert->setToolTip(QStringLiteral("Conversion Utility"));
    cmdConvert->setAutoDefault(false);

    lvIngredients = new KeyedList(page);
    lvIngredients->setObjectName(QStringLiteral("lvIngredients"));
    lvIngredients->setToolTip(QStringLiteral("List of Ingredients in this recipie"));
    lvIngredients->SetView(lvwReport);
    lvIngredients->tree()->setRootIsDecorated(false);
    lvIngredients->tree()->setAlternatingRowColors(true);
    // Brings the list's resize events to eventFilter, which shares the new width out among the
    // columns.
    lvIngredients->installEventFilter(this);

    mnuPopupMenu = new QMenu(this);
    mnuPopupMenu->setObjectName(QStringLiteral("mnuPopupMenu"));
    mnuDeleteIngredient = mnuPopupMenu->addAction(QStringLiteral("Delete Ingredient"));
    mnuDeleteIngredient->setObjectName(QStringLiteral("mnuDeleteIngredient"));
    mnuEditIngredient = mnuPopupMenu->addAction(QStringLiteral("Edit Ingredient"));
    mnuEditIngredient->setObjectName(QStringLiteral("mnuEditIngredient"));
    mnuPopupMenu->addSeparator();
    mnuCouponCheck = mnuPopupMenu->addAction(QStringLiteral("Coupon Check"));
    mnuCouponCheck->setObjectName(QStringLiteral("mnuCouponCheck"));

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(14, 16, 14, 14);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(fieldLabel(QStringLiteral("Item:"), "lblItem", page), 0, 0);
    grid->addWidget(cboItem, 0, 1);
    grid->addWidget(fieldLabel(QStringLiteral("Unit:"), "lblUnit", page), 0, 2, Qt::AlignRight);
    grid->addWidget(cboUnit, 0, 3);
    grid->addWidget(fieldLabel(QStringLiteral("Qty:"), "lblQuantity", page), 0, 4, Qt::AlignRight);
    grid->addWidget(cboQuantity, 0, 5);
    grid->addWidget(fieldLabel(QStringLiteral("Prep:"), "lblPrepInstructions", page), 1, 0);
    grid->addWidget(txtPrepInstructions, 1, 1, 1, 3);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    actions->addWidget(cmdAddIngred);
    actions->addWidget(cmdConvert);
    grid->addLayout(actions, 1, 4, 1, 2);
    grid->addWidget(lvIngredients, 2, 0, 1, 6);
    grid->setColumnStretch(1, 5);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(2, 1);

    connect(cboItem, &QComboBox::editTextChanged, this, [this] { cboItem_Change(); });
    connect(cboItem, &QComboBox::activated, this, [this] {
        if (!Completing) cboItem_Change();
    });
    connect(cboUnit, &QComboBox::editTextChanged, this, [this] { cboUnit_Change(); });
    connect(cboUnit, &QComboBox::activated, this, [this] {
        if (!Completing) cboUnit_Change();
    });
    connect(cboQuantity, &QComboBox::editTextChanged, this, [this] { cboQuantity_Change(); });
    // No Completing test here: the quantity box has no completion, and its handler does no more
    // than mark an open row edit as changed.
    connect(cboQuantity, &QComboBox::activated, this, [this] { cboQuantity_Change(); });
    connect(txtPrepInstructions, &QLineEdit::textChanged, this, [this] { txtPrepInstructions_Change(); });
    // Return in the preparation box, the last of the four entry boxes, adds the row just as the
    // button does.
    connect(txtPrepInstructions, &QLineEdit::returnPressed, this, &frmNewRecipies::cmdAddIngred_Click);
    connect(cmdAddIngred, &QPushButton::clicked, this, &frmNewRecipies::cmdAddIngred_Click);
    connect(cmdConvert, &QPushButton::clicked, this, &frmNewRecipies::cmdConvert_Click);
    connect(lvIngredients, &KeyedList::ColumnClick, this, &frmNewRecipies::lvIngredients_ColumnClick);
    // The position arrives in viewport coordinates while the popup needs screen coordinates, hence
    // the mapping.
    connect(lvIngredients, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        if (button == Qt::RightButton) lvIngredients_MouseUp(true, lvIngredients->viewport()->mapToGlobal(pos));
    });
    connect(mnuDeleteIngredient, &QAction::triggered, this, &frmNewRecipies::mnuDeleteIngredient_Click);
    connect(mnuEditIngredient, &QAction::triggered, this, &frmNewRecipies::mnuEditIngredient_Click);
    connect(mnuCouponCheck, &QAction::triggered, this, &frmNewRecipies::mnuCouponCheck_Click);
}

void frmNewRecipies::buildDirectionsPage(QGroupBox* page) {
    tbDirections = new QToolBar(page);
    tbDirections->setObjectName(QStringLiteral("tbDirections"));
    tbDirections->setIconSize(QSize(16, 16));
    tbDirections->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // One line of the toolbar table. The key serves as caption, object name, action data and the
    // text that tbDirections_ButtonClick compares, and the shortcut list below names the same
    // keys, so a renamed key must change in each of these places and in UpdateDirectionsToolbar.
    struct Key {
        const char* key;
        const char* tip;
        const char* icon;
        QStyle::StandardPixmap fallback;
        bool separatorBefore;
    };
    const Key keys[] = {
        {"Close", "Close this Window", ":/icons/tango/16/system-log-out.png", QStyle::SP_DialogCloseButton, false},
        {"Cut", "Cut", ":/icons/tango/16/edit-cut.png", QStyle::SP_DialogDiscardButton, true},
        {"Copy", "Copy", ":/icons/tango/16/edit-copy.png", QStyle::SP_FileIcon, false},
        {"Paste", "Paste", ":/icons/tango/16/edit-paste.png", QStyle::SP_DialogOpenButton, false},
        {"Undo", "Undo", ":/icons/tango/16/edit-undo.png", QStyle::SP_ArrowBack, true},
        {"Redo", "Redo", ":/icons/tango/16/edit-redo.png", QStyle::SP_ArrowForward, false},
        {"Delete", "Delete Directions", ":/icons/tango/16/edit-delete.png", QStyle::SP_TrashIcon, true},
        {"Spell", "Spell Check the directions", ":/icons/own/spellcheck.svg", QStyle::SP_FileDialogContentsView, true},
    };
    for (const Key& k : keys) {
        if (k.separatorBefore) tbDirections->addSeparator();
        // The lambda below captures this copy by value, so each button goes on sending its own key
        // after the loop and the local table are gone.
        const QString key = QString::fromLatin1(k.key);
        QAction* action = tbDirections->addAction(resourceIcon(QString::fromLatin1(k.icon), k.fallback), key);
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(QString::fromLatin1(k.tip));
        if (QWidget* w = tbDirections->widgetForAction(action)) w->setObjectName(QStringLiteral("tbDirections_") + key);
        connect(action, &QAction::triggered, this, [this, key] { tbDirections_ButtonClick(key); });
    }
    // The toolbar acts while the directions have the focus, where Del deletes a letter: the
    // directions are deleted by an access key.
    ToolbarKeys::Give(tbDirections, {{"Close", "Ctrl+W"}, {"Cut", "Ctrl+X"},        {"Copy", "Ctrl+C"},
                                     {"Paste", "Ctrl+V"}, {"Undo", "Ctrl+Z"},       {"Redo", "Ctrl+Shift+Z"},
                                     {"Delete", "Alt+T"}, {"Spell", "F7"}});
    // Stays off until the directions box gets the focus; eventFilter switches it from then on.
    tbDirections->setEnabled(false);

    txtDirections = new QPlainTextEdit(page);
    txtDirections->setObjectName(QStringLiteral("txtDirections"));
    // Tab moves the focus on, as in every other box: directions are plain lines; tabs already stored stay as they are.
    txtDirections->setTabChangesFocus(true);
    txtDirections->setToolTip(QStringLiteral("Recipie Directions."));
    txtDirections->installEventFilter(this);
    // Mouse events of a scrolling text control go to its viewport, whereas focus and key events go
    // to the control itself, so both objects need the filter.
    txtDirections->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(4);
    layout->addWidget(tbDirections);
    layout->addWidget(txtDirections, 1);
}

QAction* frmNewRecipies::DirectionsButton(const QString& key) const {
    // Separators are actions of the toolbar too, but they carry no data and so match no key. An
    // unknown key gives nullptr, and UpdateDirectionsToolbar uses the result untested, so each key
    // it names has to stay in the table.
    for (QAction* action : tbDirections->actions())
        if (action->data().toString() == key) return action;
    return nullptr;
}

// ---------------------------------------------------------------- opening and loading

frmNewRecipies* frmNewRecipies::Open(const QString& request, QWidget* owner) {
    // Without an owner given, the main window takes that part. The owner becomes the parent, and
    // Form_Load passes the parent on when it shows the window.
    if (!owner) owner = modMainWindow::Window();
    auto* dialog = new frmNewRecipies(owner);
    // The request has to be set before Form_Load, which reads it to choose between a new recipe
    // and an edit; once loading has begun, SetRecipe ignores a request.
    dialog->SetRecipe(request);
    // On false the window has already closed itself and is waiting to be deleted, so the caller
    // gets nullptr and not a pointer about to go stale.
    if (!dialog->Form_Load()) return nullptr;
    return dialog;
}

void frmNewRecipies::SetRecipe(const QString& request) {
    if (m_loaded) return;
    m_recipeRequest = request;
}

// Runs once: m_loaded is raised first, and a second call reports success without doing anything.
// The lists and the recipe are filled before the window is shown, and false means that the recipe
// to edit does not exist and the window has been closed.
bool frmNewRecipies::Form_Load() {
    if (m_loaded) return true;
    m_loaded = true;
    m_directionsEditor = std::make_unique<ClsEditText>();
    m_directionsEditor->TextBox(txtDirections);
    // Paired with RemoveKeyboardHook in Form_Unload, which uses m_loaded to know that the hook was
    // installed.
    modWindowEffects::InstallKeyboardHook();

    // Each way out from here on must call frmPleaseWait::Unload, as both the failed lookup and the
    // normal end do; otherwise the notice would stay on the screen.
    frmPleaseWait::ShowWindow();

    lvIngredients->ColumnHeaders().Clear();
    lvIngredients->ColumnHeaders().Add(QStringLiteral("Item"));
    lvIngredients->ColumnHeaders().Add(QStringLiteral("Unit"));
    lvIngredients->ColumnHeaders().Add(QStringLiteral("Qty"), -1, lvwColumnRight);
    lvIngredients->ColumnHeaders().Add(QStringLiteral("Prep"));
    // Needs the four headers just added, since it leaves any other number of columns alone. Later
    // resizes reach it through eventFilter.
    SizeIngredientColumns();

    frmPleaseWait::SetLoadProcess(QStringLiteral(" Nutrition Items ..."));
    LoadItems();
    frmPleaseWait::SetLoadProcess(QStringLiteral(" Recipe Styles ..."));
    LoadRecStyles();
    frmPleaseWait::SetLoadProcess(QStringLiteral(" Other information ..."));
    LoadRecDetails();

    // From here on applies to an edit request only; a new recipe goes straight to being shown with
    // empty boxes.
    if (RecipeEntry::IsEditRequest(m_recipeRequest)) {
        // An edited recipe keeps its title when it is saved: the box offers no typing that
        // would be dropped, and says where a recipe is renamed.
        txtName->setReadOnly(true);
        // A read-only box keeps its white ground in many styles; taking the window colour makes it
        // look as fixed as it is.
        QPalette quiet = txtName->palette();
        quiet.setColor(QPalette::Base, quiet.color(QPalette::Window));
        txtName->setPalette(quiet);
        txtName->setToolTip(kRenameNote);
        lblRenameNote->show();
        // False means not found. A load that failed with an error gives true, so the window still
        // opens after the error has been shown.
        if (!LoadRecipe(RecipeEntry::RequestTitle(m_recipeRequest))) {
            frmPleaseWait::Unload();
            // close() sends the close event, so Form_Unload runs and the hook is removed even
            // though the window was never shown.
            CloseWithoutEffect();
            return false;
        }
    }

    modWindowEffects::OpenForm(this, modWindowEffects::FormShow::Modeless, parentWidget());
    frmPleaseWait::Unload();
    ShowStep(0);
    return true;
}

void frmNewRecipies::LoadItems() {
    // Each of the three list fills has an ErrorReport::Run of its own with its own context name,
    // so a report tells which list was being read.
    ErrorReport::Run(QStringLiteral("frmNewRecipes.Form_Load"), [&] {
        cboItem->addItems(RecipeEntry::ItemNames());
        // Adding to an empty box selects the first entry; index -1 leaves the box blank. The style
        // and unit lists below need the same.
        cboItem->setCurrentIndex(-1);
    });
}

void frmNewRecipies::LoadRecStyles() {
    ErrorReport::Run(QStringLiteral("frmNewRecipes.LoadRecStyles"), [&] {
        cboStyle->addItems(clsRecCategory::AllNames());
        cboStyle->setCurrentIndex(-1);
    });
}

void frmNewRecipies::LoadRecDetails() {
    ErrorReport::Run(QStringLiteral("frmNewRecipes.LoadRecDetails"), [&] {
        cboUnit->addItems(RecipeEntry::UnitAbbreviations());
        cboUnit->setCurrentIndex(-1);
    });
}

// Fills the pages from the stored recipe and keeps the copies that a later save compares with.
// False is reserved for a title that is not stored, and it tells Form_Load to close the window.
bool frmNewRecipies::LoadRecipe(const QString& title) {
    std::optional<RecipeEntry::LoadedRecipe> recipe;
    try {
        recipe = RecipeEntry::LoadRecipe(modConnection::cnDatabase(), title);
    } catch (const std::exception& e) {
        // The dialog opens with what was filled so far.
        ErrorReport::Show(e, QStringLiteral("frmNewRecipes.LoadRecipe"));
        return true;
    }
    if (!recipe) {
        MsgBox(QStringLiteral("That Recipe was not found."), vbCritical, QStringLiteral("Recipe Not found"));
        return false;
    }
    // While this is up, the texts set below start no completion and raise no question about
    // unknown categories.
    m_filling = true;
    txtName->setText(recipe->title);
    // Each option is set from its own comparison, so a stored course that equals none of the three
    // leaves all of them unticked in a fresh window.
    optAppetizer->setChecked(recipe->course == RecipeEntry::Appetizer);
    optMainCourse->setChecked(recipe->course == RecipeEntry::MainCourse);
    optDesert->setChecked(recipe->course == RecipeEntry::Desert);
    txtStyles->setText(recipe->style);
    SetComboText(cboPrepTime, recipe->prepTime);
    SetComboText(cboServes, recipe->serves);
    // Each row brings its stored line along, which AddRow keeps in the row's tag; IngredientRows
    // hands it back at the save for rows that were not edited.
    for (const IngredientRow& row : recipe->ingredients) AddRow(row);
    txtDirections->setPlainText(recipe->instructions);
    // Two starting points are kept because the editor can return a text in another form than it
    // was given: a stored line end of carriage return and line feed comes back as a single line
    // feed. CurrentEntry passes both, with the text now shown, to DirectionsToStore, so a
    // difference made by the editor can be told from one made by the user.
    m_storedDirections = recipe->instructions;
    m_shownDirections = txtDirections->toPlainText();
    // The recipe as it was read: cmdAdd_Click passes it to EditedFields to find what changed and
    // to SaveEdit to write it.
    m_loadedRecipe = *recipe;
    m_filling = false;
    return true;
}

// ---------------------------------------------------------------- pages, clear, cancel, help

void frmNewRecipies::ShowStep(int index) {
    // Switches the page and nothing else. Whoever calls it sets the Previous and Next buttons to
    // match.
    StepIndex = index;
    m_pages->setCurrentIndex(index);
}

void frmNewRecipies::cmdNext_Click() {
    // The last page is number 2. From page 1 the index becomes 2, which turns Next off, and
    // Previous is on since there is now a page to go back to.
    if (StepIndex >= 2) return;
    ++StepIndex;
    cmdNext->setEnabled(StepIndex != 2);
    cmdPrevious->setEnabled(true);
    ShowStep(StepIndex);
    // Comes after ShowStep because currentWidget must already be the new page; called earlier it
    // would put the focus on the page being left.
    PageFocus::First(m_pages->currentWidget());
}

void frmNewRecipies::cmdPrevious_Click() {
    // The mirror of cmdNext_Click: from page 1 the index becomes 0 and Previous goes off, while
    // Next comes on because page 2 may just have been left.
    if (StepIndex <= 0) return;
    --StepIndex;
    cmdPrevious->setEnabled(StepIndex != 0);
    cmdNext->setEnabled(true);
    ShowStep(StepIndex);
    PageFocus::First(m_pages->currentWidget());
}

// Empties the window for another recipe. It serves the Clear button and also the end of
// cmdAdd_Click after a new recipe has been stored.
void frmNewRecipies::cmdClear_Click() {
    m_filling = true;
    for (QLineEdit* box : {txtName, txtStyles, txtPrepInstructions}) box->clear();
    for (QComboBox* combo : {cboStyle, cboServes, cboPrepTime, cboItem, cboUnit, cboQuantity}) SetComboText(combo, QString());
    txtDirections->clear();
    // The remembered directions go with the text; kept, they would make the next recipe's
    // directions be compared with those of the last one.
    m_storedDirections.clear();
    m_shownDirections.clear();
    // The next recipe starts with no course picked, as it starts with no text. The options
    // exclude each other, and such an option is unticked only with that rule off.
    for (QRadioButton* option : {optAppetizer, optMainCourse, optDesert}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    m_filling = false;
    cmdAddStyle->setEnabled(false);
    cmdAppendStyle->setEnabled(false);
    ShowStep(0);
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(true);
    lvIngredients->ListItems().Clear();
    // The pointer refers to a row of the list just emptied, so it must be dropped with it;
    // EditedRow and cmdAddIngred_Click would otherwise reach for a row that is gone.
    m_editedItem = nullptr;
    // Reset at the end because emptying the boxes above runs their change handlers, and these mark
    // IngredientChanged while a row edit is still open.
    EditingIngredient = false;
    IngredientChanged = false;
}

// Closes without asking about entries that were not saved.
void frmNewRecipies::cmdCancel_Click() { modWindowEffects::CloseForm(this); }

void frmNewRecipies::cmdHelp_Click() { modHelp::ShowHelpTopic(kHelpTopic, this); }

void frmNewRecipies::CloseWithoutEffect() {
    modGlobals::FormClosing = false;
    // Goes through closeEvent and so through Form_Unload. The window object still exists when this
    // returns, as its deletion is deferred; that lets a toolbar button inside the window call it.
    close();
}

void frmNewRecipies::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

// Releases what Form_Load set up. Both closeEvent and the destructor call it, and m_unloaded lets
// the work happen once, so the keyboard hook is not removed twice for one install.
void frmNewRecipies::Form_Unload() {
    if (m_unloaded) return;
    m_unloaded = true;
    if (m_loaded) modWindowEffects::RemoveKeyboardHook();
    m_recipeRequest.clear();
    m_directionsEditor.reset();
}

// ---------------------------------------------------------------- combo typing

void frmNewRecipies::Complete(QComboBox* combo, bool markCompleting) {
    // Completion is for typing: not while the dialog fills its own boxes, and not again from
    // the text change that the completion itself makes.
    static bool running = false;
    // The static flag is shared by the boxes of all windows of this class, so one completion at a
    // time runs. The completion changes the text, which calls the same change handler again, and
    // that inner call ends here.
    if (running || m_filling) return;
    running = true;
    // Tells the activated handlers that the signal stems from the completion. The style box passes
    // false and leaves the flag down.
    if (markCompleting) Completing = true;
    bool closeListFirst = false;
    modWindowEffects::AutoCompleteCombo(combo, closeListFirst);
    if (markCompleting) Completing = false;
    running = false;
}

// While a row is being edited the item is left exactly as typed; completion could turn a shortened
// name back into the longer listed one.
void frmNewRecipies::cboItem_Change() {
    if (!cboItem->currentText().isEmpty() && !EditingIngredient && settingOn(&clsRegistry::ComboAutoComplete))
        Complete(cboItem, true);
}

void frmNewRecipies::cboUnit_Change() {
    // Completion may alter the text and so re-enter this handler through editTextChanged; the
    // inner call passes Complete without effect, and marking the row as changed twice does no
    // harm.
    if (settingOn(&clsRegistry::ComboAutoComplete) && !cboUnit->currentText().isEmpty()) Complete(cboUnit, true);
    if (EditingIngredient) IngredientChanged = true;
}

void frmNewRecipies::cboPrepTime_Change() {
    if (!cboPrepTime->currentText().isEmpty() && settingOn(&clsRegistry::ComboAutoComplete)) Complete(cboPrepTime, true);
}

void frmNewRecipies::cboStyle_Change() {
    const bool hasText = !cboStyle->currentText().isEmpty();
    if (hasText) {
        if (settingOn(&clsRegistry::ComboAutoComplete)) Complete(cboStyle, false);
        if (EditingIngredient) IngredientChanged = true;
    }
    // Blanks alone name no style to add.
    const bool named = !modVerify::TypedName(cboStyle->currentText()).isEmpty();
    // Decided from the text as it stands after a completion, read afresh above. A box holding only
    // blanks has text but no name, so both buttons stay off for it.
    cmdAddStyle->setEnabled(named);
    cmdAppendStyle->setEnabled(named);
}

void frmNewRecipies::cboQuantity_Change() {
    if (EditingIngredient) IngredientChanged = true;
}

void frmNewRecipies::txtPrepInstructions_Change() {
    if (EditingIngredient) IngredientChanged = true;
}

void frmNewRecipies::SetComboText(QComboBox* combo, const QString& text) {
    // The order matters: on an editable box, index -1 also empties the text, so doing it second
    // would wipe what was just set. The index stays -1 even when the text equals a list entry.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// ---------------------------------------------------------------- ingredient list

bool frmNewRecipies::ItemAdded(const QString& item) const {
    // Both sides are trimmed but letter case counts: with Egg in the list, Egg followed by a blank
    // is found and egg is not.
    const QString wanted = vb::Trim(item);
    for (int i = 0; i < cboItem->count(); ++i)
        if (vb::Trim(cboItem->itemText(i)) == wanted) return true;
    return false;
}

bool frmNewRecipies::UnitAdded(const QString& unit) const {
    // Unlike ItemAdded this compares the texts as they stand, blanks included.
    for (int i = 0; i < cboUnit->count(); ++i)
        if (cboUnit->itemText(i) == unit) return true;
    return false;
}

// Rows count from 1, so 0 can stand for no row being edited.
int frmNewRecipies::EditedRow() const { return m_editedItem ? m_editedItem->Index() : 0; }

// New and loaded rows both go through WriteRow, which an edited row uses as well, so the column
// layout is written in a single place.
ListItem* frmNewRecipies::AddRow(const IngredientRow& row) {
    ListItem* item = lvIngredients->ListItems().Add(QString(), row.item);
    WriteRow(item, row);
    return item;
}

void frmNewRecipies::WriteRow(ListItem* item, const IngredientRow& row) {
    item->SetText(row.item);
    item->SetSubItem(kUnit, row.unit);
    item->SetSubItem(kQty, row.quantity);
    item->SetSubItem(kPrep, row.prep);
    // The line a loaded row came from rides along until the row is changed.
    item->SetTag(row.stored);
}

// Reads a row back as WriteRow wrote it. A tag without text becomes a null string, the same as a
// row that never had a stored line.
IngredientRow frmNewRecipies::RowOf(const ListItem* item) const {
    const QString stored = item->Tag();
    return IngredientRow{item->Text(), item->SubItems(kUnit), item->SubItems(kQty), item->SubItems(kPrep),
                         stored.isEmpty() ? QString() : stored};
}

// Rows come out in list order, with the item positions running from 1 to Count. Both the check at
// the start of cmdAdd_Click and CurrentEntry use this, so what is checked is what is saved.
QList<IngredientRow> frmNewRecipies::IngredientRows() const {
    QList<IngredientRow> rows;
    const int count = lvIngredients->ListItems().Count();
    for (int i = 1; i <= count; ++i) rows.append(RowOf(lvIngredients->ListItems().Item(i)));
    return rows;
}

// m_filling holds off completion, but the change handlers still run and look at EditingIngredient.
// cmdAddIngred_Click therefore turns that flag off before calling this.
void frmNewRecipies::ClearEntryBoxes() {
    m_filling = true;
    SetComboText(cboQuantity, QString());
    SetComboText(cboItem, QString());
    SetComboText(cboUnit, QString());
    txtPrepInstructions->clear();
    m_filling = false;
}

// Adds the entry boxes as a new row or writes them over the row being edited. The button, Return
// in the preparation box and a Yes in mnuEditIngredient_Click all lead here. A refusal returns
// before the list or the boxes are touched, so the user can correct the entry.
void frmNewRecipies::cmdAddIngred_Click() {
    if (settingOn(&clsRegistry::IngredientAlternatives)) {
        clsNutrition nutrition;
        nutrition.GetItemAlternatives(QString(cboItem->currentText()), 1);
    }
    const QString item = cboItem->currentText();
    const QString unit = cboUnit->currentText();
    const QString quantity = cboQuantity->currentText();
    if (item.isEmpty() || unit.isEmpty() || quantity.isEmpty()) {
        MsgBox(kMissingItems, vbExclamation);
        return;
    }
    // Both parts are needed: the flag says that an edit is open and the pointer says which row it
    // belongs to. With either missing, the entry is added as a new row.
    const bool editingRow = EditingIngredient && m_editedItem;
    const std::optional<QString> cell = RecipeEntry::FormatQuantity(quantity, editingRow);
    if (!cell) {
        // The column holds 7 characters; a longer quantity is refused rather than cut.
        MsgBox(RecipeEntry::QuantityTooLong, vbExclamation);
        return;
    }
    const IngredientRow row{item, unit, *cell, txtPrepInstructions->text()};
    // Nor is a line the field cannot hold, or one that would not split back as typed.
    const int line = editingRow ? m_editedItem->Index() : lvIngredients->ListItems().Count() + 1;
    if (const auto problem = RecipeEntry::IngredientProblem(row, line)) {
        MsgBox(*problem, vbExclamation);
        return;
    }
    if (editingRow) {
        // Turned off before ClearEntryBoxes runs, so that emptying the boxes is not taken for a
        // change to the row.
        EditingIngredient = false;
        // The row was built from the boxes and has no stored line, so this also replaces the tag
        // and the save takes the new texts.
        WriteRow(m_editedItem, row);
        m_editedItem = nullptr;
    } else {
        EditingIngredient = false;
        AddRow(row);
    }
    ClearEntryBoxes();
    // In an edited recipe the focus goes to the list, where the next row to change is picked; in a
    // new one it returns to the item box for the next ingredient.
    if (RecipeEntry::IsEditRequest(m_recipeRequest))
        lvIngredients->setFocus();
    else
        cboItem->setFocus();
}

void frmNewRecipies::lvIngredients_ColumnClick(int column) { lvIngredients->SortByColumnClick(column); }

// Sets the three commands by the selection and, when asked, shows the menu. With popup false it
// just refreshes them.
void frmNewRecipies::lvIngredients_MouseUp(bool popup, const QPoint& globalPos) {
    ListItem* selected = lvIngredients->SelectedItem();
    // The count and the pointer are tested before the text is read, so an empty list or a missing
    // selection simply turns the commands off.
    const bool enabled = lvIngredients->ListItems().Count() >= 1 && selected && !selected->Text().isEmpty();
    mnuDeleteIngredient->setEnabled(enabled);
    mnuEditIngredient->setEnabled(enabled);
    mnuCouponCheck->setEnabled(enabled);
    if (popup) mnuPopupMenu->popup(globalPos);
}

void frmNewRecipies::mnuDeleteIngredient_Click() {
    ListItem* selected = lvIngredients->SelectedItem();
    if (!selected) return;
    // A row that is not open in the entry boxes goes without a question, and an edit of another
    // row carries on undisturbed.
    if (!(EditingIngredient && selected == m_editedItem)) {
        lvIngredients->ListItems().Remove(selected);
        return;
    }
    if (MsgBox(QStringLiteral("This Item is being Edited, Do you want to delete it?"), vbYesNo + vbQuestion,
               QStringLiteral("Delete Item")) != vbYes)
        return;
    // Forgotten before the row is removed, so that no moment exists in which the pointer names a
    // row that is gone.
    m_editedItem = nullptr;
    lvIngredients->ListItems().Remove(selected);
    ClearEntryBoxes();
    EditingIngredient = false;
}

// Takes the selected row into the entry boxes, unless an earlier edit has changes that are not yet
// written; then it asks about those and loads nothing.
void frmNewRecipies::mnuEditIngredient_Click() {
    ListItem* selected = lvIngredients->SelectedItem();
    if (!selected) return;
    if (!EditingIngredient || !IngredientChanged) {
        const IngredientRow row = RowOf(selected);
        m_filling = true;
        SetComboText(cboItem, row.item);
        SetComboText(cboQuantity, row.quantity);
        SetComboText(cboUnit, row.unit);
        if (!row.prep.isEmpty()) txtPrepInstructions->setText(row.prep);
        m_filling = false;
        // Raised after the boxes are filled: when no edit was open before, the change handlers see
        // it off and do not count the filling as a change by the user.
        EditingIngredient = true;
        m_editedItem = selected;
        return;
    }
    // Yes writes the open edit through the same checks as the Add button, and a refusal there
    // leaves the edit open. No merely drops the change mark, so the boxes stay as they are. The
    // selected row is taken by the next Edit Ingredient.
    modGlobals::MsgResult = MsgBox(QStringLiteral("Do you want to save the changed Ingredient?"), vbYesNo + vbQuestion,
                                   QStringLiteral("Save Ingredient"));
    if (modGlobals::MsgResult == vbYes)
        cmdAddIngred_Click();
    else
        IngredientChanged = false;
}

void frmNewRecipies::mnuCouponCheck_Click() {}

// ---------------------------------------------------------------- the measure check

void frmNewRecipies::cmdConvert_Click() {
    const QString unit = cboUnit->currentText();
    // Made before the unit is looked up, so the paths that do not show it have to delete it
    // themselves: the missing measure and the caught error both do.
    auto* tool = new frmConvertMeasures(this);
    try {
        // An empty answer means that the unit is known neither as a conversion nor as an
        // abbreviation of one. The box then names the unit and offers the windows where it can be
        // added.
        const QString fromUnit = RecipeEntry::ConverterUnitFor(unit);
        const bool found = !fromUnit.isEmpty();
        if (found) tool->cboFromUnit->setEditText(fromUnit);
        if (!found) {
            const int answer =
                MsgBox(QStringLiteral("'") + unit +
                           QStringLiteral("' is listed as neither a mapped Conversion nor an abbreviation for a "
                                          "Converision\r\nTo add this click 'OK' or to Cancel click 'Cancel'."),
                       vbOKCancel + vbExclamation, QStringLiteral("Missing Measure"));
            if (answer == vbOK) {
                auto* abbreviations = new frmMeasureAbbreviations(this);
                // Stays 0 when the stored rate cannot be read, which is the value for opening
                // without the effect.
                int16_t rate = 0;
                try {
                    rate = int16_t(modGlobals::Registry().ExplodeRate());
                } catch (const std::exception&) {
                    // A rate that is no number opens the window without the effect.
                }
                modWindowEffects::ExplodeForm(abbreviations, rate);
                // OK opens two windows, the abbreviations and over them the conversions, since the
                // unit may be missing from either table.
                auto* chart = new frmConversions(this);
                modWindowEffects::OpenForm(chart, modWindowEffects::FormShow::Modeless, this);
            }
            // Cancel keeps the recipe dialog as it is and opens nothing.
            delete tool;
            return;
        }
        // The converter starts with the amount from the entry box, trimmed of blanks at its ends.
        // Nothing is carried back from here into the recipe.
        tool->txtQuantity->setText(vb::Trim(cboQuantity->currentText()));
        tool->PlaceOverOwner();  // a stored place, when there is one, wins
        modWindowEffects::OpenForm(tool, modWindowEffects::FormShow::Modeless, this);
    } catch (const std::exception& e) {
        delete tool;
        ErrorReport::Show(e, QStringLiteral("frmNewRecipes.cmdConvert_Click"));
    }
}

// ---------------------------------------------------------------- categories

void frmNewRecipies::cmdAppendStyle_Click() {
    // Appends the chosen style to the list with a comma and a blank: Italian followed by Soup
    // gives Italian, Soup.
    const QString style = cboStyle->currentText();
    if (txtStyles->text().isEmpty())
        txtStyles->setText(style);
    else
        txtStyles->setText(txtStyles->text() + QStringLiteral(", ") + style);
    // Emptying the box runs cboStyle_Change, which turns off the button that was just pressed; the
    // focus is therefore moved to the box for the next style.
    SetComboText(cboStyle, QString());
    cboStyle->setFocus();
}

// Stores the typed style as a category and shows it in the recipe tree. The name is cleaned by
// TypedName first, so the duplicate check and the write use the same text.
void frmNewRecipies::cmdAddStyle_Click() {
    const QString name = modVerify::TypedName(cboStyle->currentText());
    if (name.isEmpty()) {
        cmdAddStyle->setEnabled(false);
        return;
    }
    try {
        if (clsRecCategory::IsListed(name)) {
            MsgBox(name + QStringLiteral(" already exists."), vbExclamation, QStringLiteral("Duplicate"));
            // Off until the text changes: cboStyle_Change turns it on again for the next name.
            cmdAddStyle->setEnabled(false);
            return;
        }
        clsRecCategory::AddName(name);
        // A category node like every other, so that removing the category finds it.
        if (modRecipeTree::Available() && !modRecipeTree::HasCategory(name)) modRecipeTree::AddCategory(name);
        modRecipeTree::Repaint();
    } catch (const std::exception& e) {
        ErrorReport::ShowNumbered(errorNumber(e), errorDescription(e));
    }
}

void frmNewRecipies::txtStyles_Change() {
    const QString text = txtStyles->text();
    if (m_filling || !text.startsWith(QLatin1Char(','))) return;
    // The piece after the last comma, without blanks at its ends: for a text ending in Soup, Thai
    // it is Thai. The pieces before it are not looked at again.
    const QString piece = modVerify::TypedName(text.split(QLatin1Char(',')).last());
    // Nothing typed after the last comma yet: nothing to ask about.
    if (piece.isEmpty()) return;
    clsRecCategory category;
    if (category.Exists(piece)) return;
    modGlobals::MsgResult = MsgBox(piece + QStringLiteral(" does not exist, do you want to add it?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Add Category"));
    if (modGlobals::MsgResult != vbYes) return;
    // The name goes in before WriteNew, which takes no argument and writes what the object holds.
    // The box gets the entry as well, so the new category can be picked without reopening the
    // window.
    category.setName(piece);
    category.WriteNew();
    cboStyle->addItem(piece);
}

// ---------------------------------------------------------------- directions and picture

void frmNewRecipies::SizeIngredientColumns() {
    // The columns share the list's width as its design did: 0.5, 0.1, 0.1 and 0.28.
    ColumnHeaderCollection& columns = lvIngredients->ColumnHeaders();
    // Resize events can arrive before Form_Load has added the headers; with any other number of
    // columns there is nothing to share out.
    if (columns.Count() != 4) return;
    const int width = lvIngredients->width();
    const int shares[] = {50, 10, 10, 28};
    // Header positions start at 1, hence i + 1. A list 500 wide gives 250, 50, 50 and 140; the
    // shares add up to 98, which leaves 10 free at the right edge.
    for (int i = 0; i < 4; ++i) columns.Item(i + 1)->SetWidth(width * shares[i] / 100);
}

// Watches the ingredient list for resizing and the directions box for focus, keys and mouse. It
// consumes nothing: each event goes on to the base class and then to its control.
bool frmNewRecipies::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvIngredients && event->type() == QEvent::Resize) SizeIngredientColumns();
    // The list's filter is installed before buildDirectionsPage makes the text box, so events may
    // come in while there is none yet.
    if (txtDirections && (watched == txtDirections || watched == txtDirections->viewport())) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == txtDirections) {
                tbDirections->setEnabled(true);
                UpdateDirectionsToolbar();
            }
            break;
        case QEvent::FocusOut:
            if (watched == txtDirections) {
                // Clicking a toolbar button does not take the focus in Qt, so the toolbar is still
                // on when the click lands; moving to another control turns it off.
                tbDirections->setEnabled(false);
                UpdateDirectionsToolbar();
            }
            break;
        // A released key or mouse button may have changed the selection or the text, on which Cut,
        // Copy and Delete depend.
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            UpdateDirectionsToolbar();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmNewRecipies::UpdateDirectionsToolbar() {
    // The editor helper exists from Form_Load to Form_Unload. A focus event can still come in
    // while the window closes, after the helper has been released.
    if (!m_directionsEditor) return;
    // Read again at each update, so a changed setting shows the next time the box is used; a
    // setting that cannot be read counts as off.
    DirectionsButton(QStringLiteral("Spell"))->setEnabled(settingOn(&clsRegistry::SpellCheckAvailable));
    DirectionsButton(QStringLiteral("Cut"))->setEnabled(m_directionsEditor->CanCut());
    DirectionsButton(QStringLiteral("Copy"))->setEnabled(m_directionsEditor->CanCopy());
    DirectionsButton(QStringLiteral("Paste"))->setEnabled(m_directionsEditor->CanPaste());
    const bool canUndo = m_directionsEditor->CanUndo();
    DirectionsButton(QStringLiteral("Undo"))->setEnabled(canUndo);
    DirectionsButton(QStringLiteral("Redo"))->setEnabled(canUndo);
    DirectionsButton(QStringLiteral("Delete"))->setEnabled(!txtDirections->toPlainText().isEmpty());
}

// Buttons and their shortcuts both arrive here as a key from the toolbar table. The editing
// commands go to m_directionsEditor and do nothing without it.
void frmNewRecipies::tbDirections_ButtonClick(const QString& key) {
    if (key == QLatin1String("Close")) {
        CloseWithoutEffect();
    } else if (key == QLatin1String("Cut")) {
        if (m_directionsEditor) m_directionsEditor->Cut();
    } else if (key == QLatin1String("Copy")) {
        if (m_directionsEditor) m_directionsEditor->Copy();
    } else if (key == QLatin1String("Paste")) {
        if (m_directionsEditor) m_directionsEditor->Paste();
    } else if (key == QLatin1String("Undo")) {
        if (m_directionsEditor) m_directionsEditor->Undo();
    } else if (key == QLatin1String("Delete")) {
        // Clearing a QPlainTextEdit empties its undo history along with the text, so the question
        // comes first.
        if (MsgBox(QStringLiteral("Are you sure you want to clear the directions?"), vbYesNo + vbQuestion,
                   QStringLiteral("Delete Directions?")) == vbYes)
            txtDirections->clear();
    } else if (key == QLatin1String("Spell")) {
        frmCheck::Shared().SpellCheck(txtDirections);
    }
    // "Redo" has no action.
}

// Only remembers the path. cmdAdd_Click tests that the file still exists and passes it on with the
// save, so choosing a picture alone stores nothing.
void frmNewRecipies::cmdAddPhoto_Click() { ChosenImageFile = frmRecipeImages::GetImageFile(txtName->text()); }

// ---------------------------------------------------------------- the save

RecipeEntry::Entry frmNewRecipies::CurrentEntry() const {
    // A snapshot of the controls with the texts as typed; BuildRow turns it into what is stored.
    // With no option ticked, the course keeps the value a new Entry starts with.
    RecipeEntry::Entry entry;
    entry.title = txtName->text();
    if (optAppetizer->isChecked())
        entry.course = RecipeEntry::Appetizer;
    else if (optMainCourse->isChecked())
        entry.course = RecipeEntry::MainCourse;
    else if (optDesert->isChecked())
        entry.course = RecipeEntry::Desert;
    entry.styles = txtStyles->text();
    entry.styleCombo = cboStyle->currentText();
    entry.prepTime = cboPrepTime->currentText();
    entry.serves = cboServes->currentText();
    entry.ingredients = IngredientRows();
    entry.directions = RecipeEntry::DirectionsToStore(m_storedDirections, m_shownDirections, txtDirections->toPlainText());
    return entry;
}

// Checks, confirms and saves, then brings the tree and the recipe list up to date. Each early
// return leaves the window open with what was typed. A new recipe ends with an empty window ready
// for the next one, an edited recipe with the window closed.
void frmNewRecipies::cmdAdd_Click() {
    // Every ingredient line must be storable as it stands before anything is asked or written.
    if (const auto problem = RecipeEntry::IngredientsProblem(IngredientRows())) {
        MsgBox(*problem, vbExclamation);
        return;
    }
    // The request decides the mode for the whole save. In edit mode the title comes from the
    // request, so the empty title check and the confirmation do not apply.
    const bool editMode = RecipeEntry::IsEditRequest(m_recipeRequest);
    const QString oldTitle = RecipeEntry::RequestTitle(m_recipeRequest);
    // A recipe is known everywhere by its title: one without a title could never be found.
    if (!editMode && modVerify::TypedName(txtName->text()).isEmpty()) {
        MsgBox(kEmptyTitle, vbExclamation);
        return;
    }
    // Servings are stored as a number: the field is named and the window stays as it is.
    if (const auto problem = RecipeEntry::ServesProblem(cboServes->currentText())) {
        MsgBox(*problem, vbExclamation);
        cboServes->setFocus();
        return;
    }
    QString lookupTitle;
    if (!editMode) {
        // the recipe of the title as it is stored, without the blanks at its ends: asked as such
        lookupTitle = modVerify::TypedName(txtName->text());
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("Are you certain that you have entered ") + lookupTitle + QStringLiteral(" correctly?"),
                   vbYesNo + vbQuestion, QStringLiteral("Accpet"));
        if (modGlobals::MsgResult == vbNo) return;
        setProperty("Tag", QStringLiteral("Accept"));
    } else {
        lookupTitle = oldTitle;
        // An edited recipe keeps its title whatever was typed into the box.
        txtName->setText(oldTitle);
    }

    // Taken after the title has been put back above, so an edit carries its original title into
    // the row.
    const RecipeEntry::Entry entry = CurrentEntry();
    QString title;
    QString styleStored;
    // An edit saved into its stored row keeps the recipe's place in the tree.
    bool savedInPlace = false;
    try {
        // Everything is checked before the stored recipe is touched.
        const RecipeEntry::RecipeRow row = RecipeEntry::BuildRow(entry);
        // Shows the directions the row will store when the user left them blank, so that the
        // window agrees with what is saved if the save itself fails.
        if (!editMode && txtDirections->toPlainText().isEmpty()) txtDirections->setPlainText(row.instructions);

        std::optional<QString> newImage;
        if (!ChosenImageFile.isEmpty()) {
            // The file may have gone since it was chosen. In that case newImage stays empty, the
            // user is told, and the recipe is saved without a new picture.
            if (QFileInfo::exists(ChosenImageFile))
                newImage = ChosenImageFile;
            else
                MsgBox(QStringLiteral("The Image ,") + ChosenImageFile + QStringLiteral(" is no longer available."),
                       vbExclamation, QStringLiteral("Notice"));
        }
        // Adds units that are not yet known as abbreviations. It is a lambda because the two modes
        // need it at different moments: before the write for a new recipe, after it for an edit.
        // Exists is asked for each unit so that a known one is not added again.
        const auto addUnits = [&entry] {
            for (const QString& unit : RecipeEntry::UnitsWritten(entry)) {
                clsAbbreviations abbreviations;
                if (!abbreviations.Exists(unit)) {
                    abbreviations.Abbreviation(unit);
                    abbreviations.AddNew();
                }
            }
        };
        // Start values for the tree update; the edit branch replaces them with the record's own
        // when the stored row was written in place.
        title = row.title;
        styleStored = row.style;
        if (!editMode) {
            addUnits();
            RecipeEntry::SaveRow(modConnection::cnDatabase(), lookupTitle, row, modGlobals::CurrentCookbook, newImage);
        } else {
            // The recipe as loaded is compared with the entry, so the save can be told which
            // fields the user changed.
            const QVariantMap edited = RecipeEntry::EditedFields(m_loadedRecipe, entry, row, newImage);
            const RecipeEntry::EditSaved saved =
                RecipeEntry::SaveEdit(m_loadedRecipe, edited, row, modGlobals::CurrentCookbook, newImage);
            // No: nothing is written and the window keeps what the user typed.
            if (saved == RecipeEntry::EditSaved::Cancelled) return;
            // The measures are added once the recipe is saved, so a No adds none.
            addUnits();
            // With any other outcome, or without a loaded record, title and style stay those of
            // the row built here and savedInPlace stays false.
            if (saved == RecipeEntry::EditSaved::Saved && m_loadedRecipe.record.isLoaded()) {
                // The recipe as stored now, with a rename or categories changed elsewhere.
                title = m_loadedRecipe.record.text(QStringLiteral("Title"));
                styleStored = m_loadedRecipe.record.text(QStringLiteral("Style"));
                savedInPlace = true;
            }
        }
        // The picture now belongs to this recipe; the next recipe starts without one.
        if (newImage) ChosenImageFile.clear();
    } catch (const std::exception& e) {
        // The window stays open with its contents and the tree is left alone, since the save did
        // not run to its end.
        ErrorReport::ShowShort(e);
        return;
    }
    // The status bar counts what is stored, as after a fill of the tree; the tree and an open
    // Recipe List show the recipe as stored, as they would after a restart.
    modRecipeTree::RecountRecipes();
    try {
        // An edited recipe keeps its place where the tree shows it; a new one goes in.
        modRecipeTree::PlaceRecipeNodes(title, RecipeEntry::StylePieces(styleStored), false, savedInPlace);
    } catch (const std::exception& e) {
        // The recipe is already stored by now; the error concerns its place in the tree, and the
        // window stays open.
        ErrorReport::ShowShort(e);
        return;
    }
    frmRecipeList::RecipeStored(title);
    // An edit is finished once it is saved. A new entry goes on to cmdClear_Click, which returns
    // to the first page with empty boxes.
    if (editMode) {
        CloseWithoutEffect();
        return;
    }
    cmdClear_Click();
}
