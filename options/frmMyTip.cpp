// Seam, waiting for its owner: an empty tip editor window.
#include "frmMyTip.h"

frmMyTip::frmMyTip(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("frmMyTip")); }
