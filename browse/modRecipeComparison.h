#pragma once
// What the recipe comparison shows of each recipe: a one-line summary of its row and a tab
// caption that shortens long titles more the more recipes are compared.
#include <QString>
#include <optional>

namespace modRecipeComparison {

struct Recipe {
    qint64 id = 0;
    QString style, course, prepTime, servings, cookbook, timesUsed;
    bool favorite = false;
};

// The first recipe with exactly this title; nothing when no row has it. Throws on a failure.
std::optional<Recipe> Read(const QString& title);

// "Style:" + Style, then "; Course:", "; Prep:" (unless "Not Given"), "; Serves:",
// "; Marked as Favorite", "; Cookbook:" and "; Used:" (unless "0"), each value right after its label.
QString Summary(const Recipe& r);

// A title longer than 12 characters: its first (7 - count) x 9 characters and "..."; otherwise
// the title itself. count is the number of recipes compared (1 to 6).
QString TabCaption(const QString& title, int count);

}  // namespace modRecipeComparison
