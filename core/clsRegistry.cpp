/*
 * Gives the program typed access to its saved options, with a default for each one that has not
 * been stored. A getter hands its key and default to a read helper, which asks SettingsStore under
 * Section() and converts the text; the setter of the same name takes a value, turns it into text
 * and stores it under the same key. No value is held here between calls, so a read sees what the
 * store holds at that moment. The mail password takes another path, through the system keyring.
 * Window positions also depend on m_formSettingName, which has to name the right window before
 * they are read or written.
 */
#include "clsRegistry.h"

#include "modGlobals.h"
#include "modSettings.h"
#include "platform/data/errorreport.h"
#include "platform/data/keyring.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

namespace {
// Key of the mail password in the system keyring; the same name the value had in the settings.
const QString kMailPasswordKey = QStringLiteral("EMAIL_PASS");
}  // namespace

// Hands out the one shared object, built on the first call. Because everybody gets the same
// instance, a form name set in it by one caller is also what the next caller finds.
clsRegistry& modGlobals::Registry() {
    static clsRegistry instance;
    // A function-level static is initialised once, so the lambda runs on the first call alone and
    // later calls skip the linking. It stands after the instance, which is therefore complete
    // before anything is linked to it.
    static const bool helpLinked = [] {
        // Every error report's Help button opens the help file the settings name, read anew each time.
        ErrorReport::setHelpFileProvider([] { return modGlobals::Registry().HelpFile(); });
        // The first unusable value a read meets is told together with every other one.
        SettingsStore::setFullCheck(&modSettings::CheckTypedSettings);
        // The value carries no information; the static needs one so that its initialiser, and with
        // it the two registrations, runs.
        return true;
    }();
    // Nothing reads the flag, so this keeps the compiler from warning about an unused variable.
    Q_UNUSED(helpLinked);
    return instance;
}

// The default stands in when the store returns no value at all. An empty text that the store does
// return is passed on as it is: a DB_PATH returned as "" gives "", not the default path. The
// default is built by the caller before the call, whether or not it is needed.
QString clsRegistry::readText(const QString& name, const QString& defaultText) const {
    return SettingsStore::value(Section(), name).value_or(defaultText);
}

// Without a stored value the default is returned directly and no conversion is tried. Otherwise
// the text goes to ConvertedOr with its converter, and the default goes along twice: as the value,
// and as the text that writeBoolean would have stored for it.
bool clsRegistry::readBoolean(const QString& name, bool defaultValue) const {
    const auto stored = SettingsStore::value(Section(), name);
    return stored ? SettingsStore::ConvertedOr(name, *stored, [](const QString& t) { return vb::CBool(t); },
                                               defaultValue, vb::BoolText(defaultValue))
                  : defaultValue;
}

// Counterpart of writeInteger, with CInt as the converter. The setter of a key has to use the same
// width as its getter: a number such as 40000, written through writeLong, would lie outside what
// this reader can take.
int clsRegistry::readInteger(const QString& name, int defaultValue) const {
    const auto stored = SettingsStore::value(Section(), name);
    return stored ? SettingsStore::ConvertedOr(name, *stored, [](const QString& t) { return int(vb::CInt(t)); },
                                               defaultValue, QString::number(defaultValue))
                  : defaultValue;
}

// Works like readInteger but converts with CLng, so numbers beyond 32767 can be read back. It
// serves the window positions and the options kept as a numeric choice.
int clsRegistry::readLong(const QString& name, int defaultValue) const {
    const auto stored = SettingsStore::value(Section(), name);
    return stored ? SettingsStore::ConvertedOr(name, *stored, [](const QString& t) { return int(vb::CLng(t)); },
                                               defaultValue, QString::number(defaultValue))
                  : defaultValue;
}

// The other write helpers end up here, so this is the single place where a setting is stored. It
// uses the same Section() as the readers; with a different one, a written value would not be found
// again. The text is not checked.
void clsRegistry::writeText(const QString& name, const QString& text) {
    SettingsStore::setValue(Section(), name, text);
}

// BoolText gives the stored form, the same function that readBoolean uses to spell out its
// default, so both sides agree on the wording.
void clsRegistry::writeBoolean(const QString& name, bool value) { writeText(name, vb::BoolText(value)); }

// Takes an int, which is wider than the range it accepts: 32767 is stored as "32767", while 32768
// throws. The throw comes before the write, so the value stored earlier stays in place and the
// caller has to deal with the error.
void clsRegistry::writeInteger(const QString& name, int value) {
    // A number outside the Integer range is refused before it is stored: kept, it would make
    // every later read of the value fail.
    if (value < -32768 || value > 32767) throw VbError::overflow();
    writeText(name, QString::number(value));
}

// Needs no range check of its own, since an int fits the Long that readLong converts to.
// QString::number writes plain digits without group separators, whatever the locale.
void clsRegistry::writeLong(const QString& name, int value) { writeText(name, QString::number(value)); }

// Builds the key for one edge of the current window: with m_formSettingName "Main" and the edge
// "-Top" it is "Main-Top". With an empty name the key would be just "-Top", shared by every window
// that left the name empty. The edge has to be a zero-terminated Latin-1 text.
QString clsRegistry::positionName(const char* edge) const { return m_formSettingName + QLatin1String(edge); }

