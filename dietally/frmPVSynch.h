#pragma once
// "Pantrova Synch": copies the ticked foods of the diary into the main program's meal plan.
#include <QDialog>

class ImageList;
class KeyedTree;
class QLabel;
class QPushButton;
class TreeNode;

namespace dietally {

class frmPVSynch : public QDialog {
    Q_OBJECT
public:
    explicit frmPVSynch(QWidget* owner = nullptr);

    // A tick passes to the node's parent and grandparent and to everything below it.
    void tvExportItems_NodeCheck(TreeNode* node);
    void cmdSynch_Click();
    void cmdCancel_Click();

    QLabel* lblInstructions = nullptr;
    KeyedTree* tvExportItems = nullptr;
    ImageList* imlIcons = nullptr;
    QPushButton *cmdSynch = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;

private:
    void Form_Load();
    bool UpdateSynchButton();
};

}  // namespace dietally
