#pragma once
// The pictures the reports carry, drawn by the program itself.
#include <QImage>

namespace ReportPictures {
// The built-in picture "recipebackground": shown where a printed recipe has no picture of its own.
QImage RecipeBackground();
// The picture of a printed message's heading.
QImage MessagePicture();
// The picture of the "Printing" window.
QImage PrinterPicture();
}  // namespace ReportPictures
