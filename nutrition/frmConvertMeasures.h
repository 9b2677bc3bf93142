#pragma once
// SEAM, waiting for its owner (the measure converter of the nutrition and measures
// subsystem): the window and the two boxes the recipe entry dialog fills before showing it.
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

class frmConvertMeasures : public QWidget {
public:
    explicit frmConvertMeasures(QWidget* parent = nullptr) : QWidget(parent, Qt::Window) {
        setObjectName(QStringLiteral("frmConvertMeasures"));
        setWindowTitle(QStringLiteral("Measurement Conversion"));
        setAttribute(Qt::WA_DeleteOnClose);
        cboFromUnit = new QComboBox(this);
        cboFromUnit->setObjectName(QStringLiteral("cboFromUnit"));
        cboFromUnit->setEditable(true);
        txtQuantity = new QLineEdit(this);
        txtQuantity->setObjectName(QStringLiteral("txtQuantity"));
    }
    QComboBox* cboFromUnit = nullptr;
    QLineEdit* txtQuantity = nullptr;
};
#define PANTROVA_SEAM_FRMCONVERTMEASURES 1
