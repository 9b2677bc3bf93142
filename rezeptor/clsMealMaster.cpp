#include "clsMealMaster.h"

#include "RecipeFileLines.h"
#include "clsMasterCook.h"
#include "clsRecipeData.h"
#include "modFunctions.h"
#include "platform/msgbox.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace {
const QString kBoxTitle = QStringLiteral("Recipe Import");
const QString kCrLf = QStringLiteral("\r\n");

void tell(const QString& sentence) { MsgBox(sentence, vbExclamation, kBoxTitle); }

bool isBlank(const QString& text) {
    for (const QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

QString percentText(int value, int maximum) {
    if (maximum <= 0) return QStringLiteral("0%");
    return QString::number(qMin(100, int(qint64(value) * 100 / maximum))) + QLatin1Char('%');
}
}  // namespace

namespace ImportProblemCode {
QString Text(int code) {
    switch (code) {
    case AlreadyExists: return QStringLiteral("This Recipe Already Exists.");
    case TooManyIngredients: return QStringLiteral("This Recipe Contains more than 18 Ingredients.");
    case NotWritten: return QStringLiteral("Recipe Record could not be written.");
    case NoServings: return QStringLiteral("This Recipe has no Servings or Yield line.");
    case FileEnded: return QStringLiteral("The file ended inside this Recipe; it was imported as far as the file goes.");
    case TooLarge: return QStringLiteral("This Recipe is too large to import.");
    default: return QString();
    }
}
bool IsNotice(int code) { return code == FileEnded; }
}  // namespace ImportProblemCode

struct clsMealMaster::Recipe {
    bool open = false;      // a title was read
    bool inBody = false;    // its servings or yield line was read
    bool skipped = false;   // not among the titles chosen
    bool tooLarge = false;
    QString title;          // ProperCase, trimmed
    QString variant;        // as the preview lists it
    QString categories, servings;
    QVector<Ingredient> ingredients;
    QStringList instructions;
    bool sawInstruction = false;
    bool pendingBlank = false;
    int counted = 0;
    int lastLeft = -1, lastRight = -1;
    qsizetype size = 0;
};

clsMealMaster::clsMealMaster() = default;
clsMealMaster::~clsMealMaster() { delete m_writer; }

void clsMealMaster::setTitle(const QString& value) {
    m_title = modFunctions::ProperCase(value).left(60).leftJustified(60, QLatin1Char(' '));
}

void clsMealMaster::LimitToTitles(const QStringList& titles) {
    m_chosen = QSet<QString>(titles.begin(), titles.end());
    m_limited = true;
}

// ----------------------------------------------------------------------------------- line rules

clsMealMaster::Header clsMealMaster::HeaderOf(const QString& line, QString* value) {
    static const struct {
        QLatin1String label;
        Header header;
    } labels[] = {{QLatin1String("Title:"), Header::Title},
                  {QLatin1String("Categories:"), Header::Categories},
                  {QLatin1String("Servings:"), Header::Servings},
                  {QLatin1String("Yield:"), Header::Yield}};
    const QString trimmed = line.trimmed();
    for (const auto& l : labels) {
        if (!trimmed.startsWith(l.label, Qt::CaseInsensitive)) continue;
        if (value) {
            QString v = trimmed.mid(l.label.size()).trimmed();
            if (l.header == Header::Title) v = v.left(60).trimmed();
            if (l.header == Header::Servings || l.header == Header::Yield)
                v = v.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
            *value = v;
        }
        return l.header;
    }
    return Header::None;
}

bool clsMealMaster::IsEndLine(const QString& line) {
    QString t = line.trimmed();
    if (t.startsWith(QLatin1String("MMMMM"))) {
        t = t.mid(5);
        for (const QChar c : t)
            if (c != QLatin1Char('-')) return false;
        return true;
    }
    if (t.size() < 5) return false;
    for (const QChar c : t)
        if (c != QLatin1Char('-')) return false;
    return true;
}

QString clsMealMaster::SubHeadingText(const QString& line) {
    QString t = line.trimmed();
    if (t.startsWith(QLatin1String("MMMMM-")))
        t = t.mid(5);
    else if (!t.startsWith(QLatin1String("-----")))
        return QString();
    qsizetype from = 0, to = t.size();
    while (from < to && t.at(from) == QLatin1Char('-')) ++from;
    while (to > from && t.at(to - 1) == QLatin1Char('-')) --to;
    return t.mid(from, to - from).trimmed();
}

bool clsMealMaster::IsQuantity(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d+(\.\d*)?|\.\d+|\d+/\d+|\d+ +\d+/\d+)(\s*-\s*(\d+(\.\d*)?|\.\d+|\d+/\d+|\d+ +\d+/\d+))?$)"));
    return re.match(text.trimmed()).hasMatch();
}

