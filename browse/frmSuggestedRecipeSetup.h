#pragma once
// frmSuggestedRecipeSetup, "Suggestions Options": what a recipe suggestion is based on
// (keywords, preferred categories, favourites, recipes used before, the hit percentage). GO
// runs the suggestion once and shows its results; the window opens collapsed and grows to
// show the criteria when "what I enter here" is chosen.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class frmSuggestedRecipes;

class frmSuggestedRecipeSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmSuggestedRecipeSetup(QWidget* parent = nullptr);
    ~frmSuggestedRecipeSetup() override;

    // Opens the window with the opening effect, modeless, owned by the main window (or owner).
    static frmSuggestedRecipeSetup* ShowWindow(QWidget* owner = nullptr);

    // Window heights (twips) of the three states.
    static constexpr int CollapsedHeight = 2532;
    static constexpr int CriteriaHeight = 6240;
    static constexpr int OptionsHeight = 2700;
    static inline const QString KeywordPlaceholder = QStringLiteral("< Enter Keywords >");

    QRadioButton* optEntered = nullptr;
    QRadioButton* optHistory = nullptr;
    QRadioButton* optPreferences = nullptr;
    QLabel* lblInstructions = nullptr;
    QGroupBox* fraOptions = nullptr;
    QLineEdit* txtKeywords = nullptr;
    QListWidget* lbCategories = nullptr;
    QPushButton* cmdSelection = nullptr;
    QPushButton* cmdClear = nullptr;
    QCheckBox* chkLimitCategories = nullptr;
    QCheckBox* chkFavoritesOnly = nullptr;
    QCheckBox* chkUsedBefore = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* lblHitPercent = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdMoreOptions = nullptr;
    QPushButton* cmdOptions = nullptr;
    QPushButton* CmdClose = nullptr;

    // The window state GO fills.
    QString Keywords;
    QStringList ChosenCategories;

    void optEntered_Click();
    void optHistory_Click();
    void optPreferences_Click();
    void cmdSelection_Click();
    void cmdClear_Click();
    void cmdMoreOptions_Click();
    void cmdOptions_Click();
    void cmdGo_Click();
    void CmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // The results window GO filled and showed (nullptr before, or when nothing qualified).
    frmSuggestedRecipes* Results() const;

private:
    void setHeightTwips(int twips);
    void loadCategories();
};
