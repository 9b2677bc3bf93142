#pragma once
// What the recipe entry dialog does with a recipe, without the dialog: reading a stored
// recipe into the values its boxes show, formatting an ingredient row, building the row a
// save stores, storing a new recipe and saving an edit of a stored one.
//
// A save checks every value before it touches the table and writes inside one transaction, so
// a save that fails leaves the stored recipe as it was. An edit writes only what the user
// changed in the dialog, into the row it loaded, through LoadedRecord.
#include "core/LoadedRecord.h"
#include "platform/data/ado.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace RecipeEntry {

// The three courses a recipe can have, as stored in Course.
inline const QString Appetizer = QStringLiteral("Appetizer");
inline const QString MainCourse = QStringLiteral("Main Course");
inline const QString Desert = QStringLiteral("Desert");

// ---- what the dialog's boxes offer (each throws on a failure)
// The food items of the nutrient table, by name.
QStringList ItemNames();
// The measure abbreviations, in table order.
QStringList UnitAbbreviations();
// The unit the measure converter starts from for a typed measure: the measure itself when a
// conversion row carries it, else the size name it abbreviates, else "" (nothing knows it).
QString ConverterUnitFor(const QString& measure);

// ---- requests: "EDIT" followed at once by the title of the recipe to edit
bool IsEditRequest(const QString& request);
QString RequestTitle(const QString& request);
QString EditRequest(const QString& title);

// ---- one row of the ingredient list
struct IngredientRow {
    QString item;
    QString unit;
    QString quantity;  // as the list shows it: right-aligned in QuantityWidth characters
    QString prep;
    // The line as the table held it, for a row loaded and not changed since: a save writes it
    // back as it was, whatever it holds. Null for a row typed in the dialog.
    QString stored;
    bool operator==(const IngredientRow&) const = default;
};

constexpr int QuantityWidth = 7;
// Said when a quantity has no room in its column.
inline const QString QuantityTooLong = QStringLiteral("The quantity can be at most 7 characters long.");
// The quantity cell for a typed quantity: trimmed, blanks in front up to 7 characters. An
// empty quantity gives seven blanks for a new row and six blanks and "1" for an edited row.
// Nothing (no value) when the trimmed quantity is longer than the column.
std::optional<QString> FormatQuantity(const QString& typed, bool editedRow);

// A stored ingredient line as a list row: item = part 2, unit = part 1 ("ea" when empty),
// quantity = part 0 exactly as stored, prep = the rest of the line from part 3 on. A line with
// fewer than three parts (written by hand or by another program) keeps its whole text as the
// item. Nothing of the line is lost, so a save refuses what it cannot store back as it was.
IngredientRow RowFromLine(const QString& line);
// The stored line of a row: the line it was loaded from, else quantity, unit, item and prep
// joined by "%%".
QString LineFromRow(const IngredientRow& row);

// What makes two ingredient lines the same line, one perhaps changed, whatever their amount,
// measure or note: the item, as a name counts (blanks at its ends and letter case aside). A line
// of another form is known by all of it.
QString IngredientKey(const QString& line);

// A stored line as the ingredient list shows it, in one line: quantity, unit, item and prep as
// their columns show them, blanks around each left out ("1 cup pears").
QString ShownLine(const QString& line);

// What the user is told when row n (1-based, as the list shows it) cannot be stored as it is.
QString IngredientTooLong(int n);
QString IngredientHasSeparator(int n);
// Why row n cannot be stored: a part holds the "%%" between parts (or ends in a "%" that
// makes one with the next), so the line would not split back into the same parts; or the
// line is longer than its field. Nothing when it can be stored as it is, as a loaded line
// always can: the limits hold for what is typed.
std::optional<QString> IngredientProblem(const IngredientRow& row, int n);

// ---- loading a recipe for editing
struct LoadedRecipe {
    QString title;
    QString course;    // as stored; the dialog sets the matching option only for the three courses
    QString style;
    QString prepTime;
    QString serves;    // the first two characters of Servings
    QList<IngredientRow> ingredients;  // every non-empty line of Ingredient1..Ingredient20, in order, each with its stored line
    QString instructions;
    // The row as loaded, by its ID: the fields the dialog shows and the picture. Favorite,
    // CookbookName and TimesUsed are not the dialog's: an edit never writes them.
    LoadedRecord record;
};
// The first recipe of that title (letter case ignored), fields that hold no value read as
// empty texts; no value when there is none. Database errors are thrown.
std::optional<LoadedRecipe> LoadRecipe(ado::Connection& cn, const QString& title);

// ---- saving
// What the dialog holds when Add is pressed.
struct Entry {
    QString title;
    QString course;       // "" when no course option is set
    QString styles;       // the categories box
    QString styleCombo;   // the category combo's text
    QString prepTime;
    QString serves;
    QList<IngredientRow> ingredients;
    QString directions;
};

