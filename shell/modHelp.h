#pragma once
// SEAM, waiting for its owner (help topics): the call the recipe windows make, with an
// empty body. The real module replaces this file.
class QWidget;

namespace modHelp {
inline void ShowHelpTopic(int, QWidget*) {}
}  // namespace modHelp
#define PANTROVA_SEAM_MODHELP 1
