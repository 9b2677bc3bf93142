/*
 * Lets the user sort recipe categories into three course lists and writes the difference back.
 * Form_Load fills the lists from storage and keeps the stored rows in m_loaded, which is the
 * baseline for everything that follows. Moves change just the list widgets and push onto UndoList
 * and m_undoFrom, two parallel stacks that must grow and shrink together. SaveMappings then
 * compares three states, the rows as loaded, the lists as they stand and the rows stored at that
 * moment, and turns the result into row edits and additions. Mouse and drag events reach the lists
 * through eventFilter, which watches their viewports.
 */
#include "frmRecCourses.h"

#include "browse/frmRecipeList.h"
#include "clsCourses.h"
#include "clsRecCategory.h"
#include "ui/modRecipeWindows.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyeddrag.h"
#include "platform/windows/msgbox.h"
#include "core/clsRegistry.h"
#include "ui/frmPleaseWait.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int HelpTopic = 1010;

// Copies the texts out, so the caller may clear or change the list afterwards. An empty list gives
// an empty result.
QStringList entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// The selected entries, top to bottom.
QList<QListWidgetItem*> selectedInOrder(const QListWidget* list) {
    // Walks the rows instead of using selectedItems(), whose order Qt does not promise, so
    // categories moved together keep their relative order in the target list.
    QList<QListWidgetItem*> out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) out << list->item(i);
    return out;
}

// The QPointer turns null by itself when the window is destroyed, by its parent for instance, so
// ShowWindow can tell a live window from a deleted one and build a new one when needed.
QPointer<frmRecCourses>& sharedWindow() {
    static QPointer<frmRecCourses> window;
    return window;
}

}  // namespace

