#pragma once
// frmAddRecipeCategory, "Add/Remove Recipe to Category": the categories of one recipe. The
// user files the recipe under a further category (existing, or created here), takes it out
// of one with the Delete key, or lists a category's recipes. The recipe's Style, the category
// table and the main window's recipe tree are kept in step.
#include <QDialog>

class ImageList;
class KeyedList;
class QComboBox;
class QLabel;
class QPushButton;

class frmAddRecipeCategory : public QDialog {
    Q_OBJECT
public:
    explicit frmAddRecipeCategory(QWidget* parent = nullptr);
    ~frmAddRecipeCategory() override;

    // Loads the window for the recipe, fills it and shows it modeless, owned by the main window.
    static frmAddRecipeCategory* AddCategory(const QString& title);

    static inline const QString Placeholder = QStringLiteral("<Enter or Select>");

    QComboBox* cboCategoryList = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    KeyedList* lvCurrentCategories = nullptr;
    QLabel* lblCategoryHeader = nullptr;
    QLabel* lblCategoryLabel = nullptr;
    QLabel* lblInstructions = nullptr;
    ImageList* imlIcons = nullptr;

    QString Title() const { return m_title; }

    void LoadCategories();
    void cboCategoryList_Change();
    void cmdAdd_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void lvCurrentCategories_DblClick();
    void lvCurrentCategories_KeyUp(int key);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A name with a comma cannot be a category (the Style separates names with commas).
    bool refuseComma(const QString& name);

    QString m_title;
    bool m_completing = false;
};
