#include "frmRecipeList.h"

#include "frmRecipieQuickView.h"
#include "modRecipeBrowse.h"
#include "platform/errorreport.h"
#include "platform/imagelist.h"
#include "platform/keyedlist.h"
#include "platform/waitcursor.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "ui/modRecipeWindows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
QPointer<frmRecipeList> s_form;
QStringList s_picked;  // the titles Close found checked in select mode
}

frmRecipeList::frmRecipeList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeList"));
    setWindowTitle(QStringLiteral("Recipe List"));
    setAttribute(Qt::WA_DeleteOnClose);

    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("Favorite"), modIcons::Picture(QStringLiteral("FavRecipe")));
    imlIcons->Add(QStringLiteral("NonFavorite"), modIcons::Picture(QStringLiteral("Recipe")));
    imlHeaders = new ImageList(this);
    imlHeaders->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    imlHeaders->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));

    lvRecipes = new KeyedList(this);
    lvRecipes->setObjectName(QStringLiteral("lvRecipes"));
    lvRecipes->setToolTip(QStringLiteral("Double click on a Recipe to display the detail"));
    lvRecipes->SetView(lvwReport);
    lvRecipes->SetIcons(imlIcons);
    lvRecipes->SetSmallIcons(imlIcons);
    lvRecipes->SetColumnHeaderIcons(imlHeaders);
    lblTotalRecipes = new QLabel(QStringLiteral("Total Recipes:"), this);
    lblTotalRecipes->setObjectName(QStringLiteral("lblTotalRecipes"));
    lblRecipeCount = new QLabel(this);
    lblRecipeCount->setObjectName(QStringLiteral("lblRecipeCount"));
    lblRecipeCount->setToolTip(QStringLiteral("Number of Recipes displayed"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Click to close this Window"));
    cmdClose->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblTotalRecipes);
    bottom->addWidget(lblRecipeCount);
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvRecipes, 1);
    layout->addLayout(bottom);
    resize(520, 380);

    // The columns are fractions of the list's width as the window opens.
    const int w = 500;
    lvRecipes->ColumnHeaders().Add(QStringLiteral("Title"), w * 50 / 100);
    lvRecipes->ColumnHeaders().Add(QStringLiteral("Servings"), w * 20 / 100, lvwColumnRight);
    lvRecipes->ColumnHeaders().Add(QStringLiteral("Cookbook"), w * 30 / 100, lvwColumnRight);

    connect(cmdClose, &QPushButton::clicked, this, &frmRecipeList::cmdClose_Click);
    connect(lvRecipes, &KeyedList::DblClick, this, &frmRecipeList::lvRecipes_DblClick);
    connect(lvRecipes, &KeyedList::ColumnClick, this, &frmRecipeList::lvRecipes_ColumnClick);
}

frmRecipeList::~frmRecipeList() = default;

frmRecipeList* frmRecipeList::Loaded() { return s_form; }

frmRecipeList* frmRecipeList::load() {
    if (!s_form) s_form = new frmRecipeList(modMainWindow::Window());
    return s_form;
}

template <typename Rows>
void frmRecipeList::fill(const Rows& rows) {
    lvRecipes->SetRedraw(false);
    for (const auto& row : rows) {
        const QString picture = row.favorite ? QStringLiteral("Favorite") : QStringLiteral("NonFavorite");
        ListItem* item = lvRecipes->ListItems().Add(QString(), row.title, picture, picture);
        item->SetSubItem(1, row.servings);
        item->SetSubItem(2, row.cookbook);
    }
    lvRecipes->SetRedraw(true);
    lblRecipeCount->setText(QLatin1Char(' ') + QString::number(rows.size()));
}

void frmRecipeList::LoadByCategory(const QString& category) {
    ErrorReport::Run(QStringLiteral("frmRecipeList.LoadByCategory"), [&] {
        const auto rows = modRecipeBrowse::ByCategory(category);
        frmRecipeList* form = load();
        form->fill(rows);
        modWindowEffects::OpenForm(form);
    });
}

QStringList frmRecipeList::LoadByCookbook(const QString& cookbook, bool selectMode) {
    QStringList picked;
    ErrorReport::Run(QStringLiteral("frmRecipeList.LoadByCookbook"), [&] {
        const auto rows = modRecipeBrowse::ByCookbook(cookbook);
        frmRecipeList* form = load();
        form->SelectMode = selectMode;
        form->lvRecipes->SetCheckboxes(selectMode);
        form->fill(rows);
        s_picked.clear();
        modWindowEffects::OpenForm(form, modWindowEffects::FormShow::Modal);
        picked = s_picked;
        s_picked.clear();
    });
    return picked;
}

bool frmRecipeList::LoadRecipes(const QString& query, const QVariantList& values) {
    QList<modRecipeBrowse::ListRow> rows;
    try {
        rows = modRecipeBrowse::ByQuery(query, values);
    } catch (const std::exception& e) {
        QString shown = query;
        for (const QVariant& v : values) shown += QLatin1Char('\n') + v.toString();
        ErrorReport::ShowTail(e, QStringLiteral(" (Occurred in frmRecipeList.LoadRecipes)\n\n") + shown);
        return false;
    }
    frmRecipeList* form = load();
    form->fill(rows);
    modWindowEffects::OpenForm(form);
    return true;
}

void frmRecipeList::lvRecipes_ColumnClick(int column) { lvRecipes->SortByColumnClick(column, true); }

void frmRecipeList::lvRecipes_DblClick() {
    ListItem* item = lvRecipes->SelectedItem();
    if (!item) return;
    QApplication::processEvents();
    const QString title = item->Text();
    modGlobals::SelectedRecipe = title;
    frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe(title);
    hide();
    modWindowEffects::OpenForm(view, modWindowEffects::FormShow::Modal);
    if (s_form == this) show();
}

void frmRecipeList::cmdClose_Click() {
    if (SelectMode) {
        WaitCursor wait;
        s_picked.clear();
        for (int i = 1; i <= lvRecipes->ListItems().Count(); ++i)
            if (lvRecipes->ListItems().Item(i)->Checked()) s_picked << lvRecipes->ListItems().Item(i)->Text();
    }
    modRecipeWindows::CloseWithEffect(this);
}
