#pragma once
// The ingredient line: a recipe keeps each ingredient in one field (Ingredient1 ..
// Ingredient20) as quantity, measure, item and an optional preparation note joined by "%%".
// The list generator, the recipe display, the suggestions, the import library, the nutrition
// label and the web site all read this one form, so it is split in one place.
#include <QString>
#include <QStringList>

namespace modIngredient {

inline const QString Separator = QStringLiteral("%%");

// How many ingredient fields the table holds, and how many every reader walks.
constexpr int StoredLines = 20;
constexpr int ReadLines = 18;

// Longest text an ingredient field holds; the entry dialog refuses a longer line.
constexpr int MaxLineLength = 100;

struct IngredientLine {
    QStringList parts;  // the line split at "%%", every part kept as stored

    bool hasPart(int index) const { return index >= 0 && index < parts.size(); }
    // A part that the line does not have raises "Subscript out of range", as the readers
    // of a short line always did; callers report it under their own label.
    QString part(int index) const;
    QString Quantity() const { return part(0); }
    QString Measure() const { return part(1); }
    QString Item() const { return part(2); }
    // The preparation note is optional: a line without a fourth part has none.
    QString Preparation() const { return hasPart(3) ? parts.at(3) : QString(); }
    bool hasPreparation() const { return hasPart(3); }
};

// Splits a stored line at every "%%". An empty text gives no parts at all.
IngredientLine Split(const QString& line);

// Joins the four parts as the entry dialog stores them (the fourth may be empty, so the line
// can end in "%%"). Nothing is cut: the caller checks the length.
QString Join(const QString& quantity, const QString& measure, const QString& item,
             const QString& preparation = QString());

// Field name of ingredient line n (1-based).
QString FieldName(int n);

}  // namespace modIngredient
