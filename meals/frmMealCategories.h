#pragma once
// "Meal Categories": adds, renames and deletes meal categories. Additions wait for Save;
// renaming or deleting a saved category rewrites its meals at once.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class KeyedList;
class ListItem;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

class frmMealCategories : public QDialog {
    Q_OBJECT
public:
    explicit frmMealCategories(QWidget* parent = nullptr);
    ~frmMealCategories() override;

    // The one editor, shown modeless over the main window (brought forward when open).
    static frmMealCategories* ShowModeless();
    // Shown modal over owner; returns when it closes.
    static void ShowModal(QWidget* owner);

    QLineEdit* txtCategory = nullptr;
    QPushButton* cmdAdd = nullptr;
    KeyedList* lvCategories = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuDeleteCategory = nullptr;
    QAction* mnuRenameCategory = nullptr;
    QAction* mnuShowMealsInCategory = nullptr;

    const QStringList& PendingList() const { return m_pending; }
    bool UnsavedChanges() const { return m_unsaved; }

    void LoadCategories();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    // Asks before unsaved changes are dropped; true when there are none or the user agrees.
    bool MayDropChanges();
    // What releasing a mouse button over the list does: the pop-up's last entry follows the
    // selected row; the right button shows the pop-up at pos (global).
    void lvCategories_MouseUp(Qt::MouseButton button, const QPoint& globalPos);
    void mnuRenameCategory_Click();
    void mnuDeleteCategory_Click();
    void mnuShowMealsInCategory_Click();
    // The label edit of the selected row: its start, and its end with the new text (of item,
    // the selected row when none is given).
    void BeforeLabelEdit();
    void AfterLabelEdit(const QString& typedText, ListItem* item = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes as Close does, with its question.
    void reject() override {
        if (m_closing) QDialog::reject();
        else cmdClose_Click();
    }

private:
    // A saved category picked in the list that is no longer stored: says so and drops its row.
    void goneElsewhere(ListItem* item, const QString& name);
    static QPointer<frmMealCategories>& instance();
    QString m_oldName;
    QStringList m_pending;
    bool m_unsaved = false;
    bool m_closing = false;
};
