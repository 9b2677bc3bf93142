#pragma once
// frmItemNutrition, "Find Item Nutrition": finds food items by a part of their name and shows
// each as a branch whose leaves are its nutrient values.
#include <QWidget>

class KeyedTree;
class QComboBox;
class QLabel;
class QPushButton;

class frmItemNutrition : public QWidget {
    Q_OBJECT
public:
    explicit frmItemNutrition(QWidget* parent = nullptr);

    // Opens the finder, modeless and owned by the main window, with the opening effect.
    static frmItemNutrition* ShowFinder();

    // Window heights, in twips: the search row alone, and with the results.
    static constexpr int SmallHeight = 1716;
    static constexpr int LargeHeight = 6420;
    // A value leaf: the column name with blanks for "_", padded to 26, " : " and the value.
    static QString LeafText(const QString& column, const QString& value);

    QComboBox* cboItemList = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDisplayComparasons = nullptr;
    KeyedTree* tvNutrition = nullptr;
    QLabel* lblReturnCount = nullptr;

    void cmdFind_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cboItemList_Change();
    void SetHeightTwips(int twips);

    QWidget* m_results = nullptr;
    bool m_changing = false;
};
