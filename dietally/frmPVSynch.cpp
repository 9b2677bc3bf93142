/*
 * Shows the diary's foods that are not copied yet as a tree of days, meals and foods with tick
 * boxes, and copies the ticked foods through MealPlanCopy. The constructor builds the widgets,
 * then Form_Load fills the tree. A tick by the user reaches tvExportItems_NodeCheck, which spreads
 * it and has UpdateSynchButton set the Synch button. The tree itself holds the selection:
 * cmdSynch_Click reads the ticks back from it.
 */
#include "frmPVSynch.h"

#include "clsMealItems.h"
#include "frmMain.h"
#include "modDiary.h"

#include "platform/data/errorreport.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vberror.h"
#include "platform/input/waitcursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace dietally {

frmPVSynch::frmPVSynch(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmPVSynch"));
    setWindowTitle(QStringLiteral("Pantrova Synch"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    lblInstructions = new QLabel(QStringLiteral(" Select the Meal or Meals that you would like to upload into Pantrova "
                                                "and click on the 'Synch' button."),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    v->addWidget(lblInstructions);
    v->addWidget(new QLabel(QStringLiteral(" Meal List"), this));
    imlIcons = frmMain::NewIcons(this);
    tvExportItems = new KeyedTree(this);
    tvExportItems->setObjectName(QStringLiteral("tvExportItems"));
    tvExportItems->SetImageList(imlIcons);
    tvExportItems->SetCheckboxes(true);
    tvExportItems->setUniformRowHeights(true);
    v->addWidget(tvExportItems, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto button = [&](const QString& name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        row->addWidget(b);
        return b;
    };
    cmdSynch = button(QStringLiteral("cmdSynch"), QStringLiteral("&Synch"),
                      QStringLiteral("Click to Synch selected Items with Pantrova"));
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), QStringLiteral("Click to Cancel"));
    cmdHelp = button(QStringLiteral("cmdHelp"), QStringLiteral("&Help"), QStringLiteral("Click for Help"));
    // Stays off until a tick makes UpdateSynchButton turn it on.
    cmdSynch->setEnabled(false);
    v->addLayout(row);
    connect(cmdSynch, &QPushButton::clicked, this, &frmPVSynch::cmdSynch_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPVSynch::cmdCancel_Click);
    connect(tvExportItems, &KeyedTree::NodeCheck, this, &frmPVSynch::tvExportItems_NodeCheck);
    resize(420, 460);
    Form_Load();
}

void frmPVSynch::Form_Load() {
    tvExportItems->SetRedraw(false);
    // When a node cannot be added, AddNodes reports it and stops, so the tree may hold just the
    // nodes before it.
    frmMain::AddNodes(tvExportItems, clsMealItems::ExistingNodes(TreeFoods::NotCopied),
                      QStringLiteral("LoadExistingItems"));
    // Meals with nothing left to copy go; their days stay.
    QList<TreeNode*> empty;
    // Nodes count from 1. The empty meals are gathered first and removed afterwards, because a
    // removal in this loop would shift the later indexes and skip nodes.
    for (int i = 1; i <= tvExportItems->Nodes().Count(); ++i) {
        TreeNode* n = tvExportItems->Nodes().Item(i);
        if (clsMealItems::KindOfTag(n->Tag()) == DiaryNode::Meal && n->Children() == 0) empty << n;
    }
    for (TreeNode* n : empty) tvExportItems->Nodes().Remove(n);
    tvExportItems->SetRedraw(true);
}

void frmPVSynch::tvExportItems_NodeCheck(TreeNode* node) {
    if (!node) return;
    // The new state, on or off, goes both ways. Ticking a meal with two foods also ticks its day
    // and both foods, while the day's other meals keep their state.
    const bool on = node->Checked();
    // Setting ticks from code sends no NodeCheck, so nothing here runs twice.
    if (TreeNode* parent = node->Parent()) {
        parent->SetChecked(on);
        if (TreeNode* grand = parent->Parent()) grand->SetChecked(on);
    }
    // A std::function, because the lambda calls itself by name to reach every depth below the
    // node.
    std::function<void(TreeNode*)> down = [&](TreeNode* n) {
        for (TreeNode* c = n->Child(); c; c = c->Next()) {
            c->SetChecked(on);
            down(c);
        }
    };
    down(node);
    UpdateSynchButton();
}

bool frmPVSynch::UpdateSynchButton() {
    bool any = false;
    // One ticked node of whatever kind is enough, so the loop ends at the first.
    for (int i = 1; i <= tvExportItems->Nodes().Count() && !any; ++i) any = tvExportItems->Nodes().Item(i)->Checked();
    cmdSynch->setEnabled(any);
    return any;
}

void frmPVSynch::cmdSynch_Click() {
    WaitCursor busy;
    // No is the default button, so Enter keeps the foods in the diary, marked as copied.
    const bool remove = MsgBox(QStringLiteral("Would you like to delete the Item(s) once that have been synchronized "
                                              "with Pantrova?"),
                               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Delete Item(s)")) == vbYes;
    QList<qint64> ids;
    const int count = tvExportItems->Nodes().Count();
    for (int i = 1; i <= count; ++i) {
        TreeNode* n = tvExportItems->Nodes().Item(i);
        // Ticked days and meals are passed over: Copy needs the row ID of a food, taken from an
        // ID:: tag.
        if (n->Checked() && n->Tag().startsWith(QLatin1String("ID::"))) ids << clsMealItems::IdOfTag(n->Tag());
    }
    try {
        // One object serves the whole batch: it attaches the main database once and detaches it
        // when the try block is left, before either message below appears. Each Copy is a
        // transaction of its own.
        MealPlanCopy copy;
        for (qint64 id : ids) copy.Copy(id, remove);
    } catch (const std::exception& e) {
        // The food that failed stays as it was; those copied before it stay copied.
        busy.Restore();
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("frmPVSynch.cmdSynch_Click"));
        reject();
        return;
    }
    MsgBox(QStringLiteral("If Pantrova is running and you are in any Meal option, you will have to clse that Window "
                          "and re-enter the option for the new information to appear."),
           vbInformation, QStringLiteral("Notice"));
    busy.Restore();
    accept();
}

void frmPVSynch::cmdCancel_Click() { reject(); }

}  // namespace dietally
