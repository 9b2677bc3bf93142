/*
 * Reads and writes a few values of the settings store as typed numbers or text, and checks the
 * store for typed values whose text no longer converts. A read fetches the text afresh, answers
 * the default when the value is absent, and otherwise hands numeric text to
 * SettingsStore::ConvertedOr together with that default; a write stores plain text. The check
 * walks a table of names, kinds and defaults, then the saved window positions, mends some values
 * inside one batch and reports them all after it. It is handed to SettingsStore as a callback
 * during static initialisation, so no caller has to register it.
 */
#include "modSettings.h"

#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kWindowSettings = QStringLiteral("WindowSettings");

// The kind picks the vb conversion a stored text must pass in problemOf and the form in which
// defaultText writes the default.
enum class Kind { Boolean, Integer, Long };

// An entry has to agree with the code that reads the value. "Show Tips at Startup" and
// "DB_SAFETY_COPIES" have their defaults, 1 and 3, repeated as literals in the getters below, so a
// changed default must be changed in both places.
struct TypedSetting {
    const char* name;
    Kind kind;
    int defaultValue;  // a Boolean's is 0 or 1
    // CheckTypedSettings passes this negated as mend: true leaves an unusable text in the store,
    // false has the default written over it.
    bool inOptions;    // the options dialog shows it and saves it
};

// Every typed value of section "Settings", with the type and default its reader uses.
constexpr TypedSetting kTypedSettings[] = {
    {"SC_AVAILABLE", Kind::Boolean, 0, true},
    {"FILE_FORMAT", Kind::Long, 2, true},
    {"FILE_PLACE", Kind::Long, 2, true},
    {"Include_Default_Client", Kind::Boolean, 0, true},
    {"EXPORT_ON_MRU", Kind::Boolean, 1, true},
    {"Palm_Installed", Kind::Boolean, 0, false},
    {"PalmCostingInstall", Kind::Boolean, 0, false},
    {"PalmShoppingInstall", Kind::Boolean, 0, false},
    {"MESSAGE_VIEW", Kind::Integer, 3, false},
    {"LIST_PREVIEW", Kind::Boolean, 1, true},
    {"INV_PROMPT", Kind::Boolean, 0, true},
    {"CAT_PROMPT", Kind::Boolean, 1, true},
    {"PRINT_COUPONLIST", Kind::Boolean, 1, true},
    {"ShowCostAlternative", Kind::Boolean, 1, false},
    {"REPORT_BACKUP", Kind::Boolean, 1, true},
    {"ALLOW_EXPLODE", Kind::Boolean, 1, true},
    {"EXPLODE_RATE", Kind::Integer, 500, true},
    {"COMBO_COMPLETE", Kind::Boolean, 1, true},
    {"FORM_COMPLETE", Kind::Boolean, 1, true},
    {"LV_BANDS", Kind::Boolean, 0, true},
    {"EXPIRE_DAYS", Kind::Integer, 14, true},
    {"EXPIRE_NOTIFICATION", Kind::Boolean, 0, true},
    {"EXPIRE_ACTION", Kind::Long, 3, true},
    {"EXPIRE_REPORT", Kind::Boolean, 0, true},
    {"COUPON_REMINDER", Kind::Boolean, 1, true},
    {"INVENTORY_EXPIRES", Kind::Boolean, 1, true},
    {"INVENTORY_DAYS", Kind::Integer, 30, true},
    {"INVENTORY_NEXT", Kind::Boolean, 1, true},
    {"INVENTORY_NOTIFY", Kind::Boolean, 1, true},
    {"INVENTORY_REMOVE", Kind::Boolean, 1, true},
    {"DOCK_MEASURES", Kind::Boolean, 0, false},
    {"ALT_INGREDIENT", Kind::Boolean, 0, true},
    {"LOW_SODIUM", Kind::Boolean, 0, true},
    {"LOW_CALORIES", Kind::Boolean, 0, true},
    {"LOW_FAT", Kind::Boolean, 0, true},
    {"LOW_CHOLESTEROL", Kind::Boolean, 0, true},
    {"HI_CALCIUM", Kind::Boolean, 0, true},
    {"HI_IRON", Kind::Boolean, 0, true},
    {"HI_VITC", Kind::Boolean, 0, true},
    {"SAVE_QS", Kind::Boolean, 0, true},
    {"EXPAND_RECIPES", Kind::Boolean, 0, true},
    {"ING_MATCH_TYPE", Kind::Long, 3, false},
    {"DB_COMPACT", Kind::Long, 1, true},
    {"UPGRADE_CHK", Kind::Long, 3, true},
    {"DB_BACKUP", Kind::Long, 3, true},
    {"BACKUP_REMINDER", Kind::Boolean, 0, true},
    {"EXPIRED_MEAL_ACTION", Kind::Long, 2, true},
    {"EXPAND_MEAL", Kind::Boolean, 0, true},
    {"COURSE_WARN", Kind::Boolean, 1, true},
    {"TARGET_CALORIES", Kind::Integer, 2000, true},
    {"TARGET_CALORIES_MAX", Kind::Boolean, 1, true},
    {"RDA_Calories", Kind::Integer, 2000, false},
    {"RDA_Protein", Kind::Integer, 2000, false},
    {"RDA_LipidFat", Kind::Integer, 2000, false},
    {"RDA_Carbohyrdates", Kind::Integer, 2000, false},
    {"RDA_Dietary_Fibre", Kind::Integer, 2000, false},
    {"RDA_Ash", Kind::Integer, 2000, false},
    {"ENFORCE_TARGETS", Kind::Boolean, 0, true},
    {"Last_List_Default", Kind::Boolean, 1, true},
    {"PROMPT_MEAL_ADDITIONS", Kind::Boolean, 1, true},
    {"PURGE_COST", Kind::Boolean, 1, true},
    {"HISTORY_MONTHS", Kind::Integer, 6, true},
    {"ADD_MESSAGE", Kind::Boolean, 1, true},
    {"CHECK_LOWCOST", Kind::Boolean, 1, true},
    {"ATTACHMENT_DISPLAY", Kind::Long, 0, false},
    {"SHOPLIST_DISPLAY", Kind::Long, 3, false},
    {"Show Tips at Startup", Kind::Long, 1, false},
    {"DB_SAFETY_COPIES", Kind::Long, 3, false},
};

