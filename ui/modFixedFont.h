#pragma once
// The font of text laid out in columns (ingredient lines, nutrient values): one whose every
// character has the same width, so the columns line up. Taken by what its glyphs measure, not
// by the family's fixed-pitch flag: fontconfig leaves that flag off for some fonts of equal
// widths (Noto Sans Mono), and answers a family name a machine lacks with a proportional font.
#include <QFont>

namespace modFixedFont {

// A font of equal widths, at pointSize when one above 0 is given (else at its own size): the
// platform's fixed font when it is one, else the first installed family that is.
QFont FixedPitchFont(qreal pointSize = -1);

// True when every printable ASCII character has the same advance in font.
bool EqualAdvances(const QFont& font);

}  // namespace modFixedFont
