/*
 * Puts the recipes on the shared comparison list side by side. The constructor lays out the tree,
 * a fixed set of tabs and the OK button, then calls BuildComparison, which takes the titles from
 * modGlobals::ComparisonList, reads each recipe and fills one tree branch and one tab per recipe.
 * Tabs left over are hidden. A read error is reported, and the window still opens with what was
 * filled until then.
 */
#include "frmRecipeComparisons.h"

#include "modRecipeComparison.h"
#include "core/modGlobals.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedtree.h"
#include "recipes/clsRecipies.h"
#include "ui/modFixedFont.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

frmRecipeComparisons::frmRecipeComparisons(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeComparisons"));
    // Qt deletes the window once it is closed, so a pointer from ShowWindow must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Recipe Comparison"));

    lblInformation = new QLabel(QStringLiteral("The Comparison collection allow you to judge the merits to two or more "
                                               "recipes side by side to judge which on best suits what you are looking for"),
                                this);
    lblInformation->setObjectName(QStringLiteral("lblInformation"));
    lblInformation->setWordWrap(true);
    auto* heading = modRecipeWindows::SectionHeading(QStringLiteral(" Selected Recipes"), this);
    tvSelectedRecipes = new KeyedTree(this);
    tvSelectedRecipes->setObjectName(QStringLiteral("tvSelectedRecipes"));
    tvSelectedRecipes->setHeaderHidden(true);

    tabRecipes = new QTabWidget(this);
    tabRecipes->setObjectName(QStringLiteral("tabRecipes"));
    // A fixed-pitch font with wrapping off keeps the text's own line breaks and character columns,
    // so two recipes can be compared line by line.
    const QFont fixed = modFixedFont::FixedPitchFont();
    for (int k = 0; k < Tabs; ++k) {
        txtRecipe[k] = new QPlainTextEdit(tabRecipes);
        txtRecipe[k]->setObjectName(QStringLiteral("txtRecipe%1").arg(k));
        txtRecipe[k]->setReadOnly(true);
        txtRecipe[k]->setLineWrapMode(QPlainTextEdit::NoWrap);
        txtRecipe[k]->setFont(fixed);
        tabRecipes->addTab(txtRecipe[k], QStringLiteral("Recipe %1").arg(k + 1));
    }

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(heading);
    left->addWidget(tvSelectedRecipes, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 2);
    middle->addWidget(tabRecipes, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInformation);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    // Must come last, as it fills the tree and the tabs created above.
    BuildComparison();
}

frmRecipeComparisons::~frmRecipeComparisons() = default;

frmRecipeComparisons* frmRecipeComparisons::ShowWindow() {
    auto* window = new frmRecipeComparisons;
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless);
    return window;
}

// Works in two passes: it first collects the recipes that can still be read, then fills the tree
// and the tabs. The tab captions need the final count, which is not known until the first pass is
// done.
void frmRecipeComparisons::BuildComparison() {
    const QStringList titles = modGlobals::ComparisonList.keys();
    int k = 0;  // the next tab
    try {
        // Titles whose recipe is gone (deleted or renamed since it was picked) are left out.
        QList<QPair<QString, modRecipeComparison::Recipe>> found;
        for (const QString& title : titles)
            if (const auto r = modRecipeComparison::Read(title)) found.append({title, *r});
        clsRecipies recipes;  // one read of the recipe list serves every tab
        for (const auto& [title, recipe] : found) {
            // With 8 recipes found, tabs 0 to 5 are filled and the last two recipes get neither a
            // branch nor a tab, while TabCaption is still given 8.
            if (k >= Tabs) break;
            // The recipe's id makes the tree key: id 12 gives "12ID", and its summary row gets
            // that key followed by the summary text.
            const QString key = QString::number(recipe.id) + QStringLiteral("ID");
            TreeNode* top = tvSelectedRecipes->Nodes().Add(nullptr, tvwLast, key, title);
            top->SetBold(true);
            top->SetForeColor(Qt::black);
            const QString summary = modRecipeComparison::Summary(recipe);
            TreeNode* child = tvSelectedRecipes->Nodes().Add(top, tvwChild, key + summary, summary);
            child->SetBold(false);
            child->SetForeColor(QColor(100, 100, 100));
            child->EnsureVisible();
            txtRecipe[k]->setPlainText(recipes.Display(title));
            tabRecipes->setTabText(k, modRecipeComparison::TabCaption(title, int(found.size())));
            tabRecipes->setTabEnabled(k, true);
            // Raised last, so a recipe whose text or caption fails with an exception does not
            // count as a filled tab and the loop below hides its tab.
            ++k;
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmRecipeComparisons.BuildComparison"));
    }
    // Every tab without a recipe is switched off.
    for (int t = k; t < Tabs; ++t) {
        // With 2 recipes k ends at 2, and tabs 2 to 5 go. With an empty list k stays 0 and no tab
        // is left.
        tabRecipes->setTabEnabled(t, false);
        tabRecipes->setTabVisible(t, false);
    }
}

void frmRecipeComparisons::cmdOK_Click() { modRecipeWindows::CloseWithEffect(this); }
