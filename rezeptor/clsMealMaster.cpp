#include "clsMealMaster.h"

#include "RecipeFileLines.h"
#include "clsMasterCook.h"
#include "clsRecipeData.h"
#include "modFunctions.h"
#include "platform/windows/msgbox.h"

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

// Meal-Master's paragraph mark: its own writers put it in directions, where it ends a line.
constexpr char16_t kParagraphMark = 0x14;

// The line without its paragraph marks, as headers and the ingredient layout read it.
QString unmarked(const QString& line) {
    return line.contains(QChar(kParagraphMark)) ? QString(line).remove(QChar(kParagraphMark)) : line;
}

// A character no text holds (a stray byte of a damaged or binary file): the C0 and C1 controls
// and DEL, but for tab, form feed and the paragraph mark. (The old end-of-file mark never reaches
// a line: the file ends at it.)
bool isStray(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20) return u != u'\t' && u != u'\f' && u != kParagraphMark;
    return u == 0x7F || (u >= 0x80 && u <= 0x9F);
}

// The line without its stray characters: one stray byte in a recipe costs nothing of it. The
// count of those dropped goes to *dropped.
QString withoutStrays(const QString& line, qint64* dropped = nullptr) {
    qsizetype first = 0;
    while (first < line.size() && !isStray(line.at(first))) ++first;
    if (first == line.size()) return line;
    QString out = line.left(first);
    for (qsizetype i = first; i < line.size(); ++i) {
        if (!isStray(line.at(i)))
            out.append(line.at(i));
        else if (dropped)
            ++*dropped;
    }
    return out;
}

// Whether a file is text as a whole: a file is refused only when stray characters are more
// than one in twenty of it (random or binary bytes give about one in eight), not for a few in
// an archive of thousands of recipes.
class TextShare {
public:
    // The line as read, without its stray characters.
    QString take(const QString& line) {
        m_chars += line.size() + 1;  // the line end counts as text
        return withoutStrays(line, &m_stray);
    }
    bool isText() const { return m_stray * 20 <= m_chars; }

private:
    qint64 m_chars = 0, m_stray = 0;
};

QString percentText(int value, int maximum) {
    if (maximum <= 0) return QStringLiteral("0%");
    return QString::number(qMin(100, int(qint64(value) * 100 / maximum))) + QLatin1Char('%');
}
}  // namespace

namespace ImportProblemCode {
QString Text(const ImportProblem& problem) {
    switch (problem.code) {
    case AlreadyExists: return QStringLiteral("This Recipe Already Exists.");
    case TooManyIngredients:
        return problem.detail == QLatin1String("1")
                   ? QStringLiteral("This Recipe Contains more than 18 Ingredients: 1 further line was put in its "
                                    "directions after \"Further ingredients:\".")
                   : QStringLiteral("This Recipe Contains more than 18 Ingredients: %1 further lines were put in its "
                                    "directions after \"Further ingredients:\".")
                         .arg(problem.detail);
    case NotWritten: return QStringLiteral("Recipe Record could not be written.");
    case NoServings: return QStringLiteral("This Recipe has no Servings or Yield line.");
    case FileEnded:
        return QStringLiteral("The file ends before the recipe \"%1\" is complete; not imported.").arg(problem.title);
    case TooLarge: return QStringLiteral("This Recipe is too large to import.");
    case LineNotSplit:
        return QStringLiteral("This ingredient line could not be split into its two columns and was kept whole as one "
                              "ingredient: \"%1\".")
            .arg(problem.detail);
    case TitleCut:
        return QStringLiteral("The title is longer than the 60 characters a recipe title holds; it was stored as \"%1\".")
            .arg(problem.title);
    case Stopped:
        return QStringLiteral("Recipe Record could not be written: %1. The import stopped here; this recipe and the "
                              "recipes after it in the file were not imported.")
            .arg(problem.detail);
    default: return QString();
    }
}
bool IsNotice(int code) { return code == TooManyIngredients || code == LineNotSplit || code == TitleCut; }
}  // namespace ImportProblemCode

struct clsMealMaster::Recipe {
    bool open = false;      // a title was read
    bool inBody = false;    // its servings or yield line was read
    bool skipped = false;   // not among the titles chosen
    bool tooLarge = false;
    bool titleCut = false;  // the file's title was longer than a title holds
    QString title;          // ProperCase, trimmed
    QString variant;        // as the preview lists it
    QString categories, servings;
    // The ingredient lines as read and the sub-headings among them, in file order: they are
    // split once the recipe is whole, as its two-column layout shows only across its lines.
    struct BodyLine {
        QString text;
        bool heading = false;
    };
    QVector<BodyLine> ingredientLines;
    QStringList instructions;
    bool sawInstruction = false;
    bool pendingBlank = false;
    qsizetype size = 0;
};

