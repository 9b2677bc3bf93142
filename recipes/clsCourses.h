#pragma once
// clsCourses: the record class of table Course, which maps recipe categories to the three
// courses of a planned meal ("Appetizer", "Main Course", "Desert"). Storing a mapping also
// writes the course into every recipe whose Style contains the category.
#include "core/RecordClass.h"
#include "core/LoadedRecord.h"

class clsCourses : public RecordClass {
public:
    clsCourses();

    inline static const QString Appetizer = QStringLiteral("Appetizer");
    inline static const QString MainCourse = QStringLiteral("Main Course");
    inline static const QString Desert = QStringLiteral("Desert");

    // The current row of the class recordset ("" for an empty field).
    QString Category() const;
    QString Course() const;
    void setCategory(const QString& value);
    void setCourse(const QString& value);

    // Opens every mapping on the class recordset, in table order. Throws on failure.
    void OpenAll();
    // Whether the category (compared exactly) has a row with a course. A failure is reported
    // as "Courses.IsMapped" and gives False.
    bool IsMapped(const QString& category);
    // The course of the category's first row (compared exactly), "" when it has none or on a
    // failure.
    QString GetCourse(const QString& category);
    // Stores the staged pair and sets Recipie.Course to the staged course for every recipe
    // whose Style contains the category (letter case ignored, also inside a longer name).
    // A failure is thrown to the caller, which saves the whole mapping as one change.
    bool WriteNew();
    // Deletes every Course row; Recipie.Course is not touched. Throws on failure.
    bool ClearAll();

    // Every stored row, or those of one category (compared exactly), each known by its row
    // (rowid) with Category and Course as read, in table order. Throws on failure.
    static QList<LoadedRecord> ReadMappings(const QString& category = QString());
    // Sets Recipie.Course to course for every recipe whose Style contains the category (letter
    // case ignored, also inside a longer name). Throws on failure.
    static void SetRecipesCourse(const QString& category, const QString& course);
    // The subject of Course rows as the save's questions name them.
    static LoadedRecord::Subject Subject();
};
