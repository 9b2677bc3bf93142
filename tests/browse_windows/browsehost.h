/*
 * Stands in for the main window while a browsing window is tested: requests that matter to the
 * tests are written to a list of strings, the others do nothing.
 */
#pragma once
// A stand-in main window for the browsing windows' tests: it owns a recipe tree and records
// what the windows ask of the main window.
#include "platform/views/keyedtree.h"
#include "platform/data/settingsstore.h"
#include "core/modMainWindow.h"
#include "ui/modIcons.h"

#include <QStringList>
#include <QWidget>

// Registers itself for as long as it lives. It needs a QApplication, since it holds widgets, and a
// settings store that is ready for writing.
class BrowseHost : public modMainWindow::Host {
public:
    BrowseHost() {
        tree.SetImageList(&modIcons::RecipeTreePictures());
        tree.Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        modMainWindow::Register(this);
        // The windows open and close at once, without the effects.
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
    }
    // Runs before the widget and the tree are destroyed, so the registered pointer is withdrawn
    // while they still exist.
    ~BrowseHost() override { modMainWindow::Unregister(this); }
    QWidget* MainWidget() override { return &widget; }
    bool IsShownNormally() override { return false; }
    KeyedTree* RecipeTree() override { return &tree; }
    KeyedTree* CouponTree() override { return nullptr; }
    void AddMessage(const QString&, const QString&, const QString&, int) override {}
    void RemoveMessageRow(const QString&) override {}
    void LoadShoppingList() override { calls << "LoadShoppingList"; }
    // Filing Pho under Pies is recorded as "AddNewCategoryWithRecipe Pies|Pho|1", the last part
    // being the exists flag.
    void AddNewCategoryWithRecipe(const QString& category, const QString& title, bool exists) override {
        calls << QStringLiteral("AddNewCategoryWithRecipe %1|%2|%3").arg(category, title, exists ? "1" : "0");
    }
    void SetStatusPanelText(int, const QString&) override {}
    void ReloadRecipes() override { calls << "ReloadRecipes"; }
    void LoadRecipies() override {}
    void EnableMenuOptions() override {}
    void EditRecipe(const QString& title) override { calls << "EditRecipe " + title; }
    void RenameRecipe(const QString& title) override { calls << "RenameRecipe " + title; }
    void ToggleFavorite(const QString& title) override { calls << "ToggleFavorite " + title; }
    void DeleteRecipe(const QString& title) override { calls << "DeleteRecipe " + title; }

    QWidget widget;
    KeyedTree tree;
    // Holds the requests in the order they came; a test compares the whole list, so an extra call
    // fails it too.
    QStringList calls;
};
