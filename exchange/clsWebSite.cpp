/*
 * Builds a static recipe web site from the recipe database and keeps the list of named template
 * pairs in Themes.wst. GenerateSite checks the folder and the four templates, then writes the
 * recipe pages and cookbook trees, the cookbook page, the supporting script and style sheet, and
 * last the index and header. A template is cut once into text pieces and numbered slots, and a
 * page is made by rendering it with a list of values in the order the slots were placed, so the
 * order of Place calls and of values must agree. CreateRecipePage makes one page outside a full
 * generation; it shares the recipe template, CreditLine and the Generating flag with the site run.
 * Helpers throw VbError, and most public steps catch it and show it, so a caller learns of a
 * failure from the message and not from an exception.
 */
#include "clsWebSite.h"

#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "platform/data/ado.h"
#include "platform/data/errorreport.h"
#include "platform/files/filename.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/system/shellopen.h"
#include "platform/files/textfile.h"
#include "platform/base/vberror.h"
#include "platform/files/wholefile.h"
#include "platform/windows/inputhold.h"
#include "platform/data/namecolumns.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cstdio>

namespace {
const QString CrLf = QStringLiteral("\r\n");
// Must agree with the Ingredient1 to Ingredient18 columns in RecipeColumns. The slot numbers after
// the ingredients are computed from it, so a change here moves them too.
constexpr int IngredientCount = 18;
// The cookbook page has this many numbered places. A cookbook after the eighteenth in
// SiteCookbooks gets no entry there, though WriteCookbookTree still makes its tree.
constexpr int CookbookPageSlots = 18;

// The credit line's addresses: the product's page for recipe pages, the maker's for the
// cookbook page.
const QString ProductPageAddress = QStringLiteral("https://www.pantrova.example/");
const QString MakerPageAddress = QStringLiteral("https://www.pantrova.example/about/");

// The address goes into the HREF attribute as it stands, so it must already be fit for HTML; both
// callers' addresses are constants. The result is markup and must not be passed through
// HtmlEscape.
QString creditLine(const QString& address) {
    return QStringLiteral("<FONT COLOR=\"#00007F\"><FONT SIZE=\"1\"><FONT FACE=\"Tahoma\">This site created by <B><A HREF=\"") +
           address + QStringLiteral("\">Pantrova</A></B> Recipe Software.</FONT></FONT></FONT>");
}

QString programFile(const QString& name) { return ProgramFolder() + QLatin1Char('/') + name; }

VbError fileError(const QString& description, const QString& reason = QString()) {
    return VbError(VbError::ProviderError, description, reason);
}

// A page is a new file holding its text and one CR LF, written whole or not at all. It is not
// forced to the disk: a site can be made again at any time, and a sync for each of thousands of
// pages would cost more than the rest of the generation.
void writePage(const QString& path, const QString& text) {
    // WholeFile::Write answers with the reason for a failure and with an empty string on success,
    // so the text is tested rather than a flag.
    const QString why = WholeFile::Write(path, (text + CrLf).toUtf8(), WholeFile::Kind::Remade);
    if (!why.isEmpty()) throw fileError(QStringLiteral("Path/File access error: ") + path, why);
}

// Existence is tested before opening so that a missing source and an unreadable one give different
// messages. The source is read whole into memory before the target is written, which suits the
// small support files it is used for.
void copyReplacing(const QString& from, const QString& to) {
    if (!QFileInfo::exists(from)) throw fileError(QStringLiteral("File not found: ") + from);
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) throw fileError(QStringLiteral("Path/File access error: ") + from);
    const QByteArray bytes = source.readAll();
    const QString why = WholeFile::Write(to, bytes);
    if (!why.isEmpty()) throw fileError(QStringLiteral("Path/File access error: ") + to, why);
}

// The link of a page file, as an address relative to the site: the name percent-encoded.
QString pageLink(const QString& fileBase, const QString& extension) {
    // The listed characters stay as they are; a space, "#", "%", "?" and both kinds of quote are
    // encoded, so "Pies #2" with ".htm" gives "Pies%20%232.htm". The result is plain ASCII, which
    // is why Latin-1 loses nothing. An ampersand is kept, so a caller that needs it escaped for
    // HTML must do that itself.
    return QString::fromLatin1(QUrl::toPercentEncoding(fileBase + extension, "!$&()*+,;=:@-._~"));
}

// Directions keep their line breaks ("~" is the stored one) as HTML breaks.
QString directionsHtml(const QString& instructions) {
    // Escaping comes first; done after the replacements it would turn the inserted breaks into
    // visible text.
    QString html = clsWebSite::HtmlEscape(instructions);
    // The pair is replaced before the single characters, otherwise one CR LF would give two
    // breaks.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('~'), QStringLiteral("<br>"));
    return html;
}

// The tree script's lines.
QString treeLine(const QString& parent, const QString& caption, const QString& link) {
    // Caption and link land between double quotes in JavaScript, so callers pass text that needs
    // no further escaping there. The parent is a script variable: "aux1", "Soup" and "12.htm" give
    // insFld(aux1 , gFld("Soup", "12.htm")).
    return QStringLiteral("insFld(") + parent + QStringLiteral(" , gFld(\"") + caption + QStringLiteral("\", \"") + link +
           QStringLiteral("\"))");
}

