#pragma once
// clsAbbreviations: the record class of table Abbreviation, the measures recipes write with
// their full names. The lookups ignore letter case, as the table's text columns do.
#include "core/RecordClass.h"

#include <QString>
#include <QVector>
#include <functional>

class clsAbbreviations : public RecordClass {
public:
    clsAbbreviations() : RecordClass(QStringLiteral("Abbreviation")) {}

    // Abbreviation and Description of the current row; the setters stage a value.
    QString Abbreviation() const { return FieldTextOrEmpty(QStringLiteral("Abbreviation")); }
    void Abbreviation(const QString& abbreviation) { m_abbreviation = abbreviation; }
    QString Description() const { return FieldTextOrEmpty(QStringLiteral("Description")); }
    void Description(const QString& description) { m_description = description; }

    // Whether the table holds the abbreviation.
    bool Exists(const QString& abbreviation);
    // Deletes the first row of the staged abbreviation; false when there is none.
    bool Remove();
    // Deletes the row of this ID; false when there is none.
    bool RemoveById(long long id);
    // Adds the staged abbreviation, asking for its description when none is staged. An empty
    // or cancelled answer adds nothing and empties the staged abbreviation.
    void AddNew();

    // Every row of the table in the order the query returns them.
    struct Row {
        long long id;
        QString abbreviation;
        QString description;
    };
    static QVector<Row> AllRows();
    // Walks the recipes, handing each one's measures (the trimmed second part of every
    // ingredient field of three parts or more, empty ones left out) to visit; visit returns
    // false to stop the walk.
    static void ForEachRecipeMeasures(const std::function<bool(const QStringList& measures)>& visit);

private:
    QString m_abbreviation;
    QString m_description;
};
