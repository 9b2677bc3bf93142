#include "clsCourses.h"

#include "modStyle.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "core/modConnection.h"

clsCourses::clsCourses() : RecordClass(QStringLiteral("Course")) {
    Declare(QStringLiteral("Category"), QString());
    Declare(QStringLiteral("Course"), QString());
}

QString clsCourses::Category() const { return FieldTextOrEmpty(QStringLiteral("Category")); }
QString clsCourses::Course() const { return FieldTextOrEmpty(QStringLiteral("Course")); }
void clsCourses::setCategory(const QString& value) { Stage(QStringLiteral("Category"), value); }
void clsCourses::setCourse(const QString& value) { Stage(QStringLiteral("Course"), value); }

void clsCourses::OpenAll() { OpenDB(QStringLiteral("SELECT * FROM Course"), ado::adOpenKeyset, ado::adLockReadOnly); }

bool clsCourses::IsMapped(const QString& category) {
    return ErrorReport::Run(QStringLiteral("Courses.IsMapped"), false, [&]() -> bool {
        // The index finds the rows of the name in any letter case; the test keeps exact ones.
        return modConnection::cnDatabase()
            .Scalar(QStringLiteral("SELECT 1 FROM Course WHERE [Category] = ? AND [Category] = ? COLLATE BINARY "
                                   "AND COALESCE([Course], '') <> '' LIMIT 1"),
                    {category, category})
            .isValid();
    });
}

QString clsCourses::GetCourse(const QString& category) {
    try {
        const QVariant course = modConnection::cnDatabase().Scalar(
            QStringLiteral("SELECT COALESCE([Course], '') FROM Course WHERE [Category] = ? AND [Category] = ? "
                           "COLLATE BINARY ORDER BY _rowid_ LIMIT 1"),
            {category, category});
        return course.isValid() ? course.toString() : QString();
    } catch (const std::exception&) {
        // A category whose course cannot be read counts as unmapped.
        return QString();
    }
}

bool clsCourses::WriteNew() {
    ado::Connection& cn = modConnection::cnDatabase();
    // The category as it is stored, however it was typed: its recipes are found under that spelling.
    const QString category = ado::StoredSpelling(cn, QStringLiteral("RecipieCategory"), QStringLiteral("Name"),
                                                 Staged(QStringLiteral("Category")).toString());
    const QString course = Staged(QStringLiteral("Course")).toString();
    // a course the user adds to a category
    cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Course ([Category], [Course]) VALUES (?, ?)"), {category, course});
    SetRecipesCourse(category, course);
    return true;
}

void clsCourses::SetRecipesCourse(const QString& category, const QString& course) {
    // recipes of the category take the course the user gave it
    modConnection::cnDatabase().Execute(ado::Write::Command,
        QStringLiteral("UPDATE Recipie SET [Course] = ? WHERE [Style] LIKE ?") + modStyle::LikeEscapeClause,
        {course, modStyle::ContainsPattern(category)});
}

bool clsCourses::ClearAll() {
    // every course cleared on the user's command
    modConnection::cnDatabase().Execute(ado::Write::Purge, QStringLiteral("DELETE FROM Course"));
    return true;
}

QList<LoadedRecord> clsCourses::ReadMappings(const QString& category) {
    return LoadedRecord::ReadAll(QStringLiteral("Course"), QStringLiteral("rowid"),
                                 {QStringLiteral("Category"), QStringLiteral("Course")},
                                 category.isNull() ? QString() : QStringLiteral("[Category] = ? COLLATE BINARY"),
                                 category.isNull() ? QVariantList() : QVariantList{category});
}

LoadedRecord::Subject clsCourses::Subject() {
    return {QStringLiteral("course"), {{QStringLiteral("Category"), QStringLiteral("Category")},
                                       {QStringLiteral("Course"), QStringLiteral("Course")}}};
}
