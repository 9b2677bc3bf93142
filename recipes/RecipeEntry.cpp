#include "RecipeEntry.h"

#include "core/RowChanges.h"
#include "core/modConnection.h"
#include "core/modVerify.h"

#include "platform/base/vb.h"
#include "platform/data/namecolumns.h"
#include "platform/base/vberror.h"
#include "platform/data/namelists.h"
#include "recipes/modIngredient.h"
#include "recipes/modStyle.h"

namespace RecipeEntry {

namespace {
const QString kEditPrefix = QStringLiteral("EDIT");

const QString kTable = QStringLiteral("Recipie");
const QString kImageFile = QStringLiteral("ImageFile");

// The fields the dialog shows, and the picture it may change: an edit loads and writes these.
const QStringList& EditedColumns() {
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("Title"), QStringLiteral("Course"), QStringLiteral("Style"),
                      QStringLiteral("PrepTime"), QStringLiteral("Servings")};
        for (int n = 1; n <= modIngredient::StoredLines; ++n) c << modIngredient::FieldName(n);
        c << QStringLiteral("Instructions") << kImageFile;
        return c;
    }();
    return columns;
}
// The non-empty ingredient lines of a row's values, in field order.
QStringList ingredientLines(const QVariantMap& values) {
    QStringList lines;
    for (int n = 1; n <= modIngredient::StoredLines; ++n) {
        const QVariant line = values.value(modIngredient::FieldName(n));
        if (!line.isNull() && !line.toString().isEmpty()) lines << line.toString();
    }
    return lines;
}

// An edit's ingredient lines joined with lines changed elsewhere: the window's lines and the
// stored ones, each against the loaded ones, a line known by its ingredient wherever it stands. Nothing to join while the stored lines
// are still the loaded ones: the window's fields are written as they are.
void joinIngredients(const LoadedRecord& record, const QVariantMap& now, LoadedRecord::Since& since) {
    if (!now.contains(modIngredient::FieldName(1))) return;  // the window's list is as loaded
    bool changedElsewhere = false;
    for (int n = 1; n <= modIngredient::StoredLines && !changedElsewhere; ++n) {
        const QString field = modIngredient::FieldName(n);
        changedElsewhere = !LoadedRecord::SameValue(since.stored.value(field), record.value(field));
    }
    if (!changedElsewhere) return;
    const QStringList loaded = ingredientLines(record.values()), stored = ingredientLines(since.stored),
                      here = ingredientLines(now);
    const RowChanges::JoinedLines joined = RowChanges::JoinLines(loaded, here, stored, IngredientKey);
    if (joined.lines.size() > modIngredient::StoredLines)
        throw VbError(VbError::SubscriptOutOfRange,
                      QStringLiteral("A recipe holds at most %1 ingredients; with those added in another window or "
                                     "program this one would have %2")
                          .arg(modIngredient::StoredLines)
                          .arg(joined.lines.size()));
    for (int n = 1; n <= modIngredient::StoredLines; ++n) {
        const QString field = modIngredient::FieldName(n);
        since.both.removeAll(field);
        since.merged.insert(field, n <= joined.lines.size() ? QVariant(joined.lines.at(n - 1)) : QVariant());
    }
    // Named as the user finds the line: where the other window shows it, or, removed there, where
    // this one does.
    for (const RowChanges::Clash& clash : joined.clashes) {
        if (clash.elsewhere >= 0)
            since.clashes << qMakePair(QStringLiteral("Ingredient %1").arg(clash.elsewhere + 1),
                                       ShownLine(stored.at(clash.elsewhere)));
        else
            since.clashes << qMakePair(QStringLiteral("Ingredient %1").arg(clash.here + 1), QString());
    }
}
}  // namespace

QString IngredientKey(const QString& line) {
    const modIngredient::IngredientLine parts = modIngredient::Split(line);
    // A line of another form is known only by all of it.
    if (!parts.hasPart(2)) return QLatin1Char('=') + line;
    return QLatin1Char(':') + ado::NameKey(parts.Item());
}

bool IsEditRequest(const QString& request) { return request.left(4) == kEditPrefix; }

QString RequestTitle(const QString& request) { return IsEditRequest(request) ? request.mid(4) : QString(); }

QString EditRequest(const QString& title) { return kEditPrefix + title; }

// ---------------------------------------------------------------- ingredient rows