// One record of Themes.wst: three quoted texts separated by commas.
bool parseThemeRecord(const QString& line, QStringList& fields) {
    // The texts have no escape for a double quote, so a quote inside one makes the record
    // unreadable; SaveTheme refuses such values for that reason. Spaces around the commas and at
    // the line's ends are accepted.
    static const char* const pattern = R"re(^\s*"([^"]*)"\s*,\s*"([^"]*)"\s*,\s*"([^"]*)"\s*$)re";
    static const QRegularExpression record(QString::fromLatin1(pattern));
    const auto m = record.match(line);
    if (!m.hasMatch()) return false;
    // In order: theme name, cookbook template, recipe template. The list is left untouched when
    // the line does not match.
    fields = {m.captured(1), m.captured(2), m.captured(3)};
    return true;
}

// Every well-formed record of the theme file, in order; lines of another form are passed over.
QList<QStringList> readThemes(const QString& path) {
    // Throws when the file cannot be opened, a missing file included. Callers for which a missing
    // file is a normal state test for it first.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw fileError(QStringLiteral("File not found"));
    const QString text = TextFile::Decode(file.readAll());
    QList<QStringList> records;
    QStringList fields;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (parseThemeRecord(line, fields)) records.append(fields);
    return records;
}

QString themesPath() { return programFile(QStringLiteral("Themes.wst")); }
}  // namespace

// ---------------------------------------------------------------- the template

clsWebSite::Template::Template(const QString& text) { m_pieces.append({text, -1}); }

// Cuts the marker out of the text pieces and puts a numbered slot in its place: "A%%x%%B" becomes
// the pieces "A", slot 0 and "B". A slot number is used up even when the marker is not in the
// template, so the caller's value list keeps its positions whatever a customised template leaves
// out. Case is ignored.
int clsWebSite::Template::Place(const QString& marker, bool everyOccurrence) {
    const int slot = m_slots++;
    for (int i = 0; i < m_pieces.size(); ++i) {
        // Slots placed earlier hold no text and are passed over.
        if (m_pieces[i].slot >= 0) continue;
        // A copy is taken because the piece is overwritten below while both halves are still to be
        // cut from it.
        const QString text = m_pieces[i].text;
        const int at = text.indexOf(marker, 0, Qt::CaseInsensitive);
        if (at < 0) continue;
        const QString before = text.left(at);
        const QString after = text.mid(at + marker.size());
        m_pieces[i].text = before;
        m_pieces.insert(i + 1, {QString(), slot});
        m_pieces.insert(i + 2, {after, -1});
        // This step and the loop's own together move from the shortened piece past the slot to the
        // remaining text, so a second occurrence in that remainder is found on the next pass.
        ++i;  // on to the text after the slot
        if (!everyOccurrence) break;
    }
    return slot;
}

// Puts values in by slot number and does not search them, so a recipe text that happens to contain
// "%%Banner%%" is shown as written. A slot without a value in the list renders as nothing.
QString clsWebSite::Template::Render(const QStringList& slotValues) const {
    QString page;
    qsizetype size = 0;
    // The length is summed first so that the page is allocated once instead of growing piece by
    // piece.
    for (const Piece& p : m_pieces) size += p.slot < 0 ? p.text.size() : slotValues.value(p.slot).size();
    page.reserve(size);
    for (const Piece& p : m_pieces) page += p.slot < 0 ? p.text : slotValues.value(p.slot);
    return page;
}

// ---------------------------------------------------------------- helpers

QString clsWebSite::HtmlEscape(const QString& value) { return value.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;")); }

// Makes text fit for the inside of a quoted JavaScript string, in either kind of quotes: a name
// such as O'Neil "Best" becomes O\'Neil \"Best\". It does not escape for HTML; text that the
// script shows as markup goes through HtmlEscape first.
QString clsWebSite::ScriptEscape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\'': out += QStringLiteral("\\'"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '<': out += QStringLiteral("\\x3C"); break;  // "</script>" cannot close the script
        // The line and paragraph separators count as line ends in older JavaScript and would break
        // off a string literal.
        case 0x2028: out += QStringLiteral("\\u2028"); break;
        case 0x2029: out += QStringLiteral("\\u2029"); break;
        default: out += c;
        }
    }
    return out;
}

// Gives a file base name that cannot collide with the site's own pages or with the recipe pages,
// which are named by record number: "Index" becomes "cb_Index" and "2024" becomes "cb_2024". With
// a set given, the name is also made unique within it and added to it; without one, two equal
// names give the same result.
QString clsWebSite::SafePageName(const QString& name, QSet<QString>* taken) {
    QString safe = FileName::Safe(name);
    static const QSet<QString> generated{QStringLiteral("index"), QStringLiteral("header"), QStringLiteral("cookbook"),
                                         QStringLiteral("treeview"), QStringLiteral("menunewcookbook")};
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (generated.contains(safe.toLower()) || digits.match(safe).hasMatch()) safe.prepend(QStringLiteral("cb_"));
    if (taken) {
        QString candidate = safe;
        // The set holds lower-case names because Windows treats names differing only in case as
        // one file. After "Soups" is taken, "SOUPS" becomes "SOUPS_2", and the next one "SOUPS_3".
        for (int n = 2; taken->contains(candidate.toLower()); ++n) candidate = safe + QLatin1Char('_') + QString::number(n);
        safe = candidate;
        taken->insert(safe.toLower());
    }
    return safe;
}

