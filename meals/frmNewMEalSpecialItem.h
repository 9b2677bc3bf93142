#pragma once
// "Meal List": builds a named group of plain foods with quantities (a meal made of foods
// rather than recipes) and saves it.
#include "core/LoadedRecord.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class KeyedList;
class ListItem;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

class frmNewMEalSpecialItem : public QDialog {
    Q_OBJECT
public:
    explicit frmNewMEalSpecialItem(QWidget* parent = nullptr);
    ~frmNewMEalSpecialItem() override;

    // The name under which the window last saved a group during the run ("" before any).
    static QString GetMealItem();

    static constexpr const char* Placeholder = "<Enter or Select>";

    QComboBox* cboItem = nullptr;
    QLineEdit* txtItemQuantity = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QLineEdit* txtItemSize = nullptr;
    QPushButton* cmdAddItem = nullptr;
    QPushButton* cmdConvertMeasure = nullptr;
    KeyedList* lvMealItems = nullptr;
    KeyedList* lvItemTotals = nullptr;
    QLabel* lblNutritionInfoHeader = nullptr;
    QPushButton* cmdComments = nullptr;
    QPushButton* cmdSetTargetValues = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuDisplayItemNutrition = nullptr;
    QAction* mnuDisplayPointValue = nullptr;
    QAction* mnuEditItem = nullptr;
    QAction* mnuRemoveItem = nullptr;
    QAction* mnuAddComments = nullptr;
    QAction* mnuShowRecipesUsingItem = nullptr;

    bool Saved() const { return m_saved; }
    bool Changed() const { return m_changed; }
    static QString CommentText() { return commentText(); }

    void LoadNutritionData();
    void cboItem_LostFocus();
    bool txtItemQuantity_Validate();
    void UpdateAddButton();
    void cmdAddItem_Click();
    void mnuRemoveItem_Click();
    // Sets the pop-up's entries; with show, opens it at pos (global).
    void lvMealItems_MouseUp(Qt::MouseButton button, const QPoint& globalPos);
    // The popup's items as they stand; false when the list has no rows to act on.
    bool PreparePopup();
    void mnuDisplayItemNutrition_Click();
    void cmdComments_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    // Asks before unsaved changes are dropped; true when there are none or the user agrees.
    bool MayDropChanges();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes as Close does, with its question.
    void reject() override {
        if (m_closing) QDialog::reject();
        else cmdClose_Click();
    }

private:
    static QString& groupName();
    static QString& commentText();
    bool m_saved = false;
    // The rows of groupName() as stored when the window last saved it, each shown row carrying
    // its key in its tag: saving the group again writes only what changed here since.
    QList<LoadedRecord> m_savedRows;
    LoadedRecord* savedRecordOf(ListItem* row);
    void showStored();
    QList<QStringList> heldRows() const;
    bool m_changed = false;
    bool m_closing = false;
};
