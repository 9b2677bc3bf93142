/*
 * Builds a small fixed-size window with a printer picture, two text lines and a Cancel button; the
 * labels are public, so printing code can set their text, and Cancel closes and thereby deletes
 * the window.
 */
#include "frmPrintStatus.h"

#include "reports/reportpictures.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frmPrintStatus::frmPrintStatus(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrintStatus"));
    setWindowTitle(QStringLiteral("Printing"));
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint with just a title drops the close button, which leaves Cancel as the
    // visible way out.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    imgPrinter = new QLabel(this);
    imgPrinter->setObjectName(QStringLiteral("imgPrinter"));
    // The picture is fitted inside 48 by 48 without distortion: one of 96 by 64 would come out 48
    // by 32.
    imgPrinter->setPixmap(QPixmap::fromImage(ReportPictures::PrinterPicture())
                              .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgPrinter->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblPrinter = new QLabel(QStringLiteral("on PrinterABC"), this);
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    lblPrintPages = new QLabel(QStringLiteral("Printing page X of Y"), this);
    lblPrintPages->setObjectName(QStringLiteral("lblPrintPages"));
    QFont bold = lblPrintPages->font();
    bold.setBold(true);
    lblPrintPages->setFont(bold);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrintStatus::cmdCancel_Click);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 14, 16, 12);
    grid->setHorizontalSpacing(14);
    grid->addWidget(imgPrinter, 0, 0, 2, 1);
    grid->addWidget(lblPrintPages, 0, 1);
    grid->addWidget(lblPrinter, 1, 1);
    grid->addWidget(cmdCancel, 2, 0, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    setFixedSize(330, 130);
}

// The window is deleted after this, so a caller still printing must not rely on a plain pointer to
// it.
void frmPrintStatus::cmdCancel_Click() { close(); }
