#include "modRecipePrint.h"

#include "reports/reportpictures.h"
#include "recipes/rptRecipe.h"
#include "platform/data/errorreport.h"
#include "platform/base/vberror.h"
#include "core/modMainWindow.h"
#include "core/modConnection.h"
#include "core/modEffects.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace modRecipePrint {

namespace {
constexpr int kPreparedLines = 18;

QImage pictureOf(const QString& file) {
    if (file.trimmed().isEmpty() || !QFileInfo(file).isFile()) return QImage();
    QImageReader reader(file);
    reader.setAutoTransform(true);
    return reader.read();
}
}  // namespace

std::unique_ptr<rptRecipe> BuildReport(const QString& title, bool withBackground, const QString& label) {
    report::DataSet rows;
    try {
        rows = report::DataSet::FromQuery(modConnection::cnDatabase(),
                                          QStringLiteral("SELECT * FROM Recipie WHERE [Title] = ?"), {title});
    } catch (const std::exception& e) {
        ErrorReport::Show(e, label);
        return nullptr;
    }
    // The rows are a copy: what changes for display stays here.
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int n = 1; n <= kPreparedLines; ++n) {
            const QString field = QStringLiteral("Ingredient%1").arg(n);
            const QVariant v = rows.value(r, field);
            if (!v.isNull() && v.isValid()) rows.setValue(r, field, v.toString().replace(QStringLiteral("%%"), QStringLiteral(" ")));
        }
        const QVariant steps = rows.value(r, QStringLiteral("Instructions"));
        if (!steps.isNull() && steps.isValid())
            rows.setValue(r, QStringLiteral("Instructions"), steps.toString().replace(QLatin1Char('~'), QLatin1Char('\n')));
    }
    auto rpt = std::make_unique<rptRecipe>();
    rpt->SetData(rows);
    QImage picture = pictureOf(rows.value(0, QStringLiteral("ImageFile")).toString());
    if (picture.isNull() && withBackground) picture = ReportPictures::RecipeBackground();
    rpt->SetPicture(picture);
    return rpt;
}

namespace {
// Why the report could not be written to the file in that format: "" when it was.
QString exportReport(rptRecipe& rpt, const QString& formatKey, const QString& fileName) {
    try {
        rpt.ExportReport(formatKey, fileName, true, false, report::rptRangeAllPages);
        return QString();
    } catch (const VbError& e) {
        return e.detail().isEmpty() ? e.description() : e.detail();
    } catch (const std::exception& e) {
        return errorDescription(e);
    }
}

QString exportHtml(rptRecipe& rpt, const QString& fileName) { return exportReport(rpt, report::key_def_HTML, fileName); }
}  // namespace

QString WriteHtml(const QString& title, const QString& fileName, const QString& label) {
    std::unique_ptr<rptRecipe> rpt = BuildReport(title, true, label);
    if (!rpt || rpt->Data().rowCount() == 0) return QString();
    return exportHtml(*rpt, fileName);
}

void PrintPreview(const QString& title, int mode, const QString& fileName) {
    std::unique_ptr<rptRecipe> rpt = BuildReport(title, true, QStringLiteral("Recipe.PrintPreview"));
    // A title that is not in the table prints, shows and writes nothing, without a message.
    if (!rpt || rpt->Data().rowCount() == 0) return;
    switch (mode) {
    case 1: rpt->PrintReport(false, report::rptRangeAllPages); break;
    case 2: rpt.release()->Show(modMainWindow::Window(), true); break;
    case 3:
        // Errors after the recipe was read are passed over, as the print routine always did.
        if (!fileName.isEmpty()) exportHtml(*rpt, fileName);
        break;
    default: break;
    }
}

QString CreateTempFile(const QString& title, const QString& format, QString* why) {
    if (why) why->clear();
    std::unique_ptr<rptRecipe> rpt = BuildReport(title, false, QStringLiteral("Recipe.CreateTempFile"));
    if (!rpt) return QString();
    QString problem;
    const QString file = modEffects::MakeTempFileName(&problem);
    if (file.isEmpty()) {
        if (why) *why = problem;
        return QString();
    }
    problem = exportReport(*rpt, format.isEmpty() ? report::key_def_HTML : report::key_def_Text, file);
    if (!problem.isEmpty()) {
        // A copy cut short must never pass for the recipe: it goes, and the caller is told why.
        QFile::remove(file);
        if (why) *why = problem;
        return QString();
    }
    return file;
}

}  // namespace modRecipePrint
