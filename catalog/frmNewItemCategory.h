#pragma once
// frmNewItemCategory, "New Item Category": the item category editor. Lists every category
// with the number of products filed under it, adds categories, renames one (its products
// follow) and deletes the selected ones (their products move to "None"). One renamed or
// deleted elsewhere since the list showed it is told, and the list is shown again.
#include <QDialog>
#include <QStringList>

class KeyedList;
class ImageList;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class frmNewItemCategory : public QDialog {
    Q_OBJECT
public:
    explicit frmNewItemCategory(QWidget* parent = nullptr);
    ~frmNewItemCategory() override;

    // Opens the editor with the opening effect, modeless, owned by the given window; while it
    // is open this brings the same editor up again.
    static frmNewItemCategory* ShowWindow(QWidget* owner);

    // ---- controls
    QLabel* Label1 = nullptr;
    QLabel* lblCategoryName = nullptr;
    QLineEdit* txtCategoryName = nullptr;
    QPushButton* cmdAddNew = nullptr;
    QLabel* Label2 = nullptr;
    KeyedList* lvItemCategories = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuCategoryPopUp = nullptr;
    QAction* mnuRenameCategory = nullptr;
    QAction* mnuDeleteCategory = nullptr;
    QAction* mnuShowItemsInCategory = nullptr;

    // ---- handlers
    void cmdAddNew_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void mnuRenameCategory_Click();
    void mnuDeleteCategory_Click();
    void mnuShowItemsInCategory_Click();
    // Right button released over the list: sets the entries' captions and shows the popup.
    void lvItemCategories_MouseUp(Qt::MouseButton button, const QPoint& pos);
    // The popup's entries as they stand for the selection (what MouseUp shows).
    void PreparePopup();

    // The count as the "Items" column shows it: filled on the left to three characters.
    static QString PaddedCount(int count);

private:
    void LoadItemCategories();
    // Categories the window listed that another window or program renamed or deleted since:
    // each is told ("Item Category Not Found"), and the list shows the categories as stored now.
    void showGone(const QStringList& names);
    // The category is still stored; else it is shown gone as above.
    bool stillListed(const QString& name);

    ImageList* imlImages = nullptr;
};
