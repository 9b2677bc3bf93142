// The report's exports: an HTML page laid out as the printed pages ("key_def_HTML") and plain
// text in columns ("key_def_Text").
#include "report.h"

#include "vberror.h"

#include <QBuffer>
#include <QByteArray>
#include <cmath>

namespace report {

namespace {
// The HTML copy is paginated for a Letter page with half-inch margins, so a browser prints
// it as the report printed (and an A4 page holds it as well).
const QSizeF kHtmlPage(540, 720);

// Rounds to a tenth of a point, so 12.34 becomes "12.3pt". A small negative such as -0.04 rounds
// to minus zero, which the comparison with 0 turns into a plain "0pt".
QString pt(double v) {
    const double r = std::round(v * 10.0) / 10.0;
    return QString::number(r == 0 ? 0.0 : r, 'g', 10) + QStringLiteral("pt");
}

QString colorText(const QColor& c) { return c.name(QColor::HexRgb); }

// The name is put in double quotes, which suits the style sheet; inside a style="..." attribute
// the caller has to swap them for single ones.
QString cssFamily(const QString& family) {
    return QLatin1Char('"') + family + QStringLiteral("\", Helvetica, Arial, sans-serif");
}

// The picture is embedded as a PNG data URI, so the page needs no files beside it. A picture shown
// at 100 by 50 points is stored at 200 by 100 pixels.
QString imageData(const QImage& image, const QSizeF& size) {
    // Twice the shown size is plenty for print and keeps the copy small.
    QImage scaled = image.scaled(QSize(int(size.width() * 2), int(size.height() * 2)), Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}
}  // namespace

QString Report::exportHtml() {
    // All pages are laid out before any HTML is written, so the total is known when a page count
    // is met on the first page.
    const QVector<Page> pages = Paginate(kHtmlPage);
    // The left offset of a report centred on the page: a Width of 500 gives (540 - 500) / 2 = 20.
    // It is taken off each item below because the page's div is only Width wide; a report wider
    // than the page gives 0.
    const double x0 = std::max(0.0, (kHtmlPage.width() - Width) / 2.0);
    const QString title = (Title.isEmpty() ? Caption : Title).toHtmlEscaped();
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
    out += QStringLiteral("<title>") + title + QStringLiteral("</title>\n");
    out += QStringLiteral("<style>\n");
    out += QStringLiteral("body { margin: 0; background: #ffffff; }\n");
    // The relative position makes each page the origin for its absolutely placed items, and what
    // reaches past its edges is clipped.
    out += QStringLiteral(".page { position: relative; width: %1; height: %2; margin: 36pt auto; overflow: hidden; "
                          "page-break-after: always; font-family: %3; font-size: 9pt; color: #000000; }\n")
               .arg(pt(Width), pt(kHtmlPage.height()), cssFamily(FontFamily));
    // Without this a browser could print an empty sheet after the last page.
    out += QStringLiteral(".page:last-child { page-break-after: auto; }\n");
    out += QStringLiteral(".page div, .page img { position: absolute; box-sizing: border-box; }\n");
    // Keeps runs of spaces and line breaks in the text, which HTML would otherwise fold into
    // single spaces.
    out += QStringLiteral(".page div.t { white-space: pre; overflow: hidden; }\n");
    out += QStringLiteral("</style>\n</head>\n<body>\n");
    const int count = int(pages.size());
    for (int p = 0; p < count; ++p) {
        out += QStringLiteral("<div class=\"page\">\n");
        for (const DrawItem& d : pages.at(p).items) {
            const QRectF r = d.rect.translated(-x0, 0);
            QString cls = d.name.toHtmlEscaped();
            switch (d.kind) {
            case DrawItem::Text:
            case DrawItem::PageNumber:
            case DrawItem::PageCount: {
                // Page number and page count have no fixed text; they are filled in here, from the
                // zero-based loop index plus one and from the number of pages.
                const QString text = d.kind == DrawItem::PageNumber  ? QString::number(p + 1)
                                     : d.kind == DrawItem::PageCount ? QString::number(count)
                                                                     : d.text;
                // The line height equals the box height (%4 is used twice), which centres a single
                // line of text vertically in its box.
                QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;line-height:%4")
                                    .arg(pt(r.left()), pt(r.top()), pt(r.width()), pt(r.height()));
                // 9 points is the size set by the .page rule above, so only other sizes are
                // written out. The two must be changed together. Colour and family are left out in
                // the same way when they match that rule.
                if (d.fontSize != 9) style += QStringLiteral(";font-size:") + pt(d.fontSize);
                if (d.bold) style += QStringLiteral(";font-weight:bold");
                if (d.italic) style += QStringLiteral(";font-style:italic");
                if (!d.family.isEmpty() && d.family != FontFamily)
                    style += QStringLiteral(";font-family:") + cssFamily(d.family).replace(QLatin1Char('"'), QLatin1Char('\''));
                if (d.align & Qt::AlignRight) style += QStringLiteral(";text-align:right");
                if (d.align & Qt::AlignHCenter) style += QStringLiteral(";text-align:center");
                if (d.color != QColor(Qt::black)) style += QStringLiteral(";color:") + colorText(d.color);
                // One arg() call with three values fills the places in a single pass, so a "%1"
                // inside the report's own text stays as it is. Chained calls would replace it.
                out += QStringLiteral("<div class=\"t %1\" style=\"%2\">%3</div>\n")
                           .arg(cls, style, text.toHtmlEscaped());
                break;
            }
            case DrawItem::Line: {
                // A line is drawn as one border of a div without thickness, on the left or on top,
                // whichever way the line is longer. Normalizing first handles lines drawn
                // backwards: one from y 50 up to y 20 becomes top 20, height 30, since CSS accepts
                // no negative sizes.
                const bool vertical = std::fabs(r.width()) < std::fabs(r.height());
                const QRectF n = r.normalized();
                const QString border = pt(d.penWidth) + QStringLiteral(" solid ") + colorText(d.color);
                const QString style =
                    vertical ? QStringLiteral("left:%1;top:%2;width:0;height:%3;border-left:%4")
                                   .arg(pt(n.left()), pt(n.top()), pt(n.height()), border)
                             : QStringLiteral("left:%1;top:%2;width:%3;height:0;border-top:%4")
                                   .arg(pt(n.left()), pt(n.top()), pt(n.width()), border);
                out += QStringLiteral("<div class=\"%1\" style=\"%2\"></div>\n").arg(cls, style);
                break;
            }
            case DrawItem::Box: {
                QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                    .arg(pt(r.left()), pt(r.top()), pt(r.width()), pt(r.height()));
                // A pen width of 0 means no border, and an invalid fill colour leaves the box
                // transparent.
                if (d.penWidth > 0)
                    style += QStringLiteral(";border:") + pt(d.penWidth) + QStringLiteral(" solid ") + colorText(d.color);
                if (d.fill.isValid()) style += QStringLiteral(";background:") + colorText(d.fill);
                out += QStringLiteral("<div class=\"%1\" style=\"%2\"></div>\n").arg(cls, style);
                break;
            }
            case DrawItem::Image: {
                if (d.image.isNull()) break;
                QSizeF size = d.image.size();
                // Fits the picture into its box without distortion and centres it: 200 by 100
                // pixels in a box of 100 by 100 points is shown at 100 by 50, 25 points below the
                // top.
                size.scale(r.size(), Qt::KeepAspectRatio);
                const QRectF target(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(),
                                    size.height());
                out += QStringLiteral("<img class=\"%1\" alt=\"\" style=\"left:%2;top:%3;width:%4;height:%5\" src=\"%6\">\n")
                           .arg(cls, pt(target.left()), pt(target.top()), pt(target.width()), pt(target.height()),
                                imageData(d.image, target.size()));
                break;
            }
            }
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

namespace {
// Plain text sets each text in the column of its left edge, six points to a character.
constexpr double kCharWidth = 6.0;

// Items that share one line of text. The top stays that of the first item, while the bottom grows
// as items join.
struct TextRow {
    double top = 0;
    double bottom = 0;
    QVector<DrawItem> items;
};

// Builds one line of output from left to right. The items are taken by value, so sorting them
// leaves the caller's row alone; the stable sort keeps items with the same left edge in their
// given order.
QString rowText(QVector<DrawItem> items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.rect.left() < b.rect.left(); });
    QString line;
    for (const DrawItem& d : items) {
        QString text = d.text;
        if (d.kind == DrawItem::Line) {
            // A rule from 0 to 120 points runs from column 0 to column 20 and becomes 20 dashes; a
            // very short one still gets one dash.
            const int from = int(std::lround(std::min(d.rect.left(), d.rect.right()) / kCharWidth));
            const int to = int(std::lround(std::max(d.rect.left(), d.rect.right()) / kCharWidth));
            text = QString(std::max(1, to - from), QLatin1Char('-'));
        }
        if (text.isEmpty()) continue;
        int start = int(std::lround(d.rect.left() / kCharWidth));
        if (d.kind != DrawItem::Line) {
            // Aligned text is placed by its length: a right edge at 300 points is column 50, so
            // "123.45" with its 6 characters starts at 44. Centred on 270 points, column 45, ten
            // characters start at 40.
            if (d.align & Qt::AlignRight)
                start = int(std::lround(d.rect.right() / kCharWidth)) - int(text.size());
            else if (d.align & Qt::AlignHCenter)
                start = int(std::lround(d.rect.center().x() / kCharWidth - text.size() / 2.0));
        }
        // Text that is too long for its column pushes the next one to the right, with at least one
        // space between, instead of being overwritten. This also lifts a negative start to 0.
        const int minimum = line.isEmpty() ? 0 : int(line.size()) + 1;
        start = std::max(start, minimum);
        if (line.size() < start) line += QString(start - line.size(), QLatin1Char(' '));
        line += text;
    }
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line;
}
}  // namespace

// Works on the bands directly, without Paginate, so there are no page breaks. Each band's items
// are gathered into rows by height, and rowText turns each row into a line.
QString Report::exportText() {
    QVector<BandLayout> bands = Bands();
    // The page header once, after the report header; no page footer (text has no pages).
    if (PageHeader.visible && !PageHeader.elements.isEmpty()) {
        // Inserting at 1 puts the page header after a leading report header; at 0 it opens the
        // text.
        const int at = !bands.isEmpty() && bands.first().kind == QLatin1String("ReportHeader") ? 1 : 0;
        bands.insert(at, layoutSection(PageHeader, QStringLiteral("PageHeader"), -1));
    }
    QStringList lines;
    // Negative until the first row is written, so no empty line is put before it.
    double lastBottom = -1;  // of the previous row, in the flow's coordinates
    double offset = 0;
    for (const BandLayout& band : bands) {
        QVector<DrawItem> items;
        for (const DrawItem& d : band.items) {
            // Page numbers and page counts are other kinds of item and drop out here, as do blank
            // texts.
            if (d.kind == DrawItem::Text && !d.text.trimmed().isEmpty()) items << d;
            // Horizontal rules become a row of dashes.
            if (d.kind == DrawItem::Line && std::fabs(d.rect.height()) < 0.5 && std::fabs(d.rect.width()) > kCharWidth)
                items << d;
        }
        // Rows are opened from the top down, because each item is compared only with the rows
        // already made.
        std::stable_sort(items.begin(), items.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.rect.top() < b.rect.top(); });
        QVector<TextRow> rows;
        for (const DrawItem& d : items) {
            const double top = d.rect.top();
            const double bottom = d.kind == DrawItem::Line ? top : d.rect.bottom();
            const double mid = (top + bottom) / 2.0;
            bool joined = false;
            for (TextRow& row : rows) {
                // A rule has a row of its own, so its dashes never mix with words.
                if (d.kind == DrawItem::Line || row.items.first().kind == DrawItem::Line) continue;
                // An item joins a row when its middle lies within it. With a row from 0 to 12, a
                // text from 8 to 16 has its middle at 12 and joins; one from 10 to 18 has it at 14
                // and opens a new row.
                if (mid >= row.top - 0.01 && mid <= row.bottom + 0.01) {
                    row.items << d;
                    row.bottom = std::max(row.bottom, bottom);
                    joined = true;
                    break;
                }
            }
            if (!joined) rows << TextRow{top, bottom, {d}};
        }
        std::stable_sort(rows.begin(), rows.end(), [](const TextRow& a, const TextRow& b) { return a.top < b.top; });
        // Each outermost group opens with an empty line.
        if (band.kind == QLatin1String("GroupHeader") && band.level == 0 && !rows.isEmpty() && !lines.isEmpty() &&
            !lines.last().isEmpty())
            lines << QString();
        for (const TextRow& row : rows) {
            const double top = offset + row.top;
            // A gap of more than a line in the layout shows as an empty line.
            if (lastBottom >= 0 && top - lastBottom > 12.0 && !lines.isEmpty() && !lines.last().isEmpty())
                lines << QString();
            lines << rowText(row.items);
            // A rule has no height, so it is counted as one point high.
            lastBottom = offset + std::max(row.bottom, row.top + 1.0);
        }
        // Item positions count from the top of their band. The height is added for bands without
        // rows too, so the space they take still shows as a gap.
        offset += band.height;
    }
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Trailing empty lines are gone by now, so the text ends with one line break; a report without
    // rows gives just that.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The data is loaded before the key is looked at, so a failure there comes before the error for an
// unknown format. Case does not matter in the key.
QString Report::ExportText(const QString& formatKey) {
    Data();
    if (formatKey.compare(key_def_HTML, Qt::CaseInsensitive) == 0) return exportHtml();
    if (formatKey.compare(key_def_Text, Qt::CaseInsensitive) == 0) return exportText();
    throw VbError(8568, QStringLiteral("Export format '") + formatKey + QStringLiteral("' is not known."));
}

}  // namespace report