frmRecCourses::frmRecCourses(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecCourses"));
    setWindowTitle(QStringLiteral("Meal Courses"));
    setModal(false);

    // Header band with its picture and the explanation.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // A plain child widget does not paint its palette's Window colour unless this is on; without
    // it the band colour set below would not show.
    Picture1->setAutoFillBackground(true);
    QPalette band = Picture1->palette();
    band.setColor(QPalette::Window, band.color(QPalette::Base));
    Picture1->setPalette(band);
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    Label1 = new QLabel(
        QStringLiteral("To speed up the process of entering meals you can assign a particular category of recipe to "
                       "a meal's course. If the Recipe category is cakes, for example, you could assing it to the "
                       "'deserts' Course."),
        Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto* bandLayout = new QHBoxLayout(Picture1);
    bandLayout->addWidget(Image1, 0, Qt::AlignTop);
    bandLayout->addWidget(Label1, 1);

    auto list = [this](QWidget* parent, const char* name, const QString& tip) {
        auto* l = new QListWidget(parent);
        l->setObjectName(QLatin1String(name));
        l->setToolTip(tip);
        // Item views receive mouse and drag events on their viewport, not on the list widget
        // itself. The filter has to sit there, and courseListOf compares against the viewport for
        // the same reason.
        l->viewport()->installEventFilter(this);
        return l;
    };
    auto button = [this](QWidget* parent, const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QLatin1String(name));
        if (!tip.isEmpty()) b->setToolTip(tip);
        // Push buttons in a QDialog are auto-default, so pressing Enter in a list could click one
        // of them. Turning it off leaves Enter without such a side effect.
        b->setAutoDefault(false);
        return b;
    };
    auto frame = [](QWidget* parent, const char* name, const QString& caption) {
        auto* f = new QGroupBox(caption, parent);
        f->setObjectName(QLatin1String(name));
        return f;
    };

    Frame1 = frame(this, "Frame1", QStringLiteral("Unassigned Categories"));
    lsCategories = list(Frame1, "lsCategories", QStringLiteral("Select the Categories to  assign courses"));
    // Several categories can be assigned in one go. The course lists keep Qt's default of single
    // selection, which is why MoveBack handles one entry.
    lsCategories->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(Frame1))->addWidget(lsCategories);

    const QString backTip = QStringLiteral("Double click on item to move it to the left");
    Frame2 = frame(this, "Frame2", QStringLiteral("Courses"));
    Frame3 = frame(Frame2, "Frame3", QStringLiteral("Appetizers"));
    lsAppetizers = list(Frame3, "lsAppetizers", backTip);
    (new QVBoxLayout(Frame3))->addWidget(lsAppetizers);
    Frame4 = frame(Frame2, "Frame4", QStringLiteral("Main Courses"));
    lsMainCourses = list(Frame4, "lsMainCourses", backTip);
    (new QVBoxLayout(Frame4))->addWidget(lsMainCourses);
    Frame5 = frame(Frame2, "Frame5", QStringLiteral("Deserts"));
    lsDeserts = list(Frame5, "lsDeserts", backTip);
    // Deserts is the one list set up to take drops. The viewport needs the flag too, since that is
    // where the drag events arrive, and eventFilter tests for this same list.
    lsDeserts->setAcceptDrops(true);
    lsDeserts->viewport()->setAcceptDrops(true);
    (new QVBoxLayout(Frame5))->addWidget(lsDeserts);

    cmdAddAppetizer = button(Frame2, "cmdAddAppetizer", QStringLiteral("Add >>"),
                             QStringLiteral("Click to add selected to Appetizers"));
    cmdAddMainCourse = button(Frame2, "cmdAddMainCourse", QStringLiteral("Add >>"),
                              QStringLiteral("Click to add selected to Main Course"));
    cmdAddDeserts =
        button(Frame2, "cmdAddDeserts", QStringLiteral("Add >>"), QStringLiteral("Click to add selected to Deserts"));
    cmdResetAll = button(Frame2, "cmdResetAll", QStringLiteral("<<< Reset All   "), QString());

    auto* courses = new QGridLayout(Frame2);
    courses->addWidget(cmdAddAppetizer, 0, 0, Qt::AlignVCenter);
    courses->addWidget(Frame3, 0, 1);
    courses->addWidget(cmdAddMainCourse, 1, 0, Qt::AlignVCenter);
    courses->addWidget(Frame4, 1, 1);
    courses->addWidget(cmdAddDeserts, 2, 0, Qt::AlignVCenter);
    courses->addWidget(Frame5, 2, 1);
    courses->addWidget(cmdResetAll, 3, 1, Qt::AlignLeft);
    courses->setColumnStretch(1, 1);

    cmdHelp = button(this, "cmdHelp", QStringLiteral("&Help"), QString());
    cmdApply = button(this, "cmdApply", QStringLiteral("&Apply"), QString());
    cmdClose = button(this, "cmdClose", QStringLiteral("&Close"), QString());

    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame1, 2);
    middle->addWidget(Frame2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(600, 560);

    mnuPopup = new QMenu(QStringLiteral("PopupMenu"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    // Builds a menu entry. One given a key is also added to the window, with the shortcut valid
    // whenever this window is active; one without a key exists in the menu alone.
    auto item = [this](const char* name, const QString& caption, const QKeySequence& key = QKeySequence()) {
        QAction* a = mnuPopup->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);  // the keys work while the menu is closed
        }
        return a;
    };
    mnuAddToAppetizers = item("mnuAddToAppetizers", QStringLiteral("Add to Appetizers"), QKeySequence(Qt::Key_F1));
    mnuAddToMainCourses = item("mnuAddToMainCourses", QStringLiteral("Add to Main Courses"), QKeySequence(Qt::Key_F2));
    mnuAddToDeserts = item("mnuAddToDeserts", QStringLiteral("Add to Deserts"), QKeySequence(Qt::Key_F3));
    sep01 = mnuPopup->addSeparator();
    sep01->setObjectName(QStringLiteral("sep01"));
    mnuViewRecipes = item("mnuViewRecipes", QStringLiteral("View Recipes"));
    mnuDelete = item("mnuDelete", QStringLiteral("Delete "), QKeySequence(Qt::Key_Delete));
    mnuUndo = item("mnuUndo", QStringLiteral("Undo"));
    sep02 = mnuPopup->addSeparator();
    sep02->setObjectName(QStringLiteral("sep02"));
    mnuResetCategory = item("mnuResetCategory", QStringLiteral("Reset Category"));

    connect(cmdAddAppetizer, &QPushButton::clicked, this, &frmRecCourses::cmdAddAppetizer_Click);
    connect(cmdAddMainCourse, &QPushButton::clicked, this, &frmRecCourses::cmdAddMainCourse_Click);
    connect(cmdAddDeserts, &QPushButton::clicked, this, &frmRecCourses::cmdAddDeserts_Click);
    connect(mnuAddToAppetizers, &QAction::triggered, this, &frmRecCourses::cmdAddAppetizer_Click);
    connect(mnuAddToMainCourses, &QAction::triggered, this, &frmRecCourses::cmdAddMainCourse_Click);
    connect(mnuAddToDeserts, &QAction::triggered, this, &frmRecCourses::cmdAddDeserts_Click);
    connect(cmdResetAll, &QPushButton::clicked, this, &frmRecCourses::cmdResetAll_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRecCourses::cmdClose_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmRecCourses::cmdApply_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmRecCourses::cmdHelp_Click);
    connect(mnuViewRecipes, &QAction::triggered, this, &frmRecCourses::mnuViewRecipes_Click);
    connect(mnuUndo, &QAction::triggered, this, &frmRecCourses::mnuUndo_Click);
    connect(mnuResetCategory, &QAction::triggered, this, &frmRecCourses::mnuResetCategory_Click);
    // Delete over a course list takes its category off the course, as Reset Category does.
    connect(mnuDelete, &QAction::triggered, this, &frmRecCourses::mnuResetCategory_Click);

    // Comes last because loading clears and fills the list widgets, which must all exist by then.
    Form_Load();
}