std::optional<QString> FormatQuantity(const QString& typed, bool editedRow) {
    QString quantity = vb::Trim(typed);
    if (quantity.size() > QuantityWidth) return std::nullopt;
    if (quantity.isEmpty() && editedRow) quantity = QStringLiteral("1");
    return quantity.rightJustified(QuantityWidth, QLatin1Char(' '));
}

IngredientRow RowFromLine(const QString& line) {
    const modIngredient::IngredientLine parts = modIngredient::Split(line);
    IngredientRow row;
    if (!parts.hasPart(2)) {
        // Not a line of the entry dialog's form: keep all of it where the user can see it.
        row.item = line;
        row.unit = QStringLiteral("ea");
        return row;
    }
    row.quantity = parts.Quantity();
    row.unit = parts.Measure().isEmpty() ? QStringLiteral("ea") : parts.Measure();
    row.item = parts.Item();
    // More parts than four (a "%%" typed into a note before it was refused) stay in the note.
    if (parts.hasPreparation()) row.prep = parts.parts.mid(3).join(modIngredient::Separator);
    return row;
}

QString LineFromRow(const IngredientRow& row) {
    if (!row.stored.isNull()) return row.stored;
    return modIngredient::Join(row.quantity, row.unit, row.item, row.prep);
}

QString ShownLine(const QString& line) {
    const IngredientRow row = RowFromLine(line);
    QStringList parts;
    for (const QString& part : {row.quantity, row.unit, row.item, row.prep})
        if (!vb::Trim(part).isEmpty()) parts << vb::Trim(part);
    return parts.join(QLatin1Char(' '));
}

QString IngredientTooLong(int n) {
    return QStringLiteral("Ingredient line %1 is longer than %2 characters; please shorten it.")
        .arg(n)
        .arg(modIngredient::MaxLineLength);
}

QString IngredientHasSeparator(int n) {
    return QStringLiteral("Ingredient line %1 may not contain %2.").arg(n).arg(modIngredient::Separator);
}

std::optional<QString> IngredientProblem(const IngredientRow& row, int n) {
    // A line the user did not change goes back as it came, however the import wrote it.
    if (!row.stored.isNull()) return std::nullopt;
    const QString line = LineFromRow(row);
    const QStringList parts{row.quantity, row.unit, row.item, row.prep};
    if (modIngredient::Split(line).parts != parts) return IngredientHasSeparator(n);
    if (line.size() > modIngredient::MaxLineLength) return IngredientTooLong(n);
    return std::nullopt;
}

std::optional<QString> IngredientsProblem(const QList<IngredientRow>& rows) {
    for (int n = 1; n <= rows.size(); ++n) {
        const IngredientRow& row = rows.at(n - 1);
        if (row.item.isEmpty()) continue;
        if (auto problem = IngredientProblem(row, n)) return problem;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- loading

std::optional<LoadedRecipe> LoadRecipe(ado::Connection& cn, const QString& title) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), cn, ado::adOpenForwardOnly,
            ado::adLockReadOnly, -1, {title});
    if (rs.isEOF()) return std::nullopt;
    LoadedRecipe recipe;
    // Rows written by other parts of the suite may hold no value in any of these fields.
    recipe.title = rs.TextOrEmpty(QStringLiteral("Title"));
    recipe.course = rs.TextOrEmpty(QStringLiteral("Course"));
    recipe.style = rs.TextOrEmpty(QStringLiteral("Style"));
    recipe.prepTime = rs.TextOrEmpty(QStringLiteral("PrepTime"));
    recipe.serves = rs.TextOrEmpty(QStringLiteral("Servings")).left(2);
    for (int n = 1; n <= modIngredient::StoredLines; ++n) {
        const QString line = rs.TextOrEmpty(modIngredient::FieldName(n));
        if (line.isEmpty()) continue;
        IngredientRow row = RowFromLine(line);
        row.stored = line;
        recipe.ingredients.append(row);
    }
    recipe.instructions = rs.TextOrEmpty(QStringLiteral("Instructions"));
    QVariantMap loaded;
    for (const QString& column : EditedColumns()) loaded.insert(column, rs.Fields(column));
    recipe.record = LoadedRecord(kTable, QStringLiteral("ID"), rs.Fields(QStringLiteral("ID")), loaded);
    return recipe;
}

// ---------------------------------------------------------------- saving

QString ServingsText(const QString& serves) {
    return vb::Str(vb::CDbl(vb::Trim(serves))) + QStringLiteral(" Servings");
}

