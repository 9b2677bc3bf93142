/*
 * Window that lists saved meals in a tree and marks their days bold in a calendar. Dated meals
 * stand at the top level, undated ones under a single node made for them. The constructor takes
 * the category to list from a static text, builds the widgets and calls LoadMeals() last, because
 * the fill uses the tree, its icons and the calendar. The tags set during the fill later tell the
 * pop-up menu whether a meal or a course line is selected.
 */
#include "frmMeals.h"

#include "modMealPlanner.h"

#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QColor Grey(100, 100, 100);

// A null value becomes an empty text, so a course that was never set counts as blank in
// LoadMeals().
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// Only blanks (or nothing): read in place, without a trimmed copy.
bool blank(const QString& s) {
    // all_of() is true for an empty range, which covers the empty text. Only the space character
    // counts, so a text holding a tab is not blank.
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}
}  // namespace

// Carries the category into the next window, as Show() is given nothing but an owner.
QString& frmMeals::pendingCategory() {
    static QString category;
    return category;
}

frmMeals::frmMeals(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmMeals"));
    setWindowTitle(QStringLiteral("All Meals"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Each opening lists the category set for it, the next one all meals again.
    m_category = pendingCategory();
    pendingCategory().clear();

    modIcons::Picture(QStringLiteral("Recipe"));  // makes the pictures' resources available
    imlIcons = new ImageList(this);
    imlIcons->setObjectName(QStringLiteral("imlIcons"));
    imlIcons->Add(QString(), modIcons::Picture(QStringLiteral("Calendar")));
    imlIcons->Add(QStringLiteral("CheapMeal"), modIcons::Picture(QStringLiteral("CheapMeal")));
    imlIcons->Add(QStringLiteral("DatedMeal"), modIcons::Picture(QStringLiteral("Calendar")));
    imlIcons->Add(QStringLiteral("ExpiredMeal"), modIcons::Picture(QStringLiteral("Reminder")));
    imlIcons->Add(QStringLiteral("PendingExpire"), modIcons::Picture(QStringLiteral("Info")));
    imlIcons->Add(QStringLiteral("FavoriteMeal"), modIcons::Picture(QStringLiteral("Favorite")));
    imlIcons->Add(QStringLiteral("GenericMeal"), QIcon(QStringLiteral(":/icons/own/meal.svg")));
    imlIcons->Add(QStringLiteral("MealItem"), modIcons::Picture(QStringLiteral("Recipe")));

    Label1 = new QLabel(QStringLiteral(" Meal Listings"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    tvMeals = new KeyedTree(this);
    tvMeals->setObjectName(QStringLiteral("tvMeals"));
    tvMeals->SetImageList(imlIcons);
    lblNoData = new QLabel(QStringLiteral("No Information to Display"), this);
    lblNoData->setObjectName(QStringLiteral("lblNoData"));
    lblNoData->setAlignment(Qt::AlignCenter);
    lblNoData->hide();
    frFilterArea = new QGroupBox(QStringLiteral("Filter Meals"), this);
    frFilterArea->setObjectName(QStringLiteral("frFilterArea"));
    mvCalendar = new QCalendarWidget(frFilterArea);
    mvCalendar->setObjectName(QStringLiteral("mvCalendar"));
    cmdApplyFilter = new QPushButton(QStringLiteral("&Apply Filter"), frFilterArea);
    cmdApplyFilter->setObjectName(QStringLiteral("cmdApplyFilter"));
    cmdApplyFilter->setToolTip(QStringLiteral("Apply the Filter"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Close Form"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    auto* filter = new QVBoxLayout(frFilterArea);
    filter->addWidget(mvCalendar);
    filter->addWidget(cmdApplyFilter, 0, Qt::AlignRight);
    filter->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(tvMeals, 1, 0, 2, 1);
    // Takes the same grid cells as the tree; LoadMeals() hides the one and shows the other when
    // there are no meals.
    layout->addWidget(lblNoData, 1, 0, 2, 1);
    layout->addWidget(frFilterArea, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    resize(720, 460);

    mnuMealPopUp = new QMenu(this);
    mnuMealPopUp->setObjectName(QStringLiteral("mnuMealPopUp"));
    // The object name is what MenuItem() searches for, and tvMeals_MouseUp() uses the result
    // without a null test. A name changed here has to change there too.
    auto item = [](QMenu* menu, const char* name, const char* caption) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    item(mnuMealPopUp, "mnuEditMeal", "Edit Meal");
    item(mnuMealPopUp, "mnuRenameMeal", "Rename Meal");
    item(mnuMealPopUp, "mnuDeleteMeal", "Delete Meal");
    mnuMealPopUp->addSeparator();
    item(mnuMealPopUp, "mnuDisplayRecipe", "Display Recipe");
    item(mnuMealPopUp, "mnuRemoveRecipie", "Remove Recipie");
    mnuMealPopUp->addSeparator();
    QMenu* lists = mnuMealPopUp->addMenu(QStringLiteral("Shopping Lists"));
    lists->setObjectName(QStringLiteral("mnuMakeShoppingListsMenu"));
    // The entry that opens the submenu is an action of its own; its separate name lets the whole
    // submenu be switched on and off.
    lists->menuAction()->setObjectName(QStringLiteral("mnuMakeShoppingLists"));
    item(lists, "mnuAddToList", "Append existing list");
    item(lists, "mnuStartNewList", "Start new list");
    lists->addSeparator();
    item(lists, "mnuPrintListImmediately", "Print List Immediately");

    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(tvMeals, &KeyedTree::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) {
        tvMeals_MouseUp(b, tvMeals->viewport()->mapToGlobal(pos));
    });

    LoadMeals();
}

frmMeals::~frmMeals() = default;

// Builds a new window on each call. It deletes itself on closing, so the returned pointer is good
// only while the window is open.
frmMeals* frmMeals::Show(QWidget* owner) {
    auto* w = new frmMeals(owner ? owner : modMainWindow::Window());
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, owner ? owner : modMainWindow::Window());
    return w;
}

frmMeals* frmMeals::ViewCurrent(QWidget* owner) {
    MsgBox(QStringLiteral("This feature is still in development!"), vbOKOnly + vbInformation,
           QStringLiteral("Coming Soon"));
    pendingCategory().clear();
    return Show(owner);
}

// findChild() searches all levels, so it also reaches the actions owned by the pop-up and its
// submenu. An unknown name gives null.
QAction* frmMeals::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

namespace {
// Picks the icon key for a meal. daysTo() is positive when the day lies before today: 9 May seen
// on 10 May gives 1 and counts as expired, while 10 May itself gives 0 and lets the favorite flag
// decide. Expiry goes ahead of the flag, and a meal without a valid day ignores it.
QString dayImage(const QDate& day, bool favorite, const QDate& today) {
    if (!day.isValid()) return QStringLiteral("GenericMeal");
    if (day.daysTo(today) > 0) return QStringLiteral("ExpiredMeal");
    return favorite ? QStringLiteral("FavoriteMeal") : QStringLiteral("GenericMeal");
}
}  // namespace

// Answers for a single meal and so reads the current date itself; LoadMeals() calls dayImage()
// directly with a day it has already parsed.
QString frmMeals::MealNodeImage(const QString& dates, bool favorite) {
    return dayImage(vb::ParseDate(dates), favorite, QDate::currentDate());
}

void frmMeals::LoadMeals() {
    auto& nodes = tvMeals->Nodes();
    tvMeals->SetRedraw(false);
    // The lines are grey, the tree's own colour; the meals are set black one by one.
    QPalette palette = tvMeals->palette();
    palette.setColor(QPalette::Text, Grey);
    tvMeals->setPalette(palette);
    bool any = false;
    try {
        // Added before the meals are read, so an undated meal has its parent ready wherever it
        // comes in the order.
        TreeNode* notDated = nodes.Add(nullptr, tvwLast, QStringLiteral("NotDated"), QStringLiteral("Not Dated"),
                                       QStringLiteral("GenericMeal"));
        notDated->SetTag(QStringLiteral("Meal"));
        notDated->SetBold(true);
        notDated->SetForeColor(Qt::black);
        const auto meals = modMealPlanner::SavedMeals(m_category);
        // An estimate of four nodes a meal plus the one above: ten meals reserve 41. A dated meal
        // with all six courses makes seven.
        nodes.Reserve(int(meals.size()) * 4 + 1);
        // Starts as a null date, which differs from any valid day, so the first dated meal writes
        // its text and marks the calendar.
        QDate lastDay;
        QString dayText;
        QFont boldFont = tvMeals->font();
        boldFont.setBold(true);
        QTextCharFormat boldDay;
        boldDay.setFontWeight(QFont::Bold);
        const QDate today = QDate::currentDate();  // one day for the whole fill
        for (const auto& m : meals) {
            any = true;
            const QString id = QString::number(m.id);
            const QDate day = vb::ParseDate(m.dates);
            TreeNode* mealNode = nullptr;
            TreeNode* lineParent = nullptr;
            const QString image = dayImage(day, m.favorite, today);
            if (day.isValid()) {
                // Meals that share a day each get a node; the later ones are keyed by day and ID.
                const QString key = nodes.Exists(m.dates) ? m.dates + id + QStringLiteral("ID") : m.dates;
                // Days repeat in day order: each is written out once.
                if (day != lastDay) dayText = day.toString(QStringLiteral("dddd, MMM d yyyy"));
                // With meals 7 and 9 on one day, in that order, the first is keyed by the date
                // text alone and the second by the date text followed by 9ID. Both show the same
                // day text.
                mealNode = nodes.Add(nullptr, tvwLast, key, dayText, image);
                // Must run before lastDay moves on, or the test would fail for each day and
                // nothing would be marked. Meals out of day order would only repeat the work.
                if (day != lastDay) mvCalendar->setDateTextFormat(day, boldDay);
                lastDay = day;
                lineParent = mealNode;
            } else {
                mealNode = nodes.Add(notDated, tvwChild, id + QStringLiteral("ID"), m.name, image);
                // The courses of an undated meal follow its node as siblings and not as children;
                // only the combined line for Any hangs from the meal itself.
                lineParent = notDated;
            }
            mealNode->SetForeColor(Qt::black);
            mealNode->setFont(0, boldFont);
            mealNode->SetTag(QStringLiteral("Meal") + id);
            // A meal of this kind gets one combined line, in which missing courses simply stay
            // empty, and the continue below skips the separate course lines.
            if (m.meal == QLatin1String("Any")) {
                TreeNode* line = nodes.Add(mealNode, tvwChild, QStringLiteral("X") + id + QStringLiteral("ID"),
                                           QStringLiteral("Appetizer ") + text(m.appetizer) +
                                               QStringLiteral("; Main Course ") + text(m.mainCourse) +
                                               QStringLiteral("; Desert ") + text(m.desert));
                line->SetTag(id);
                mealNode->SetExpanded(true);
                // A dated meal stands at the top level and has no parent; an undated one is
                // visible only if its parent is open too.
                if (mealNode->Parent()) mealNode->Parent()->SetExpanded(true);
                continue;
            }
            // The prefix keeps the keys of one meal's lines apart, as they share the ID: for meal
            // 12 the three sides become S112ID, S212ID and S312ID although their labels are equal.
            // The values are references into m, so the table must not outlive this pass of the
            // loop.
            const struct {
                const char* prefix;
                const char* label;
                const QVariant& value;
            } courses[] = {{"AP", "Appetizer: ", m.appetizer},   {"MC", "Main Course: ", m.mainCourse},
                           {"S1", "Side: ", m.sideDishOne},      {"S2", "Side: ", m.sideDishTwo},
                           {"S3", "Side: ", m.sideDishThree},    {"DS", "Desert: ", m.desert}};
            for (const auto& c : courses) {
                // A course cleared to a blank holds no recipe either.
                const QString course = text(c.value);
                if (blank(course)) continue;
                TreeNode* line = nodes.Add(lineParent, tvwChild, QLatin1String(c.prefix) + id + QStringLiteral("ID"),
                                           QLatin1String(c.label) + course, QStringLiteral("MealItem"));
                line->SetTag(id);
                // Done only after a line has been added, so a dated meal with nothing but blank
                // courses is not expanded.
                if (!lineParent->Expanded()) lineParent->SetExpanded(true);
            }
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMeals.LoadMeals"));
    }
    // Stands after the catch, so that a reported error does not leave the tree with redrawing
    // switched off.
    tvMeals->SetRedraw(true);
    // The flag is set by meals alone. Counting nodes would not do, because the node for undated
    // meals is there even when no meal was found.
    if (!any) {
        tvMeals->hide();
        lblNoData->setGeometry(tvMeals->geometry());
        lblNoData->show();
        frFilterArea->setEnabled(false);
        cmdApplyFilter->setEnabled(false);
    }
    tvMeals->horizontalScrollBar()->setValue(tvMeals->horizontalScrollBar()->minimum());
}

void frmMeals::cmdClose_Click() { modWindowEffects::CloseForm(this); }

void frmMeals::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }

// With show false the entries are still enabled or disabled for the selected node, but no menu
// opens.
void frmMeals::tvMeals_MouseUp(Qt::MouseButton button, const QPoint& globalPos, bool show) {
    if (button != Qt::RightButton) return;
    TreeNode* node = tvMeals->SelectedItem();
    if (!node) return;
    // A meal's tag such as Meal12 contains the word, while a course line's tag is the bare 12. The
    // two groups of entries below are therefore enabled in opposition: one for meals, the other
    // for courses.
    const bool meal = node->Tag().contains(QLatin1String("Meal"));
    for (const char* name : {"mnuEditMeal", "mnuAddToList", "mnuMakeShoppingLists", "mnuPrintListImmediately",
                             "mnuRenameMeal", "mnuStartNewList", "mnuDeleteMeal"})
        MenuItem(QLatin1String(name))->setEnabled(meal);
    for (const char* name : {"mnuDisplayRecipe", "mnuRemoveRecipie"}) MenuItem(QLatin1String(name))->setEnabled(!meal);
    if (show) mnuMealPopUp->popup(globalPos);
}
