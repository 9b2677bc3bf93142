#pragma once
// The recipe web site: a folder of static pages made from the HTML templates of the program
// folder and the recipe table. The Website Setup wizard fills the description and calls
// GenerateSite; the recipe quick view writes single recipe pages with CreateRecipePage.
//
// Every value put into a page is HTML-escaped (script values are escaped as script strings),
// and placeholders are looked for in the template's own text only, so a recipe can never add
// markup or script to a published site. Names become file names only through SafePageName.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class clsWebSite {
public:
    // ---- the site's description (the wizard sets these before GenerateSite)
    QString SiteTitle;
    QString SiteKeywords;
    QString SiteBGColor;
    QString SiteBGImage;
    QString SiteMusic;
    QString SiteMusicLoop;
    QString SiteBaseURL;
    QString SiteIntroduction;
    QString SiteBannerURL;
    bool IncludePVLink = false;
    // Kept as lists: a separator inside one text would also occur inside addresses and names.
    QStringList SiteCookbooks;
    QStringList SiteLinks;  // each "title::address"; the first five are used
    QString SiteOutputDirectory;
    // The chosen theme's templates; empty means the program folder's own.
    QString CookBookTemplate;
    QString RecipeTemplate;

    // ---- what the wizard's window decides during generation
    bool LaunchSite = false;            // open Index.htm when done
    bool OverWriteRecipePages = false;  // make again the recipe pages that exist
    std::function<void(const QString&)> ShowProgress;  // the progress window's status text
    std::function<void()> CloseWizard;                 // called once the site is made

    // ---- the theme store (Themes.wst in the program folder)
    // The cookbook template path, "||" and the recipe template path of the first theme of that
    // name; "" when there is none.
    QString GetTheme(const QString& ThemeName);
    // Appends one theme. A text holding a double quote cannot be stored and is refused with a
    // message; answers whether the theme was written.
    bool SaveTheme(const QString& ThemeName, const QString& CBTemplate, const QString& RCTemplate);
    bool ThemeExists(const QString& ThemeName, const QString& CBTemplate, const QString& RCTemplate);
    bool NameExists(const QString& ThemeName);

    // One recipe page: the first recipe of that title (in that cookbook when one is named),
    // written as RecipePageName + ".htm" (the recipe's ID when empty) into SiteOutputDirectory.
    // Outside a generation it asks before replacing a page and opens the page when written.
    void CreateRecipePage(const QString& RecipeTitle, const QString& CookbookName, const QString& RecipePageName);
    // Makes the whole site from the description.
    void GenerateSite();

    // ---- shared with the wizard and the tests
    // Cookbooks holding at least one recipe, in the table's order: what the wizard lists.
    struct CookbookEntry {
        QString name;
        QString specialty;
        qint64 recipes = 0;
    };
    static QList<CookbookEntry> PublishableCookbooks();
    // The names of the theme store's records, trimmed, empty ones skipped; "exists" tells
    // whether the store file is there at all.
    QStringList ThemeNames(bool* exists = nullptr);
    // A file name (without extension) for a cookbook or page name: the suite's one rule
    // (FileName::Safe: separators, control characters and leading dots become "_"), then names
    // of the files the generator makes itself (Index, Header, Cookbook, TreeView,
    // MenuNewCookbook, all digits) are set apart with a "cb_" prefix; `taken` (lower case)
    // keeps the names distinct, and receives the name given.
    static QString SafePageName(const QString& name, QSet<QString>* taken = nullptr);
    static QString HtmlEscape(const QString& value);
    // A script string's inside: quotes, backslashes, line ends and "<" cannot end it.
    static QString ScriptEscape(const QString& value);
    // The text of a template file: lines kept (each followed by CR LF) or joined without separators.
    static QString ReadTemplate(const QString& path, bool keepLines);

    // A template with its placeholders found once, in the template's own text: replacing
    // placeholders in order (every occurrence or the first only), as the pages are specified,
    // and then filling the slots, never looks inside a value put in.
    class Template {
    public:
        Template() = default;
        explicit Template(const QString& text);
        // Adds the next placeholder; answers its slot number.
        int Place(const QString& marker, bool everyOccurrence);
        QString Render(const QStringList& slotValues) const;

    private:
        struct Piece {
            QString text;
            int slot = -1;  // -1: the template's own text
        };
        QList<Piece> m_pieces;
        int m_slots = 0;
    };

private:
    struct RecipeRow;
    void WriteIndexPage();
    void WriteHeaderPage();
    void WriteCookbookPage();
    void WriteCookbookTree();
    // The page of one row; false when it was not written.
    bool WriteRecipePage(const RecipeRow& row, const QString& pageName);
    bool LoadRecipeTemplate();
    // The templates a site is made from, each checked before anything is written: there,
    // text, and holding its first marker. A damaged one is told as a missing one is.
    enum class SiteTemplate { Recipe, Cookbook, Index, Header };
    bool TemplateUsable(SiteTemplate which);
    QString recipeTemplatePath() const;
    QString cookbookTemplatePath() const;
    QString outputPath(const QString& fileName) const;
    // The file name (without extension) of each published cookbook, distinct and safe.
    QHash<QString, QString> cookbookFileNames() const;

    bool Generating = false;
    bool m_recipeTemplateHeld = false;
    Template m_recipeTemplate;
    QString CreditLine;
};
