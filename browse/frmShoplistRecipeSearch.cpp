/*
 * Runs a modal search for one recipe and hands its title back to the caller. GetRecipeName clears
 * the static ChosenTitle, opens the dialog and returns what a double-click on a result has put
 * there. SearchRecipes turns the text, the four radio buttons and the two check boxes into a query
 * and fills lvResults; if titles are found, the window expands. Clicking a criterion or returning
 * to the find box collapses it again, so old rows are hidden while a new search is set up.
 */
#include "frmShoplistRecipeSearch.h"
#include "modRecipeBrowse.h"

#include "frmRecipieQuickView.h"
#include "modShoplistRecipeSearch.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/input/waitcursor.h"
#include "platform/input/selectall.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

QString frmShoplistRecipeSearch::ChosenTitle;
const QString frmShoplistRecipeSearch::Prompt = QStringLiteral("<Enter or Select>");

frmShoplistRecipeSearch::frmShoplistRecipeSearch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShoplistRecipeSearch"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Load Recipe Search"));

    auto* lblFind = new QLabel(QStringLiteral("Find:"), this);
    cboData = new QComboBox(this);
    cboData->setObjectName(QStringLiteral("cboData"));
    cboData->setEditable(true);
    cboData->setInsertPolicy(QComboBox::NoInsert);
    cboData->setCompleter(nullptr);
    cboData->setEditText(Prompt);
    SelectAll::ReplaceOnTyping(cboData);

    auto* frame = new QGroupBox(QStringLiteral("Search Where"), this);
    optTitle = new QRadioButton(QStringLiteral("Title"), frame);
    optTitle->setObjectName(QStringLiteral("optTitle"));
    optTitle->setChecked(true);
    optCategory = new QRadioButton(QStringLiteral("Category"), frame);
    optCategory->setObjectName(QStringLiteral("optCategory"));
    optIngredient = new QRadioButton(QStringLiteral("Ingredients"), frame);
    optIngredient->setObjectName(QStringLiteral("optIngredient"));
    optDirections = new QRadioButton(QStringLiteral("Directions"), frame);
    optDirections->setObjectName(QStringLiteral("optDirections"));
    auto* frameLayout = new QGridLayout(frame);
    frameLayout->setContentsMargins(6, 2, 6, 2);
    frameLayout->setVerticalSpacing(0);
    frameLayout->addWidget(optTitle, 0, 0);
    frameLayout->addWidget(optCategory, 0, 1);
    frameLayout->addWidget(optIngredient, 1, 0);
    frameLayout->addWidget(optDirections, 1, 1);

    chkExactMatch = new QCheckBox(QStringLiteral("Search text must match exactly."), this);
    chkExactMatch->setObjectName(QStringLiteral("chkExactMatch"));
    chkFavoritesOnly = new QCheckBox(QStringLiteral("Search only 'Favorite' Recipes."), this);
    chkFavoritesOnly->setObjectName(QStringLiteral("chkFavoritesOnly"));

    cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // QDialog makes its push buttons auto-default, and a focused one would then take over Enter.
    // Switched off, Enter stays with Find even while Cancel or Help has the focus.
    for (QPushButton* b : {cmdFind, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    cmdFind->setDefault(true);

    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("Recipe"), modIcons::Picture(QStringLiteral("Recipe")));
    lvResults = new KeyedList(this);
    modRecipeBrowse::FollowRecipeRows(lvResults);  // a rename or delete by another window
    lvResults->setObjectName(QStringLiteral("lvResults"));
    lvResults->SetView(lvwReport);
    lvResults->SetIcons(imlIcons);
    lvResults->SetSmallIcons(imlIcons);
    auto* heading = new QLabel(QStringLiteral(" Search Results"), this);
    heading->setAutoFillBackground(true);
    heading->setBackgroundRole(QPalette::Mid);
    const int width = 420;
    // Integer arithmetic: 420 * 98 / 100 gives 411, a little less than the full width.
    lvResults->ColumnHeaders().Add(QStringLiteral("Recipe"), width * 98 / 100);

    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("Popup"));
    mnuPOPDisplayRecipe = Popup->addAction(QStringLiteral("Display Recipe"));
    mnuPOPDisplayRecipe->setObjectName(QStringLiteral("mnuPOPDisplayRecipe"));

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(lblFind);
    findRow->addWidget(cboData, 1);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addLayout(findRow);
    left->addWidget(frame);
    left->addWidget(chkExactMatch);
    left->addWidget(chkFavoritesOnly);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(cmdFind);
    right->addWidget(cmdCancel);
    right->addWidget(cmdHelp);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto* results = new QWidget(this);
    // setExpanded looks this widget up by its name, so the two names must match, and the widget
    // must exist before collapse() is called below.
    results->setObjectName(QStringLiteral("fraResults"));
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(0);
    resultsLayout->addWidget(heading);
    resultsLayout->addWidget(lvResults, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(results, 1);
    // 420 for the list plus the left and right margins of 6 gives a fixed width of 432; expanding
    // changes the height alone.
    setFixedWidth(width + 12);
    collapse();

    cboData->lineEdit()->installEventFilter(this);
    connect(cboData, &QComboBox::editTextChanged, this, [this] { updateFind(); });
    // A clicked criterion hides the results, but their rows stay in the list until the next search
    // clears them.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(optTitle), static_cast<QAbstractButton*>(optCategory),
                               static_cast<QAbstractButton*>(optIngredient), static_cast<QAbstractButton*>(optDirections),
                               static_cast<QAbstractButton*>(chkExactMatch), static_cast<QAbstractButton*>(chkFavoritesOnly)})
        connect(b, &QAbstractButton::clicked, this, [this] { collapse(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(lvResults, &KeyedList::DblClick, this, [this] { lvResults_DblClick(); });
    connect(lvResults, &KeyedList::MouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { lvResults_MouseUp(b, p); });
    connect(mnuPOPDisplayRecipe, &QAction::triggered, this, [this] { mnuPOPDisplayRecipe_Click(); });
}

frmShoplistRecipeSearch::~frmShoplistRecipeSearch() = default;

QString frmShoplistRecipeSearch::GetRecipeName(QWidget* owner) {
    // A call never answers the title of an earlier one.
    ChosenTitle.clear();
    // Not deleted here, since WA_DeleteOnClose does that. Once the modal OpenForm has returned the
    // pointer must not be used, which is why the answer is read from a static string.
    auto* dialog = new frmShoplistRecipeSearch(owner);
    modWindowEffects::OpenForm(dialog, modWindowEffects::FormShow::Modal, owner);
    return ChosenTitle;
}

// Keeps the flag, the visibility of the results part and the fixed height in step, so a change of
// size has to go through here. Twips are 1/1440 inch and are converted to pixels first.
void frmShoplistRecipeSearch::setExpanded(bool expanded) {
    m_expanded = expanded;
    findChild<QWidget*>(QStringLiteral("fraResults"))->setVisible(expanded);
    setFixedHeight(modWindowEffects::PixelsFromTwips(expanded ? ExpandedTwips : CollapsedTwips));
}

void frmShoplistRecipeSearch::updateFind() {
    const QString text = cboData->currentText();
    // Neither an empty box nor the untouched prompt counts as search text. Typing "soup" enables
    // Find; deleting it again disables it.
    cmdFind->setEnabled(!text.isEmpty() && text != Prompt);
}

bool frmShoplistRecipeSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboData->lineEdit()) {
        if (event->type() == QEvent::FocusIn) {
            // A selection made at once would be lost when a mouse click gave the focus, because
            // the press is handled afterwards and sets the cursor. The zero timer runs after it,
            // and is dropped if the line edit has gone.
            QTimer::singleShot(0, cboData->lineEdit(), &QLineEdit::selectAll);
            collapse();
        } else if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter obeys the same condition as the button, so the bare prompt is not searched
            // for.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && cmdFind->isEnabled()) cmdFind_Click();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmShoplistRecipeSearch::cmdFind_Click() {
    SearchRecipes(cboData->currentText());
    lvResults->tree()->setFocus();
}

void frmShoplistRecipeSearch::SearchRecipes(const QString& text) {
    using modShoplistRecipeSearch::Where;
    WaitCursor wait;
    // Cleared before the query, so a failed or empty search leaves no rows of the last one.
    lvResults->ListItems().Clear();
    // Title is the fallback of the chain: it is used when none of the other three is checked.
    const Where where = optCategory->isChecked()     ? Where::Category
                        : optIngredient->isChecked() ? Where::Ingredients
                        : optDirections->isChecked() ? Where::Directions
                                                     : Where::Title;
    try {
        const QStringList titles = modShoplistRecipeSearch::Titles(
            modShoplistRecipeSearch::Build(where, text, chkExactMatch->isChecked(), chkFavoritesOnly->isChecked()));
        if (!titles.isEmpty()) setExpanded(true);
        for (const QString& title : titles)
            lvResults->ListItems().Add(QString(), title, QStringLiteral("Recipe"), QStringLiteral("Recipe"));
    } catch (const std::exception& e) {
        // The normal pointer has to be back before the message appears, since wait itself lives
        // until the method ends.
        wait.Restore();
        ErrorReport::ShowShort(e);
        collapse();
    }
}

void frmShoplistRecipeSearch::lvResults_DblClick() {
    ListItem* row = lvResults->SelectedItem();
    if (!row || row->Text().isEmpty()) return;
    ChosenTitle = row->Text();
    close();
}

void frmShoplistRecipeSearch::lvResults_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (button != Qt::RightButton || !lvResults->SelectedItem()) return;
    // The position is relative to the list's viewport, and the menu needs screen coordinates.
    // popup returns at once; the choice arrives through the action's triggered signal.
    Popup->popup(lvResults->viewport()->mapToGlobal(pos));
}

void frmShoplistRecipeSearch::mnuPOPDisplayRecipe_Click() {
    ListItem* row = lvResults->SelectedItem();
    if (!row) return;
    const QString title = row->Text();
    if (!modRecipeBrowse::PickRecipeRow(*lvResults, title, QStringLiteral("frmShoplistRecipeSearch.mnuPOPDisplayRecipe")))
        return;
    frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe(title);
    // This dialog is modal, so the view becomes its child window to be usable above it. Without
    // Qt::Window in the flags the view would be embedded in the dialog. setParent also hides the
    // view, so OpenForm has to come afterwards.
    view->setParent(this, view->windowFlags() | Qt::Window);
    modWindowEffects::OpenForm(view, modWindowEffects::FormShow::Modal);
}

void frmShoplistRecipeSearch::cmdCancel_Click() {
    // The close box does not pass here; it relies on the clearing in GetRecipeName.
    ChosenTitle.clear();
    modRecipeWindows::CloseWithEffect(this);
}

void frmShoplistRecipeSearch::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
