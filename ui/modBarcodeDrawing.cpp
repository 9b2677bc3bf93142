/*
 * Turns a text into a Code 39 picture. DrawBarcode takes size and font from the label and has
 * BarcodeImage paint; that function walks the characters from left to right, asks BarcodePattern
 * for each one's bars and moves x on by what it draws. The patterns come from a table of element
 * widths, which patternOf shortens to bar widths and blanks.
 */
#include "modBarcodeDrawing.h"

#include "platform/base/vb.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace modEffects {

namespace {
// Code 39 in element widths: bar, gap, bar, gap, bar, gap, bar, gap, bar (n narrow, w wide).
const QHash<QChar, QString>& elements() {
    static const QHash<QChar, QString> table = [] {
        const char* const rows[][2] = {
            {"0", "nnnwwnwnn"}, {"1", "wnnwnnnnw"}, {"2", "nnwwnnnnw"}, {"3", "wnwwnnnnn"}, {"4", "nnnwwnnnw"},
            {"5", "wnnwwnnnn"}, {"6", "nnwwwnnnn"}, {"7", "nnnwnnwnw"}, {"8", "wnnwnnwnn"}, {"9", "nnwwnnwnn"},
            {"A", "wnnnnwnnw"}, {"B", "nnwnnwnnw"}, {"C", "wnwnnwnnn"}, {"D", "nnnnwwnnw"}, {"E", "wnnnwwnnn"},
            {"F", "nnwnwwnnn"}, {"G", "nnnnnwwnw"}, {"H", "wnnnnwwnn"}, {"I", "nnwnnwwnn"}, {"J", "nnnnwwwnn"},
            {"K", "wnnnnnnww"}, {"L", "nnwnnnnww"}, {"M", "wnwnnnnwn"}, {"N", "nnnnwnnww"}, {"O", "wnnnwnnwn"},
            {"P", "nnwnwnnwn"}, {"Q", "nnnnnnwww"}, {"R", "wnnnnnwwn"}, {"S", "nnwnnnwwn"}, {"T", "nnnnwnwwn"},
            {"U", "wwnnnnnnw"}, {"V", "nwwnnnnnw"}, {"W", "wwwnnnnnn"}, {"X", "nwnnwnnnw"}, {"Y", "wwnnwnnnn"},
            {"Z", "nwwnwnnnn"}, {"-", "nwnnnnwnw"}, {".", "wwnnnnwnn"}, {" ", "nwwnnnwnn"}, {"*", "nwnnwnwnn"},
            {"$", "nwnwnwnnn"}, {"/", "nwnwnnnwn"}, {"+", "nwnnnwnwn"}, {"%", "nnnwnwnwn"},
        };
        QHash<QChar, QString> t;
        for (const auto& r : rows) t.insert(QLatin1Char(r[0][0]), QString::fromLatin1(r[1]));
        return t;
    }();
    return table;
}

// Needs nine widths: bars stand at the even positions, gaps at the odd ones. "A" is "wnnnnwnnw":
// the bars read 2 1 1 1 2 and the gap after the third is wide, which gives "211 12".
QString patternOf(const QString& widths) {
    QString out;
    for (int bar = 0; bar < 5; ++bar) {
        out += widths[bar * 2] == QLatin1Char('w') ? QLatin1Char('2') : QLatin1Char('1');
        if (bar < 4 && widths[bar * 2 + 1] == QLatin1Char('w')) out += QLatin1Char(' ');
    }
    return out;
}
}  // namespace

QString BarcodePattern(int code) {
    if (code == 1 || code == 2) code = '*';
    if (code < 0 || code > 90) return QString();
    const auto it = elements().find(QChar(code));
    return it == elements().end() ? QString() : patternOf(it.value());
}

QImage BarcodeImage(const QString& text, const QSize& size, const QFont& font) {
    // At least one pixel each way, since a painter cannot work on a null image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString upper = text.toUpper();
    const int height = size.height();
    // A height of 80 gives n = 2, and so does 100 (2.5 goes to the even 2). At 20 or less n is 0
    // and no bars are drawn.
    const int n = int(vb::RoundHalfEven(double(height) / 40.0));
    QPainter painter(&image);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &image);
    const double h = metrics.height();
    const double w = metrics.horizontalAdvance(upper);
    // The lowest 1.5 line heights are kept for the text: a quarter line above it, the line itself
    // and a quarter below.
    const double barsBottom = height - 1.5 * h;

    // The bars start at the left edge and are not fitted to the width: "ABC" with its two marks
    // takes 5 * 13n + n = 66n, or 132 pixels at n = 2.
    QString sequence = QChar(1) + upper + QChar(2);
    double x = 0;
    const auto paint = [&](double width, const QColor& colour) {
        if (width > 0 && barsBottom > 0) painter.fillRect(QRectF(x, 0, width, barsBottom), colour);
        x += width;
    };
    for (const QChar c : sequence) {
        // Code 0 has no pattern, so such a character adds no bars, though it still appears in the
        // printed text.
        const int code = c.unicode() > 90 ? 0 : c.unicode();
        for (const QChar symbol : BarcodePattern(code)) {
            if (symbol == QLatin1Char(' ')) {
                // Together with the white n that precedes the next bar this makes the wide gap of
                // 2n.
                paint(n, Qt::white);
            } else if (symbol == QLatin1Char('1')) {
                paint(n, Qt::white);
                paint(n, Qt::black);
            } else if (symbol == QLatin1Char('2')) {
                paint(n, Qt::white);
                paint(2 * n, Qt::black);
            }
        }
    }
    paint(n, Qt::white);

    painter.setPen(Qt::black);
    painter.drawText(QPointF((size.width() - w) / 2.0, barsBottom + h / 4.0 + metrics.ascent()), upper);
    painter.end();
    return image;
}

void DrawBarcode(const QString& text, QLabel* picture) {
    const QImage image = BarcodeImage(text, picture->contentsRect().size(), picture->font());
    picture->clear();
    picture->setPixmap(QPixmap::fromImage(image));
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(image);
}

}  // namespace modEffects
