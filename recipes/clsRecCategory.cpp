/*
 * Keeps the category table, the comma-separated Style text of the recipes and the recipe tree in
 * step with one another. Adding stores the staged name and then makes its tree node. Renaming and
 * removing change the category row first and then, in the same transaction, the recipes that name
 * it: a LIKE query picks the candidates, a text function works out each new Style, and the ones
 * that differ are written back by ID. Removing touches the tree only after its transaction has
 * ended; renaming leaves the tree to its caller.
 */
#include "clsRecCategory.h"

#include "modRecipeTree.h"
#include "modStyle.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "core/modConnection.h"
#include "core/StoredName.h"
#include "core/modVerify.h"
#include "platform/data/namecolumns.h"

clsRecCategory::clsRecCategory() : RecordClass(QStringLiteral("RecipieCategory")) {
    // The one field declared here, so a name is all that an insert of staged values has to supply.
    Declare(QStringLiteral("Name"), QString());
}

QString clsRecCategory::Name() const { return FieldTextOrEmpty(QStringLiteral("Name")); }

// Staging does not change what Name() returns, which is read from the recordset; WriteNew takes
// the value back through Staged.
void clsRecCategory::setName(const QString& value) { Stage(QStringLiteral("Name"), value); }

void clsRecCategory::OpenAll(bool byName) {
    OpenDB(byName ? QStringLiteral("SELECT * FROM RecipieCategory ORDER BY [Name]") : QStringLiteral("SELECT * FROM RecipieCategory"),
           ado::adOpenStatic, ado::adLockReadOnly);
}

QStringList clsRecCategory::AllNames() {
    // A local object with its own recordset, so listing the names moves no other object's current
    // row.
    clsRecCategory categories;
    categories.OpenAll();
    QStringList names;
    for (; !categories.dbEOF(); categories.MoveNext()) names.append(categories.Name());
    categories.CloseDB();
    return names;
}

long long clsRecCategory::CountRecipesFiledUnder(const QString& name) {
    // The match is on text, not on entries: counting "Soups" includes a recipe filed only under
    // "Cold Soups", so the result can exceed the number of recipes that have the category as an
    // entry. The escape clause belongs to the pattern ContainsPattern builds; keep the two
    // together.
    return modConnection::cnDatabase()
        .Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE [Style] LIKE ?") + modStyle::LikeEscapeClause,
                {modStyle::ContainsPattern(name)})
        .toLongLong();
}

// Unlike Exists, this shows no error box, so it suits callers that handle the failure themselves.
bool clsRecCategory::IsListed(const QString& name) {
    return modConnection::cn()
        .Scalar(QStringLiteral("SELECT [Name] FROM RecipieCategory WHERE [Name] = ?"), {name})
        .isValid();
}

void clsRecCategory::AddName(const QString& name) {
    // a recipe category the user adds
    modConnection::cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO RecipieCategory ([Name]) VALUES (?)"),
                                {modVerify::StoredName(name)});
}

bool clsRecCategory::Exists(const QString& name) {
    try {
        return modConnection::cnDatabase()
            .Scalar(QStringLiteral("SELECT 1 FROM RecipieCategory WHERE [Name] = ? LIMIT 1"), {name})
            .isValid();
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        // False therefore also stands for a lookup that failed, not just for a name that is free.
        return false;
    }
}

bool clsRecCategory::WriteNew() {
    // The staged name as it is stored: trimmed, never blanks alone.
    if (!ErrorReport::Run(QStringLiteral("RecCategory.WriteNew"), false, [&]() -> bool {
            // Staged again in its stored form, so that the inserted row and the tree node below
            // get the same text.
            setName(modVerify::StoredName(vb::TextOrEmpty(Staged(QStringLiteral("Name")))));
            return true;
        }))
        return false;
    // Leaves before the tree is touched, so no node appears for a row that was not stored.
    if (!InsertStaged(ado::Write::New, QStringLiteral("RecCategory.WriteNew"))) return false;
    try {
        modRecipeTree::AddCategoryNode(Staged(QStringLiteral("Name")).toString());
    } catch (const std::exception& e) {
        // The row is stored; only its node is missing until the tree is next loaded.
        ErrorReport::Show(e, QStringLiteral("RecCategory.WriteNew"));
    }
    return true;
}

