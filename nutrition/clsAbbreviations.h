#pragma once
// SEAM, waiting for its owner (the measure abbreviations of the nutrition and measures
// subsystem): the members the recipe entry dialog calls, with empty bodies.
#include <QString>

class clsAbbreviations {
public:
    // Stages the abbreviation for AddNew.
    void Abbreviation(const QString& abbreviation) { m_abbreviation = abbreviation; }
    // Whether table Abbreviation holds the abbreviation.
    bool Exists(const QString& abbreviation) {
        Q_UNUSED(abbreviation);
        return false;
    }
    // Asks for the description of the staged abbreviation and adds the row.
    void AddNew() {}

private:
    QString m_abbreviation;
};
#define PANTROVA_SEAM_CLSABBREVIATIONS 1
