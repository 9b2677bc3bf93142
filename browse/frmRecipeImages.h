#pragma once
// frmRecipeImages: gives a recipe its picture. The user picks a recipe, opens a picture file,
// previews it and saves it, which copies the file into the Images folder and records the
// copy in the recipe. In picker mode it serves the recipe editor for one recipe instead and
// hands back the copy it made.
#include <QDialog>
#include <QHash>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QToolBar;

class frmRecipeImages : public QDialog {
    Q_OBJECT
public:
    // pickerMode: the recipe box shows title, disabled, and no recipe list is read.
    explicit frmRecipeImages(bool pickerMode = false, const QString& title = QString(), QWidget* parent = nullptr);
    ~frmRecipeImages() override;

    // Picker mode, modal over the main window: the picture file settled by OK or Save (a copy
    // in the Images folder), or "" when none was.
    static QString GetImageFile(const QString& recipeTitle);
    // Assignment mode, modeless over the main window with the opening effect.
    static frmRecipeImages* DisplayRecipeImages();

    static const QString Placeholder;  // "<Select Recipe>"

    QComboBox* cboRecipeName = nullptr;
    QLabel* imgRecipe = nullptr;
    QToolBar* tbImage = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;
    QAction* Button(const QString& key) const { return m_buttons.value(key); }

    bool PickerMode = false;
    bool RecipeChanged = false;
    bool Completing = false;
    QString ChosenImageFile;
    QString SavedImageFile;
    // What GetImageFile hands back.
    QString SettledImageFile;
    // True while the preview shows our own background picture.
    bool ShowsBackground() const { return m_background; }

    void cboRecipeName_Change();
    void cboRecipeName_Validate();
    void tbImage_ButtonClick(const QString& key);
    void cmdOK_Click();
    void cmdHelp_Click();

private:
    void showBackground();
    void showPicture(const QString& path);
    void setFileButtons(bool enabled);
    void openImage();
    // Copies the chosen picture for the recipe in the box; false when nothing was copied.
    bool copyChosen();
    void save();

    QHash<QString, QAction*> m_buttons;
    bool m_background = true;
};
