#include "modFixedFont.h"

#include <QFontDatabase>

namespace modFixedFont {

QFont FixedPitchFont(qreal pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    if (pointSize > 0) font.setPointSizeF(pointSize);
    return font;
}

}  // namespace modFixedFont
