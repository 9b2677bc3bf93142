#pragma once
// SEAM, waiting for its owner (the measure abbreviation editor of the nutrition and measures
// subsystem): the window the recipe entry dialog loads to add a missing measure.
#include <QWidget>

class frmMeasureAbbreviations : public QWidget {
public:
    explicit frmMeasureAbbreviations(QWidget* parent = nullptr) : QWidget(parent, Qt::Window) {
        setObjectName(QStringLiteral("frmMeasureAbbreviations"));
        setAttribute(Qt::WA_DeleteOnClose);
    }
};
#define PANTROVA_SEAM_FRMMEASUREABBREVIATIONS 1
