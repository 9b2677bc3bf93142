#pragma once
// Banded reports. A report is the rows of one query (grouped in levels where the report
// groups), a layout of sections (report header, page header, a header and footer per group
// level, detail, page footer, report footer) measured in points, and the jobs that use them:
// a preview window, a print job on a printer (a PDF file where no printer exists) and the
// exports "key_def_HTML" and "key_def_Text".
//
// Writing a report: derive from report::Report, fill the sections in the constructor
// (Section::label/field/line/box/...), list the group levels in Groups, and load the rows in
// LoadData() (or hand them over with SetData). Print hooks override DataReport_AsyncProgress,
// which every finished job calls once with its kind; the end of the report's life runs the
// handler given to SetTerminateHandler.
//
// Ownership: a report shown in a preview belongs to the preview window and is deleted with
// it; otherwise the caller owns it (a stack object is fine for print and export jobs).
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;
namespace ado { class Connection; }

namespace report {

// Export format keys of the report engine.
inline const QString key_def_HTML = QStringLiteral("key_def_HTML");
inline const QString key_def_Text = QStringLiteral("key_def_Text");

// Kind of job a progress notification belongs to.
enum JobType : int { rptAsyncPreview = 0, rptAsyncPrint = 1, rptAsyncExport = 2 };
enum PageRange : int { rptRangeAllPages = 0, rptRangeFromTo = 1 };

// The rows of one query, detached from the database: changing them changes nothing stored.
struct DataSet {
    QStringList columns;
    QVector<QVariantList> rows;

    int column(const QString& name) const;  // regardless of case; -1 when absent
    QVariant value(int row, const QString& name) const;  // invalid when row or column is absent
    void setValue(int row, const QString& name, const QVariant& value);
    int rowCount() const { return int(rows.size()); }

    // Reads every row of a query (values bound to "?" placeholders).
    static DataSet FromQuery(ado::Connection& cn, const QString& sql, const QVariantList& params = {});
};

// Turns a field's value into the text the report shows.
using Formatter = std::function<QString(const QVariant&)>;
namespace fmt {
QString Plain(const QVariant& value);  // Null as "", whole numbers without decimals
Formatter Currency();                  // "$1,234.50"; a negative amount in parentheses
Formatter Date(const QString& pattern);  // a date in the pattern (English names); other text as is
Formatter ShortDate();                 // M/d/yyyy; other text as is
}  // namespace fmt

struct Element {
    enum Kind { Label, Field, PageNumber, PageCount, Line, Box, Image };
    Kind kind = Label;
    QString name;           // the control's name
    QRectF rect;            // points, from the section's top-left; a line runs from topLeft to bottomRight
    QString text;           // label text
    QString field;          // bound field
    Formatter format;       // field text; fmt::Plain when unset
    int fontSize = 9;       // points
    bool bold = false;
    bool italic = false;
    QString family;         // empty: the report's font
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool canGrow = false;   // the text wraps and the section grows to hold it
    double penWidth = 0.75;
    QColor color = Qt::black;
    QColor fill;            // a box's background (none when invalid)
    QImage image;           // an image control's picture (nothing drawn when null)
    bool visible = true;

    Element& font(int size, bool isBold = false, bool isItalic = false) {
        fontSize = size;
        bold = isBold;
        italic = isItalic;
        return *this;
    }
    Element& aligned(Qt::Alignment a) {
        align = a;
        return *this;
    }
    Element& growing(bool grow = true) {
        canGrow = grow;
        return *this;
    }
    Element& formatted(Formatter f) {
        format = std::move(f);
        return *this;
    }
    Element& colored(const QColor& c) {
        color = c;
        return *this;
    }
    Element& filled(const QColor& c) {
        fill = c;
        return *this;
    }
    Element& pen(double width) {
        penWidth = width;
        return *this;
    }
    Element& fontFamily(const QString& f) {
        family = f;
        return *this;
    }
};

struct Section {
    QString name;
    double height = 0;  // points, before growth
    bool visible = true;
    QVector<Element> elements;

