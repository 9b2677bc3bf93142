// The meal calendar calMeals and the meal list tvMealList, which shares its place with the
// current shopping list.
#include "frmMain.h"

#include "lists/modShopListFill.h"
#include "core/clsRegistry.h"
#include "meals/clsMeal.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "platform/views/keyeddrag.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/views/offviewnodes.h"
#include "platform/base/vb.h"
#include "recipes/clsRecipies.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QBrush>
#include <QCalendarWidget>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QTableView>
#include <QTextCharFormat>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QColor Grey(100, 100, 100);

// Runs one step of the meal-list fill; a step that fails is skipped and the fill goes on.
template <typename Fn>
void step(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception&) {
        // One unreadable meal or course leaves its node out; the rest of the list still shows.
    }
}

}  // namespace

// ---------------------------------------------------------------- calendar

QWidget* frmMain::calMealsDayGrid() const {
    auto* view = calMeals->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    return view ? view->viewport() : nullptr;
}

QDate frmMain::calMeals_HitTest(const QPoint& viewportPos) const {
    auto* view = calMeals->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!view) return QDate();
    const QModelIndex index = view->indexAt(viewportPos);
    if (!index.isValid()) return QDate();
    // The grid's layout as the calendar draws it: an optional header row (day names) and an
    // optional header column (week numbers), then six weeks. The month's first day sits in the
    // first week unless it falls on the first column, when a whole week of the month before
    // comes first.
    const QAbstractItemModel* model = view->model();
    const int firstRow = model->rowCount() - 6;
    const int firstColumn = model->columnCount() - 7;
    int row = index.row();
    const int column = index.column();
    if (row < firstRow || column < firstColumn) return QDate();
    const QDate first(calMeals->yearShown(), calMeals->monthShown(), 1);
    int firstDayColumn = first.dayOfWeek() - int(calMeals->firstDayOfWeek());
    if (firstDayColumn < 0) firstDayColumn += 7;
    if (firstDayColumn < 1) row -= 1;
    return first.addDays(7 * (row - firstRow) + (column - firstColumn) - firstDayColumn);
}

bool frmMain::calMeals_DayBold(const QDate& day) const {
    return calMeals->dateTextFormat(day).fontWeight() >= QFont::Bold;
}

void frmMain::calMeals_SetDayBold(const QDate& day) {
    QTextCharFormat format = calMeals->dateTextFormat(day);
    format.setFontWeight(QFont::Bold);
    calMeals->setDateTextFormat(day, format);
}

void frmMain::ShowPlannedDays() {
    QList<QDate> planned;
    try {
        planned = clsMeal::PlannedDays();
    } catch (const std::exception&) {
        return;  // the calendar keeps what it showed; the meals themselves are stored
    }
    // Days no longer planned lose their bold, as at a start-up; only the weight is touched.
    const QMap<QDate, QTextCharFormat> formats = calMeals->dateTextFormat();
    for (auto it = formats.cbegin(); it != formats.cend(); ++it) {
        if (it.value().fontWeight() < QFont::Bold) continue;
        QTextCharFormat format = it.value();
        format.clearProperty(QTextFormat::FontWeight);
        calMeals->setDateTextFormat(it.key(), format);
    }
    const QDate earliest = calMeals->minimumDate();
    const QDate latest = calMeals->maximumDate();
    for (const QDate& day : planned)
        if (day >= earliest && day <= latest) calMeals_SetDayBold(day);
    calMeals->update();
}

