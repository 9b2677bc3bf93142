/*
 * Turns rows of the Nutrition table into text, summed totals and hints about healthier items. The
 * getters work on the current row through Column or on staged members, and some also set the
 * shared heading. GetItemNutrition runs its own query instead: it adds matching rows into
 * whole-number totals and uses GetConversionFactor to bring a measure to grams. ItemAlternatives
 * takes reference amounts from one item, compares related rows with them by the user's
 * preferences, and on a Yes calls itself again in mode 2. Both catch standard exceptions
 * themselves, while GetConversionFactor throws to its caller.
 */
#include "nutrition/clsNutrition.h"

#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <array>

// Goes by the type of the value in the current row: null gives "", a double goes through vb::Str
// so that numbers read the same as in AmountText, and anything else uses Qt's own text.
QString clsNutrition::Column(const char* name) const {
    const QVariant v = FieldValue(QLatin1String(name));
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) return vb::Str(v.toDouble());
    return v.toString();
}

QString clsNutrition::Calories() {
    m_heading = QStringLiteral("Calories");
    return Column("Calories");
}

QString clsNutrition::CaloriesFromFat() {
    m_heading = QStringLiteral("Fat Calories");
    return m_caloriesFromFat;
}

QString clsNutrition::TotalFat() {
    m_heading = QStringLiteral("Total Fat");
    return m_totalFat;
}

// These names serve twice, as the fields read from the recordset and as the keys of
// ItemNutrition::totals, so spelling and case must stay as they are. "Carbohyrdates", for one, is
// also the column TotalCarbs reads.
const QStringList& clsNutrition::SummedColumns() {
    static const QStringList columns = {
        QStringLiteral("Calories"),      QStringLiteral("Cholesterol"), QStringLiteral("Dietary_fibre"),
        QStringLiteral("Niacin"),        QStringLiteral("Potassium"),   QStringLiteral("Protein"),
        QStringLiteral("Riboflavin"),    QStringLiteral("saturated_fat"), QStringLiteral("Sodium"),
        QStringLiteral("Thiamin"),       QStringLiteral("Carbohyrdates"), QStringLiteral("Vitamin_a"),
        QStringLiteral("vitamin_b12"),   QStringLiteral("Vitamin_B6"),  QStringLiteral("Vitamin_C"),
        QStringLiteral("Iron"),          QStringLiteral("Calcium")};
    return columns;
}

namespace {
// A stored amount as text: "" for an empty value, the plain number otherwise.
QString AmountText(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) return vb::Str(v.toDouble());
    return v.toString();
}
// An amount as the totals take it: "0" put in front (so "" is 0), rounded half to even.
int32_t WholeAmount(const QVariant& v) { return vb::CLng(QStringLiteral("0") + AmountText(v)); }
// Throws instead of wrapping round. The caller assigns the result only on return, so a total of
// 2147483647 plus 1 leaves that total at 2147483647.
int32_t AddChecked(int32_t total, int32_t amount) {
    int32_t sum = 0;
    if (__builtin_add_overflow(total, amount, &sum)) throw VbError(6, QStringLiteral("Overflow"));
    return sum;
}
}  // namespace

// Only the first two words of the measure and the second word of the description count. For "2
// cup" against "1 tbsp" the lookup is row "cup", column "tbsp"; a stored constant of 16 then gives
// 16 * 2 = 32.
double clsNutrition::GetConversionFactor(const QString& measure, const QString& description) {
    const QStringList measureWords = measure.split(QLatin1Char(' '));
    const QStringList descriptionWords = description.split(QLatin1Char(' '));
    // Both texts need a second word, since at(1) below must not run past the end of the list. An
    // empty description therefore throws here, before the database is asked.
    if (measureWords.size() < 2 || descriptionWords.size() < 2)
        throw VbError(9, QStringLiteral("Subscript out of range"));
    const QString rowUnit = measureWords.at(1);
    const double amount = vb::CDbl(measureWords.at(0));
    const QString columnUnit = descriptionWords.at(1);
    const QVariant constant = modConnection::cn().Scalar(
        QStringLiteral("SELECT ConversionConstant FROM Conversion WHERE RowDescription = ? AND ColumnDescription = ?"),
        {rowUnit, columnUnit});
    // An invalid value means the lookup found no row. The factor is then exactly 1, without the
    // measure's amount in it.
    if (!constant.isValid()) return 1.0;
    // Four decimals are kept: a constant of 0.33333 with an amount of 2 gives 0.66666, returned as
    // 0.6667.
    return vb::RoundHalfEven(constant.toDouble() * amount, 4);
}