    Element& label(const QString& name, const QString& text, const QRectF& rect);
    Element& field(const QString& name, const QString& field, const QRectF& rect);
    Element& pageNumber(const QString& name, const QRectF& rect);  // "%p"
    Element& pageCount(const QString& name, const QRectF& rect);   // "%P"
    Element& line(const QString& name, const QLineF& line);
    Element& box(const QString& name, const QRectF& rect);
    Element& image(const QString& name, const QRectF& rect);
    Element* find(const QString& name);
    bool isEmpty() const { return elements.isEmpty(); }
};

struct Group {
    QStringList keys;        // the fields whose values make one group
    bool sortByKey = false;  // groups in the order of their key; otherwise as the rows first bring them
    Section header;
    Section footer;
    bool keepWithFirstDetail = true;  // a header never ends a page alone
};

// One drawn thing of a laid-out section or page, in points.
struct DrawItem {
    enum Kind { Text, PageNumber, PageCount, Line, Box, Image };
    Kind kind = Text;
    QString name;       // the element it comes from
    QString band;       // the section it comes from
    QRectF rect;
    QString text;
    int fontSize = 9;
    bool bold = false;
    bool italic = false;
    QString family;
    Qt::Alignment align = Qt::AlignLeft;
    double penWidth = 0.75;
    QColor color = Qt::black;
    QColor fill;
    QImage image;
    bool grown = false;  // a line of a growing text
};

struct BandLayout {
    QString band;        // section name
    QString kind;        // "ReportHeader", "PageHeader", "GroupHeader", "Detail", ...
    int level = -1;      // a group band's level, 0 the outermost
    double height = 0;
    QVector<DrawItem> items;
    bool keepWithNext = false;
};

struct Page {
    QVector<DrawItem> items;  // in points from the top-left of the page's printable area
};

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    QString Caption;  // the preview window's caption
    QString Title;    // the document's title
    QString DataMember;
    QString FontFamily = QStringLiteral("Nimbus Sans");
    double Width = 504;  // the layout's width in points (7 inches)
    double Margin = 36;  // page margins in points
    QString PrinterName; // the printer of print jobs by its device name; empty: the default one

    Section ReportHeader;
    Section PageHeader;
    QVector<Group> Groups;  // outermost first
    Section Detail;
    Section PageFooter;
    Section ReportFooter;

    // The rows: handed over, or loaded by LoadData on first use.
    void SetData(const DataSet& data);
    const DataSet& Data();
    bool HasData() const { return m_hasData; }

    // A control of any section by name; nullptr when there is none.
    Element* Control(const QString& name);

    // ---- jobs
    // Shows the report in a modeless preview window (owned by owner's window). The window takes
    // the report (created with new) and deletes it when it closes; when the rows cannot be read
    // the failure is reported, the report deleted and nullptr returned.
    QWidget* Show(QWidget* owner = nullptr, bool maximized = false);
    // Prints on the current printer (a PDF file where there is none), after the print dialog when
    // showDialog. False when the dialog was cancelled or the job failed (the failure is reported).
    bool PrintReport(bool showDialog = false, PageRange range = rptRangeAllPages, int pageFrom = 1, int pageTo = -1);
    // Writes the report to a file in an export format. An existing file is replaced only with
    // overwrite. Throws VbError on an unknown format or a file that cannot be written.
    void ExportReport(const QString& formatKey, const QString& fileName, bool overwrite = true,
                      bool showDialog = false, PageRange range = rptRangeAllPages);
    // The export text of a format, without writing a file.
    QString ExportText(const QString& formatKey);

    // Ends the report's life: closes its preview and runs the end handler (once).
    void Unload();
    bool IsUnloaded() const { return m_unloaded; }
    QWidget* PreviewWidget() const { return m_preview; }

