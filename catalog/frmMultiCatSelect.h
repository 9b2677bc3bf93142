#pragma once
// frmMultiCatSelect, "Select Category": shown, modal, when an item name matches several known
// products; it lists their categories for the user to see. The suggestion stays empty
// whatever is chosen: OK, Cancel and the close box all just close it.
#include <QDialog>
#include <QStringList>

class KeyedList;
class QPushButton;

class frmMultiCatSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmMultiCatSelect(const QStringList& categories, QWidget* parent = nullptr);
    ~frmMultiCatSelect() override;

    // Makes the category suggestion show this window when several products match.
    static void Install();

    KeyedList* lvCategories = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};
