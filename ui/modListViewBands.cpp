/*
 * Draws a tile two rows high from the list's present row height and sets it as the list's
 * background picture when the setting is on.
 */
#include "ui/modListViewBands.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/views/keyedlist.h"

#include <QApplication>
#include <QPainter>
#include <QTreeWidget>
#include <algorithm>

namespace modEffects {

QPixmap BandsPicture(const KeyedList* listView) {
    int row = 0;
    if (listView && listView->tree()->topLevelItemCount() > 0)
        row = listView->tree()->visualItemRect(listView->tree()->topLevelItem(0)).height();
    // An empty list gives height 0, so the font stands in: a font 14 pixels high gives max(14, 16)
    // + 2 = 18, and a picture 36 high.
    if (row <= 0) {
        const QFontMetrics fm(listView ? listView->tree()->font() : QApplication::font());
        row = std::max(fm.height(), 16) + 2;
    }
    // The first band lets the background colour show; the second darkens it slightly.
    QPixmap picture(8, 2 * row);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // Black at alpha 18 of 255, about 7 percent, tints whatever background colour shows through.
    p.fillRect(0, row, 8, row, QColor(0, 0, 0, 18));
    p.end();
    return picture;
}

void SetListViewBands(KeyedList* listView) {
    if (!listView || !modGlobals::Registry().UseBackgroundBands()) return;
    listView->SetPicture(BandsPicture(listView));
    listView->SetBackColor(QApplication::palette().color(QPalette::Light));
    listView->Refresh();
}

}  // namespace modEffects