// The values of the new row, in the table's order.
struct RecipeRow {
    QString title;
    QString course;  // empty: not written
    QString style;
    QString prepTime;
    QString servings;
    QStringList ingredients;  // StoredLines entries; a null text is a field not written
    QString instructions;
};

// Longest title the table holds.
constexpr int MaxTitleLength = 100;
inline const QString TitleTooLong =
    QStringLiteral("The Title of a recipe cannot contain more than 100 characters");

// Servings as stored: the Serves text read as a number, that number without blanks, then
// " Servings". A text that is no number raises Type mismatch.
QString ServingsText(const QString& serves);
// The message for a Serves text that is no number (empty included), naming the field; none for
// a number.
std::optional<QString> ServesProblem(const QString& serves);
// Style: the categories text when it is not blank, else the combo's text, else "General".
QString StyleText(const QString& styles, const QString& styleCombo);
// Directions as stored: "None Given." when the box is empty.
QString InstructionsText(const QString& directions);
// The directions a save stores for a recipe loaded with stored, which the text box showed as
// shown (its line ends and no-break spaces turned into its own) and now holds as edited: the
// text the user did not change as it was stored, byte for byte, and what was typed in its place
// as the box gives it.
QString DirectionsToStore(const QString& stored, const QString& shown, const QString& edited);

// Checks everything and builds the row; throws VbError with the description the error
// report shows (a Serves text that is no number, a title or ingredient list the table has no
// room for, an ingredient row with an IngredientProblem). Touches no table.
RecipeRow BuildRow(const Entry& entry);
// The first IngredientProblem among the rows a save writes (rows with an item).
std::optional<QString> IngredientsProblem(const QList<IngredientRow>& rows);

// The unit of every row a save writes, trimmed, in row order, blanks left out: the save makes
// sure each is a known measure abbreviation.
QStringList UnitsWritten(const Entry& entry);

// Stores a new recipe, as the dialog's new mode saves it: inside one transaction the first row
// titled lookupTitle (when
// lookupTitle is not empty and such a row exists) is read and deleted, and the new row is
// inserted carrying over its Favorite, CookbookName (the open cookbook when empty or when
// there was none), TimesUsed (0 when empty or none) and ImageFile. newImageFile, when given,
// takes the place of the carried picture. Returns the new row's ID. Throws on a database
// error, after which the table is as it was.
long long SaveRow(ado::Connection& cn, const QString& lookupTitle, const RecipeRow& row,
                  const QString& currentCookbook, const std::optional<QString>& newImageFile = std::nullopt);

// ---- saving an edit
// What an edit of loaded writes: each field whose box the user changed, with the value the save
// stores; the picture when newImageFile is given. A box that still holds what it was loaded with
// writes nothing (Serves, the ingredient list, the directions and the categories, even where the
// stored text would read back in another form), nor does a course that none of the three
// options shows. The title is never written: an edited recipe keeps it.
QVariantMap EditedFields(const LoadedRecipe& loaded, const Entry& entry, const RecipeRow& row,
                         const std::optional<QString>& newImageFile = std::nullopt);

enum class EditSaved {
    Saved,       // the edited fields written into the loaded row
    StoredAnew,  // deleted elsewhere: stored as a new recipe, as the user agreed
    Cancelled,   // the user answered No: nothing written
};
// Saves an edit: the fields of edited, each only where the row still holds what was loaded
// (LoadedRecord::Save). A field changed elsewhere that the user left alone is kept; one changed
// in both places asks "Recipe Changed". The ingredient lines join as one list: each line is known by
// its ingredient (IngredientKey) wherever it stands; lines added in both places are all kept, and
// only a line changed in both places (or changed in one and removed in the other, or the same
// ingredient added differently in both) is asked about, named as the list shows it; the order is
// that of the place that reordered the lines; a recipe deleted elsewhere asks "Recipe Not Found", and
// Yes stores row as a new recipe (as SaveRow does with its title). A row written anew
// elsewhere under another ID (as a new recipe of the same title replaces one) is still the
// recipe: with no row of the loaded ID, the first row of row's title (the one the edit keeps) is
// it. Afterwards loaded.record holds the row as stored. The questions come before the write
// transaction; a database error is thrown.
EditSaved SaveEdit(LoadedRecipe& loaded, const QVariantMap& edited, const RecipeRow& row,
                   const QString& currentCookbook, const std::optional<QString>& newImageFile = std::nullopt);

// The category names of a categories text, trimmed, blanks left out, in order.
QStringList StylePieces(const QString& styles);

}  // namespace RecipeEntry
