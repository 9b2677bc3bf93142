#pragma once
// The progress of one import: which recipe is read and how far the file has come.
#include <QDialog>

class QLabel;
class QProgressBar;

class frmRecipeImportProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeImportProgress(QWidget* parent = nullptr);
    QLabel* lblTitle;
    QLabel* lblPercent;
    QProgressBar* pbImports;
};
