#pragma once
// "Recurring Lists": every item saved on a recurring list, under the list's recurring title. The
// checked items are added to the open editor's rows; an item the editor already holds with the
// same quantity, manufacturer and size gets its quantity raised by one instead.
#include <QDialog>

class ImageList;
class KeyedList;
class KeyedTree;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TreeNode;

class frmRecurringList : public QDialog {
    Q_OBJECT
public:
    explicit frmRecurringList(QWidget* parent = nullptr);

    // The opening effect, then shown modeless, owned by owner (the main window when null).
    static frmRecurringList* ShowWindow(QWidget* owner = nullptr);

    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    KeyedTree* tvRecurList = nullptr;
    ImageList* imlRecurring = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    void cmdSearch_Click();
    void cmdOK_Click();
    void tvRecurList_NodeCheck(TreeNode* node);
    // Adds the item of one node's tag (manufacturer@item@quantity@size) to the editor's rows;
    // False for a title's tag, which adds nothing.
    static bool AddRecurringItem(KeyedList* rows, const QString& tag);

private:
    void LoadRecurringItems();
    void closeWindow();
};