clsNutrition::ItemNutrition clsNutrition::GetItemNutrition(QString& item, QString& measure,
                                                           NutritionKeywordResolver* resolver) {
    ItemNutrition result;
    // Every summed column gets its key up front, so callers find a 0 for each of them even when no
    // row is counted or the query fails.
    for (const QString& c : SummedColumns()) result.totals[c] = 0;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * From Nutrition WHERE [Item] LIKE ?"), modConnection::cn(), ado::adOpenKeyset,
                ado::adLockReadOnly, -1, {QStringLiteral("%") + item + QStringLiteral("%")});
        if (rs.RecordCount() == 0) {
            rs.Close();
            // The answer goes back through the reference, but no second search is made here. The
            // caller gets counted 0 and has to call again with the new item.
            if (resolver) item = resolver->AskNutritionKeyword(item);
            return result;
        }
        for (; !rs.isEOF(); rs.MoveNext()) {
            const QString name = rs.TextOrEmpty(QStringLiteral("Item"));
            const QString general = name.section(QLatin1Char(','), 0, 0);
            // The query matches anywhere in the name, this test only before the first comma. With
            // item "salt", "Butter, salted" comes back from the query but is skipped because
            // "Butter" does not hold it. If every row is skipped this way, counted stays 0 and the
            // resolver is not asked.
            if (!general.contains(item, Qt::CaseInsensitive)) continue;
            ++result.counted;
            // From the first counted row on a value that cannot be added is passed over.
            for (const QString& c : SummedColumns()) {
                // The try sits inside the column loop so that one unusable amount costs only its
                // own column; the row's other columns are still added.
                try {
                    result.totals[c] = AddChecked(result.totals[c], WholeAmount(rs.Fields(c)));
                } catch (const std::exception&) {
                }
            }
            // Without a measure only the nutrients are summed and gramWeight stays 0.
            if (measure.isEmpty()) continue;
            // A row whose measure cannot be converted adds no grams, yet it stays counted and its
            // nutrients stay in the totals.
            try {
                const QString first = rs.TextOrEmpty(QStringLiteral("Gram_Weight_1_Description"));
                // An exact match, case included, takes the stored weight as it is. Otherwise, with
                // "2 cup" asked, "1 tbsp" stored at 14 grams and a factor of 32, the row adds 448
                // grams.
                if (first == measure) {
                    result.gramWeight += rs.Fields(QStringLiteral("Gram_Weight_1")).toDouble();
                } else if (rs.TextOrEmpty(QStringLiteral("Gram_Weight_2_Description")) == measure) {
                    result.gramWeight += rs.Fields(QStringLiteral("Gram_Weight_2")).toDouble();
                } else {
                    // Neither household measure is the one asked for: scale the first by the
                    // conversion factor between the two.
                    result.gramWeight +=
                        GetConversionFactor(measure, first) * rs.Fields(QStringLiteral("Gram_Weight_1")).toDouble();
                }
            } catch (const std::exception&) {
            }
        }
        rs.Close();
    } catch (const std::exception& e) {
        // Once a row has been counted, an error ends the loop without a message and the sums
        // reached so far are returned.
        if (result.counted == 0) ErrorReport::ShowShort(e);
    }
    return result;
}

void clsNutrition::GetItemAlternatives(const QString& item, int mode) {
    ItemAlternatives(item, mode, AlternativesStyle::RecordClass);
}

