// clsRecipies: the path of a recipe's picture (field ImageFile). The picture files are
// chosen, copied and named by the recipe-image dialog; the table keeps only the path.
#include "clsRecipies.h"

#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "core/modConnection.h"

#include <QFileInfo>

namespace {
using modConnection::cn;
}  // namespace

// The path is stored as given, without checking that the file exists; ValidateImage answers that
// when it is asked. Where several recipes share a title, the one with the lowest [ID] takes the
// picture, and that is the row GetRecipeImage and ValidateImage read.
void clsRecipies::SetRecipeImage(const QString& title, const QString& path) {
    ErrorReport::Run(QStringLiteral("Recipe.SetRecipeImage"), [&] {
        ado::Recordset rs;
        // the image the user chose for the recipe
        rs.Open(ado::Write::Command, QStringLiteral("SELECT [ImageFile],[Title] FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), cn(),
                ado::adOpenKeyset, ado::adLockOptimistic, -1, {title});
        if (rs.isEOF()) {
            MsgBox(title + QStringLiteral(" is not in the Database!"), vbExclamation, QStringLiteral("Notice"));
        } else {
            rs.SetField(QStringLiteral("ImageFile"), path);
            rs.Update();
        }
        rs.Close();
    });
}

// An empty result can mean an unknown title, a recipe without a picture or a read that failed, so
// a caller cannot tell these apart. A failure is reported here and does not reach the caller as an
// exception.
QString clsRecipies::GetRecipeImage(const QString& title) {
    QString result;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [ImageFile],[Title] FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), cn(),
                ado::adOpenKeyset, ado::adLockReadOnly, -1, {title});
        if (!rs.isEOF()) result = rs.TextOrEmpty(QStringLiteral("ImageFile"));
        rs.Close();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Recipe.GetRecipeImage"));
    }
    return result;
}

bool clsRecipies::ValidateImage(const QString& title) {
    return ErrorReport::Run(QStringLiteral("Recipe.ValidateImage"), false, [&]() -> bool {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [ImageFile] FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), cn(),
                ado::adOpenKeyset, ado::adLockReadOnly, -1, {title});
        bool valid = false;
        if (!rs.isEOF()) {
            const QString file = rs.TextOrEmpty(QStringLiteral("ImageFile"));
            // isFile() is false for a missing path and for a folder, and a relative path is
            // resolved against the program's working directory. An empty path counts as no
            // picture.
            valid = !file.isEmpty() && QFileInfo(file).isFile();
        }
        rs.Close();
        return valid;
    });
}
