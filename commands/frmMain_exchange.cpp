// Moving data between the database and files: recipe files through the import library, list
// exchange files, store aisle maps and the product file.
#include "shell/frmMain.h"

#include "catalog/clsProduct.h"
#include "catalog/clsStore.h"
#include "catalog/frmSelectStore.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "lists/clsShopList.h"
#include "platform/system/comclass.h"
#include "platform/data/errorreport.h"
#include "platform/files/filedialog.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/base/vberror.h"
#include "recipes/modRecipeTree.h"
#include "rezeptor/rezeptor_ids.h"

#include <QFileInfo>

namespace {

// The Open dialog of the two imports; "" when cancelled. A chosen path that names no file
// gives the "Missing File" warning and "".
QString ChooseImportFile(frmMain* window, const QString& title, const QString& startFolder, const QString& filter) {
    const QString path = FileDialog::GetOpenFileName(window, title, startFolder, filter);
    if (path.isEmpty()) return QString();
    if (!QFileInfo(path).isFile()) {
        MsgBox(path + QStringLiteral(" does not exist."), vbExclamation, QStringLiteral("Missing File"));
        return QString();
    }
    return path;
}

}  // namespace

void frmMain::mnuImportRecipies_Click() {
    rezeptor::_CInteractive* import = nullptr;
    try {
        QString reason;
        import = static_cast<rezeptor::_CInteractive*>(ComClass::Create(
            rezeptor::CLSID_CInteractive, rezeptor::IID__CInteractive, QStringLiteral("rezeptor"), &reason));
        if (!import) throw VbError(ComClass::CannotCreateObject, QStringLiteral("ActiveX component can't create object"));
        // With no cookbook open the dialog leaves the cookbook to the user.
        import->setCookbookName(modGlobals::CurrentCookbook);
        import->ShowForm();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMain.ImportRecipes"));
    }
    if (import) import->Release();
    // The recipes stored show at once, with their count, as after opening a cookbook; a closed
    // cookbook's empty tree stays empty. The root keeps its look.
    if (TreeNode* root = tvRecipes->Nodes().TryItem(modRecipeTree::RootKey)) {
        const bool bold = root->Bold();
        ReloadRecipes();
        if (TreeNode* again = tvRecipes->Nodes().TryItem(modRecipeTree::RootKey)) again->SetBold(bold);
    }
}

void frmMain::mnuImportShoppingList_Click() {
    try {
        // Always the program folder's Export folder, whatever EXPORT_PATH says.
        const QString path = ChooseImportFile(this, QStringLiteral("Import Shopping List"),
                                              ProgramFolder() + QStringLiteral("/Export"),
                                              QStringLiteral("List Files (*.slf)"));
        if (path.isEmpty()) return;
        clsShopList list;
        list.ImportShoppingList(path);
    } catch (...) {
        // Ends silently on any error.
    }
}

void frmMain::mnuImportStoreMap_Click() {
    try {
        const QString path = ChooseImportFile(this, QStringLiteral("Import Store Map File"),
                                              modGlobals::Registry().ExportFilePath(),
                                              QStringLiteral("Isle Map Files (*.gil)"));
        if (path.isEmpty()) return;
        setCursor(Qt::WaitCursor);
        clsStore store;
        store.ImportStoreFile(path);
        unsetCursor();
    } catch (...) {
        unsetCursor();
    }
}

void frmMain::mnuExportStoreMap_Click() {
    const QString name = frmSelectStore::GetStoreName(4);
    if (name.isEmpty()) return;
    setCursor(Qt::WaitCursor);
    ErrorReport::Run(QStringLiteral("frmMain.mnuExportStoreMap_Click"), [&] {
        clsStore store;
        store.ExportStoreFile(name);
    });
    unsetCursor();
}

void frmMain::mnuExportProduct_Click() {
    ErrorReport::Run(QStringLiteral("frmMain.mnuExportProduct_Click"), [] {
        clsProduct product;
        product.ExportList();
    });
}
