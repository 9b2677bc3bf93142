/*
 * Turns a report definition (sections of elements, groups and a table of rows) into painted pages.
 * Data() gets the rows, Bands() lays each section out once per row or group it is printed for,
 * Paginate() places those bands on pages of a given size, and PaintPage() draws the finished
 * items. Positions are measured from the top of a section until Paginate() moves them to page
 * positions, and PaintOnPrinter() scales them from points to the printer's resolution. Render(),
 * RenderInto() and PageCountOn() each run the whole layout again, so a change to the rows or
 * sections shows in the next call. All of them read the rows from m_data, which Data() must have
 * filled before any section is laid out.
 */
#include "report.h"

#include "platform/data/ado.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <QDir>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace report {

// ---------------------------------------------------------------- data

int DataSet::column(const QString& name) const {
    // Where two columns differ only in letter case, or have the same name, the first one is found.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// An unknown column or a row outside the table gives an invalid QVariant instead of an error. The
// layout relies on this: it passes row -1 for sections that belong to no row, and their fields
// then come out without a value.
QVariant DataSet::value(int row, const QString& name) const {
    const int c = column(name);
    if (c < 0 || row < 0 || row >= rows.size()) return QVariant();
    return rows.at(row).value(c);
}

// An unknown column or row is ignored without notice. The row must already hold an entry for the
// column, as the rows built by FromQuery() do, because the entry is replaced in place and not
// appended.
void DataSet::setValue(int row, const QString& name, const QVariant& value) {
    const int c = column(name);
    if (c < 0 || row < 0 || row >= rows.size()) return;
    rows[row][c] = value;
}

// Copies the whole result into memory, so the layout can go over the rows in any order and as
// often as it needs after the recordset is closed. Each row gets exactly one value per column, in
// column order, which is what lets a column index serve as an index into the row.
DataSet DataSet::FromQuery(ado::Connection& cn, const QString& sql, const QVariantList& params) {
    DataSet data;
    ado::Recordset rs;
    rs.Open(sql, cn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, params);
    const int n = rs.FieldCount();
    for (int i = 0; i < n; ++i) data.columns << rs.FieldName(i);
    while (!rs.isEOF()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row << rs.Fields(i);
        data.rows << row;
        rs.MoveNext();
    }
    rs.Close();
    return data;
}

// ---------------------------------------------------------------- formats

namespace fmt {

// Used for fields that have no formatter of their own. Floating-point numbers and booleans go
// through the vb helpers, so their text follows those rules and not QVariant's own conversion.
QString Plain(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return vb::Str(value.toDouble());
    case QMetaType::Bool: return vb::BoolText(value.toBool());
    default: return value.toString();
    }
}

namespace {
// Text has to pass vb::IsNumeric before it is converted; other types count as numbers when
// QVariant can convert them. Use the result only when this returns true.
bool numberOf(const QVariant& value, double* out) {
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (!vb::IsNumeric(t)) return false;
        *out = vb::CDbl(t);
        return true;
    }
    bool ok = false;
    *out = value.toDouble(&ok);
    return ok;
}

// A plain date becomes midnight of that day, and a value that is neither date nor date-time is
// parsed from its text. Callers test the result with isValid() and print the original text when
// parsing failed.
QDateTime dateOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
    return vb::ParseDateTime(value.toString());
}
}  // namespace

// The digits are made from the absolute value and the sign is shown by brackets: -1234.5 becomes
// ($1,234.50). Rounding to cents is half-even, so 0.125 gives $0.12. Null gives empty text, and
// text that is no number is printed unchanged.
Formatter Currency() {
    return [](const QVariant& value) -> QString {
        if (!value.isValid() || value.isNull()) return QString();
        double amount = 0;
        if (!numberOf(value, &amount)) return value.toString();
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        const QString digits = QStringLiteral("$") + en.toString(std::fabs(vb::RoundHalfEven(amount, 2)), 'f', 2);
        return amount < 0 ? QStringLiteral("(") + digits + QStringLiteral(")") : digits;
    };
}

// The pattern is captured by value because the formatter outlives this call. Month and day names
// come out in English whatever locale the system uses.
Formatter Date(const QString& pattern) {
    return [pattern](const QVariant& value) -> QString {
        if (!value.isValid() || value.isNull()) return QString();
        const QDateTime dt = dateOf(value);
        if (!dt.isValid()) return value.toString();
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(dt, pattern);
    };
}

// Only the day is printed; a time of day in the value is dropped.
Formatter ShortDate() {
    return [](const QVariant& value) -> QString {
        if (!value.isValid() || value.isNull()) return QString();
        const QDateTime dt = dateOf(value);
        if (!dt.isValid()) return value.toString();
        return vb::ShortDate(dt.date());
    };
}

}  // namespace fmt