frmRecCourses::~frmRecCourses() = default;

frmRecCourses* frmRecCourses::ShowWindow(QWidget* owner) {
    // Held by reference, so the assignment below updates the shared pointer itself and the next
    // call finds the same window.
    QPointer<frmRecCourses>& window = sharedWindow();
    if (!window) {
        window = new frmRecCourses(owner);
        window->setWindowFlag(Qt::Window);
    } else {
        // The constructor has already loaded a new window, so just a reused one is loaded here.
        // Unsaved moves still in its lists are replaced by what is stored.
        window->Form_Load();
    }
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, owner);
    window->raise();
    return window;
}

// ---------------------------------------------------------------- loading

void frmRecCourses::Form_Load() {
    // The baseline is emptied together with the lists because the two must describe the same rows.
    // If old rows stayed behind, SaveMappings would take them for categories the user had removed
    // from a course.
    m_loaded.clear();
    lsCategories->clear();
    lsAppetizers->clear();
    lsMainCourses->clear();
    lsDeserts->clear();
    LoadCategories();
    LoadCourses();
}

void frmRecCourses::LoadCategories() {
    ErrorReport::Run(QStringLiteral("frmRecCourses.LoadCategories"), [&] {
        // Both objects are created on demand because ReleaseRecords drops them when the window
        // closes or a save succeeds, while the window object itself can be opened again.
        if (!m_categories) m_categories = std::make_unique<clsRecCategory>();
        if (!m_courses) m_courses = std::make_unique<clsCourses>();
        m_categories->OpenAll();
        if (m_categories->RecordCount() > 0) {
            m_categories->MoveFirst();
            for (; !m_categories->dbEOF(); m_categories->MoveNext()) {
                const QString name = m_categories->Name();
                // A category that already has a mapping is kept out of the unassigned list;
                // LoadCourses shows the mapped ones, so an entry is not offered twice.
                if (!m_courses->IsMapped(name)) lsCategories->addItem(name);
            }
            m_categories->CloseDB();
        } else {
            MsgBox(QStringLiteral("There are no Items to sort, either enter in Recipes or Recipe Categories."),
                   vbExclamation);
        }
    });
}

void frmRecCourses::LoadCourses() {
    ErrorReport::Run(QStringLiteral("frmRecCourses.LoadCourses"), [&] {
        for (const LoadedRecord& row : clsCourses::ReadMappings()) {
            QListWidget* target = courseList(row.text(QStringLiteral("Course")));
            // A row whose course has no list here is neither shown nor kept in m_loaded. Since
            // edits are built from tracked rows, a save leaves such a row alone.
            if (!target) continue;
            target->addItem(row.text(QStringLiteral("Category")));
            m_loaded << row;
        }
    });
}

// Translates a stored course name into its list by exact comparison. Null means the window has no
// list for that course; LoadCourses and SaveMappings both use this as their filter, so they agree
// on which rows count.
QListWidget* frmRecCourses::courseList(const QString& course) const {
    return course == clsCourses::Appetizer    ? lsAppetizers
           : course == clsCourses::MainCourse ? lsMainCourses
           : course == clsCourses::Desert     ? lsDeserts
                                              : nullptr;
}

