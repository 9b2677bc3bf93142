#pragma once
// SEAM, waiting for their owners: members of other subsystems that the recipe browsing
// windows call and that do not exist yet. Each body is empty; each line names the member the
// call will become.
#include <QString>

class QWidget;

namespace modBrowseSeams {
// frmMeasures.DisplayMeasures(quick view): lists the measure abbreviations beside the window.
inline void DisplayMeasures(QWidget* beside) { (void)beside; }
// clsWebSite with SiteOutputDirectory = folder, then CreateRecipePage(title, "", title).
inline void CreateRecipePage(const QString& folder, const QString& title) {
    (void)folder;
    (void)title;
}
}  // namespace modBrowseSeams
#define PANTROVA_SEAM_MODBROWSESEAMS 1
