#include "clsCourses.h"

#include "modStyle.h"
#include "platform/errorreport.h"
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
    const QString category = Staged(QStringLiteral("Category")).toString();
    const QString course = Staged(QStringLiteral("Course")).toString();
    cn.Execute(QStringLiteral("INSERT INTO Course ([Category], [Course]) VALUES (?, ?)"), {category, course});
    cn.Execute(QStringLiteral("UPDATE Recipie SET [Course] = ? WHERE [Style] LIKE ?") + modStyle::LikeEscapeClause,
               {course, modStyle::ContainsPattern(category)});
    return true;
}

bool clsCourses::ClearAll() {
    modConnection::cnDatabase().Execute(QStringLiteral("DELETE FROM Course"));
    return true;
}

QList<RowChanges::Row> clsCourses::StoredRows() {
    QList<RowChanges::Row> rows;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Category], [Course] FROM Course ORDER BY _rowid_"), modConnection::cnDatabase(),
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext())
        rows << RowChanges::Row{rs.TextOrEmpty(QStringLiteral("Category")), rs.TextOrEmpty(QStringLiteral("Course"))};
    return rows;
}

void clsCourses::RemoveRow(const QString& category, const QString& course) {
    ado::Connection& cn = modConnection::cnDatabase();
    if (course.isNull()) {
        cn.Execute(QStringLiteral("DELETE FROM Course WHERE [Category] = ? COLLATE BINARY"), {category});
        return;
    }
    cn.Execute(QStringLiteral("DELETE FROM Course WHERE _rowid_ = (SELECT _rowid_ FROM Course WHERE [Category] = ? "
                              "COLLATE BINARY AND COALESCE([Course], '') = ? COLLATE BINARY ORDER BY _rowid_ LIMIT 1)"),
               {category, course});
}