// ---------------------------------------------------------------- moving categories

void frmRecCourses::AddToCourse(QListWidget* target) {
    // The selection is collected before anything moves, because taking items out of the list while
    // walking it would shift the rows and skip entries.
    const QList<QListWidgetItem*> picked = selectedInOrder(lsCategories);
    if (picked.isEmpty()) {
        MsgBox(QStringLiteral("You must first select an Item before moving it."), vbExclamation);
        return;
    }
    MappingsReset = false;
    for (QListWidgetItem* item : picked) {
        target->addItem(item->text());
        // One undo step per category, not per click: moving three categories at once takes three
        // undos to reverse. The name and its source list are pushed as a pair.
        UndoList << item->text();
        m_undoFrom << lsCategories;
        // takeItem hands ownership to the caller, so the item must be deleted here. Its text has
        // to be read before this line.
        delete lsCategories->takeItem(lsCategories->row(item));
    }
}

void frmRecCourses::cmdAddAppetizer_Click() { AddToCourse(lsAppetizers); }
void frmRecCourses::cmdAddMainCourse_Click() { AddToCourse(lsMainCourses); }
void frmRecCourses::cmdAddDeserts_Click() { AddToCourse(lsDeserts); }

// Returns the first selected entry of a course list to the end of the unassigned list and records
// the move, so Undo can reverse it. Nothing selected means nothing happens and no message, unlike
// AddToCourse.
void frmRecCourses::MoveBack(QListWidget* courseList) {
    const QList<QListWidgetItem*> picked = selectedInOrder(courseList);
    if (picked.isEmpty()) return;
    QListWidgetItem* item = picked.first();
    lsCategories->addItem(item->text());
    UndoList << item->text();
    m_undoFrom << courseList;
    delete courseList->takeItem(courseList->row(item));
}

void frmRecCourses::lsCategories_DblClick() {
    if (QListWidgetItem* item = lsCategories->currentItem()) frmRecipeList::LoadByCategory(item->text());
}

void frmRecCourses::lsDeserts_DragDrop(const QString& text) {
    if (!text.isEmpty()) lsDeserts->addItem(text);
}

void frmRecCourses::cmdResetAll_Click() {
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("This will reset all of the Category/Course mappings, Are you sure?"),
               vbOKCancel + vbQuestion + vbDefaultButton1, QStringLiteral("Confirm"));
    if (modGlobals::MsgResult == vbOK) {
        for (QListWidget* list : {lsAppetizers, lsMainCourses, lsDeserts}) {
            // The names must be copied across before clear() destroys the items that hold them.
            lsCategories->addItems(entries(list));
            list->clear();
        }
    }
    MappingsReset = true;
}

// Reverses the latest recorded move. For Cakes moved from the unassigned list to Deserts, the
// source popped is lsCategories; the search skips it, finds Cakes in lsDeserts, deletes it there
// and appends it to lsCategories. The entry returns to the end of the list, not to its former row.
// If no other list holds the name, the step is used up and the lists stay as they are.
void frmRecCourses::mnuUndo_Click() {
    if (UndoList.isEmpty() || m_undoFrom.isEmpty()) return;
    const QString name = UndoList.takeLast();
    QListWidget* from = m_undoFrom.takeLast();
    // The category is wherever the last move put it: any list other than the one it came from.
    for (QListWidget* list : {lsCategories, lsAppetizers, lsMainCourses, lsDeserts}) {
        if (list == from) continue;
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        if (found.isEmpty()) continue;
        // Moves append to the end, so with equal names in one list the last one is the most recent
        // arrival.
        delete list->takeItem(list->row(found.last()));
        from->addItem(name);
        return;
    }
}

void frmRecCourses::mnuResetCategory_Click() {
    // The course list in use: the one with the focus (the popup gives it to the list it opens over).
    auto* list = qobject_cast<QListWidget*>(focusWidget());
    if (list == lsAppetizers || list == lsMainCourses || list == lsDeserts) MoveBack(list);
}

// Takes the category from the focused list, or from the list the popup last opened over when the
// focus is elsewhere, such as on a button. Exceptions are caught here because they must not escape
// from a slot into Qt's event loop.
void frmRecCourses::mnuViewRecipes_Click() {
    try {
        QString text;
        if (auto* list = qobject_cast<QListWidget*>(focusWidget())) {
            if (QListWidgetItem* item = list->currentItem()) text = item->text();
        } else if (m_popupList && m_popupList->currentItem()) {
            text = m_popupList->currentItem()->text();
        }
        frmRecipeList::LoadByCategory(text);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Error"));
    }
}