std::optional<QString> ServesProblem(const QString& serves) {
    if (vb::IsNumeric(vb::Trim(serves))) return std::nullopt;
    return QStringLiteral("Please enter the number of people the recipe serves in Serves (for example 4) "
                          "before adding it.");
}

QString StyleText(const QString& styles, const QString& styleCombo) {
    // Each category as a name counts: blanks at its ends are no part of it, and blanks alone
    // name none, so every recipe stands under at least one category of the tree.
    // The list is stored as a recipe file's categories are (ado::NameListText).
    const QString listed = ado::NameListText(modStyle::Names(styles).isEmpty() ? styleCombo : styles);
    return listed.isEmpty() ? QStringLiteral("General") : listed;
}

QString InstructionsText(const QString& directions) {
    return directions.isEmpty() ? QStringLiteral("None Given.") : directions;
}

QString DirectionsToStore(const QString& stored, const QString& shown, const QString& edited) {
    if (edited == shown) return stored;
    // Where each character of the shown text stands in the stored one: the box turns a CR LF
    // into one line feed and a few characters (CR, no-break space, the Unicode line and
    // paragraph separators) into one line feed or blank each.
    QList<qsizetype> at(shown.size() + 1);
    qsizetype i = 0;
    for (qsizetype j = 0; j < shown.size(); ++j) {
        if (i >= stored.size()) return edited;
        at[j] = i;
        const QChar s = stored.at(i), v = shown.at(j);
        if (s == v)
            ++i;
        else if (s == QLatin1Char('\r') && v == QLatin1Char('\n'))
            i += i + 1 < stored.size() && stored.at(i + 1) == QLatin1Char('\n') ? 2 : 1;
        else if (v == QLatin1Char('\n') || v == QLatin1Char(' '))
            ++i;
        else
            return edited;  // not the text the box was given: nothing to keep
    }
    if (i != stored.size()) return edited;
    at[shown.size()] = stored.size();
    // The edit lies between the longest unchanged beginning and end.
    const qsizetype most = qMin(shown.size(), edited.size());
    qsizetype head = 0;
    while (head < most && shown.at(head) == edited.at(head)) ++head;
    qsizetype tail = 0;
    while (tail < most - head && shown.at(shown.size() - 1 - tail) == edited.at(edited.size() - 1 - tail)) ++tail;
    return stored.left(at[head]) + edited.mid(head, edited.size() - head - tail) + stored.mid(at[shown.size() - tail]);
}

RecipeRow BuildRow(const Entry& entry) {
    if (entry.title.size() > MaxTitleLength) throw VbError(VbError::Overflow, TitleTooLong);
    RecipeRow row;
    row.title = modVerify::TypedName(entry.title);
    row.course = entry.course;
    row.style = StyleText(entry.styles, entry.styleCombo);
    row.prepTime = entry.prepTime;
    row.servings = ServingsText(entry.serves);
    row.ingredients = QStringList(modIngredient::StoredLines, QString());
    for (int n = 1; n <= entry.ingredients.size(); ++n) {
        const IngredientRow& ingredient = entry.ingredients.at(n - 1);
        // A row without an item writes nothing; the next row keeps its own position.
        if (ingredient.item.isEmpty()) continue;
        if (n > modIngredient::StoredLines)
            throw VbError(VbError::SubscriptOutOfRange,
                          QStringLiteral("A recipe holds at most %1 ingredients, this one has %2")
                              .arg(modIngredient::StoredLines)
                              .arg(entry.ingredients.size()));
        // A line the field cannot hold, or that would not read back as typed, is refused
        // rather than cut or split differently at the next load.
        if (const auto problem = IngredientProblem(ingredient, n))
            throw VbError(5, *problem);
        row.ingredients[n - 1] = LineFromRow(ingredient);
    }
    row.instructions = InstructionsText(entry.directions);
    return row;
}

QStringList UnitsWritten(const Entry& entry) {
    QStringList units;
    for (const IngredientRow& ingredient : entry.ingredients) {
        if (ingredient.item.isEmpty()) continue;
        const QString unit = vb::Trim(ingredient.unit);
        if (!unit.isEmpty()) units.append(unit);
    }
    return units;
}

