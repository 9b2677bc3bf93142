#pragma once
// frmImportDuplicates, "Import Errors": recipes an import rejected, each with the reason.
// A caller fills lvImportErrors (title, and the reason as sub-item) and shows it.
#include <QDialog>

class ImageList;
class KeyedList;
class QPushButton;

class frmImportDuplicates : public QDialog {
    Q_OBJECT
public:
    explicit frmImportDuplicates(QWidget* parent = nullptr);
    ~frmImportDuplicates() override;

    KeyedList* lvImportErrors = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    ImageList* imlHeaders = nullptr;

    // Adds one rejected recipe.
    void AddRejected(const QString& title, const QString& reason);
    void lvImportErrors_ColumnClick(int column);
    void cmdClose_Click();
    void cmdHelp_Click();
};
