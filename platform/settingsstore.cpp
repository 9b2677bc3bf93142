#include "settingsstore.h"

#include "msgbox.h"

#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace {
QString& testFolder() {
    static QString folder;
    return folder;
}

// The unconvertible values already told, so that each is told once.
QSet<QString>& reportedValues() {
    static QSet<QString> values;
    return values;
}

// The store a Batch keeps open; null outside one.
std::shared_ptr<QSettings>& batchStore() {
    static std::shared_ptr<QSettings> store;
    return store;
}

// A fresh QSettings per call: it rereads the file when another program changed it. Inside a
// Batch every call shares one, written once when the batch ends.
std::shared_ptr<QSettings> openStore() {
    if (batchStore()) return batchStore();
    if (!testFolder().isEmpty())
        return std::make_shared<QSettings>(testFolder() + QStringLiteral("/Pantrova.conf"), QSettings::IniFormat);
    return std::make_shared<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pantrova"),
                                       QStringLiteral("Pantrova"));
}

void syncOutsideBatch(QSettings& store) {
    if (!batchStore()) store.sync();
}

QString key(const QString& section, const QString& name) { return section + QLatin1Char('/') + name; }

// Names are matched regardless of letter case, as the old store did: find the stored spelling.
QString storedKey(QSettings& store, const QString& section, const QString& name) {
    const QString exact = key(section, name);
    if (store.contains(exact)) return exact;
    for (const QString& group : store.childGroups()) {
        if (group.compare(section, Qt::CaseInsensitive) != 0) continue;
        store.beginGroup(group);
        const QStringList names = store.childKeys();
        store.endGroup();
        for (const QString& n : names)
            if (n.compare(name, Qt::CaseInsensitive) == 0) return key(group, n);
    }
    return QString();
}
}  // namespace

namespace SettingsStore {

std::optional<QString> value(const QString& section, const QString& name) {
    auto store = openStore();
    syncOutsideBatch(*store);
    const QString k = storedKey(*store, section, name);
    if (k.isEmpty()) return std::nullopt;
    return store->value(k).toString();
}

void setValue(const QString& section, const QString& name, const QString& text) {
    auto store = openStore();
    QString k = storedKey(*store, section, name);
    if (k.isEmpty()) k = key(section, name);
    store->setValue(k, text);
    syncOutsideBatch(*store);
}

bool contains(const QString& section, const QString& name) {
    auto store = openStore();
    syncOutsideBatch(*store);
    return !storedKey(*store, section, name).isEmpty();
}

void remove(const QString& section, const QString& name) {
    auto store = openStore();
    const QString k = storedKey(*store, section, name);
    if (!k.isEmpty()) store->remove(k);
    syncOutsideBatch(*store);
}

void setTestFolder(const QString& folder) {
    testFolder() = folder;
    reportedValues().clear();
}

void ReportUnconvertible(const QString& name, const QString& text, const QString& problem, const QString& defaultText) {
    // Names match regardless of case, as the store's do.
    const QString key = name.toLower() + QLatin1Char('\n') + text;
    if (reportedValues().contains(key)) return;
    reportedValues().insert(key);
    MsgBox(QStringLiteral("The setting ") + name + QStringLiteral(" holds \"") + text +
               QStringLiteral("\", which cannot be used (") + problem + QStringLiteral("). Its default, ") +
               defaultText + QStringLiteral(", is used instead until a valid value is saved."),
           vbExclamation, QStringLiteral("Setting Not Valid"));
}

Batch::Batch() {
    if (batchStore()) return;  // an outer batch already holds the store
    m_outer = true;
    batchStore() = openStore();
    batchStore()->sync();
}

Batch::~Batch() {
    if (!m_outer) return;
    std::shared_ptr<QSettings> store = std::move(batchStore());
    store->sync();
}

QString fileName() { return openStore()->fileName(); }

}  // namespace SettingsStore
