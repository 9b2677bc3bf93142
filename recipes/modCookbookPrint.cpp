/*
 * Gathers the steps of printing or saving a whole cookbook, leaving their order to the caller.
 * RecipeTitles fixes the order of the recipes, and CountPages must run before any painting,
 * because every footer carries the total. PaintTitlePage then takes sheet 1, and PaintRecipe is
 * given the first page number of each recipe. Saving to a folder instead pairs RecipeFileTarget
 * with SaveRecipe. Both ways build each recipe afresh through modRecipePrint.
 */
#include "modCookbookPrint.h"
#include "platform/files/filename.h"

#include "clsRecipies.h"
#include "modRecipePrint.h"
#include "platform/data/ado.h"
#include "core/modConnection.h"
#include "reports/PantrovaReport.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>

namespace modCookbookPrint {

// The two boxes narrow each other: with both set a recipe must be a favourite and have been used.
// With onlySelected off they are ignored.
QString RecipeQuery(const Selection& selection) {
    QString sql = QStringLiteral("SELECT [Title] FROM Recipie WHERE [CookbookName] = ?");
    if (selection.onlySelected) {
        if (selection.favorites) sql += QStringLiteral(" AND [Favorite] = 1");
        if (selection.used) sql += QStringLiteral(" AND [TimesUsed] > 0");
    }
    return sql + QStringLiteral(" ORDER BY [Title]");
}

QStringList RecipeTitles(const QString& cookbook, const Selection& selection) {
    ado::Recordset rs;
    rs.Open(RecipeQuery(selection), modConnection::cnDatabase(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
            {cookbook});
    QStringList titles;
    for (; !rs.isEOF(); rs.MoveNext()) titles << rs.TextOrEmpty(QStringLiteral("Title"));
    return titles;
}

// A path of 41 characters comes out as 44, since the mark is added after the cut.
QString FolderLabel(const QString& path) {
    return path.size() <= 40 ? path : path.left(40) + QStringLiteral(" ...");
}

QString SafeFileName(const QString& title) { return FileName::Safe(title); }

QString RecipeFileTarget(const QString& folder, const QString& title, QSet<QString>& taken) {
    const QString base = SafeFileName(title);
    QString name = base + QStringLiteral(".htm");
    // Saving "Soup" and then "soup" gives "Soup.htm" and "soup (2).htm". Only names in taken are
    // compared, not files already in the folder, so one set must serve the whole save.
    for (int n = 2; taken.contains(name.toLower()); ++n)
        name = base + QStringLiteral(" (%1).htm").arg(n);
    taken.insert(name.toLower());
    return QDir(folder).filePath(name);
}

Pages CountPages(const QPrinter& printer, const QStringList& titles) {
    Pages pages;
    for (const QString& title : titles) {
        std::unique_ptr<rptRecipe> rpt = modRecipePrint::BuildReport(title, false, QStringLiteral("Recipe.PrintPreview"));
        // Recipes of 2, 0 and 1 pages make a total of 4 with the title page. The 0 is still
        // stored, which keeps perRecipe in step with titles.
        const int count = rpt && rpt->Data().rowCount() > 0 ? rpt->PageCountOn(printer) : 0;
        pages.perRecipe << count;
        pages.total += count;
    }
    return pages;
}

void PaintTitlePage(QPainter& painter, QPrinter& printer, const QString& cookbook, const QDate& printedOn,
                    int pageCount) {
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    auto fontOf = [](int points) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSizeF(points);
        return font;
    };
    // Lines of the text, each centred across the page from y down; a text wider than the page
    // (an older file's long cookbook name) wraps between words, a word wider than the page
    // anywhere. Returns where the last line ends.
    auto centred = [&](const QString& text, double y, int points) {
        painter.setFont(fontOf(points));
        QTextLayout layout(text, painter.font(), painter.device());
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(page.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        // The lines already hold their places on the page, so the layout is drawn without an
        // offset.
        layout.draw(&painter, QPointF());
        return y;
    };
    painter.save();
    // Positions below are device pixels, so a scale left by the caller would misplace them;
    // restore gives it back.
    painter.resetTransform();
    // On a page 3000 pixels high the name starts at 1000 and the date at 1500. With a 12 pt line
    // of 60, a name ending at 1480 moves the date to 1540.
    const double nameEnd = centred(cookbook, page.height() / 3, 24);
    // The date keeps its place halfway down unless the name's lines reach it.
    const double dateTop = std::max(page.height() / 2, nameEnd + QFontMetricsF(fontOf(12), painter.device()).height());
    centred(QStringLiteral(" Printed on : ") + QLocale().toString(printedOn, QLocale::ShortFormat), dateTop, 12);
    report::Report::PaintOnPrinter(painter, printer, PantrovaReport::FooterPage(printer.pageRect(QPrinter::Point).size()),
                                   1, pageCount, QString());
    painter.restore();
}

bool PaintRecipe(QPainter& painter, QPrinter& printer, const QString& title, int firstPage, int pageCount) {
    std::unique_ptr<rptRecipe> rpt = modRecipePrint::BuildReport(title, true, QStringLiteral("Recipe.PrintPreview"));
    // Leaves before RenderInto, so a missing recipe paints nothing into the job.
    if (!rpt || rpt->Data().rowCount() == 0) return false;
    rpt->RenderInto(painter, printer, true, firstPage, pageCount);
    return true;
}

// An empty answer also comes back for a recipe that is unreadable or not in the table, so it does
// not prove that a file was written.
QString SaveRecipe(const QString& title, const QString& fileName) {
    return modRecipePrint::WriteHtml(title, fileName, QStringLiteral("Recipe.PrintPreview"));
}

QString UnwrittenPagesText(int failed, int total, const QString& folder, const QString& reason) {
    // Folder and reason go in through one call, so a "%4" within the folder's name is not taken
    // for the reason's place.
    return QStringLiteral("%1 of %2 recipe pages could not be written to the folder \"%3\" (%4).")
        .arg(failed)
        .arg(total)
        .arg(QDir::toNativeSeparators(folder), reason);
}

}  // namespace modCookbookPrint
