#pragma once
// The outside recipe centre: its addresses (from the settings RECIPE_SITE_URL and
// RECIPE_SEARCH_URL), the session values read from its home page, and the reading of recipe
// entries out of a result page. Every value put into an address is percent-encoded.
#include <QList>
#include <QString>

namespace modRecipeCenter {
inline constexpr const char* PartnerNumber = "62039174";

struct Entry {
    QString title;
    QString prep;
    QString cook;
    QString description;
    QString recipeNumber;  // digits only
};

// The value after `key` (case ignored) in page: the `window` characters after it up to the first
// "&"; empty when the key is missing or no "&" follows within the window.
QString ReadSessionValue(const QString& page, const QString& key, int window);
QString SearchUrl(const QString& searchHost, const QString& page, int startRecord, const QString& phrase);
QString RecipeCardUrl(const QString& siteHost, const QString& page, const QString& recipeNumber, const QString& phrase);
// Up to ten entries of a result page, in page order.
QList<Entry> ReadEntries(const QString& page);
}  // namespace modRecipeCenter
