#include "frmRecipeImportErrors.h"

#include "platform/imagelist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

frmRecipeImportErrors::frmRecipeImportErrors(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeImportErrors"));
    setWindowTitle(QStringLiteral("Import Errors"));
    ilIcons = new ImageList(this);
    ilIcons->Add(QStringLiteral("Fatal"), style()->standardIcon(QStyle::SP_MessageBoxCritical));
    ilIcons->Add(QStringLiteral("Notice"), style()->standardIcon(QStyle::SP_MessageBoxInformation));
    ilIcons->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    ilIcons->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));

    auto* heading = new QLabel(QStringLiteral(" Recipes not Imported"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* text = new QLabel(QStringLiteral(" There were problems importing some or all of the recipes in the file. The "
                                           "recipes are listed below along with the problem."),
                            this);
    text->setWordWrap(true);
    lvImportErrors = new QTreeWidget(this);
    lvImportErrors->setObjectName(QStringLiteral("lvImportErrors"));
    lvImportErrors->setRootIsDecorated(false);
    lvImportErrors->setColumnCount(2);
    lvImportErrors->setHeaderLabels({QStringLiteral("Recipe"), QStringLiteral("Import Error")});
    lvImportErrors->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lvImportErrors->setMinimumSize(520, 220);
    lvImportErrors->header()->setSectionsClickable(true);
    lvImportErrors->header()->setSectionResizeMode(QHeaderView::Stretch);
    connect(lvImportErrors->header(), &QHeaderView::sectionClicked, this, &frmRecipeImportErrors::lvImportErrors_ColumnClick);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addWidget(lvImportErrors);
    layout->addLayout(buttons);
}

void frmRecipeImportErrors::AddProblems(const QVector<ImportProblem>& problems) {
    for (const ImportProblem& p : problems) {
        auto* item = new QTreeWidgetItem(lvImportErrors, {p.title, ImportProblemCode::Text(p)});
        const QString key = ImportProblemCode::IsNotice(p.code) ? QStringLiteral("Notice") : QStringLiteral("Fatal");
        item->setIcon(0, ilIcons->Icon(key));
        item->setData(0, Qt::UserRole, key);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(1, item->text(1));  // the longer notices do not fit the column
    }
}

void frmRecipeImportErrors::lvImportErrors_ColumnClick(int column) {
    for (int c = 0; c < lvImportErrors->columnCount(); ++c) {
        lvImportErrors->headerItem()->setIcon(c, QIcon());
        lvImportErrors->headerItem()->setData(c, Qt::UserRole, QVariant());
    }
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    const QString key = m_order == Qt::DescendingOrder ? QStringLiteral("Dsc") : QStringLiteral("Asc");
    lvImportErrors->headerItem()->setIcon(column, ilIcons->Icon(key));
    lvImportErrors->headerItem()->setData(column, Qt::UserRole, key);
    lvImportErrors->sortItems(column, m_order);
}
