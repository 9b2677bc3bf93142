/*
 * Tests the path of a recipe between the entry dialog and the Recipie table, in both directions.
 * The first tests take the pure text steps one at a time: quantity, ingredient line, servings,
 * style and directions. Those steps then meet in BuildRow, whose result SaveRow or SaveEdit writes
 * and LoadRecipe reads back. The database tests look at the stored fields through storedRow
 * instead of LoadRecipe, so a mistake made alike in saving and loading still shows. The largest
 * test saves one recipe from two loaded copies and checks how the ingredient lists are joined.
 */
#include "platform/data/ado.h"
#include "platform/base/vberror.h"
#include "recipes/RecipeEntry.h"
#include "platform/windows/msgbox.h"
#include "tests/recipe_entry/joinedlines.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

using namespace RecipeEntry;

// QTest carries each data column through QMetaType, so IngredientRow must be declared here before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(RecipeEntry::IngredientRow)

namespace {
// Pads expected quantity cells, which are seven characters wide and right-aligned: blanks(6) + "2"
// is the cell for "2".
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The stored row of a title, field by field.
QVariantMap storedRow(ado::Connection& cn, const QString& title) {
    ado::Recordset rs;
    // The title is bound as a parameter, so the apostrophe in "Mom's Pie" needs no doubling here,
    // unlike in the INSERT texts below.
    rs.Open(QStringLiteral("SELECT * FROM Recipie WHERE Title = ?"), cn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
            {title});
    QVariantMap row;
    // A title without a row gives an empty map, in which every lookup yields an invalid QVariant.
    // That reads as null or as an empty string, just like an empty field, so a check for emptiness
    // alone does not prove that the row exists.
    if (rs.isEOF()) return row;
    // The keys are case-sensitive, so lookups must spell the column names as the recordset reports
    // them.
    for (int i = 0; i < rs.FieldCount(); ++i) row.insert(rs.FieldName(i), rs.Fields(i));
    return row;
}
// The comparison in SQL ignores letter case, which replaceCarriesOver relies on: it counts "Mom's
// Pie" after the row has been retitled "MOM'S PIE".
int rowCount(ado::Connection& cn, const QString& title) {
    return cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE Title = ?"), {title}).toInt();
}

// A valid entry that tests alter in the one respect they examine. It leaves the directions unset,
// and its rows have no stored text, so they count as typed rather than loaded.
Entry piesEntry() {
    Entry entry;
    entry.title = QStringLiteral("Mom's Pie");
    entry.course = Desert;
    entry.styles = QStringLiteral("Desert");
    entry.prepTime = QStringLiteral("30 mins.");
    entry.serves = QStringLiteral("4");
    // FormatQuantity returns an optional; dereferencing it is allowed here because both amounts
    // fit the seven characters.
    entry.ingredients = {IngredientRow{"sugar", "cup", *FormatQuantity("2", false), ""},
                         IngredientRow{"salt", "tsp", *FormatQuantity("1 1/2", false), "fine"}};
    return entry;
}

// An ingredient line as the entry dialog stores it, from its shown form "3 cup apples".
QString storedLine(const QString& shown) {
    // The first word is the amount, the second the measure and the rest the item, so "3 cup
    // apples" becomes six blanks and "3%%cup%%apples%%". The amount must be a single word: "1 1/2
    // cup milk" would take "1/2" as its measure. Fewer than two words would index past the list.
    const QStringList words = shown.split(QLatin1Char(' '));
    return LineFromRow({words.mid(2).join(QLatin1Char(' ')), words.at(1), *FormatQuantity(words.at(0), false), ""});
}
// The stored ingredient lines of a title as the list shows them, joined by "|".
QString shownLines(ado::Connection& cn, const QString& title) {
    const QVariantMap row = storedRow(cn, title);
    QStringList lines;
    // Walks the twenty ingredient fields in order and skips empty ones, so a gap between two lines
    // does not show in the result. A test that cares about gaps has to look at the fields
    // themselves.
    for (int n = 1; n <= 20; ++n) {
        const QString line = row.value(QStringLiteral("Ingredient%1").arg(n)).toString();
        if (!line.isEmpty()) lines << ShownLine(line);
    }
    return lines.join(QLatin1Char('|'));
}
// Saves an edit of loaded whose ingredient list the user left as lines ("3 cup apples|1 cup
// sugar"): a line as loaded keeps its row, any other is typed anew.
EditSaved saveLines(LoadedRecipe& loaded, const QString& lines) {
    Entry entry;
    entry.title = loaded.title;
    entry.course = loaded.course;
    entry.styles = loaded.style;
    entry.prepTime = loaded.prepTime;
    entry.serves = loaded.serves;
    entry.directions = loaded.instructions;
    // Empty parts are skipped so that an empty text means a recipe without ingredients, not one
    // with a blank row.
    for (const QString& shown : lines.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString line = storedLine(shown);
        IngredientRow row = RowFromLine(line);
        // Taking over the loaded row brings its stored text along, and that is what marks the line
        // as untouched. The match is on the whole stored line, so a changed amount makes it a
        // typed row.
        for (const IngredientRow& was : loaded.ingredients)
            if (was.stored == line) row = was;
        entry.ingredients << row;
    }
    const RecipeRow row = BuildRow(entry);
    return SaveEdit(loaded, EditedFields(loaded, entry, row), row, QStringLiteral("General"));
}
}  // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus _data first
// to fill its table. Each test that needs a database creates its own TestEnv, once per data row,
// and the row counts below depend on starting without leftovers.
class TestRecipeEntry : public QObject {
    Q_OBJECT
private slots:
    // The mark is the exact capitals "EDIT" with the title directly behind it, without a
    // separator. RequestTitle gives an empty title both for a bare "EDIT" and for text without the
    // mark, so only IsEditRequest tells the two apart.
    void requests() {
        QVERIFY(IsEditRequest("EDITMom's Pie"));
        QCOMPARE(RequestTitle("EDITMom's Pie"), QStringLiteral("Mom's Pie"));
        QCOMPARE(RequestTitle("EDIT"), QString());
        QVERIFY(!IsEditRequest(""));
        QVERIFY(!IsEditRequest("edit Pie"));
        QCOMPARE(RequestTitle("Pie"), QString());
        QCOMPARE(EditRequest("Pie"), QStringLiteral("EDITPie"));
    }

