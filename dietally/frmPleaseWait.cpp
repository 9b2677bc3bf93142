/*
 * Builds the small wait window, a picture beside a fixed text, entirely in its constructor.
 */
#include "frmPleaseWait.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

namespace dietally {

frmPleaseWait::frmPleaseWait(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmPleaseWait"));
    setWindowTitle(QStringLiteral("Please Wait ..."));
    // Not modal, so showing it does not block input to the diary's other windows.
    setModal(false);
    auto* row = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(QIcon(QStringLiteral(":/dietally/nutrition.svg")).pixmap(32, 32));
    row->addWidget(picture);
    auto* label = new QLabel(QStringLiteral("Please wait, Loading items ..."), this);
    label->setObjectName(QStringLiteral("lblWait"));
    row->addWidget(label);
}

}  // namespace dietally
