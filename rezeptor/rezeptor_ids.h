/*
 * Forms the contract between the import library and its callers: identifier strings, dispatch
 * numbers and pure virtual classes, with no implementation. An import is described to
 * _CInteractive through its setters and then run by one of its methods, while _clsRecipeData gives
 * access to recipe records. Both inherit Release from one common base, which is how a caller ends
 * its use of an object.
 */
#pragma once
// The import library's classes as its callers see them: identifiers, the format enumeration and
// the interfaces (header-only; objects come from the library's DllGetClassObject, created
// through platform/system/comclass, and are given back with Release).
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

// Declared outside the namespace on purpose: inside it, the name would mean a new type
// rezeptor::QObject, and Qt objects could not be passed.
class QObject;

namespace rezeptor {

inline constexpr char LIBID_rezeptor[] = "{0CB79BEC-2F95-11D6-AD8C-0050DA671993}";
inline constexpr char TypeLibraryName[] = "rezeptor";
inline constexpr char TypeLibraryVersion[] = "1.0";
inline constexpr char TypeLibraryHelpString[] = "External Recipe File Format Processor";

// These identifiers differ from each other only in the first group, so a mixed-up pair is easy to
// overlook: CInteractive's class ends that group in BEE, its interface in BED.
inline constexpr char TYPEID_RecipeImportFormat[] = "{0CB79BEF-2F95-11D6-AD8C-0050DA671993}";
inline constexpr char CLSID_CInteractive[] = "{0CB79BEE-2F95-11D6-AD8C-0050DA671993}";
inline constexpr char IID__CInteractive[] = "{0CB79BED-2F95-11D6-AD8C-0050DA671993}";
inline constexpr char CLSID_clsPVRecipes[] = "{0CB79BFB-2F95-11D6-AD8C-0050DA671993}";
inline constexpr char IID__clsPVRecipes[] = "{0CB79BFA-2F95-11D6-AD8C-0050DA671993}";
inline constexpr char CLSID_CShellExt[] = "{0CB79BFD-2F95-11D6-AD8C-0050DA671993}";
inline constexpr char IID__CShellExt[] = "{0CB79BFC-2F95-11D6-AD8C-0050DA671993}";
inline constexpr char CLSID_clsRecipeData[] = "{0CB79BFF-2F95-11D6-AD8C-0050DA671993}";
inline constexpr char IID__clsRecipeData[] = "{0CB79BFE-2F95-11D6-AD8C-0050DA671993}";
inline constexpr char DIID___clsRecipeData[] = "{0CB79C00-2F95-11D6-AD8C-0050DA671993}";

// Counting starts at 1, so 0 matches no format; the import dialog uses 0 as its default. The
// values convert to the plain int that setRecipeFileFormat takes.
enum RecipeImportFormat : int { MealMaster = 1, MasterCook = 2, Pantrova = 3 };

namespace dispid {
// Numbers for _CInteractive::Invoke, except NewStyleAdded, which belongs to the event interface.
// The enumeration is unscoped so that they pass as int without a cast. Callers may hold the bare
// numbers, so they must not be renumbered.
enum : int {
    RecipeFilename = 0x68030003,
    CookbookName = 0x68030002,
    RecipeFileFormat = 0x68030001,
    CookbookList = 0x68030000,
    ShowOptions = 0x60030004,
    ProcessFile = 0x60030005,
    ShowForm = 0x60030006,
    NewStyleAdded = 1,
};
}

// Every object of the library: given back with Release, never deleted by the caller.
class IObject {
public:
    virtual void Release() = 0;

protected:
    // Protected, so deleting through an interface pointer does not compile outside the class
    // family; virtual, so an implementation destroyed through a base pointer still runs its own
    // destructor.
    virtual ~IObject() = default;
};

// Offers the same four properties and three methods in two ways, as typed functions and by number
// through Invoke; a change to one side needs the same change on the other. The properties can be
// set here but have no typed getters.
class _CInteractive : public IObject {
public:
    virtual void setRecipeFilename(const QString& value) = 0;
    virtual void setCookbookName(const QString& value) = 0;
    virtual void setRecipeFileFormat(int value) = 0;
    virtual void setCookbookList(QObject* value) = 0;
    virtual void ShowOptions() = 0;
    virtual bool ProcessFile() = 0;
    virtual QVariant ShowForm() = 0;
    // Late-bound call by dispatch identifier; an unknown one is error 438.
    virtual QVariant Invoke(int dispid, const QVariantList& args) = 0;
};

// The getters take no row argument, so they can only speak of a current record, which the Move
// functions change.
class _clsRecipeData : public IObject {
public:
    virtual QString RecipeTitle() const = 0;
    virtual void setRecipeTitle(const QString& value) = 0;
    virtual QString RecipeCourse() const = 0;
    virtual void setRecipeCourse(const QString& value) = 0;
    virtual QString RecipeStyle() const = 0;
    virtual void setRecipeStyle(const QString& value) = 0;
    virtual QString RecipePrepTime() const = 0;
    virtual void setRecipePrepTime(const QString& value) = 0;
    virtual QString RecipeServings() const = 0;
    virtual void setRecipeServings(const QString& value) = 0;
    virtual QString RecipeInstruction() const = 0;
    virtual void setRecipeInstruction(const QString& value) = 0;
    virtual QString RecipeCookbook() const = 0;
    virtual void setRecipeCookbook(const QString& value) = 0;
    virtual bool RecipeFavorite() const = 0;
    virtual void setRecipeFavorite(bool value) = 0;
    // Has no matching getter, unlike the other recipe fields: an ingredient cannot be read back
    // through this interface.
    virtual void setRecipeIngredient(const QString& value) = 0;
    virtual void MoveFirst() = 0;
    virtual void MoveNext() = 0;
    virtual void MoveLast() = 0;
    virtual void OpenDB(const QString& commandString, int cursorType, int lockType) = 0;
    virtual void CloseDB() = 0;
    virtual bool dbBOF() const = 0;
    virtual bool dbEOF() const = 0;
    virtual long RecordCount() const = 0;
    virtual bool RecipeExists(const QString& recipeName) = 0;
    virtual bool WriteNew() = 0;
    // The event interface __clsRecipeData: NewStyleAdded.
    virtual void setNewStyleAdded(std::function<void()> handler) = 0;
};

// The members-less classes clsPVRecipes and CShellExt answer only Release.
class _clsPVRecipes : public IObject {};
// Still abstract, since Release stays pure until an implementation supplies it.
class _CShellExt : public IObject {};

}  // namespace rezeptor
