#pragma once
// Members of other parts of the suite that the list windows call and that are not built yet.
// Each is called by its future name and answers "nothing" until its owner lands it; the define
// on its line marks the seam.
#include <QString>

namespace listsSeams {

// frmShoplistRecipeSearch::GetRecipeName(): the recipe search that picks one recipe's title
// for the list; "" when cancelled.
#define PANTROVA_SEAM_FRMSHOPLISTRECIPESEARCH_GETRECIPENAME 1
inline QString GetRecipeName() { return QString(); }

}  // namespace listsSeams
