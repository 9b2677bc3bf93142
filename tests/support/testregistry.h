#pragma once
// Lets one test executable hold several Qt Test classes: each registers itself and the
// shared main runs them all.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace testregistry {
struct Entry {
    QString name;
    std::function<std::unique_ptr<QObject>()> make;
};
std::vector<Entry>& entries();
struct Registrar {
    Registrar(const char* name, std::function<std::unique_ptr<QObject>()> make) {
        entries().push_back({QString::fromLatin1(name), std::move(make)});
    }
};

// A test may start its own executable again as a child process with "-child <role> <args>",
// to play a second program on the same files or one that dies half way. The role's function
// runs instead of the tests (with the application object made) and gives the exit status.
struct ChildRole {
    QString name;
    std::function<int(const QStringList& args)> run;
};
std::vector<ChildRole>& childRoles();
struct ChildRegistrar {
    ChildRegistrar(const char* name, std::function<int(const QStringList&)> run) {
        childRoles().push_back({QString::fromLatin1(name), std::move(run)});
    }
};
}  // namespace testregistry

#define PANTROVA_TEST(Class) \
    static testregistry::Registrar s_registrar_##Class(#Class, [] { return std::unique_ptr<QObject>(new Class); });

#define PANTROVA_TEST_CHILD(Name, Function) \
    static testregistry::ChildRegistrar s_child_##Name(#Name, Function);
