#pragma once
// Reader of Meal-Master recipe files. It streams the file (twice: a first pass counts the
// recipes and refuses files that are no Meal-Master text, the second imports), hands every
// recipe to the record writer and reports to a sink, which the import windows implement.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class clsRecipeData;

// What went wrong with one recipe, listed after the import.
struct ImportProblem {
    QString title;
    int code = 0;
    QString detail;  // what the text names besides the title (a line, a count), when anything
};

namespace ImportProblemCode {
enum : int {
    AlreadyExists = 1,
    TooManyIngredients = 2,
    NotWritten = 3,
    NoServings = 4,
    FileEnded = 5,
    TooLarge = 6,
    LineNotSplit = 7,
    TitleCut = 8,
    Stopped = 9,  // the first recipe a full disk kept out; detail: why
};
QString Text(const ImportProblem& problem);
// Notices tell of a recipe that was imported all the same.
bool IsNotice(int code);
}  // namespace ImportProblemCode

// The windows an import drives; the reader calls nothing else of them.
class ImportSink {
public:
    virtual ~ImportSink() = default;
    // The import begins: hide the import dialog, show the progress with this maximum.
    virtual void ImportStarted(int maximum) = 0;
    // A recipe was started: the bar's value, the percentage text ("50%") and its title.
    virtual void RecipeStarted(int value, const QString& percent, const QString& title) = 0;
    // Let pending window events run (called at most every 50 ms).
    virtual void ProcessEvents() = 0;
    // The file is done: the progress goes away.
    virtual void ImportFinished() = 0;
    // Problems were recorded: list them and wait until the list is closed.
    virtual void ShowProblems(const QVector<ImportProblem>& problems) = 0;
};

class clsMealMaster {
public:
    static constexpr int MaxIngredients = 18;
    // A recipe larger than this (a file's runaway text) is listed as too large, not stored;
    // a long directions line below it is stored whole.
    static constexpr qsizetype MaxRecipeChars = 8 * 1024 * 1024;
    // A batch is committed after this many recipes or this long: each commit writes the search
    // index's new rows as a segment of its own and waits for the disk, so batches are large;
    // another program waits at most about a second for the file.
    static constexpr int BatchRecipes = 5000;
    static constexpr int BatchMilliseconds = 1000;
    // The age at which this import commits its batch; a run that must make the same changes
    // every time (a test that stops it at a given write) commits by count alone.
    int BatchAgeLimitMs = BatchMilliseconds;

    clsMealMaster();
    ~clsMealMaster();
    clsMealMaster(const clsMealMaster&) = delete;
    clsMealMaster& operator=(const clsMealMaster&) = delete;

    QString RecipeFilename;
    QString CookbookName;
    bool MarkAsFavorites = false;

    static constexpr int TitleLength = 60;
    // The title passes through ProperCase and is kept in 60 characters, blank-padded.
    void setTitle(const QString& value);
    QString Title() const { return m_title; }
    QString Categories;
    QString Servings;

    void setSink(ImportSink* sink) { m_sink = sink; }
    // Limits the import to these titles (as RecipeVariants gives them).
    void LimitToTitles(const QStringList& titles);

    // Imports every recipe of the file. True when the file was read to its end and at least one
    // of its recipes was stored; false when the file was refused, the database could not be
    // opened (each reported once), the import stopped because the database can take no more
    // rows, or nothing was stored.
    bool ProcessFile();
    // The titles of the file, for the dialog's preview.
    QStringList RecipeVariants() const;
    QString RecipeVariantList() const;  // joined by ":::"
    int FileRecipeCount() const;

    const QVector<ImportProblem>& ImportErrors() const { return m_problems; }
    int ImportErrorCount() const { return m_problems.size(); }
    bool HasImportErrors() const { return !m_problems.isEmpty(); }

    // Line rules, shared by the count, the preview and the import.
    enum class Header { None, Title, Categories, Servings, Yield };
    // The header a line carries (its trimmed text begins with the label, any letter case) and
    // the value after the label's colon: the title's first 60 characters, the first word of
    // servings and yield. cut tells whether the title was longer. Paragraph marks in the line
    // are no part of it. The one reading of a title: the preview lists what the import matches.
    static Header HeaderOf(const QString& line, QString* value = nullptr, bool* cut = nullptr);
    // A line of dashes alone (five or more) or "MMMMM" alone (with dashes after it).
    static bool IsEndLine(const QString& line);
    // The words of a sub-heading row ("-----SAUCE-----", "MMMMM-----SAUCE"); empty for others.
    static QString SubHeadingText(const QString& line);
    // A number, fraction, mixed number or range of them.
    static bool IsQuantity(const QString& text);
    // The first non-empty line of a MasterCook export.
    static bool IsMasterCookStart(const QString& line);

private:
    struct Ingredient {
        QString quantity, unit, text;
        bool heading = false;
    };
    struct Recipe;

    void startRecipe(Recipe& r, const QString& value, bool cut, int started, int maximum);
    // Whether a body line is an ingredient line (its left column's fields hold one).
    static bool isIngredientLine(const Recipe& r, const QString& line);
    // The entries of the recipe's ingredient lines, split by the recipe's own column layout;
    // lines that could not be split surely are given in doubtful.
    static QVector<Ingredient> readIngredients(const Recipe& r, QStringList* doubtful);
    void addInstruction(Recipe& r, const QString& text);
    void finishRecipe(Recipe& r);
    void record(const QString& title, int code, const QString& detail = QString());
    bool scanFile(int* count, bool speak) const;
    void commitIfDue(bool force);

    QString m_title;
    ImportSink* m_sink = nullptr;
    bool m_limited = false;
    QSet<QString> m_chosen;
    QVector<ImportProblem> m_problems;
    clsRecipeData* m_writer = nullptr;
    bool m_cookbookChecked = false;
    // Set when a write failed in a way every later one would (a full disk): the import stops at
    // the first recipe it lost and says why once, instead of listing every recipe after it as
    // not written.
    QString m_stopReason;
    QString m_stoppedAt;
    int m_stored = 0;  // recipes committed by this import
    // The open batch's first row, and where its problems begin in the list.
    QString m_batchFirst;
    qsizetype m_batchProblemsFrom = 0;
    // Stops the import at the recipe with the writer's reason; the problems noted from
    // problemsFrom on are dropped, as their recipes are not stored.
    void stopAt(const QString& title, qsizetype problemsFrom);
};
