// The library's entry points: objects by class identifier, unloading, registration.
#include "CInteractive.h"
#include "LibraryState.h"
#include "clsRecipeData.h"
#include "platform/system/comclass.h"
#include "platform/files/inifile.h"
#include "rezeptor_ids.h"

#include <QString>
#include <dlfcn.h>

namespace {
// Raised and lowered through LibraryState by the objects and dialogs of the library, and read by
// DllCanUnloadNow. Both counters are plain ints changed without a lock, so creation and release
// belong on one thread.
int g_objects = 0;
// A count rather than a flag: with two dialogs open, closing one leaves 1 and the library still
// counts as busy.
int g_dialogs = 0;

// The COM face of the record writer.
class RecipeDataObject : public rezeptor::_clsRecipeData {
public:
    // The member d is built before this body runs, so an object whose d fails to construct is not
    // counted. The destructor takes the count back.
    RecipeDataObject() { LibraryState::ObjectCreated(); }
    // There is no reference count: the first Release destroys the object, so a caller calls it
    // once and drops the pointer. The private destructor keeps other code from deleting a
    // RecipeDataObject directly.
    void Release() override { delete this; }
    QString RecipeTitle() const override { return d.RecipeTitle(); }
    void setRecipeTitle(const QString& v) override { d.setRecipeTitle(v); }
    QString RecipeCourse() const override { return d.RecipeCourse(); }
    void setRecipeCourse(const QString& v) override { d.setRecipeCourse(v); }
    QString RecipeStyle() const override { return d.RecipeStyle(); }
    void setRecipeStyle(const QString& v) override { d.setRecipeStyle(v); }
    QString RecipePrepTime() const override { return d.RecipePrepTime(); }
    void setRecipePrepTime(const QString& v) override { d.setRecipePrepTime(v); }
    QString RecipeServings() const override { return d.RecipeServings(); }
    void setRecipeServings(const QString& v) override { d.setRecipeServings(v); }
    QString RecipeInstruction() const override { return d.RecipeInstruction(); }
    void setRecipeInstruction(const QString& v) override { d.setRecipeInstruction(v); }
    QString RecipeCookbook() const override { return d.RecipeCookbook(); }
    void setRecipeCookbook(const QString& v) override { d.setRecipeCookbook(v); }
    bool RecipeFavorite() const override { return d.RecipeFavorite(); }
    void setRecipeFavorite(bool v) override { d.setRecipeFavorite(v); }
    // Unlike the other setters this one adds to a list: two calls stage two ingredients, while two
    // calls of setRecipeTitle leave just the second title.
    void setRecipeIngredient(const QString& v) override { d.setRecipeIngredient(v); }
    void MoveFirst() override { d.MoveFirst(); }
    void MoveNext() override { d.MoveNext(); }
    void MoveLast() override { d.MoveLast(); }
    void OpenDB(const QString& c, int cursor, int lock) override { d.OpenDB(c, cursor, lock); }
    void CloseDB() override { d.CloseDB(); }
    bool dbBOF() const override { return d.dbBOF(); }
    bool dbEOF() const override { return d.dbEOF(); }
    long RecordCount() const override { return d.RecordCount(); }
    bool RecipeExists(const QString& n) override { return d.RecipeExists(n); }
    bool WriteNew() override { return d.WriteNew(); }
    // Holds one handler at a time; a later call replaces the earlier one.
    void setNewStyleAdded(std::function<void()> h) override { d.NewStyleAdded = std::move(h); }

private:
    ~RecipeDataObject() override { LibraryState::ObjectReleased(); }
    clsRecipeData d;
};

struct ClassEntry {
    const char* clsid;
    const char* iid;
    const char* name;
};
// Registration and unregistration both walk this table, but DllGetClassObject has its own chain of
// tests. A new class needs an entry here and a branch there, or it is registered without being
// creatable, or the reverse.
const ClassEntry kClasses[] = {
    {rezeptor::CLSID_CInteractive, rezeptor::IID__CInteractive, "rezeptor.CInteractive"},
    {rezeptor::CLSID_clsPVRecipes, rezeptor::IID__clsPVRecipes, "rezeptor.clsPVRecipes"},
    {rezeptor::CLSID_CShellExt, rezeptor::IID__CShellExt, "rezeptor.CShellExt"},
    {rezeptor::CLSID_clsRecipeData, rezeptor::IID__clsRecipeData, "rezeptor.clsRecipeData"},
};

// Asks the loader which file holds this very function, which gives the library's own path wherever
// it was loaded from. The answer is empty when the lookup fails.
QString libraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryPath), &info) && info.dli_fname) return QString::fromLocal8Bit(info.dli_fname);
    return QString();
}
}  // namespace

