#pragma once
// frmShoppingListUpdateAdd, "Add Item": every product of the catalogue with a tick box on each
// row, found by the beginning of its name, sorted by any column, or entered anew first.
// GetNewItem answers the ticked product as "name::manufacturer::size::$cost::ID", or "" when
// the window was cancelled or closed.
#include <QDialog>
#include <QString>

class ImageList;
class KeyedList;
class ListItem;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class frmShoppingListUpdateAdd : public QDialog {
    Q_OBJECT
public:
    explicit frmShoppingListUpdateAdd(QWidget* parent = nullptr);
    ~frmShoppingListUpdateAdd() override;

    // Shows the picker modally over the main window and answers the product picked.
    static QString GetNewItem();
    // The window while GetNewItem shows it (tests drive it), nullptr otherwise.
    static frmShoppingListUpdateAdd* OpenInstance();

    // Fills the rows from the catalogue, by name.
    void LoadProducts();

    void cmdAddItem_Click();
    void cmdCancel_Click();
    void cmdFind_Click();
    void cmdHelp_Click();
    void cmdNewItem_Click();
    void lvProducts_ItemCheck(ListItem* item);
    void txtKeyword_Change();

    QLabel* Label1 = nullptr;
    QLineEdit* txtKeyword = nullptr;
    QPushButton* cmdFind = nullptr;
    QWidget* picControls = nullptr;
    QPushButton* cmdAddItem = nullptr;
    QPushButton* cmdNewItem = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    KeyedList* lvProducts = nullptr;
    ImageList* imlIcons = nullptr;

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QString& answer();
    ListItem* m_ticked = nullptr;
    bool m_added = false;
};