// ---------------------------------------------------------------- sections

namespace {
// The reference points into the section's element list, so it holds only until another element is
// added to the same section. Finish setting up one element before adding the next.
Element& addElement(Section& s, Element::Kind kind, const QString& name, const QRectF& rect) {
    Element e;
    e.kind = kind;
    e.name = name;
    e.rect = rect;
    s.elements.push_back(e);
    return s.elements.last();
}
}  // namespace

Element& Section::label(const QString& name, const QString& text, const QRectF& rect) {
    Element& e = addElement(*this, Element::Label, name, rect);
    e.text = text;
    return e;
}

Element& Section::field(const QString& name, const QString& fieldName, const QRectF& rect) {
    Element& e = addElement(*this, Element::Field, name, rect);
    e.field = fieldName;
    return e;
}

Element& Section::pageNumber(const QString& name, const QRectF& rect) {
    return addElement(*this, Element::PageNumber, name, rect);
}

Element& Section::pageCount(const QString& name, const QRectF& rect) {
    return addElement(*this, Element::PageCount, name, rect);
}

// The two end points are kept as the corners of a rectangle, which may have no height, no width or
// a negative extent. PaintPage() draws from the top left to the bottom right corner, so
// normalizing this rectangle would turn a rising line into a falling one.
Element& Section::line(const QString& name, const QLineF& l) {
    return addElement(*this, Element::Line, name, QRectF(l.p1(), l.p2()));
}

Element& Section::box(const QString& name, const QRectF& rect) { return addElement(*this, Element::Box, name, rect); }

Element& Section::image(const QString& name, const QRectF& rect) {
    return addElement(*this, Element::Image, name, rect);
}

