/*
 * Looks up, adds and deletes unit abbreviations, and extracts the measures from the recipes'
 * ingredient fields. Remove and AddNew work on values staged through the setters, so those must be
 * called first; Exists and RemoveById take theirs as an argument. These four run inside
 * ErrorReport::Run, while the two static readers do not, so a failure there goes on to the caller.
 */
#include "nutrition/clsAbbreviations.h"

#include "core/modConnection.h"
#include "platform/data/errorreport.h"
#include "platform/windows/inputbox.h"
#include "platform/base/vb.h"

bool clsAbbreviations::Exists(const QString& abbreviation) {
    return ErrorReport::Run(QStringLiteral("Abbreviations.Exists"), false, [&] {
        // Selecting the constant 1 makes a valid result mean that a row exists, whatever its
        // columns hold.
        return modConnection::cn()
            .Scalar(QStringLiteral("SELECT 1 FROM Abbreviation WHERE [Abbreviation] = ? LIMIT 1"), {abbreviation})
            .isValid();
    });
}

bool clsAbbreviations::Remove() {
    return ErrorReport::Run(QStringLiteral("Abbreviations.Remove"), false, [&] {
        // The same abbreviation may stand in several rows. The lowest ID is found first and only
        // that row is deleted: of IDs 4 and 9, 4 goes and 9 stays.
        const QVariant id = modConnection::cn().Scalar(
            QStringLiteral("SELECT ID FROM Abbreviation WHERE [Abbreviation] = ? ORDER BY ID LIMIT 1"), {m_abbreviation});
        if (!id.isValid()) return false;
        // the abbreviation the user deleted
        return modConnection::cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM Abbreviation WHERE ID = ?"), {id}) > 0;
    });
}

bool clsAbbreviations::RemoveById(long long id) {
    return ErrorReport::Run(QStringLiteral("Abbreviations.Remove"), false, [&] {
        // the abbreviation the user deleted
        return modConnection::cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM Abbreviation WHERE ID = ?"), {id}) > 0;
    });
}

void clsAbbreviations::AddNew() {
    ErrorReport::Run(QStringLiteral("Abbreviations.AddNew"), [&] {
        // A staged description is used without asking. It stays staged after the insert, so an
        // object reused for another abbreviation needs its description set again, or emptied to
        // bring up the question.
        if (m_description.isEmpty()) {
            m_description = InputBox(
                QStringLiteral("What Decription would you like to use for ") + m_abbreviation + QStringLiteral("?"),
                QStringLiteral("Add Description"));
            if (m_description.isEmpty()) {
                m_abbreviation.clear();
                return;
            }
        }
        // a unit abbreviation added
        modConnection::cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Abbreviation (Abbreviation, Description) VALUES (?, ?)"),
                                    {m_abbreviation, m_description});
    });
}

QVector<clsAbbreviations::Row> clsAbbreviations::AllRows() {
    QVector<Row> rows;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Abbreviation"), modConnection::cn(), ado::adOpenKeyset, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext())
        rows.append({rs.Long(QStringLiteral("ID")), rs.TextOrEmpty(QStringLiteral("Abbreviation")),
                     rs.TextOrEmpty(QStringLiteral("Description"))});
    return rows;
}

void clsAbbreviations::ForEachRecipeMeasures(const std::function<bool(const QStringList&)>& visit) {
    // Recipes keep twenty ingredient fields.
    QStringList fields;
    for (int n = 1; n <= 20; ++n) fields << QStringLiteral("Ingredient%1").arg(n);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM Recipie"),
            modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    // One list serves all recipes and is cleared for each, so visit must copy what it wants to
    // keep.
    QStringList measures;
    for (; !rs.isEOF(); rs.MoveNext()) {
        measures.clear();
        for (int i = 0; i < fields.size(); ++i) {
            // Fields are read by position, which works because the SELECT lists them in the order
            // of fields.
            const QString field = vb::TextOrEmpty(rs.Fields(i));
            if (field.isEmpty()) continue;
            // "2%%cups%%flour" has three parts and gives "cups"; "2%%cups" has only two and is
            // skipped.
            const QStringList parts = field.split(QStringLiteral("%%"));
            if (parts.size() < 3) continue;
            const QString measure = vb::Trim(parts.at(1));
            if (!measure.isEmpty()) measures << measure;
        }
        // A recipe without measures is still handed over, as an empty list.
        if (!visit(measures)) break;
    }
}
