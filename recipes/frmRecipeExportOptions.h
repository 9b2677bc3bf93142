#pragma once
// frmRecipeExportOptions, "Export Recipes": collects an export request for the recipes of one
// cookbook (which recipes, the format, one file or one per recipe, the output file) and hands
// it to clsCookBook::ExportCookBook. View lists the cookbook's recipes and offers to remove a
// cookbook without any. No command opens it yet.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmRecipeExportOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeExportOptions(QWidget* parent = nullptr);
    ~frmRecipeExportOptions() override;

    // The opening effect, then shown modeless, owned by the main window.
    static frmRecipeExportOptions* ShowWindow();

    QString OutputFile() const { return m_outputFile; }
    QStringList RecipeChoice() const { return m_recipeChoice; }

    // ---- controls
    QLabel* lblInstructions = nullptr;
    QGroupBox* frCookbook = nullptr;
    QComboBox* cboCookbooks = nullptr;
    QPushButton* cmdViewCookbook = nullptr;
    QGroupBox* frOptions = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* optMealMaster = nullptr;
    QRadioButton* optMasterCook = nullptr;
    QRadioButton* optText = nullptr;
    QRadioButton* optHTML = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* chkEntireCookbook = nullptr;
    QCheckBox* chkSelectedRecipes = nullptr;
    QCheckBox* chkFavorites = nullptr;
    QCheckBox* chkManual = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* chkExportToIndividualFile = nullptr;
    QCheckBox* chkUseRecipeNameAsFile = nullptr;
    QCheckBox* ChkExportToSingleFile = nullptr;
    QPushButton* cmdGetOutputFile = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // ---- handlers (the check boxes' click handlers run also when code changes their value)
    void cboCookbooks_Change();
    void chkEntireCookbook_Click();
    void chkSelectedRecipes_Click();
    void chkExportToIndividualFile_Click();
    void ChkExportToSingleFile_Click();
    void chkUseRecipeNameAsFile_MouseUp();
    void chkManual_MouseUp();
    void cmdGetOutputFile_Click();
    void cmdExport_Click();
    void cmdViewCookbook_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    void Form_Load();
    void enableChoices(bool on);
    int formatCode() const;

    QString m_outputFile;
    QStringList m_recipeChoice;
    bool m_completing = false;
};
