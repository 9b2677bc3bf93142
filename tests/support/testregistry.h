#pragma once
// Lets one test executable hold several Qt Test classes: each registers itself and the
// shared main runs them all.
#include <QObject>
#include <QString>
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
}  // namespace testregistry

#define PANTROVA_TEST(Class) \
    static testregistry::Registrar s_registrar_##Class(#Class, [] { return std::unique_ptr<QObject>(new Class); });
