#pragma once
// After an import: the recipes that were not imported (or imported with a notice) and why.
#include "clsMealMaster.h"

#include <QDialog>

class ImageList;
class QPushButton;
class QTreeWidget;

class frmRecipeImportErrors : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeImportErrors(QWidget* parent = nullptr);
    // One row per problem, in the order recorded.
    void AddProblems(const QVector<ImportProblem>& problems);

    QTreeWidget* lvImportErrors;
    QPushButton* cmdHelp;
    QPushButton* cmdClose;
    ImageList* ilIcons;

private Q_SLOTS:
    void lvImportErrors_ColumnClick(int column);

private:
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
