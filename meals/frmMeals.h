#pragma once
// "All Meals": the saved meals as a tree. Every meal with a day is a node showing that day;
// the meals without one hang under "Not Dated"; their courses are grey lines. The month view
// shows the days that carry a meal in bold. The window only reads the database.
#include <QString>
#include <QWidget>

class ImageList;
class KeyedTree;
class QAction;
class QCalendarWidget;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class TreeNode;

class frmMeals : public QWidget {
    Q_OBJECT
public:
    explicit frmMeals(QWidget* parent = nullptr);
    ~frmMeals() override;

    // The category whose meals the next opening lists ("" for every meal); read once, when
    // the window loads, and forgotten then.
    static void MealCategory(const QString& category) { pendingCategory() = category; }
    // Opens the browser modeless over owner, with the opening effect.
    static frmMeals* Show(QWidget* owner);
    // The Meals menu's View Current: says the view is still being built, then lists every meal.
    static frmMeals* ViewCurrent(QWidget* owner);

    // The image key of a meal node.
    static QString MealNodeImage(const QString& dates, bool favorite);

    QLabel* Label1 = nullptr;
    KeyedTree* tvMeals = nullptr;
    QLabel* lblNoData = nullptr;
    QGroupBox* frFilterArea = nullptr;
    QCalendarWidget* mvCalendar = nullptr;
    QPushButton* cmdApplyFilter = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    ImageList* imlIcons = nullptr;
    QMenu* mnuMealPopUp = nullptr;

    QString Category() const { return m_category; }
    QAction* MenuItem(const QString& name) const;

    void LoadMeals();
    void cmdClose_Click();
    void cmdHelp_Click();
    // Sets the pop-up's items for the selected node; with show, opens it at globalPos.
    void tvMeals_MouseUp(Qt::MouseButton button, const QPoint& globalPos = QPoint(), bool show = true);

private:
    static QString& pendingCategory();
    QString m_category;
};
