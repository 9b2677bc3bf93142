#pragma once
// frmNewCookbook, "New Cookbooks": adds a cookbook (a name of up to 30 characters and, for a
// specialty cookbook, its specialty from the specialty picker). Below, the existing cookbooks
// with their specialty and recipe counts; the list's popup views, renames or deletes one.
#include <QDialog>
#include <memory>

class ImageList;
class KeyedList;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class clsCookBook;
class clsRecipies;

class frmNewCookbook : public QDialog {
    Q_OBJECT
public:
    explicit frmNewCookbook(QWidget* parent = nullptr);
    ~frmNewCookbook() override;

    // The opening effect, then shown modeless, owned by the main window; one at a time.
    static frmNewCookbook* ShowWindow();

    // ---- controls
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtNewCookBookName = nullptr;
    QCheckBox* chkIsSpecialty = nullptr;
    QCheckBox* chkLaunchCookbookRecipes = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* Label1 = nullptr;
    KeyedList* lvCookbooks = nullptr;
    ImageList* imlIcon = nullptr;
    QMenu* mnuCookBookPopup = nullptr;
    QAction* mnuViewRecipes = nullptr;
    QAction* sep01 = nullptr;
    QAction* mnuRenameCookbook = nullptr;
    QAction* mnuDeleteCookbook = nullptr;

    // ---- handlers
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void chkIsSpecialty_Click();
    void txtNewCookBookName_Change();
    // Readies the popup for the selected row; false when it is not to be shown.
    bool PreparePopup();
    void mnuViewRecipes_Click();
    void mnuRenameCookbook_Click();
    void mnuDeleteCookbook_Click();

    // The specialty the picker gave, used while chkIsSpecialty is ticked.
    QString ChosenSpecialty() const { return m_specialty; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void LoadCookbookList();
    QString selectedName() const;
    // True when the cookbook of that name is still stored; otherwise tells that another window
    // or program renamed or deleted it and shows the list as stored now.
    bool stillStored(const QString& name);

    std::unique_ptr<clsCookBook> m_cookbooks;
    std::unique_ptr<clsRecipies> m_recipes;
    QString m_specialty;
};
