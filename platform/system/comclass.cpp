/*
 * Turns a class identifier into an object by trying candidate libraries in order and asking the
 * entry point of each for it. Create goes through createFrom, which takes its library from a
 * process-wide list and loads it on first use. Each failed candidate leaves a reason, and the
 * reasons are joined for the caller when no candidate delivers.
 */
#include "comclass.h"

#include "platform/files/inifile.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"

#include <QFileInfo>
#include <QLibrary>
#include <memory>
#include <vector>

namespace {
// Libraries once loaded are never unloaded: objects and windows of theirs may outlive a caller.
QLibrary* loaded(const QString& path, QString* reason) {
    static std::vector<std::unique_ptr<QLibrary>> libraries;
    for (const auto& lib : libraries)
        if (lib->fileName() == path) return lib.get();
    auto lib = std::make_unique<QLibrary>(path);
    // Only a library that loaded enters the list, so a failed one is tried afresh at the next
    // call.
    if (!lib->load()) {
        if (reason) *reason = lib->errorString();
        return nullptr;
    }
    libraries.push_back(std::move(lib));
    return libraries.back().get();
}

void* createFrom(const QString& path, const QString& clsid, const QString& iid, QString* reason) {
    QLibrary* lib = loaded(path, reason);
    if (!lib) return nullptr;
    auto get = reinterpret_cast<ComClass::GetClassObjectFn>(lib->resolve("DllGetClassObject"));
    if (!get) {
        if (reason) *reason = QStringLiteral("%1 has no DllGetClassObject").arg(path);
        return nullptr;
    }
    void* object = nullptr;
    // The identifier texts are temporaries that end with this statement, so the library must not
    // keep the pointers.
    const int hr = get(clsid.toLatin1().constData(), iid.toLatin1().constData(), &object);
    // A success code with a null object counts as a failure too.
    if (hr != ComClass::S_OK_ || !object) {
        if (reason) *reason = QStringLiteral("%1 does not provide the class %2").arg(QFileInfo(path).fileName(), clsid);
        return nullptr;
    }
    return object;
}
}  // namespace

namespace ComClass {

QString RegistrationFile() {
    // A settings file /a/b/x.conf gives /a/b/classes.ini.
    return QFileInfo(SettingsStore::fileName()).absolutePath() + QStringLiteral("/classes.ini");
}

QString RegisteredPath(const QString& clsid) {
    return IniFile::Read(RegistrationFile())
        .value(QStringLiteral("CLSID/") + clsid + QStringLiteral("/InprocServer32"))
        .value_or(QString());
}

void* Create(const QString& clsid, const QString& iid, const QString& libraryName, QString* reason) {
    QStringList tried;
    const QString local = ProgramFolder() + QStringLiteral("/lib") + libraryName + QStringLiteral(".so");
    if (QFileInfo::exists(local)) {
        QString why;
        if (void* object = createFrom(local, clsid, iid, &why)) return object;
        tried << why;
    }
    const QString registered = RegisteredPath(clsid);
    // A registration that names the local file would only repeat the attempt above.
    if (!registered.isEmpty() && registered != local) {
        QString why;
        if (QFileInfo::exists(registered)) {
            if (void* object = createFrom(registered, clsid, iid, &why)) return object;
        } else {
            why = QStringLiteral("the registered library %1 is missing").arg(registered);
        }
        tried << why;
    }
    if (tried.isEmpty())
        tried << QStringLiteral("the class %1 is not registered and lib%2.so is not in %3")
                     .arg(clsid, libraryName, ProgramFolder());
    // A success has returned earlier and leaves reason untouched, even if the first candidate
    // failed.
    if (reason) *reason = tried.join(QStringLiteral("; "));
    return nullptr;
}

}  // namespace ComClass
