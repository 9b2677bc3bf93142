/*
 * Lays out the meals report and fills it from the saved meals. The constructor fixes the bands,
 * the column positions and the grouping by Day; LoadData supplies the rows. The fields are bound
 * by column name, so the names in Rows and in the constructor must match. Rows turns each meal
 * into display text and keeps the undated meals together ahead of the dated ones.
 */
#include "rptMeals.h"

#include "modMealPlanner.h"

#include "platform/base/vb.h"

rptMeals::rptMeals(QObject* parent) : PantrovaReport(QStringLiteral("rptMeals"), parent) {
    Caption = QStringLiteral("Meals");
    Title = QStringLiteral("Meals");

    // Left edges of the four columns. A width is the distance to the next edge less a gap of 4, so
    // Name gets 150 - 0 - 4 = 146. Headings and detail fields share these edges, so changing one
    // moves both.
    const double xName = 0, xMeal = 150, xCategory = 220, xCourses = 310;
    PageHeader.name = QStringLiteral("PageHeader");
    PageHeader.height = 50;
    PageHeader.label(QStringLiteral("lblRptHeader"), QStringLiteral("Meals"), QRectF(0, 2, Width, 26))
        .font(18, true)
        .aligned(Qt::AlignHCenter | Qt::AlignVCenter);
    auto heading = [this](const char* name, const QString& text, double x, double w) {
        PageHeader.label(QLatin1String(name), text, QRectF(x, 32, w, 14)).font(9, true);
    };
    heading("lblName", QStringLiteral("Name"), xName, xMeal - xName - 4);
    heading("lblMeal", QStringLiteral("Meal"), xMeal, xCategory - xMeal - 4);
    heading("lblCategory", QStringLiteral("Category"), xCategory, xCourses - xCategory - 4);
    heading("lblCourses", QStringLiteral("Courses"), xCourses, Width - xCourses);
    PageHeader.line(QStringLiteral("linHeader"), QLineF(0, 48, Width, 48)).pen(1.0);

    report::Group day;
    // The key is the printed day text, not a date. The year in that text keeps the same calendar
    // day of two years apart.
    day.keys = {QStringLiteral("Day")};
    day.header.name = QStringLiteral("GroupHeader");
    day.header.height = 22;
    day.header.field(QStringLiteral("txtDay"), QStringLiteral("Day"), QRectF(0, 5, Width, 15)).font(11, true);
    day.footer.name = QStringLiteral("GroupFooter");
    Groups << day;

    Detail.name = QStringLiteral("Detail");
    Detail.height = 16;
    Detail.field(QStringLiteral("txtName"), QStringLiteral("Name"), QRectF(xName, 1.5, xMeal - xName - 4, 13))
        .growing();
    Detail.field(QStringLiteral("txtMeal"), QStringLiteral("Meal"), QRectF(xMeal, 1.5, xCategory - xMeal - 4, 13));
    Detail.field(QStringLiteral("txtCategory"), QStringLiteral("Category"),
                 QRectF(xCategory, 1.5, xCourses - xCategory - 4, 13));
    Detail.field(QStringLiteral("txtCourses"), QStringLiteral("Courses"), QRectF(xCourses, 1.5, Width - xCourses, 13))
        .growing();

    AddPageFooter();
}

report::DataSet rptMeals::Rows() {
    report::DataSet data;
    data.columns = {QStringLiteral("Day"), QStringLiteral("Name"), QStringLiteral("Meal"), QStringLiteral("Category"),
                    QStringLiteral("Courses")};
    // Meals without a day first, then the days in order (the rows come in day order).
    QVector<QVariantList> undated, dated;
    for (const auto& m : modMealPlanner::SavedMeals(QString())) {
        const QDate d = vb::ParseDate(m.dates);
        QStringList courses;
        // The courses print in this fixed order, whichever are filled. Null and blank ones drop
        // out, so "Soup", Null, " " and "Rice" become "Soup, Rice" with no stray comma.
        for (const QVariant& c : {m.appetizer, m.mainCourse, m.sideDishOne, m.sideDishTwo, m.sideDishThree, m.desert}) {
            const QString t = c.isNull() ? QString() : vb::Trim(c.toString());
            if (!t.isEmpty()) courses << t;
        }
        (d.isValid() ? dated : undated)
            .append({d.isValid() ? d.toString(QStringLiteral("dddd, MMM d yyyy")) : QStringLiteral("Not Dated"), m.name,
                     m.meal, m.category, courses.join(QStringLiteral(", "))});
    }
    data.rows = undated + dated;
    return data;
}

void rptMeals::LoadData() { SetData(Rows()); }
