#pragma once
// frmCookbookPrintout, "Select Options": prints a whole cookbook in one job, per copy a title
// page and then each chosen recipe's report in title order, or saves the recipes as one HTML
// file each into a chosen folder. A status window shows the progress and can stop it.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmCookbookPrintout : public QDialog {
    Q_OBJECT
public:
    explicit frmCookbookPrintout(QWidget* parent = nullptr);
    ~frmCookbookPrintout() override;

    // The opening effect, then shown modeless, owned by the main window.
    static frmCookbookPrintout* ShowWindow();

    QString OutputFolder() const { return m_outputFolder; }

    // ---- controls
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboCookbook = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optPrintAllRecipes = nullptr;
    QRadioButton* optPrintOnlySelected = nullptr;
    QCheckBox* chkOnlyFavorites = nullptr;
    QCheckBox* chkRecipesUsed = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optPrintImmediately = nullptr;
    QRadioButton* optPrintToFile = nullptr;
    QLabel* lblOutputPath = nullptr;
    QPushButton* cmdPrintCookbook = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // ---- handlers
    void cboCookbook_Change();
    void optPrintAllRecipes_Click();
    void optPrintOnlySelected_Click();
    void optPrintImmediately_Click();
    void optPrintToFile_Click();
    void cmdPrintCookbook_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

Q_SIGNALS:
    // Before each recipe of the printout (page: its number on the status line).
    void RecipeStarting(int page);

private:
    void Form_Load();
    bool cookbookChosen() const;
    void finish();

    QString m_outputFolder;
    bool m_completing = false;
};
