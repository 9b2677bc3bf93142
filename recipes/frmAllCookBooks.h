#pragma once
// frmAllCookBooks, "CookBook List": chooses the cookbook the main window shows. Ordinary
// cookbooks are listed by name on the first tab, specialty cookbooks by their specialty on the
// second; opening a checked row makes it the current cookbook and rebuilds the recipe tree.
// A new cookbook can be added (and opened) on the spot.
#include <QDialog>
#include <memory>

class ImageList;
class KeyedList;
class ListItem;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class clsCookBook;
class clsRecipies;

class frmAllCookBooks : public QDialog {
    Q_OBJECT
public:
    explicit frmAllCookBooks(QWidget* parent = nullptr);
    ~frmAllCookBooks() override;

    // The opening effect at EXPLODE_RATE, then shown modeless, owned by the main window;
    // released when it closes.
    static frmAllCookBooks* ShowWindow();

    // ---- controls
    QTabWidget* SSTab1 = nullptr;
    KeyedList* lvAllCookbooks = nullptr;
    KeyedList* lvSpecialtyCookbooks = nullptr;
    QCheckBox* chkFavoritesOnly = nullptr;
    QCheckBox* chkStartupCookbook = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtCkBkName = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboSpecialty = nullptr;
    QPushButton* cmdAddCookbook = nullptr;
    QPushButton* cmdOpenCookbook = nullptr;
    QPushButton* cmdCancel = nullptr;
    ImageList* imlIcons = nullptr;

    // ---- handlers
    void cmdAddCookbook_Click();
    void cmdOpenCookbook_Click();
    void cmdCancel_Click();
    // A click in a list: at most the selected row of each list stays checked.
    void List_Click();
    void List_DblClick(KeyedList* list);
    void txtCkBkName_Change();
    void cboSpecialty_Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void addRow(KeyedList* list, const QString& text);
    static ListItem* firstChecked(KeyedList* list);
    void rebuildRecipeTree();

    std::unique_ptr<clsCookBook> m_cookbooks;
    std::unique_ptr<clsRecipies> m_recipes;
    bool m_completing = false;
};
