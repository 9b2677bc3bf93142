/*
 * Maintains the shopping categories and the item sizes, and guesses a category for an item from
 * the products already stored. Renaming or removing a category changes its own row first and goes
 * on to the products only if a row was hit, both in one transaction. The guess may hand its
 * candidates to a callback that is installed once for the whole program. Sizes use no record
 * class: their statements go straight to the shared connection.
 */
#include "clsItemCategory.h"

#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/StoredName.h"
#include "core/modVerify.h"
#include "platform/data/errorreport.h"
#include "platform/windows/inputbox.h"
#include "platform/windows/msgbox.h"

namespace {

using modConnection::cn;

QString label(const char* operation) { return QStringLiteral("ItemCategory.") + QLatin1String(operation); }

// The one callback shared by SetMultiCategoryPrompt and SuggestItemCategory. As a static inside a
// function it is built on first use, so it can be installed at any point of the startup; until
// then it is empty and tests as false.
clsItemCategory::MultiCategoryPrompt& prompt() {
    static clsItemCategory::MultiCategoryPrompt p;
    return p;
}

// The categories of the products a query found, in the order found.
QStringList categoriesOf(ado::Recordset& rs) {
    QStringList categories;
    // Rewinds first, so the list is complete wherever the recordset stood. Each product adds an
    // entry: two products in Dairy and one in Drinks give Dairy twice.
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) categories << rs.TextOrEmpty(QStringLiteral("Category"));
    return categories;
}

}  // namespace

clsItemCategory::clsItemCategory() : RecordClass(QStringLiteral("ItemCategory")) {}
clsItemCategory::~clsItemCategory() = default;

QString clsItemCategory::Name() const { return FieldText(QStringLiteral("Name")); }
qint64 clsItemCategory::ItemID() const { return FieldLong(QStringLiteral("ID")); }

void clsItemCategory::SetMultiCategoryPrompt(MultiCategoryPrompt p) { prompt() = std::move(p); }

void clsItemCategory::OpenAll() {
    // Only the name is selected, so ItemID has no ID column to read from this recordset.
    OpenDB(QStringLiteral("SELECT [Name] FROM ItemCategory ORDER BY [Name]"), ado::adOpenForwardOnly,
           ado::adLockReadOnly);
}

bool clsItemCategory::Exists(const QString& name) {
    return ErrorReport::Run(label("Exists"), false, [&]() -> bool {
        return cn().Scalar(QStringLiteral("SELECT 1 FROM ItemCategory WHERE [Name] = ? LIMIT 1"), {name}).isValid();
    });
}

qint64 clsItemCategory::WriteNew(const QString& name) {
    // an item category the user adds
    cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO ItemCategory ([Name]) VALUES (?)"), {modVerify::StoredName(name)});
    // Must follow the insert directly: another insert on this connection would change the ID it
    // gives.
    return cn().LastInsertId();
}

// Tries the exact name, then names containing it. For "Milk" with "Oat Milk" as the only match,
// the category of "Oat Milk" comes back. With "Oat Milk" and "Milk Chocolate" there are two
// matches, so the result is empty and the picker may open. Two products both named exactly "Milk"
// also end there, since the second search finds them again.
QString clsItemCategory::SuggestItemCategory(const QString& itemName) {
    return ErrorReport::Run(label("SuggestItemCategory"), QString(), [&]() -> QString {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [Name],[Category] FROM Product WHERE [Name] = ?"), cn(), ado::adOpenKeyset,
                ado::adLockReadOnly, -1, {itemName});
        if (rs.RecordCount() == 1) return rs.TextOrEmpty(QStringLiteral("Category"));
        ado::Recordset containing;
        // LikeLiteral escapes the wildcards in the item name with the backslash that the ESCAPE
        // clause names, so "%" typed in a name matches only itself; the percent signs added around
        // it are the real wildcards.
        containing.Open(QStringLiteral("SELECT [Name],[Category] FROM Product WHERE [Name] LIKE ? ESCAPE '\\'"), cn(),
                        ado::adOpenKeyset, ado::adLockReadOnly, -1,
                        {QStringLiteral("%") + modVerify::LikeLiteral(itemName) + QStringLiteral("%")});
        const long found = containing.RecordCount();
        if (found == 1) return containing.TextOrEmpty(QStringLiteral("Category"));
        // The callback returns nothing, so the result is empty whether or not it was shown. It
        // needs both the user's setting and an installed callback.
        if (found >= 2 && modGlobals::Registry().PromptOnMultiCategory() && prompt())
            prompt()(itemName, categoriesOf(containing));
        return QString();
    });
}

