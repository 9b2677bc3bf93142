#pragma once
// clsAbbreviations: the record class of table Abbreviation, the measures recipes write with
// their full names. The lookups ignore letter case, as the table's text columns do.
#include "core/RecordClass.h"

#include <QString>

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

private:
    QString m_abbreviation;
    QString m_description;
};