// The same text serves as the value written back and as the default named in the report, for
// example "500" for EXPLODE_RATE. A Boolean goes through vb::BoolText instead of being written as
// a digit.
QString defaultText(Kind kind, int value) {
    return kind == Kind::Boolean ? vb::BoolText(value != 0) : QString::number(value);
}

// The conversion's description when the text does not convert to the kind, else "".
QString problemOf(Kind kind, const QString& text) {
    // The converted values are dropped, since only whether the conversion throws matters. An
    // exception other than VbError passes through to the caller.
    try {
        switch (kind) {
        case Kind::Boolean: vb::CBool(text); break;
        case Kind::Integer: vb::CInt(text); break;
        case Kind::Long: vb::CLng(text); break;
        }
    } catch (const VbError& e) {
        return e.description();
    }
    return QString();
}

// A window's saved position: "<window>-Top", "-Height", "-Width", "-Left" (Long, default 0).
bool isPosition(const QString& name) {
    // The size test demands a window name before the edge: "Main-Top" has 8 characters against 4
    // and counts, while "-Top" alone does not. Letter case is ignored.
    for (const char* edge : {"-Top", "-Height", "-Width", "-Left"})
        if (name.endsWith(QLatin1String(edge), Qt::CaseInsensitive) && name.size() > int(qstrlen(edge))) return true;
    return false;
}

// The constant exists for the side effect of its initialiser, which gives the store the address of
// the check before any function here is called. Its value carries no information.
const bool kCheckRegistered = [] {
    SettingsStore::setFullCheck(&modSettings::CheckTypedSettings);
    return true;
}();
}  // namespace

namespace modSettings {

QString InstallDir() { return SettingsStore::value(kSettings, QStringLiteral("InstallDir")).value_or(QString()); }

void InstallDir(const QString& folder) { SettingsStore::setValue(kSettings, QStringLiteral("InstallDir"), folder); }

// The stored number comes back as it is, so a stored "5" gives 5, not 1; the setter below writes
// just "1" or "0".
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

// The number is returned as stored, zero and negatives included; the minimum of 1 is not applied
// here.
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

void CheckTypedSettings() {
    Q_UNUSED(kCheckRegistered);
    // Declared outside the batch's block so that the list outlives it and can be reported once the
    // batch has ended.
    QList<SettingsStore::Unusable> found;
    {
        // One read of the file, and one write for every default put back (no one asked for it:
        // it waits on another program's save without a word).
        SettingsStore::Batch batch(SettingsStore::Batch::Waiting::Quiet);
        // An absent value is no problem, because its reader takes the default. The report keeps
        // the text read before any mending. With "abc" stored in both, MESSAGE_VIEW is overwritten
        // with "3", while EXPLODE_RATE keeps "abc" and is reported with the default "500".
        auto look = [&](const QString& name, Kind kind, int value, bool mend) {
            const auto stored = SettingsStore::value(kSettings, name);
            if (!stored) return;
            const QString problem = problemOf(kind, *stored);
            if (problem.isEmpty()) return;
            const QString fallback = defaultText(kind, value);
            if (mend) SettingsStore::setValue(kSettings, name, fallback);
            found << SettingsStore::Unusable{name, *stored, problem, fallback, mend};
        };
        for (const TypedSetting& s : kTypedSettings)
            look(QString::fromLatin1(s.name), s.kind, s.defaultValue, !s.inOptions);
        // Each window writes its own position when it closes; until then the stored text is
        // no use to anyone.
        for (const QString& name : SettingsStore::keys(kSettings))
            if (isPosition(name)) look(name, Kind::Long, 0, true);
    }
    // Told once the defaults are written, so the box never waits while the file is open.
    SettingsStore::ReportUnusable(found);
}

// The caller supplies the default, which also answers for text that does not convert.
// CheckTypedSettings looks through section "Settings" alone, so it neither mends nor lists a value
// of this section.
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
