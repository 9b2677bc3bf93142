#include "clsCookBook.h"
#include "platform/data/namecolumns.h"

#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/StoredName.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"

#include <optional>

clsCookBook::clsCookBook() : RecordClass(QStringLiteral("CookBook")) {
    // Read only: RemoveCookbook deletes a row by the name read here, where it still holds it.
    OpenDB(QStringLiteral("SELECT * FROM CookBook"), ado::adOpenStatic, ado::adLockReadOnly);
}

QString clsCookBook::Name() const { return FieldText(QStringLiteral("Name")); }
QVariant clsCookBook::Specialty() const { return FieldValue(QStringLiteral("Specialty")); }

// An open class recordset without rows: the first cookbook is not added yet, which is no
// failure. A closed recordset (after WriteNew) still fails when walked.
bool clsCookBook::isEmptyTable() const {
    const ado::Recordset& rs = recordset();
    return rs.isOpen() && rs.isBOF() && rs.isEOF();
}

bool clsCookBook::IsSpecialty(const QString& name) {
    return ErrorReport::Run(QStringLiteral("Cookbook.IsSpecialty"), false, [&]() -> bool {
        if (isEmptyTable()) return false;
        MoveFirst();
        for (; !dbEOF(); MoveNext()) {
            if (FieldTextOrEmpty(QStringLiteral("Name")) != name) continue;
            if (FieldTextOrEmpty(QStringLiteral("Specialty")) != NoSpecialty) return true;
        }
        return false;
    });
}

void clsCookBook::ReadSpecialties(QStringList& out) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Specialty] FROM CookBook"), modConnection::cnDatabase(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString specialty = rs.TextOrEmpty(QStringLiteral("Specialty"));
        if (!specialty.isEmpty() && !out.contains(specialty, Qt::CaseInsensitive)) out << specialty;
    }
}

bool clsCookBook::IsCookBook(const QString& name) {
    return ErrorReport::Run(QStringLiteral("Cookbook.IsCookBook"), false, [&]() -> bool {
        if (isEmptyTable()) return false;
        MoveFirst();
        for (; !dbEOF(); MoveNext())
            if (ado::SameName(FieldTextOrEmpty(QStringLiteral("Name")), name)) return true;
        return false;
    });
}

void clsCookBook::WriteNew(const QString& cookbookName, const QString& specialty) {
    ErrorReport::Run(QStringLiteral("Cookbook.WriteNew"), [&] {
        // a cookbook the user adds
        OpenDB(ado::Write::New, QStringLiteral("SELECT * FROM Cookbook WHERE 0"), ado::adOpenKeyset, ado::adLockOptimistic);
        ado::Recordset& rs = recordset();
        rs.AddNew();
        rs.SetField(QStringLiteral("Name"), modVerify::StoredName(cookbookName));
        rs.SetField(QStringLiteral("Specialty"), specialty);
        rs.Update();
        CloseDB();
    });
}

bool clsCookBook::RemoveCookbook(const QString& name) {
    ado::Connection& cn = modConnection::cnDatabase();
    return ErrorReport::Run(QStringLiteral("Cookbook.RemoveCookbook"), false, [&]() -> bool {
        // The row as this object read it, by its name as stored then.
        std::optional<QString> loaded;
        if (RecordCount() > 0) {
            ado::Recordset& rs = recordset();
            for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
                const QString stored = rs.TextOrEmpty(QStringLiteral("Name"));
                if (vb::Trim(stored) == name) {
                    loaded = stored;
                    break;
                }
            }
        }
        bool gone = false;
        ado::InTransaction(cn, [&] {
            if (loaded) {
                const QVariant row = cn.Scalar(
                    QStringLiteral("SELECT _rowid_ FROM CookBook WHERE [Name] = ? COLLATE BINARY ORDER BY _rowid_ LIMIT 1"),
                    {*loaded});
                // Renamed or deleted elsewhere since it was read: nothing is deleted in its place.
                if (!row.isValid()) {
                    gone = true;
                    return;
                }
                // the cookbook the user removes, where its name is still the one read
                cn.Execute(ado::Write::Delete, QStringLiteral("DELETE FROM CookBook WHERE _rowid_ = ?"), {row});
            }
            // recipes of the removed cookbook, by its stored name and the name given; none of a cookbook still stored
            cn.Execute(ado::Write::Cascade,
                       QStringLiteral("UPDATE Recipie SET [CookbookName] = 'General' WHERE [CookbookName] IN (?, ?) AND "
                                      "NOT EXISTS (SELECT 1 FROM CookBook WHERE CookBook.[Name] = Recipie.[CookbookName])"),
                       {loaded.value_or(name), name});
        });
        if (gone) {
            MsgBox(QStringLiteral("The cookbook ") + name +
                       QStringLiteral(" is no longer stored: it was renamed or deleted in another window or program "
                                      "after this list showed it."),
                   vbOKOnly + vbExclamation, QStringLiteral("Cookbook Not Found"));
            return false;
        }
        return true;
    });
}

