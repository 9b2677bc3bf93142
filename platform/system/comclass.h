#pragma once
// Objects of the suite's in-process libraries, created by class identifier: the stand-in for
// creating a COM class. A library is looked for in the program folder first, then at the
// path its registration recorded in classes.ini beside the settings; a loaded library stays
// loaded for the life of the process.
#include <QString>

namespace ComClass {

// The entry point every such library exports:
// int DllGetClassObject(const char* clsid, const char* iid, void** object), 0 on success.
using GetClassObjectFn = int (*)(const char*, const char*, void**);

constexpr int S_OK_ = 0;
constexpr int S_FALSE_ = 1;
constexpr int ClassNotAvailable = int(0x80040111);
constexpr long CannotCreateObject = 429;  // "ActiveX component can't create object"

// Creates the object of the class for the interface. libraryName is the file's base name
// ("rezeptor" for librezeptor.so). Null, with the reason, when the class cannot be created.
void* Create(const QString& clsid, const QString& iid, const QString& libraryName, QString* reason = nullptr);

// classes.ini: where the registration of the libraries' classes is kept.
QString RegistrationFile();
// Library path a class was registered with; empty when none.
QString RegisteredPath(const QString& clsid);

}  // namespace ComClass