// Mode 1 compares and asks, mode 2 shows the notice, and other modes show nothing. Both queries
// run before the mode is looked at, so an unknown item ends the call in any mode.
void clsNutrition::ItemAlternatives(const QString& item, int mode, AlternativesStyle style) {
    const bool label = style == AlternativesStyle::Label;
    try {
        ado::Connection& cn = modConnection::cn();
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Nutrition WHERE [Item] = ?"), cn, ado::adOpenKeyset,
                ado::adLockReadOnly, -1, {item});
        if (rs.RecordCount() == 0) return;
        struct Preference {
            const char* column;
            bool lower;
            bool wanted;
            const char* line;
            bool compared = false;  // the item itself has an amount here
            double reference = 0;
            bool earned = false;
        };
        clsRegistry& settings = modGlobals::Registry();
        std::array<Preference, 7> prefs = {{
            {"Calories", true, settings.LowerCalories(), "Lower Calories."},
            {"Sodium", true, settings.LowerSodium(), "Lower Sodium."},
            {"saturated_fat", true, settings.LowerFat(), "Lower Fat."},
            {"Cholesterol", true, settings.LowerCholesterol(), "Lower Cholesterol."},
            {"Calcium", false, settings.HigherCalcium(), "Higher Calcium."},
            {"Iron", false, settings.HigherIron(), "Higher Iron."},
            {"Vitamin_C", false, settings.HigherVitaminC(), "Higher Vitamin C."},
        }};
        for (Preference& p : prefs) {
            const QVariant v = rs.Fields(QLatin1String(p.column));
            // An item without an amount of its own is not compared in that column.
            p.compared = !v.isNull() && !AmountText(v).isEmpty();
            // The reference is a whole number, while the rows compared below keep their fractions.
            // An item with 2.5 gets the reference 2, so a row with 1.9 counts as lower and one
            // with 2.2 does not.
            if (p.compared) p.reference = WholeAmount(v);
        }
        rs.Close();

        const QString general = item.section(QLatin1Char(','), 0, 0);
        rs.Open(QStringLiteral("SELECT * FROM Nutrition WHERE [Item] LIKE ?"), cn, ado::adOpenKeyset,
                ado::adLockReadOnly, -1, {QStringLiteral("%") + general + QStringLiteral("%")});
        if (rs.RecordCount() == 0) return;
        // This stands before the mode tests, so in the RecordClass style it ends mode 2 calls as
        // well as mode 1 calls.
        if (!label && rs.TextOrEmpty(QStringLiteral("Item")) == item) return;

        if (mode == 2) {
            if (label)
                MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
            else
                MsgBox(QStringLiteral("Coming Soon!"), vbOKOnly);
            return;
        }
        if (mode != 1) return;

        QString message = QString::number(rs.RecordCount()) + QStringLiteral(" alternative item(s) were found for ") +
                          item + QStringLiteral(" that have : ") + QLatin1Char('\n');
        const QString bullet = label ? QStringLiteral("- ") : QStringLiteral(" \u2022 ");
        for (; !rs.isEOF(); rs.MoveNext()) {
            for (Preference& p : prefs) {
                // Each preference gives at most one line, from the first row that beats the item.
                // With a reference of 200 calories, a row with 150 adds the line and a later one
                // with 120 adds nothing. Lines thus follow the order in which rows earn them, not
                // the order of prefs.
                if (!p.wanted || !p.compared || p.earned) continue;
                const QVariant v = rs.Fields(QLatin1String(p.column));
                if (v.isNull() || AmountText(v).isEmpty()) continue;
                const double value = vb::CDbl(AmountText(v));
                // Both comparisons are strict, so an equal amount earns no line.
                if (p.lower ? value < p.reference : value > p.reference) {
                    message += bullet + QLatin1String(p.line) + QLatin1Char('\n');
                    p.earned = true;
                }
            }
        }
        // Closed before the question, so the recordset is not held open while the user decides.
        rs.Close();
        message += QLatin1Char('\n') + QStringLiteral("Do you want to choose from these items?");
        modGlobals::MsgResult =
            MsgBox(message, vbQuestion | vbYesNo | vbDefaultButton1, QStringLiteral("Alternatives Found"));
        if (modGlobals::MsgResult == vbYes) ItemAlternatives(item, 2, style);
    } catch (const std::exception& e) {
        if (label)
            ErrorReport::Show(e, QStringLiteral("frmNutritionLabel.GetItemAlternatives"));
        else
            ErrorReport::ShowShort(e);
    }
}
