#include "modSettings.h"

#include "platform/settingsstore.h"
#include "platform/vb.h"

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kWindowSettings = QStringLiteral("WindowSettings");
}  // namespace

namespace modSettings {

QString InstallDir() { return SettingsStore::value(kSettings, QStringLiteral("InstallDir")).value_or(QString()); }

void InstallDir(const QString& folder) { SettingsStore::setValue(kSettings, QStringLiteral("InstallDir"), folder); }

int ShowTipsAtStartup() {
    const QString name = QStringLiteral("Show Tips at Startup");
    const auto stored = SettingsStore::value(kSettings, name);
    return stored ? SettingsStore::ConvertedOr(name, *stored, [](const QString& t) { return int(vb::CLng(t)); }, 1,
                                               QStringLiteral("1"))
                  : 1;
}

void ShowTipsAtStartup(bool show) {
    SettingsStore::setValue(kSettings, QStringLiteral("Show Tips at Startup"),
                            show ? QStringLiteral("1") : QStringLiteral("0"));
}

int SafetyCopies() {
    const QString name = QStringLiteral("DB_SAFETY_COPIES");
    const auto stored = SettingsStore::value(kSettings, name);
    return stored ? SettingsStore::ConvertedOr(name, *stored, [](const QString& t) { return int(vb::CLng(t)); }, 3,
                                               QStringLiteral("3"))
                  : 3;
}

void SafetyCopies(int value) {
    SettingsStore::setValue(kSettings, QStringLiteral("DB_SAFETY_COPIES"), QString::number(value));
}

int WindowSetting(const QString& name, int defaultValue) {
    const auto stored = SettingsStore::value(kWindowSettings, name);
    return stored ? SettingsStore::ConvertedOr(name, *stored, [](const QString& t) { return int(vb::CLng(t)); },
                                               defaultValue, QString::number(defaultValue))
                  : defaultValue;
}

void SetWindowSetting(const QString& name, int value) {
    SettingsStore::setValue(kWindowSettings, name, QString::number(value));
}

}  // namespace modSettings
