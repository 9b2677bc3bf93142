/*
 * Runs the built rezeptor library the way a host program does, through its exported C functions
 * and through interface pointers that ComClass::Create hands out for a class id and an interface
 * id. Where the library is to be found in the program folder, a test makes a TestEnv and copies
 * the library into it before creating anything. The missing-library and registration tests leave
 * that copy out on purpose. Tests that import or store recipes also call useFolder first, and read
 * the outcome back from the database or from the message boxes TestEnv recorded. Objects obtained
 * are given back with Release.
 */
#include "platform/system/comclass.h"
#include "platform/data/settingsstore.h"
#include "rezeptor/rezeptor_ids.h"
#include "tests/support/recipefiles.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QFile>
#include <QLibrary>
#include <QSettings>
#include <QTest>

namespace {
const QString kLib = QStringLiteral(PANTROVA_REZEPTOR_LIBRARY);

// The library's own entry points, from the copy the build made.
template <class Fn>
Fn entry(const char* name) {
    // The QLibrary dies on return, but its destructor does not unload the library, so the resolved
    // pointer stays usable. A name the library does not export gives a null pointer, which the
    // caller has to test before calling.
    QLibrary lib(kLib);
    return reinterpret_cast<Fn>(lib.resolve(name));
}
void useFolder(const TestEnv& env) {
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
}
// Create returns an untyped pointer, so the cast holds only because the interface id asked for is
// that of _CInteractive; change the two together. The result is null when creation fails, with the
// cause in reason if one was passed. Otherwise the caller owns a reference and must Release it.
rezeptor::_CInteractive* makeImport(QString* reason = nullptr) {
    return static_cast<rezeptor::_CInteractive*>(
        ComClass::Create(rezeptor::CLSID_CInteractive, rezeptor::IID__CInteractive, QStringLiteral("rezeptor"), reason));
}
}  // namespace

class TestRezeptorLibrary : public QObject {
    Q_OBJECT
private slots:
    void classesById_data() {
        QTest::addColumn<QString>("clsid");
        QTest::addColumn<QString>("iid");
        QTest::addColumn<bool>("created");
        QTest::newRow("CInteractive") << rezeptor::CLSID_CInteractive << rezeptor::IID__CInteractive << true;
        QTest::newRow("clsPVRecipes") << rezeptor::CLSID_clsPVRecipes << rezeptor::IID__clsPVRecipes << true;
        QTest::newRow("CShellExt") << rezeptor::CLSID_CShellExt << rezeptor::IID__CShellExt << true;
        QTest::newRow("clsRecipeData") << rezeptor::CLSID_clsRecipeData << rezeptor::IID__clsRecipeData << true;
        // Both ids exist here, but they belong to different classes. Asking a class for a foreign
        // interface must fail just as an unknown class does, not return a pointer of the wrong
        // type.
        QTest::newRow("wrong interface") << rezeptor::CLSID_CInteractive << rezeptor::IID__clsRecipeData << false;
        QTest::newRow("unknown class") << "{00000000-0000-0000-0000-000000000000}" << rezeptor::IID__CInteractive << false;
    }
    // Created from the library in the program folder; the object keeps the library in use.
    void classesById() {
        QFETCH(QString, clsid);
        QFETCH(QString, iid);
        QFETCH(bool, created);
        TestEnv env;
        QVERIFY(QFile::copy(kLib, env.folder() + QStringLiteral("/librezeptor.so")));
        QString reason;
        void* object = ComClass::Create(clsid, iid, QStringLiteral("rezeptor"), &reason);
        QCOMPARE(object != nullptr, created);
        // The library itself was found in the folder, so the reason names the class. This is a
        // different message from the "not registered" one that missingLibraryIsAMissingClass
        // expects when there is no library at all.
        if (!created) {
            QVERIFY(reason.contains(QStringLiteral("does not provide the class")));
            return;
        }
        QVERIFY(reason.isEmpty());
        // Opened by the path of the copy, not kLib: the copy is a separate file with its own
        // object count, and the count asked for must be that of the library that made the object.
        QLibrary local(env.folder() + QStringLiteral("/librezeptor.so"));
        auto canUnload = reinterpret_cast<int (*)()>(local.resolve("DllCanUnloadNow"));
        QVERIFY(canUnload);
        QCOMPARE(canUnload(), ComClass::S_FALSE_);
        // This drops the one reference Create gave out, so the answer has to change from S_FALSE_
        // to S_OK_ between the two calls.
        static_cast<rezeptor::IObject*>(object)->Release();
        QCOMPARE(canUnload(), ComClass::S_OK_);
    }

