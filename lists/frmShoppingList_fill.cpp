// The list editor filled in bulk from a planned meal or a recipe, and the stored list printed.
#include "frmShoppingList.h"

#include "clsShopList.h"
#include "frmShoppingListName.h"
#include "browse/frmShoplistRecipeSearch.h"
#include "modShopListFill.h"
#include "rptStandard.h"
#include "catalog/clsItemCategory.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "meals/clsMeal.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/input/waitcursor.h"
#include "recipes/clsRecipies.h"
#include "recipes/modIngredient.h"
#include "core/ListQuantity.h"
#include "platform/data/namecolumns.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSet>

void frmShoppingList::cmdImport_Click() {
    // No meal named: nothing to import and no meal to name in a message; the box waits for one.
    if (cboMeal->currentText().trimmed().isEmpty()) {
        cmdImport->setEnabled(false);
        cboMeal->setFocus();
        return;
    }
    WaitCursor busy;
    cmdImport->setEnabled(false);
    const QString meal = cboMeal->currentText();
    try {
        const auto courses = modShopListFill::MealCourses(meal);
        if (!courses) {
            MsgBox(meal + QStringLiteral(" is not a Meal in the database."), vbOKOnly + vbExclamation,
                   QStringLiteral("Notice"));
        } else {
            // Every meal time of the plan; a title no recipe has is asked about once.
            QSet<QString> missing;
            for (const QString& course : *courses) {
                if (missing.contains(ado::NameKey(course))) continue;
                if (!ImportMealRecipes(course, meal)) missing.insert(ado::NameKey(course));
            }
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmShoppingList.cmdImport"));
    }
    cmdImport->setEnabled(true);
    SetToolbarState();
    UpdateStatusBar();
}

bool frmShoppingList::ImportMealRecipes(const QString& course, const QString& mealName) {
    if (course.trimmed().isEmpty()) return true;
    try {
        // An older meal may hold a long title cut short: it names the recipe it was cut from.
        const QString title = clsRecipies::MealCourseTitle(course);
        const QList<QStringList> recipes = modShopListFill::RecipeIngredientLines(title);
        if (recipes.isEmpty()) {
            modGlobals::MsgResult =
                MsgBox(title + QStringLiteral(" was not found in any Cookbook do you want to remove if from this Meal?"),
                       vbYesNo + vbExclamation, QStringLiteral("Missing Recipe"));
            // Only the meal being imported loses the title, as the question says.
            if (modGlobals::MsgResult == vbYes) {
                clsMeal meals;
                meals.RemoveRecipe(title, mealName);
            }
            return false;
        }
        for (const QStringList& lines : recipes) {
            for (const QString& line : lines) {
                if (line.isEmpty()) continue;
                // The item first: a line without one throws before a row is added.
                const modIngredient::IngredientLine parts = modIngredient::Split(line);
                const QString item = parts.Item();
                // The same item in the same measure (from another course or meal time, or
                // already on the list) takes the quantity into its row, added exactly.
                const auto quantity = ListQuantity::Read(parts.Quantity());
                if (ListItem* same = quantity ? EqualRow(item, QStringLiteral("Any"), parts.Measure()) : nullptr) {
                    AddQuantity(same, *quantity);
                    continue;
                }
                ListItem* row = lvShoppingList->ListItems().Add(QString(), item);
                row->SetSubItem(1, parts.Quantity());
                row->SetSubItem(2, QStringLiteral("Any"));
                row->SetSubItem(3, parts.Measure());
                row->SetSubItem(4, QStringLiteral("For ") + title);
                row->SetSubItem(5, QStringLiteral("No"));
            }
        }
        m_blnListChanged = true;
        m_blnListSaved = false;
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
    return true;
}

void frmShoppingList::LoadRecipe(const QString& title) {
    WaitCursor busy;
    try {
        const QList<QStringList> recipes = modShopListFill::RecipeIngredientLines(title);
        if (!recipes.isEmpty()) {
            clsItemCategory categories;
            for (const QString& line : recipes.first()) {
                if (line.isEmpty()) continue;
                // The item first: a line without one throws before a row is added.
                const modIngredient::IngredientLine parts = modIngredient::Split(line);
                const QString item = parts.Item();
                const QString category = categories.SuggestItemCategory(item);
                ListItem* row =
                    lvShoppingList->ListItems().Add(QString(), item, QStringLiteral("Item"), QStringLiteral("Item"));
                row->SetSubItem(1, parts.Quantity());
                row->SetSubItem(2, QStringLiteral("Any"));
                row->SetSubItem(3, parts.Measure());
                row->SetSubItem(4, category.isEmpty() ? QStringLiteral("Any") : category);
                row->SetSubItem(5, QStringLiteral("No"));
            }
        }
        m_blnListSaved = false;
        m_blnListChanged = true;
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(" occurred in Shoplist.LoadRecipe."));
    }
    SetToolbarState();
    UpdateStatusBar();
}

void frmShoppingList::LoadRecipeFromSearch() {
    const QString title = frmShoplistRecipeSearch::GetRecipeName(this);
    if (title.isEmpty()) return;
    LoadRecipe(title);
    m_blnListChanged = true;
    m_blnListSaved = false;
}

void frmShoppingList::PrintList() {
    if (m_blnListChanged) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("The Current List will first have to be saved, Save it now?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Save List"));
        if (modGlobals::MsgResult != vbYes) return;
        if (!keepEditedRowBeforeSave()) return;
        if (!askListName(false)) return;
        SaveList(false);
        TempListPrint(m_currentListName);
    } else if (m_blnListSaved) {
        TempListPrint(m_currentListName);
    }
}

void frmShoppingList::TempListPrint(const QString& name) {
    WaitCursor busy;
    try {
        clsShopList lists;
        if (!lists.Exists(name)) {
            MsgBox(QStringLiteral("The Shopping List ") + name + QStringLiteral(" does not exist."),
                   vbOKOnly + vbInformation, QStringLiteral("Notice"));
            return;
        }
        // The list printed is this list; the trip is recorded only when it is exactly the current list.
        auto* report = new rptStandard();
        report->SetListName(name);
        if (modGlobals::Registry().AlwaysPrintPreview()) {
            report->Show(modMainWindow::Window());
        } else {
            report->PrintReport(true);
            delete report;
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmShoppingList.TempListPrint"));
    }
}
