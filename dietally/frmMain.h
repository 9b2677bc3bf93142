#pragma once
// dietally's main window "Point Manager": the food list across the top, the diary tree below.
#include <QMainWindow>

#include "clsMealItems.h"

class KeyedList;
class KeyedTree;
class QStatusBar;

namespace dietally {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // Fills the window from the open databases: the food list's columns and rows, every
    // stored day in the tree, the caption.
    void Form_Load();
    void LoadFoodItems();

    // Adds diary nodes to a tree with the looks of their kind (dates bold blue with sorted
    // children, meals black and shown, foods grey). A node that cannot be added is reported
    // under place and ends the adding.
    static void AddNodes(KeyedTree* tree, const QList<DiaryNode>& nodes, const QString& place);

    KeyedList* lvFoodItems = nullptr;
    KeyedTree* tvItems = nullptr;
    QStatusBar* sbMain = nullptr;
};

}  // namespace dietally
