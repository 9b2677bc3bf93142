#pragma once
// frmRecipeSubstitutions, "Ingredient Substitutions": the stored pairs of an ingredient and one
// that can stand in for it, pairs added by hand or from a downloaded list, and Save storing the
// ticked pairs not yet stored. Stored pairs are never removed here.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ImageList;
class KeyedList;
class ListItem;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

class frmRecipeSubstitutions : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeSubstitutions(QWidget* parent = nullptr);
    ~frmRecipeSubstitutions() override;

    // Opens the window modeless over the main window, with the opening effect.
    static frmRecipeSubstitutions* ShowWindow();

    static const QString IngredientPrompt;   // "<Select or Enter>"
    static const QString IngredientPrompt2;  // "<Enter or Select>"
    static const QString SubstitutePrompt;   // "<Enter>"

    KeyedList* lvSubstitutionList = nullptr;
    ImageList* imlIcons = nullptr;
    QComboBox* cboIngredient = nullptr;
    QLineEdit* txtSubstitute = nullptr;
    QPushButton* cmdAddSubstitution = nullptr;
    QPushButton* cmdClearSubstitution = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdDownload = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuMarkItems = nullptr;
    QAction* mnuUnmarkItems = nullptr;
    QAction* mnuClearAll = nullptr;

    bool Changed = false;
    bool Saved = false;
    bool Completing = false;
    // Where Download gets the list: the path of a local copy, "" when there is none.
    std::function<QString()> Downloader;

    void LoadSubsitutions();
    // Add is enabled exactly while this holds.
    bool AddAllowed() const;
    void cmdAddSubstitution_Click();
    void cmdClearSubstitution_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdDownload_Click();
    void mnuMarkItems_Click();
    void mnuUnmarkItems_Click();
    void mnuClearAll_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListItem* addRow(const QString& ingredient, const QString& substitute, const QString& icon, bool ticked);
    void applyAddRule();
};
