#pragma once
// frmShoppingListGenerate, "Generate List": prints a saved list with the standard list report,
// previewed on the chosen printer or written to an HTML file. The list chosen is the one printed
// (the current list while none is chosen); the file chosen for printing to a file is kept for
// the whole run.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmShoppingListGenerate : public QDialog {
    Q_OBJECT
public:
    explicit frmShoppingListGenerate(QWidget* parent = nullptr);
    ~frmShoppingListGenerate() override;

    // The menu's Generate List: the window, with the opening effect, modeless and owned by the
    // main window (one at a time).
    static frmShoppingListGenerate* ShowWindow();
    // The open window, nullptr when none.
    static frmShoppingListGenerate* OpenInstance();
    // The file chosen for printing to a file ("" until one is chosen).
    static QString PrintFile();
    static void SetPrintFile(const QString& file);

    void LoadPrinterNames();
    void LoadSavedListNames();
    void chkPrintToFile_Click();
    void cmdPrint_Click();
    void cmdSetup_Click();
    void cmdCancel_Click();

    QGroupBox* Frame3 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboShoppingLists = nullptr;
    QGroupBox* frPrinter = nullptr;
    QComboBox* cboPrinter = nullptr;
    QCheckBox* chkPreview = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* chkPrintToFile = nullptr;
    QRadioButton* optStandardPrint = nullptr;
    QLabel* lblStandard = nullptr;
    QRadioButton* optCustomPrint = nullptr;
    QLabel* lblCustom = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSetup = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    // Asks for the file to print to; false when cancelled or an existing file is not to be
    // over-written (the earlier choice stays).
    bool choosePrintFile();
};
