/*
 * Shows the outcome of an import as a two-column list of recipe titles and messages, with a
 * heading that fits what the list holds. The constructor builds the window with texts for recipes
 * that were refused, and AddProblems then adds the rows and rewrites the heading if there are
 * notices among them. Each row keeps its kind, "Fatal" or "Notice", as data in its first cell, and
 * the heading is worked out from that. Messages wrap, so row heights depend on column widths and
 * are laid out again whenever a column or the dialog changes size.
 */
#include "frmRecipeImportErrors.h"

#include "platform/views/imagelist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A tree view asks a cell's height without its column's width, so wrapped text would keep one
// line: the delegate measures each cell at the width of its column.
class ColumnWidthDelegate : public QStyledItemDelegate {
public:
    // The tree is also the delegate's parent: setItemDelegate does not take ownership, so the
    // parent link is what frees the delegate.
    explicit ColumnWidthDelegate(QTreeWidget* tree) : QStyledItemDelegate(tree), m_tree(tree) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem measured(option);
        // The width is what decides where the text wraps; the height of 1 just keeps the rectangle
        // from being empty.
        measured.rect = QRect(0, 0, m_tree->header()->sectionSize(index.column()), 1);
        return QStyledItemDelegate::sizeHint(measured, index);
    }

private:
    QTreeWidget* m_tree;
};
}  // namespace

frmRecipeImportErrors::frmRecipeImportErrors(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeImportErrors"));
    setWindowTitle(QStringLiteral("Import Errors"));
    // The keys given here are looked up again by AddProblems (Fatal, Notice) and by the header
    // click (Asc, Dsc), so the spellings must match.
    ilIcons = new ImageList(this);
    ilIcons->Add(QStringLiteral("Fatal"), style()->standardIcon(QStyle::SP_MessageBoxCritical));
    ilIcons->Add(QStringLiteral("Notice"), style()->standardIcon(QStyle::SP_MessageBoxInformation));
    ilIcons->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    ilIcons->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));

    lblHeading = new QLabel(QStringLiteral(" Recipes not Imported"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    lblInstructions = new QLabel(QStringLiteral(" There were problems importing some or all of the recipes in the file. "
                                                "The recipes are listed below along with the problem."),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    lvImportErrors = new QTreeWidget(this);
    lvImportErrors->setObjectName(QStringLiteral("lvImportErrors"));
    lvImportErrors->setRootIsDecorated(false);
    lvImportErrors->setColumnCount(2);
    lvImportErrors->setHeaderLabels({QStringLiteral("Recipe"), QStringLiteral("Import Error")});
    lvImportErrors->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lvImportErrors->setMinimumSize(520, 220);
    // A message is shown whole: it wraps within its column, each row as high as it needs.
    lvImportErrors->setWordWrap(true);
    lvImportErrors->setItemDelegate(new ColumnWidthDelegate(lvImportErrors));
    // Uniform heights would give all rows the height of one row and cut off messages that wrap to
    // more lines.
    lvImportErrors->setUniformRowHeights(false);
    // With wrapping there is nothing to shorten with dots or to scroll sideways, hence no eliding
    // here and no horizontal scroll bar below.
    lvImportErrors->setTextElideMode(Qt::ElideNone);
    lvImportErrors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvImportErrors->header()->setSectionsClickable(true);
    lvImportErrors->header()->setStretchLastSection(true);
    lvImportErrors->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    lvImportErrors->header()->resizeSection(0, 160);
    // Dragging the column border changes where messages wrap, so the heights measured for the old
    // width no longer fit and the rows are laid out again.
    connect(lvImportErrors->header(), &QHeaderView::sectionResized, lvImportErrors, [this] { lvImportErrors->doItemsLayout(); });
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
    layout->addWidget(lblHeading);
    layout->addWidget(lblInstructions);
    layout->addWidget(lvImportErrors);
    layout->addLayout(buttons);
}

// May be called more than once: rows are added to those already there, and the heading is judged
// over the whole list.
void frmRecipeImportErrors::AddProblems(const QVector<ImportProblem>& problems) {
    for (const ImportProblem& p : problems) {
        // Constructing the item with the tree as parent appends it and hands it to the tree, so
        // nothing here deletes it. Sorting happens on a header click, not on insertion, so rows
        // added later go to the end.
        auto* item = new QTreeWidgetItem(lvImportErrors, {p.title, ImportProblemCode::Text(p)});
        const QString key = ImportProblemCode::IsNotice(p.code) ? QStringLiteral("Notice") : QStringLiteral("Fatal");
        item->setIcon(0, ilIcons->Icon(key));
        // An icon cannot be asked which kind it stands for, so the key is stored beside it for the
        // scan below.
        item->setData(0, Qt::UserRole, key);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(1, item->text(1));
    }
    // The heading says what the list holds: recipes left out, recipes imported with a note,
    // or both.
    bool notices = false, refused = false;
    // One flag is set per row by its stored key. Three notices give notices alone and the
    // "Imported with Notes" heading; two notices and one fatal row set both flags and give the
    // mixed heading. With fatal rows only, or an empty list, neither branch runs and the
    // constructor's texts stay.
    for (int i = 0; i < lvImportErrors->topLevelItemCount(); ++i)
        (lvImportErrors->topLevelItem(i)->data(0, Qt::UserRole).toString() == QLatin1String("Notice") ? notices : refused) =
            true;
    if (notices && !refused) {
        lblHeading->setText(QStringLiteral(" Recipes Imported with Notes"));
        lblInstructions->setText(QStringLiteral(" The recipes listed below were imported; each has a note about "
                                                "something in it that was changed or left out."));
    } else if (notices) {
        lblHeading->setText(QStringLiteral(" Recipes not Imported or Imported with Notes"));
        lblInstructions->setText(QStringLiteral(" There were problems importing some or all of the recipes in the file. "
                                                "The recipes are listed below along with the problem; those marked "
                                                "with a note were imported."));
    }
    // The recipe column as wide as its longest title, up to a third of the list.
    const int titles = std::max(lvImportErrors->header()->sectionSizeHint(0),
                                static_cast<QAbstractItemView*>(lvImportErrors)->sizeHintForColumn(0));
    // With the minimum width of 520 the cap is max(160, 173) = 173: a measured width of 120 gives
    // 120, one of 400 gives 173. The floor of 160 would count only if the minimum width fell below
    // 480.
    lvImportErrors->header()->resizeSection(0, std::min(titles, std::max(160, lvImportErrors->minimumWidth() / 3)));
}

void frmRecipeImportErrors::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Wrapped rows take their heights anew for the message column's new width.
    lvImportErrors->doItemsLayout();
}

void frmRecipeImportErrors::lvImportErrors_ColumnClick(int column) {
    // The arrow is cleared from all columns first, so that just the column sorted last shows one.
    for (int c = 0; c < lvImportErrors->columnCount(); ++c) {
        lvImportErrors->headerItem()->setIcon(c, QIcon());
        lvImportErrors->headerItem()->setData(c, Qt::UserRole, QVariant());
    }
    // The direction flips on each click, whichever column is hit. It starts as ascending, so the
    // first click sorts descending and shows "Dsc".
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    const QString key = m_order == Qt::DescendingOrder ? QStringLiteral("Dsc") : QStringLiteral("Asc");
    lvImportErrors->headerItem()->setIcon(column, ilIcons->Icon(key));
    lvImportErrors->headerItem()->setData(column, Qt::UserRole, key);
    lvImportErrors->sortItems(column, m_order);
}
