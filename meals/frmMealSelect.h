#pragma once
// "Available Meals": lets the user choose one saved meal and hands its name back.
#include <QDialog>
#include <QString>

class KeyedList;
class QLabel;
class QPushButton;

class frmMealSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmMealSelect(QWidget* parent = nullptr);

    // Mode 2 shows the list and answers the chosen name ("" after Cancel or the frame close);
    // any other mode answers "" at once without showing anything.
    static QString GetMealName(int mode);

    QLabel* lblInstructions = nullptr;
    KeyedList* lvAvailableMeals = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    void LoadAvailableMeals();
    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    static QString& answer();
};
