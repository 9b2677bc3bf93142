/*
 * Lists one cookbook's recipes in a two-column report and opens a quick view of the row that is
 * double-clicked. A caller takes the shared window from Instance, sets its heading, fills it
 * through LoadRecipies and then calls ShowWindow. The dialog deletes itself when closed, which
 * also clears the shared pointer, so the next Instance call starts with an empty list. Errors
 * while loading are caught and reported here and don't reach the caller.
 */
#include "frmCookbookRecipies.h"

#include "frmRecipieQuickView.h"
#include "modRecipeBrowse.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A QPointer turns null when its dialog is destroyed, so Instance can tell a closed window from an
// open one. A plain pointer would dangle after the first close.
QPointer<frmCookbookRecipies> s_form;
}

frmCookbookRecipies::frmCookbookRecipies(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCookbookRecipies"));
    setWindowTitle(QStringLiteral("Recipies"));
    // Qt frees the dialog on close, so it has to be created with new, and a pointer kept from
    // Instance must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("Recipe"), modIcons::Picture(QStringLiteral("Recipe")));
    imlIcons->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    imlIcons->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));

    auto* band = new QWidget(this);
    band->setAutoFillBackground(true);
    band->setBackgroundRole(QPalette::Mid);
    auto* bandLayout = new QHBoxLayout(band);
    auto* picture = new QLabel(band);
    picture->setPixmap(modIcons::Picture(QStringLiteral("Cookbook")).pixmap(32, 32));
    lblRecForBook = new QLabel(QStringLiteral(" Recipies for "), band);
    lblRecForBook->setObjectName(QStringLiteral("lblRecForBook"));
    QFont bold = lblRecForBook->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblRecForBook->setFont(bold);
    bandLayout->addWidget(picture);
    bandLayout->addWidget(lblRecForBook, 1);
    lblText = new QLabel(QStringLiteral("This is a complete listing of all of the recipes in the selected cookbook, "
                                        "'double-click' on a title to display the recipe."),
                         this);
    lblText->setWordWrap(true);
    lvRecipies = new KeyedList(this);
    modRecipeBrowse::FollowRecipeRows(lvRecipies);  // a rename or delete by another window
    lvRecipies->setObjectName(QStringLiteral("lvRecipies"));
    lvRecipies->SetView(lvwReport);
    lvRecipies->SetIcons(imlIcons);
    lvRecipies->SetSmallIcons(imlIcons);
    lvRecipies->SetColumnHeaderIcons(imlIcons);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    for (QPushButton* b : {cmdHelp, cmdClose}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(lblText);
    layout->addWidget(lvRecipies, 1);
    layout->addLayout(buttons);
    resize(500, 400);

    const int w = 480;
    // Each column gets int(480 * 0.49) = 235, so both take 470 of the 480 and leave a small gap on
    // the right. The title header starts with the Dsc picture added to imlIcons above.
    lvRecipies->ColumnHeaders().Add(QStringLiteral("Title"), int(w * 0.49), lvwColumnLeft, QString(), QStringLiteral("Dsc"));
    lvRecipies->ColumnHeaders().Add(QStringLiteral("Categories"), int(w * 0.49));

    connect(lvRecipies, &KeyedList::ColumnClick, this, &frmCookbookRecipies::lvRecipies_ColumnClick);
    connect(lvRecipies, &KeyedList::DblClick, this, &frmCookbookRecipies::lvRecipies_DblClick);
    connect(cmdHelp, &QPushButton::clicked, this, &frmCookbookRecipies::cmdHelp_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCookbookRecipies::cmdClose_Click);
}

frmCookbookRecipies::~frmCookbookRecipies() = default;

frmCookbookRecipies* frmCookbookRecipies::Instance() {
    if (!s_form) s_form = new frmCookbookRecipies;
    return s_form;
}

void frmCookbookRecipies::setRecForBook(const QString& text) { lblRecForBook->setText(text); }

void frmCookbookRecipies::LoadRecipies(const QString& cookbook) {
    // The rows read before a failure stay listed.
    try {
        // The query finishes before the first row is added, so only a failure inside the loop can
        // leave a partly filled list.
        const auto rows = modRecipeBrowse::CookbookRecipes(cookbook);
        // Painting is off while rows are added and columns widened. Both the normal path and the
        // catch must turn it on again, or the list would stay frozen.
        lvRecipies->SetRedraw(false);
        for (const auto& [title, style] : rows)
            lvRecipies->ListItems().Add(QString(), title, QVariant(), QStringLiteral("Recipe"))->SetSubItem(1, style);
        // Runs after the loop because the widths depend on the rows' texts.
        ColumnFit::WidenToFit(lvRecipies);
        lvRecipies->SetRedraw(true);
    } catch (const std::exception& e) {
        lvRecipies->SetRedraw(true);
        ErrorReport::Show(e, QStringLiteral("frmCookbookRecipes.LoadRecipes"));
    }
}

void frmCookbookRecipies::ShowWindow() {
    int16_t steps = 0;
    // The effect runs before show; raise then brings the window forward if it was already open
    // behind others.
    modWindowEffects::ExplodeForm(this, steps);
    show();
    raise();
}

void frmCookbookRecipies::lvRecipies_ColumnClick(int column) { lvRecipies->SortByColumnClick(column, true); }

void frmCookbookRecipies::lvRecipies_DblClick() {
    ListItem* row = lvRecipies->SelectedItem();
    if (!row) return;
    // The title is copied out of the row before PickRecipeRow gets the list, so what follows
    // doesn't depend on the row still being there. A false result ends the double click without
    // opening anything.
    const QString title = row->Text();
    if (!modRecipeBrowse::PickRecipeRow(*lvRecipies, title, QStringLiteral("frmCookbookRecipies.lvRecipies_DblClick")))
        return;
    frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe(title);
    // Setting a parent without flags would embed the view inside this dialog. Passing its own
    // flags plus Qt::Window keeps it a separate window that this dialog owns, and exec then blocks
    // until it is closed.
    view->setParent(this, view->windowFlags() | Qt::Window);
    view->exec();
}

void frmCookbookRecipies::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }

void frmCookbookRecipies::cmdClose_Click() { modRecipeWindows::CloseWithEffect(this); }
