#pragma once
// frmRecCourses, "Meal Courses": the course mapping. Four lists of category names, the
// unassigned ones and one per course (Appetizer, Main Course, Desert), between which the
// user moves categories; saving writes table Course and the course of every recipe that
// files itself under a mapped category. The database changes only when the mapping is saved.
#include "core/LoadedRecord.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class clsCourses;
class clsRecCategory;

class frmRecCourses : public QDialog {
    Q_OBJECT
public:
    explicit frmRecCourses(QWidget* parent = nullptr);
    ~frmRecCourses() override;

    // The one mapping window of the run, opened with the opening effect, modeless, owned by
    // the main window; each opening loads the lists anew. The state the window keeps between
    // openings (MappingsReset, UndoList) lives on this instance.
    static frmRecCourses* ShowWindow(QWidget* owner);

    // ---- controls
    QWidget* Picture1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* lsCategories = nullptr;
    QPushButton* cmdAddAppetizer = nullptr;
    QPushButton* cmdAddMainCourse = nullptr;
    QPushButton* cmdAddDeserts = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QListWidget* lsAppetizers = nullptr;
    QGroupBox* Frame4 = nullptr;
    QListWidget* lsMainCourses = nullptr;
    QGroupBox* Frame5 = nullptr;
    QListWidget* lsDeserts = nullptr;
    QPushButton* cmdResetAll = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuAddToAppetizers = nullptr;
    QAction* mnuAddToMainCourses = nullptr;
    QAction* mnuAddToDeserts = nullptr;
    QAction* sep01 = nullptr;
    QAction* mnuViewRecipes = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* sep02 = nullptr;
    QAction* mnuResetCategory = nullptr;

    // ---- state kept between openings
    bool MappingsReset = false;
    QStringList UndoList;

    // ---- handlers
    void Form_Load();
    void cmdAddAppetizer_Click();
    void cmdAddMainCourse_Click();
    void cmdAddDeserts_Click();
    void cmdResetAll_Click();
    void cmdClose_Click();
    void cmdApply_Click();
    void cmdHelp_Click();
    void mnuViewRecipes_Click();
    void mnuUndo_Click();
    void mnuResetCategory_Click();
    void lsCategories_DblClick();
    // Double click in a course list: its selected category goes back to the unassigned list.
    void MoveBack(QListWidget* courseList);
    // A category dropped on the Deserts list (the text of the dragged item).
    void lsDeserts_DragDrop(const QString& text);
    // Shows the popup menu as set up for the list it opens over.
    void ShowPopup(QListWidget* overList);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadCategories();
    void LoadCourses();
    void AddToCourse(QListWidget* target);
    bool SaveMappings();
    void ReleaseRecords();
    void setupPopup(QListWidget* overList);
    QListWidget* courseListOf(QObject* object) const;

    std::unique_ptr<clsRecCategory> m_categories;
    std::unique_ptr<clsCourses> m_courses;
    QListWidget* m_popupList = nullptr;
    // Where each move of UndoList came from, so Undo can put the last one back.
    QList<QListWidget*> m_undoFrom;
    // The rows the course lists were loaded with, each known by its key: a save writes only
    // what the user changed since.
    QList<LoadedRecord> m_loaded;
    QListWidget* courseList(const QString& course) const;
};