// With keepLines each line ends in CR LF whatever the file used; without it the lines are joined
// with nothing between them, so words separated by a line break alone run together. "a", "b" and a
// final line end split into three parts, and the empty third is dropped so that it does not become
// an extra blank line.
QString clsWebSite::ReadTemplate(const QString& path, bool keepLines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw fileError(QStringLiteral("Path/File access error: ") + path);
    QString text = TextFile::Decode(file.readAll());
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's own end
    if (!keepLines) return lines.join(QString());
    QString kept;
    for (const QString& line : lines) kept += line + CrLf;
    return kept;
}

// An empty directory would give a path at the root of the drive, which is why GenerateSite and
// CreateRecipePage refuse one before they get here.
QString clsWebSite::outputPath(const QString& fileName) const { return SiteOutputDirectory + QLatin1Char('/') + fileName; }

// A template chosen by the user wins; an empty setting means the one in the program folder.
QString clsWebSite::recipeTemplatePath() const {
    return RecipeTemplate.isEmpty() ? programFile(QStringLiteral("RecipeTemplate.htm")) : RecipeTemplate;
}

QString clsWebSite::cookbookTemplatePath() const {
    return CookBookTemplate.isEmpty() ? programFile(QStringLiteral("CookbookTemplate.htm")) : CookBookTemplate;
}

// The names depend on the order of SiteCookbooks, because suffixes are given out in that order.
// WriteCookbookTree and WriteCookbookPage each call this, so the list must stay the same between
// them or the page's links would point to other files than those written. A cookbook listed twice
// gets one name.
QHash<QString, QString> clsWebSite::cookbookFileNames() const {
    QHash<QString, QString> names;
    QSet<QString> taken;
    for (const QString& cookbook : SiteCookbooks)
        if (!names.contains(cookbook)) names.insert(cookbook, SafePageName(cookbook, &taken));
    return names;
}

// ---------------------------------------------------------------- the theme store

