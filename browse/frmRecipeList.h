#pragma once
// frmRecipeList, "Recipe List": a list of recipes with servings and cookbook, filled by other
// windows (the recipes of a category, of a cookbook, or of a search) and shown by the fill.
// A double click opens a recipe in the quick view. There is one window at a time; while it
// is open, a further fill appends its rows and replaces the count.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantList>

class ImageList;
class KeyedList;
class QLabel;
class QPushButton;

class frmRecipeList : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeList(QWidget* parent = nullptr);
    ~frmRecipeList() override;

    // The open window, or nullptr.
    static frmRecipeList* Loaded();

    // Lists the recipes whose Style contains the category and shows the window modeless,
    // owned by the main window. Reports its errors as "frmRecipeList.LoadByCategory".
    static void LoadByCategory(const QString& category);
    // Lists the recipes of the cookbook (with a check box per row in select mode) and shows
    // the window modal; gives the titles checked when Close ended that showing, in list order.
    static QStringList LoadByCookbook(const QString& cookbook, bool selectMode);
    // Lists the rows of a recipe query and shows the window modeless. On an error the report
    // shows the query and its values, the window is not shown and the answer is False.
    static bool LoadRecipes(const QString& query, const QVariantList& values = {});

    KeyedList* lvRecipes = nullptr;
    QLabel* lblTotalRecipes = nullptr;
    QLabel* lblRecipeCount = nullptr;
    QPushButton* cmdClose = nullptr;
    ImageList* imlIcons = nullptr;
    ImageList* imlHeaders = nullptr;

    bool SelectMode = false;

    void cmdClose_Click();
    void lvRecipes_DblClick();
    void lvRecipes_ColumnClick(int column);

private:
    static frmRecipeList* load();
    template <typename Rows>
    void fill(const Rows& rows);
};
