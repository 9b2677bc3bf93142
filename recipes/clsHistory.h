#pragma once
// clsHistory: the record class of table History, how often recipes of each category went
// onto a shopping list. GenerateList counts a recipe's categories here; the recipe
// preferences window lists the counts and the suggestions score against them.
#include "core/RecordClass.h"

#include <QVariant>

class clsHistory : public RecordClass {
public:
    clsHistory();

    // The current row (test dbEOF first).
    QString Category() const;
    int TimesUsed() const;

    // Counts one use of each category of a recipe's Style: the text is split at ",", each
    // piece trimmed, and the History row of that name (letter case ignored) raised by one or
    // added at 1. A Null text is an error. Reports its own errors as "History.AddItems".
    void AddItems(const QVariant& categories);
    // True when the uses of the categories whose names occur in the text (letter case
    // ignored) add up to more than 2.
    bool CanRecommend(const QString& text);
    // Sets the use count of the category (its History rows, letter case ignored) to 0; a
    // category without a row is left as it is. Reports its own errors as "History.ClearUses".
    void ClearUses(const QString& category);
};