QString clsWebSite::GetTheme(const QString& ThemeName) {
    // Returns the cookbook template and the recipe template joined by "||". The first record with
    // exactly this name is taken. An unknown name and an unreadable file both give an empty
    // string, the latter after a message.
    try {
        for (const QStringList& record : readThemes(themesPath()))
            if (record[0] == ThemeName) return record[1] + QStringLiteral("||") + record[2];
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
    return QString();
}

// Appends a record without looking for an existing one of the same name; NameExists and
// ThemeExists answer that beforehand. Because GetTheme takes the first match, a later record of
// the same name does not replace the earlier.
bool clsWebSite::SaveTheme(const QString& ThemeName, const QString& CBTemplate, const QString& RCTemplate) {
    for (const QString& value : {ThemeName, CBTemplate, RCTemplate}) {
        if (value.contains(QLatin1Char('"'))) {
            MsgBox(QStringLiteral("A theme name or template path cannot hold a double quote (\")."), vbExclamation,
                   QStringLiteral("Save Theme"));
            return false;
        }
    }
    try {
        // The three values are filled in by one arg call, so a "%2" inside a theme name or path is
        // not taken for a placeholder, as it would be with chained calls.
        const QString record = QStringLiteral("\"%1\",\"%2\",\"%3\"").arg(ThemeName, CBTemplate, RCTemplate) + CrLf;
        // An older file keeps its code page.
        const QString why = WholeFile::Append(themesPath(), [&record](const QByteArray& present) {
            // The choice rests on the bytes already in the file, because readThemes decodes the
            // whole file as one text and a record in a different encoding would spoil it.
            return TextFile::IsValidUtf8(present) ? record.toUtf8() : TextFile::EncodeWindows1252(record);
        });
        // The file and the system's reason, so that the user learns what to free or mend.
        if (!why.isEmpty())
            throw fileError(QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(themesPath()) +
                                QStringLiteral(" (") + why + QLatin1Char(')'),
                            why);
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        return false;
    }
}

// True only when one record matches in name and both templates, case included. A missing file
// means no themes yet and is answered without a message; a file that cannot be read is reported
// and then also counts as no match.
bool clsWebSite::ThemeExists(const QString& ThemeName, const QString& CBTemplate, const QString& RCTemplate) {
    if (!QFileInfo::exists(themesPath())) return false;
    try {
        for (const QStringList& record : readThemes(themesPath()))
            if (record[0] == ThemeName && record[1] == CBTemplate && record[2] == RCTemplate) return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
    return false;
}

// Asks for the name alone, so it is also true when the stored templates differ from those the user
// has now chosen.
bool clsWebSite::NameExists(const QString& ThemeName) {
    if (!QFileInfo::exists(themesPath())) return false;
    try {
        for (const QStringList& record : readThemes(themesPath()))
            if (record[0] == ThemeName) return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
    return false;
}

// The optional flag lets the caller tell a missing theme file from one that holds no usable
// record; both give an empty list. Blank names are left out, and a name stored twice appears
// twice.
QStringList clsWebSite::ThemeNames(bool* exists) {
    const bool there = QFileInfo::exists(themesPath());
    if (exists) *exists = there;
    QStringList names;
    if (!there) return names;
    try {
        for (const QStringList& record : readThemes(themesPath())) {
            const QString name = record[0].trimmed();
            if (!name.isEmpty()) names.append(name);
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
    return names;
}

// Unlike the theme methods it catches nothing: a database failure reaches the caller.
QList<clsWebSite::CookbookEntry> clsWebSite::PublishableCookbooks() {
    QList<CookbookEntry> entries;
    ado::Recordset rs;
    // A cookbook without a name counts the recipes filed under an empty name.
    rs.Open(QStringLiteral("SELECT [Name], [Specialty], (SELECT COUNT(*) FROM Recipie WHERE [CookbookName] = "
                           "IFNULL(Cookbook.[Name], '')) AS Recipes FROM Cookbook"),
            modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    while (!rs.isEOF()) {
        CookbookEntry entry;
        entry.name = rs.Fields(QStringLiteral("Name")).toString();
        entry.specialty = rs.Fields(QStringLiteral("Specialty")).toString();
        entry.recipes = rs.Fields(QStringLiteral("Recipes")).toLongLong();
        // A cookbook without recipes would give an empty tree, so it is not offered.
        if (entry.recipes > 0) entries.append(entry);
        rs.MoveNext();
    }
    return entries;
}

// ---------------------------------------------------------------- recipe pages

struct clsWebSite::RecipeRow {
    // Names the recipe's page file, for example 12.htm, in both the tree and the single-page path.
    qint64 id = 0;
    QString title, style, course, prepTime, servings, instructions;
    QString ingredients[IngredientCount];

    // Copies the current record and leaves the recordset where it is. The query must supply the
    // columns of RecipeColumns. Null texts become empty, so the page code needs no null checks.
    static RecipeRow From(const ado::Recordset& rs) {
        RecipeRow row;
        row.id = rs.Fields(QStringLiteral("ID")).toLongLong();
        row.title = rs.TextOrEmpty(QStringLiteral("Title"));
        row.style = rs.TextOrEmpty(QStringLiteral("Style"));
        row.course = rs.TextOrEmpty(QStringLiteral("Course"));
        row.prepTime = rs.TextOrEmpty(QStringLiteral("PrepTime"));
        row.servings = rs.TextOrEmpty(QStringLiteral("Servings"));
        row.instructions = rs.TextOrEmpty(QStringLiteral("Instructions"));
        // The column names are built on the first call and reused, since this runs once per
        // recipe.
        static const QList<QString> ingredientFields = [] {
            QList<QString> names;
            for (int n = 1; n <= IngredientCount; ++n) names << QStringLiteral("Ingredient") + QString::number(n);
            return names;
        }();
        for (int n = 0; n < IngredientCount; ++n) row.ingredients[n] = rs.TextOrEmpty(ingredientFields[n]);
        return row;
    }
};

namespace {
// Ends after the table name so that callers can append their own WHERE and ORDER BY. A field added
// to RecipeRow must be added here as well.
const QString RecipeColumns = QStringLiteral(
    "SELECT [ID],[Title],[Style],[Course],[PrepTime],[Servings],[Instructions],[Ingredient1],[Ingredient2],"
    "[Ingredient3],[Ingredient4],[Ingredient5],[Ingredient6],[Ingredient7],[Ingredient8],[Ingredient9],"
    "[Ingredient10],[Ingredient11],[Ingredient12],[Ingredient13],[Ingredient14],[Ingredient15],[Ingredient16],"
    "[Ingredient17],[Ingredient18] FROM Recipie");

// The order the recipe page's placeholders are replaced in, and so their slots.
enum RecipeSlot { SlotTitle, SlotCategory, SlotCourse, SlotPrep, SlotServings, SlotFirstIngredient };
constexpr int SlotDirections = SlotFirstIngredient + 3 * IngredientCount;
constexpr int SlotBanner = SlotDirections + 1;
constexpr int SlotCredit = SlotBanner + 1;
}  // namespace

// Tells whether a template exists, reads as text and holds its characteristic placeholder, and
// reports it to the user when not. One placeholder stands for the whole template: others may be
// missing, and Place copes with that.
bool clsWebSite::TemplateUsable(SiteTemplate which) {
    const QString path = which == SiteTemplate::Recipe     ? recipeTemplatePath()
                         : which == SiteTemplate::Cookbook ? cookbookTemplatePath()
                         : which == SiteTemplate::Index    ? programFile(QStringLiteral("SiteTemplate.htm"))
                                                           : programFile(QStringLiteral("HeaderTemplate.htm"));
    const QString marker = which == SiteTemplate::Recipe     ? QStringLiteral("%%Title%%")
                           : which == SiteTemplate::Cookbook ? QStringLiteral("%%Cookbook1%%")
                                                             : QStringLiteral("%%SiteTitle%%");
    QFile file(path);
    // The test for a plain file keeps a folder of the same name from being taken for a template.
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // Case is ignored here as it is in Place, so a template accepted here has a marker that
        // Place will find.
        if (TextFile::LooksLikeText(bytes) && TextFile::Decode(bytes).contains(marker, Qt::CaseInsensitive)) return true;
    }
    switch (which) {
    case SiteTemplate::Recipe:
        MsgBox(QStringLiteral("The required Template file to generate Webpages is missing."), vbCritical,
               QStringLiteral("Required file missing"));
        break;
    case SiteTemplate::Cookbook:
        // A file that is there but empty, binary or without its placeholders is not "not found".
        if (QFileInfo(path).isFile())
            ErrorReport::ShowShort(QStringLiteral("The Cookbook Template ") + path +
                                   QStringLiteral(" is damaged or not a template"));
        else
            ErrorReport::ShowShort(QStringLiteral("File not found: ") + path);
        break;
    case SiteTemplate::Index:
        MsgBox(QStringLiteral("The Website Template is missing or unavailable, Please correct."), vbOKCancel + vbCritical,
               QStringLiteral("Missing File"));
        break;
    case SiteTemplate::Header:
        MsgBox(QStringLiteral("The Header Template is missing or unavailable, Please correct."), vbOKCancel + vbCritical,
               QStringLiteral("Missing File"));
        break;
    }
    return false;
}

// Cuts the recipe template into slots once and keeps the result for later pages. The file is
// checked before the held copy is used, so a template that has since vanished is still reported.
bool clsWebSite::LoadRecipeTemplate() {
    if (!TemplateUsable(SiteTemplate::Recipe)) return false;
    const QString path = recipeTemplatePath();
    if (m_recipeTemplateHeld) return true;
    // Lines are joined here, unlike in the index and header templates.
    Template page(ReadTemplate(path, false));
    for (const char* marker : {"%%Title%%", "%%Category%%", "%%Course%%", "%%Prep%%", "%%Servings%%"})
        page.Place(QString::fromLatin1(marker), true);
    // Part p (0 quantity, 1 measure, 2 item) of ingredient n gets slot 5 + 3 * (n - 1) + p, so
    // "%%IM2%%" is slot 9. The closing "%%" keeps ingredient 1 from matching the start of
    // ingredients 10 to 18.
    for (int n = 1; n <= IngredientCount; ++n)
        for (const char* part : {"IQ", "IM", "II"})
            page.Place(QStringLiteral("%%") + QLatin1String(part) + QString::number(n) + QStringLiteral("%%"), true);
    page.Place(QStringLiteral("%%Directions%%"), true);
    page.Place(QStringLiteral("%%Banner%%"), true);
    page.Place(QStringLiteral("%%PantrovaLink%%"), true);
    // Stored only when every slot is placed; an exception before this leaves nothing marked as
    // held.
    m_recipeTemplate = page;
    m_recipeTemplateHeld = true;
    return true;
}

// Needs LoadRecipeTemplate to have succeeded and CreditLine to be set. The values follow the order
// of RecipeSlot exactly. False means the user declined to replace an existing page; a failed write
// throws instead.
bool clsWebSite::WriteRecipePage(const RecipeRow& row, const QString& pageName) {
    QStringList values;
    values.reserve(SlotCredit + 1);
    values << HtmlEscape(row.title) << HtmlEscape(row.style) << HtmlEscape(row.course) << HtmlEscape(row.prepTime)
           << HtmlEscape(row.servings);
    for (const QString& ingredient : row.ingredients) {
        // quantity %% measure %% item [%% preparation]; missing parts stay empty
        const QStringList parts = ingredient.isEmpty() ? QStringList() : ingredient.split(QStringLiteral("%%"));
        // "2%%cups%%flour%%sifted" gives 2, cups and flour, and the fourth part is not shown. An
        // empty ingredient still adds three empty values, otherwise the directions would slide
        // into an ingredient's slot.
        for (int part = 0; part < 3; ++part) values << HtmlEscape(parts.value(part));
    }
    // The directions and the credit line are already markup, so they are not escaped again.
    values << directionsHtml(row.instructions) << HtmlEscape(SiteBannerURL) << (IncludePVLink ? CreditLine : QString());

    const QString path = outputPath(pageName + QStringLiteral(".htm"));
    // The question is asked for a single page only. In a generation WriteCookbookTree has already
    // decided by OverWriteRecipePages, and a question per page would stop the run.
    if (!Generating && QFileInfo::exists(path)) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("That Recipe already has had an HTML file generated, Over-write it?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Over-write"));
        if (modGlobals::MsgResult == vbNo) return false;
    }
    writePage(path, m_recipeTemplate.Render(values));
    // A single page is shown to the user at once; a site run opens at most the index.
    if (!Generating) ShellOpen::Open(path);
    return true;
}

// Makes the page of one recipe found by its title, and by its cookbook too when one is given. Of
// several matches the lowest ID is taken. Failures are shown here and do not reach the caller.
void clsWebSite::CreateRecipePage(const QString& RecipeTitle, const QString& CookbookName, const QString& RecipePageName) {
    try {
        CreditLine = creditLine(ProductPageAddress);
        if (SiteOutputDirectory.isEmpty()) throw fileError(QStringLiteral("No folder is given for the page"));
        if (!LoadRecipeTemplate()) return;
        if (Generating && ShowProgress) ShowProgress(QStringLiteral(" Adding ") + RecipeTitle + QStringLiteral("..."));
        ado::Recordset rs;
        if (CookbookName.isEmpty())
            rs.Open(RecipeColumns + QStringLiteral(" WHERE [Title] = ? ORDER BY [ID] LIMIT 1"), modConnection::cn(),
                    ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {RecipeTitle});
        else
            rs.Open(RecipeColumns + QStringLiteral(" WHERE [Title] = ? AND [CookbookName] = ? ORDER BY [ID] LIMIT 1"),
                    modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {RecipeTitle, CookbookName});
        if (rs.isEOF()) throw fileError(QStringLiteral("No recipe is titled ") + RecipeTitle);
        const RecipeRow row = RecipeRow::From(rs);
        rs.Close();
        // Without a page name the record number is used, the same file name as in a generated
        // site. A given name of digits, say "12", becomes "cb_12", so it cannot take the place of
        // recipe 12's page.
        WriteRecipePage(row, RecipePageName.isEmpty() ? QString::number(row.id) : SafePageName(RecipePageName));
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
}

// ---------------------------------------------------------------- the cookbook page and trees

void clsWebSite::WriteCookbookPage() {
    try {
        CreditLine = creditLine(MakerPageAddress);
        Template page(ReadTemplate(cookbookTemplatePath(), false));
        QStringList values;
        const QHash<QString, QString> files = cookbookFileNames();
        const bool haveGif = QFileInfo::exists(programFile(QStringLiteral("MenuNewCookbook.gif")));
        // Each number takes three slots: image link, name, recipe count. Cookbook 2 therefore has
        // slots 3 to 5, and the banner, introduction and credit line follow as 54 to 56.
        for (int n = 1; n <= CookbookPageSlots; ++n) {
            const QString number = QString::number(n);
            // This marker has no closing sign, so "XMG1" is also the start of "XMG10". Replacing
            // one occurrence at a time keeps the later ones whole, provided the template lists the
            // numbers in ascending order.
            page.Place(QStringLiteral("XMG") + number, false);
            page.Place(QStringLiteral("%%Cookbook") + number + QStringLiteral("%%"), false);
            page.Place(QStringLiteral("%%RCnt") + number + QStringLiteral("%%"), false);
            // Unused places get empty values, which removes their placeholders from the page and
            // keeps the slots in step.
            if (n > SiteCookbooks.size()) {
                values << QString() << QString() << QString();
                continue;
            }
            // The image matters only when there is a cookbook to link. Leaving here means that no
            // cookbook page is written at all.
            if (!haveGif) {
                MsgBox(QStringLiteral("The required file, ") + programFile(QStringLiteral("MenuNewCookbook.gif")) +
                           QStringLiteral(", is missing."),
                       vbCritical, QStringLiteral("MissingFile"));
                return;
            }
            const QString& cookbook = SiteCookbooks.at(n - 1);
            const QString link = QStringLiteral("<A HREF=\"") + pageLink(files.value(cookbook), QStringLiteral(".htm")) +
                                 QStringLiteral("\" TARGET=\"RecipeFrame\" ><IMG SRC=\"MenuNewCookbook.gif\" WIDTH=\"13\" "
                                                "HEIGHT=\"13\" VSPACE=\"0\" HSPACE=\"0\"BORDER=\"0\"></A>");
            const qint64 count = modConnection::cn()
                                     .Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE [CookbookName] = ?"), {cookbook})
                                     .toLongLong();
            values << link << HtmlEscape(cookbook) << QString::number(count);
        }
        page.Place(QStringLiteral("%%Banner%%"), true);
        page.Place(QStringLiteral("%%Introduction%%"), true);
        page.Place(QStringLiteral("%%PantrovaLink%%"), true);
        // CreditLine was set for this page at the top of the method; it differs from the one on
        // the recipe pages.
        values << HtmlEscape(SiteBannerURL) << HtmlEscape(SiteIntroduction) << (IncludePVLink ? CreditLine : QString());
        writePage(outputPath(QStringLiteral("Cookbook.htm")), page.Render(values));
        copyReplacing(programFile(QStringLiteral("MenuNewCookbook.gif")), outputPath(QStringLiteral("MenuNewCookbook.gif")));
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
}

void clsWebSite::WriteCookbookTree() {
    // For each cookbook writes its missing or replaceable recipe pages, a script that builds its
    // tree, and the page that runs the script. An error outside a single recipe page ends the
    // method, so the cookbooks after it are not made.
    try {
        if (!QFileInfo(SiteOutputDirectory).isDir())
            throw fileError(QStringLiteral("Path not found: ") + SiteOutputDirectory);
        // Asked once for the whole site: without the template the trees are still made.
        const bool makePages = LoadRecipeTemplate();
        // Set before the loop because WriteRecipePage reads it for each page.
        CreditLine = creditLine(ProductPageAddress);
        // The folder is listed once, which saves a file test for each recipe. Pages written during
        // the run are not added to the set.
        const QSet<QString> existing = [&] {
            const QStringList names = QDir(SiteOutputDirectory).entryList({QStringLiteral("*.htm")}, QDir::Files);
            return QSet<QString>(names.begin(), names.end());
        }();
        const QHash<QString, QString> files = cookbookFileNames();
        // The window is kept answering and the progress text shown a few times a second, not
        // for every page: painting them for each of thousands of pages would be most of the work.
        QElapsedTimer sinceShown;
        auto timeToShow = [&] {
            // The timer is invalid until first started, so the first call shows progress at once;
            // after that at least 50 milliseconds pass between two showings.
            if (sinceShown.isValid() && sinceShown.elapsed() < 50) return false;
            sinceShown.start();
            return true;
        };
        QSet<QString> done;
        for (const QString& cookbook : SiteCookbooks) {
            // A cookbook listed twice shares one file name, so a second pass would only write the
            // same files again.
            if (done.contains(cookbook)) continue;
            done.insert(cookbook);
            RunEventsHoldingInput();
            const QString file = files.value(cookbook);
            const QString pageAddress = ScriptEscape(pageLink(file, QStringLiteral(".htm")));

            // Folders in the order their categories first appear; each recipe in every one of its
            // categories, a recipe without any under the root.
            QStringList folderOrder;
            // Keyed by the name key, so spellings with the same key share one folder, captioned
            // with the first spelling met.
            QHash<QString, QString> folderCaption;
            QHash<QString, QStringList> folderLines;
            QStringList rootLines;
            ado::Recordset rs;
            rs.Open(RecipeColumns + QStringLiteral(" WHERE [CookbookName] = ? ORDER BY [ID]"), modConnection::cn(),
                    ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {cookbook});
            for (; !rs.isEOF(); rs.MoveNext()) {
                const bool show = timeToShow();
                if (show) RunEventsHoldingInput();
                const RecipeRow row = RecipeRow::From(rs);
                const QString pageFile = QString::number(row.id) + QStringLiteral(".htm");
                // With OverWriteRecipePages off, an existing page is kept even if its recipe has
                // changed; the recipe still gets its line in the tree.
                if (makePages && (OverWriteRecipePages || !existing.contains(pageFile))) {
                    try {
                        if (show && ShowProgress) ShowProgress(QStringLiteral(" Adding ") + row.title + QStringLiteral("..."));
                        WriteRecipePage(row, QString::number(row.id));
                    } catch (const std::exception& e) {
                        ErrorReport::ShowShort(e);  // this page only
                    }
                }
                // Two escapes in this order: the tree shows the caption as HTML, and the script
                // holds it as a string. The other way round, "<" would first become a script
                // escape that HtmlEscape does not recognise, and the script would turn it back
                // into a raw "<".
                const QString caption = ScriptEscape(HtmlEscape(row.title.trimmed()));
                QSet<QString> seen;
                bool placed = false;
                // The style text is a comma-separated list of categories. "Soup, Soup,,Pie" puts
                // the recipe once under Soup and once under Pie; the repeat and the empty part are
                // skipped.
                for (const QString& part : row.style.split(QLatin1Char(','))) {
                    const QString category = part.trimmed();
                    const QString key = ado::NameKey(category);
                    if (category.isEmpty() || seen.contains(key)) continue;
                    seen.insert(key);
                    if (!folderCaption.contains(key)) {
                        folderOrder << key;
                        folderCaption.insert(key, category);
                    }
                    folderLines[key] << QStringLiteral("         aux2 = ") +
                                            treeLine(QStringLiteral("aux1"), caption, QString::number(row.id) + QStringLiteral(".htm"));
                    placed = true;
                }
                // Also reached when the text holds nothing but commas and blanks, so each recipe
                // appears somewhere in the tree.
                if (!placed)
                    rootLines << QStringLiteral("         aux2 = ") +
                                     treeLine(QStringLiteral("foldersTree"), caption, QString::number(row.id) + QStringLiteral(".htm"));
            }
            rs.Close();

            // The root must come first, since the lines after it hang their entries on
            // foldersTree.
            QString script = CrLf + QStringLiteral("foldersTree = gFld(\"<B>") + ScriptEscape(HtmlEscape(cookbook)) +
                             QStringLiteral("</B>\", \"") + pageAddress + QStringLiteral("\")") + CrLf;
            for (const QString& line : rootLines) script += line + CrLf;
            bool first = true;
            for (const QString& key : folderOrder) {
                if (!first) script += CrLf;
                first = false;
                // The script variable aux1 is reused for each folder, so a folder's recipe lines
                // must directly follow its own assignment. The folder itself has no page, hence
                // the empty link.
                script += QStringLiteral("aux1 = ") +
                          treeLine(QStringLiteral("foldersTree"), ScriptEscape(HtmlEscape(folderCaption.value(key))), QString()) + CrLf;
                for (const QString& line : folderLines.value(key)) script += line + CrLf;
            }
            // The script is made whole each time (a new generation replaces it).
            script.chop(CrLf.size());
            // writePage adds a final CR LF, which is why the script's own last one was cut off
            // just before.
            writePage(outputPath(file + QStringLiteral(".js")), script);

            // The order of the scripts matters: the cookbook's script calls gFld and insFld
            // without defining them, so TreeView.js is loaded ahead of it, and initializeDocument
            // runs once the tree's data is there.
            const QString treePage =
                QStringList{QStringLiteral("<html><head><link rel=\"stylesheet\"href=\"TreeView.css\">"),
                            QStringLiteral("<!-- Infrastructure code for the tree -->"),
                            QStringLiteral("<script src=\"TreeView.js\"></script>"),
                            QStringLiteral("<!-- Execution of the code that actually builds the specific tree -->"),
                            QStringLiteral("<script src=\"") + HtmlEscape(pageLink(file, QStringLiteral(".js"))) +
                                QStringLiteral("\"></script>"),
                            QStringLiteral("<script>initializeDocument()</script></head><body bgcolor=white></html>")}
                    .join(CrLf);
            writePage(outputPath(file + QStringLiteral(".htm")), treePage);
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
}

// ---------------------------------------------------------------- index and header

void clsWebSite::WriteIndexPage() {
    try {
        const QString path = programFile(QStringLiteral("SiteTemplate.htm"));
        if (!TemplateUsable(SiteTemplate::Index)) return;
        Template page(ReadTemplate(path, true));
        page.Place(QStringLiteral("%%SiteTitle%%"), false);
        // The title is the one slot placed, and in its first occurrence only; a repeated
        // "%%SiteTitle%%" in the template stays as text.
        writePage(outputPath(QStringLiteral("Index.htm")), page.Render({HtmlEscape(SiteTitle)}));
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
}

void clsWebSite::WriteHeaderPage() {
    try {
        const QString path = programFile(QStringLiteral("HeaderTemplate.htm"));
        if (!TemplateUsable(SiteTemplate::Header)) return;
        Template page(ReadTemplate(path, true));
        QStringList values;
        page.Place(QStringLiteral("%%SiteTitle%%"), false);
        values << HtmlEscape(SiteTitle);
        // Five numbered links with two slots each, after the title in slot 0: link n has its
        // caption in slot 2n - 1 and its address in slot 2n. Links past the fifth are not used.
        for (int n = 1; n <= 5; ++n) {
            page.Place(QStringLiteral("%%Link") + QString::number(n) + QStringLiteral("%%"), true);
            page.Place(QStringLiteral("%%Link") + QString::number(n) + QStringLiteral("URL%%"), true);
            if (n > SiteLinks.size()) {
                values << QString() << QString();
                continue;
            }
            const QString& link = SiteLinks.at(n - 1);
            // A link is stored as title, "::", address. The title ends at the first "::" and the
            // address starts after the last, so "Home::old::new" gives Home and new.
            const int first = link.indexOf(QStringLiteral("::"));
            // One link without the separator ends the method through the catch below, before the
            // header page is written.
            if (first < 0) throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
            const QString title = link.left(first);
            const QString address = link.mid(link.lastIndexOf(QStringLiteral("::")) + 2);
            values << QStringLiteral(" | ") + HtmlEscape(title) + QStringLiteral(" | ") << HtmlEscape(address);
        }
        writePage(outputPath(QStringLiteral("Header.htm")), page.Render(values));
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
}

// ---------------------------------------------------------------- the whole site

void clsWebSite::GenerateSite() {
    // Tells WriteRecipePage not to ask before replacing a page and not to open each page it
    // writes.
    Generating = true;
    if (SiteOutputDirectory.isEmpty()) {
        ErrorReport::ShowShort(QStringLiteral("No folder is given for the site"));
        return;
    }
    // Without the folder every page would fail on its own: said once, and nothing is tried.
    if (!QFileInfo(SiteOutputDirectory).isDir()) {
        ErrorReport::ShowShort(QStringLiteral("Path not found: ") + SiteOutputDirectory);
        return;
    }
    // A site made from a damaged or missing template would be half a site: every template is
    // checked before the first file is written, and the first bad one ends the generation.
    for (SiteTemplate which : {SiteTemplate::Recipe, SiteTemplate::Cookbook, SiteTemplate::Index, SiteTemplate::Header})
        if (!TemplateUsable(which)) return;
    // The writing steps report their own failures and return normally, so a failed tree does not
    // keep the remaining pages from being made.
    WriteCookbookTree();
    WriteCookbookPage();
    try {
        copyReplacing(programFile(QStringLiteral("TreeView.js")), outputPath(QStringLiteral("TreeView.js")));
        copyReplacing(programFile(QStringLiteral("TreeView.css")), outputPath(QStringLiteral("TreeView.css")));
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        // Without these two files the trees cannot work, so the index and header are not written
        // and the wizard stays open.
        return;
    }
    WriteIndexPage();
    WriteHeaderPage();
    const QString index = outputPath(QStringLiteral("Index.htm"));
    // The index is tested because WriteIndexPage may have reported a failure and returned without
    // writing it; an index left from an earlier run also passes.
    if (LaunchSite && QFileInfo::exists(index)) ShellOpen::Open(index);
    // An optional callback, reached only when the run gets to its end; the early returns above
    // leave the wizard open so that the user can correct the settings.
    if (CloseWizard) CloseWizard();
}