namespace LibraryState {
void ObjectCreated() { ++g_objects; }
void ObjectReleased() { --g_objects; }
int Objects() { return g_objects; }
// Calls must come in pairs, one true and one false per dialog; frmRecipeImportOptions makes them
// in its constructor and destructor. A missed false would keep DllCanUnloadNow answering S_FALSE_
// for good.
void setDialogOpen(bool open) { g_dialogs += open ? 1 : -1; }
bool DialogOpen() { return g_dialogs > 0; }
}  // namespace LibraryState

extern "C" {

// Creates a new object when both identifiers match one class, ignoring letter case. The right
// class with another class's interface identifier gives ClassNotAvailable and leaves *object null.
__attribute__((visibility("default"))) int DllGetClassObject(const char* clsid, const char* iid, void** object) {
    if (!object) return ComClass::ClassNotAvailable;
    *object = nullptr;
    const QString c = QString::fromLatin1(clsid), i = QString::fromLatin1(iid);
    auto is = [&](const char* a, const char* b) {
        return c.compare(QLatin1String(a), Qt::CaseInsensitive) == 0 && i.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    // The cast to the interface comes before the conversion to void*, because the caller can only
    // turn the void* back into that same interface type. Storing the concrete pointer could give a
    // different address.
    if (is(rezeptor::CLSID_CInteractive, rezeptor::IID__CInteractive))
        *object = static_cast<rezeptor::_CInteractive*>(new CInteractive);
    else if (is(rezeptor::CLSID_clsPVRecipes, rezeptor::IID__clsPVRecipes))
        *object = static_cast<rezeptor::_clsPVRecipes*>(new clsPVRecipes);
    else if (is(rezeptor::CLSID_CShellExt, rezeptor::IID__CShellExt))
        *object = static_cast<rezeptor::_CShellExt*>(new CShellExt);
    else if (is(rezeptor::CLSID_clsRecipeData, rezeptor::IID__clsRecipeData))
        *object = static_cast<rezeptor::_clsRecipeData*>(new RecipeDataObject);
    return *object ? ComClass::S_OK_ : ComClass::ClassNotAvailable;
}

// Open dialogs are counted apart from objects, so code still running in a dialog keeps the library
// loaded even after the last counted object is released.
__attribute__((visibility("default"))) int DllCanUnloadNow() {
    return g_objects == 0 && g_dialogs == 0 ? ComClass::S_OK_ : ComClass::S_FALSE_;
}

__attribute__((visibility("default"))) int DllRegisterServer() {
    IniFile ini = IniFile::Read(ComClass::RegistrationFile());
    const QString path = libraryPath();
    for (const ClassEntry& e : kClasses) {
        // The values land under keys of the form CLSID/identifier/Name. DllUnregisterServer
        // removes the same stem without the last slash, so the two must change together.
        const QString key = QStringLiteral("CLSID/") + QLatin1String(e.clsid) + QLatin1Char('/');
        ini.setValue(key + QStringLiteral("Name"), QLatin1String(e.name));
        ini.setValue(key + QStringLiteral("InprocServer32"), path);
        ini.setValue(key + QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
        ini.setValue(key + QStringLiteral("TypeLib"), QLatin1String(rezeptor::LIBID_rezeptor));
    }
    const QString lib = QStringLiteral("TypeLib/") + QLatin1String(rezeptor::LIBID_rezeptor) + QLatin1Char('/');
    ini.setValue(lib + QStringLiteral("Name"), QLatin1String(rezeptor::TypeLibraryName));
    ini.setValue(lib + QStringLiteral("Version"), QLatin1String(rezeptor::TypeLibraryVersion));
    ini.setValue(lib + QStringLiteral("HelpString"), QLatin1String(rezeptor::TypeLibraryHelpString));
    ini.setValue(lib + QStringLiteral("Path"), path);
    // An empty string from Write is taken as success; any text means the registration failed.
    return ini.Write(ComClass::RegistrationFile()).isEmpty() ? ComClass::S_OK_ : ComClass::ClassNotAvailable;
}

__attribute__((visibility("default"))) int DllUnregisterServer() {
    IniFile ini = IniFile::Read(ComClass::RegistrationFile());
    for (const ClassEntry& e : kClasses) ini.remove(QStringLiteral("CLSID/") + QLatin1String(e.clsid));
    ini.remove(QStringLiteral("TypeLib/") + QLatin1String(rezeptor::LIBID_rezeptor));
    return ini.Write(ComClass::RegistrationFile()).isEmpty() ? ComClass::S_OK_ : ComClass::ClassNotAvailable;
}
}
