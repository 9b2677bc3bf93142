#pragma once
// frmCategorySearchResults, "Search Results": an empty result list with a Close button.
// Nothing in the program opens it yet.
#include <QDialog>

class KeyedList;
class QPushButton;

class frmCategorySearchResults : public QDialog {
    Q_OBJECT
public:
    explicit frmCategorySearchResults(QWidget* parent = nullptr);

    KeyedList* lvResults = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdClose_Click();
};
