#pragma once
// "Select Store by Cost": every recorded price of an item at a named store, so that the user
// picks where to buy it. GetLowCostStore answers "store::productID::cost" for the ticked row,
// or "" when nothing was chosen.
#include <QDialog>

class ImageList;
class KeyedList;
class ListItem;
class QCheckBox;
class QLabel;
class QPushButton;

class frmProductCostSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmProductCostSelect(QWidget* parent = nullptr);

    static QString GetLowCostStore(const QString& itemName, QWidget* owner);
    // The answer of the last call (tests that drive the dialog read it here).
    static QString LastAnswer() { return answer(); }

    void LoadItemCosts();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void lvItemList_ItemCheck(ListItem* item);

    QLabel* Label1 = nullptr;
    QLabel* lblHeader = nullptr;
    KeyedList* lvItemList = nullptr;
    ImageList* imlIcons = nullptr;
    QCheckBox* chkSupressCostSelection = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    static QString& answer();
    QString m_itemName;
};
