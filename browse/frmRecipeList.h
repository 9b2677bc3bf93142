#pragma once
// frmRecipeList, "Recipe List": a list of recipes with servings and cookbook, filled by other
// windows (the recipes of a category, of a cookbook, or of a search) and shown by the fill.
// A double click opens a recipe in the quick view. There is one window at a time; while it
// is open, a further fill appends its rows and replaces the count. A long result shows its
// first screen at once and joins the rest to the list as it is scrolled towards the end.
#include "modRecipeBrowse.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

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

    // A recipe was stored anew (an edit, or a title saved again): the open window's rows of
    // that title show its servings, cookbook and favourite mark as stored.
    static void RecipeStored(const QString& title);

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

    // Rows read and not yet in the list; FetchAll reads the rest of the result and puts
    // every row in.
    int RowsWaiting() const { return int(m_waiting.size() - m_next); }
    bool Reading() const { return m_reader != nullptr; }
    void FetchAll();

    static constexpr int FetchRows = 200;  // rows joined at a time: a screen and more
    static constexpr int ReadRows = 2000;  // rows read in one pass of the event loop

private:
    static frmRecipeList* load();
    void fill(QList<modRecipeBrowse::ListRow> rows);
    void fetchMore(qsizetype count);
    void scrolled(int value);
    // Reads a batch of the result still being read, then lets the window run.
    void readMore();
    void finishReading();
    bool readBatch(int max);

    QList<modRecipeBrowse::ListRow> m_waiting;
    qsizetype m_next = 0;  // the first row of m_waiting not in the list yet
    std::unique_ptr<modRecipeBrowse::ListReader> m_reader;  // a search's result still being read
    QString m_readQuery;  // its query and values, for the error report
    QVariantList m_readValues;
    qsizetype m_readCount = 0;  // its rows read so far
};