void frmMain::calMeals_DragDrop(const DragPayload& payload, const QPoint& viewportPos) {
    // A failing step ends the drop; what was written before it stays.
    ErrorReport::Run(QStringLiteral("frmMain.calMeals_OLEDragDrop"), [&] {
        if (payload.source != QLatin1String("tvRecipes")) return;
        QDate day = calMeals->selectedDate();
        if (const QDate hit = calMeals_HitTest(viewportPos); hit.isValid()) day = hit;

        if (QDate::currentDate().daysTo(day) < 0) {
            MsgBox(QStringLiteral("This date is before today and cannot be added, Please reselect."),
                   vbExclamation + vbOKOnly, QStringLiteral("Select Again"));
            return;
        }
        const QString longDay = day.toString(QStringLiteral("dddd, MMM d yyyy"));
        modGlobals::MsgResult = MsgBox(QStringLiteral("Do you wish to add ") + DraggedRecipe +
                                           QStringLiteral(" as a meal on ") + longDay + QStringLiteral(" ?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Add Meal?"));
        if (modGlobals::MsgResult != vbYes) return;

        clsMeal meal;
        if (meal.DateTaken(day)) {
            MsgBox(QStringLiteral("A meal is already planned for ") + longDay + QStringLiteral(", so ") + DraggedRecipe +
                       QStringLiteral(" was not added."),
                   vbInformation + vbOKOnly, QStringLiteral("Add Meal?"));
            return;
        }
        // A dinner of that day named after the recipe, the recipe as its main course.
        meal.setName(DraggedRecipe);
        meal.setMeal(QStringLiteral("Dinner"));
        meal.setCategory(QStringLiteral("None"));
        meal.setDates(vb::IsoDate(day));
        meal.setMainCourse(DraggedRecipe);
        if (!meal.AddNew()) return;

        clsRecipies recipes;
        recipes.UpdateTimesUsed(DraggedRecipe);
        calMeals_SetDayBold(day);
        calMeals->update();

        modGlobals::MsgResult = MsgBox(QStringLiteral("Do you wish to add ") + DraggedRecipe +
                                           QStringLiteral(" to the current shopping list?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Add to Shoppinglist"));
        if (modGlobals::MsgResult == vbYes) {
            QString list = modGlobals::Registry().CurrentShoppingList();
            modShopListFill::GenerateList(DraggedRecipe, list);
            recipes.UpdateTimesUsed(DraggedRecipe);
            lvCurrentList->ListItems().Clear();
            LoadShoppingList();
            lvCurrentList->Refresh();
        }
        DraggedRecipe.clear();
    });
}

// ---------------------------------------------------------------- meal list

