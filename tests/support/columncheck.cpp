/*
 * Measures a report list column by column and reports in words what the user could not read in
 * full. The measuring reads live sizes from the tree and its header, so the window has to be on
 * screen first; the outer functions see to that, and to a window or list that never came. Each
 * step hands its lines of text on, and an empty result means nothing was cut.
 */
#include "columncheck.h"

#include "platform/views/keyedlist.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

namespace columncheck {

QStringList Cuts(KeyedList* list) {
    QStringList cuts;
    QTreeWidget* tree = list->tree();
    QHeaderView* header = tree->header();
    int right = 0;
    for (int c = 0; c < header->count(); ++c) {
        // A column hidden or shrunk to nothing is left out on purpose, so its texts are no cuts.
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
        const int width = header->sectionSize(c);
        const QString heading = tree->headerItem()->text(c);
        // The largest right edge is kept, since sections can be moved and the last index need not
        // stand rightmost: one at 120 and 80 wide ends at 200.
        right = std::max(right, header->sectionViewportPosition(c) + width);
        if (header->sectionSizeHint(c) > width)
            cuts << QStringLiteral("heading \"%1\" needs %2, has %3").arg(heading).arg(header->sectionSizeHint(c)).arg(width);
        for (int r = 0; r < tree->topLevelItemCount(); ++r) {
            // Without a parent index only top-level rows are reached.
            const QModelIndex index = tree->model()->index(r, c);
            QStyleOptionViewItem option;
            option.initFrom(tree);
            option.font = tree->font();
            option.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(16, 16);
            option.features |= QStyleOptionViewItem::HasDisplay;
            if (index.data(Qt::DecorationRole).isValid()) option.features |= QStyleOptionViewItem::HasDecoration;
            const int needed = tree->itemDelegateForIndex(index)->sizeHint(option, index).width();
            if (needed > width)
                cuts << QStringLiteral("\"%1\" under \"%2\" needs %3, has %4")
                            .arg(index.data().toString(), heading)
                            .arg(needed)
                            .arg(width);
        }
    }
    // Every column lies inside what the list shows, without scrolling.
    if (right > tree->viewport()->width() || tree->horizontalScrollBar()->maximum() > 0)
        cuts << QStringLiteral("columns end at %1, the list shows %2").arg(right).arg(tree->viewport()->width());
    return cuts;
}

QStringList CutsAsShown(QWidget* window, KeyedList* list, const QString& name) {
    if (!window->isVisible()) window->show();
    // Until the window is exposed its layout may not be settled, and the widths would be wrong.
    if (!QTest::qWaitForWindowExposed(window)) return {QStringLiteral("the window was not shown")};
    if (!qEnvironmentVariableIsEmpty("PANTROVA_SHOTS"))
        window->grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + QStringLiteral("/columns-") + name + ".png");
    return Cuts(list);
}

QStringList OpenedCuts(const Opened& opened, const QString& name) {
    QStringList cuts;
    if (!opened.window || !opened.list)
        cuts << QStringLiteral("the window did not open");
    else if (opened.list->ListItems().Count() == 0)
        cuts << QStringLiteral("the list is empty");
    else
        cuts = CutsAsShown(opened.window, opened.list, name);
    // The list is not touched after this; deleting a null pointer does nothing.
    delete opened.window.data();
    return cuts;
}

}  // namespace columncheck
