#pragma once
// frmRemoveErrors, "Remove Errors": removes every recipe without instructions, or every recipe
// that is not a favourite, after asking; the recipes' meal and guest references go with them
// and the main window's recipe tree is read again.
#include <QDialog>

class QCheckBox;
class QPushButton;

class frmRemoveErrors : public QDialog {
    Q_OBJECT
public:
    explicit frmRemoveErrors(QWidget* parent = nullptr);
    ~frmRemoveErrors() override;

    // Opens the window with the opening effect, modal over the main window.
    static void ShowWindow();

    QCheckBox* chkRemoveMissingDetail = nullptr;
    QCheckBox* chkRemoveMissingIngredients = nullptr;
    QCheckBox* chkRemoveNonFavorites = nullptr;
    QPushButton* cmdCorrect = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmdCorrect_Click();
    void cmdExit_Click();

private:
    void RemoveMissingInstructions();
    void RemoveNonFavorites();
};