bool clsMealMaster::IsMasterCookStart(const QString& line) {
    QString t = line;
    while (t.endsWith(QLatin1Char(' ')) || t.endsWith(QLatin1Char('\t'))) t.chop(1);
    return clsMasterCook::IsStartOfRecipe(t);
}

// -------------------------------------------------------------------------------- file passes

QStringList clsMealMaster::RecipeVariants() const {
    QStringList titles;
    RecipeFileLines lines(RecipeFilename);
    if (!lines.open()) return titles;
    QString line, value;
    while (lines.next(line)) {
        if (lines.sawNul()) return {};
        if (HeaderOf(line, &value) == Header::Title) titles << value;
    }
    return titles;
}

QString clsMealMaster::RecipeVariantList() const { return RecipeVariants().join(QStringLiteral(":::")); }

int clsMealMaster::FileRecipeCount() const {
    int count = 0;
    return scanFile(&count, false) ? count : 0;
}

// The first pass: counts the recipes; false (after one sentence naming the file) when the file
// cannot be imported at all.
bool clsMealMaster::scanFile(int* count, bool speak) const {
    *count = 0;
    const QString name = QFileInfo(RecipeFilename).fileName();
    RecipeFileLines lines(RecipeFilename);
    if (RecipeFilename.isEmpty() || !QFileInfo(RecipeFilename).isFile() || !lines.open()) {
        if (speak) tell(QStringLiteral("The recipe file \"%1\" could not be opened; nothing was imported.").arg(RecipeFilename));
        return false;
    }
    QString line;
    bool first = true;
    while (lines.next(line)) {
        if (lines.sawNul()) {
            if (speak) tell(QStringLiteral("The file \"%1\" is not a text file; nothing was imported.").arg(name));
            return false;
        }
        if (first && !isBlank(line)) {
            first = false;
            if (IsMasterCookStart(line)) {
                if (speak)
                    tell(QStringLiteral("The file \"%1\" is a MasterCook export, which cannot be imported as a Meal-Master "
                                        "file; nothing was imported.")
                             .arg(name));
                return false;
            }
        }
        if (HeaderOf(line) == Header::Title) ++*count;
    }
    if (lines.sawNul()) {
        if (speak) tell(QStringLiteral("The file \"%1\" is not a text file; nothing was imported.").arg(name));
        return false;
    }
    if (*count == 0) {
        if (speak) tell(QStringLiteral("The file \"%1\" holds no Meal-Master recipes; nothing was imported.").arg(name));
        return false;
    }
    return true;
}