clsMealMaster::clsMealMaster() = default;
clsMealMaster::~clsMealMaster() { delete m_writer; }

void clsMealMaster::setTitle(const QString& value) {
    m_title = modFunctions::ProperCase(value).left(TitleLength).leftJustified(TitleLength, QLatin1Char(' '));
}

void clsMealMaster::LimitToTitles(const QStringList& titles) {
    m_chosen = QSet<QString>(titles.begin(), titles.end());
    m_limited = true;
}

// ----------------------------------------------------------------------------------- line rules

clsMealMaster::Header clsMealMaster::HeaderOf(const QString& line, QString* value, bool* cut) {
    static const struct {
        QLatin1String label;
        Header header;
    } labels[] = {{QLatin1String("Title:"), Header::Title},
                  {QLatin1String("Categories:"), Header::Categories},
                  {QLatin1String("Servings:"), Header::Servings},
                  {QLatin1String("Yield:"), Header::Yield}};
    // A paragraph mark is no part of a header: the preview, the count and the import read the
    // same title whatever marks its line holds.
    const QString trimmed = unmarked(line).trimmed();
    if (cut) *cut = false;
    for (const auto& l : labels) {
        if (!trimmed.startsWith(l.label, Qt::CaseInsensitive)) continue;
        if (value || cut) {
            QString v = trimmed.mid(l.label.size()).trimmed();
            if (l.header == Header::Title) {
                if (cut) *cut = v.size() > TitleLength;
                v = v.left(TitleLength).trimmed();
            }
            if (l.header == Header::Servings || l.header == Header::Yield) {
                // Compiled once: every recipe of a file has its servings line.
                static const QRegularExpression blanks(QStringLiteral("\\s+"));
                v = v.section(blanks, 0, 0);
            }
            if (value) *value = v;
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
    TextShare share;
    while (lines.next(line))
        if (HeaderOf(share.take(line), &value) == Header::Title) titles << value;
    return share.isText() ? titles : QStringList();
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
    QString raw;
    bool first = true;
    TextShare share;
    while (lines.next(raw)) {
        const QString line = share.take(raw);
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
    if (!share.isText()) {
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
    m_stopReason.clear();
    m_stoppedAt.clear();
    m_stored = 0;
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
    QString raw, value;
    bool cut = false;
    while (m_stopReason.isEmpty() && lines.next(raw)) {
        if (m_sink && events.elapsed() >= 50) {
            m_sink->ProcessEvents();
            events.restart();
        }
        // Stray bytes are dropped; paragraph marks stay for the directions, and the line is
        // read without them for everything else.
        const QString marked = withoutStrays(raw);
        const QString line = unmarked(marked);
        const Header header = HeaderOf(line, &value, &cut);
        if (r.inBody) {
            // A new header inside a body means the end marker is missing: the recipe ends here.
            if (header == Header::Title || line.contains(QLatin1String("Recipe via Meal-Master"), Qt::CaseInsensitive)) {
                finishRecipe(r);
            } else if (IsEndLine(line)) {
                finishRecipe(r);
                continue;
            } else {
                if (!r.tooLarge) {
                    r.size += line.size();
                    if (r.size > MaxRecipeChars || lines.lineCut()) {
                        // Too large to be a recipe: forget what was gathered, read on to its end.
                        r.tooLarge = true;
                        r.ingredientLines = {};
                        r.instructions = {};
                        continue;
                    }
                } else {
                    continue;
                }
                const QString sub = SubHeadingText(line);
                if (!sub.isEmpty()) {
                    // Among the ingredients a sub-heading keeps its place; in the method it is text.
                    if (r.sawInstruction)
                        addInstruction(r, sub);
                    else
                        r.ingredientLines.append({line, true});
                    continue;
                }
                if (isBlank(line)) {
                    if (r.sawInstruction) r.pendingBlank = true;
                    continue;
                }
                if (!r.sawInstruction && isIngredientLine(r, line)) {
                    r.ingredientLines.append({line, false});
                    continue;
                }
                r.sawInstruction = true;
                // A paragraph mark ends the directions' line where it stands; at either end of
                // the line it falls on a line end that is there already.
                const QStringList parts = marked.split(QChar(kParagraphMark));
                for (qsizetype i = 0; i < parts.size(); ++i) {
                    QString text = parts.at(i);
                    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
                    if (text.isEmpty() && parts.size() > 1 && (i == 0 || i == parts.size() - 1)) continue;
                    addInstruction(r, text);
                }
                continue;
            }
        }
        switch (header) {
        case Header::Title:
            if (r.open) record(r.title, ImportProblemCode::NoServings);
            startRecipe(r, value, cut, ++started, maximum);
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
    if (!m_stopReason.isEmpty()) {
        // The rest of the file was never read: nothing to say of the recipe it stopped in.
    } else if (r.inBody) {
        // No end line: what was read may be any part of the recipe, so none of it is stored.
        if (!r.skipped) record(r.title, ImportProblemCode::FileEnded);
    } else if (r.open)
        record(r.title, ImportProblemCode::NoServings);
    commitIfDue(true);
    // A database that could not be opened took no recipe: the import failed as a whole.
    const bool databaseFailed = m_writer && m_writer->ConnectionFailed();
    delete m_writer;
    m_writer = nullptr;
    // The list names the stop once, after the recipes before it, so that it never reads as
    // though the recipes it does not name were stored.
    const bool stopped = !m_stopReason.isEmpty();
    if (stopped) m_problems.append(ImportProblem{m_stoppedAt, ImportProblemCode::Stopped, m_stopReason});
    if (m_sink) {
        m_sink->ImportFinished();
        // Told once the writer is gone, so no box waits while the database is held.
        if (stopped) {
            const QString title = m_stoppedAt.trimmed();
            const QString stored = m_stored == 0   ? QStringLiteral("No recipe was stored")
                                   : m_stored == 1 ? QStringLiteral("1 recipe was stored before it")
                                                   : QStringLiteral("%1 recipes were stored before it").arg(m_stored);
            MsgBox(QStringLiteral("The import stopped at the recipe \"%1\" because the database could not be "
                                  "written: %2. %3; \"%1\" and the recipes after it in the file were not imported.")
                       .arg(title, m_stopReason, stored),
                   vbCritical, kBoxTitle);
        }
        // The box has said all when the stop is the only problem.
        if (m_problems.size() > (stopped ? 1 : 0)) m_sink->ShowProblems(m_problems);
    }
    return !databaseFailed && !stopped && m_stored > 0;
}

void clsMealMaster::stopAt(const QString& title, qsizetype problemsFrom) {
    m_stopReason = m_writer->WritesStopped();
    m_stoppedAt = title;
    if (problemsFrom < m_problems.size()) m_problems.resize(problemsFrom);
}

void clsMealMaster::startRecipe(Recipe& r, const QString& value, bool cut, int started, int maximum) {
    r = Recipe();
    r.open = true;
    r.titleCut = cut;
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

// The left column: quantity 1-7, unit 9-10, text from 12. Without quantity or unit the text
// must stand at column 12 (else it is indented prose), and a "-" there continues the line above
// only when there is one.
bool clsMealMaster::isIngredientLine(const Recipe& r, const QString& line) {
    if (line.size() < 12 || !line.at(7).isSpace() || !line.at(10).isSpace()) return false;
    const QString quantity = line.left(7);
    if (!isBlank(quantity) && !IsQuantity(quantity)) return false;
    if (!isBlank(quantity) || !isBlank(line.mid(8, 2))) return true;
    if (line.at(11).isSpace()) return false;
    return line.at(11) != QLatin1Char('-') || !r.ingredientLines.isEmpty();
}

namespace {
// Where the right column's quantity field may start (0-based); Meal-Master itself puts it at 41.
constexpr int kFirstRight = 36;
constexpr int kLastRight = 50;
constexpr int kUsualRight = 41;

struct Column {
    QString quantity, unit, text;
    bool sure = false;  // a quantity or unit stands in its field
};

bool blankAt(const QString& line, int i) { return i >= line.size() || line.at(i).isSpace(); }

// Reads a right column whose quantity field starts at at: the quantity right-aligned in 7
// characters, a blank, the unit in 2, a blank, the text; blank before the field.
bool rightColumnAt(const QString& line, int at, Column* out) {
    if (line.size() <= at || !blankAt(line, at - 1) || !blankAt(line, at + 7) || !blankAt(line, at + 10)) return false;
    const QString quantity = line.mid(at, 7);
    const bool hasQuantity = !isBlank(quantity);
    if (hasQuantity && (blankAt(line, at + 6) || !clsMealMaster::IsQuantity(quantity))) return false;
    const QString unit = line.mid(at + 8, 2).trimmed();
    if (!unit.isEmpty()) {
        if (blankAt(line, at + 8)) return false;
        for (const QChar c : unit)
            if (!c.isLetter()) return false;
    }
    if (!hasQuantity && unit.isEmpty() && blankAt(line, at + 11)) return false;
    *out = Column{quantity, unit, line.mid(at + 11).trimmed(), hasQuantity || !unit.isEmpty()};
    return true;
}

// The offset at which the recipe's two-column lines hold their right quantity: the one most
// of its lines fit with a quantity or unit; -1 when no line has a right column that sure.
int rightColumnOf(const QVector<QString>& lines) {
    int votes[kLastRight - kFirstRight + 1] = {};
    Column c;
    for (const QString& line : lines) {
        if (line.size() <= kFirstRight) continue;
        for (int at = kFirstRight; at <= kLastRight; ++at)
            if (rightColumnAt(line, at, &c) && c.sure) ++votes[at - kFirstRight];
    }
    int best = -1;
    for (int i = 0; i <= kLastRight - kFirstRight; ++i)
        if (votes[i] > 0 && (best < 0 || votes[i] > votes[best])) best = i;
    return best < 0 ? -1 : kFirstRight + best;
}

// A gap of two or more blanks in the text, with more text after it where a right column
// would stand: the line may hold a second ingredient that its layout does not show.
bool mayHoldSecondColumn(const QString& line) {
    int blanks = 0;
    for (int i = 11; i < line.size(); ++i) {
        if (line.at(i).isSpace()) {
            ++blanks;
            continue;
        }
        if (blanks >= 2 && i > 11 + blanks && i >= kFirstRight && i <= kLastRight + 11) return true;
        blanks = 0;
    }
    return false;
}
}  // namespace

// Meal-Master writes a two-column block column by column: the left column holds the block's
// first ingredients top to bottom and the right column goes on from there (the left one a line
// longer when the count is odd). A block runs between headings; a line whose text reaches into
// the right column's place is no part of either column, so it ends the block and stands where
// it stands. A continuation ("-" text, no quantity or unit) joins the ingredient before it in
// that order, so one at the top of the right column goes on with the last of the left, and one
// after a heading with the last ingredient above the heading.
QVector<clsMealMaster::Ingredient> clsMealMaster::readIngredients(const Recipe& r, QStringList* doubtful) {
    QVector<QString> plain;
    plain.reserve(r.ingredientLines.size());
    for (const auto& l : r.ingredientLines)
        if (!l.heading) plain << l.text;
    const int layout = rightColumnOf(plain);

    QVector<Ingredient> out;
    QVector<Column> left, right;
    auto take = [&](const Column& c) {
        if (!c.sure && c.text.startsWith(QLatin1Char('-'))) {
            const QString more = c.text.mid(1).trimmed();
            if (more.isEmpty()) return;
            // A heading is never continued: the line goes on with the ingredient before it.
            for (auto it = out.rbegin(); it != out.rend(); ++it) {
                if (it->heading) continue;
                it->text = it->text.isEmpty() ? more : it->text + QLatin1Char(' ') + more;
                return;
            }
            // Nothing before it to go on with: it stands as a line of its own.
            out.append(Ingredient{QString(), QString(), more, false});
            return;
        }
        out.append(Ingredient{c.quantity, c.unit, c.text, false});
    };
    auto endBlock = [&] {
        for (const Column& c : std::as_const(left)) take(c);
        for (const Column& c : std::as_const(right)) take(c);
        left.clear();
        right.clear();
    };
    for (const auto& l : r.ingredientLines) {
        if (l.heading) {
            endBlock();
            out.append(Ingredient{QString(), QString(), SubHeadingText(l.text), true});
            continue;
        }
        const QString& line = l.text;
        // Without a layout of its own the recipe is taken in Meal-Master's, where a right column
        // counts only with blanks in columns 39-41 before it.
        const int at = layout >= 0 ? layout : kUsualRight;
        Column second;
        bool split = false, wide = false;
        if (line.size() > at && !isBlank(line.mid(at))) {
            split = rightColumnAt(line, at, &second) && (layout >= 0 || isBlank(line.mid(at - 3, 3)));
            wide = !split;
            if (wide && mayHoldSecondColumn(line)) *doubtful << line.trimmed();
        }
        const QString quantity = line.left(7);
        const QString unit = line.mid(8, 2).trimmed();
        const Column first{quantity, unit, (split ? line.mid(11, at - 11) : line.mid(11)).trimmed(),
                           !isBlank(quantity) || !unit.isEmpty()};
        if (wide) {
            endBlock();
            take(first);
            continue;
        }
        left << first;
        if (split) right << second;
    }
    endBlock();
    return out;
}

void clsMealMaster::finishRecipe(Recipe& r) {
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
    QStringList doubtful;
    const QVector<Ingredient> ingredients = readIngredients(done, &doubtful);
    // Lines beyond the table's ingredient fields go to the directions, one per line as a
    // one-column ingredient line of the file reads.
    QStringList further;
    int given = 0;
    for (const Ingredient& ing : ingredients) {
        if (ing.text.isEmpty()) continue;
        const bool bare = ing.heading || (isBlank(ing.quantity) && ing.unit.isEmpty());
        if (++given <= MaxIngredients) {
            const QString quantity = bare ? QString() : isBlank(ing.quantity) ? QStringLiteral("      1") : ing.quantity;
            const QString unit = bare ? QString() : ing.unit.isEmpty() ? QStringLiteral("ea") : ing.unit;
            m_writer->setRecipeIngredient(quantity + QStringLiteral("%%") + unit + QStringLiteral("%%") + ing.text);
        } else if (ing.heading) {
            further << ing.text;
        } else {
            further << (ing.quantity.rightJustified(7, QLatin1Char(' ')) + QLatin1Char(' ') +
                        ing.unit.leftJustified(2, QLatin1Char(' ')) + QLatin1Char(' ') + ing.text);
        }
    }
    m_writer->setRecipeCookbook(CookbookName);
    m_writer->setRecipeCourse(QString());
    m_writer->setRecipeFavorite(MarkAsFavorites);
    QString instructions = done.instructions.join(kCrLf);
    instructions.replace(QLatin1Char('~'), kCrLf);
    if (!further.isEmpty()) {
        further.prepend(QStringLiteral("Further ingredients:"));
        if (!instructions.isEmpty()) further << QString() << instructions;
        instructions = further.join(kCrLf);
    }
    m_writer->setRecipeInstruction(instructions);
    m_writer->setRecipePrepTime(QStringLiteral("Not Given"));
    m_writer->setRecipeServings(done.servings);
    m_writer->setRecipeStyle(done.categories);
    m_writer->setRecipeTitle(done.title);
    if (!m_writer->WriteNew()) {
        // A full disk fails every write after this one too: the import stops at this recipe.
        if (!m_writer->WritesStopped().isEmpty())
            stopAt(done.title, m_problems.size());
        else
            record(done.title, ImportProblemCode::NotWritten);
        return;
    }
    if (!m_writer->InBatch()) {
        ++m_stored;
    } else if (m_writer->BatchSize() == 1) {
        // Where a batch that is lost at its commit takes the import back to.
        m_batchFirst = done.title;
        m_batchProblemsFrom = m_problems.size();
    }
    if (done.titleCut) record(done.title, ImportProblemCode::TitleCut);
    for (const QString& line : doubtful) record(done.title, ImportProblemCode::LineNotSplit, line);
    if (given > MaxIngredients)
        record(done.title, ImportProblemCode::TooManyIngredients, QString::number(given - MaxIngredients));
    commitIfDue(false);
}

void clsMealMaster::commitIfDue(bool force) {
    if (!m_writer || !m_writer->InBatch()) return;
    if (!force && m_writer->BatchSize() < BatchRecipes && m_writer->BatchAge() < BatchAgeLimitMs) return;
    const int rows = m_writer->BatchSize();
    QStringList failed;
    if (m_writer->CommitBatch(&failed)) {
        m_stored += rows;
        return;
    }
    if (failed.isEmpty()) return;
    // The whole batch is lost: with a full disk the import stops at its first recipe, and what
    // was noted of it and of the recipes after it no longer holds.
    if (!m_writer->WritesStopped().isEmpty())
        stopAt(m_batchFirst, m_batchProblemsFrom);
    else
        for (const QString& title : failed) record(title, ImportProblemCode::NotWritten);
}

void clsMealMaster::record(const QString& title, int code, const QString& detail) {
    m_problems.append(ImportProblem{title, code, detail});
}
