// The report engine: grouping, growth, pagination, page numbers, exports and the jobs.
#include "platform/reports/report.h"
#include "platform/base/vberror.h"
#include "reporttestutil.h"
#include "tests/support/testregistry.h"

#include <QPointer>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

// A list of things by kind: page header, a group per kind, one detail line per thing, and a
// page footer with "page n of m". Rows are 20 points high so pages are easy to count.
class KindReport : public Report {
public:
    QList<int> jobs;
    bool failLoad = false;
    static inline int ended = 0;  // end handlers run, over all instances

    KindReport() {
        setObjectName(QStringLiteral("rptKinds"));
        Caption = QStringLiteral("Things by Kind");
        PageHeader.name = QStringLiteral("PageHeader");
        PageHeader.height = 30;
        PageHeader.label(QStringLiteral("lblHeading"), QStringLiteral("Things"), QRectF(0, 0, Width, 30));
        Group kind;
        kind.keys = {QStringLiteral("Kind")};
        kind.header.name = QStringLiteral("KindHeader");
        kind.header.height = 20;
        kind.header.field(QStringLiteral("txtKind"), QStringLiteral("Kind"), QRectF(0, 0, 200, 20));
        Groups << kind;
        Detail.name = QStringLiteral("Detail");
        Detail.height = 20;
        Detail.field(QStringLiteral("txtName"), QStringLiteral("Name"), QRectF(20, 0, 200, 20));
        Detail.field(QStringLiteral("txtCost"), QStringLiteral("Cost"), QRectF(300, 0, 60, 20))
            .formatted(fmt::Currency())
            .aligned(Qt::AlignRight | Qt::AlignVCenter);
        PageFooter.name = QStringLiteral("PageFooter");
        PageFooter.height = 20;
        PageFooter.pageNumber(QStringLiteral("txtPage"), QRectF(400, 0, 40, 20)).aligned(Qt::AlignRight | Qt::AlignVCenter);
        PageFooter.label(QStringLiteral("lblOf"), QStringLiteral("of"), QRectF(444, 0, 16, 20));
        PageFooter.pageCount(QStringLiteral("txtPages"), QRectF(464, 0, 40, 20));
        SetTerminateHandler([] { ++ended; });
    }

    // rows: (kind, name) pairs, in this order.
    void setRows(const QList<QPair<QString, QString>>& rows) {
        DataSet d;
        d.columns = {QStringLiteral("Kind"), QStringLiteral("Name"), QStringLiteral("Cost")};
        int n = 0;
        for (const auto& r : rows) d.rows << QVariantList{r.first, r.second, 1.25 * ++n};
        SetData(d);
    }
    void setThings(int count, const QString& kind = QStringLiteral("Fruit")) {
        QList<QPair<QString, QString>> rows;
        for (int i = 1; i <= count; ++i) rows << qMakePair(kind, QStringLiteral("Thing %1").arg(i));
        setRows(rows);
    }

protected:
    void LoadData() override {
        if (failLoad) throw VbError(3024, QStringLiteral("Could not find file 'nowhere.mdb'."));
    }
    void DataReport_AsyncProgress(JobType jobType, int, int, int) override { jobs << jobType; }
};

const QSizeF kLetter(540, 720);

QStringList textsOf(const Page& page, const QString& name) {
    QStringList out;
    for (const DrawItem& d : page.items)
        if (d.name == name) out << d.text;
    return out;
}

}  // namespace

class TestReportEngine : public QObject {
    Q_OBJECT
private slots:
    // Rows fall into groups by their key as the database compares it (letter case aside); the
    // groups come as the rows first bring them unless the group sorts by its key.
    void grouping_data() {
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first appearance") << false
                                          << QStringList{"H:Veg", "Leek", "Kale", "H:fruit", "Apple", "Pear", "H:Dairy", "Milk"};
        QTest::newRow("sorted by key") << true
                                       << QStringList{"H:Dairy", "Milk", "H:fruit", "Apple", "Pear", "H:Veg", "Leek", "Kale"};
    }
    void grouping() {
        QFETCH(bool, sorted);
        QFETCH(QStringList, expected);
        KindReport r;
        r.Groups[0].sortByKey = sorted;
        r.setRows({{"Veg", "Leek"}, {"fruit", "Apple"}, {"Veg", "Kale"}, {"FRUIT", "Pear"}, {"Dairy", "Milk"}});
        QStringList seen;
        for (const BandLayout& b : r.Bands())
            for (const DrawItem& d : b.items)
                seen << (b.kind == QLatin1String("GroupHeader") ? QStringLiteral("H:") + d.text : d.text);
        seen.removeIf([](const QString& s) { return s.startsWith(QLatin1Char('$')); });
        QCOMPARE(seen, expected);
    }

