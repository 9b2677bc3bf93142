/*
 * Runs an import for a caller that holds one of the library's objects. The setters only store
 * values; ProcessFile then hands them to a clsMealMaster reader, while ShowForm and ShowOptions
 * open the dialog. Invoke reaches the same methods by number. Constructors and destructors report
 * to LibraryState, which keeps count of live objects.
 */
#include "CInteractive.h"

#include "ImportWindows.h"
#include "LibraryState.h"
#include "clsMealMaster.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vberror.h"

CInteractive::CInteractive() { LibraryState::ObjectCreated(); }
CInteractive::~CInteractive() { LibraryState::ObjectReleased(); }
// The destructor is private, so the object must be made with new and ended here; it must not be
// used afterwards.
void CInteractive::Release() { delete this; }

bool CInteractive::ProcessFile() {
    // The default is stored, so a later ShowForm on this object presets and locks "General" as
    // well.
    if (m_cookbook.isEmpty()) m_cookbook = QStringLiteral("General");
    if (m_format != rezeptor::MealMaster) {
        MsgBox(QStringLiteral("Only Meal-Master recipe files can be imported; nothing was imported."), vbExclamation,
               QStringLiteral("Recipe Import"));
        return false;
    }
    clsMealMaster reader;
    reader.CookbookName = m_cookbook;
    reader.RecipeFilename = m_filename;
    // Null without a QApplication, in which case the reader imports silently. The reader gets a
    // plain pointer, so sink must live until ProcessFile returns.
    const auto sink = ImportWindows::MakeSink();
    reader.setSink(sink.get());
    return reader.ProcessFile();
}

QVariant CInteractive::ShowForm() {
    ImportWindows::ShowDialog(true, m_cookbook);
    return QVariant();
}

void CInteractive::ShowOptions() { ImportWindows::ShowDialog(false, QString()); }

QVariant CInteractive::Invoke(int dispid, const QVariantList& args) {
    // value(0) gives an invalid QVariant for an empty list, so a missing argument becomes an empty
    // string or 0.
    const QVariant arg = args.value(0);
    switch (dispid) {
    case rezeptor::dispid::RecipeFilename: setRecipeFilename(arg.toString()); return QVariant();
    case rezeptor::dispid::CookbookName: setCookbookName(arg.toString()); return QVariant();
    case rezeptor::dispid::RecipeFileFormat: setRecipeFileFormat(arg.toInt()); return QVariant();
    case rezeptor::dispid::CookbookList: return QVariant();
    case rezeptor::dispid::ShowOptions: ShowOptions(); return QVariant();
    case rezeptor::dispid::ProcessFile: return ProcessFile();
    case rezeptor::dispid::ShowForm: return ShowForm();
    default: throw VbError(438, QStringLiteral("Object doesn't support this property or method"));
    }
}

clsPVRecipes::clsPVRecipes() { LibraryState::ObjectCreated(); }
clsPVRecipes::~clsPVRecipes() { LibraryState::ObjectReleased(); }
void clsPVRecipes::Release() { delete this; }

CShellExt::CShellExt() { LibraryState::ObjectCreated(); }
CShellExt::~CShellExt() { LibraryState::ObjectReleased(); }
void CShellExt::Release() { delete this; }