    // The text is trimmed first and measured afterwards: " 100 1/2 " has nine characters but fits
    // as seven. What is shorter is padded on the left. The edited flag matters only for a blank
    // amount, which stays blank in a new row and becomes 1 in an edited one.
    void quantity_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("cell");
        QTest::newRow("2") << "2" << false << true << blanks(6) + "2";
        QTest::newRow("mixed number") << "1 1/2" << false << true << "  1 1/2";
        QTest::newRow("trimmed first") << "  3  " << false << true << blanks(6) + "3";
        QTest::newRow("blank, new row") << "   " << false << true << blanks(7);
        QTest::newRow("blank, edited row") << "   " << true << true << blanks(6) + "1";
        QTest::newRow("exactly seven") << "12 3/16" << false << true << "12 3/16";
        // The empty cell is only a filler, since a refused amount has no result to compare.
        QTest::newRow("eight is refused") << "12 13/16" << false << false << "";
        QTest::newRow("seven after trimming") << " 100 1/2 " << true << true << "100 1/2";
    }
    void quantity() {
        QFETCH(QString, typed);
        QFETCH(bool, edited);
        QFETCH(bool, fits);
        QFETCH(QString, cell);
        const auto result = FormatQuantity(typed, edited);
        QCOMPARE(result.has_value(), fits);
        if (fits) QCOMPARE(*result, cell);
    }

    // A line reads amount, measure, item, note, with %% between them. An empty measure is read as
    // "ea", and a line of three parts has an empty note.
    void rowFromLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<IngredientRow>("row");
        QTest::newRow("entry dialog's own line") << blanks(6) + "2%%cup%%sugar%%" << IngredientRow{"sugar", "cup", blanks(6) + "2", ""};
        QTest::newRow("with a note") << "  1 1/2%%tsp%%salt%%fine" << IngredientRow{"salt", "tsp", "  1 1/2", "fine"};
        QTest::newRow("three parts, empty measure") << "3%%%%eggs" << IngredientRow{"eggs", "ea", "3", ""};
        // Only the first three separators split the line; whatever follows the third is the note,
        // further separators included.
        QTest::newRow("more than four parts") << "1%%c%%milk%%warm%%extra" << IngredientRow{"milk", "c", "1", "warm%%extra"};
        QTest::newRow("no separators") << "a pinch of salt" << IngredientRow{"a pinch of salt", "ea", "", ""};
        // With fewer than three parts the line is not taken apart at all: the whole text,
        // separator included, becomes the item and the amount stays empty.
        QTest::newRow("two parts") << "2%%cups" << IngredientRow{"2%%cups", "ea", "", ""};
    }
    void rowFromLine() {
        QFETCH(QString, line);
        QFETCH(IngredientRow, row);
        QCOMPARE(RowFromLine(line), row);
    }

    void lineFromRow() {
        // The separator before the note is written even when the note is empty, so the line ends
        // in %%.
        QCOMPARE(LineFromRow({"sugar", "cup", blanks(6) + "2", ""}), blanks(6) + "2%%cup%%sugar%%");
        QCOMPARE(LineFromRow({"salt", "tsp", "  1 1/2", "fine"}), QStringLiteral("  1 1/2%%tsp%%salt%%fine"));
        // Nothing is cut: a line too long for its field is refused instead.
        const QString line = LineFromRow({QString(50, 'i'), "cup", blanks(6) + "2", QString(60, 'n')});
        QCOMPARE(line, blanks(6) + "2%%cup%%" + QString(50, 'i') + "%%" + QString(60, 'n'));
    }

    // Rows a save can store, and the message for those it cannot; n is the row's place.
    void ingredientProblem_data() {
        QTest::addColumn<IngredientRow>("row");
        QTest::addColumn<QString>("problem");
        const QString q = blanks(6) + "2";  // 7 + "%%cup%%" 7 + "%%" 2: 16 around item and note
        QTest::newRow("ordinary") << IngredientRow{"sugar", "cup", q, "fine"} << "";
        // 16 + 40 + 44 is exactly 100, the longest line accepted; one more character in the note
        // tips the next row over.
        QTest::newRow("exactly 100") << IngredientRow{QString(40, 'i'), "cup", q, QString(44, 'n')} << "";
        QTest::newRow("101") << IngredientRow{QString(40, 'i'), "cup", q, QString(45, 'n')}
                             << "Ingredient line 7 is longer than 100 characters; please shorten it.";
        // The closing separator counts although the note is empty: 16 + 84 is again 100.
        QTest::newRow("100 without a note") << IngredientRow{QString(84, 'i'), "cup", q, ""} << "";
        QTest::newRow("long item alone") << IngredientRow{QString(85, 'i'), "cup", q, ""}
                                         << "Ingredient line 7 is longer than 100 characters; please shorten it.";
        const QString separator = "Ingredient line 7 may not contain %%.";
        QTest::newRow("%% in the quantity") << IngredientRow{"sugar", "cup", "    1%%", ""} << separator;
        QTest::newRow("%% in the measure") << IngredientRow{"sugar", "c%%p", q, ""} << separator;
        QTest::newRow("%% in the item") << IngredientRow{"salt%%pepper", "tsp", q, ""} << separator;
        QTest::newRow("%% in the note") << IngredientRow{"sugar", "cup", q, "fine%%sifted"} << separator;
        // Joined to the separator behind it, the item would give "cocoa 70%%%". Splitting at the
        // first %% would read back the item "cocoa 70" and the note "%", so a part other than the
        // note may not end in a percent sign.
        QTest::newRow("% ending the item, no note") << IngredientRow{"cocoa 70%", "g", q, ""} << separator;
        // Here the separator comes first in "%%%cup", so the split falls before the measure and
        // the percent sign stays with it.
        QTest::newRow("% starting a part") << IngredientRow{"sugar", "%cup", q, ""} << "";
        QTest::newRow("% inside a part") << IngredientRow{"milk 2% fat", "cup", q, "50% less"} << "";
        // Nothing follows the note, so a percent sign at its end cannot merge with a separator.
        QTest::newRow("% ending the note") << IngredientRow{"sugar", "cup", q, "reduce by 50%"} << "";
        // When both limits are broken, the message about the separator is the one given.
        QTest::newRow("%% and too long") << IngredientRow{QString(90, 'i'), "cup", q, "a%%b"} << separator;
    }
    void ingredientProblem() {
        QFETCH(IngredientRow, row);
        QFETCH(QString, problem);
        // An empty optional means the row can be stored. The 7 passed in is the place named in the
        // message.
        QCOMPARE(IngredientProblem(row, 7).value_or(QString()), problem);
        if (problem.isEmpty()) QCOMPARE(RowFromLine(LineFromRow(row)), row);  // reads back as typed
    }

    // A loaded line the user leaves alone is saved as it was, whatever it holds; the same row
    // typed in is held to the limits and written in the dialog's own form.
    void loadedLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("typedProblem");
        QTest::addColumn<QString>("typedLine");
        const QString longText = QString(120, 'w');
        // As stored the line has 12 + 120 = 132 characters. The loaded row passes regardless; the
        // same row typed anew is refused.
        QTest::newRow("imported line over 100") << "      2%%c%%" + longText
                                                << "Ingredient line 1 is longer than 100 characters; please shorten it."
                                                << "";
        // Typed again, the line gains the measure "ea" and the closing separator, but BuildRow
        // does not pad the amount: "3" stays one character.
        QTest::newRow("no measure") << "3%%%%eggs" << "" << "3%%ea%%eggs%%";
        QTest::newRow("bare imported text") << "%%%%Salt and pepper" << "" << "%%ea%%Salt and pepper%%";
        // The note is read as "warm%%extra", so as a typed row it contains the separator and is
        // refused.
        QTest::newRow("more than four parts") << "1%%c%%milk%%warm%%extra" << "Ingredient line 1 may not contain %%."
                                              << "";
        QTest::newRow("no separators") << "a pinch of salt" << "" << "%%ea%%a pinch of salt%%";
    }
    void loadedLines() {
        QFETCH(QString, line);
        QFETCH(QString, typedProblem);
        QFETCH(QString, typedLine);
        TestEnv env;
        // The line is bound as a parameter so that it reaches the field exactly as the data row
        // spells it.
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (Title, Servings, Ingredient1, Ingredient2) VALUES "
                                        "('Loaded', '4 Servings', ?, '1%%cup%%rice%%')"),
                         {line});
        const auto recipe = LoadRecipe(env.cn(), "Loaded");
        QVERIFY(recipe);
        Entry entry = piesEntry();
        entry.ingredients = recipe->ingredients;
        entry.serves = QStringLiteral("6");
        // Loaded rows must pass here even where their text breaks the limits, or a recipe with an
        // old long line could not be saved after a change elsewhere, such as the servings above.
        QVERIFY(!IngredientsProblem(entry.ingredients));
        const RecipeRow row = BuildRow(entry);
        QCOMPARE(row.ingredients[0], line);
        QCOMPARE(row.ingredients[1], QStringLiteral("1%%cup%%rice%%"));

        // The stored text alone exempts a row from the limits. Once it is cleared, the line is
        // judged and rebuilt from the other fields.
        entry.ingredients[0].stored = QString();  // the row as typed again into the boxes
        QCOMPARE(IngredientsProblem(entry.ingredients).value_or(QString()), typedProblem);
        if (typedProblem.isEmpty()) {
            QCOMPARE(BuildRow(entry).ingredients[0], typedLine);
        } else {
            try {
                // BuildRow makes the same check itself and throws with the same text, so a caller
                // that did not ask IngredientsProblem first still cannot get such a line into a
                // row.
                BuildRow(entry);
                QFAIL("a typed line past the limits was taken");
            } catch (const VbError& e) {
                QCOMPARE(e.description(), typedProblem);
            }
        }
    }

    // The directions a save stores: what the box showed and the user left alone goes back as
    // stored (CR LF, lone CR, no-break spaces, separators), what was typed as the box gives it.
    void directionsToStore_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("result");
        const QString nbsp(QChar(0x00A0));
        // In the box each CR LF shows as one line feed and each no-break space as a blank, so
        // stored and shown differ in length and positions in one cannot be used directly in the
        // other.
        const QString stored = "Mix" + nbsp + "well.\r\nBake 1" + nbsp + "hour.\r\n\r\nServe.";
        const QString shown = "Mix well.\nBake 1 hour.\n\nServe.";
        QTest::newRow("unchanged") << stored << shown << shown << stored;
        // Only the 1 that became a 2 is replaced; the no-break spaces and CR LF pairs before and
        // after it come from the stored text.
        QTest::newRow("word changed in the middle")
            << stored << shown << "Mix well.\nBake 2 hour.\n\nServe." << "Mix" + nbsp + "well.\r\nBake 2" + nbsp + "hour.\r\n\r\nServe.";
        // The typed line break stays a single line feed; it is not adapted to the CR LF of the
        // stored lines.
        QTest::newRow("line added at the end")
            << stored << shown << shown + "\nEnjoy." << stored + "\nEnjoy.";
        QTest::newRow("first word changed") << stored << shown << "Stir well.\nBake 1 hour.\n\nServe."
                                            << "Stir" + nbsp + "well.\r\nBake 1" + nbsp + "hour.\r\n\r\nServe.";
        // One character removed from the shown text takes away both characters of the stored CR
        // LF, and the typed blank stays an ordinary blank.
        QTest::newRow("line break removed") << stored << shown << "Mix well. Bake 1 hour.\n\nServe."
                                            << "Mix" + nbsp + "well. Bake 1" + nbsp + "hour.\r\n\r\nServe.";
        QTest::newRow("all deleted") << stored << shown << "" << "";
        // A lone CR, a paragraph separator and a line separator each show as one line feed, and
        // each comes back as itself.
        QTest::newRow("lone CR and separators")
            << QString("a\rb") + QChar(0x2029) + "c" + QChar(0x2028) + "d" << "a\nb\nc\nd" << "a\nb\nc\nd!"
            << QString("a\rb") + QChar(0x2029) + "c" + QChar(0x2028) + "d!";
        QTest::newRow("new recipe") << "" << "" << "Typed\nhere." << "Typed\nhere.";
        // The shown text does not correspond to the stored one, so there is nothing to map back to
        // and the edited text is taken whole.
        QTest::newRow("box not given the stored text") << "abc" << "xyz" << "xyz!" << "xyz!";
    }
    void directionsToStore() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, edited);
        QFETCH(QString, result);
        QCOMPARE(DirectionsToStore(stored, shown, edited), result);
    }

    void servings_data() {
        QTest::addColumn<QString>("serves");
        QTest::addColumn<QString>("stored");
        QTest::newRow("4") << "4" << "4 Servings";
        QTest::newRow("10") << "10" << "10 Servings";
        QTest::newRow("blanks around") << " 4 " << "4 Servings";
        // LoadRecipe gives "4 " for "4 Servings", as loadNullFields shows, so an unchanged value
        // must survive the round trip without gaining a second blank.
        QTest::newRow("as loaded from 4 Servings") << "4 " << "4 Servings";
        QTest::newRow("fraction") << "2.5" << "2.5 Servings";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no number") << "Serves 4-6" << "";
    }
    void servings() {
        QFETCH(QString, serves);
        QFETCH(QString, stored);
        // An empty expected text stands for a refusal: ServingsText throws a type mismatch for
        // empty input and for text that does not read as a number.
        if (stored.isEmpty()) {
            try {
                ServingsText(serves);
                QFAIL("no error");
            } catch (const VbError& e) {
                QCOMPARE(e.number(), VbError::TypeMismatch);
                QCOMPARE(e.description(), QStringLiteral("Type mismatch"));
            }
        } else {
            QCOMPARE(ServingsText(serves), stored);
        }
    }

    // The typed categories win if at least one remains after trimming, then the combo, and
    // "General" is the last resort.
    void style_data() {
        QTest::addColumn<QString>("styles");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("stored");
        QTest::newRow("categories as typed") << "Soup, Dinner" << "Pies" << "Soup, Dinner";
        QTest::newRow("blank categories, combo") << "  " << "Pies" << "Pies";
        QTest::newRow("nothing") << "" << "" << "General";
        // A category is a name: blanks at its ends are no part of it, and blanks alone are none,
        // so the recipe stands under the default category as with an empty Style.
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("combo of blanks") << "" << "   " << "General";
        QTest::newRow("combo of a tab and a non-breaking space") << "  " << "\t" + nbsp << "General";
        QTest::newRow("combo with a blank after it") << "" << "Dinner " << "Dinner";
        QTest::newRow("combo with a non-breaking space") << "" << nbsp + "Dinner" + nbsp << "Dinner";
        // The pieces are trimmed and joined again with a comma and a blank; tabs and no-break
        // spaces count as blanks too.
        QTest::newRow("categories with blanks at their ends") << " Soup ,\tDinner" + nbsp << "Pies" << "Soup, Dinner";
        // The commas separate nothing but blanks, so no category is left and the combo decides.
        QTest::newRow("categories of blanks between commas, combo") << " , \t," << "Pies" << "Pies";
        // No piece has blanks to lose, so the text is kept and the comma does not gain a blank.
        QTest::newRow("categories without blanks kept as typed") << "Soup,Dinner" << "" << "Soup,Dinner";
    }
    void style() {
        QFETCH(QString, styles);
        QFETCH(QString, combo);
        QFETCH(QString, stored);
        QCOMPARE(StyleText(styles, combo), stored);
    }

    void buildRow() {
        Entry entry = piesEntry();
        entry.ingredients.insert(1, IngredientRow{"", "cup", blanks(7), ""});  // writes nothing
        const RecipeRow row = BuildRow(entry);
        QCOMPARE(row.servings, QStringLiteral("4 Servings"));
        // The list has one element per ingredient field, however few rows the entry has.
        QCOMPARE(row.ingredients.size(), 20);
        QCOMPARE(row.ingredients[0], blanks(6) + "2%%cup%%sugar%%");
        // A row without an item leaves its own field null and the rows after it do not move up, so
        // salt lands in the third field.
        QVERIFY(row.ingredients[1].isNull());
        QCOMPARE(row.ingredients[2], QStringLiteral("  1 1/2%%tsp%%salt%%fine"));
        // Empty directions are stored as this text rather than as nothing.
        QCOMPARE(row.instructions, QStringLiteral("None Given."));
        // Parts that are empty after trimming are dropped, including the one behind the last
        // comma.
        QCOMPARE(StylePieces(" Soup, ,Dinner ,"), (QStringList{"Soup", "Dinner"}));
        QCOMPARE(StylePieces(QStringLiteral("\tSoup,") + QChar(0x00A0) + ",Dinner" + QChar(0x00A0)), (QStringList{"Soup", "Dinner"}));
        // The title as it is stored: without the blanks at its ends.
        entry.title = QStringLiteral(" \tPies") + QChar(0x00A0);
        QCOMPARE(BuildRow(entry).title, QStringLiteral("Pies"));
    }

    void buildRowRefuses_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("titleLength");
        QTest::addColumn<QString>("error");
        QTest::newRow("twenty rows fit") << 20 << 100 << "";
        QTest::newRow("twenty-one rows") << 21 << 10 << "A recipe holds at most 20 ingredients, this one has 21";
        QTest::newRow("title of 101") << 1 << 101 << "The Title of a recipe cannot contain more than 100 characters";
        QTest::newRow("long line") << 3 << 10 << "Ingredient line 2 is longer than 100 characters; please shorten it.";
        QTest::newRow("separator in a line") << 3 << 10 << "Ingredient line 3 may not contain %%.";
    }
    void buildRowRefuses() {
        QFETCH(int, rows);
        QFETCH(int, titleLength);
        QFETCH(QString, error);
        Entry entry = piesEntry();
        entry.title = QString(titleLength, 'T');
        entry.ingredients.clear();
        for (int i = 0; i < rows; ++i) entry.ingredients.append({QStringLiteral("item %1").arg(i), "g", "      1", ""});
        if (error.contains("longer")) entry.ingredients[1].prep = QString(90, 'n');
        if (error.contains("%%")) entry.ingredients[2].item = "salt%%pepper";
        try {
            const RecipeRow row = BuildRow(entry);
            // Reached only if BuildRow accepted the entry, so this fails a case that should have
            // been refused. It also guards the index 19 below, which checks the last of twenty
            // rows.
            QVERIFY(error.isEmpty());
            QCOMPARE(row.ingredients[19], QStringLiteral("      1%%g%%item 19%%"));
        } catch (const VbError& e) {
            QCOMPARE(e.description(), error);
        }
    }

    // A stored recipe comes back as the dialog shows it, whatever its fields hold.
    void load() {
        TestEnv env;
        // The filled fields 1, 3, 19 and 20 leave gaps on purpose: the loaded list closes up to
        // four rows and does not keep the field numbers.
        env.exec("INSERT INTO Recipie (Title, Course, Style, PrepTime, Servings, Ingredient1, Ingredient3, "
                 "Ingredient19, Ingredient20, Instructions) VALUES ('Mom''s Pie', 'Main Course', 'Pies, Dinner', "
                 "'1 Hour', '12 Servings', '      2%%cup%%sugar%%', '3%%%%eggs', '1%%tsp%%vanilla%%', "
                 "'1%%pinch%%salt%%fine', 'Bake~Cool')");
        const auto recipe = LoadRecipe(env.cn(), "mom's pie");
        QVERIFY(recipe);
        // The search used small letters; the loaded title has the spelling of the row.
        QCOMPARE(recipe->title, QStringLiteral("Mom's Pie"));
        QCOMPARE(recipe->course, QStringLiteral("Main Course"));
        QCOMPARE(recipe->style, QStringLiteral("Pies, Dinner"));
        QCOMPARE(recipe->prepTime, QStringLiteral("1 Hour"));
        QCOMPARE(recipe->serves, QStringLiteral("12"));
        // The fifth member keeps the line exactly as stored, so eggs show the measure "ea" while
        // their stored text still has none.
        QCOMPARE(recipe->ingredients,
                 (QList<IngredientRow>{{"sugar", "cup", blanks(6) + "2", "", blanks(6) + "2%%cup%%sugar%%"},
                                       {"eggs", "ea", "3", "", "3%%%%eggs"},
                                       {"vanilla", "tsp", "1", "", "1%%tsp%%vanilla%%"},
                                       {"salt", "pinch", "1", "fine", "1%%pinch%%salt%%fine"}}));
        QCOMPARE(recipe->instructions, QStringLiteral("Bake~Cool"));
        QVERIFY(!LoadRecipe(env.cn(), "Nobody's Pie"));
    }

    void loadNullFields() {
        TestEnv env;
        env.exec("INSERT INTO Recipie (Title, Servings) VALUES ('Imported', '4 Servings')");
        const auto recipe = LoadRecipe(env.cn(), "Imported");
        QVERIFY(recipe);
        // These are the first two characters of the stored text, hence the trailing blank; for "12
        // Servings" in the test above they are "12". ServingsText trims it away on saving.
        QCOMPARE(recipe->serves, QStringLiteral("4 "));
        QCOMPARE(recipe->style, QString());
        QCOMPARE(recipe->prepTime, QString());
        QCOMPARE(recipe->course, QString());
        QCOMPARE(recipe->instructions, QString());
        QVERIFY(recipe->ingredients.isEmpty());
    }

    void saveNew() {
        TestEnv env;
        const RecipeRow row = BuildRow(piesEntry());
        // No row has this title yet, so there is nothing to carry over: the favourite mark and the
        // use count start at 0 and the cookbook is the one passed in.
        SaveRow(env.cn(), "Mom's Pie", row, "Family");
        const QVariantMap stored = storedRow(env.cn(), "Mom's Pie");
        QCOMPARE(stored.value("Title").toString(), QStringLiteral("Mom's Pie"));
        QCOMPARE(stored.value("Course").toString(), QStringLiteral("Desert"));
        QCOMPARE(stored.value("Servings").toString(), QStringLiteral("4 Servings"));
        QCOMPARE(stored.value("Ingredient1").toString(), blanks(6) + "2%%cup%%sugar%%");
        QCOMPARE(stored.value("Ingredient2").toString(), QStringLiteral("  1 1/2%%tsp%%salt%%fine"));
        // An unused ingredient field is stored as NULL, not as an empty string.
        QVERIFY(stored.value("Ingredient3").isNull());
        QCOMPARE(stored.value("Favorite").toInt(), 0);
        QCOMPARE(stored.value("CookbookName").toString(), QStringLiteral("Family"));
        QCOMPARE(stored.value("TimesUsed").toInt(), 0);
        QCOMPARE(stored.value("ImageFile").toString(), QString());
    }

    // The replaced row's favourite mark, cookbook, use count and picture survive; its course
    // does not when none is given.
    void replaceCarriesOver_data() {
        // The old values are pasted into the INSERT as SQL, in the order Favorite, CookbookName,
        // TimesUsed, which allows NULL and an empty text to be told apart.
        QTest::addColumn<QString>("oldValues");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("favorite");
        QTest::addColumn<QString>("cookbook");
        QTest::addColumn<int>("timesUsed");
        QTest::newRow("all carried") << "1, 'Holidays', 7" << "General" << 1 << "Holidays" << 7;
        QTest::newRow("empty cookbook takes the open one") << "0, '', 3" << "Family" << 0 << "Family" << 3;
        // A missing use count, whether NULL or the empty text of the next row, is carried over as
        // 0.
        QTest::newRow("no use count") << "1, NULL, NULL" << "Family" << 1 << "Family" << 0;
        QTest::newRow("empty text use count") << "1, 'Holidays', ''" << "Family" << 1 << "Holidays" << 0;
    }
    void replaceCarriesOver() {
        QFETCH(QString, oldValues);
        QFETCH(QString, current);
        QFETCH(int, favorite);
        QFETCH(QString, cookbook);
        QFETCH(int, timesUsed);
        TestEnv env;
        env.exec("INSERT INTO Recipie (Title, Course, Favorite, CookbookName, TimesUsed, ImageFile) VALUES "
                 "('Mom''s Pie', 'Appetizer', " + oldValues + ", 'Images/pie.jpg')");
        env.exec("INSERT INTO Recipie (Title, CookbookName) VALUES ('Other', 'Keep')");
        Entry entry = piesEntry();
        entry.title = "MOM'S PIE";
        entry.course.clear();
        // The second argument finds the row to replace, while the title in the built row is the
        // one stored. Here both differ from the old title in letter case only.
        SaveRow(env.cn(), "mom's pie", BuildRow(entry), current);
        // One row proves that the old one was replaced, not joined by a second under the new
        // spelling.
        QCOMPARE(rowCount(env.cn(), "Mom's Pie"), 1);
        const QVariantMap stored = storedRow(env.cn(), "Mom's Pie");
        QCOMPARE(stored.value("Title").toString(), QStringLiteral("MOM'S PIE"));
        QVERIFY(stored.value("Course").isNull());
        QCOMPARE(stored.value("Favorite").toInt(), favorite);
        QCOMPARE(stored.value("CookbookName").toString(), cookbook);
        QCOMPARE(stored.value("TimesUsed").toInt(), timesUsed);
        QCOMPARE(stored.value("ImageFile").toString(), QStringLiteral("Images/pie.jpg"));
        QCOMPARE(storedRow(env.cn(), "Other").value("CookbookName").toString(), QStringLiteral("Keep"));
    }

    void newPictureReplacesCarried() {
        TestEnv env;
        env.exec("INSERT INTO Recipie (Title, ImageFile) VALUES ('Pie', 'old.jpg')");
        Entry entry = piesEntry();
        entry.title = "Pie";
        // A picture passed as the last argument takes precedence over the one in the replaced row.
        SaveRow(env.cn(), "Pie", BuildRow(entry), "General", QStringLiteral("new.jpg"));
        QCOMPARE(storedRow(env.cn(), "Pie").value("ImageFile").toString(), QStringLiteral("new.jpg"));
    }

    // Only the first of two rows with the title is replaced.
    void replaceFirstOfTwo() {
        TestEnv env;
        env.exec("INSERT INTO Recipie (Title, TimesUsed) VALUES ('Pie', 1)");
        env.exec("INSERT INTO Recipie (Title, TimesUsed) VALUES ('Pie', 2)");
        Entry entry = piesEntry();
        entry.title = "Pie";
        SaveRow(env.cn(), "Pie", BuildRow(entry), "General");
        QCOMPARE(rowCount(env.cn(), "Pie"), 2);
        // The replaced row passes its use count on to the new one, so the sum stays 1 + 2 = 3.
        QCOMPARE(env.cn().Scalar("SELECT SUM(TimesUsed) FROM Recipie WHERE Title = 'Pie'").toInt(), 3);
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Recipie WHERE Servings = '4 Servings'").toInt(), 1);
    }

    // Apple Pie (3 cup apples, 1 cup sugar, 1 cup pears, 2 cup plums) is opened in two windows;
    // one saves its lines ("theirs"), then the other ("mine"). A line is the same line wherever
    // it stands and whatever its amount: each pair of a removal, a reorder, a change and an
    // addition, in both orders, joins into the lines both meant, and the one question names the
    // line changed in both places as the list that saved first shows it.
    void joinsLinesChangedInTwoWindows_data() {
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("mine");
        QTest::addColumn<int>("answer");   // to the question, when one is asked
        QTest::addColumn<QString>("asked");  // what it names; empty: no question
        QTest::addColumn<QString>("joined");
        const QString apples = "3 cup apples", sugar = "1 cup sugar", pears = "1 cup pears", plums = "2 cup plums";
        auto lines = [](const QStringList& l) { return l.join(QLatin1Char('|')); };
        // Each pair both ways: first as named (a then b), then b saved first.
        auto both = [&](const char* name, const QStringList& a, const QStringList& b, const QStringList& joinedAB,
                        const QString& askedAB, const QStringList& joinedBA, const QString& askedBA) {
            QTest::addRow("%s", name) << lines(a) << lines(b) << int(vbYes) << askedAB << lines(joinedAB);
            QTest::addRow("%s, other order", name) << lines(b) << lines(a) << int(vbYes) << askedBA << lines(joinedBA);
        };
        const QStringList noSugar{apples, pears, plums}, noPlums{apples, sugar, pears},
            reversed{plums, pears, sugar, apples}, rotated{sugar, apples, plums, pears},
            pears3{apples, sugar, "3 cup pears", plums}, pears4{apples, sugar, "4 cup pears", plums},
            apples5{"5 cup apples", sugar, pears, plums}, salt{apples, sugar, pears, plums, "1 tsp salt"},
            butter{apples, "2 tbsp butter", sugar, pears, plums};
        both("two removals", noSugar, noPlums, {apples, pears}, "", {apples, pears}, "");
        both("the same removal", noSugar, noSugar, noSugar, "", noSugar, "");
        both("removal and a change after it", noSugar, pears4, {apples, "4 cup pears", plums}, "",
             {apples, "4 cup pears", plums}, "");
        // One window removed pears, the other changed their amount. Neither can be joined
        // silently, so the second save asks; the yes stores the change in the first order and the
        // removal in the second.
        both("removal and a change of that line", {apples, sugar, plums}, pears4, pears4, "Ingredient 3 is now empty",
             {apples, sugar, plums}, "Ingredient 3 is now \"4 cup pears\"");
        both("removal and a reorder", noSugar, reversed, {plums, pears, apples}, "", {plums, pears, apples}, "");
        both("removal and an addition", noSugar, salt, {apples, pears, plums, "1 tsp salt"}, "",
             {apples, pears, plums, "1 tsp salt"}, "");
        // Butter was added behind apples, which the other window removed, so it goes to the front,
        // where apples stood.
        both("removal of the line the addition follows", {sugar, pears, plums}, butter,
             {"2 tbsp butter", sugar, pears, plums}, "", {"2 tbsp butter", sugar, pears, plums}, "");
        both("reorder and a change", reversed, pears3, {plums, "3 cup pears", sugar, apples}, "",
             {plums, "3 cup pears", sugar, apples}, "");
        // No question is asked about order alone: the list saved last decides it.
        both("two reorders", reversed, rotated, rotated, "", reversed, "");
        // An added line stays behind the line it followed. Apples end up last in the reversed
        // list, and butter comes after them.
        both("reorder and an addition", reversed, butter, {plums, pears, sugar, apples, "2 tbsp butter"}, "",
             {plums, pears, sugar, apples, "2 tbsp butter"}, "");
        both("two changes of one line", pears3, pears4, pears4, "Ingredient 3 is now \"3 cup pears\"", pears3,
             "Ingredient 3 is now \"4 cup pears\"");
        both("the same change", pears3, pears3, pears3, "", pears3, "");
        both("changes of two lines", pears3, apples5, {"5 cup apples", sugar, "3 cup pears", plums}, "",
             {"5 cup apples", sugar, "3 cup pears", plums}, "");
        both("change and an addition", pears3, butter, {apples, "2 tbsp butter", sugar, "3 cup pears", plums}, "",
             {apples, "2 tbsp butter", sugar, "3 cup pears", plums}, "");
        both("two additions", salt, butter, {apples, "2 tbsp butter", sugar, pears, plums, "1 tsp salt"}, "",
             {apples, "2 tbsp butter", sugar, pears, plums, "1 tsp salt"}, "");
        both("the same addition", salt, salt, salt, "", salt, "");
        // Both windows added salt, with different amounts. As the item makes them the same line,
        // they count as one line changed twice and are not stored as two.
        both("one ingredient added differently", salt, {apples, sugar, pears, plums, "2 tsp salt"},
             {apples, sugar, pears, plums, "2 tsp salt"}, "Ingredient 5 is now \"1 tsp salt\"", salt,
             "Ingredient 5 is now \"2 tsp salt\"");
        // One window changed pears and removed sugar, the other changed pears and removed plums.
        both("two removals and a change in both", {apples, "3 cup pears", plums}, {apples, sugar, "4 cup pears"},
             {apples, "4 cup pears"}, "Ingredient 2 is now \"3 cup pears\"", {apples, "3 cup pears"},
             "Ingredient 3 is now \"4 cup pears\"");
        // The answer no cancels the whole save, so the lines of the first window remain.
        QTest::newRow("two changes of one line, no") << lines(pears3) << lines(pears4) << int(vbNo)
                                                     << "Ingredient 3 is now \"3 cup pears\"" << lines(pears3);
    }
    void joinsLinesChangedInTwoWindows() {
        QFETCH(QString, theirs);
        QFETCH(QString, mine);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(QString, joined);
        TestEnv env;
        env.exec("INSERT INTO Recipie (Title, Style, Servings, Ingredient1, Ingredient2, Ingredient3, Ingredient4) "
                 "VALUES ('Apple Pie', 'Pies', '4 Servings', '" + storedLine("3 cup apples") + "', '" +
                 storedLine("1 cup sugar") + "', '" + storedLine("1 cup pears") + "', '" + storedLine("2 cup plums") + "')");
        // Both copies are loaded before either is saved, so the second save starts from a state
        // the first has already changed.
        std::optional<LoadedRecipe> other = LoadRecipe(env.cn(), "Apple Pie"), here = LoadRecipe(env.cn(), "Apple Pie");
        QVERIFY(other && here);
        QCOMPARE(saveLines(*other, theirs), EditSaved::Saved);
        // The first save finds the row as it was loaded and so has nothing to ask.
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(shownLines(env.cn(), "Apple Pie"), theirs);
        // The answer has to be queued before the save that shows the question.
        if (!asked.isEmpty()) env.answer({answer});
        const EditSaved saved = saveLines(*here, mine);
        QCOMPARE(joinedlines::boxesShown(env), joinedlines::changedBoxes("Apple Pie", asked));
        QCOMPARE(saved, answer == vbNo && !asked.isEmpty() ? EditSaved::Cancelled : EditSaved::Saved);
        QCOMPARE(shownLines(env.cn(), "Apple Pie"), joined);
        // The lines stand one after the other from the first field, none doubled.
        const QVariantMap row = storedRow(env.cn(), "Apple Pie");
        const int count = int(joined.split(QLatin1Char('|')).size());
        // shownLines leaves out empty fields, so a gap would go unseen in the comparison above;
        // here each field up to the count must be filled and each later one empty.
        for (int n = 1; n <= 20; ++n)
            QCOMPARE(row.value(QStringLiteral("Ingredient%1").arg(n)).toString().isEmpty(), n > count);
    }

    // A line is known by its item, whatever its amount, measure, note, blanks or letter case; a
    // line of another form by all of it.
    void ingredientKey_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("amount and measure") << "      1%%cup%%pears%%" << "  1 1/2%%lb%%pears%%sliced" << true;
        QTest::newRow("letter case and blanks") << "1%%cup%%Pears%%" << "1%%cup%% pears %%" << true;
        QTest::newRow("other item") << "1%%cup%%pears%%" << "1%%cup%%pear%%" << false;
        QTest::newRow("a line of another form") << "a pinch of salt" << "A pinch of salt" << false;
        // RowFromLine gives both lines the item "salt", yet their keys differ: the key depends on
        // whether the line has the separated form, not on the item alone.
        QTest::newRow("such a line and an item of its text") << "salt" << "1%%ea%%salt%%" << false;
    }
    void ingredientKey() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(IngredientKey(a) == IngredientKey(b), same);
    }

    // A write that fails leaves the stored recipe exactly as it was.
    void failedWriteKeepsOldRow() {
        TestEnv env;
        env.exec("INSERT INTO Recipie (Title, Servings, Favorite, TimesUsed) VALUES ('Pie', '2 Servings', 1, 5)");
        // The trigger refuses only a new row with "4 Servings", the value piesEntry produces, so
        // the failure strikes while SaveRow is inserting the replacement.
        env.exec("CREATE TRIGGER refuse BEFORE INSERT ON Recipie WHEN NEW.Servings = '4 Servings' "
                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        Entry entry = piesEntry();
        entry.title = "Pie";
        bool failed = false;
        try {
            SaveRow(env.cn(), "Pie", BuildRow(entry), "General");
        } catch (const std::exception&) {
            failed = true;
        }
        QVERIFY(failed);
        // The failed save must also end its transaction, not only report the error; otherwise
        // later writes on this connection would fall into it.
        QVERIFY(!env.cn().inTransaction());
        QCOMPARE(rowCount(env.cn(), "Pie"), 1);
        const QVariantMap stored = storedRow(env.cn(), "Pie");
        QCOMPARE(stored.value("Servings").toString(), QStringLiteral("2 Servings"));
        QCOMPARE(stored.value("TimesUsed").toInt(), 5);
    }
};
// The moc file included next is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class would lack the meta-object through which Qt Test finds the slots.
PANTROVA_TEST(TestRecipeEntry)
#include "tst_recipeentry.moc"
