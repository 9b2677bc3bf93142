#pragma once
// After an import: the recipes that were not imported (or imported with a notice) and why,
// headed by what the list holds; long messages wrap.
#include "clsMealMaster.h"

#include <QDialog>

class ImageList;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmRecipeImportErrors : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeImportErrors(QWidget* parent = nullptr);
    // One row per problem, in the order recorded.
    void AddProblems(const QVector<ImportProblem>& problems);

    QLabel* lblHeading;
    QLabel* lblInstructions;
    QTreeWidget* lvImportErrors;
    QPushButton* cmdHelp;
    QPushButton* cmdClose;
    ImageList* ilIcons;

private Q_SLOTS:
    void lvImportErrors_ColumnClick(int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