    // Two levels: the outer key, then the inner key inside it, rows kept in their order.
    void nestedGroups() {
        KindReport r;
        Group inner;
        inner.keys = {QStringLiteral("Name")};
        inner.header.height = 10;
        inner.header.field(QStringLiteral("txtInner"), QStringLiteral("Name"), QRectF(0, 0, 100, 10));
        r.Groups << inner;
        r.Detail.elements.clear();
        r.Detail.height = 5;
        r.Detail.field(QStringLiteral("txtCost"), QStringLiteral("Cost"), QRectF(0, 0, 100, 5));
        r.setRows({{"A", "x"}, {"B", "y"}, {"A", "z"}, {"A", "x"}});
        QStringList seen;
        for (const BandLayout& b : r.Bands()) seen << QStringLiteral("%1%2:%3").arg(b.kind.left(1), QString::number(b.level), b.items.value(0).text);
        QCOMPARE(seen, (QStringList{"G0:A", "G1:x", "D-1:1.25", "D-1:5", "G1:z", "D-1:3.75", "G0:B", "G1:y",
                                    "D-1:2.5"}));
    }

    // A growing text pushes what lies below it down, and a frame around it grows with it.
    void growingText() {
        KindReport r;
        Section& d = r.Detail;
        d.elements.clear();
        d.height = 60;
        d.box(QStringLiteral("shpFrame"), QRectF(0, 0, 504, 60));
        d.label(QStringLiteral("lblAbove"), QStringLiteral("Above"), QRectF(0, 0, 100, 12));
        d.field(QStringLiteral("txtBody"), QStringLiteral("Name"), QRectF(0, 14, 504, 12)).growing();
        d.label(QStringLiteral("lblBelow"), QStringLiteral("Below"), QRectF(0, 40, 100, 12));
        r.setRows({{"K", QStringLiteral("one\ntwo\nthree\nfour")}});
        const QVector<BandLayout> bands = r.Bands();
        const BandLayout& band = bands.at(1);
        QStringList lines;
        double lineHeight = 0, below = -1, frame = -1;
        for (const DrawItem& item : band.items) {
            if (item.name == QLatin1String("txtBody")) {
                lines << item.text;
                lineHeight = item.rect.height();
            }
            if (item.name == QLatin1String("lblBelow")) below = item.rect.top();
            if (item.name == QLatin1String("shpFrame")) frame = item.rect.height();
        }
        QCOMPARE(lines, (QStringList{"one", "two", "three", "four"}));
        const double growth = 4 * lineHeight - 12;
        QVERIFY(growth > 0);
        QCOMPARE(band.height, 60 + growth);
        QCOMPARE(below, 40 + growth);
        QCOMPARE(frame, 60 + growth);
    }

    // Page layout for a Letter page: 30 points of page header, 20 of footer, rows of 20.
    void pagination_data() {
        QTest::addColumn<int>("things");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("firstOnPage2");
        QTest::newRow("one page") << 32 << 1 << QString();
        QTest::newRow("one row over") << 33 << 2 << QStringLiteral("Thing 33");
        QTest::newRow("three pages") << 70 << 3 << QStringLiteral("Thing 33");
    }
    void pagination() {
        QFETCH(int, things);
        QFETCH(int, pages);
        QFETCH(QString, firstOnPage2);
        KindReport r;
        r.setThings(things);
        const QVector<Page> laid = r.Paginate(kLetter);
        QCOMPARE(int(laid.size()), pages);
        for (const Page& p : laid) {
            QCOMPARE(textsOf(p, QStringLiteral("lblHeading")), QStringList{"Things"});  // header on every page
            for (const DrawItem& d : p.items) QVERIFY2(d.rect.bottom() <= 720.01, qPrintable(d.name));
        }
        if (pages > 1) QCOMPARE(textsOf(laid.at(1), QStringLiteral("txtName")).value(0), firstOnPage2);
    }

