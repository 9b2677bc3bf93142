/*
 * Searches a recipe website by phrase and lists the recipes found. ShowWindow creates the window,
 * and Load checks the connection and prepares the columns before it is shown. A search runs
 * through LoadSearchResults, which builds an address from the site's page, StartRecord and the
 * phrase, fetches it, and turns the entries read by modRecipeCenter into rows. Next and Previous
 * move StartRecord and run the same method. A row carries its recipe number, from which the popup
 * menu's launch command builds the address to open.
 */
#include "frmRecipeCenterWebsite.h"

#include "core/clsRegistry.h"
#include "exchange/modRecipeCenter.h"
#include "exchange/modUpdate.h"
#include "platform/windows/msgbox.h"
#include "platform/input/selectall.h"
#include "platform/system/shellopen.h"
#include "platform/input/waitcursor.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Doubles as the box's first text and as the value txtSearchPhrase_Change compares with, so the
// untouched prompt cannot be searched for.
const QString SearchStart = QStringLiteral("<Enter Search>");
// Holds the recipe number on column 0 of a row, apart from the roles Qt uses itself.
const int TagRole = Qt::UserRole + 1;

QString siteHome() { return clsRegistry().RecipeSiteUrl(); }
QString searchHost() { return clsRegistry().RecipeSearchUrl(); }
}  // namespace

