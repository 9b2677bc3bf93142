#pragma once
// A stand-in main window for tests that only need to see what reached it: the reloads of the
// current list and the status bar's panels. Registered for its lifetime.
#include "core/modMainWindow.h"

#include <QMap>
#include <QString>

class RecordingHost : public modMainWindow::Host {
public:
    RecordingHost() { modMainWindow::Register(this); }
    ~RecordingHost() override { modMainWindow::Unregister(this); }
    QWidget* MainWidget() override { return nullptr; }
    bool IsShownNormally() override { return false; }
    KeyedTree* RecipeTree() override { return nullptr; }
    KeyedTree* CouponTree() override { return nullptr; }
    void AddMessage(const QString&, const QString&, const QString&, int) override {}
    void RemoveMessageRow(const QString&) override {}
    void LoadShoppingList() override { ++reloads; }
    void AddNewCategoryWithRecipe(const QString&, const QString&, bool) override {}
    void SetStatusPanelText(int panel, const QString& text) override { panels[panel] = text; }
    void ReloadRecipes() override {}
    void LoadRecipies() override {}
    void EnableMenuOptions() override {}

    int reloads = 0;
    QMap<int, QString> panels;
};
