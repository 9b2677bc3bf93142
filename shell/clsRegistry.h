// Placeholder until the settings store lands: the members the panes read, each looked up
// again on every read as the real store does.
#pragma once
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include <QVariant>
// Keeps no data of its own, so one instance is as good as another. Values are stored as text under
// "Settings", and the typed getters convert that text at each call.
class clsRegistry {
public:
    // The default replaces an absent value only; text that is present but unreadable is returned
    // as it is.
    static QString get(const char* name, const QString& def) {
        return SettingsStore::value(QStringLiteral("Settings"), QLatin1String(name)).value_or(def);
    }
    static void put(const char* name, const QString& v) { SettingsStore::setValue(QStringLiteral("Settings"), QLatin1String(name), v); }
    // Accepts True and False in any case, then falls back to a number: "-1" is true and "0" is
    // false. Other words, such as "yes", convert to 0 and so give false, even where the default is
    // true.
    static bool b(const char* name, bool def) {
        const QString t = get(name, def ? QStringLiteral("True") : QStringLiteral("False"));
        if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return false;
        return t.toDouble() != 0;
    }
    // Reads through a double and rounds, so "2.6" gives 3. Text that is no number gives 0, not the
    // default.
    static int l(const char* name, int def) { return qRound(get(name, QString::number(def)).toDouble()); }
    // The main window's Form_Unload runs the update check only for 2, so the default of 3 skips it
    // there.
    int CheckForUpgrade() const { return l("UPGRADE_CHK", 3); }
    QString CurrentShoppingList() const { return get("CURRENT_SHOP_LIST", QString()); }
    void CurrentShoppingList(const QString& v) { put("CURRENT_SHOP_LIST", v); }
    int DBCompact() const { return l("DB_COMPACT", 1); }
    int BackupAction() const { return l("DB_BACKUP", 3); }
    bool BackupReminder() const { return b("BACKUP_REMINDER", false); }
    // The default is a word, so a caller that wants a date must expect "Never" first.
    QString LastBackup() const { return get("LAST_BACKUP", QStringLiteral("Never")); }
    void LastBackup(const QString& v) { put("LAST_BACKUP", v); }
    bool SaveQuickSearch() const { return b("SAVE_QS", false); }
    // The variant holds text, "3" by default, and not an integer.
    QVariant MessageView() const { return get("MESSAGE_VIEW", QStringLiteral("3")); }
    QString StartupCookbook() const { return get("START_COOKBOOK", QStringLiteral("General")); }
    QString DictionaryPath() const { return get("DICT_PATH", ProgramFolder() + QStringLiteral("/dictionary.dic")); }
    bool SpellCheckAvailable() const { return b("SC_AVAILABLE", false); }
    void SpellCheckAvailable(bool v) { put("SC_AVAILABLE", v ? QStringLiteral("True") : QStringLiteral("False")); }
    bool PurgeCostHistory() const { return b("PURGE_COST", true); }
    int ExplodeRate() const { return l("EXPLODE_RATE", 500); }
    bool AllowExplode() const { return b("ALLOW_EXPLODE", true); }
    QString HelpFile() const { return get("HELP_FILE", ProgramFolder() + QStringLiteral("/Larderly.chm")); }
    int MealAction() const { return l("EXPIRED_MEAL_ACTION", 2); }
    QString QuickViewOptions() const { return get("QV_OPTIONS", QString()); }
    void QuickViewOptions(const QString& v) { put("QV_OPTIONS", v); }
    bool ExpandRecipeList() const { return b("EXPAND_RECIPES", false); }
};
