#include "clsGuestServed.h"

#include "core/modConnection.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"

using modConnection::cn;

clsGuestServed::clsGuestServed() : RecordClass(QStringLiteral("GuestServed")) {}
clsGuestServed::~clsGuestServed() = default;

QString clsGuestServed::GuestName() const { return FieldText(QStringLiteral("GuestName")); }
QString clsGuestServed::RecipeName() const { return FieldText(QStringLiteral("RecipeName")); }

bool clsGuestServed::dbDelete() {
    try {
        recordset().Delete();
    } catch (const std::exception&) {
    }
    return false;
}

bool clsGuestServed::WriteNew() {
    return ErrorReport::Run(QStringLiteral("GuestServed.WriteNew"), false, [&]() -> bool {
        // a guest served a recipe
        cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO GuestServed ([RecipeName],[GuestName]) VALUES (?,?)"),
                     {m_recipe, m_guest});
        return true;
    });
}

bool clsGuestServed::RecipeServed() {
    return ErrorReport::Run(QStringLiteral("GuestServed.MealServed"), false, [&]() -> bool {
        const QString r = vb::Trim(m_recipe);
        const QString g = vb::Trim(m_guest);
        // TRIM removes blanks only, as the staged names are trimmed here.
        const long long rows =
            cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GuestServed WHERE TRIM([RecipeName], ' ') = ? COLLATE NOCASE "
                                       "AND TRIM([GuestName], ' ') = ? COLLATE NOCASE"),
                        {r, g})
                .toLongLong();
        if (rows == 0) return false;
        const int answer = MsgBox(QStringLiteral("The Recipe, ") + r + QStringLiteral(", has already been served to ") +
                                      g + QStringLiteral(". Do you wish to continue?"),
                                  vbYesNo + vbInformation, QStringLiteral("Notice"));
        return answer == vbNo;
    });
}

bool clsGuestServed::RemoveRecipes(const QString& title) {
    return ErrorReport::Run(QStringLiteral("GuestServed.RemoveRecipes"), false, [&]() -> bool {
        // Matched as RecipeServed reads the rows: "Chili " is the recipe "Chili".
        cn().Execute(ado::Write::Cascade, QStringLiteral("DELETE FROM GuestServed WHERE TRIM([RecipeName], ' ') = ? COLLATE NOCASE"),
                     {vb::Trim(title)});
        return true;
    });
}

bool clsGuestServed::RenameRecipes(const QString& oldTitle, const QString& newTitle) {
    return ErrorReport::Run(QStringLiteral("GuestServed.RenameRecipes"), false, [&]() -> bool {
        // Compared as the column compares: stored names are kept trimmed, and the start-up
        // rename of a title stored with blanks ("Pancakes " told apart from "Pancakes") must not
        // take the other recipe's servings with it.
        // served rows naming a renamed recipe
        cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE GuestServed SET [RecipeName] = ? WHERE [RecipeName] = ?"),
                     {newTitle, oldTitle});
        return true;
    });
}