    // With neither a copy in the folder nor a registration, both ways of finding the library fail.
    // The pointer must be null and the reason filled in.
    void missingLibraryIsAMissingClass() {
        TestEnv env;
        QString reason;
        QVERIFY(!makeImport(&reason));
        QVERIFY2(reason.contains(QStringLiteral("not registered")), qPrintable(reason));
    }

    // Registration records the library and the type library beside the settings; a program
    // whose folder lacks the library then finds it there.
    void registration() {
        TestEnv env;
        auto reg = entry<int (*)()>("DllRegisterServer");
        auto unreg = entry<int (*)()>("DllUnregisterServer");
        QVERIFY(reg && unreg);
        QCOMPARE(reg(), 0);
        QSettings ini(ComClass::RegistrationFile(), QSettings::IniFormat);
        for (const char* clsid : {rezeptor::CLSID_CInteractive, rezeptor::CLSID_clsPVRecipes, rezeptor::CLSID_CShellExt,
                                  rezeptor::CLSID_clsRecipeData}) {
            const QString key = QStringLiteral("CLSID/") + QLatin1String(clsid) + QLatin1Char('/');
            QCOMPARE(ini.value(key + "ThreadingModel").toString(), QStringLiteral("Apartment"));
            // Canonical paths are compared because the registered path and the build's path may
            // spell one file differently, for instance through a symbolic link.
            QCOMPARE(QFileInfo(ini.value(key + "InprocServer32").toString()).canonicalFilePath(),
                     QFileInfo(kLib).canonicalFilePath());
            QCOMPARE(ini.value(key + "TypeLib").toString(), QLatin1String(rezeptor::LIBID_rezeptor));
        }
        const QString lib = QStringLiteral("TypeLib/") + QLatin1String(rezeptor::LIBID_rezeptor) + QLatin1Char('/');
        QCOMPARE(ini.value(lib + "HelpString").toString(), QStringLiteral("External Recipe File Format Processor"));
        QCOMPARE(ini.value(lib + "Version").toString(), QStringLiteral("1.0"));
        // The folder holds no library in this test, so the object can come only by way of the path
        // just registered. The same call after unregistering must therefore give null.
        auto* object = makeImport();
        QVERIFY(object);
        object->Release();
        QCOMPARE(unreg(), 0);
        ini.sync();
        QVERIFY(ComClass::RegisteredPath(rezeptor::CLSID_CInteractive).isEmpty());
        QVERIFY(!makeImport());
    }

    void processFileIntoGeneral() {
        TestEnv env;
        useFolder(env);
        QVERIFY(QFile::copy(kLib, env.folder() + QStringLiteral("/librezeptor.so")));
        // No cookbook is set on the object below, so the recipe is expected under the default one,
        // General.
        const QString path = mm::write(env.folder(), QStringLiteral("a.mmf"), mm::recipe(QStringLiteral("Soup"), {mm::ing("1", "qt", "Water")}));
        auto* import = makeImport();
        QVERIFY(import);
        import->setRecipeFileFormat(rezeptor::MealMaster);
        import->setRecipeFilename(path);
        import->setCookbookList(this);  // accepted and ignored
        QVERIFY(import->ProcessFile());
        import->Release();
        QCOMPARE(fixture::recipeField(QStringLiteral("Soup"), QStringLiteral("CookbookName")).toString(), QStringLiteral("General"));
        QVERIFY(env.boxes().isEmpty());
    }

