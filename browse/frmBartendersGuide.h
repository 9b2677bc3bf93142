#pragma once
// frmBartendersGuide, "Bartender's Guide": every recipe whose categories name the drink
// category chosen in the options (DRINK_CATEGORY), with its glass, serving temperature and
// rating from the drink table when it has a row there.
#include <QDialog>

class ImageList;
class KeyedList;
class QGroupBox;
class QLabel;
class QPushButton;

class frmBartendersGuide : public QDialog {
    Q_OBJECT
public:
    explicit frmBartendersGuide(QWidget* parent = nullptr);
    ~frmBartendersGuide() override;

    // Opens the window modeless over the main window; nullptr (after the no-category message)
    // when no drink category is set up.
    static frmBartendersGuide* ShowWindow();

    QLabel* lblInstructions = nullptr;
    KeyedList* lvDrinkList = nullptr;
    ImageList* imlIcons = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    bool ListChanged = false;
    bool ListSaved = false;

    // False when loading ended (no category).
    bool LoadDrinks();
    void cmdCancel_Click();
    void cmdHelp_Click();
};