bool clsRecCategory::Rename(const QString& oldName, const QString& typedName) {
    ado::Connection& cn = modConnection::cnDatabase();
    return ErrorReport::Run(QStringLiteral("RecCategory.Rename"), false, [&]() -> bool {
        // Worked out before the transaction begins, so a name that is refused here has changed
        // nothing.
        const QString newName = modVerify::StoredName(typedName);
        ado::InTransaction(cn, [&] {
            // the category renamed, where name = old
            cn.Execute(ado::Write::Rename, QStringLiteral("UPDATE RecipieCategory SET [Name] = ? WHERE [Name] = ?"), {newName, oldName});
            // courses naming the renamed category
            cn.Execute(ado::Write::Cascade, QStringLiteral("UPDATE Course SET [Category] = ? WHERE [Category] = ? AND NOT EXISTS "
                                      "(SELECT 1 FROM Course WHERE [Category] = ?)"),
                       {newName, oldName, newName});
            // courses naming the renamed category
            cn.Execute(ado::Write::Cascade, QStringLiteral("DELETE FROM Course WHERE [Category] = ?"), {oldName});
            // The recipes filed under the old name are filed under the new one.
            QVector<std::pair<QVariant, QString>> rewrites;
            {
                // Read to the end and gone out of scope before the first update, so that no
                // Recipie row is changed while the query is still walking the table.
                ado::Recordset rs;
                // Only a wide first filter, which also finds the name inside a longer one;
                // StyleRenamed then decides by whole entries. Both start from TypedName(oldName),
                // so they look for the same text.
                rs.Open(QStringLiteral("SELECT [ID], [Style] FROM Recipie WHERE [Style] LIKE ?") +
                            modStyle::LikeEscapeClause,
                        cn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                        {modStyle::ContainsPattern(modVerify::TypedName(oldName))});
                for (; !rs.isEOF(); rs.MoveNext()) {
                    const QString style = rs.TextOrEmpty(QStringLiteral("Style"));
                    const QString rewritten = StyleRenamed(style, oldName, newName);
                    // A recipe that merely contains the text, such as "Cold Soups" when "Soups" is
                    // renamed, comes back unchanged and is not written.
                    if (rewritten != style) rewrites.append({rs.Fields(QStringLiteral("ID")), rewritten});
                }
            }
            for (const auto& [id, style] : rewrites)
                // recipes filed under the renamed category
                cn.Execute(ado::Write::Cascade, QStringLiteral("UPDATE Recipie SET [Style] = ? WHERE [ID] = ?"), {style, id});
        });
        // Reached whenever the transaction ends without an error; the number of rows changed is
        // not looked at, whereas RemoveCategory treats a missing category as a failure.
        return true;
    });
}

// Renaming "Soups" to "Stews" in "Soups,Salads,Stews" gives "Stews,Salads": the first entry is
// replaced, "Salads" is kept, and the old "Stews" is dropped because the name has been placed
// already. The new name thus stands where the first of the two stood.
QString clsRecCategory::StyleRenamed(const QString& style, const QString& oldName, const QString& newName) {
    const QString from = vb::FoldAscii(modVerify::TypedName(oldName));
    const QString to = vb::FoldAscii(newName);
    // Two flags, because meeting the new name alone sets placed but is no rename.
    bool renamed = false, placed = false;
    QStringList entries;
    for (const QString& entry : modStyle::Names(style)) {
        const QString folded = vb::FoldAscii(entry);
        renamed = renamed || folded == from;
        if (folded == from || folded == to) {
            // Once: a recipe filed under both names is filed under the one left.
            if (!placed) entries << newName;
            placed = true;
        } else {
            entries << entry;
        }
    }
    // Without an entry of the old name the original text is returned, spacing and all, so the
    // caller's comparison sees no change.
    return renamed ? entries.join(QLatin1Char(',')) : style;
}

// Taking "Soups" out of "Soups, Salads, soups" builds "Salads," and, with the last comma cut,
// gives "Salads". If no entry is left the result is empty.
QString clsRecCategory::StyleWithout(const QString& style, const QString& name) {
    // Every entry that is the category by the name rule goes ("soups" and " SOUPS" with "Soups").
    const QString removed = ado::NameKey(name);
    QString result;
    for (const QString& entry : modStyle::Split(style)) {
        const QString trimmed = vb::Trim(entry);
        if (ado::NameKey(trimmed) != removed) result += trimmed + QLatin1Char(',');
    }
    // Each kept entry brought its own comma, which leaves one too many at the end.
    if (result.endsWith(QLatin1Char(','))) result.chop(1);
    return result;
}

bool clsRecCategory::RemoveCategory(const QString& name) {
    ado::Connection& cn = modConnection::cnDatabase();
    try {
        ado::InTransaction(cn, [&] {
            // Fetches one row's id, the lowest, so the delete below removes a single row even if
            // several match the name.
            const QVariant row = cn.Scalar(
                QStringLiteral("SELECT _rowid_ FROM RecipieCategory WHERE [Name] = ? ORDER BY _rowid_ LIMIT 1"), {name});
            // Thrown inside the transaction, before any change; the handler below shows it and the
            // result is false.
            if (!row.isValid())
                throw VbError::noCurrentRecord();
            // the recipe category the user removed
            cn.Execute(ado::Write::Delete, QStringLiteral("DELETE FROM RecipieCategory WHERE _rowid_ = ?"), {row});

            // Every recipe whose Style holds the name anywhere (letter case ignored) is written
            // again from its own entries.
            QVector<std::pair<QVariant, QString>> rewrites;
            {
                ado::Recordset rs;
                rs.Open(QStringLiteral("SELECT [ID], [Style] FROM Recipie WHERE [Style] LIKE ?") +
                            modStyle::LikeEscapeClause,
                        cn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {modStyle::ContainsPattern(name)});
                for (; !rs.isEOF(); rs.MoveNext()) {
                    const QString style = rs.TextOrEmpty(QStringLiteral("Style"));
                    const QString rewritten = StyleWithout(style, name);
                    // Entries come back trimmed, so "Cold Soups, Salads" is rewritten as "Cold
                    // Soups,Salads" even though removing "Soups" drops nothing from it.
                    if (rewritten != style) rewrites.append({rs.Fields(QStringLiteral("ID")), rewritten});
                }
            }
            for (const auto& [id, style] : rewrites)
                // recipes filed under the removed category
                cn.Execute(ado::Write::Cascade, QStringLiteral("UPDATE Recipie SET [Style] = ? WHERE [ID] = ?"), {style, id});
        });
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("RecCategory.RemoveCategory"));
        return false;
    }
    // The category is already gone from the tables here, so the default is true: a failing tree
    // step is reported but does not turn the removal into a failure.
    return ErrorReport::Run(QStringLiteral("RecCategory.RemoveCategory"), true, [&]() -> bool {
        modRecipeTree::RemoveCategoryNode(name);
        return true;
    });
}