    void otherFormatsImportNothing_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("MasterCook") << int(rezeptor::MasterCook);
        QTest::newRow("Pantrova") << int(rezeptor::Pantrova);
        // 0 is refused like the two named formats, while 1, the value invokeByDispatchId passes,
        // is accepted.
        QTest::newRow("none") << 0;
    }
    void otherFormatsImportNothing() {
        QFETCH(int, format);
        TestEnv env;
        useFolder(env);
        QVERIFY(QFile::copy(kLib, env.folder() + QStringLiteral("/librezeptor.so")));
        // The text comes from the same helper as the importable files, so the refusal hangs on the
        // format number.
        const QString path = mm::write(env.folder(), QStringLiteral("a.mxp"), mm::recipe(QStringLiteral("Soup"), {}));
        auto* import = makeImport();
        import->setRecipeFileFormat(format);
        import->setRecipeFilename(path);
        QVERIFY(!import->ProcessFile());
        import->Release();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QStringLiteral("Only Meal-Master recipe files can be imported; nothing was imported."));
        QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM Recipie")), 0);
    }

    void invokeByDispatchId() {
        TestEnv env;
        useFolder(env);
        QVERIFY(QFile::copy(kLib, env.folder() + QStringLiteral("/librezeptor.so")));
        const QString path = mm::write(env.folder(), QStringLiteral("a.mmf"), mm::recipe(QStringLiteral("Stew"), {mm::ing("1", "", "Meat")}));
        auto* import = makeImport();
        import->Invoke(rezeptor::dispid::RecipeFileFormat, {1});
        import->Invoke(rezeptor::dispid::RecipeFilename, {path});
        import->Invoke(rezeptor::dispid::CookbookName, {QStringLiteral("Winter")});
        // Properties were set above by passing one argument to their id; a method without
        // parameters takes an empty list. An id the interface does not know must throw, and the
        // object must still accept Release afterwards.
        QCOMPARE(import->Invoke(rezeptor::dispid::ProcessFile, {}).toBool(), true);
        QVERIFY_THROWS_EXCEPTION(std::exception, import->Invoke(0x12345, {}));
        import->Release();
        QCOMPARE(fixture::recipeField(QStringLiteral("Stew"), QStringLiteral("CookbookName")).toString(), QStringLiteral("Winter"));
    }

    // The record class through its interface.
    void recipeDataInterface() {
        TestEnv env;
        useFolder(env);
        QVERIFY(QFile::copy(kLib, env.folder() + QStringLiteral("/librezeptor.so")));
        auto* data = static_cast<rezeptor::_clsRecipeData*>(ComClass::Create(
            rezeptor::CLSID_clsRecipeData, rezeptor::IID__clsRecipeData, QStringLiteral("rezeptor")));
        QVERIFY(data);
        int raised = 0;
        // The callback refers to a local counter, which is declared before the object is used and
        // outlives its Release at the end.
        data->setNewStyleAdded([&] { ++raised; });
        data->setRecipeTitle(QStringLiteral(" Tea "));
        data->setRecipeIngredient(QStringLiteral("1%%c%%water"));
        QVERIFY(data->WriteNew());
        QCOMPARE(raised, 1);
        // The title was given as " Tea " and is looked up as "TEA", so storing trims the blanks
        // and the search ignores letter case; the record read back below says "Tea".
        QVERIFY(data->RecipeExists(QStringLiteral("TEA")));
        data->OpenDB(QStringLiteral("SELECT * FROM Recipie"), 1, 1);
        QCOMPARE(data->RecordCount(), 1L);
        QCOMPARE(data->RecipeTitle(), QStringLiteral("Tea"));
        data->CloseDB();
        data->Release();
    }
};
PANTROVA_TEST(TestRezeptorLibrary)
#include "tst_library.moc"
