#pragma once
// frmRecipeImageFullSize: one recipe's picture at its own size, with a strip of buttons below
// it to open the recipe in the quick view or close. One window at a time: a later call
// reuses the open one.
#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

class frmRecipeImageFullSize : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeImageFullSize(QWidget* parent = nullptr);
    ~frmRecipeImageFullSize() override;

    // Shows the recipe's picture, captioned "Recipe Image - " and the title, modeless and
    // owned by the main window, without the opening effect.
    static void DisplayRecipeImage(const QString& title, const QString& picturePath);
    // The open window, or nullptr.
    static frmRecipeImageFullSize* Loaded();

    // Caption, picture and geometry; a file that is not a readable picture shows our own
    // background picture instead.
    void ShowPicture(const QString& title, const QString& picturePath);
    // The picture shown when the file is missing or not a picture.
    static QPixmap BackgroundPicture();

    QString RecipeTitle;
    QLabel* imgRecipeImage = nullptr;
    QWidget* picButton = nullptr;
    QPushButton* cmdShowRecipe = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdShowRecipe_Click();
    void cmdClose_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