bool clsItemCategory::RemoveCategory(const QString& name) {
    return ErrorReport::Run(label("RemoveCategory"), false, [&]() -> bool {
        bool removed = false;
        ado::InTransaction(cn(), [&] {
            // the item category the user removed, where it still has that name
            removed = cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM ItemCategory WHERE [Name] = ?"), {name}) > 0;
            // Renamed or deleted elsewhere meanwhile: its products are that change's.
            if (!removed) return;
            // products of the removed category
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Product SET [Category] = 'None' WHERE [Category] = ?"), {name});
        });
        return removed;
    });
}

bool clsItemCategory::RenameCategory(const QString& oldName, const QString& typedName) {
    return ErrorReport::Run(label("RenameCategory"), false, [&]() -> bool {
        // Cleaned once, before both updates, so that the category row and its products receive the
        // same text; products refer to a category by that text alone.
        const QString newName = modVerify::StoredName(typedName);
        bool renamed = false;
        ado::InTransaction(cn(), [&] {
            // the category renamed, where name = old
            renamed = cn().Execute(ado::Write::Rename, QStringLiteral("UPDATE ItemCategory SET [Name] = ? WHERE [Name] = ?"),
                                   {newName, oldName}) > 0;
            // Renamed or deleted elsewhere meanwhile: its products are that change's.
            if (!renamed) return;
            // products naming the renamed category
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Product SET [Category] = ? WHERE [Category] = ?"), {newName, oldName});
        });
        return renamed;
    });
}

int clsItemCategory::ItemCount(const QString& name) {
    return ErrorReport::Run(label("ItemCount"), 0, [&]() -> int {
        // With an empty name the class recordset must be open on a row, because Name reads the
        // current one.
        const QString category = name.isEmpty() ? Name() : name;
        return cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM Product WHERE [Category] = ?"), {category}).toInt();
    });
}

// ---- clsSize

bool clsSize::Exists(const QString& name) {
    try {
        return cn().Scalar(QStringLiteral("SELECT 1 FROM ItemSize WHERE [Name] = ? LIMIT 1"), {name}).isValid();
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        return false;
    }
}

bool clsSize::AbbreviationExists(const QString& abbreviation) {
    // An empty abbreviation never counts as used, so several sizes may go without one.
    if (abbreviation.isEmpty()) return false;
    return cn().Scalar(QStringLiteral("SELECT 1 FROM ItemSize WHERE [Abbreviation] = ? LIMIT 1"), {abbreviation})
        .isValid();
}

// Settles the abbreviation, then inserts the size in any case. If "oz" is used and the user enters
// a free "ozs", "ozs" is stored. If the user enters "lb" and that is used too, abbreviation comes
// back as "lb" but the row is written without one; there is no second question.
void clsSize::WriteNew(const QString& name, QString& abbreviation) {
    try {
        QVariant stored;  // no abbreviation unless a free one is given
        if (!AbbreviationExists(abbreviation)) {
            stored = abbreviation.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(abbreviation);
        } else {
            // The answer goes into the program-wide MsgResult, replacing the answer of an earlier
            // box.
            modGlobals::MsgResult =
                MsgBox(QStringLiteral("The Abbreviation has already been used, would you like to select another?"),
                       vbQuestion + vbYesNo, QStringLiteral("Duplicate Abbreviation"));
            if (modGlobals::MsgResult == vbYes) {
                abbreviation = InputBox(QStringLiteral("Please enter the Abbreviation for ") + name +
                                            QStringLiteral(" that you would like to use"),
                                        QStringLiteral("Abbreviation"));
                if (!abbreviation.isEmpty() && !AbbreviationExists(abbreviation)) stored = abbreviation;
            }
        }
        // a size the user adds
        cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO ItemSize ([Name], [Abbreviation]) VALUES (?, ?)"), {name, stored});
    } catch (const std::exception& e) {
        // The failure ends here: it is shown to the user, and the caller receives no exception.
        ErrorReport::ShowShort(e);
    }
}