// ---------------------------------------------------------------- popup and list events

void frmRecCourses::setupPopup(QListWidget* overList) {
    // Remembered for mnuViewRecipes_Click, which falls back on it when no list has the focus.
    m_popupList = overList;
    const bool unassigned = overList == lsCategories;
    mnuAddToAppetizers->setEnabled(unassigned);
    mnuAddToMainCourses->setEnabled(unassigned);
    mnuAddToDeserts->setEnabled(unassigned);
    mnuResetCategory->setEnabled(!unassigned);
    mnuUndo->setEnabled(!UndoList.isEmpty());
}

void frmRecCourses::ShowPopup(QListWidget* overList) {
    setupPopup(overList);
    // Must come before the menu opens: mnuResetCategory_Click and mnuViewRecipes_Click find their
    // list through focusWidget(), not through an argument.
    overList->setFocus();
    mnuPopup->popup(QCursor::pos());
}

// Maps a watched viewport back to its list. Despite its name it covers the unassigned list as
// well; null means the event belongs to some other object.
QListWidget* frmRecCourses::courseListOf(QObject* object) const {
    for (QListWidget* list : {lsCategories, lsAppetizers, lsMainCourses, lsDeserts})
        if (object == list->viewport()) return list;
    return nullptr;
}

// Returning true ends the event here, so the list's own handling does not run after it. Whatever
// is not handled goes on to QDialog.
bool frmRecCourses::eventFilter(QObject* watched, QEvent* event) {
    QListWidget* list = courseListOf(watched);
    if (!list) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The first click of the pair has already selected the entry under the pointer.
            if (list == lsCategories)
                lsCategories_DblClick();
            else
                MoveBack(list);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // Acts on the release, when the list has already handled the press and selected the entry
        // under the pointer, so the menu commands apply to that entry.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            ShowPopup(list);
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (list == lsDeserts) {
            // The enter and move events both derive from QDropEvent, so one cast serves both. Qt
            // asks again as the pointer moves, hence the same test for each.
            auto* e = static_cast<QDropEvent*>(event);
            const auto payload = KeyedDrag::Decode(e->mimeData());
            // Only one of the suite's items that names something can be dropped.
            if (payload && !payload->text.isEmpty())
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        break;
    case QEvent::Drop:
        if (list == lsDeserts) {
            auto* e = static_cast<QDropEvent*>(event);
            // The payload is decoded again because nothing is kept from the earlier drag events.
            const auto payload = KeyedDrag::Decode(e->mimeData());
            if (payload && !payload->text.isEmpty()) {
                lsDeserts_DragDrop(payload->text);
                e->acceptProposedAction();
            } else {
                e->ignore();
            }
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- closing and saving

void frmRecCourses::ReleaseRecords() {
    m_categories.reset();
    m_courses.reset();
}

void frmRecCourses::cmdClose_Click() {
    // Empty course lists normally mean there is nothing to save, so the window closes without
    // asking. After Reset All they are empty because the mapping was cleared, and MappingsReset
    // makes sure the question is still asked.
    if (lsAppetizers->count() == 0 && lsMainCourses->count() == 0 && lsDeserts->count() == 0 && !MappingsReset) {
        ReleaseRecords();
        close();
        return;
    }
    modGlobals::MsgResult = MsgBox(QStringLiteral("Do you wish to save the changes before exiting?"),
                                   vbYesNoCancel + vbQuestion + vbDefaultButton1, QStringLiteral("Save Changes"));
    if (modGlobals::MsgResult == vbYes) {
        // A successful save closes the window itself. If it fails or is cancelled, the window
        // stays open with the user's moves; answering Cancel here likewise leaves everything as it
        // is.
        SaveMappings();
    } else if (modGlobals::MsgResult == vbNo) {
        ReleaseRecords();
        modRecipeWindows::CloseWithEffect(this);
    }
}

void frmRecCourses::cmdApply_Click() { SaveMappings(); }

void frmRecCourses::cmdHelp_Click() { modHelp::ShowHelpTopic(HelpTopic, this); }

namespace {

// The courses of a category among rows, sorted, so two sets compare as sets.
QStringList coursesOf(const QList<QPair<QString, QString>>& rows, const QString& category) {
    // Repeats are kept, so a category listed twice under one course does not equal the same
    // category listed once.
    QStringList out;
    for (const auto& [c, course] : rows)
        if (c == category) out << course;
    out.sort();
    return out;
}

// Reduces rows to the same category and course pairs that SaveMappings builds from the lists, so
// that loaded, current and stored states can be compared alike.
QList<QPair<QString, QString>> pairsOf(const QList<LoadedRecord>& rows) {
    QList<QPair<QString, QString>> out;
    for (const LoadedRecord& r : rows) out.append({r.text(QStringLiteral("Category")), r.text(QStringLiteral("Course"))});
    return out;
}

}  // namespace

// Works out what the user changed, asks about conflicts, then writes. Returns true just when the
// save went through, in which case the window is already closing; on false it stays open.
bool frmRecCourses::SaveMappings() {
    // Ties each list to its stored course name and its progress text, where %1 becomes the
    // category.
    const struct {
        QListWidget* list;
        const char* step;
        QString course;
    } courses[] = {{lsAppetizers, "Saving Appetizers for %1 ...", clsCourses::Appetizer},
                   {lsMainCourses, "Saving Main Courses for %1 ...", clsCourses::MainCourse},
                   {lsDeserts, "Saving Deserts for %1 ...", clsCourses::Desert}};
    // What the window holds now, each category with its course, in list order.
    QList<QPair<QString, QString>> now;
    for (const auto& c : courses)
        for (const QString& category : entries(c.list)) now.append({category, c.course});
    const QList<QPair<QString, QString>> loaded = pairsOf(m_loaded);
    // The categories the user moved: their courses here differ from the loaded ones.
    QStringList touched;
    // Both sides are walked so that a category present in one alone is noticed: one newly assigned
    // appears only in now, one moved back to unassigned only in loaded.
    for (const auto& [category, course] : loaded + now)
        if (!touched.contains(category) && coursesOf(loaded, category) != coursesOf(now, category)) touched << category;

    // A category the user moved whose stored courses changed meanwhile in another window or
    // program: the user says whose courses it keeps, before anything is written.
    QStringList replaced;
    QList<LoadedRecord> stored;
    try {
        // Applies the same filter as LoadCourses. Otherwise a row with a course unknown to this
        // window would look like a change made elsewhere.
        for (const LoadedRecord& r : clsCourses::ReadMappings())
            if (courseList(r.text(QStringLiteral("Course")))) stored << r;
        const QList<QPair<QString, QString>> theirs = pairsOf(stored);
        // Say Cakes was loaded as Desert and is now under Appetizers. If storage says Main Course,
        // it differs from both and the user is asked. If storage still says Desert, nobody else
        // changed it; if it says Appetizer, the other change already matches. Neither of those
        // raises a question.
        for (const QString& category : touched) {
            // Changed elsewhere, and not to what the user wants here.
            if (coursesOf(loaded, category) != coursesOf(theirs, category) &&
                coursesOf(now, category) != coursesOf(theirs, category))
                replaced << category;
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmRecCourses.SaveMappings"));
        return false;
    }
    if (!replaced.isEmpty()) {
        modGlobals::MsgResult = MsgBox(
            QStringLiteral("Since this window was opened, the courses of ") + replaced.join(QStringLiteral(", ")) +
                QStringLiteral(" were changed in another window or program.\n\nYes: save your courses for them in "
                               "place of that change.\nNo: show the courses as they are now (your changes here "
                               "are dropped).\nCancel: go back without saving."),
            vbYesNoCancel + vbExclamation + vbDefaultButton3, QStringLiteral("Courses Changed"));
        if (modGlobals::MsgResult == vbNo) {
            // The recorded moves belong to lists that are about to be reloaded, so undoing them
            // afterwards would shift entries that were never moved in the new state. Form_Load
            // does not clear these itself.
            UndoList.clear();
            m_undoFrom.clear();
            MappingsReset = false;
            Form_Load();
        }
        // No and Cancel both end the save with nothing written. Cancel is the default button, so a
        // hasty Enter does not overwrite the other change.
        if (modGlobals::MsgResult != vbYes) return false;
    }

    // Each category's rows are written by their keys: the loaded ones, or for a category whose
    // courses the user agreed to replace, the ones stored now. A course already stored as the
    // user wants it (set elsewhere too) is not added again.
    QList<LoadedRecord::Edit> edits;
    QList<QPair<QString, QString>> added;
    for (const QString& category : touched) {
        // A reference, not a copy: the edits below store pointers to these rows, so neither
        // m_loaded nor stored may be changed or reloaded until the save has returned.
        QList<LoadedRecord>& rows = replaced.contains(category) ? stored : m_loaded;
        QStringList wanted = coursesOf(now, category);
        if (!replaced.contains(category) && wanted == coursesOf(pairsOf(stored), category)) continue;
        QList<LoadedRecord*> left;
        for (LoadedRecord& r : rows) {
            if (r.text(QStringLiteral("Category")) != category) continue;
            // A row that already has a wanted course stays untouched and uses up that course, so
            // what remains in wanted still needs a row.
            if (wanted.removeOne(r.text(QStringLiteral("Course")))) continue;
            left << &r;
        }
        // Leftover rows are reused for the courses still wanted, and surplus ones are removed.
        // With rows Appetizer and Desert and Main Course wanted, the first row is changed to Main
        // Course and the second is deleted. With nothing wanted, as after a move back to
        // unassigned, both are deleted.
        for (LoadedRecord* r : std::as_const(left)) {
            if (wanted.isEmpty()) edits.append({r, {}, category, true});
            else edits.append({r, {{QStringLiteral("Course"), wanted.takeFirst()}}, category});
        }
        // Courses for which no row was left become new rows. A category that was unassigned at
        // loading has no rows at all, so its course ends up here.
        for (const QString& course : std::as_const(wanted)) added.append({category, course});
    }
    // From here on, each way out must close the wait window and restore the cursor, because
    // override cursors stack and would otherwise stay on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmPleaseWait::ShowWindow();
    frmPleaseWait::SetLoadProcess(QStringLiteral("Clearing Courses ..."));
    frmPleaseWait::SetProcess(QStringLiteral("Please wait "));
    frmPleaseWait::HideProgress();

    if (!m_courses) m_courses = std::make_unique<clsCourses>();
    // Shows the progress text of the matching course, then stores one category and course pair as
    // a new row. It is used for the added pairs and also handed to Save as the way to write an
    // edit as a new row.
    auto writeNew = [&](const QString& category, const QString& course) {
        for (const auto& c : courses)
            if (c.course == course) frmPleaseWait::SetLoadProcess(QString::fromLatin1(c.step).arg(category));
        m_courses->setCategory(category);
        m_courses->setCourse(course);
        m_courses->WriteNew();
    };
    LoadedRecord::Result result = LoadedRecord::Cancelled;
    try {
        // Only what the user changed here is written, in one change: rows the window did not
        // show stay, and a failure leaves the stored mapping as it was.
        result = LoadedRecord::Save(
            edits, clsCourses::Subject(),
            [&] {
                // Changed rows also pass their new course on to the recipes of that category.
                // Removed rows are skipped, as they have no new course to pass on.
                for (const LoadedRecord::Edit& e : std::as_const(edits))
                    if (!e.remove) clsCourses::SetRecipesCourse(e.name, e.now.value(QStringLiteral("Course")).toString());
                for (const auto& [category, course] : std::as_const(added)) writeNew(category, course);
            },
            [&](const LoadedRecord::Edit& e) { writeNew(e.name, e.now.value(QStringLiteral("Course")).toString()); });
    } catch (const std::exception& e) {
        frmPleaseWait::Unload();
        QApplication::restoreOverrideCursor();
        ErrorReport::Show(e, QStringLiteral("frmRecCourses.SaveMappings"));
        return false;
    }
    // The save ended without an exception but did not complete. The lists, m_loaded and the undo
    // stacks are kept, so the user can try again.
    if (result != LoadedRecord::Saved) {
        frmPleaseWait::Unload();
        QApplication::restoreOverrideCursor();
        return false;
    }
    // Reached after a completed save only. The record objects are dropped before the window
    // closes, and LoadCategories creates them anew at the next opening.
    ReleaseRecords();
    frmPleaseWait::Unload();
    QApplication::restoreOverrideCursor();
    modRecipeWindows::CloseWithEffect(this);
    return true;
}
