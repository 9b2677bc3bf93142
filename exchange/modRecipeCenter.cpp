/*
 * Builds addresses for a recipe site and picks recipe entries out of its result pages by text
 * search. Both address builders take the session values from a page the caller has already loaded,
 * so that page must come first. ReadEntries cuts a result page at its card markers and reads
 * fields at fixed offsets from key words, so a change in the site's markup can shift or empty
 * them. Nothing here loads a page or keeps state.
 */
#include "modRecipeCenter.h"

#include <QRegularExpression>
#include <QUrl>

namespace modRecipeCenter {
namespace {
// Percent-encoding yields plain ASCII, so the Latin-1 conversion loses nothing. A blank becomes
// %20 and "&" becomes %26, which keeps a phrase from starting a new parameter.
QString enc(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// The characters at offsets from..to (inclusive) after the key's first character, stopped
// before `stop`; out-of-range offsets give nothing rather than failing.
QString span(const QString& entry, int keyAt, int from, int to, QChar stop, int* stoppedAt = nullptr) {
    QString out;
    int i = keyAt + from;
    for (; i <= keyAt + to && i < entry.size(); ++i) {
        if (entry.at(i) == stop) break;
        out += entry.at(i);
    }
    if (stoppedAt) *stoppedAt = i;
    return out;
}

// Offset 3 steps over a three-character key such as "PT:". A missing key gives an empty string,
// while a value shorter than four characters, counted after each &nbsp; has become one blank,
// gives "N/A".
QString time(const QString& entry, const QString& key, int to, QChar stop, int* stoppedAt) {
    const int at = entry.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0) {
        if (stoppedAt) *stoppedAt = 0;
        return QString();
    }
    QString value = span(entry, at, 3, to, stop, stoppedAt);
    value.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    return value.size() < 4 ? QStringLiteral("N/A") : value;
}
}  // namespace

QString ReadSessionValue(const QString& page, const QString& key, int window) {
    const int at = page.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0) return QString();
    const QString text = page.mid(at + key.size(), window);
    // The "&" must lie inside the window. With key "UID=" and window 40, "UID=ab12&X" gives
    // "ab12", but an "&" further off gives an empty string instead of a cut value.
    const int amp = text.indexOf(QLatin1Char('&'));
    return amp < 0 ? QString() : text.left(amp);
}

QString SearchUrl(const QString& searchHost, const QString& page, int startRecord, const QString& phrase) {
    const QString uid = ReadSessionValue(page, QStringLiteral("UID="), 40);
    const QString wsdi = ReadSessionValue(page, QStringLiteral("WSDI="), 30);
    // Joined with + because arg() would take the "%2" in "%2A" for a place marker.
    return searchHost + QStringLiteral("/SearchResults.asp?CID=") + QLatin1String(PartnerNumber) +
           QStringLiteral("&RID=0&SEC=HP&UID=") + enc(uid) + QStringLiteral("&WSID=") + enc(wsdi) +
           QStringLiteral("&BRID=0&SearchParsed=cheese%2A%2A&Action=Get&StartRec=") + QString::number(startRecord) +
           QStringLiteral("&SearchNumber=2&qu=&SearchPaging=DisplayResults&SearchType=Public&dietexclusions=&SearchText=") +
           enc(phrase);
}

QString RecipeCardUrl(const QString& siteHost, const QString& page, const QString& recipeNumber, const QString& phrase) {
    const QString wsdi = ReadSessionValue(page, QStringLiteral("WSDI="), 30);
    const QString uid = ReadSessionValue(page, QStringLiteral("UID="), 40);
    return siteHost + QStringLiteral("/RecipeCard/Default.asp?CID=") + QLatin1String(PartnerNumber) +
           QStringLiteral("&RID=0&WSID=") + enc(wsdi) + QStringLiteral("&UID=") + enc(uid) +
           QStringLiteral("&IndexID=0&NumRec=9&RecID=") + enc(recipeNumber) + QStringLiteral("&PRIV=N&SearchText=") +
           enc(phrase) + QStringLiteral("&BrowseText=&SearchType=Public&dietexclusions=&Referrer=Search");
}

QList<Entry> ReadEntries(const QString& page) {
    static const QRegularExpression marker(QStringLiteral("<!-- Mini Recipe Card Begin -->"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QStringList pieces = page.split(marker);
    QList<Entry> entries;
    // Piece 0 is what stands before the first marker and holds no card, so a page without markers
    // gives an empty list.
    for (int n = 1; n < pieces.size() && entries.size() < 10; ++n) {
        const QString& entry = pieces.at(n);
        Entry e;
        int stopped = 0;
        e.prep = time(entry, QStringLiteral("PT:"), 14, QLatin1Char('/'), &stopped);
        // The search starts where the preparation time ended, which passes over an earlier
        // pixel.gif. If "PT:" is missing, stopped is 0 and the whole entry is searched.
        const int pixel = entry.indexOf(QStringLiteral("pixel.gif"), stopped, Qt::CaseInsensitive);
        if (pixel >= 0) {
            QString description = span(entry, pixel, 16, 80, QLatin1Char('<'));
            // The first five characters are dropped if there are more than five; a shorter text is
            // kept as it is.
            if (description.size() > 5) description = description.mid(5).trimmed();
            e.description = description;
        }
        e.cook = time(entry, QStringLiteral("CT:"), 20, QLatin1Char('<'), nullptr);
        const int title = entry.indexOf(QStringLiteral("MLID"), 0, Qt::CaseInsensitive);
        if (title >= 0) e.title = span(entry, title, 7, 60, QLatin1Char('<'));
        const int number = entry.indexOf(QStringLiteral("RecID"), 0, Qt::CaseInsensitive);
        // A null QChar as stop lets the span run its full seven characters or to the end of the
        // entry. The digit test then drops the rest: "RecID=1234&x" gives "1234".
        if (number >= 0)
            for (const QChar c : span(entry, number, 6, 12, QChar()))
                if (c.isDigit()) e.recipeNumber += c;
        entries.append(e);
    }
    return entries;
}
}  // namespace modRecipeCenter
