#pragma once
// SEAM, waiting for its owner (window effects and positions): the opening and closing
// effects the recipe windows call, with empty bodies. The real module replaces this file.
class QWidget;

namespace modSuggest {
inline void ExplodeForm(QWidget*, int) {}
inline void ImplodeForm(QWidget*) {}
}  // namespace modSuggest
#define PANTROVA_SEAM_MODSUGGEST 1
