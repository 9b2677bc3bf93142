/*
 * Lays out one recipe as a printed sheet. The constructor places the fields, captions, lines and
 * picture frame in the Detail section at fixed positions and ties each field to a column name. The
 * recipe's row comes later through SetData and its image through SetPicture. While a print job
 * runs, the progress handler may leave an HTML copy, and the end of the report releases the shared
 * data source.
 */
#include "rptRecipe.h"

rptRecipe::rptRecipe(QObject* parent) : PantrovaReport(QStringLiteral("rptRecipe"), parent) {
    Caption = QStringLiteral("Recipe");
    Title = QStringLiteral("Recipe");
    ReleaseDataEnvironmentOnEnd();
    // No command is bound, so LoadData returns at once and these empty rows stand until the caller
    // hands over the recipe's row.
    SetData(report::DataSet());

    // Everything lies in the one detail section.
    Detail.name = QStringLiteral("IngredientSection");
    report::Section& s = Detail;
    s.box(QStringLiteral("Shape1"), QRectF(0, 0, Width, 40)).filled(HeaderFill).colored(RuleColor).pen(1.0);
    s.field(QStringLiteral("txtTitle"), QStringLiteral("Title"), QRectF(10, 0, Width - 20, 40))
        .font(18, true)
        .fontFamily(QStringLiteral("P052"));

    auto caption = [&s](const char* name, const QString& text, double x, double y, double w) {
        s.label(QLatin1String(name), text, QRectF(x, y, w, 14)).font(9, true);
    };
    auto value = [&s](const char* name, const char* field, double x, double y, double w) {
        s.field(QLatin1String(name), QLatin1String(field), QRectF(x, y, w, 14));
    };
    caption("lblCourse", QStringLiteral("Course"), 0, 48, 50);
    value("txtCourse", "Course", 54, 48, 220);
    caption("lblPrep", QStringLiteral("Prep"), 300, 48, 56);
    value("txtPrepTime", "PrepTime", 360, 48, 144);
    caption("lblStyle", QStringLiteral("Style "), 0, 64, 50);
    value("txtStyle", "Style", 54, 64, 220);
    caption("lblServings", QStringLiteral("Servings"), 300, 64, 56);
    value("txtServings", "Servings", 360, 64, 144);
    s.line(QStringLiteral("Line1"), QLineF(0, 86, Width, 86)).colored(RuleColor).pen(0.75);

    // Line n starts at 94 + (n - 1) * 13.5: the first at 94, the sixteenth at 296.5. The row needs
    // columns named Ingredient1 to Ingredient16.
    for (int n = 1; n <= IngredientLines; ++n)
        s.field(QStringLiteral("txtIng%1").arg(n), QStringLiteral("Ingredient%1").arg(n),
                QRectF(0, 94 + (n - 1) * 13.5, 330, 13.5))
            .font(9);
    s.box(QStringLiteral("Shape2"), QRectF(344, 94, 160, 130)).colored(RuleColor).pen(0.75);
    s.image(QStringLiteral("imgRecipePicture"), QRectF(346, 96, 156, 126));
    // Everything below hangs on this value, so a change of IngredientLines moves it along: with 16
    // lines it is 94 + 216 + 6 = 316, the instructions start at 324 and the section is 364 high.
    const double afterIngredients = 94 + IngredientLines * 13.5 + 6;
    s.line(QStringLiteral("Line2"), QLineF(0, afterIngredients, Width, afterIngredients)).colored(RuleColor).pen(0.75);
    s.field(QStringLiteral("txtInstruction"), QStringLiteral("Instructions"), QRectF(0, afterIngredients + 8, Width, 14))
        .font(10)
        .growing();
    caption("lblFrom", QStringLiteral("From:"), 0, afterIngredients + 30, 34);
    value("txtCookbookName", "CookbookName", 36, afterIngredients + 30, 300);
    s.height = afterIngredients + 48;

    AddPageFooter();
}

void rptRecipe::SetPicture(const QImage& picture) {
    // The name must stay the one the constructor gave the image element; when no element is found
    // the picture is dropped silently.
    if (report::Element* e = Control(QStringLiteral("imgRecipePicture"))) e->image = picture;
}

void rptRecipe::DataReport_AsyncProgress(report::JobType jobType, int, int, int) {
    // The recipe's copy is not the last report for the reprint command.
    WriteReportCopy(jobType, QString::fromLatin1(CopyFileName), false);
}
