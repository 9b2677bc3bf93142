/*
 * Builds a small dialog with a recipe title, a progress bar and a percentage label. The
 * constructor only sets their starting state; the public widgets are then written directly by
 * whoever runs the import.
 */
#include "frmRecipeImportProgress.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>

frmRecipeImportProgress::frmRecipeImportProgress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeImportProgress"));
    setWindowTitle(QStringLiteral("Import Progress"));
    // Application-modal: nothing else of the program may start while the file is read.
    setWindowModality(Qt::ApplicationModal);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgPicture"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    auto* caption = new QLabel(QStringLiteral("Importing ..."), this);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Keeps the window from changing width with each shorter title; only one that needs more than
    // 320 pixels asks for more room.
    lblTitle->setMinimumWidth(320);
    pbImports = new QProgressBar(this);
    pbImports->setObjectName(QStringLiteral("pbImports"));
    // The maximum stays at QProgressBar's default of 100 until a caller sets another.
    pbImports->setMinimum(0);
    // The bar's own text is off because lblPercent shows the figure beside it.
    pbImports->setTextVisible(false);
    lblPercent = new QLabel(QStringLiteral("0 %"), this);
    lblPercent->setObjectName(QStringLiteral("lblPercent"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(caption, 0, 1);
    grid->addWidget(lblTitle, 1, 1, 1, 2);
    grid->addWidget(pbImports, 2, 1);
    grid->addWidget(lblPercent, 2, 2);
}