// The four position values are separate entries, so a caller that saves a window writes each of
// them, with the form name unchanged in between. A result of 0 can mean a stored 0 or that nothing
// was stored yet; a caller that restores a window has to allow for a width or height of 0.
int clsRegistry::FormTop() const { return readLong(positionName("-Top"), 0); }
// Stored as a Long, so negative coordinates and those above 32767 are accepted without an error.
void clsRegistry::FormTop(int value) { writeLong(positionName("-Top"), value); }
int clsRegistry::FormHeight() const { return readLong(positionName("-Height"), 0); }
void clsRegistry::FormHeight(int value) { writeLong(positionName("-Height"), value); }
int clsRegistry::FormWidth() const { return readLong(positionName("-Width"), 0); }
void clsRegistry::FormWidth(int value) { writeLong(positionName("-Width"), value); }
int clsRegistry::FormLeft() const { return readLong(positionName("-Left"), 0); }
void clsRegistry::FormLeft(int value) { writeLong(positionName("-Left"), value); }

// Takes no value because it flips the stored one. Nothing stored counts as "Y", so the first call
// stores "N", the second "Y", the third "N" again. The comparison is exact: any other text, a
// lower-case "y" included, turns into "Y".
void clsRegistry::AllowConversionWrite() {
    const QString current = readText(QStringLiteral("ALLOW_CONVERT"), QString());
    writeText(QStringLiteral("ALLOW_CONVERT"),
              current.isEmpty() || current == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
}

// Asks the keyring alone; a password still lying in the settings is not looked at. The result of
// Read is not passed on, so the caller gets an empty string when Read puts nothing into it.
QString clsRegistry::EmailPassword() const {
    QString secret;
    Keyring::Read(kMailPasswordKey, secret);
    return secret;
}

// Ends in one of three ways: an empty value clears the password, a successful store puts it in the
// keyring and drops the settings entry, and a failed store tells the user and changes nothing in
// the settings. The caller gets no result back.
void clsRegistry::EmailPassword(const QString& value) {
    // An empty password means none: take any stored one away.
    if (value.isEmpty()) {
        // Both places are cleared, the keyring and the settings entry of the same name; otherwise
        // a password the user has removed could live on in one of them.
        Keyring::Delete(kMailPasswordKey);
        SettingsStore::remove(Section(), kMailPasswordKey);
        return;
    }
    // Every result other than Done counts as a failure, so the settings entry is not touched
    // unless the keyring has confirmed the password.
    if (Keyring::Store(kMailPasswordKey, value) != Keyring::Result::Done) {
        // The user is told here because the setter returns nothing; without the message the
        // password would seem to be saved. Since this opens a message box, the setter belongs
        // where a dialog may appear.
        MsgBox(QStringLiteral("The mail password was not saved because no system keyring is available."),
               vbExclamation);
        return;
    }
    // Comes last on purpose: once the keyring holds the password, the readable copy in the
    // settings has to go. Done before the store, a failure there would have removed the old entry
    // with nothing to replace it.
    SettingsStore::remove(Section(), kMailPasswordKey);
}

// The QVariant holds the stored text, not a font object, and an empty text when nothing is stored.
// The caller has to interpret it. The same goes for the other QVariant getters in this class.
QVariant clsRegistry::CurrentListFont() const { return QVariant(readText(QStringLiteral("CUR_LIST_FNT"), QString())); }
void clsRegistry::CurrentListFontWrite(const QString& value) { writeText(QStringLiteral("CUR_LIST_FNT"), value); }
// The colour is handed out as text too; no conversion or check takes place, so the caller has to
// be ready for an empty text.
QVariant clsRegistry::CurrentListFontColor() const {
    return QVariant(readText(QStringLiteral("CUR_LIST_FNT_CLR"), QString()));
}
void clsRegistry::CurrentListFontColorWrite(const QString& value) {
    writeText(QStringLiteral("CUR_LIST_FNT_CLR"), value);
}
// The default is written with Visual Basic's date letters, where "mm" is the month. Qt's own
// formatting reads "MM" as the month and "mm" as minutes, so this text cannot go to
// QDateTime::toString unchanged.
QVariant clsRegistry::DateDisplayFormat() const {
    return QVariant(readText(QStringLiteral("DATE_DISPLAY"), QStringLiteral("mm/dd/yyyy")));
}
void clsRegistry::DateDisplayFormatWrite(const QString& value) { writeText(QStringLiteral("DATE_DISPLAY"), value); }
QVariant clsRegistry::MainToolbar() const { return QVariant(readText(QStringLiteral("MAIN_TOOLBAR"), QString())); }
bool clsRegistry::SpellCheckAvailable() const { return readBoolean(QStringLiteral("SC_AVAILABLE"), false); }
void clsRegistry::SpellCheckAvailable(bool value) { writeBoolean(QStringLiteral("SC_AVAILABLE"), value); }
// The default is put together anew at each read, so it follows the program folder for as long as
// no path is stored. Once a path is written, it stays fixed. Whether the file exists is not
// checked here.
QString clsRegistry::DictionaryPath() const {
    return readText(QStringLiteral("DICT_PATH"), ProgramFolder() + QStringLiteral("/dictionary.dic"));
}
void clsRegistry::DictionaryPath(const QString& value) { writeText(QStringLiteral("DICT_PATH"), value); }
// Also called by the provider that Registry() gives to the error reports, so a newly stored path
// applies to the next Help button without a restart.
QString clsRegistry::HelpFile() const {
    return readText(QStringLiteral("HELP_FILE"), ProgramFolder() + QStringLiteral("/Larderly.chm"));
}
void clsRegistry::HelpFile(const QString& value) { writeText(QStringLiteral("HELP_FILE"), value); }
// The choice is kept as a bare number and is not compared with a list of valid ones, neither here
// nor in the setter. A caller that branches on it needs a branch for unexpected numbers.
int clsRegistry::EmailFileFormat() const { return readLong(QStringLiteral("FILE_FORMAT"), 2); }
void clsRegistry::EmailFileFormat(int value) { writeLong(QStringLiteral("FILE_FORMAT"), value); }
int clsRegistry::EmailFilePlacement() const { return readLong(QStringLiteral("FILE_PLACE"), 2); }
void clsRegistry::EmailFilePlacement(int value) { writeLong(QStringLiteral("FILE_PLACE"), value); }
// With nothing stored this points at a database file in the program folder. The setter stores the
// path and nothing more: it neither opens nor moves a database.
QString clsRegistry::DatabasePath() const {
    return readText(QStringLiteral("DB_PATH"), ProgramFolder() + QStringLiteral("/Pantrova.mdb"));
}
void clsRegistry::DatabasePath(const QString& value) { writeText(QStringLiteral("DB_PATH"), value); }
QString clsRegistry::QuickViewOptions() const { return readText(QStringLiteral("QV_OPTIONS"), QString()); }
void clsRegistry::QuickViewOptions(const QString& value) { writeText(QStringLiteral("QV_OPTIONS"), value); }
bool clsRegistry::IncludeDefaultAddress() const { return readBoolean(QStringLiteral("Include_Default_Client"), false); }
void clsRegistry::IncludeDefaultAddress(bool value) { writeBoolean(QStringLiteral("Include_Default_Client"), value); }
// Names a subfolder of the program folder by default. It is just a text; the folder is not created
// here, so code that writes exports cannot rely on it being there.
QString clsRegistry::ExportFilePath() const {
    return readText(QStringLiteral("EXPORT_PATH"), ProgramFolder() + QStringLiteral("/Export"));
}
void clsRegistry::ExportFilePath(const QString& value) { writeText(QStringLiteral("EXPORT_PATH"), value); }
bool clsRegistry::AddExportsToMRU() const { return readBoolean(QStringLiteral("EXPORT_ON_MRU"), true); }
void clsRegistry::AddExportsToMRU(bool value) { writeBoolean(QStringLiteral("EXPORT_ON_MRU"), value); }
bool clsRegistry::PalmAppsInstalled() const { return readBoolean(QStringLiteral("Palm_Installed"), false); }
bool clsRegistry::PalmCostingInstalled() const { return readBoolean(QStringLiteral("PalmCostingInstall"), false); }
void clsRegistry::PalmCostingInstalled(bool value) { writeBoolean(QStringLiteral("PalmCostingInstall"), value); }
bool clsRegistry::PalmShoplistInstalled() const { return readBoolean(QStringLiteral("PalmShoppingInstall"), false); }
void clsRegistry::PalmShoplistInstalled(bool value) { writeBoolean(QStringLiteral("PalmShoppingInstall"), value); }
// Gives the raw text, "3" when nothing is stored. MessageViewNumber builds on this getter, so the
// two share one key and one default.
QVariant clsRegistry::MessageView() const {
    return QVariant(readText(QStringLiteral("MESSAGE_VIEW"), QStringLiteral("3")));
}
// Accepts any text, number or not. A text that cannot be converted is therefore not noticed here
// but when MessageViewNumber reads it.
void clsRegistry::MessageViewWrite(const QString& value) { writeText(QStringLiteral("MESSAGE_VIEW"), value); }
// Converts the text of MessageView() instead of calling readInteger. A stored "2" gives 2; with
// nothing stored, the default text "3" goes through the conversion and gives 3. The default is
// thus written in both methods and has to be changed in both together.
int clsRegistry::MessageViewNumber() const {
    const QString name = QStringLiteral("MESSAGE_VIEW");
    return SettingsStore::ConvertedOr(name, MessageView().toString(), [](const QString& t) { return int(vb::CInt(t)); },
                                      3, QStringLiteral("3"));
}
bool clsRegistry::AlwaysPrintPreview() const { return readBoolean(QStringLiteral("LIST_PREVIEW"), true); }
void clsRegistry::AlwaysPrintPreview(bool value) { writeBoolean(QStringLiteral("LIST_PREVIEW"), value); }
bool clsRegistry::PromptBeforeInventoryAdd() const { return readBoolean(QStringLiteral("INV_PROMPT"), false); }
void clsRegistry::PromptBeforeInventoryAdd(bool value) { writeBoolean(QStringLiteral("INV_PROMPT"), value); }
bool clsRegistry::PromptOnMultiCategory() const { return readBoolean(QStringLiteral("CAT_PROMPT"), true); }
void clsRegistry::PromptOnMultiCategory(bool value) { writeBoolean(QStringLiteral("CAT_PROMPT"), value); }
bool clsRegistry::PrintCouponWithShoplist() const { return readBoolean(QStringLiteral("PRINT_COUPONLIST"), true); }
void clsRegistry::PrintCouponWithShoplist(bool value) { writeBoolean(QStringLiteral("PRINT_COUPONLIST"), value); }
QString clsRegistry::DefaultFaxStore() const { return readText(QStringLiteral("DEFAULT_FAX"), QString()); }
void clsRegistry::DefaultFaxStore(const QString& value) { writeText(QStringLiteral("DEFAULT_FAX"), value); }
QString clsRegistry::FaxName() const { return readText(QStringLiteral("FAX_NAME"), QString()); }
void clsRegistry::FaxName(const QString& value) { writeText(QStringLiteral("FAX_NAME"), value); }
bool clsRegistry::ShowCostAlternative() const { return readBoolean(QStringLiteral("ShowCostAlternative"), true); }
void clsRegistry::ShowCostAlternative(bool value) { writeBoolean(QStringLiteral("ShowCostAlternative"), value); }
// Text rather than a yes-or-no value: with nothing stored the caller gets an empty text, which it
// has to tell apart from a stored choice.
QVariant clsRegistry::PrintBackground() const {
    return QVariant(readText(QStringLiteral("PRINT_BACKGROUND"), QString()));
}
void clsRegistry::PrintBackgroundWrite(const QString& value) { writeText(QStringLiteral("PRINT_BACKGROUND"), value); }
bool clsRegistry::SaveReportCopy() const { return readBoolean(QStringLiteral("REPORT_BACKUP"), true); }
void clsRegistry::SaveReportCopy(bool value) { writeBoolean(QStringLiteral("REPORT_BACKUP"), value); }
// Falls back to the program folder itself, without a subfolder of its own as the exports have. The
// value is kept whether or not SaveReportCopy is on, so switching that off and on again does not
// lose the directory.
QString clsRegistry::SaveReportDirectory() const {
    return readText(QStringLiteral("REPORT_BACKUP_DIRECTORY"), ProgramFolder());
}
void clsRegistry::SaveReportDirectory(const QString& value) {
    writeText(QStringLiteral("REPORT_BACKUP_DIRECTORY"), value);
}
QString clsRegistry::StartupCookbook() const {
    return readText(QStringLiteral("START_COOKBOOK"), QStringLiteral("General"));
}
void clsRegistry::StartupCookbook(const QString& value) { writeText(QStringLiteral("START_COOKBOOK"), value); }
// Hands out the text that AllowConversionWrite flips, so there are three cases: "Y", "N" and empty
// for never stored. The flip treats empty like "Y", and a reader has to do the same to stay in
// step with it.
QVariant clsRegistry::AllowConversion() const { return QVariant(readText(QStringLiteral("ALLOW_CONVERT"), QString())); }
bool clsRegistry::AllowExplode() const { return readBoolean(QStringLiteral("ALLOW_EXPLODE"), true); }
void clsRegistry::AllowExplode(bool value) { writeBoolean(QStringLiteral("ALLOW_EXPLODE"), value); }
int clsRegistry::ExplodeRate() const { return readInteger(QStringLiteral("EXPLODE_RATE"), 500); }
// Goes through the Integer check: 40000 throws and leaves the old rate in place. Zero and negative
// numbers pass, here as in the other Integer setters, so a caller that needs a positive number has
// to check it first.
void clsRegistry::ExplodeRate(int value) { writeInteger(QStringLiteral("EXPLODE_RATE"), value); }
bool clsRegistry::ComboAutoComplete() const { return readBoolean(QStringLiteral("COMBO_COMPLETE"), true); }
void clsRegistry::ComboAutoComplete(bool value) { writeBoolean(QStringLiteral("COMBO_COMPLETE"), value); }
bool clsRegistry::FormAutoComplete() const { return readBoolean(QStringLiteral("FORM_COMPLETE"), true); }
void clsRegistry::FormAutoComplete(bool value) { writeBoolean(QStringLiteral("FORM_COMPLETE"), value); }
bool clsRegistry::UseBackgroundBands() const { return readBoolean(QStringLiteral("LV_BANDS"), false); }
void clsRegistry::UseBackgroundBands(bool value) { writeBoolean(QStringLiteral("LV_BANDS"), value); }
int clsRegistry::CouponExpireDays() const { return readInteger(QStringLiteral("EXPIRE_DAYS"), 14); }
void clsRegistry::CouponExpireDays(int value) { writeInteger(QStringLiteral("EXPIRE_DAYS"), value); }
// The key is spelled differently from the method, and the key is what finds the stored value.
// Getter and setter have to name the same key, or a change by the user would seem to have no
// effect.
bool clsRegistry::CouponExpireNofication() const { return readBoolean(QStringLiteral("EXPIRE_NOTIFICATION"), false); }
void clsRegistry::CouponExpireNofication(bool value) { writeBoolean(QStringLiteral("EXPIRE_NOTIFICATION"), value); }
int clsRegistry::CouponExpiredAction() const { return readLong(QStringLiteral("EXPIRE_ACTION"), 3); }
void clsRegistry::CouponExpiredAction(int value) { writeLong(QStringLiteral("EXPIRE_ACTION"), value); }
bool clsRegistry::DisplayExpiredReport() const { return readBoolean(QStringLiteral("EXPIRE_REPORT"), false); }
void clsRegistry::DisplayExpiredReport(bool value) { writeBoolean(QStringLiteral("EXPIRE_REPORT"), value); }
bool clsRegistry::CouponAddReminder() const { return readBoolean(QStringLiteral("COUPON_REMINDER"), true); }
void clsRegistry::CouponAddReminder(bool value) { writeBoolean(QStringLiteral("COUPON_REMINDER"), value); }
bool clsRegistry::ConsiderInventoryEmpty() const { return readBoolean(QStringLiteral("INVENTORY_EXPIRES"), true); }
void clsRegistry::ConsiderInventoryEmpty(bool value) { writeBoolean(QStringLiteral("INVENTORY_EXPIRES"), value); }
// A number of its own, independent of the ConsiderInventoryEmpty switch: it returns 30 or the
// stored number even when that switch is off, so the caller has to look at both.
int clsRegistry::InventoryDays() const { return readInteger(QStringLiteral("INVENTORY_DAYS"), 30); }
void clsRegistry::InventoryDays(int value) { writeInteger(QStringLiteral("INVENTORY_DAYS"), value); }
bool clsRegistry::InventoryOnNextList() const { return readBoolean(QStringLiteral("INVENTORY_NEXT"), true); }
void clsRegistry::InventoryOnNextList(bool value) { writeBoolean(QStringLiteral("INVENTORY_NEXT"), value); }
bool clsRegistry::InventoryNotifyEmpty() const { return readBoolean(QStringLiteral("INVENTORY_NOTIFY"), true); }
void clsRegistry::InventoryNotifyEmpty(bool value) { writeBoolean(QStringLiteral("INVENTORY_NOTIFY"), value); }
bool clsRegistry::InventoryRemoveEmpty() const { return readBoolean(QStringLiteral("INVENTORY_REMOVE"), true); }
void clsRegistry::InventoryRemoveEmpty(bool value) { writeBoolean(QStringLiteral("INVENTORY_REMOVE"), value); }
bool clsRegistry::DockMeasurements() const { return readBoolean(QStringLiteral("DOCK_MEASURES"), false); }
void clsRegistry::DockMeasurementsSet(bool value) { writeBoolean(QStringLiteral("DOCK_MEASURES"), value); }
// This flag and the seven nutrition flags after it are separate entries, all off by default.
// Setting one does not touch another, so several can be on together and no combination is refused
// here.
bool clsRegistry::IngredientAlternatives() const { return readBoolean(QStringLiteral("ALT_INGREDIENT"), false); }
void clsRegistry::IngredientAlternatives(bool value) { writeBoolean(QStringLiteral("ALT_INGREDIENT"), value); }
bool clsRegistry::LowerSodium() const { return readBoolean(QStringLiteral("LOW_SODIUM"), false); }
void clsRegistry::LowerSodium(bool value) { writeBoolean(QStringLiteral("LOW_SODIUM"), value); }
bool clsRegistry::LowerCalories() const { return readBoolean(QStringLiteral("LOW_CALORIES"), false); }
void clsRegistry::LowerCalories(bool value) { writeBoolean(QStringLiteral("LOW_CALORIES"), value); }
bool clsRegistry::LowerFat() const { return readBoolean(QStringLiteral("LOW_FAT"), false); }
void clsRegistry::LowerFat(bool value) { writeBoolean(QStringLiteral("LOW_FAT"), value); }
bool clsRegistry::LowerCholesterol() const { return readBoolean(QStringLiteral("LOW_CHOLESTEROL"), false); }
void clsRegistry::LowerCholesterol(bool value) { writeBoolean(QStringLiteral("LOW_CHOLESTEROL"), value); }
bool clsRegistry::HigherCalcium() const { return readBoolean(QStringLiteral("HI_CALCIUM"), false); }
void clsRegistry::HigherCalcium(bool value) { writeBoolean(QStringLiteral("HI_CALCIUM"), value); }
bool clsRegistry::HigherIron() const { return readBoolean(QStringLiteral("HI_IRON"), false); }
void clsRegistry::HigherIron(bool value) { writeBoolean(QStringLiteral("HI_IRON"), value); }
bool clsRegistry::HigherVitaminC() const { return readBoolean(QStringLiteral("HI_VITC"), false); }
void clsRegistry::HigherVitaminC(bool value) { writeBoolean(QStringLiteral("HI_VITC"), value); }
bool clsRegistry::SaveQuickSearch() const { return readBoolean(QStringLiteral("SAVE_QS"), false); }
void clsRegistry::SaveQuickSearch(bool value) { writeBoolean(QStringLiteral("SAVE_QS"), value); }
bool clsRegistry::ExpandRecipeList() const { return readBoolean(QStringLiteral("EXPAND_RECIPES"), false); }
void clsRegistry::ExpandRecipeList(bool value) { writeBoolean(QStringLiteral("EXPAND_RECIPES"), value); }
// The default is a prompt for the user, not the name of a category. Code that looks up drinks by
// this value has to recognise the prompt and treat it as no choice made.
QString clsRegistry::DrinkCategory() const {
    return readText(QStringLiteral("DRINK_CATEGORY"), QStringLiteral("<Enter or Select>"));
}
void clsRegistry::DrinkCategory(const QString& value) { writeText(QStringLiteral("DRINK_CATEGORY"), value); }
int clsRegistry::InventoryMatchType() const { return readLong(QStringLiteral("ING_MATCH_TYPE"), 3); }
void clsRegistry::InventoryMatchType(int value) { writeLong(QStringLiteral("ING_MATCH_TYPE"), value); }
QString clsRegistry::WebpageEditorPath() const { return readText(QStringLiteral("EDIT_PATH"), QString()); }
void clsRegistry::WebpageEditorPath(const QString& value) { writeText(QStringLiteral("EDIT_PATH"), value); }
// Like the other three web addresses below, this is empty until one is stored. The caller has to
// test for that before it opens anything, as no address is built in here.
QString clsRegistry::UpdateUrl() const { return readText(QStringLiteral("UPDATE_URL"), QString()); }
void clsRegistry::UpdateUrl(const QString& value) { writeText(QStringLiteral("UPDATE_URL"), value); }
QString clsRegistry::SubstituteUrl() const { return readText(QStringLiteral("SUBSTITUTE_URL"), QString()); }
void clsRegistry::SubstituteUrl(const QString& value) { writeText(QStringLiteral("SUBSTITUTE_URL"), value); }
QString clsRegistry::RecipeSiteUrl() const { return readText(QStringLiteral("RECIPE_SITE_URL"), QString()); }
void clsRegistry::RecipeSiteUrl(const QString& value) { writeText(QStringLiteral("RECIPE_SITE_URL"), value); }
QString clsRegistry::RecipeSearchUrl() const { return readText(QStringLiteral("RECIPE_SEARCH_URL"), QString()); }
void clsRegistry::RecipeSearchUrl(const QString& value) { writeText(QStringLiteral("RECIPE_SEARCH_URL"), value); }
int clsRegistry::DBCompact() const { return readLong(QStringLiteral("DB_COMPACT"), 1); }
void clsRegistry::DBCompact(int value) { writeLong(QStringLiteral("DB_COMPACT"), value); }
// "Never" stands for no compaction so far, and any other text is returned as it was stored. A
// caller that wants a date has to test for "Never" before it converts; LastBackup works the same
// way.
QString clsRegistry::LastCompact() const { return readText(QStringLiteral("DB_LASTCOMPACT"), QStringLiteral("Never")); }
void clsRegistry::LastCompact(const QString& value) { writeText(QStringLiteral("DB_LASTCOMPACT"), value); }
int clsRegistry::CheckForUpgrade() const { return readLong(QStringLiteral("UPGRADE_CHK"), 3); }
void clsRegistry::CheckForUpgrade(int value) { writeLong(QStringLiteral("UPGRADE_CHK"), value); }
int clsRegistry::BackupAction() const { return readLong(QStringLiteral("DB_BACKUP"), 3); }
void clsRegistry::BackupAction(int value) { writeLong(QStringLiteral("DB_BACKUP"), value); }
QString clsRegistry::LastBackup() const { return readText(QStringLiteral("LAST_BACKUP"), QStringLiteral("Never")); }
void clsRegistry::LastBackup(const QString& value) { writeText(QStringLiteral("LAST_BACKUP"), value); }
bool clsRegistry::BackupReminder() const { return readBoolean(QStringLiteral("BACKUP_REMINDER"), false); }
void clsRegistry::BackupReminder(bool value) { writeBoolean(QStringLiteral("BACKUP_REMINDER"), value); }
int clsRegistry::MealAction() const { return readLong(QStringLiteral("EXPIRED_MEAL_ACTION"), 2); }
void clsRegistry::MealAction(int value) { writeLong(QStringLiteral("EXPIRED_MEAL_ACTION"), value); }
bool clsRegistry::ExpandNewMealDate() const { return readBoolean(QStringLiteral("EXPAND_MEAL"), false); }
void clsRegistry::ExpandNewMealDate(bool value) { writeBoolean(QStringLiteral("EXPAND_MEAL"), value); }
bool clsRegistry::WarnEmptyCourses() const { return readBoolean(QStringLiteral("COURSE_WARN"), true); }
void clsRegistry::WarnEmptyCourses(bool value) { writeBoolean(QStringLiteral("COURSE_WARN"), value); }
// The number and the MealTargetCaloriesMax flag are two entries, written separately. Whoever
// changes how the target is meant to work has to store both.
int clsRegistry::MealTargetCalories() const { return readInteger(QStringLiteral("TARGET_CALORIES"), 2000); }
void clsRegistry::MealTargetCalories(int value) { writeInteger(QStringLiteral("TARGET_CALORIES"), value); }
bool clsRegistry::MealTargetCaloriesMax() const { return readBoolean(QStringLiteral("TARGET_CALORIES_MAX"), true); }
void clsRegistry::MealTargetCaloriesMax(bool value) { writeBoolean(QStringLiteral("TARGET_CALORIES_MAX"), value); }
// The six RDA_ values here are whole numbers limited to 32767, while the RDA values further down
// are texts. The two groups need different handling: these can be used in a calculation directly,
// the others have to be converted first.
int clsRegistry::RDA_Calories() const { return readInteger(QStringLiteral("RDA_Calories"), 2000); }
void clsRegistry::RDA_Calories(int value) { writeInteger(QStringLiteral("RDA_Calories"), value); }
int clsRegistry::RDA_Protein() const { return readInteger(QStringLiteral("RDA_Protein"), 2000); }
void clsRegistry::RDA_Protein(int value) { writeInteger(QStringLiteral("RDA_Protein"), value); }
int clsRegistry::RDA_LipidFat() const { return readInteger(QStringLiteral("RDA_LipidFat"), 2000); }
void clsRegistry::RDA_LipidFat(int value) { writeInteger(QStringLiteral("RDA_LipidFat"), value); }
// The spelling of the key is part of the stored data. If it were changed, values saved under the
// present spelling would no longer be found and the default would come back.
int clsRegistry::RDA_Carbohyrdates() const { return readInteger(QStringLiteral("RDA_Carbohyrdates"), 2000); }
void clsRegistry::RDA_Carbohyrdates(int value) { writeInteger(QStringLiteral("RDA_Carbohyrdates"), value); }
int clsRegistry::RDA_Dietary_Fibre() const { return readInteger(QStringLiteral("RDA_Dietary_Fibre"), 2000); }
void clsRegistry::RDA_Dietary_Fibre(int value) { writeInteger(QStringLiteral("RDA_Dietary_Fibre"), value); }
int clsRegistry::RDA_Ash() const { return readInteger(QStringLiteral("RDA_Ash"), 2000); }
void clsRegistry::RDA_Ash(int value) { writeInteger(QStringLiteral("RDA_Ash"), value); }
bool clsRegistry::EnforceMealTargets() const { return readBoolean(QStringLiteral("ENFORCE_TARGETS"), false); }
void clsRegistry::EnforceMealTargets(bool value) { writeBoolean(QStringLiteral("ENFORCE_TARGETS"), value); }
// Server and account are ordinary settings in readable form; the password that belongs to them
// goes through EmailPassword and the keyring. A complete mail login is therefore gathered from two
// stores.
QString clsRegistry::EmailServer() const { return readText(QStringLiteral("MAIL_SERVER"), QString()); }
void clsRegistry::EmailServer(const QString& value) { writeText(QStringLiteral("MAIL_SERVER"), value); }
QString clsRegistry::EmailAccount() const { return readText(QStringLiteral("MAIL_ACCOUNT"), QString()); }
void clsRegistry::EmailAccount(const QString& value) { writeText(QStringLiteral("MAIL_ACCOUNT"), value); }
// These nutrient amounts are texts because some have fractions: "1.3" or "2.4" would not survive
// as an Integer. The setters take any text without a check. The defaults use a decimal point, so a
// conversion that follows the user's locale could misread them.
QString clsRegistry::RDACalcium() const { return readText(QStringLiteral("RDA_Calcium"), QStringLiteral("1000")); }
void clsRegistry::RDACalcium(const QString& value) { writeText(QStringLiteral("RDA_Calcium"), value); }
QString clsRegistry::RDACopper() const { return readText(QStringLiteral("RDA_Copper"), QStringLiteral("2")); }
void clsRegistry::RDACopper(const QString& value) { writeText(QStringLiteral("RDA_Copper"), value); }
QString clsRegistry::RDAIron() const { return readText(QStringLiteral("RDA_Iron"), QStringLiteral("2")); }
void clsRegistry::RDAIron(const QString& value) { writeText(QStringLiteral("RDA_Iron"), value); }
// Getter and setter agree on this spelling of the key, which is all that counts for finding the
// value; both would have to change together, along with what is already stored.
QString clsRegistry::RDAMangenese() const { return readText(QStringLiteral("RDA_Mangenese"), QStringLiteral("3")); }
void clsRegistry::RDAMangenese(const QString& value) { writeText(QStringLiteral("RDA_Mangenese"), value); }
QString clsRegistry::RDANiacin() const { return readText(QStringLiteral("RDA_Niacin"), QStringLiteral("16")); }
void clsRegistry::RDANiacin(const QString& value) { writeText(QStringLiteral("RDA_Niacin"), value); }
QString clsRegistry::RDAPotassium() const { return readText(QStringLiteral("RDA_Potassium"), QStringLiteral("2000")); }
void clsRegistry::RDAPotassium(const QString& value) { writeText(QStringLiteral("RDA_Potassium"), value); }
QString clsRegistry::RDARiboflavin() const { return readText(QStringLiteral("RDA_Riboflavin"), QStringLiteral("1.3")); }
void clsRegistry::RDARiboflavin(const QString& value) { writeText(QStringLiteral("RDA_Riboflavin"), value); }
QString clsRegistry::RDASodium() const { return readText(QStringLiteral("RDA_Sodium"), QStringLiteral("500")); }
void clsRegistry::RDASodium(const QString& value) { writeText(QStringLiteral("RDA_Sodium"), value); }
QString clsRegistry::RDAThiamin() const { return readText(QStringLiteral("RDA_Thiamin"), QStringLiteral("1.2")); }
void clsRegistry::RDAThiamin(const QString& value) { writeText(QStringLiteral("RDA_Thiamin"), value); }
QString clsRegistry::RDAVitaminA() const { return readText(QStringLiteral("RDA_VitaminA"), QStringLiteral("1000")); }
void clsRegistry::RDAVitaminA(const QString& value) { writeText(QStringLiteral("RDA_VitaminA"), value); }
QString clsRegistry::RDAVitaminB12() const { return readText(QStringLiteral("RDA_VitaminB12"), QStringLiteral("2.4")); }
void clsRegistry::RDAVitaminB12(const QString& value) { writeText(QStringLiteral("RDA_VitaminB12"), value); }
QString clsRegistry::RDAVitaminB6() const { return readText(QStringLiteral("RDA_VitaminB6"), QStringLiteral("1.3")); }
void clsRegistry::RDAVitaminB6(const QString& value) { writeText(QStringLiteral("RDA_VitaminB6"), value); }
QString clsRegistry::RDAVitaminC() const { return readText(QStringLiteral("RDA_VitaminC"), QStringLiteral("60")); }
void clsRegistry::RDAVitaminC(const QString& value) { writeText(QStringLiteral("RDA_VitaminC"), value); }
QString clsRegistry::RDAVitaminE() const { return readText(QStringLiteral("RDA_VitaminE"), QStringLiteral("10")); }
void clsRegistry::RDAVitaminE(const QString& value) { writeText(QStringLiteral("RDA_VitaminE"), value); }
QString clsRegistry::RDAZinc() const { return readText(QStringLiteral("RDA_Zinc"), QStringLiteral("15")); }
void clsRegistry::RDAZinc(const QString& value) { writeText(QStringLiteral("RDA_Zinc"), value); }
// A label that says whom the amounts are meant for. Storing another basis changes none of the RDA
// values, so a caller that switches it has to write the matching amounts as well.
QString clsRegistry::RDABasis() const {
    return readText(QStringLiteral("RDA_Basis"), QStringLiteral("Adult Male (31-50 yrs)"));
}
void clsRegistry::RDABasis(const QString& value) { writeText(QStringLiteral("RDA_Basis"), value); }
// Holds the text "True", not a bool. QVariant::toBool turns text into false when it is empty, "0"
// or "false" in any letter case, and into true otherwise, so "False" gives false but "No" would
// give true.
QVariant clsRegistry::PromptBeforeAdd() const {
    return QVariant(readText(QStringLiteral("PROMPT_BEFORE_ADD"), QStringLiteral("True")));
}
void clsRegistry::PromptBeforeAddSet(const QString& value) { writeText(QStringLiteral("PROMPT_BEFORE_ADD"), value); }
// Empty means that no list has been stored. UseLastListAsCurrent is not consulted here, so the
// caller decides whether the stored name is to be used.
QString clsRegistry::CurrentShoppingList() const { return readText(QStringLiteral("CURRENT_SHOP_LIST"), QString()); }
void clsRegistry::CurrentShoppingList(const QString& value) { writeText(QStringLiteral("CURRENT_SHOP_LIST"), value); }
bool clsRegistry::UseLastListAsCurrent() const { return readBoolean(QStringLiteral("Last_List_Default"), true); }
void clsRegistry::UseLastListAsCurrent(bool value) { writeBoolean(QStringLiteral("Last_List_Default"), value); }
bool clsRegistry::PromptMealItemAddition() const { return readBoolean(QStringLiteral("PROMPT_MEAL_ADDITIONS"), true); }
void clsRegistry::PromptMealItemAddition(bool value) { writeBoolean(QStringLiteral("PROMPT_MEAL_ADDITIONS"), value); }
bool clsRegistry::PurgeCostHistory() const { return readBoolean(QStringLiteral("PURGE_COST"), true); }
void clsRegistry::PurgeCostHistory(bool value) { writeBoolean(QStringLiteral("PURGE_COST"), value); }
// Read on its own, without a look at PurgeCostHistory; a caller that deletes old costs has to
// check that switch first. The number itself can be 0 or negative if such a value was stored.
int clsRegistry::CostHistoryMonths() const { return readInteger(QStringLiteral("HISTORY_MONTHS"), 6); }
void clsRegistry::CostHistoryMonths(int value) { writeInteger(QStringLiteral("HISTORY_MONTHS"), value); }
bool clsRegistry::AddListMessageItem() const { return readBoolean(QStringLiteral("ADD_MESSAGE"), true); }
void clsRegistry::AddListMessageItem(bool value) { writeBoolean(QStringLiteral("ADD_MESSAGE"), value); }
bool clsRegistry::CheckLowerCost() const { return readBoolean(QStringLiteral("CHECK_LOWCOST"), true); }
void clsRegistry::CheckLowerCost(bool value) { writeBoolean(QStringLiteral("CHECK_LOWCOST"), value); }
// The default here is 0, so an unset choice and a stored 0 look alike to the caller.
// ShopListFormat below has its own key and starts at 3; changing one leaves the other as it is.
int clsRegistry::AttachmentListFormat() const { return readLong(QStringLiteral("ATTACHMENT_DISPLAY"), 0); }
void clsRegistry::AttachmentListFormat(int value) { writeLong(QStringLiteral("ATTACHMENT_DISPLAY"), value); }
int clsRegistry::ShopListFormat() const { return readLong(QStringLiteral("SHOPLIST_DISPLAY"), 3); }
void clsRegistry::ShopListFormat(int value) { writeLong(QStringLiteral("SHOPLIST_DISPLAY"), value); }
