#pragma once
// The fixed-pitch font of text laid out in columns (ingredient lines, nutrient values): the
// platform's own fixed font, so no window names a family a machine may lack (an unknown name
// is answered by fontconfig with a proportional font and the columns no longer line up).
#include <QFont>

namespace modFixedFont {

// The platform's fixed font, at pointSize when one above 0 is given (else at its own size).
QFont FixedPitchFont(qreal pointSize = -1);

}  // namespace modFixedFont