void frmMain::LoadMealList() {
    // The start-up upkeep of past meals comes first; its failures do not stop the list.
    step([] {
        clsMeal meal;
        meal.AuditMeals();
    });

    clsMeal meals;
    meals.OpenAll();
    if (meals.dbEOF() && !isVisible()) {
        meals.CloseDB();
        return;
    }
    if (tvMealList->Nodes().Count() > 0) tvMealList->Nodes().Clear();
    const QDate earliest = calMeals->minimumDate();
    const QDate latest = calMeals->maximumDate();

    // Shared by every node, so that no node carries a brush or font of its own.
    const QBrush black(Qt::black), grey(Grey);
    QFont bold = tvMealList->font();
    bold.setBold(true);
    tvMealList->SetRedraw(false);
    // The courses of each meal are made when its node is first opened or read: thousands of
    // meals do not make all their courses at every start. What they are made of is read here.
    struct Courses {
        QString id;
        std::optional<QString> appetizer, main, desert;  // none: no node
        std::array<std::optional<QString>, 3> sides;  // under the main course
    };
    auto courses = std::make_shared<std::vector<Courses>>();
    std::vector<TreeNodeCollection::HeldChild> held;
    // The meal nodes are made out of the view and go into it in one step at the end.
    OffViewNodes offView(tvMealList);
    for (; !meals.dbEOF(); meals.MoveNext()) {
        QString id, name;
        step([&] {
            id = QString::number(meals.ID());
            name = meals.Name();
        });
        if (id.isEmpty()) continue;

        // Meals of one name share one meal node.
        TreeNode* meal = nullptr;
        step([&] {
            meal = tvMealList->Nodes().TryItem(name);
            if (!meal) {
                meal = tvMealList->Nodes().Add(offView.holder(), tvwChild, name, name);
                meal->SetTag(QStringLiteral("Meal"));
                meal->setForeground(0, black);
                meal->setFont(0, bold);
            }
        });
        if (!meal) continue;

        // A course whose column cannot be read, or is Null where a text is wanted, has no node.
        auto course = [&](const QString& column, bool nullText) {
            std::optional<QString> text;
            step([&] {
                const QVariant value = meals.Column(column);
                if (value.isNull() && !nullText) return;
                text = vb::TextOrEmpty(value);
            });
            return text;
        };
        Courses c{id, course(QStringLiteral("Appetizer"), false), course(QStringLiteral("MainCourse"), false), {}, {}};
        if (c.main)
            c.sides = {course(QStringLiteral("SideDishOne"), true), course(QStringLiteral("SideDishTwo"), true),
                       course(QStringLiteral("SideDishThree"), true)};
        c.desert = course(QStringLiteral("Desert"), false);
        const int at = int(courses->size()) * 3;
        if (c.appetizer) held.push_back({meal, at});
        if (c.main) held.push_back({meal, at + 1});
        if (c.desert) held.push_back({meal, at + 2});
        courses->push_back(std::move(c));

        step([&] {
            const QDate day = vb::ParseDate(vb::TextOrEmpty(meals.Column(QStringLiteral("Dates"))));
            if (day.isValid() && earliest.daysTo(day) > 0 && day.daysTo(latest) > 0) calMeals_SetDayBold(day);
        });
    }
    // Keyed by the meal's ID and the course; the appetizer grey, the sides under the main course.
    step([&] {
        tvMealList->Nodes().Defer(std::move(held), [courses, grey](const TreeNode*, int source) {
            const Courses& c = courses->at(size_t(source / 3));
            const QString tag = QStringLiteral("Recipie");
            switch (source % 3) {
            case 0: return TreeNodeCollection::HeldNode{c.id + QStringLiteral("App"), *c.appetizer, {}, tag, grey, {}};
            case 1: {
                TreeNodeCollection::HeldNode main{c.id + QStringLiteral("Main"), *c.main, {}, tag, {}, {}};
                const std::array<QString, 3> suffixes{QStringLiteral("SideOne"), QStringLiteral("SideTwo"),
                                                      QStringLiteral("SideThree")};
                for (size_t k = 0; k < 3; ++k)
                    if (c.sides[k]) main.children.push_back({c.id + suffixes[k], *c.sides[k], {}, tag, {}, {}});
                return main;
            }
            default: return TreeNodeCollection::HeldNode{c.id + QStringLiteral("Desert"), *c.desert, {}, tag, {}, {}};
            }
        });
    });
    offView.Finish();
    tvMealList->SetRedraw(true);
    meals.CloseDB();
}

void frmMain::tvMealList_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (button != Qt::RightButton) return;
    ShowShopListAndMealsPopup(tvMealList->viewport()->mapToGlobal(pos));
}

void frmMain::mnuSAMShoppingList_Click() {
    ShoppingListShown = true;
    Menu(QStringLiteral("mnuEditShopList"))->menuAction()->setEnabled(true);
    Menu(QStringLiteral("mnuEditMealList"))->menuAction()->setEnabled(false);
    lblListHeader->setText(QStringLiteral(" Current Shopping List"));
    if (tvMealList->isVisible()) tvMealList->hide();
}

void frmMain::mnuSAMMealListing_Click() {
    ShoppingListShown = false;
    Menu(QStringLiteral("mnuEditMealList"))->menuAction()->setEnabled(true);
    Menu(QStringLiteral("mnuEditShopList"))->menuAction()->setEnabled(false);
    lblListHeader->setText(QStringLiteral(" Current Meal Listing"));
    // The meal list covers the shopping list in the place the layout gave the shared pane.
    tvMealList->setGeometry(CurrentListPlace.isValid() ? CurrentListPlace : lvCurrentList->geometry());
    tvMealList->show();
    tvMealList->raise();
}

void frmMain::mnuSAMPrintShopList_Click() {}
void frmMain::mnuSAMDelShopList_Click() {}
void frmMain::mnuSAMFindListItem_Click() {}