frmRecipeCenterWebsite::frmRecipeCenterWebsite(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmRecipeCenterWebsite"));
    setWindowTitle(QStringLiteral("Search Recipe Center Website"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);
    lblInstructions = new QLabel(QStringLiteral("Enter a search phrase to search the Recipe Center website for recipes; "
                                                "the recipes found can be viewed or saved."));
    lblInstructions->setWordWrap(true);
    v->addWidget(lblInstructions);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Search &Phrase:"));
    txtSearchPhrase = new QLineEdit(SearchStart);
    SelectAll::ReplaceOnTyping(txtSearchPhrase);
    txtSearchPhrase->setObjectName(QStringLiteral("txtSearchPhrase"));
    txtSearchPhrase->setToolTip(QStringLiteral("Enter search word(s) and phrase"));
    txtSearchPhrase->installEventFilter(this);
    SelectAll::OnFocus(txtSearchPhrase);
    label->setBuddy(txtSearchPhrase);
    cmdSearch = new QPushButton(QStringLiteral("&Search"));
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Click to Search"));
    cmdSearch->setEnabled(false);
    row->addWidget(label);
    row->addWidget(txtSearchPhrase, 1);
    row->addWidget(cmdSearch);
    v->addLayout(row);
    v->addWidget(new QLabel(QStringLiteral(" Search Results")));
    lvSearchResults = new QTreeWidget;
    lvSearchResults->setObjectName(QStringLiteral("lvSearchResults"));
    lvSearchResults->setRootIsDecorated(false);
    // Mouse events in the list arrive at its viewport, not at the tree widget, so the filter for
    // the popup menu goes there.
    lvSearchResults->viewport()->installEventFilter(this);
    v->addWidget(lvSearchResults, 1);
    auto* buttons = new QHBoxLayout;
    cmdPrevious = new QPushButton(QStringLiteral("P&revious"));  // Alt+P is the search phrase's
    cmdNext = new QPushButton(QStringLiteral("&Next"));
    cmdOK = new QPushButton(QStringLiteral("&OK"));
    cmdClose = new QPushButton(QStringLiteral("&Close"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"));
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(false);
    buttons->addWidget(cmdPrevious);
    buttons->addWidget(cmdNext);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    v->addLayout(buttons);
    sbProgress = new QStatusBar;
    sbProgress->setObjectName(QStringLiteral("sbProgress"));
    sbProgress->setSizeGripEnabled(false);
    v->addWidget(sbProgress);

    mnuPopup = new QMenu(this);
    mnuVisitWebsite = mnuPopup->addAction(QStringLiteral("&Visit Recipe Center"));
    mnuPopup->addSeparator();
    mnuDisplayRecipe = mnuPopup->addAction(QStringLiteral("&Display Recipe"));
    mnuLaunchRecipe = mnuPopup->addAction(QStringLiteral("&Launch Recipe"));
    mnuSaveRecipe = mnuPopup->addAction(QStringLiteral("&Save Recipe"));
    mnuPopup->setDefaultAction(mnuDisplayRecipe);
    resize(640, 420);

    connect(txtSearchPhrase, &QLineEdit::textChanged, this, &frmRecipeCenterWebsite::txtSearchPhrase_Change);
    connect(cmdSearch, &QPushButton::clicked, this, &frmRecipeCenterWebsite::cmdSearch_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmRecipeCenterWebsite::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmRecipeCenterWebsite::cmdPrevious_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmRecipeCenterWebsite::cmdClose_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRecipeCenterWebsite::cmdClose_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(1144, this); });
    connect(lvSearchResults->header(), &QHeaderView::sectionClicked, this, &frmRecipeCenterWebsite::lvSearchResults_ColumnClick);
    connect(mnuVisitWebsite, &QAction::triggered, this, &frmRecipeCenterWebsite::mnuVisitWebsite_Click);
    connect(mnuLaunchRecipe, &QAction::triggered, this, &frmRecipeCenterWebsite::mnuLaunchRecipe_Click);
    connect(mnuDisplayRecipe, &QAction::triggered, this, &frmRecipeCenterWebsite::mnuDisplayRecipe_Click);
    connect(mnuSaveRecipe, &QAction::triggered, this, &frmRecipeCenterWebsite::mnuDisplayRecipe_Click);
}

frmRecipeCenterWebsite::~frmRecipeCenterWebsite() = default;

bool frmRecipeCenterWebsite::ShowWindow() {
    auto* w = new frmRecipeCenterWebsite;
    // The window is not shown yet. On failure close() is enough to free it, since WA_DeleteOnClose
    // is set; Load has already told the user why.
    if (!w->Load()) {
        w->close();
        return false;
    }
    modWindowEffects::OpenForm(w);
    return true;
}

bool frmRecipeCenterWebsite::Load() {
    if (!modUpdate::IsConnected()) {
        MsgBox(QStringLiteral("You must first be connected to the Internet in order to use this feature. Please connect to "
                              "the Internet and try again."),
               vbCritical, QStringLiteral("Not Connected"));
        return false;
    }
    // The labels come first: they give the tree the four columns that the widths and alignments
    // below act on.
    lvSearchResults->setHeaderLabels({QStringLiteral("Recipe"), QStringLiteral("Prep"), QStringLiteral("Cook"),
                                      QStringLiteral("Description")});
    const int width = lvSearchResults->viewport()->width();
    // The shares add up to 0.97. A viewport width of 600 gives 180, 60, 60 and 282, in total 582.
    const double fractions[] = {0.3, 0.1, 0.1, 0.47};
    for (int c = 0; c < 4; ++c) lvSearchResults->setColumnWidth(c, int(width * fractions[c]));
    lvSearchResults->headerItem()->setTextAlignment(1, Qt::AlignRight);
    lvSearchResults->headerItem()->setTextAlignment(2, Qt::AlignRight);
    // Records are counted from 1, the lowest value cmdPrevious_Click goes back to.
    StartRecord = 1;
    return true;
}

void frmRecipeCenterWebsite::txtSearchPhrase_Change() {
    // Trimming makes a phrase of spaces count as empty, so Search stays off for it.
    const QString text = txtSearchPhrase->text().trimmed();
    cmdSearch->setEnabled(!text.isEmpty() && text != SearchStart);
}

void frmRecipeCenterWebsite::fetchSitePage() {
    // A page once fetched is reused while the window lives. A fetch that gave nothing leaves
    // SitePage empty, so the next call tries again.
    if (SitePage.isEmpty()) SitePage = modUpdate::GetWebPage(siteHome()).trimmed();
}

QString frmRecipeCenterWebsite::BuildSearchUrl() {
    // SitePage has to be filled before the next line passes it on, as the search address is built
    // with it.
    fetchSitePage();
    return modRecipeCenter::SearchUrl(searchHost(), SitePage, StartRecord, txtSearchPhrase->text());
}

QString frmRecipeCenterWebsite::BuildRecipeCardUrl(const QString& recipeNumber) {
    fetchSitePage();
    return modRecipeCenter::RecipeCardUrl(siteHome(), SitePage, recipeNumber, txtSearchPhrase->text());
}

void frmRecipeCenterWebsite::LoadSearchResults() {
    // Without the site's addresses there is nothing to ask; said plainly rather than as the
    // failure of a half-built address.
    if (siteHome().trimmed().isEmpty() || searchHost().trimmed().isEmpty()) {
        lvSearchResults->clear();
        sbProgress->showMessage(QStringLiteral("No address is set for the Recipe Center website."));
        return;
    }
    sbProgress->showMessage(QStringLiteral("Querying Website ..."));
    WaitCursor wait;
    // BuildSearchUrl runs first and may itself fetch the site's page. The error text is read
    // directly after the search fetch, before another fetch can come between them.
    const QString page = modUpdate::GetWebPage(BuildSearchUrl());
    const QString failure = modUpdate::LastFetchError();
    // Old rows stay visible while the site is being asked and go once the answer is in, also after
    // a failed fetch.
    lvSearchResults->clear();
    sbProgress->showMessage(QStringLiteral("Processing results ..."));
    for (const auto& e : modRecipeCenter::ReadEntries(page)) {
        auto* item = new QTreeWidgetItem(lvSearchResults, {e.title, e.prep, e.cook, e.description});
        // Not displayed; mnuLaunchRecipe_Click reads it back to build the card's address.
        item->setData(0, TagRole, e.recipeNumber);
        item->setTextAlignment(1, Qt::AlignRight);
        item->setTextAlignment(2, Qt::AlignRight);
    }
    // A failed fetch says why instead of "Done.".
    sbProgress->showMessage(failure.isEmpty() ? QStringLiteral("Done.") : failure);
}

void frmRecipeCenterWebsite::cmdSearch_Click() {
    LoadSearchResults();
    // A search that found nothing has no further page.
    if (lvSearchResults->topLevelItemCount() > 0) cmdNext->setEnabled(true);
}

void frmRecipeCenterWebsite::cmdNext_Click() {
    // From 1 the steps go to 11, then 21. After a step there is an earlier page, so Previous is
    // switched on.
    StartRecord += 10;
    cmdPrevious->setEnabled(true);
    LoadSearchResults();
}

void frmRecipeCenterWebsite::cmdPrevious_Click() {
    // 21 goes back to 11 and 11 to 1; qMax keeps the value from dropping below the first record.
    // At 1 there is nothing earlier, so Previous is switched off.
    StartRecord = qMax(1, StartRecord - 10);
    if (StartRecord == 1) {
        cmdPrevious->setEnabled(false);
        cmdNext->setEnabled(true);
    } else {
        cmdPrevious->setEnabled(true);
    }
    LoadSearchResults();
}

void frmRecipeCenterWebsite::lvSearchResults_ColumnClick(int column) {
    // One flag serves all columns and flips at each call, so sorting by one column and then by
    // another uses opposite directions.
    m_descending = !m_descending;
    lvSearchResults->sortItems(column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmRecipeCenterWebsite::mnuVisitWebsite_Click() { ShellOpen::Open(siteHome()); }

void frmRecipeCenterWebsite::mnuLaunchRecipe_Click() {
    QTreeWidgetItem* item = lvSearchResults->currentItem();
    // Without a current row there is no recipe number to build an address from.
    if (!item) return;
    ShellOpen::Open(BuildRecipeCardUrl(item->data(0, TagRole).toString()));
}

void frmRecipeCenterWebsite::mnuDisplayRecipe_Click() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

void frmRecipeCenterWebsite::cmdClose_Click() { modWindowEffects::CloseForm(this); }

bool frmRecipeCenterWebsite::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearchPhrase) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and the keypad's Enter search only when the button is enabled. Returning true
            // stops the key here; with Search disabled it goes on to the line edit.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && cmdSearch->isEnabled()) {
                cmdSearch_Click();
                return true;
            }
        }
    } else if (watched == lvSearchResults->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // An empty list gets no menu. popup() returns at once rather than waiting for a choice,
        // which arrives later through the triggered connections; the mouse event itself is still
        // passed on below.
        if (me->button() == Qt::RightButton && lvSearchResults->topLevelItemCount() > 0)
            mnuPopup->popup(me->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}
