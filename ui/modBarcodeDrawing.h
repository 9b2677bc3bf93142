#pragma once
// Code 39 bar codes drawn as the suite draws them: modEffects::DrawBarcode paints a text as
// bars with the text under them into the caller's label and puts the picture on the clipboard.
//
// The narrow width n is the picture's height / 40, rounded half to even; wide is 2n. Each
// character draws, for each of its five bars, a white gap n wide and the bar (n or 2n), plus a
// white n after a bar that is followed by a wide gap: 13n per character. The start and stop
// marks are the "*" pattern; a character without a pattern takes no room. After the stop mark
// one more white n. The text, in capitals, stands centred under the bars.
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class QLabel;

namespace modEffects {

// The pattern of a character code (0-90): bar widths "1"/"2", a blank after a bar followed by
// a wide gap ("0" -> "11 221", "*" -> "1 1221"); codes 1 and 2 are the start and stop marks.
// Empty for characters Code 39 has no pattern for.
QString BarcodePattern(int code);
// The drawing of a text on a white picture of the size, the text in the font.
QImage BarcodeImage(const QString& text, const QSize& size, const QFont& font);
// Draws into the label (its contents rectangle, in its font) and copies it to the clipboard.
void DrawBarcode(const QString& text, QLabel* picture);

}  // namespace modEffects