bool clsCookBook::Exists(const QString& name) {
    return ErrorReport::Run(QStringLiteral("Cookbook.Exists"), false, [&]() -> bool {
        return modConnection::cnDatabase()
            .Scalar(QStringLiteral("SELECT 1 FROM Cookbook WHERE [Name] = ? LIMIT 1"), {name})
            .isValid();
    });
}

QString clsCookBook::StoredName(const QString& name) {
    return ErrorReport::Run(QStringLiteral("Cookbook.StoredName"), QString(), [&]() -> QString {
        return modConnection::cnDatabase()
            .Scalar(QStringLiteral("SELECT [Name] FROM Cookbook WHERE [Name] = ? ORDER BY _rowid_ LIMIT 1"), {name})
            .toString();
    });
}

bool clsCookBook::Rename(const QString& typedName, const QString& oldCookbookName) {
    if (oldCookbookName == General) {
        MsgBox(QStringLiteral("The 'General' cookbook cannot be renamed."), vbOKOnly + vbInformation,
               QStringLiteral("Can't Rename"));
        return false;
    }
    ado::Connection& cn = modConnection::cnDatabase();
    return ErrorReport::Run(QStringLiteral("Cookbook.Rename"), false, [&]() -> bool {
        const QString newCookbookName = modVerify::StoredName(typedName);
        // The cookbook and its recipes change together.
        ado::InTransaction(cn, [&] {
            const QVariant row = cn.Scalar(
                QStringLiteral("SELECT _rowid_ FROM CookBook WHERE [Name] = ? ORDER BY _rowid_ LIMIT 1"),
                {oldCookbookName});
            if (!row.isValid()) throw VbError::noCurrentRecord();
            // the cookbook renamed, where name = old
            cn.Execute(ado::Write::Rename, QStringLiteral("UPDATE CookBook SET [Name] = ? WHERE _rowid_ = ?"), {newCookbookName, row});
            // recipes naming the renamed cookbook
            cn.Execute(ado::Write::Cascade, QStringLiteral("UPDATE Recipie SET [CookbookName] = ? WHERE [CookbookName] = ?"),
                       {newCookbookName, oldCookbookName});
        });
        // The open cookbook and the one the next start opens are picked by their exact spelling:
        // they follow the new one, a change of letter case too.
        if (oldCookbookName == modGlobals::CurrentCookbook) {
            modGlobals::CurrentCookbook = newCookbookName;
            modMainWindow::ShowCurrentCookbook();
        }
        if (modGlobals::Registry().StartupCookbook() == oldCookbookName)
            modGlobals::Registry().StartupCookbook(newCookbookName);
        return true;
    });
}

void clsCookBook::ExportCookBook(const QString& cookbookName, int exportAs, const QString& destinationFile,
                                 bool useRecipeName) {
    Q_UNUSED(cookbookName);
    Q_UNUSED(destinationFile);
    Q_UNUSED(useRecipeName);
    ErrorReport::Run(QStringLiteral("Cookbook.ExportCookBook"), [&] {
        if (exportAs == 4)
            modGlobals::MsgResult =
                MsgBox(QStringLiteral("Would you like to use the Report format or the Website format?") +
                           QStringLiteral("\r\n\r\n") +
                           QStringLiteral("  Click 'Yes' for the Report Format, and 'No' for the Website format."),
                       vbYesNo, QStringLiteral("Select Format"));
    });
}