namespace {
// A recipe's categories as the categories are stored (ado::StoredSpellingList).
QString storedStyle(ado::Connection& cn, const QString& style) {
    return ado::StoredSpellingList(cn, QStringLiteral("RecipieCategory"), QStringLiteral("Name"), style);
}

// SaveRow's work, inside the caller's transaction.
long long ReplaceRow(ado::Connection& cn, const QString& lookupTitle, const RecipeRow& row,
                     const QString& currentCookbook, const std::optional<QString>& newImageFile) {
    bool favorite = false;
    QString cookbook;
    long long timesUsed = 0;
    QString imageFile;
    if (!lookupTitle.isEmpty()) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [ID],[Favorite],[CookbookName],[TimesUsed],[ImageFile] FROM Recipie "
                               "WHERE [Title] = ? ORDER BY [ID]"),
                cn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {lookupTitle});
        if (!rs.isEOF()) {
            const long long oldId = rs.Long(QStringLiteral("ID"));
            favorite = !rs.IsNull(QStringLiteral("Favorite")) && rs.Bool(QStringLiteral("Favorite"));
            cookbook = rs.TextOrEmpty(QStringLiteral("CookbookName"));
            const QString uses = vb::Trim(rs.TextOrEmpty(QStringLiteral("TimesUsed")));
            timesUsed = uses.isEmpty() ? 0 : rs.Long(QStringLiteral("TimesUsed"));
            imageFile = rs.TextOrEmpty(QStringLiteral("ImageFile"));
            rs.Close();
            // a new recipe saved under a stored title replaces it
            cn.Execute(ado::Write::Command, QStringLiteral("DELETE FROM Recipie WHERE [ID] = ?"), {oldId});
        }
    }
    if (cookbook.isEmpty()) cookbook = currentCookbook;
    // The recipe names its cookbook and categories as they are stored, in whatever letter case
    // they were typed.
    cookbook = ado::StoredSpelling(cn, QStringLiteral("CookBook"), QStringLiteral("Name"), cookbook);
    const QString style = storedStyle(cn, row.style);
    if (newImageFile) imageFile = *newImageFile;

    QStringList columns{QStringLiteral("[Title]")};
    QVariantList values{row.title};
    if (!row.course.isEmpty()) {
        columns << QStringLiteral("[Course]");
        values << row.course;
    }
    columns << QStringLiteral("[Style]") << QStringLiteral("[PrepTime]") << QStringLiteral("[Servings]");
    values << style << row.prepTime << row.servings;
    for (int n = 1; n <= row.ingredients.size(); ++n) {
        if (row.ingredients.at(n - 1).isNull()) continue;
        columns << QLatin1Char('[') + modIngredient::FieldName(n) + QLatin1Char(']');
        values << row.ingredients.at(n - 1);
    }
    columns << QStringLiteral("[Instructions]") << QStringLiteral("[Favorite]") << QStringLiteral("[CookbookName]")
            << QStringLiteral("[TimesUsed]") << QStringLiteral("[ImageFile]");
    values << row.instructions << (favorite ? 1 : 0) << cookbook << timesUsed << imageFile;
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    // a recipe the user adds, or stores anew once deleted
    cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Recipie (%1) VALUES (%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               values);
    return cn.LastInsertId();
}
}  // namespace

long long SaveRow(ado::Connection& cn, const QString& lookupTitle, const RecipeRow& row,
                  const QString& currentCookbook, const std::optional<QString>& newImageFile) {
    long long newId = 0;
    ado::InTransaction(cn, [&] { newId = ReplaceRow(cn, lookupTitle, row, currentCookbook, newImageFile); });
    return newId;
}

// ---------------------------------------------------------------- saving an edit

QVariantMap EditedFields(const LoadedRecipe& loaded, const Entry& entry, const RecipeRow& row,
                         const std::optional<QString>& newImageFile) {
    QVariantMap edited;
    if (!row.course.isEmpty()) edited.insert(QStringLiteral("Course"), row.course);
    // The combo counts only where the categories box is blank: then it gives the style.
    if (entry.styles != loaded.style ||
        (modVerify::TypedName(entry.styles).isEmpty() && !modVerify::TypedName(entry.styleCombo).isEmpty()))
        edited.insert(QStringLiteral("Style"), row.style);
    edited.insert(QStringLiteral("PrepTime"), row.prepTime);
    if (entry.serves != loaded.serves) edited.insert(QStringLiteral("Servings"), row.servings);
    // The list shows the stored lines without the empty fields between them: the same lines in
    // the same order are the list as loaded.
    QStringList loadedLines, lines;
    for (const IngredientRow& ingredient : loaded.ingredients) loadedLines << LineFromRow(ingredient);
    for (const QString& line : row.ingredients)
        if (!line.isNull()) lines << line;
    if (lines != loadedLines)
        for (int n = 1; n <= modIngredient::StoredLines; ++n) {
            const QString line = n <= row.ingredients.size() ? row.ingredients.at(n - 1) : QString();
            edited.insert(modIngredient::FieldName(n), line.isNull() ? QVariant() : QVariant(line));
        }
    if (entry.directions != loaded.instructions) edited.insert(QStringLiteral("Instructions"), row.instructions);
    if (newImageFile) edited.insert(kImageFile, *newImageFile);
    return edited;
}

