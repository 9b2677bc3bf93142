#pragma once
// A main window of the least kind for the coupon tests: its coupon tree under "Root" and the
// message-centre rows it was given.
#include "core/modMainWindow.h"
#include "platform/views/keyedtree.h"

#include <QStringList>
#include <QWidget>

class CouponHost : public modMainWindow::Host {
public:
    CouponHost() {
        tree.Nodes().Add(nullptr, tvwLast, "Root", "Coupons");
        modMainWindow::Register(this);
    }
    ~CouponHost() override { modMainWindow::Unregister(this); }
    QWidget* MainWidget() override { return &widget; }
    bool IsShownNormally() override { return false; }
    KeyedTree* RecipeTree() override { return nullptr; }
    KeyedTree* CouponTree() override { return &tree; }
    void AddMessage(const QString& title, const QString& body, const QString& date, int type) override {
        messages << QStringList{title, body, date, QString::number(type)};
    }
    void RemoveMessageRow(const QString&) override {}
    void LoadShoppingList() override {}
    void AddNewCategoryWithRecipe(const QString&, const QString&, bool) override {}
    void SetStatusPanelText(int, const QString&) override {}
    void ReloadRecipes() override {}
    void LoadRecipies() override {}
    void EnableMenuOptions() override {}

    // A manufacturer's node under "Root".
    void manufacturer(const QString& name) { tree.Nodes().Add("Root", tvwChild, name, name); }
    // The tags of the nodes under a manufacturer, in order.
    QStringList tags(const QString& manufacturer) {
        QStringList out;
        TreeNode* m = tree.Nodes().TryItem(manufacturer);
        for (TreeNode* n = m ? m->Child() : nullptr; n; n = n->Next()) out << n->Tag();
        return out;
    }

    QWidget widget;
    KeyedTree tree;
    QList<QStringList> messages;
};
