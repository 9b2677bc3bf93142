// The report's exports: an HTML page laid out as the printed pages ("key_def_HTML") and plain
// text in columns ("key_def_Text"); and an HTML copy read back as its pages.
#include "report.h"

#include "platform/base/vberror.h"

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace report {

namespace {
// Positions keep a hundredth of a point, so a copy read back lays every text where it was.
QString pt(double v) {
    // Adding nothing but a comparison with 0 turns a rounded negative zero into plain zero: -0.001
    // rounds to -0 and would otherwise print as "-0pt". The 'g' format drops trailing zeros, so
    // 12.50 becomes "12.5pt".
    const double r = std::round(v * 100.0) / 100.0;
    return QString::number(r == 0 ? 0.0 : r, 'g', 10) + QStringLiteral("pt");
}

// Gives "#rrggbb" without the alpha part. It holds no spaces, which border() relies on when it
// splits a border into three parts.
QString colorText(const QColor& c) { return c.name(QColor::HexRgb); }

// The quotes are double quotes, which suits the style sheet. Inside a style attribute they would
// end the attribute, so exportHtml swaps them for single quotes there.
QString cssFamily(const QString& family) {
    return QLatin1Char('"') + family + QStringLiteral("\", Helvetica, Arial, sans-serif");
}

// The size is in points and counts as two pixels a point: a picture shown at 100 by 50 points is
// stored at no more than 200 by 100 pixels. A smaller original is scaled up to that size too.
QString imageData(const QImage& image, const QSizeF& size) {
    // Twice the shown size is plenty for print and keeps the copy small.
    QImage scaled = image.scaled(QSize(int(size.width() * 2), int(size.height() * 2)), Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before the image is saved into it; the PNG bytes then
    // land in the array declared above it.
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}
}  // namespace

// The copy is laid out on the sheet of the last print job (Letter with half-inch margins when
// there was none): one positioned block per page, each text, rule, frame and picture where the
// printed page has it. The body names the sheet, so the copy can be printed again page for page.
QString Report::exportHtml() {
    // The pages are cut to the printable area, not the whole sheet, so item positions count from
    // the area's top-left corner. The area's offset goes only into the page margin and the body
    // tag.
    const QVector<Page> pages = Paginate(m_area.size());
    const QString title = (Title.isEmpty() ? Caption : Title).toHtmlEscaped();
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
    out += QStringLiteral("<title>") + title + QStringLiteral("</title>\n");
    out += QStringLiteral("<style>\n");
    out += QStringLiteral("body { margin: 0; background: #ffffff; }\n");
    // ReadHtmlCopy takes the report's font from the font-family in this rule, so its selector and
    // spelling must stay in step with the pattern there. The 9pt size is the default that single
    // texts leave out.
    out += QStringLiteral(".page { position: relative; width: %1; height: %2; margin: %3 auto; overflow: hidden; "
                          "page-break-after: always; font-family: %4; font-size: 9pt; color: #000000; }\n")
               .arg(pt(m_area.width()), pt(m_area.height()), pt(m_area.top()), cssFamily(FontFamily));
    // Without this rule the last page would also ask for a break after it, and a printed copy
    // could end with an empty sheet.
    out += QStringLiteral(".page:last-child { page-break-after: auto; }\n");
    // With border-box a frame's pen lies inside the width and height written for it, so the box
    // keeps the size of its layout rectangle.
    out += QStringLiteral(".page div, .page img { position: absolute; box-sizing: border-box; }\n");
    out += QStringLiteral(".page div.t { white-space: pre; overflow: hidden; }\n");
    out += QStringLiteral("</style>\n</head>\n");
    // ReadHtmlCopy knows a copy by this tag and matches it literally: the attribute names, their
    // order and the number of values (two for the paper, four for the area) must change in both
    // places together.
    out += QStringLiteral("<body data-paper=\"%1 %2\" data-area=\"%3 %4 %5 %6\">\n")
               .arg(pt(m_paper.width()), pt(m_paper.height()), pt(m_area.left()), pt(m_area.top()),
                    pt(m_area.width()), pt(m_area.height()));
    const int count = int(pages.size());
    for (int p = 0; p < count; ++p) {
        out += QStringLiteral("<div class=\"page\">\n");
        // Items are written in page order. Positioned blocks that overlap are painted in document
        // order, so a filled box listed before a text stays behind it.
        for (const DrawItem& d : pages.at(p).items) {
            const QRectF& r = d.rect;
            QString cls = d.name.toHtmlEscaped();
            switch (d.kind) {
            case DrawItem::Text:
            case DrawItem::PageNumber:
            case DrawItem::PageCount: {
                // Page numbers are settled here as ordinary text: on the third of five pages the
                // two kinds become "3" and "5". A copy read back therefore has only texts for them
                // and cannot renumber its pages.
                const QString text = d.kind == DrawItem::PageNumber  ? QString::number(p + 1)
                                     : d.kind == DrawItem::PageCount ? QString::number(count)
                                                                     : d.text;
                QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                    .arg(pt(r.left()), pt(r.top()), pt(r.width()), pt(r.height()));
                // A line as tall as its box sits in the box's middle.
                if (d.align & Qt::AlignVCenter) style += QStringLiteral(";line-height:") + pt(r.height());
                // Only what differs from the defaults is written, here and below. The reader fills
                // the same defaults in again: 9 points, not bold, not italic, the report's font,
                // left-aligned and black.
                if (d.fontSize != 9) style += QStringLiteral(";font-size:") + pt(d.fontSize);
                if (d.bold) style += QStringLiteral(";font-weight:bold");
                if (d.italic) style += QStringLiteral(";font-style:italic");
                if (!d.family.isEmpty() && d.family != FontFamily)
                    style += QStringLiteral(";font-family:") + cssFamily(d.family).replace(QLatin1Char('"'), QLatin1Char('\''));
                if (d.align & Qt::AlignRight) style += QStringLiteral(";text-align:right");
                if (d.align & Qt::AlignHCenter) style += QStringLiteral(";text-align:center");
                if (d.color != QColor(Qt::black)) style += QStringLiteral(";color:") + colorText(d.color);
                // The "t " before the name tells the reader that this is a text and not a rule or
                // box. All three strings go into one arg() call, which fills the places in a
                // single pass, so a text that holds "%2" itself stays as it is.
                out += QStringLiteral("<div class=\"t %1\" style=\"%2\">%3</div>\n")
                           .arg(cls, style, text.toHtmlEscaped());
                break;
            }
            case DrawItem::Line: {
                // The longer side decides the direction, and equal sides count as horizontal.
                // Absolute values are needed because a line may run upwards or to the left: from
                // (10,50) to (10,20) the height is -30, and the normalized rectangle starts at top
                // 20 with height 30.
                const bool vertical = std::fabs(r.width()) < std::fabs(r.height());
                const QRectF n = r.normalized();
                const QString border = pt(d.penWidth) + QStringLiteral(" solid ") + colorText(d.color);
                // The thickness comes from a single border on a block with no extent across the
                // line. The side of that border tells the reader the direction, and the bare "0"
                // without a unit is a form boxOf accepts.
                const QString style =
                    vertical ? QStringLiteral("left:%1;top:%2;width:0;height:%3;border-left:%4")
                                   .arg(pt(n.left()), pt(n.top()), pt(n.height()), border)
                             : QStringLiteral("left:%1;top:%2;width:%3;height:0;border-top:%4")
                                   .arg(pt(n.left()), pt(n.top()), pt(n.width()), border);
                out += QStringLiteral("<div class=\"%1\" style=\"%2\"></div>\n").arg(cls, style);
                break;
            }
            case DrawItem::Box: {
                // A pen width of 0 writes no border and an invalid fill no background. The reader
                // takes their absence as no frame and no fill.
                QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                    .arg(pt(r.left()), pt(r.top()), pt(r.width()), pt(r.height()));
                if (d.penWidth > 0)
                    style += QStringLiteral(";border:") + pt(d.penWidth) + QStringLiteral(" solid ") + colorText(d.color);
                if (d.fill.isValid()) style += QStringLiteral(";background:") + colorText(d.fill);
                out += QStringLiteral("<div class=\"%1\" style=\"%2\"></div>\n").arg(cls, style);
                break;
            }
            case DrawItem::Image: {
                // This leaves the switch, not the loop: an image without a picture writes nothing
                // and the next item follows.
                if (d.image.isNull()) break;
                // The picture is fitted into its rectangle without distortion and centred. A 200
                // by 100 picture in a 100 by 100 box at the origin becomes 100 by 50 with its top
                // at 25, and this smaller rectangle is what the copy records.
                QSizeF size = d.image.size();
                size.scale(r.size(), Qt::KeepAspectRatio);
                const QRectF target(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(),
                                    size.height());
                // The order of class, alt, style and src is part of the pattern ReadHtmlCopy
                // searches for.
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

// ---------------------------------------------------------------- reading a copy back

namespace {
// "12.5pt" as 12.5; false for anything else.
bool points(const QString& text, double* out) {
    // Text without the "pt" ending leaves *out untouched; a number that cannot be parsed sets it
    // to 0. Callers must go by the result, not by the value.
    QString t = text.trimmed();
    if (!t.endsWith(QStringLiteral("pt"))) return false;
    t.chop(2);
    bool ok = false;
    *out = t.toDouble(&ok);
    return ok && std::isfinite(*out);
}

// A run of lengths in points ("612pt 792pt"); empty when one of them is not.
QVector<double> pointList(const QString& text) {
    // One bad part empties the whole list, so a caller needs only to check the number of values.
    QVector<double> values;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        double v = 0;
        if (!points(part, &v)) return {};
        values << v;
    }
    return values;
}

// The declarations of an inline style, by property name.
QHash<QString, QString> declarations(const QString& style) {
    QHash<QString, QString> out;
    for (const QString& part : style.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int colon = part.indexOf(QLatin1Char(':'));
        // Splits at the first colon only. Parts without a property name are skipped, and when a
        // property comes twice the later value wins.
        if (colon > 0) out.insert(part.left(colon).trimmed().toLower(), part.mid(colon + 1).trimmed());
    }
    return out;
}

// The first family of a font-family list, without its quotes.
QString firstFamily(const QString& list) {
    // Undoes cssFamily, with either kind of quote: "Nimbus Sans", Helvetica, Arial gives Nimbus
    // Sans. The fallback fonts are dropped, since the export adds them again.
    QString first = list.section(QLatin1Char(','), 0, 0).trimmed();
    if (first.size() >= 2 && (first.startsWith(QLatin1Char('"')) || first.startsWith(QLatin1Char('\''))))
        first = first.mid(1, first.size() - 2);
    return first;
}

// "0.75pt solid #556655" as a pen width and colour.
bool border(const QString& text, double* width, QColor* color) {
    // The middle word is not compared with "solid". The width may already be stored when the
    // colour turns out to be invalid, so both outputs count only when the result is true.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3 || !points(parts.at(0), width)) return false;
    *color = QColor(parts.at(2));
    return color->isValid();
}

QString unescape(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // The ampersand must come last. A text "&lt;" is stored as "&amp;lt;"; replacing "&amp;" first
    // would make "&lt;" of it and then "<", which is not the text that was written.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Left and top need a unit, while width and height may also be a bare "0", as the export writes
// for rules. A missing property is an empty string and fails, and the rectangle is set only on
// success.
bool boxOf(const QHash<QString, QString>& css, QRectF* rect) {
    double l = 0, t = 0, w = 0, h = 0;
    if (!points(css.value(QStringLiteral("left")), &l) || !points(css.value(QStringLiteral("top")), &t)) return false;
    const QString width = css.value(QStringLiteral("width")), height = css.value(QStringLiteral("height"));
    if ((width != QLatin1String("0") && !points(width, &w)) || (height != QLatin1String("0") && !points(height, &h)))
        return false;
    *rect = QRectF(l, t, w, h);
    return true;
}
}  // namespace

// Reading is all or nothing: a single item with an unreadable position, border, font size or
// picture gives no copy at all, rather than a page with something left out.
std::optional<PrintedCopy> ReadHtmlCopy(const QString& html) {
    PrintedCopy copy;
    static const QRegularExpression bodyTag(QStringLiteral("<body data-paper=\"([^\"]*)\" data-area=\"([^\"]*)\">"));
    const QRegularExpressionMatch body = bodyTag.match(html);
    if (!body.hasMatch()) return std::nullopt;
    const QVector<double> paper = pointList(body.captured(1)), area = pointList(body.captured(2));
    // The sheet and the area must have a real size, but the area's left and top may be zero.
    if (paper.size() != 2 || area.size() != 4 || paper[0] <= 0 || paper[1] <= 0 || area[2] <= 0 || area[3] <= 0)
        return std::nullopt;
    copy.paper = QSizeF(paper[0], paper[1]);
    copy.area = QRectF(area[0], area[1], area[2], area[3]);

    static const QRegularExpression titleTag(QStringLiteral("<title>([^<]*)</title>"));
    copy.title = unescape(titleTag.match(html).captured(1));
    // The space and brace after ".page" keep this from matching the other .page rules, and [^}]*
    // keeps the search inside this one rule.
    static const QRegularExpression pageRule(QStringLiteral("\\.page \\{[^}]*font-family: ([^;]*);"));
    copy.family = firstFamily(pageRule.match(html).captured(1));

    // Everything the export writes inside a page: a page's opening, a text, a rule or frame, a
    // picture. Texts are escaped, so none holds a "<".
    static const QRegularExpression tag(QStringLiteral(
        "<div class=\"page\">|<div class=\"(t )?([^\"]*)\" style=\"([^\"]*)\">([^<]*)</div>|"
        "<img class=\"([^\"]*)\" alt=\"\" style=\"([^\"]*)\" src=\"data:image/png;base64,([^\"]*)\">"));
    // The search starts after the body tag, so the head is never taken for content. Text between
    // matches, such as the closing tag of a page, is passed over.
    QRegularExpressionMatchIterator it = tag.globalMatch(html, body.capturedEnd());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<div class=\"page\">")) {
            copy.pages << Page();
            continue;
        }
        // An item before the first page has no page to go to.
        if (copy.pages.isEmpty()) return std::nullopt;
        DrawItem d;
        d.family = copy.family;
        // Tests whether the group took part in the match, not whether it is empty: an image
        // without a name has an empty class and would otherwise be read as a rule or box.
        if (m.capturedStart(5) >= 0) {
            d.kind = DrawItem::Image;
            d.name = unescape(m.captured(5));
            if (!boxOf(declarations(m.captured(6)), &d.rect)) return std::nullopt;
            // The picture comes back at its stored pixel size; its place on the page comes from
            // the style alone.
            d.image.loadFromData(QByteArray::fromBase64(m.captured(7).toLatin1()), "PNG");
            if (d.image.isNull()) return std::nullopt;
            copy.pages.last().items << d;
            continue;
        }
        const QHash<QString, QString> css = declarations(m.captured(3));
        d.name = unescape(m.captured(2));
        if (!boxOf(css, &d.rect)) return std::nullopt;
        if (!m.captured(1).isEmpty()) {
            d.kind = DrawItem::Text;
            d.text = unescape(m.captured(4));
            // The export writes a line-height only for vertically centred text, so its presence is
            // the mark for that alignment. Its value is not needed, as it repeats the box height.
            Qt::Alignment align = css.contains(QStringLiteral("line-height")) ? Qt::AlignVCenter : Qt::AlignTop;
            const QString h = css.value(QStringLiteral("text-align"));
            align |= h == QLatin1String("right") ? Qt::AlignRight : h == QLatin1String("center") ? Qt::AlignHCenter
                                                                                                 : Qt::AlignLeft;
            d.align = align;
            double size = 9;
            if (css.contains(QStringLiteral("font-size")) && !points(css.value(QStringLiteral("font-size")), &size))
                return std::nullopt;
            // Sizes are whole points in a DrawItem, so a fraction is rounded: 10.5pt becomes 11.
            d.fontSize = int(std::lround(size));
            d.bold = css.value(QStringLiteral("font-weight")) == QLatin1String("bold");
            d.italic = css.value(QStringLiteral("font-style")) == QLatin1String("italic");
            if (css.contains(QStringLiteral("font-family"))) d.family = firstFamily(css.value(QStringLiteral("font-family")));
            if (css.contains(QStringLiteral("color"))) d.color = QColor(css.value(QStringLiteral("color")));
        } else if (css.contains(QStringLiteral("border-top")) || css.contains(QStringLiteral("border-left"))) {
            d.kind = DrawItem::Line;
            // A frame uses the plain "border" property, so the side-specific names occur for rules
            // only and also give the direction.
            const bool vertical = css.contains(QStringLiteral("border-left"));
            if (!border(css.value(vertical ? QStringLiteral("border-left") : QStringLiteral("border-top")), &d.penWidth,
                        &d.color))
                return std::nullopt;
            // The extent across the rule is set to 0 whatever the style says, so the line drawn
            // from corner to corner stays straight.
            d.rect = vertical ? QRectF(d.rect.topLeft(), QSizeF(0, d.rect.height()))
                              : QRectF(d.rect.topLeft(), QSizeF(d.rect.width(), 0));
        } else {
            d.kind = DrawItem::Box;
            // A new DrawItem has a pen of 0.75, which would put a frame around a box that was
            // exported without one.
            d.penWidth = 0;
            if (css.contains(QStringLiteral("border")) &&
                !border(css.value(QStringLiteral("border")), &d.penWidth, &d.color))
                return std::nullopt;
            if (css.contains(QStringLiteral("background"))) d.fill = QColor(css.value(QStringLiteral("background")));
        }
        // Items keep the order of the text, and with it the order in which they are painted over
        // each other.
        copy.pages.last().items << d;
    }
    if (copy.pages.isEmpty()) return std::nullopt;
    return copy;
}

namespace {
// Plain text sets each text in the column of its left edge, six points to a character.
constexpr double kCharWidth = 6.0;

// Texts that share one output line, with the vertical span they cover in their band. The span
// grows as items join, and a row is created with its first item, so items is never empty.
struct TextRow {
    double top = 0;
    double bottom = 0;
    QVector<DrawItem> items;
};

// Works on its own copy because it sorts by left edge. Each item is placed at its wanted column
// or, when the line already reaches that far, just after what is there, so texts may shift to the
// right but are never overwritten.
QString rowText(QVector<DrawItem> items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.rect.left() < b.rect.left(); });
    QString line;
    for (const DrawItem& d : items) {
        QString text = d.text;
        if (d.kind == DrawItem::Line) {
            // A rule from 0 to 504 points covers columns 0 to 84 and gives 84 dashes. Both ends
            // are rounded separately so that it lines up with texts at the same edges, and even
            // the shortest rule keeps one dash.
            const int from = int(std::lround(std::min(d.rect.left(), d.rect.right()) / kCharWidth));
            const int to = int(std::lround(std::max(d.rect.left(), d.rect.right()) / kCharWidth));
            text = QString(std::max(1, to - from), QLatin1Char('-'));
        }
        if (text.isEmpty()) continue;
        // A left edge at 72 points is column 12. Right-aligned text is placed by its end: with a
        // right edge at 300 (column 50), 8 characters start at 42. Centred text around 252 points
        // (column 42) with 12 characters starts at 36.
        int start = int(std::lround(d.rect.left() / kCharWidth));
        if (d.kind != DrawItem::Line) {
            if (d.align & Qt::AlignRight)
                start = int(std::lround(d.rect.right() / kCharWidth)) - int(text.size());
            else if (d.align & Qt::AlignHCenter)
                start = int(std::lround(d.rect.center().x() / kCharWidth - text.size() / 2.0));
        }
        // Keeps at least one space between neighbours: after 20 characters the next text starts at
        // column 21 even if it wanted 18. On an empty line the minimum of 0 also catches a
        // negative start, which a long right-aligned text can give.
        const int minimum = line.isEmpty() ? 0 : int(line.size()) + 1;
        start = std::max(start, minimum);
        if (line.size() < start) line += QString(start - line.size(), QLatin1Char(' '));
        line += text;
    }
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line;
}
}  // namespace

QString Report::exportText() {
    QVector<BandLayout> bands = Bands();
    // The page header once, after the report header; no page footer (text has no pages).
    if (PageHeader.visible && !PageHeader.elements.isEmpty()) {
        // Bands() has no page header of its own to place, so it goes in at index 1 behind a
        // leading report header, or at 0 when there is none.
        const int at = !bands.isEmpty() && bands.first().kind == QLatin1String("ReportHeader") ? 1 : 0;
        bands.insert(at, layoutSection(PageHeader, QStringLiteral("PageHeader"), -1));
    }
    QStringList lines;
    // The value -1 means that no row has been written yet, so no empty line is put before the
    // first one.
    double lastBottom = -1;  // of the previous row, in the flow's coordinates
    double offset = 0;
    for (const BandLayout& band : bands) {
        // Page numbers, boxes and pictures have no place in the text and are left out, as are
        // blank texts, upright lines and rules of six points or less.
        QVector<DrawItem> items;
        for (const DrawItem& d : band.items) {
            if (d.kind == DrawItem::Text && !d.text.trimmed().isEmpty()) items << d;
            // Horizontal rules become a row of dashes.
            if (d.kind == DrawItem::Line && std::fabs(d.rect.height()) < 0.5 && std::fabs(d.rect.width()) > kCharWidth)
                items << d;
        }
        // Going from top to bottom means the first item of a row has its highest top, so joining
        // items only ever need to move the bottom.
        std::stable_sort(items.begin(), items.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.rect.top() < b.rect.top(); });
        QVector<TextRow> rows;
        for (const DrawItem& d : items) {
            const double top = d.rect.top();
            const double bottom = d.kind == DrawItem::Line ? top : d.rect.bottom();
            const double mid = (top + bottom) / 2.0;
            bool joined = false;
            for (TextRow& row : rows) {
                // A rule always gets a row of its own, so dashes never run into a text at the same
                // height.
                if (d.kind == DrawItem::Line || row.items.first().kind == DrawItem::Line) continue;
                // An item joins when its vertical middle falls within the row. With a row from 0
                // to 12, a text from 2 to 14 (middle 8) joins and stretches the row to 14, while
                // one from 15 to 27 (middle 21) opens a new row. The small tolerance absorbs
                // rounding.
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
            // Row positions count from the top of their band; the offset makes them comparable
            // across bands.
            const double top = offset + row.top;
            // A gap of more than a line in the layout shows as an empty line.
            if (lastBottom >= 0 && top - lastBottom > 12.0 && !lines.isEmpty() && !lines.last().isEmpty())
                lines << QString();
            lines << rowText(row.items);
            // A rule has no height, so it counts as one point tall. After a rule at 100 the last
            // bottom is 101: a row at 113 follows directly, one at 114 gets an empty line before
            // it.
            lastBottom = offset + std::max(row.bottom, row.top + 1.0);
        }
        // A band without any text still adds its height, so its space can show as an empty line
        // before the next row.
        offset += band.height;
    }
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // The text ends with exactly one line break, and a report without any rows gives just that.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString Report::ExportText(const QString& formatKey) {
    // The rows are asked for before the key is looked at, so this happens for an unknown format
    // too.
    Data();
    if (formatKey.compare(key_def_HTML, Qt::CaseInsensitive) == 0) return exportHtml();
    if (formatKey.compare(key_def_Text, Qt::CaseInsensitive) == 0) return exportText();
    // Keys are compared without regard to case; anything else ends here as an error instead of an
    // empty text.
    throw VbError(8568, QStringLiteral("Export format '") + formatKey + QStringLiteral("' is not known."));
}

}  // namespace report