    // A group header never ends a page alone: it moves to the next page with its first row.
    void groupHeaderKeepsWithFirstRow() {
        KindReport r;
        QList<QPair<QString, QString>> rows;
        for (int i = 1; i <= 31; ++i) rows << qMakePair(QStringLiteral("A"), QStringLiteral("a%1").arg(i));
        rows << qMakePair(QStringLiteral("B"), QStringLiteral("b1"));
        r.setRows(rows);
        const QVector<Page> laid = r.Paginate(kLetter);
        QCOMPARE(int(laid.size()), 2);
        QCOMPARE(textsOf(laid.at(0), QStringLiteral("txtKind")), QStringList{"A"});
        QCOMPARE(textsOf(laid.at(1), QStringLiteral("txtKind")), QStringList{"B"});
        QCOMPARE(textsOf(laid.at(1), QStringLiteral("txtName")), QStringList{"b1"});
    }

    // A group that goes on over a page break starts the new page with its heading again (every
    // open level's, outermost first); a heading of a group that has ended is never carried on.
    // Page body: 700 - 30 (page header) = 670 points; outer headings 20, inner 10, rows 20.
    void headingRepeatsOnContinuedPage_data() {
        QTest::addColumn<QStringList>("rows");       // "kind/name" (or "kind/inner/name" with an inner level)
        QTest::addColumn<QStringList>("pageHeads");  // per page: its headings, then its first row
        const auto many = [](const QString& prefix, int count) {
            QStringList out;
            for (int i = 1; i <= count; ++i) out << prefix + QString::number(i);
            return out;
        };
        // 20 + 32 rows fill page 1 (660); row 33 goes on under "A" again.
        QTest::newRow("one group over two pages") << many("A/a", 40) << QStringList{"A|a1", "A|a33"};
        QTest::newRow("over three pages") << many("A/a", 70) << QStringList{"A|a1", "A|a33", "A|a65"};
        // "A" ends on page 1 (20 + 20 rows); "B" starts there and goes on: only "B" heads page 2.
        QTest::newRow("next group goes on") << many("A/a", 20) + many("B/b", 20)
                                            << QStringList{"A|a1", "B|b12"};
        // "A" fills page 1 exactly (20 + 32 * 20 = 660 of 670): "B" starts page 2 with its own
        // heading, not under "A".
        QTest::newRow("group ends at the break") << many("A/a", 32) + QStringList{"B/b1"}
                                                 << QStringList{"A|a1", "B|b1"};
        // Two levels: 20 + 10 + 32 rows of 20 = 670; the row after it goes on under both headings.
        QTest::newRow("both levels go on") << many("A/x/r", 40) << QStringList{"A|x|r1", "A|x|r33"};
        // The inner group "y" starts on page 2: its own heading comes under the repeated outer one.
        QTest::newRow("inner group starts on the new page")
            << many("A/x/r", 31) + many("A/y/s", 3) << QStringList{"A|x|r1", "A|y|s1"};
    }
    void headingRepeatsOnContinuedPage() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, pageHeads);
        KindReport r;
        const bool nested = rows.first().count(QLatin1Char('/')) == 2;
        DataSet d;
        d.columns = {QStringLiteral("Kind"), QStringLiteral("Inner"), QStringLiteral("Name"), QStringLiteral("Cost")};
        for (const QString& row : rows) {
            const QStringList parts = row.split(QLatin1Char('/'));
            d.rows << QVariantList{parts.first(), nested ? parts.at(1) : QString(), parts.last(), 1.0};
        }
        if (nested) {
            Group inner;
            inner.keys = {QStringLiteral("Inner")};
            inner.header.name = QStringLiteral("InnerHeader");
            inner.header.height = 10;
            inner.header.field(QStringLiteral("txtInner"), QStringLiteral("Inner"), QRectF(10, 0, 100, 10));
            r.Groups << inner;
        }
        r.SetData(d);
        const QVector<Page> laid = r.Paginate(kLetter);
        // Each page as the headings above its first row, then that row.
        QStringList heads;
        for (const Page& p : laid) {
            double firstRow = 1e9;
            for (const DrawItem& item : p.items) {
                if (item.name == QLatin1String("txtName")) firstRow = std::min(firstRow, item.rect.top());
                QVERIFY2(item.rect.bottom() <= 700.01 || item.band == QLatin1String("PageFooter"), qPrintable(item.name));
            }
            QStringList head;
            for (const DrawItem& item : p.items) {
                const bool heading = item.band == QLatin1String("KindHeader") || item.band == QLatin1String("InnerHeader");
                if ((heading && item.rect.top() < firstRow) || (item.name == QLatin1String("txtName") && item.rect.top() == firstRow))
                    head << item.text;
            }
            heads << head.join(QLatin1Char('|'));
        }
        QCOMPARE(heads, pageHeads);
    }

    // A band taller than a page flows on: every line of its text is drawn once, whole, inside
    // the page body, and the frame around it is drawn on each page it reaches.
    void tallBandFlowsOverPages() {
        KindReport r;
        r.Detail.elements.clear();
        r.Detail.height = 40;
        r.Detail.box(QStringLiteral("shpFrame"), QRectF(0, 0, 504, 40));
        r.Detail.field(QStringLiteral("txtBody"), QStringLiteral("Name"), QRectF(4, 4, 496, 12)).growing();
        QStringList text;
        for (int i = 1; i <= 120; ++i) text << QStringLiteral("Line %1").arg(i);
        r.setRows({{"K", text.join(QLatin1Char('\n'))}});
        const QVector<Page> laid = r.Paginate(kLetter);
        QVERIFY(laid.size() >= 3);
        QStringList seen;
        for (const Page& p : laid) {
            seen << textsOf(p, QStringLiteral("txtBody"));
            QVERIFY(!textsOf(p, QStringLiteral("shpFrame")).isEmpty());
            // Painted in order: the frame (filled, it would hide them) before the lines inside it.
            int frame = -1, firstLine = -1;
            for (int i = 0; i < p.items.size(); ++i) {
                if (p.items.at(i).name == QLatin1String("shpFrame") && frame < 0) frame = i;
                if (p.items.at(i).name == QLatin1String("txtBody") && firstLine < 0) firstLine = i;
            }
            QVERIFY(frame < firstLine);
            for (const DrawItem& d : p.items) {
                if (d.band == QLatin1String("PageFooter")) continue;
                QVERIFY(d.rect.top() >= -0.01);
                QVERIFY2(d.rect.bottom() <= 700.01, qPrintable(QStringLiteral("%1 at %2").arg(d.name).arg(d.rect.bottom())));
            }
        }
        QCOMPARE(seen, text);
    }

    // The HTML copy of a print job reads back as the pages printed, on the sheet printed:
    // every text, rule, frame and picture with its place, font, colour, alignment and pen.
    void copyReadsBackAsPrinted() {
        QTemporaryDir dir;
        reporttest::PrintCatcher catcher(dir.filePath(QStringLiteral("things.pdf")));
        KindReport r;
        r.PageHeader.box(QStringLiteral("shpFrame"), QRectF(0, 2, 100, 20)).filled(QColor(0xE6, 0xEE, 0xE2)).pen(1.5);
        r.PageHeader.box(QStringLiteral("shpPlain"), QRectF(110, 2, 40, 20)).filled(Qt::yellow).pen(0);
        r.PageHeader.line(QStringLiteral("linDown"), QLineF(160, 0, 160, 28)).colored(Qt::red).pen(2);
        r.PageHeader.label(QStringLiteral("lblMark"), QStringLiteral("<Tom & \"Jerry's\">"), QRectF(170, 0, 200, 14))
            .font(12, true, true)
            .fontFamily(QStringLiteral("DejaVu Sans"))
            .colored(QColor(0x33, 0x66, 0x99))
            .aligned(Qt::AlignHCenter | Qt::AlignVCenter);
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        r.PageHeader.image(QStringLiteral("imgMark"), QRectF(380, 0, 40, 28)).image = picture;
        r.setThings(70);
        QVERIFY(r.PrintReport(false));
        const QVector<Page> printed = r.Paginate(r.CopyArea().size());
        QCOMPARE(printed.size(), 3);

        const std::optional<PrintedCopy> copy = ReadHtmlCopy(r.ExportText(key_def_HTML));
        QVERIFY(copy);
        QCOMPARE(copy->paper, QSizeF(612, 792));
        QCOMPARE(copy->area, QRectF(36, 36, 540, 720));
        QCOMPARE(copy->family, r.FontFamily);
        QCOMPARE(copy->title, QStringLiteral("Things by Kind"));
        QCOMPARE(copy->pages.size(), printed.size());
        const auto near = [](const QRectF& a, const QRectF& b) {
            return std::abs(a.left() - b.left()) < 0.01 && std::abs(a.top() - b.top()) < 0.01 &&
                   std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
        };
        for (int p = 0; p < printed.size(); ++p) {
            const QVector<DrawItem>& want = printed.at(p).items;
            const QVector<DrawItem>& got = copy->pages.at(p).items;
            QCOMPARE(got.size(), want.size());
            for (int i = 0; i < want.size(); ++i) {
                const DrawItem &w = want.at(i), &g = got.at(i);
                const QString where = QStringLiteral("page %1, %2").arg(p + 1).arg(w.name);
                QVERIFY2(g.name == w.name, qPrintable(where));
                if (w.kind == DrawItem::Image) {
                    QCOMPARE(g.kind, DrawItem::Image);
                    QVERIFY(!g.image.isNull());
                    QVERIFY2(near(g.rect, QRectF(380, 4, 40, 20).translated(18, 0)), qPrintable(where));
                    continue;
                }
                QVERIFY2(near(g.rect, w.rect), qPrintable(where));
                QVERIFY2(g.color == w.color, qPrintable(where));
                if (w.kind == DrawItem::Line || w.kind == DrawItem::Box) {
                    QVERIFY2(g.kind == w.kind && std::abs(g.penWidth - w.penWidth) < 0.01, qPrintable(where));
                    QVERIFY2(g.fill == w.fill, qPrintable(where));
                    continue;
                }
                const QString text = w.kind == DrawItem::PageNumber  ? QString::number(p + 1)
                                     : w.kind == DrawItem::PageCount ? QString::number(printed.size())
                                                                     : w.text;
                QVERIFY2(g.kind == DrawItem::Text && g.text == text, qPrintable(where + ": " + g.text));
                QVERIFY2(g.fontSize == w.fontSize && g.bold == w.bold && g.italic == w.italic, qPrintable(where));
                QVERIFY2(g.family == w.family && g.align == w.align, qPrintable(where));
            }
        }
        // Not a copy the reports wrote: nothing is taken for a page.
        QVERIFY(!ReadHtmlCopy(QStringLiteral("<html><body><div class=\"page\"><p>Milk</p></div></body></html>")));
    }

    // A print job on a PDF file holds the pages the layout gives, numbered "n of m".
    void printJobToPdf() {
        QTemporaryDir dir;
        reporttest::PrintCatcher catcher(dir.filePath(QStringLiteral("things.pdf")));
        KindReport r;
        r.setThings(70);
        QVERIFY(r.PrintReport(false));
        QCOMPARE(reporttest::pdfPageCount(catcher.pdf), 3);
        QCOMPARE(catcher.dialogs, QList<bool>{false});
        QCOMPARE(r.jobs, QList<int>{rptAsyncPrint});
        const QString html = r.ExportText(key_def_HTML);
        QVERIFY(html.contains(QStringLiteral(">3</div>")));
        QCOMPARE(html.count(QStringLiteral("<div class=\"page\">")), 3);
    }

    // A cancelled print dialog prints nothing and notifies nothing.
    void cancelledDialog() {
        QTemporaryDir dir;
        reporttest::PrintCatcher catcher(dir.filePath(QStringLiteral("x.pdf")));
        catcher.accept = false;
        KindReport r;
        r.setThings(3);
        QVERIFY(!r.PrintReport(true));
        QCOMPARE(catcher.dialogs, QList<bool>{true});
        QVERIFY(r.jobs.isEmpty());
        QVERIFY(!QFile::exists(catcher.pdf));
    }

    // A report that cannot read its rows reports the failure under its name and prints nothing.
    void failureIsReported() {
        TestEnv env;
        KindReport r;
        r.failLoad = true;
        QVERIFY(!r.PrintReport(false));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text,
                 QStringLiteral("Error: Could not find file 'nowhere.mdb'. (Occurred in rptKinds.PrintReport)"));
        QVERIFY(r.jobs.isEmpty());
    }

    void formats_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("currency") << "currency" << QVariant(3.5) << "$3.50";
        QTest::newRow("currency thousands") << "currency" << QVariant(1234.5) << "$1,234.50";
        QTest::newRow("currency negative") << "currency" << QVariant(-2) << "($2.00)";
        QTest::newRow("currency text number") << "currency" << QVariant(QStringLiteral("0.75")) << "$0.75";
        QTest::newRow("currency word") << "currency" << QVariant(QStringLiteral("Free")) << "Free";
        QTest::newRow("currency null") << "currency" << QVariant() << "";
        QTest::newRow("long date") << "date" << QVariant(QStringLiteral("2024-03-05")) << "05 March 2024 Tuesday";
        QTest::newRow("long date never") << "date" << QVariant(QStringLiteral("Never")) << "Never";
        QTest::newRow("short date") << "short" << QVariant(QStringLiteral("2024-03-05")) << "3/5/2024";
        QTest::newRow("short date with time") << "short" << QVariant(QStringLiteral("2024-12-25 10:30:00")) << "12/25/2024";
        QTest::newRow("short date none") << "short" << QVariant(QStringLiteral("None")) << "None";
        QTest::newRow("plain double") << "plain" << QVariant(2.0) << "2";
        QTest::newRow("plain fraction") << "plain" << QVariant(1.5) << "1.5";
        QTest::newRow("plain null") << "plain" << QVariant() << "";
    }
    void formats() {
        QFETCH(QString, format);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        Formatter f = format == QLatin1String("currency") ? fmt::Currency()
                      : format == QLatin1String("date")   ? fmt::Date(QStringLiteral("dd MMMM yyyy dddd"))
                      : format == QLatin1String("short")  ? fmt::ShortDate()
                                                          : Formatter(fmt::Plain);
        QCOMPARE(f(value), expected);
    }

    // Plain text sets each value in its column; right-aligned values end at their right edge.
    void textExport() {
        KindReport r;
        r.PageFooter.elements.clear();
        r.setRows({{"Fruit", "Apple"}, {"Fruit", "Pear"}, {"Nuts", "Walnut"}});
        // Names from column 3 (20 points), costs ending in column 60 (360 points).
        auto row = [](const char* name, const char* cost) {
            return QStringLiteral("   %1").arg(QLatin1String(name)).leftJustified(55, QLatin1Char(' ')) + QLatin1String(cost);
        };
        QCOMPARE(r.ExportText(key_def_Text), QStringLiteral("Things\n\nFruit\n") + row("Apple", "$1.25") + "\n" +
                                                 row("Pear", "$2.50") + "\n\nNuts\n" + row("Walnut", "$3.75") + "\n");
    }

    // Export errors: an unknown format, a file that may not be replaced, a missing folder.
    void exportErrors() {
        QTemporaryDir dir;
        KindReport r;
        r.setThings(2);
        const QString file = dir.filePath(QStringLiteral("copy.htm"));
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older copy");
        old.close();
        auto errorOf = [&](const QString& key, const QString& target, bool overwrite) -> long {
            try {
                r.ExportReport(key, target, overwrite, false);
            } catch (const VbError& e) {
                return e.number();
            }
            return 0;
        };
        QCOMPARE(errorOf(QStringLiteral("key_def_RTF"), file, true), 8568L);
        QCOMPARE(errorOf(key_def_HTML, file, false), 58L);
        QCOMPARE(reporttest::readText(file), QStringLiteral("older copy"));
        QCOMPARE(errorOf(key_def_HTML, dir.filePath(QStringLiteral("missing/copy.htm")), true), 76L);
        QCOMPARE(errorOf(key_def_HTML, file, true), 0L);
        QVERIFY(reporttest::readText(file).startsWith(QStringLiteral("<!DOCTYPE html>")));
        QCOMPARE(r.jobs, QList<int>{rptAsyncExport});
    }

    // The preview shows the pages under the report's caption; closing it ends the report.
    void previewWindow() {
        auto* r = new KindReport;
        r->setThings(70);
        QPointer<KindReport> alive(r);
        QWidget* window = r->Show(nullptr, false);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Things by Kind"));
        auto* pages = window->findChild<QPrintPreviewWidget*>(QStringLiteral("pvPages"));
        QVERIFY(pages);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
        const int expected = int(r->Paginate(printer.pageRect(QPrinter::Point).size()).size());
        QVERIFY(expected >= 2);
        QTRY_COMPARE(pages->pageCount(), expected);
        QCOMPARE(r->jobs, QList<int>{rptAsyncPreview});
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive.isNull());
    }

    // The end handler runs once, whether the report is unloaded or simply goes away.
    void unloadRunsEndOnce() {
        KindReport::ended = 0;
        {
            KindReport r;
            r.Unload();
            r.Unload();
            QVERIFY(r.IsUnloaded());
        }
        QCOMPARE(KindReport::ended, 1);
        { KindReport r; }
        QCOMPARE(KindReport::ended, 2);
    }
};
PANTROVA_TEST(TestReportEngine)
#include "tst_engine.moc"
