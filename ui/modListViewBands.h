#pragma once
// The banded background of list views, the window part of modEffects.
#include <QPixmap>

class KeyedList;

namespace modEffects {
// With the setting LV_BANDS on, the list gets the banded background (the picture "LV_BCKGRND"
// tiled over the three-dimensional highlight colour); otherwise it keeps its own.
void SetListViewBands(KeyedList* listView);
// The "LV_BCKGRND" picture: two bands, each one row of the list high.
QPixmap BandsPicture(const KeyedList* listView);

}  // namespace modEffects
