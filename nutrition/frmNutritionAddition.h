#pragma once
// frmNutritionAddition, "Add Item to Nutrition Database": where a new food item would be
// entered. The nutrient table is read-only data, so the window stores nothing; OK and Cancel
// close it.
#include <QWidget>

class QComboBox;
class QPushButton;
class QTableWidget;

class frmNutritionAddition : public QWidget {
    Q_OBJECT
public:
    explicit frmNutritionAddition(QWidget* parent = nullptr);
    ~frmNutritionAddition() override;

    // The open entry window, made (owned by owner, or the main window) when none is open.
    static frmNutritionAddition* Instance(QWidget* owner = nullptr);
    static frmNutritionAddition* Current();
    // Mode 1 puts the name into the Item box, showing the window when it is not shown yet.
    void SetNutritionItem(int mode, const QString& name);

    QComboBox* cboItem = nullptr;
    QTableWidget* grdNutrition = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    void cboItem_Change();
    bool m_completing = false;
};
