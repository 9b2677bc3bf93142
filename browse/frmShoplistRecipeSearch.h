#pragma once
// frmShoplistRecipeSearch, "Load Recipe Search": the list editor picks one recipe by searching
// titles, categories, ingredient lines or directions. The dialog shows only its search part
// until a search finds a recipe, then grows to show the results.
#include <QDialog>
#include <QString>

class ImageList;
class KeyedList;
class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QRadioButton;

class frmShoplistRecipeSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmShoplistRecipeSearch(QWidget* parent = nullptr);
    ~frmShoplistRecipeSearch() override;

    // Shows the dialog modal over owner (the list editor) and returns the title chosen by a
    // double-click, or "" (Cancel, the close box). Every call starts with no title.
    static QString GetRecipeName(QWidget* owner = nullptr);
    // The title the running call has settled.
    static QString ChosenTitle;

    // Heights in twips: the search part alone, and with the results.
    static constexpr int CollapsedTwips = 2232;
    static constexpr int ExpandedTwips = 5016;
    static const QString Prompt;  // "<Enter or Select>"

    QComboBox* cboData = nullptr;
    QRadioButton* optTitle = nullptr;
    QRadioButton* optCategory = nullptr;
    QRadioButton* optIngredient = nullptr;
    QRadioButton* optDirections = nullptr;
    QCheckBox* chkExactMatch = nullptr;
    QCheckBox* chkFavoritesOnly = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    KeyedList* lvResults = nullptr;
    ImageList* imlIcons = nullptr;
    QMenu* Popup = nullptr;
    QAction* mnuPOPDisplayRecipe = nullptr;

    bool Expanded() const { return m_expanded; }
    void SearchRecipes(const QString& text);

    void cmdFind_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void lvResults_DblClick();
    void lvResults_MouseUp(Qt::MouseButton button, const QPoint& pos);
    void mnuPOPDisplayRecipe_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setExpanded(bool expanded);
    void collapse() { setExpanded(false); }
    void updateFind();

    bool m_expanded = false;
};
