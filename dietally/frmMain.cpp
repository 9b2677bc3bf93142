#include "frmMain.h"

#include "modGlobals.h"

#include "platform/errorreport.h"
#include "platform/keyedlist.h"
#include "platform/keyedtree.h"
#include "platform/vberror.h"

#include <QApplication>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace dietally {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Point Manager"));
    auto* split = new QSplitter(Qt::Vertical, this);
    lvFoodItems = new KeyedList(split);
    lvFoodItems->setObjectName(QStringLiteral("lvFoodItems"));
    tvItems = new KeyedTree(split);
    tvItems->setObjectName(QStringLiteral("tvItems"));
    setCentralWidget(split);
    sbMain = new QStatusBar(this);
    setStatusBar(sbMain);
    resize(800, 600);
}

void frmMain::Form_Load() {
    const int w = lvFoodItems->width();
    const int narrow = static_cast<int>(0.075 * w);
    lvFoodItems->ColumnHeaders().Add(QStringLiteral("Item"));
    lvFoodItems->ColumnHeaders().Add(QStringLiteral("Serv Size"));
    for (const char* heading :
         {"Calories", "Fat", "Fiber", "Calcium", "Iron", "Sodium", "Vit. A", "Vit. C", "Cholesterol"})
        lvFoodItems->ColumnHeaders().Add(QString::fromLatin1(heading), narrow);
    LoadFoodItems();
    tvItems->SetRedraw(false);
    AddNodes(tvItems, clsMealItems::ExistingNodes(TreeFoods::All), QStringLiteral("LoadExistingItems"));
    tvItems->SetRedraw(true);
    setWindowTitle(MainCaption());
}

void frmMain::LoadFoodItems() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int n = 0;
    for (const QStringList& row : FoodItemRows())
        lvFoodItems->ListItems().AddRow(QStringLiteral("F%1").arg(++n), row);
    QApplication::restoreOverrideCursor();
}

void frmMain::AddNodes(KeyedTree* tree, const QList<DiaryNode>& nodes, const QString& place) {
    try {
        for (const DiaryNode& n : nodes) {
            TreeNode* node = n.parentKey.isEmpty()
                                 ? tree->Nodes().Add(nullptr, tvwLast, n.key, n.text)
                                 : tree->Nodes().Add(n.parentKey, tvwChild, n.key, n.text);
            node->SetTag(n.tag);
            switch (n.kind) {
            case DiaryNode::Date:
                node->SetSorted(true);
                node->SetBold(true);
                node->SetForeColor(QColor(0, 0, 255));
                break;
            case DiaryNode::Meal:
                node->SetForeColor(QColor(0, 0, 0));
                node->EnsureVisible();
                break;
            case DiaryNode::Item:
                node->SetForeColor(QColor(100, 100, 100));
                node->EnsureVisible();
                break;
            }
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), place);
    }
}

}  // namespace dietally
