#include "columnfit.h"

#include "keyedlist.h"

#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace ColumnFit {
namespace {

// When the shown columns together are wider than the list (room for a vertical scroll bar
// kept), columns wider than they need give their slack back first; then the window grows,
// never past the screen's width.
void showWhole(QTreeWidget* tree, const QList<int>& needed) {
    QWidget* window = tree->window();
    if (window->layout()) window->layout()->activate();
    QHeaderView* header = tree->header();
    const int scrollBar = tree->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                              ? 0
                              : tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    const auto missing = [&] {
        int total = 0;
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c)) total += header->sectionSize(c);
        return total + scrollBar - tree->maximumViewportSize().width();
    };
    if (missing() <= 0) return;
    for (int c = 0; c < std::min<int>(header->count(), int(needed.size())); ++c)
        if (needed.at(c) > 0 && header->sectionSize(c) > needed.at(c)) header->resizeSection(c, needed.at(c));
    const int more = missing();
    if (more <= 0) return;
    int width = window->width() + more;
    if (const QScreen* screen = window->screen())
        width = std::min(width, std::max(window->width(), screen->availableGeometry().width()));
    window->resize(width, window->height());
    if (window->layout()) window->layout()->activate();
}

// A list on a page not shown yet (a tab or options page behind another) has no size of its own
// to measure against: it is shown whole when its page is first shown, after the page's layout.
class FitWhenShown : public QObject {
public:
    FitWhenShown(QTreeWidget* tree, const QList<int>& needed) : QObject(tree), m_needed(needed) {
        tree->installEventFilter(this);
    }
    void setNeeded(const QList<int>& needed) { m_needed = needed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* tree = static_cast<QTreeWidget*>(watched);
            QTimer::singleShot(0, tree, [tree, needed = m_needed] { showWhole(tree, needed); });
            tree->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QList<int> m_needed;
};

}  // namespace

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
    QList<int> neededWidths(columns, 0);
    for (int c = 0; c < columns; ++c) {
        const int width = header->sectionSize(c);
        if (width <= 0 || header->isSectionHidden(c)) continue;
        const bool hasPicture = !tree->headerItem()->icon(c).isNull();
        const int heading = header->sectionSizeHint(c) + (hasPicture ? 0 : pictureRoom);
        const int cells = static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(c);
        const int needed = std::max(heading, cells);
        neededWidths[c] = needed;
        if (needed > width) header->resizeSection(c, needed);
    }
    if (list->View() != lvwReport) return;
    if (tree->isVisibleTo(tree->window())) {
        showWhole(tree, neededWidths);
    } else {
        // One wait per list: a fill before the page shows replaces the widths of the last.
        for (QObject* child : tree->children()) {
            if (auto* waiting = dynamic_cast<FitWhenShown*>(child)) {
                waiting->setNeeded(neededWidths);
                return;
            }
        }
        new FitWhenShown(tree, neededWidths);
    }
}

}  // namespace ColumnFit
