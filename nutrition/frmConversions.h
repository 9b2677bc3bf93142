#pragma once
// SEAM, waiting for its owner (the conversion chart editor of the nutrition and measures
// subsystem): the window the recipe entry dialog opens to add a missing measure.
#include <QWidget>

class frmConversions : public QWidget {
public:
    explicit frmConversions(QWidget* parent = nullptr) : QWidget(parent, Qt::Window) {
        setObjectName(QStringLiteral("frmConversions"));
        setAttribute(Qt::WA_DeleteOnClose);
    }
};
#define PANTROVA_SEAM_FRMCONVERSIONS 1