bool clsMealMaster::ProcessFile() {
    m_problems.clear();
    int maximum = 0;
    if (!scanFile(&maximum, true)) return false;
    if (m_sink) m_sink->ImportStarted(maximum);

    RecipeFileLines lines(RecipeFilename);
    if (!lines.open()) {
        if (m_sink) {
            m_sink->ImportFinished();
            tell(QStringLiteral("The recipe file \"%1\" could not be opened; nothing was imported.").arg(RecipeFilename));
        }
        return false;
    }
    QElapsedTimer events;
    events.start();
    Recipe r;
    int started = 0;
    QString line, value;
    while (lines.next(line)) {
        if (m_sink && events.elapsed() >= 50) {
            m_sink->ProcessEvents();
            events.restart();
        }
        const Header header = HeaderOf(line, &value);
        if (r.inBody) {
            // A new header inside a body means the end marker is missing: the recipe ends here.
            if (header == Header::Title || line.contains(QLatin1String("Recipe via Meal-Master"), Qt::CaseInsensitive)) {
                finishRecipe(r, false);
            } else if (IsEndLine(line)) {
                finishRecipe(r, false);
                continue;
            } else {
                if (!r.tooLarge) {
                    r.size += line.size();
                    if (r.size > MaxRecipeChars) {
                        // Too large to be a recipe: forget what was gathered, read on to its end.
                        r.tooLarge = true;
                        r.ingredients = {};
                        r.instructions = {};
                        continue;
                    }
                } else {
                    continue;
                }
                const QString sub = SubHeadingText(line);
                if (!sub.isEmpty()) {
                    addInstruction(r, sub);
                    continue;
                }
                if (isBlank(line)) {
                    if (r.sawInstruction) r.pendingBlank = true;
                    continue;
                }
                if (!r.sawInstruction && readIngredientLine(r, line)) continue;
                r.sawInstruction = true;
                QString text = line;
                while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
                addInstruction(r, text);
                continue;
            }
        }
        switch (header) {
        case Header::Title:
            if (r.open) record(r.title, ImportProblemCode::NoServings);
            startRecipe(r, value, ++started, maximum);
            break;
        case Header::Categories:
            if (r.open) r.categories = value;
            break;
        case Header::Servings:
        case Header::Yield:
            if (r.open) {
                r.servings = value;
                r.inBody = true;
            }
            break;
        case Header::None:
            break;
        }
    }
    if (r.inBody)
        finishRecipe(r, true);
    else if (r.open)
        record(r.title, ImportProblemCode::NoServings);
    commitIfDue(true);
    delete m_writer;
    m_writer = nullptr;
    if (m_sink) {
        m_sink->ImportFinished();
        if (!m_problems.isEmpty()) m_sink->ShowProblems(m_problems);
    }
    return true;
}

void clsMealMaster::startRecipe(Recipe& r, const QString& value, int started, int maximum) {
    r = Recipe();
    r.open = true;
    setTitle(value);
    r.title = m_title.trimmed();
    r.variant = value;
    r.skipped = m_limited && !m_chosen.contains(value);
    if (m_sink) m_sink->RecipeStarted(qMin(started, maximum), percentText(started, maximum), r.title);
}

void clsMealMaster::addInstruction(Recipe& r, const QString& text) {
    if (r.pendingBlank && !r.instructions.isEmpty()) r.instructions << QString();
    r.pendingBlank = false;
    r.instructions << text;
}

// Fixed columns: quantity 1-7, unit 9-10, text from 12; a second ingredient at 42-48, 50-51
// and from 53 when columns 39-41 are blank and it holds something.
bool clsMealMaster::readIngredientLine(Recipe& r, const QString& line) {
    if (line.size() < 12 || !line.at(7).isSpace() || !line.at(10).isSpace()) return false;
    const QString quantity = line.left(7);
    const QString unit = line.mid(8, 2).trimmed();
    if (!isBlank(quantity) && !IsQuantity(quantity)) return false;
    const bool bare = isBlank(quantity) && unit.isEmpty();
    // Without quantity or unit the text must stand at column 12, or it is indented prose.
    if (bare && line.at(11).isSpace()) return false;

    bool twoColumns = line.size() > 41 && isBlank(line.mid(38, 3)) && !isBlank(line.mid(41));
    if (twoColumns) {
        const QString q2 = line.mid(41, 7);
        const bool fits = (line.size() <= 48 || line.at(48).isSpace()) && (line.size() <= 51 || line.at(51).isSpace());
        if ((!isBlank(q2) && !IsQuantity(q2)) || !fits) twoColumns = false;
    }
    const QString leftText = (twoColumns ? line.mid(11, 27) : line.mid(11)).trimmed();

    int added = 0;
    auto addEntry = [&](const QString& q, const QString& u, const QString& text) {
        r.ingredients.append(Ingredient{q, u, text});
        ++added;
        return int(r.ingredients.size()) - 1;
    };
    auto appendTo = [&](int index, const QString& text) {
        QString more = text.mid(1).trimmed();
        if (more.isEmpty()) return;
        QString& target = r.ingredients[index].text;
        target = target.isEmpty() ? more : target + QLatin1Char(' ') + more;
    };

    if (bare && leftText.startsWith(QLatin1Char('-'))) {
        const int target = r.lastLeft >= 0 ? r.lastLeft : int(r.ingredients.size()) - 1;
        if (target < 0) return false;  // nothing to continue: prose
        appendTo(target, leftText);
    } else {
        r.lastLeft = addEntry(quantity, unit, leftText);
    }
    if (twoColumns) {
        const QString q2 = line.mid(41, 7);
        const QString u2 = line.mid(49, 2).trimmed();
        const QString t2 = line.mid(52).trimmed();
        if (isBlank(q2) && u2.isEmpty() && t2.startsWith(QLatin1Char('-'))) {
            const int target = r.lastRight >= 0 ? r.lastRight : int(r.ingredients.size()) - 1;
            if (target >= 0) appendTo(target, t2);
        } else if (!t2.isEmpty() || !isBlank(q2)) {
            r.lastRight = addEntry(q2, u2, t2);
        }
    }
    r.counted += added;
    if (added > 0 && r.counted > MaxIngredients && !r.skipped) record(r.title, ImportProblemCode::TooManyIngredients);
    return true;
}