    // ---- paginated output
    QVector<BandLayout> Bands();  // every band in order, laid out, without pages
    QVector<Page> Paginate(const QSizeF& pageSize);  // pageSize: the printable area in points
    // Paints every page (or the range) on the printer; returns the number of pages printed. A
    // printer that does not start throws startFailure, or that it could not be started.
    int Render(QPrinter& printer, int pageFrom = 1, int pageTo = -1, const QString& startFailure = QString());
    // Paints every page into a job already started on painter (a cookbook holds many reports
    // in one job); with newPageFirst the first page starts a new sheet. The pages are numbered
    // from firstPage of pageCount, so a printout of several reports counts its pages as one;
    // pageCount 0 numbers them as the report's own. Returns the pages painted.
    int RenderInto(QPainter& painter, QPrinter& printer, bool newPageFirst, int firstPage = 1, int pageCount = 0);
    // How many pages a job on printer gives (with its paper and margins as they are set).
    int PageCountOn(const QPrinter& printer);
    static void PaintPage(QPainter& painter, const Page& page, int pageNumber, int pageCount,
                          const QString& defaultFamily);
    // Paints one laid-out page on the printer's current sheet, in points from its printable area.
    static void PaintOnPrinter(QPainter& painter, const QPrinter& printer, const Page& page, int pageNumber,
                               int pageCount, const QString& defaultFamily);

    // Where a print job writes its PDF file when the system has no printer.
    virtual QString PdfFileName() const;

    // The sheet the HTML export lays its pages out for: the paper of the last print job (so the
    // copy of a printed report holds the pages as printed), else Letter with half-inch margins.
    QSizeF CopyPaper() const { return m_paper; }
    QRectF CopyArea() const { return m_area; }

    // Sends a progress notification (the engine calls it once for every finished job).
    void NotifyProgress(JobType jobType, int pageCompleted, int totalPages);

protected:
    virtual void LoadData() {}
    virtual void DataReport_AsyncProgress(JobType jobType, int cookie, int pageCompleted, int totalPages);
    void SetTerminateHandler(std::function<void()> handler) { m_terminate = std::move(handler); }

private:
    friend class PreviewWindow;
    BandLayout layoutSection(const Section& section, const QString& kind, int row);
    QString exportHtml();
    QString exportText();
    void reportFailure(const std::exception& e, const QString& job);

    DataSet m_data;
    bool m_hasData = false;
    bool m_loading = false;
    bool m_unloaded = false;
    int m_cookie = 0;
    std::function<void()> m_terminate;
    QPointer<QWidget> m_preview;
    QSizeF m_paper{612, 792};
    QRectF m_area{36, 36, 540, 720};
};

// A report's HTML copy read back: the pages as they were laid out, on the sheet they were laid
// out for. Page numbers are the texts the copy shows.
struct PrintedCopy {
    QString title;
    QString family;  // the report's font
    QSizeF paper;    // points
    QRectF area;     // the printable area on the paper, points
    QVector<Page> pages;
};
// Reads a copy written by the "key_def_HTML" export; nothing when the text is not such a copy.
std::optional<PrintedCopy> ReadHtmlCopy(const QString& html);
// Prints the copy's pages as they stand, one sheet each (scaled down only where the printer's
// area is smaller), after the print dialog when showDialog; a PDF file where there is no
// printer. False when the dialog was cancelled; throws when the printer cannot be started.
bool PrintCopy(const PrintedCopy& copy, bool showDialog, const QString& pdfFileName);

// Where print jobs go. The standard setup takes the default printer, or a PDF file where the
// system has no printer, and shows the print dialog when asked; tests replace it.
namespace PrintService {
// Prepares the printer; returns false when the user cancels the dialog.
using Setup = std::function<bool(QPrinter& printer, bool showDialog, const QString& pdfFileName)>;
void setSetup(Setup setup);
void clearSetup();
bool Prepare(QPrinter& printer, bool showDialog, const QString& pdfFileName);
bool HasPrinter();
// Names of the system's printers, in the system's order.
QStringList PrinterNames();
// Tests: the printer names PrinterNames answers (an empty function restores the system's).
void setPrinterNames(std::function<QStringList()> names);
}  // namespace PrintService

}  // namespace report
