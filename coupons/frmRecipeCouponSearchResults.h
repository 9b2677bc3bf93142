#pragma once
// frmRecipeCouponSearchResults, "Search Results": runs the recipe-coupon search and lists, for
// every chosen recipe and ingredient, the coupons whose product contains the ingredient's item;
// a row's recipe can be added to a shopping list.
#include <QDialog>
#include <QString>

class ImageList;
class KeyedList;
class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QToolBar;

class frmRecipeCouponSearchResults : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeCouponSearchResults(QWidget* parent = nullptr);
    ~frmRecipeCouponSearchResults() override;

    // The open results window, or nullptr.
    static frmRecipeCouponSearchResults* OpenInstance();
    // Shows the window (a new one, or the open one, whose rows stay) and searches the chosen
    // recipes; with days above 0 only the coupons whose day falls within the days from today.
    // Returns when the search is over; with nothing found the window closes after "No Matches".
    static void GetSearchResults(bool favoritesOnly, bool limitUseCount, int minUseCount, int days);

    QToolBar* tbrMain = nullptr;
    KeyedList* lvSearchResults = nullptr;
    QStatusBar* sbMain = nullptr;
    QLabel* Panel1 = nullptr;
    QProgressBar* pbSearchProgress = nullptr;
    QMenu* mnuPopup = nullptr;

    void lvSearchResults_ItemClick();
    void tbrMain_ButtonClick(const QString& key);
    void AddRecipeToShoppingList();

private:
    void search(bool favoritesOnly, bool limitUseCount, int minUseCount, int days);
    void setRowButtons(bool on);
    ImageList* imlIcons = nullptr;
};