EditSaved SaveEdit(LoadedRecipe& loaded, const QVariantMap& edited, const RecipeRow& row,
                   const QString& currentCookbook, const std::optional<QString>& newImageFile) {
    ado::Connection& cn = modConnection::cn();
    LoadedRecord& record = loaded.record;
    if (!record.isLoaded() ||
        !cn.Scalar(QStringLiteral("SELECT 1 FROM Recipie WHERE [ID] = ?"), {record.key()}).isValid()) {
        // Written anew elsewhere (a new recipe of its title replaces the row): the recipe goes
        // by its title everywhere, so that row is the one the window edits. With none it is gone.
        const QVariant id = cn.Scalar(QStringLiteral("SELECT [ID] FROM Recipie WHERE [Title] = ? ORDER BY [ID] LIMIT 1"),
                                      {row.title});
        record = LoadedRecord(kTable, QStringLiteral("ID"), id, record.values());
    }
    static const LoadedRecord::Subject subject = [] {
        LoadedRecord::Subject s;
        s.kind = QStringLiteral("recipe");
        s.fieldNames = {{QStringLiteral("Course"), QStringLiteral("Course")},
                        {QStringLiteral("Style"), QStringLiteral("Styles")},
                        {QStringLiteral("PrepTime"), QStringLiteral("Prep")},
                        {QStringLiteral("Servings"), QStringLiteral("Serves")},
                        {QStringLiteral("Instructions"), QStringLiteral("Directions")},
                        {kImageFile, QStringLiteral("Picture")}};
        for (int n = 1; n <= modIngredient::StoredLines; ++n)
            s.fieldNames.insert(modIngredient::FieldName(n), QStringLiteral("Ingredient %1").arg(n));
        s.join = joinIngredients;
        return s;
    }();
    bool storedAnew = false;
    QVariantMap stored = edited;
    if (stored.contains(QStringLiteral("Style")))
        stored.insert(QStringLiteral("Style"), storedStyle(cn, stored.value(QStringLiteral("Style")).toString()));
    const LoadedRecord::Result result =
        LoadedRecord::Save({{&record, stored, row.title}}, subject, {}, [&](const LoadedRecord::Edit&) {
            // Stored as a new recipe would be; one of the title stored since the question is
            // replaced, as a new recipe replaces it.
            ReplaceRow(cn, row.title, row, currentCookbook, newImageFile);
            storedAnew = true;
        });
    if (result == LoadedRecord::Cancelled) return EditSaved::Cancelled;
    return storedAnew ? EditSaved::StoredAnew : EditSaved::Saved;
}

QStringList StylePieces(const QString& styles) { return modStyle::Names(styles); }

namespace {
QStringList columnOf(const QString& sql, const QString& column) {
    ado::Recordset rs;
    rs.Open(sql, modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList values;
    for (; !rs.isEOF(); rs.MoveNext()) values.append(rs.TextOrEmpty(column));
    return values;
}
}  // namespace

QStringList ItemNames() {
    return columnOf(QStringLiteral("SELECT [Item] FROM Nutrition ORDER BY [Item]"), QStringLiteral("Item"));
}

QStringList UnitAbbreviations() {
    return columnOf(QStringLiteral("SELECT [Abbreviation] FROM Abbreviation"), QStringLiteral("Abbreviation"));
}

QString ConverterUnitFor(const QString& measure) {
    ado::Connection& cn = modConnection::cn();
    if (cn.Scalar(QStringLiteral("SELECT [ID] FROM Conversion WHERE [RowDescription] = ?"), {measure}).isValid())
        return measure;
    ado::Recordset size;
    size.Open(QStringLiteral("SELECT [Name] FROM ItemSize WHERE [Abbreviation] = ?"), cn, ado::adOpenForwardOnly,
              ado::adLockReadOnly, -1, {measure});
    return size.isEOF() ? QString() : size.TextOrEmpty(QStringLiteral("Name"));
}

}  // namespace RecipeEntry
