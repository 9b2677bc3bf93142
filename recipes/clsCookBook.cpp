#include "clsCookBook.h"

#include "platform/errorreport.h"
#include "platform/msgbox.h"
#include "platform/vb.h"
#include "platform/vberror.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"

namespace {
}  // namespace

clsCookBook::clsCookBook() : RecordClass(QStringLiteral("CookBook")) {
    OpenDB(QStringLiteral("SELECT * FROM CookBook"), ado::adOpenStatic, ado::adLockOptimistic);
}

QString clsCookBook::Name() const { return FieldText(QStringLiteral("Name")); }
QVariant clsCookBook::Specialty() const { return FieldValue(QStringLiteral("Specialty")); }

bool clsCookBook::IsSpecialty(const QString& name) {
    try {
        MoveFirst();
        for (; !dbEOF(); MoveNext()) {
            if (FieldTextOrEmpty(QStringLiteral("Name")) != name) continue;
            if (FieldTextOrEmpty(QStringLiteral("Specialty")) != NoSpecialty) return true;
        }
        return false;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Cookbook.IsSpecialty"));
        return false;
    }
}

bool clsCookBook::IsCookBook(const QString& name) {
    try {
        MoveFirst();
        for (; !dbEOF(); MoveNext())
            if (FieldTextOrEmpty(QStringLiteral("Name")) == name) return true;
        return false;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Cookbook.IsCookBook"));
        return false;
    }
}

void clsCookBook::WriteNew(const QString& cookbookName, const QString& specialty) {
    try {
        OpenDB(QStringLiteral("SELECT * FROM Cookbook WHERE 0"), ado::adOpenKeyset, ado::adLockOptimistic);
        ado::Recordset& rs = recordset();
        rs.AddNew();
        rs.SetField(QStringLiteral("Name"), cookbookName);
        rs.SetField(QStringLiteral("Specialty"), specialty);
        rs.Update();
        CloseDB();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Cookbook.WriteNew"));
    }
}

void clsCookBook::RemoveCookbook(const QString& name) {
    ado::Connection& cn = modConnection::cnDatabase();
    try {
        ado::InTransaction(cn, [&] {
            if (RecordCount() > 0) {
                ado::Recordset& rs = recordset();
                for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
                    if (vb::Trim(rs.TextOrEmpty(QStringLiteral("Name"))) == name) {
                        rs.Delete();
                        break;
                    }
                }
            }
            cn.Execute(QStringLiteral("UPDATE Recipie SET [CookbookName] = 'General' WHERE [CookbookName] = ?"),
                       {name});
        });
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Cookbook.RemoveCookbook"));
    }
}

bool clsCookBook::Exists(const QString& name) {
    try {
        return modConnection::cnDatabase()
            .Scalar(QStringLiteral("SELECT 1 FROM Cookbook WHERE [Name] = ? LIMIT 1"), {name})
            .isValid();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Cookbook.Exists"));
        return false;
    }
}

void clsCookBook::Rename(const QString& newCookbookName, const QString& oldCookbookName) {
    if (oldCookbookName == General) {
        MsgBox(QStringLiteral("The 'General' cookbook cannot be renamed."), vbOKOnly + vbInformation,
               QStringLiteral("Can't Rename"));
        return;
    }
    ado::Connection& cn = modConnection::cnDatabase();
    try {
        // The cookbook and its recipes change together.
        ado::InTransaction(cn, [&] {
            const QVariant row = cn.Scalar(
                QStringLiteral("SELECT _rowid_ FROM CookBook WHERE [Name] = ? ORDER BY _rowid_ LIMIT 1"),
                {oldCookbookName});
            if (!row.isValid()) throw VbError::noCurrentRecord();
            cn.Execute(QStringLiteral("UPDATE CookBook SET [Name] = ? WHERE _rowid_ = ?"), {newCookbookName, row});
            cn.Execute(QStringLiteral("UPDATE Recipie SET [CookbookName] = ? WHERE [CookbookName] = ?"),
                       {newCookbookName, oldCookbookName});
        });
        if (oldCookbookName == modGlobals::CurrentCookbook) modGlobals::CurrentCookbook = newCookbookName;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Cookbook.Rename"));
    }
}

void clsCookBook::ExportCookBook(const QString& cookbookName, int exportAs, const QString& destinationFile,
                                 bool useRecipeName) {
    Q_UNUSED(cookbookName);
    Q_UNUSED(destinationFile);
    Q_UNUSED(useRecipeName);
    try {
        if (exportAs == 4)
            modGlobals::MsgResult =
                MsgBox(QStringLiteral("Would you like to use the Report format or the Website format?") +
                           QStringLiteral("\r\n\r\n") +
                           QStringLiteral("  Click 'Yes' for the Report Format, and 'No' for the Website format."),
                       vbYesNo, QStringLiteral("Select Format"));
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Cookbook.ExportCookBook"));
    }
}
