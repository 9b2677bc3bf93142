#pragma once
// "Select Meal Name": asks the name and the category under which a meal is saved.
#include <QDialog>
#include <QString>

class KeyedList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmNewMealName : public QDialog {
    Q_OBJECT
public:
    explicit frmNewMealName(QWidget* parent = nullptr);
    ~frmNewMealName() override;

    // The name, "%%" and the category after Save; "" after Cancel or the frame close. The
    // argument is not used.
    static QString GetMealName(const QString& current = QString());

    static constexpr const char* Placeholder = "<Enter or Select>";

    QLineEdit* txtMealName = nullptr;
    QComboBox* cboMealCategory = nullptr;
    QPushButton* cmdMealCategories = nullptr;
    KeyedList* lvMealList = nullptr;
    QPushButton* cmdSaveMeal = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    void LoadMealList();
    void LoadMealCategories();
    // The check run when the focus leaves the name box; false keeps the focus there.
    bool txtMealName_Validate();
    void cboMealCategory_LostFocus();
    void UpdateSaveButton();
    void cmdSaveMeal_Click();
    void cmdCancel_Click();
    void cmdMealCategories_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QString& answer();
    QString m_checkedName;  // the name that last passed the check, unchanged since
    bool m_checked = false;
};
