/*
 * Measures a list's headings and cells in one pass over its columns and widens the header sections
 * that are too small, keeping no state between calls.
 */
#include "columnfit.h"

#include "keyedlist.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace ColumnFit {

void WidenToFit(KeyedList* list) {
    if (!list) return;
    QTreeWidget* tree = list->tree();
    QHeaderView* header = tree->header();
    // A sort picture appears on a clicked heading later: its room is kept from the start.
    const int pictureSize =
        tree->iconSize().isValid() ? tree->iconSize().width() : tree->style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int pictureRoom =
        list->ColumnHeaderIcons() ? pictureSize + tree->style()->pixelMetric(QStyle::PM_HeaderMargin) * 2 : 0;
    const int columns = list->ColumnHeaders().Count();
    for (int c = 0; c < columns; ++c) {
        const int width = header->sectionSize(c);
        // Resizing a column of zero width would bring it into view.
        if (width <= 0 || header->isSectionHidden(c)) continue;
        const bool hasPicture = !tree->headerItem()->icon(c).isNull();
        // The hint already counts a picture that is set, so room is added only without one: hint
        // 60, picture 16, margin 4 gives 84.
        const int heading = header->sectionSizeHint(c) + (hasPicture ? 0 : pictureRoom);
        // QTreeView makes this method protected; through the base class it is public, and the
        // virtual call still reaches the tree's own.
        const int cells = static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(c);
        const int needed = std::max(heading, cells);
        if (needed > width) header->resizeSection(c, needed);
    }
}

}  // namespace ColumnFit
