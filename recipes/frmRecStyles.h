#pragma once
// frmRecStyles, "Recipe Styles": the recipe category editor. The user adds categories
// (the window calls them styles), deletes them (which also takes them out of every recipe
// that lists them and out of the recipe tree), and opens the list of recipes of one.
#include <QDialog>
#include <memory>

class KeyedList;
class ImageList;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class clsRecCategory;

class frmRecStyles : public QDialog {
    Q_OBJECT
public:
    explicit frmRecStyles(QWidget* parent = nullptr);
    ~frmRecStyles() override;

    // Opens the editor with the opening effect, modeless, owned by the given window; it is
    // released when it closes. While it is open, this brings the same editor up again.
    static frmRecStyles* ShowWindow(QWidget* owner);

    // ---- controls
    QLabel* lblInstructions = nullptr;
    QLabel* lblStyle = nullptr;
    QLabel* lblExistingStyles = nullptr;
    KeyedList* lvStyles = nullptr;
    QLineEdit* txtNewCategory = nullptr;
    QPushButton* cmdAddCat = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuPopupStyle = nullptr;
    QAction* mnuShowRecipes = nullptr;
    QAction* sep01 = nullptr;
    QAction* mnuDeleteStyle = nullptr;

    // ---- handlers
    void cmdAddCat_Click();
    void cmdClose_Click();
    void cmdHelp_Click();
    void mnuShowRecipes_Click();
    void mnuDeleteStyle_Click();
    // Leaving the text box: every ";" becomes ":".
    void txtNewCategory_Validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void AddCategory();
    QString selectedStyle() const;
    clsRecCategory& categories();

    std::unique_ptr<clsRecCategory> m_categories;
    ImageList* m_images = nullptr;
    ImageList* m_headerImages = nullptr;
};
