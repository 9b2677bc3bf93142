#pragma once
// frmSuggestedRecipes, "Suggested Recipes": the recipes a suggestion run scored above its hit
// percentage, with the percentage and the reasons. Filled by the set-up window's GO.
#include <QDialog>

class KeyedList;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

class frmSuggestedRecipes : public QDialog {
    Q_OBJECT
public:
    explicit frmSuggestedRecipes(QWidget* parent = nullptr);
    ~frmSuggestedRecipes() override;

    QLabel* lblExplain = nullptr;
    QLabel* lblHeading = nullptr;
    KeyedList* lvSuggestions = nullptr;
    QPushButton* cmdClose = nullptr;
    QMenu* mnuRecipePopup = nullptr;
    QAction* mnuDisplayRecipe = nullptr;
    QAction* mnuRenameRecipe = nullptr;
    QAction* mnuDeleteRecipe = nullptr;
    QAction* mnuToggleFavorite = nullptr;

    // Right button released over the list: the captions name the selected row, then the pop-up.
    void lvSuggestions_MouseUp(Qt::MouseButton button, const QPoint& pos);
    void mnuDisplayRecipe_Click();
    void mnuRenameRecipe_Click();
    void mnuDeleteRecipe_Click();
    void mnuToggleFavorite_Click();
    void cmdClose_Click();
    // The popup's captions for the selected row (what the right button shows).
    void SetPopupCaptions();

private:
    QString selectedTitle() const;
};