// The first element of that name wins, in any letter case. The pointer is valid until the element
// list changes.
Element* Section::find(const QString& name) {
    for (Element& e : elements)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

// ---------------------------------------------------------------- text measuring

namespace {
// Text is measured at sixteen times its size so that the screen's hinting does not round
// the widths that a printer draws unhinted.
constexpr double kMeasureScale = 16.0;

// Sizes are in pixels of the painter's units, which PaintOnPrinter() makes one point each. The
// scale is above 1 only for measuring: size 9 at scale 16 gives a 144 pixel font. The lower limit
// of 1 is there because Qt rejects a pixel size of 0.
QFont makeFont(const QString& family, int size, bool bold, bool italic, double scale = 1.0) {
    QFont f(family);
    f.setPixelSize(std::max(1, int(std::lround(size * scale))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

// Holds a font enlarged by kMeasureScale. Widths passed in are multiplied by that factor and
// results divided by it, so callers work in report units throughout: a width of 80 is compared
// with 1280 inside.
struct Measure {
    QFont font;
    QFontMetricsF metrics;
    explicit Measure(const QFont& f) : font(f), metrics(f) {}
    double lineSpacing() const { return metrics.lineSpacing() / kMeasureScale; }
    double width(const QString& s) const { return metrics.horizontalAdvance(s) / kMeasureScale; }
    QString elided(const QString& s, double width) const {
        return metrics.elidedText(s, Qt::ElideRight, width * kMeasureScale);
    }
    // Splits at line feeds and then wraps each paragraph to the width. An empty paragraph gives
    // one empty line, so blank lines in the text keep their height. A word wider than the line is
    // broken inside the word.
    QStringList wrap(const QString& text, double width) const {
        QStringList lines;
        const QStringList paragraphs = text.split(QLatin1Char('\n'));
        for (const QString& par : paragraphs) {
            if (par.isEmpty()) {
                lines << QString();
                continue;
            }
            // The layout has to use the enlarged font the metrics were made from; another font
            // would wrap at other places than those the widths are measured for.
            QTextLayout layout(par, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (;;) {
                QTextLine line = layout.createLine();
                if (!line.isValid()) break;
                // The line holds its share of the text only after its width is set, so the start
                // and length are read after this call.
                line.setLineWidth(width * kMeasureScale);
                // Spaces at the break are dropped, since they would push right-aligned or centred
                // text off its place.
                QString piece = par.mid(line.textStart(), line.textLength());
                while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
                lines << piece;
            }
            layout.endLayout();
        }
        return lines;
    }
};

// Building font metrics is costly and a report asks for the same few fonts for every row, so they
// are kept for the life of the program. The map holds shared pointers, so a returned reference
// stays good when later inserts move the map's entries.
Measure& measureFor(const QString& family, int size, bool bold, bool italic) {
    static QHash<QString, std::shared_ptr<Measure>> cache;
    const QString key = family + QLatin1Char('|') + QString::number(size) + QLatin1Char('|') +
                        QString::number(int(bold)) + QString::number(int(italic));
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<Measure>(makeFont(family, size, bold, italic, kMeasureScale)));
    return *it.value();
}

QString cleanSingleLine(QString s) {
    // The pair is replaced first, so that a Windows line break becomes one space and not two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

// Copies the look of the element and its place in the section. The kind, text and picture are left
// for layoutSection(), which also moves the rectangle for growth.
DrawItem itemFrom(const Element& e, const QString& band, const QString& defaultFamily) {
    DrawItem d;
    d.name = e.name;
    d.band = band;
    d.rect = e.rect;
    d.fontSize = e.fontSize;
    d.bold = e.bold;
    d.italic = e.italic;
    d.family = e.family.isEmpty() ? defaultFamily : e.family;
    d.align = e.align;
    d.penWidth = e.penWidth;
    d.color = e.color;
    d.fill = e.fill;
    return d;
}
}  // namespace

// ---------------------------------------------------------------- report

Report::Report(QObject* parent) : QObject(parent) {}

// Does nothing more when the report was unloaded before, since Unload() runs its steps only once.
Report::~Report() { Unload(); }

// Rows given here count as loaded, so Data() will not call LoadData() afterwards.
void Report::SetData(const DataSet& data) {
    m_data = data;
    m_hasData = true;
}

// Loads on first use. While LoadData() runs, a call to Data() from inside it returns the rows as
// they stand instead of starting the load again. If loading throws, the data stay marked as not
// loaded and the next call tries again.
const DataSet& Report::Data() {
    if (!m_hasData && !m_loading) {
        m_loading = true;
        try {
            LoadData();
        } catch (...) {
            m_loading = false;
            throw;
        }
        m_loading = false;
        m_hasData = true;
    }
    return m_data;
}

// Searches section by section in a fixed order, so of two controls with the same name the one in
// the earlier section is returned; nullptr if there is none.
Element* Report::Control(const QString& name) {
    if (Element* e = ReportHeader.find(name)) return e;
    if (Element* e = PageHeader.find(name)) return e;
    for (Group& g : Groups) {
        if (Element* e = g.header.find(name)) return e;
        if (Element* e = g.footer.find(name)) return e;
    }
    if (Element* e = Detail.find(name)) return e;
    if (Element* e = PageFooter.find(name)) return e;
    return ReportFooter.find(name);
}

void Report::DataReport_AsyncProgress(JobType, int, int, int) {}

// The cookie is raised before each report of progress, so successive notices carry rising numbers.
void Report::NotifyProgress(JobType jobType, int pageCompleted, int totalPages) {
    DataReport_AsyncProgress(jobType, ++m_cookie, pageCompleted, totalPages);
}

// The flag is set before anything else, so a call that comes back here while the preview closes
// returns at once. The preview pointer is cleared before close() for the same reason: code run by
// the closing no longer finds the window. The terminate callback comes last and runs once.
void Report::Unload() {
    if (m_unloaded) return;
    m_unloaded = true;
    if (m_preview) {
        QWidget* w = m_preview;
        m_preview = nullptr;
        w->close();
    }
    if (m_terminate) m_terminate();
}

QString Report::PdfFileName() const {
    QString name = Caption.isEmpty() ? objectName() : Caption;
    // A slash in the caption would be read as a folder: "Sales 1/2" becomes "Sales 1-2.pdf".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
}

void Report::reportFailure(const std::exception& e, const QString& job) {
    const QString who = objectName().isEmpty() ? QStringLiteral("Report") : objectName();
    ErrorReport::Show(errorDescription(e), who + QLatin1Char('.') + job);
}

// ---------------------------------------------------------------- layout

BandLayout Report::layoutSection(const Section& section, const QString& kind, int row) {
    BandLayout band;
    band.band = section.name;
    band.kind = kind;

    // What is worked out for one visible element before any item is made. Growth and shifts must
    // be known for all elements first, because a frame's height depends on the texts inside it.
    struct Placed {
        const Element* e;
        QString text;
        QStringList lines;  // growing text
        double delta = 0;   // growth of the element itself
        double shift = 0;   // how far it moves down
    };
    QVector<Placed> placed;
    for (const Element& e : section.elements) {
        // Hidden elements take no part at all: they neither grow nor push others down.
        if (!e.visible) continue;
        Placed p{&e, QString(), {}, 0, 0};
        if (e.kind == Element::Label) p.text = e.text;
        // For row -1 the formatter is given an invalid value, so a formatter has to cope with one,
        // as those in fmt do.
        if (e.kind == Element::Field) p.text = (e.format ? e.format : fmt::Plain)(m_data.value(row, e.field));
        if ((e.kind == Element::Label || e.kind == Element::Field) && e.canGrow) {
            const QString family = e.family.isEmpty() ? FontFamily : e.family;
            const Measure& m = measureFor(family, e.fontSize, e.bold, e.italic);
            QString t = p.text;
            // All kinds of line break become a line feed, the only one wrap() splits at.
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            p.lines = t.isEmpty() ? QStringList() : m.wrap(t, e.rect.width());
            const double need = p.lines.size() * m.lineSpacing();
            // Text that needs less than the element's height does not shrink it. Three lines of 12
            // in an element 14 high need 36 and give a growth of 22.
            p.delta = std::max(0.0, need - e.rect.height());
        }
        placed << p;
    }

    // An element moves down by the growth of every growing element that ends above it.
    std::vector<int> order(placed.size());
    for (int i = 0; i < placed.size(); ++i) order[i] = i;
    // Working from top to bottom means the shift of an element above is final before those below
    // it read it.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return placed[a].e->rect.top() < placed[b].e->rect.top(); });
    for (int i : order) {
        double shift = 0;
        for (int j : order) {
            const Element* g = placed[j].e;
            if (j == i || !g->canGrow || placed[j].delta <= 0) continue;
            // The largest push counts, not the sum, because a shift already contains what was
            // pushed from higher up, and texts side by side push only once. If A (0 to 12) grows
            // by 10 and B (12 to 24) by 5, B moves by 10 and an element at 24 by 10 + 5 = 15.
            if (g->rect.bottom() <= placed[i].e->rect.top() + 0.01) shift = std::max(shift, placed[j].shift + placed[j].delta);
        }
        placed[i].shift = shift;
    }
    double growth = 0;
    // The section grows as far as the lowest push reaches, so the space below the last element is
    // kept: with a largest push of 15, a section 40 high becomes 55.
    for (const Placed& p : placed) growth = std::max(growth, p.shift + p.delta);
    band.height = section.height + growth;

    for (const Placed& p : placed) {
        const Element& e = *p.e;
        DrawItem d = itemFrom(e, section.name, FontFamily);
        d.rect.translate(0, p.shift);
        switch (e.kind) {
        case Element::Label:
        case Element::Field:
            if (e.canGrow) {
                const Measure& m = measureFor(d.family, e.fontSize, e.bold, e.italic);
                const double ls = m.lineSpacing();
                double y = d.rect.top();
                // Each line becomes an item of its own, which is what allows Paginate() to break a
                // long text between two lines. Empty text gives no items.
                for (const QString& line : p.lines) {
                    DrawItem li = d;
                    li.kind = DrawItem::Text;
                    li.rect = QRectF(d.rect.left(), y, d.rect.width(), ls);
                    li.text = line;
                    // The horizontal alignment is kept, but the vertical one is replaced: the
                    // rectangle is now one line high and the lines are stacked from the top.
                    li.align = (e.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
                    li.grown = true;
                    band.items << li;
                    y += ls;
                }
            } else {
                const Measure& m = measureFor(d.family, e.fontSize, e.bold, e.italic);
                d.kind = DrawItem::Text;
                // Text that may not grow stays on one line and ends in an ellipsis where it is too
                // wide.
                d.text = m.elided(cleanSingleLine(p.text), e.rect.width());
                band.items << d;
            }
            break;
        case Element::PageNumber:
            d.kind = DrawItem::PageNumber;
            band.items << d;
            break;
        case Element::PageCount:
            d.kind = DrawItem::PageCount;
            band.items << d;
            break;
        case Element::Line:
            d.kind = DrawItem::Line;
            band.items << d;
            break;
        case Element::Box: {
            d.kind = DrawItem::Box;
            // A frame around growing text grows with it.
            double extra = 0;
            // Only texts that lay wholly inside the frame before growing stretch it. The frame's
            // own shift is subtracted because its top has already moved: text with shift 10 and
            // growth 22 in a frame also moved by 10 adds 22.
            for (const Placed& g : placed) {
                if (!g.e->canGrow || g.delta <= 0) continue;
                if (g.e->rect.top() >= e.rect.top() - 0.01 && g.e->rect.bottom() <= e.rect.bottom() + 0.01)
                    extra = std::max(extra, g.shift + g.delta - p.shift);
            }
            // A frame that reaches the section's bottom stays at the bottom.
            if (e.rect.bottom() >= section.height - 0.01) extra = std::max(extra, growth - p.shift);
            d.rect.setHeight(d.rect.height() + std::max(0.0, extra));
            band.items << d;
            break;
        }
        case Element::Image:
            d.kind = DrawItem::Image;
            d.image = e.image;
            band.items << d;
            break;
        }
    }
    return band;
}

namespace {
// Group keys compare as the database compares: numbers by value, text with A-Z and a-z alike
// (NOCASE), every other letter as it is.
int compareKey(const QVariant& a, const QVariant& b) {
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    // Null keys are equal to one another and sort before every other key.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    // Only these three types count as numbers; a key of any other type is compared by its text.
    const bool anum = a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double ||
                      a.typeId() == QMetaType::Int;
    const bool bnum = b.typeId() == QMetaType::LongLong || b.typeId() == QMetaType::Double ||
                      b.typeId() == QMetaType::Int;
    if (anum && bnum) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A number sorts before a text, so the number 10 comes before the text "2".
    if (anum != bnum) return anum ? -1 : 1;
    return QString::compare(vb::FoldAscii(a.toString()), vb::FoldAscii(b.toString()));
}
// The key as the grouping compares it, as one text.
QString foldedKey(const QVariant& v) {
    // Each kind starts with a prefix of its own, so the number 5 and the text "5" form different
    // groups. The prefix also separates the parts of a key with several columns: "ab" and "c" do
    // not run together into the same text as "a" and "bc". Whole numbers and doubles of equal
    // value give the same digits and share a group.
    if (v.isNull() || !v.isValid()) return QStringLiteral("\x01N");
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
        return QStringLiteral("\x01D") + QString::number(v.toDouble(), 'g', 17);
    return QStringLiteral("\x01S") + vb::FoldAscii(v.toString());
}
}  // namespace

// Produces the report in reading order without regard to pages: the report header, the groups with
// their headers, rows and footers nested inside each other, then the report footer. Page headers
// and footers are not included, as Paginate() adds those.
QVector<BandLayout> Report::Bands() {
    Data();
    QVector<BandLayout> out;
    auto add = [&](const Section& s, const QString& kind, int row, bool keep, int level = -1) {
        // A hidden section leaves no band, and neither does one with no elements and no height.
        // Paginate() therefore cannot assume that a group has a header or footer band.
        if (!s.visible) return;
        if (s.elements.isEmpty() && s.height <= 0) return;
        BandLayout b = layoutSection(s, kind, row);
        b.keepWithNext = keep;
        b.level = level;
        out << b;
    };
    // Fields in the report header show the first row and those in the report footer the last one;
    // without rows both get -1 and have no values.
    add(ReportHeader, QStringLiteral("ReportHeader"), m_data.rows.isEmpty() ? -1 : 0, false);

    // Splits the given rows by the key of one group level and calls itself for each group with the
    // next level. Past the last level the rows are printed as details. With no rows no group
    // arises, so no group header or footer is printed.
    std::function<void(int, const QVector<int>&)> emitLevel = [&](int level, const QVector<int>& rows) {
        if (level >= Groups.size()) {
            for (int r : rows) add(Detail, QStringLiteral("Detail"), r, false);
            return;
        }
        const Group& g = Groups.at(level);
        // Partition the rows by the group's key, keeping the rows' own order inside each group.
        QVector<QVector<int>> groups;
        QVector<QVariantList> keys;
        // Finds a group by its folded key, so rows of a group need not be next to each other: keys
        // A, B, A give two groups, A with rows 0 and 2 and B with row 1. Groups are numbered in
        // the order they first appear.
        QHash<QString, int> index;
        for (int r : rows) {
            QVariantList key;
            QString folded;
            for (const QString& k : g.keys) {
                key << m_data.value(r, k);
                folded += foldedKey(key.last());
            }
            auto it = index.constFind(folded);
            if (it == index.constEnd()) {
                index.insert(folded, int(groups.size()));
                keys << key;
                groups << QVector<int>{r};
            } else {
                groups[it.value()] << r;
            }
        }
        QVector<int> order(groups.size());
        // Without sortByKey the groups stay in order of first appearance. The sort moves only
        // these indexes, so groups and keys keep matching each other.
        for (int i = 0; i < order.size(); ++i) order[i] = i;
        if (g.sortByKey)
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                // Key columns are compared in their order and the first difference decides.
                for (int k = 0; k < keys.at(a).size(); ++k) {
                    const int c = compareKey(keys.at(a).at(k), keys.at(b).at(k));
                    if (c != 0) return c < 0;
                }
                return false;
            });
        for (int i : order) {
            const QVector<int>& members = groups.at(i);
            // The header reads its fields from the group's first row and the footer from its last.
            // A group is created with its first row, so both exist.
            add(g.header, QStringLiteral("GroupHeader"), members.first(), g.keepWithFirstDetail, level);
            emitLevel(level + 1, members);
            add(g.footer, QStringLiteral("GroupFooter"), members.last(), false, level);
        }
    };
    QVector<int> all(m_data.rows.size());
    for (int i = 0; i < all.size(); ++i) all[i] = i;
    emitLevel(0, all);

    add(ReportFooter, QStringLiteral("ReportFooter"), m_data.rows.isEmpty() ? -1 : int(m_data.rows.size()) - 1,
        false);
    return out;
}

// Places the bands from top to bottom and starts a new page when one does not fit. Each page gets
// the page header, the headings of the groups still open and the page footer. Items come back in
// page positions, ready for PaintPage().
QVector<Page> Report::Paginate(const QSizeF& pageSize) {
    QVector<BandLayout> bands = Bands();
    const bool hasHeader = PageHeader.visible && (!PageHeader.elements.isEmpty() || PageHeader.height > 0);
    const bool hasFooter = PageFooter.visible && (!PageFooter.elements.isEmpty() || PageFooter.height > 0);
    // Laid out once and copied to every page, with row -1: page headers and footers belong to no
    // row, so their fields print without values.
    const BandLayout header = hasHeader ? layoutSection(PageHeader, QStringLiteral("PageHeader"), -1) : BandLayout();
    const BandLayout footer = hasFooter ? layoutSection(PageFooter, QStringLiteral("PageFooter"), -1) : BandLayout();
    // Centres the report on the page: a width of 468 on a page of 612 starts at 72. A report wider
    // than the page starts at the left edge.
    const double x0 = std::max(0.0, (pageSize.width() - Width) / 2.0);
    // The lowest position for bands, just above the page footer. At least 36 units are kept below
    // the page header even on a very small page, so that there is room for bands to go on.
    const double bottom = std::max(pageSize.height() - footer.height, header.height + 36.0);

    QVector<Page> pages;
    double y = 0;
    double bodyStart = 0;  // where the page's bands begin (below the page header)
    bool reportHeaderDone = false;

    // Takes a copy, because the page header and the group headings are placed again on later pages
    // and must keep their own positions.
    auto put = [&](DrawItem d, double dy) {
        d.rect.translate(x0, dy);
        pages.last().items.push_back(std::move(d));
    };
    // The headings of the groups open at the current band, outermost first: a group that goes
    // on over a page break starts the new page with its heading again.
    QVector<std::optional<BandLayout>> open(Groups.size());
    int repeatLevels = 0;  // how many of them the current band belongs to
    int closing = -1;      // the level whose footer was placed last: that group and those inside it end
    auto newPage = [&]() {
        pages << Page();
        y = 0;
        if (pages.size() == 1 && !bands.isEmpty() && bands.first().kind == QLatin1String("ReportHeader")) {
            // The report header opens the first page, above the page header.
            for (const DrawItem& d : bands.first().items) put(d, y);
            y += bands.first().height;
            reportHeaderDone = true;
        }
        for (const DrawItem& d : header.items) put(d, y);
        y += header.height;
        // The heights are added up first, so that the headings are repeated either all together or
        // not at all.
        double headings = 0;
        for (int level = 0; level < repeatLevels; ++level)
            if (open.at(level)) headings += open.at(level)->height;
        // Headings that would take most of the page are left out rather than crowd out the rows.
        if (headings <= (bottom - y) / 2) {
            for (int level = 0; level < repeatLevels; ++level) {
                if (!open.at(level)) continue;
                for (const DrawItem& d : open.at(level)->items) put(d, y);
                y += open.at(level)->height;
            }
        }
        // Everything above this position repeats on each page. A band standing here has as much
        // room as a new page can offer, which the checks below use to avoid starting empty pages.
        bodyStart = y;
    };
    // Done before looking at the bands, so a report without any bands still has one page with its
    // header and footer.
    newPage();

    // The report header is skipped when newPage() has already drawn it.
    for (int i = reportHeaderDone ? 1 : 0; i < bands.size(); ++i) {
        BandLayout& b = bands[i];
        // A group ends only after its footer has been placed. Were it closed earlier, a footer
        // pushed to a new page would stand there without its group's heading.
        if (closing >= 0) {
            for (int level = closing; level < open.size(); ++level) open[level].reset();
            closing = -1;
        }
        const bool groupHeader = b.kind == QLatin1String("GroupHeader");
        const bool groupFooter = b.kind == QLatin1String("GroupFooter");
        // A group header repeats only the headings outside its own, since its own is about to be
        // printed: a header of level 1 repeats level 0. A footer of level 1 still belongs to its
        // group and repeats levels 0 and 1, a detail repeats all, and the report footer none.
        if (groupHeader) repeatLevels = std::clamp(b.level, 0, int(open.size()));
        else if (groupFooter) repeatLevels = std::clamp(b.level + 1, 0, int(open.size()));
        else if (b.kind == QLatin1String("ReportFooter")) repeatLevels = 0;
        else repeatLevels = int(open.size());
        if (groupHeader && b.level >= 0 && b.level < open.size()) {
            // Kept for repeating on later pages. Headings of deeper levels belong to the group
            // before and are dropped.
            open[b.level] = b;
            for (int level = b.level + 1; level < open.size(); ++level) open[level].reset();
        }
        if (groupFooter) closing = std::max(0, b.level);
        double need = b.height;
        // A heading asks for room for what follows as well, up to and including the first band not
        // marked to be kept. With headers of 20 and 18 and a row of 14 the need is 52, so a
        // heading is not left alone at the foot of a page.
        if (b.keepWithNext) {
            for (int j = i + 1; j < bands.size(); ++j) {
                need += bands.at(j).height;
                if (!bands.at(j).keepWithNext) break;
            }
        }
        const double capacity = bottom - bodyStart;
        // A band that no page can hold starts flowing where it is, unless hardly any room is left.
        need = b.height > capacity ? std::min(36.0, capacity) : std::min(need, capacity);
        // At the top of the page body no new page is started, since it would offer no more room.
        // The 0.01 absorbs rounding in the added heights.
        if (y + need > bottom + 0.01 && y > bodyStart + 0.01) newPage();

        if (b.height <= bottom - y + 0.01) {
            for (DrawItem& d : b.items) put(std::move(d), y);
            y += b.height;
            continue;
        }

        // The band is taller than what is left: it flows on over the next pages, a text line
        // or a picture never cut in two, frames drawn on each page they reach.
        QVector<DrawItem> flow, boxes;
        for (const DrawItem& d : b.items) (d.kind == DrawItem::Box ? boxes : flow) << d;
        double start = 0;  // band position that is drawn at the top of this part
        for (;;) {
            const double avail = bottom - y;
            // The position within the band that falls on the bottom of this page.
            const double cut = start + avail;
            QVector<DrawItem> rest, here;
            for (const DrawItem& d : flow) {
                const double top = d.rect.top(), end = d.kind == DrawItem::Line ? top : d.rect.bottom();
                // An item goes here if it ends above the cut. One too tall for any page is placed
                // anyway when it is the first on a fresh page; otherwise it would be put off from
                // page to page without end.
                if (end <= cut + 0.01 || (here.isEmpty() && y <= bodyStart + 0.01 && top <= start + 0.01)) here << d;
                else rest << d;
            }
            double partEnd = cut;
            double next = cut;
            // The next part starts at the top of the first item left over, not at the cut. With
            // lines of 12 and room for 100, eight lines end at 96, the ninth would reach 108, and
            // the next page starts at band position 96.
            for (const DrawItem& d : rest) next = std::min(next, d.rect.top());
            if (rest.isEmpty()) partEnd = b.height;
            for (const DrawItem& box : boxes) {
                // Each frame is clipped to the part of the band on this page and closed there, so
                // every page shows a complete rectangle. Remnants of half a unit or less are left
                // out.
                const double top = std::max(box.rect.top(), start), end = std::min(box.rect.bottom(), partEnd);
                if (end <= top + 0.5) continue;
                DrawItem part = box;
                part.rect = QRectF(box.rect.left(), top, box.rect.width(), end - top);
                put(part, y - start);
            }
            // The frames go first: a filled one must not cover the text drawn inside it.
            for (const DrawItem& d : here) put(d, y - start);
            if (rest.isEmpty()) {
                // The following band continues right below the last part, on the same page.
                y += b.height - start;
                break;
            }
            flow = rest;
            // Moves on by at least one unit, so the loop makes progress even when the next item
            // begins where this part began.
            start = std::max(next, start + 1.0);
            newPage();
        }
    }

    // The footer is placed last, at the same height on all pages however full they are.
    for (Page& page : pages) {
        for (const DrawItem& d : footer.items) {
            DrawItem f = d;
            f.rect.translate(x0, bottom);
            page.items << f;
        }
    }
    return pages;
}

// ---------------------------------------------------------------- painting

void Report::PaintPage(QPainter& painter, const Page& page, int pageNumber, int pageCount,
                       const QString& defaultFamily) {
    // The pen, font, brush and hints set below are undone at the end, so the caller's painter is
    // left as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Items are drawn in list order, so later ones cover earlier ones.
    for (const DrawItem& d : page.items) {
        switch (d.kind) {
        case DrawItem::Text:
        case DrawItem::PageNumber:
        case DrawItem::PageCount: {
            // Page numbers are filled in only while painting: the total is not known during
            // layout, and RenderInto() may number the pages as part of a longer job.
            const QString text = d.kind == DrawItem::PageNumber  ? QString::number(pageNumber)
                                 : d.kind == DrawItem::PageCount ? QString::number(pageCount)
                                                                 : d.text;
            if (text.isEmpty()) break;
            painter.setFont(makeFont(d.family.isEmpty() ? defaultFamily : d.family, d.fontSize, d.bold, d.italic));
            painter.setPen(d.color);
            // The text was fitted during layout, so it is drawn in full even if the printer's font
            // comes out slightly wider or taller than the rectangle.
            painter.drawText(d.rect, int(d.align) | Qt::TextSingleLine | Qt::TextDontClip, text);
            break;
        }
        case DrawItem::Line: {
            QPen pen(d.color);
            pen.setWidthF(d.penWidth);
            // A flat cap ends the line exactly at its end points; other caps would lengthen it by
            // half the pen width at each end.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(d.rect.topLeft(), d.rect.bottomRight());
            break;
        }
        case DrawItem::Box: {
            QPen pen(d.color);
            pen.setWidthF(d.penWidth);
            // A width of 0 means no frame. It needs its own case because Qt draws a pen of width 0
            // as a line one pixel wide.
            painter.setPen(d.penWidth > 0 ? pen : QPen(Qt::NoPen));
            painter.setBrush(d.fill.isValid() ? QBrush(d.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(d.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case DrawItem::Image: {
            if (d.image.isNull()) break;
            // The picture is fitted without distortion and centred: one of 200 by 100 in a square
            // of 50 is drawn 50 by 25, with 12.5 free above and below.
            QSizeF size = d.image.size();
            size.scale(d.rect.size(), Qt::KeepAspectRatio);
            const QRectF target(d.rect.center().x() - size.width() / 2, d.rect.center().y() - size.height() / 2,
                                size.width(), size.height());
            painter.drawImage(target, d.image);
            break;
        }
        }
    }
    painter.restore();
}

void Report::PaintOnPrinter(QPainter& painter, const QPrinter& printer, const Page& page, int pageNumber,
                            int pageCount, const QString& defaultFamily) {
    // The layout is in points, 72 to the inch, so a printer at 600 dots per inch needs a scale of
    // about 8.33. Fonts and pen widths grow with it.
    const double scale = printer.resolution() / 72.0;
    painter.save();
    painter.scale(scale, scale);
    PaintPage(painter, page, pageNumber, pageCount, defaultFamily);
    painter.restore();
}

// Runs the whole layout without painting. The count holds only for the paper and margins the
// printer has at this moment.
int Report::PageCountOn(const QPrinter& printer) {
    return int(Paginate(printer.pageRect(QPrinter::Point).size()).size());
}

// Adds this report to a job that is already open; the caller begins and ends the painter. With
// newPageFirst it starts on a new page after what was painted before. Three pages with firstPage 5
// are numbered 5 to 7, and a pageCount of 0 or less means the report's own count is shown as the
// total.
int Report::RenderInto(QPainter& painter, QPrinter& printer, bool newPageFirst, int firstPage, int pageCount) {
    m_paper = printer.paperRect(QPrinter::Point).size();
    m_area = printer.pageRect(QPrinter::Point);
    const QVector<Page> pages = Paginate(m_area.size());
    const int count = int(pages.size());
    const int total = pageCount > 0 ? pageCount : count;
    for (int p = 1; p <= count; ++p) {
        if (p > 1 || newPageFirst) printer.newPage();
        PaintOnPrinter(painter, printer, pages.at(p - 1), firstPage + p - 1, total, FontFamily);
    }
    return count;
}

// Prints the report as a job of its own and returns the number of pages printed. A pageFrom below
// 1 starts at the first page and a pageTo below 1 runs to the last. Pages keep their numbers in
// the full report: pages 2 to 3 of 5 are painted as 2 and 3 with a total of 5.
int Report::Render(QPrinter& printer, int pageFrom, int pageTo, const QString& startFailure) {
    m_paper = printer.paperRect(QPrinter::Point).size();
    m_area = printer.pageRect(QPrinter::Point);
    // The layout comes before the painter begins, so an error while loading the rows is thrown
    // before the print job has started.
    const QVector<Page> pages = Paginate(m_area.size());
    const int count = int(pages.size());
    const int first = std::max(1, pageFrom);
    const int last = pageTo < 1 ? count : std::min(count, pageTo);
    QPainter painter;
    if (!painter.begin(&printer))
        throw VbError(VbError::ProviderError,
                      startFailure.isEmpty() ? QStringLiteral("The printer could not be started.") : startFailure);
    int printed = 0;
    for (int p = first; p <= last; ++p) {
        // Beginning the painter has already opened the first sheet, so a page break is needed only
        // between printed pages.
        if (printed > 0) printer.newPage();
        PaintOnPrinter(painter, printer, pages.at(p - 1), p, count, FontFamily);
        ++printed;
    }
    // Ends the job and lets the print engine finish its output; PrintFile::commit() checks for a
    // complete file and has to come after this.
    painter.end();
    return printed;
}

}  // namespace report