void clsMealMaster::finishRecipe(Recipe& r, bool fileEnded) {
    Recipe done = std::move(r);
    r = Recipe();
    if (done.skipped) return;
    if (done.tooLarge) {
        record(done.title, ImportProblemCode::TooLarge);
        return;
    }
    if (!m_writer) m_writer = new clsRecipeData;
    if (!m_writer->OpenConnection()) {
        record(done.title, ImportProblemCode::NotWritten);
        return;
    }
    if (!m_writer->InBatch()) m_writer->BeginBatch();
    if (!m_cookbookChecked && !CookbookName.trimmed().isEmpty()) {
        m_cookbookChecked = true;
        m_writer->EnsureCookbook(CookbookName);
    }
    if (m_writer->RecipeExists(done.title)) {
        record(done.title, ImportProblemCode::AlreadyExists);
        return;
    }
    m_writer->setRecipeCookbook(CookbookName);
    m_writer->setRecipeCourse(QString());
    m_writer->setRecipeFavorite(MarkAsFavorites);
    QString instructions = done.instructions.join(kCrLf);
    instructions.replace(QLatin1Char('~'), kCrLf);
    m_writer->setRecipeInstruction(instructions);
    m_writer->setRecipePrepTime(QStringLiteral("Not Given"));
    m_writer->setRecipeServings(done.servings);
    m_writer->setRecipeStyle(done.categories);
    m_writer->setRecipeTitle(done.title);
    int given = 0;
    for (const Ingredient& ing : done.ingredients) {
        if (ing.text.isEmpty()) continue;
        if (++given > MaxIngredients) break;
        const QString quantity = isBlank(ing.quantity) ? QStringLiteral("      1") : ing.quantity;
        const QString unit = ing.unit.isEmpty() ? QStringLiteral("ea") : ing.unit;
        m_writer->setRecipeIngredient(quantity + QStringLiteral("%%") + unit + QStringLiteral("%%") + ing.text);
    }
    if (!m_writer->WriteNew()) {
        record(done.title, ImportProblemCode::NotWritten);
        return;
    }
    if (fileEnded) record(done.title, ImportProblemCode::FileEnded);
    commitIfDue(false);
}

void clsMealMaster::commitIfDue(bool force) {
    if (!m_writer || !m_writer->InBatch()) return;
    if (!force && m_writer->BatchSize() < BatchRecipes && m_writer->BatchAge() < BatchMilliseconds) return;
    QStringList failed;
    if (!m_writer->CommitBatch(&failed))
        for (const QString& title : failed) record(title, ImportProblemCode::NotWritten);
}

void clsMealMaster::record(const QString& title, int code) { m_problems.append(ImportProblem{title, code}); }
