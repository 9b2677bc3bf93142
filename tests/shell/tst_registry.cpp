/*
 * Pins the settings layer of the program: for clsRegistry members the key, the default on an empty
 * store, the texts accepted and the text written, and besides these the batches, the mail password
 * and the help file of error reports. The tests go through modGlobals::Registry() and check it
 * against SettingsStore, or against the file's bytes or a separate QSettings where the store's own
 * view would prove too little. A test that stores anything makes a TestEnv first, which gives it
 * an empty store and records the message boxes.
 */
#include "platform/data/errorreport.h"
#include "platform/data/keyring.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vberror.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using Reader = std::function<QVariant(const clsRegistry&)>;
using Writer = std::function<void(clsRegistry&)>;
// QTest carries table columns as meta-type values, so both function types are declared to it
// before addColumn and QFETCH use them. READ wraps one getter and returns its result in a QVariant
// with the getter's own type kept, which members() compares. WRITE wraps one call with a fixed
// value. The member name is a macro argument, so a table row can name the getter and the setter
// even where the two share a name.
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Writer)

#define READ(member) Reader([](const clsRegistry& r) { return QVariant::fromValue(r.member()); })
#define WRITE(member, value) Writer([](clsRegistry& r) { r.member(value); })

namespace {
const QString kSection = QStringLiteral("Settings");

// Gives the raw text and keeps absent (no value) apart from stored but empty, which a plain
// QString comparison would treat as equal.
std::optional<QString> stored(const QString& name) { return SettingsStore::value(kSection, name); }

// The VbError number a call raises, 0 when it raises nothing.
long errorOf(const std::function<void()>& call) {
    // An exception of another kind is not caught and fails the test instead of passing for 0.
    try {
        call();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}
}  // namespace

// QTest calls each private slot as a test, and one with a matching _data slot runs once per row of
// that table. TestEnv(false) leaves the shared database connection closed, which is enough for
// tests that touch settings alone.
class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    // A batch of writes: read back at once inside it, on file only when it ends, and the
    // file then holds every value (nested batches write once, at the outer end).
    void batchWritesOnce() {
        TestEnv env;
        // Stored before the batch opens, so it is on file already and can show that a removal made
        // in the batch reaches the file with it.
        SettingsStore::setValue(kSection, "EARLY", "1");
        // The file's own bytes (settings objects in one process share their unwritten values).
        const auto onFile = [](const QString& name) {
            // Looks for a line beginning with the name and '=' and returns what follows: for
            // "DB_COMPACT=2" the name has 10 characters, so mid(11) gives "2", and trimmed() drops
            // a carriage return. The cut counts characters of the name but bytes of the line,
            // which agree for ASCII names. A missing file, a missing name and an empty value all
            // come back as empty text, so a check against QString() means no value is on file
            // under that name.
            QFile f(SettingsStore::fileName());
            if (!f.open(QIODevice::ReadOnly)) return QString();
            for (const QByteArray& line : f.readAll().split('\n'))
                if (line.startsWith(name.toUtf8() + '=')) return QString::fromUtf8(line.mid(name.size() + 1)).trimmed();
            return QString();
        };
        {
            // The batch lasts as long as this object: its destructor, at the closing brace, ends
            // it, so the block's braces decide when the file is written.
            SettingsStore::Batch batch;
            SettingsStore::setValue(kSection, "DB_COMPACT", "2");
            {
                // The inner batch ends first and must leave the file alone; the check on
                // DB_COMPACT after it finds nothing on file yet.
                SettingsStore::Batch inner;
                SettingsStore::setValue(kSection, "ALLOW_EXPLODE", "False");
            }
            // Reads inside the batch see the pending value, both straight from the store, where
            // the lower-case name finds it too, and through the registry getter, which turns "2"
            // into the number 2.
            QCOMPARE(stored("db_compact"), std::optional<QString>("2"));
            QCOMPARE(modGlobals::Registry().DBCompact(), 2);
            QCOMPARE(onFile("DB_COMPACT"), QString());
            SettingsStore::remove(kSection, "EARLY");
        }
        QCOMPARE(onFile("DB_COMPACT"), QStringLiteral("2"));
        QCOMPARE(onFile("ALLOW_EXPLODE"), QStringLiteral("False"));
        QCOMPARE(onFile("EARLY"), QString());
        // With the batch over, a single write goes to the file at once again; a batch that had not
        // fully ended would hold this value back.
        SettingsStore::setValue(kSection, "AFTER", "x");
        QCOMPARE(onFile("AFTER"), QStringLiteral("x"));
    }

    // Every member: its default on an empty store (a read creates nothing), the value name
    // it reads, and the text its write member stores.
    void members_data() {
        // In each row that has a writer the values differ, so a result can come from one place
        // only: the stored text does not read as the default, and the written text is not the
        // stored one. A Boolean with default False is stored as "-1" and written as "True"; one
        // with default True is stored as "false" and written as "False", which also fixes the
        // letter case of the written form. Whole numbers use -12 and 321, or 70000 and -100000
        // where the range is wider.
        QTest::addColumn<QString>("name");
        QTest::addColumn<Reader>("read");
        QTest::addColumn<Writer>("write");
        QTest::addColumn<QVariant>("byDefault");  // "<folder>" stands for the program folder
        QTest::addColumn<QString>("storedText");
        QTest::addColumn<QVariant>("storedRead");
        QTest::addColumn<QString>("writtenText");
        QTest::newRow("CurrentListFont/CurrentListFontWrite")
            << QString("CUR_LIST_FNT") << READ(CurrentListFont)
            << WRITE(CurrentListFontWrite, QStringLiteral("written text")) << QVariant(QString())
            << QString("stored text") << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("CurrentListFontColor/CurrentListFontColorWrite")
            << QString("CUR_LIST_FNT_CLR") << READ(CurrentListFontColor)
            << WRITE(CurrentListFontColorWrite, QStringLiteral("written text")) << QVariant(QString())
            << QString("stored text") << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("DateDisplayFormat/DateDisplayFormatWrite")
            << QString("DATE_DISPLAY") << READ(DateDisplayFormat)
            << WRITE(DateDisplayFormatWrite, QStringLiteral("written text")) << QVariant(QString("mm/dd/yyyy"))
            << QString("stored text") << QVariant(QString("stored text")) << QString("written text");
        // The empty Writer marks a member with no setter taking a value; members() then skips the
        // write part and the written text stays unused.
        QTest::newRow("MainToolbar") << QString("MAIN_TOOLBAR") << READ(MainToolbar) << Writer() << QVariant(QString())
                                     << QString("stored text") << QVariant(QString("stored text")) << QString();
        // "-1" reads as True because a Boolean accepts a number and takes 0 alone as False; a
        // write still stores the word, not the number.
        QTest::newRow("SpellCheckAvailable")
            << QString("SC_AVAILABLE") << READ(SpellCheckAvailable) << WRITE(SpellCheckAvailable, true)
            << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        // The path is built from the program folder, which is known only once the test has its
        // TestEnv. The table is filled before that, so it can hold no more than a marker.
        QTest::newRow("DictionaryPath") << QString("DICT_PATH") << READ(DictionaryPath)
                                        << WRITE(DictionaryPath, QStringLiteral("written text"))
                                        << QVariant(QString("<folder>/dictionary.dic")) << QString("stored text")
                                        << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("HelpFile") << QString("HELP_FILE") << READ(HelpFile)
                                  << WRITE(HelpFile, QStringLiteral("written text"))
                                  << QVariant(QString("<folder>/Larderly.chm")) << QString("stored text")
                                  << QVariant(QString("stored text")) << QString("written text");
        // 70000 and -100000 lie outside the 16-bit range of -32768 to 32767, so a row like this
        // fails if the member is narrowed to an Integer: the read would then give the default and
        // the write raise Overflow.
        QTest::newRow("EmailFileFormat") << QString("FILE_FORMAT") << READ(EmailFileFormat)
                                         << WRITE(EmailFileFormat, -100000) << QVariant(2) << QString("70000")
                                         << QVariant(70000) << QString("-100000");
        QTest::newRow("EmailFilePlacement")
            << QString("FILE_PLACE") << READ(EmailFilePlacement) << WRITE(EmailFilePlacement, -100000) << QVariant(2)
            << QString("70000") << QVariant(70000) << QString("-100000");
        QTest::newRow("DatabasePath") << QString("DB_PATH") << READ(DatabasePath)
                                      << WRITE(DatabasePath, QStringLiteral("written text"))
                                      << QVariant(QString("<folder>/Pantrova.mdb")) << QString("stored text")
                                      << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("QuickViewOptions")
            << QString("QV_OPTIONS") << READ(QuickViewOptions)
            << WRITE(QuickViewOptions, QStringLiteral("written text")) << QVariant(QString()) << QString("stored text")
            << QVariant(QString("stored text")) << QString("written text");
        // The key differs from the member name here, as in many rows. It is spelled out because
        // values already stored are found under this key alone; a changed key would leave them
        // unread and give the default.
        QTest::newRow("IncludeDefaultAddress")
            << QString("Include_Default_Client") << READ(IncludeDefaultAddress) << WRITE(IncludeDefaultAddress, true)
            << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("ExportFilePath") << QString("EXPORT_PATH") << READ(ExportFilePath)
                                        << WRITE(ExportFilePath, QStringLiteral("written text"))
                                        << QVariant(QString("<folder>/Export")) << QString("stored text")
                                        << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("AddExportsToMRU") << QString("EXPORT_ON_MRU") << READ(AddExportsToMRU)
                                         << WRITE(AddExportsToMRU, false) << QVariant(true) << QString("false")
                                         << QVariant(false) << QString("False");
        QTest::newRow("PalmAppsInstalled") << QString("Palm_Installed") << READ(PalmAppsInstalled) << Writer()
                                           << QVariant(false) << QString("-1") << QVariant(true) << QString();
        QTest::newRow("PalmCostingInstalled")
            << QString("PalmCostingInstall") << READ(PalmCostingInstalled) << WRITE(PalmCostingInstalled, true)
            << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("PalmShoplistInstalled")
            << QString("PalmShoppingInstall") << READ(PalmShoplistInstalled) << WRITE(PalmShoplistInstalled, true)
            << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        // The default is the text "3", not the number 3. The type check in members() holds the
        // getter to text, and the text is returned as stored, so a caller that needs a number
        // converts it.
        QTest::newRow("MessageView/MessageViewWrite")
            << QString("MESSAGE_VIEW") << READ(MessageView) << WRITE(MessageViewWrite, QStringLiteral("written text"))
            << QVariant(QString("3")) << QString("stored text") << QVariant(QString("stored text"))
            << QString("written text");
        QTest::newRow("AlwaysPrintPreview")
            << QString("LIST_PREVIEW") << READ(AlwaysPrintPreview) << WRITE(AlwaysPrintPreview, false) << QVariant(true)
            << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("PromptBeforeInventoryAdd")
            << QString("INV_PROMPT") << READ(PromptBeforeInventoryAdd) << WRITE(PromptBeforeInventoryAdd, true)
            << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("PromptOnMultiCategory")
            << QString("CAT_PROMPT") << READ(PromptOnMultiCategory) << WRITE(PromptOnMultiCategory, false)
            << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("PrintCouponWithShoplist")
            << QString("PRINT_COUPONLIST") << READ(PrintCouponWithShoplist) << WRITE(PrintCouponWithShoplist, false)
            << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("DefaultFaxStore") << QString("DEFAULT_FAX") << READ(DefaultFaxStore)
                                         << WRITE(DefaultFaxStore, QStringLiteral("written text"))
                                         << QVariant(QString()) << QString("stored text")
                                         << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("FaxName") << QString("FAX_NAME") << READ(FaxName)
                                 << WRITE(FaxName, QStringLiteral("written text")) << QVariant(QString())
                                 << QString("stored text") << QVariant(QString("stored text"))
                                 << QString("written text");
        QTest::newRow("ShowCostAlternative")
            << QString("ShowCostAlternative") << READ(ShowCostAlternative) << WRITE(ShowCostAlternative, false)
            << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("PrintBackground/PrintBackgroundWrite")
            << QString("PRINT_BACKGROUND") << READ(PrintBackground)
            << WRITE(PrintBackgroundWrite, QStringLiteral("written text")) << QVariant(QString())
            << QString("stored text") << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("SaveReportCopy") << QString("REPORT_BACKUP") << READ(SaveReportCopy)
                                        << WRITE(SaveReportCopy, false) << QVariant(true) << QString("false")
                                        << QVariant(false) << QString("False");
        QTest::newRow("SaveReportDirectory")
            << QString("REPORT_BACKUP_DIRECTORY") << READ(SaveReportDirectory)
            << WRITE(SaveReportDirectory, QStringLiteral("written text")) << QVariant(QString("<folder>"))
            << QString("stored text") << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("StartupCookbook") << QString("START_COOKBOOK") << READ(StartupCookbook)
                                         << WRITE(StartupCookbook, QStringLiteral("written text"))
                                         << QVariant(QString("General")) << QString("stored text")
                                         << QVariant(QString("stored text")) << QString("written text");
        // AllowConversionWrite takes no value and works out the new one from the old, so it does
        // not fit the Writer form; allowConversionWrite and allowConversionWriteSequence test it.
        QTest::newRow("AllowConversion") << QString("ALLOW_CONVERT") << READ(AllowConversion) << Writer()
                                         << QVariant(QString()) << QString("stored text")
                                         << QVariant(QString("stored text")) << QString();
        QTest::newRow("AllowExplode") << QString("ALLOW_EXPLODE") << READ(AllowExplode) << WRITE(AllowExplode, false)
                                      << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        // ExplodeRate is an Integer with a 16-bit range, so the row keeps to small numbers;
        // typedReads and integerWriteOutOfRange cover the limits. The stored -12 comes back as it
        // is: the getter does not raise negative numbers to 0 or to the default.
        QTest::newRow("ExplodeRate") << QString("EXPLODE_RATE") << READ(ExplodeRate) << WRITE(ExplodeRate, 321)
                                     << QVariant(500) << QString("-12") << QVariant(-12) << QString("321");
        QTest::newRow("ComboAutoComplete")
            << QString("COMBO_COMPLETE") << READ(ComboAutoComplete) << WRITE(ComboAutoComplete, false) << QVariant(true)
            << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("FormAutoComplete")
            << QString("FORM_COMPLETE") << READ(FormAutoComplete) << WRITE(FormAutoComplete, false) << QVariant(true)
            << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("UseBackgroundBands")
            << QString("LV_BANDS") << READ(UseBackgroundBands) << WRITE(UseBackgroundBands, true) << QVariant(false)
            << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("CouponExpireDays")
            << QString("EXPIRE_DAYS") << READ(CouponExpireDays) << WRITE(CouponExpireDays, 321) << QVariant(14)
            << QString("-12") << QVariant(-12) << QString("321");
        QTest::newRow("CouponExpireNofication")
            << QString("EXPIRE_NOTIFICATION") << READ(CouponExpireNofication) << WRITE(CouponExpireNofication, true)
            << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("CouponExpiredAction")
            << QString("EXPIRE_ACTION") << READ(CouponExpiredAction) << WRITE(CouponExpiredAction, -100000)
            << QVariant(3) << QString("70000") << QVariant(70000) << QString("-100000");
        QTest::newRow("DisplayExpiredReport")
            << QString("EXPIRE_REPORT") << READ(DisplayExpiredReport) << WRITE(DisplayExpiredReport, true)
            << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("CouponAddReminder")
            << QString("COUPON_REMINDER") << READ(CouponAddReminder) << WRITE(CouponAddReminder, false)
            << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("ConsiderInventoryEmpty")
            << QString("INVENTORY_EXPIRES") << READ(ConsiderInventoryEmpty) << WRITE(ConsiderInventoryEmpty, false)
            << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("InventoryDays") << QString("INVENTORY_DAYS") << READ(InventoryDays) << WRITE(InventoryDays, 321)
                                       << QVariant(30) << QString("-12") << QVariant(-12) << QString("321");
        QTest::newRow("InventoryOnNextList")
            << QString("INVENTORY_NEXT") << READ(InventoryOnNextList) << WRITE(InventoryOnNextList, false)
            << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("InventoryNotifyEmpty")
            << QString("INVENTORY_NOTIFY") << READ(InventoryNotifyEmpty) << WRITE(InventoryNotifyEmpty, false)
            << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("InventoryRemoveEmpty")
            << QString("INVENTORY_REMOVE") << READ(InventoryRemoveEmpty) << WRITE(InventoryRemoveEmpty, false)
            << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("DockMeasurements/DockMeasurementsSet")
            << QString("DOCK_MEASURES") << READ(DockMeasurements) << WRITE(DockMeasurementsSet, true) << QVariant(false)
            << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("IngredientAlternatives")
            << QString("ALT_INGREDIENT") << READ(IngredientAlternatives) << WRITE(IngredientAlternatives, true)
            << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("LowerSodium") << QString("LOW_SODIUM") << READ(LowerSodium) << WRITE(LowerSodium, true)
                                     << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("LowerCalories") << QString("LOW_CALORIES") << READ(LowerCalories) << WRITE(LowerCalories, true)
                                       << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("LowerFat") << QString("LOW_FAT") << READ(LowerFat) << WRITE(LowerFat, true) << QVariant(false)
                                  << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("LowerCholesterol")
            << QString("LOW_CHOLESTEROL") << READ(LowerCholesterol) << WRITE(LowerCholesterol, true) << QVariant(false)
            << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("HigherCalcium") << QString("HI_CALCIUM") << READ(HigherCalcium) << WRITE(HigherCalcium, true)
                                       << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("HigherIron") << QString("HI_IRON") << READ(HigherIron) << WRITE(HigherIron, true)
                                    << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("HigherVitaminC") << QString("HI_VITC") << READ(HigherVitaminC) << WRITE(HigherVitaminC, true)
                                        << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("SaveQuickSearch") << QString("SAVE_QS") << READ(SaveQuickSearch) << WRITE(SaveQuickSearch, true)
                                         << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("ExpandRecipeList")
            << QString("EXPAND_RECIPES") << READ(ExpandRecipeList) << WRITE(ExpandRecipeList, true) << QVariant(false)
            << QString("-1") << QVariant(true) << QString("True");
        // The default has angle brackets of its own. members() replaces the exact folder marker
        // and nothing else, so this text is compared unchanged.
        QTest::newRow("DrinkCategory") << QString("DRINK_CATEGORY") << READ(DrinkCategory)
                                       << WRITE(DrinkCategory, QStringLiteral("written text"))
                                       << QVariant(QString("<Enter or Select>")) << QString("stored text")
                                       << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("InventoryMatchType")
            << QString("ING_MATCH_TYPE") << READ(InventoryMatchType) << WRITE(InventoryMatchType, -100000)
            << QVariant(3) << QString("70000") << QVariant(70000) << QString("-100000");
        QTest::newRow("WebpageEditorPath")
            << QString("EDIT_PATH") << READ(WebpageEditorPath)
            << WRITE(WebpageEditorPath, QStringLiteral("written text")) << QVariant(QString()) << QString("stored text")
            << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("DBCompact") << QString("DB_COMPACT") << READ(DBCompact) << WRITE(DBCompact, -100000)
                                   << QVariant(1) << QString("70000") << QVariant(70000) << QString("-100000");
        // A text member, so its default can be the word "Never"; the getter hands back whatever
        // text is stored without converting it.
        QTest::newRow("LastCompact") << QString("DB_LASTCOMPACT") << READ(LastCompact)
                                     << WRITE(LastCompact, QStringLiteral("written text")) << QVariant(QString("Never"))
                                     << QString("stored text") << QVariant(QString("stored text"))
                                     << QString("written text");
        QTest::newRow("CheckForUpgrade") << QString("UPGRADE_CHK") << READ(CheckForUpgrade)
                                         << WRITE(CheckForUpgrade, -100000) << QVariant(3) << QString("70000")
                                         << QVariant(70000) << QString("-100000");
        QTest::newRow("BackupAction") << QString("DB_BACKUP") << READ(BackupAction) << WRITE(BackupAction, -100000)
                                      << QVariant(3) << QString("70000") << QVariant(70000) << QString("-100000");
        QTest::newRow("LastBackup") << QString("LAST_BACKUP") << READ(LastBackup)
                                    << WRITE(LastBackup, QStringLiteral("written text")) << QVariant(QString("Never"))
                                    << QString("stored text") << QVariant(QString("stored text"))
                                    << QString("written text");
        QTest::newRow("BackupReminder") << QString("BACKUP_REMINDER") << READ(BackupReminder)
                                        << WRITE(BackupReminder, true) << QVariant(false) << QString("-1")
                                        << QVariant(true) << QString("True");
        QTest::newRow("MealAction") << QString("EXPIRED_MEAL_ACTION") << READ(MealAction) << WRITE(MealAction, -100000)
                                    << QVariant(2) << QString("70000") << QVariant(70000) << QString("-100000");
        QTest::newRow("ExpandNewMealDate")
            << QString("EXPAND_MEAL") << READ(ExpandNewMealDate) << WRITE(ExpandNewMealDate, true) << QVariant(false)
            << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("WarnEmptyCourses")
            << QString("COURSE_WARN") << READ(WarnEmptyCourses) << WRITE(WarnEmptyCourses, false) << QVariant(true)
            << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("MealTargetCalories")
            << QString("TARGET_CALORIES") << READ(MealTargetCalories) << WRITE(MealTargetCalories, 321)
            << QVariant(2000) << QString("-12") << QVariant(-12) << QString("321");
        // In spite of its name this is a Boolean, beside the number in MealTargetCalories.
        QTest::newRow("MealTargetCaloriesMax")
            << QString("TARGET_CALORIES_MAX") << READ(MealTargetCaloriesMax) << WRITE(MealTargetCaloriesMax, false)
            << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        // From here to RDA_Ash the members give numbers, all with default 2000, while those from
        // RDACalcium to RDABasis give text. The underscore in the member name tells the groups
        // apart; the stored keys begin with RDA_ in both.
        QTest::newRow("RDA_Calories") << QString("RDA_Calories") << READ(RDA_Calories) << WRITE(RDA_Calories, 321)
                                      << QVariant(2000) << QString("-12") << QVariant(-12) << QString("321");
        QTest::newRow("RDA_Protein") << QString("RDA_Protein") << READ(RDA_Protein) << WRITE(RDA_Protein, 321)
                                     << QVariant(2000) << QString("-12") << QVariant(-12) << QString("321");
        QTest::newRow("RDA_LipidFat") << QString("RDA_LipidFat") << READ(RDA_LipidFat) << WRITE(RDA_LipidFat, 321)
                                      << QVariant(2000) << QString("-12") << QVariant(-12) << QString("321");
        QTest::newRow("RDA_Carbohyrdates")
            << QString("RDA_Carbohyrdates") << READ(RDA_Carbohyrdates) << WRITE(RDA_Carbohyrdates, 321)
            << QVariant(2000) << QString("-12") << QVariant(-12) << QString("321");
        QTest::newRow("RDA_Dietary_Fibre")
            << QString("RDA_Dietary_Fibre") << READ(RDA_Dietary_Fibre) << WRITE(RDA_Dietary_Fibre, 321)
            << QVariant(2000) << QString("-12") << QVariant(-12) << QString("321");
        QTest::newRow("RDA_Ash") << QString("RDA_Ash") << READ(RDA_Ash) << WRITE(RDA_Ash, 321) << QVariant(2000)
                                 << QString("-12") << QVariant(-12) << QString("321");
        QTest::newRow("EnforceMealTargets")
            << QString("ENFORCE_TARGETS") << READ(EnforceMealTargets) << WRITE(EnforceMealTargets, true)
            << QVariant(false) << QString("-1") << QVariant(true) << QString("True");
        QTest::newRow("EmailServer") << QString("MAIL_SERVER") << READ(EmailServer)
                                     << WRITE(EmailServer, QStringLiteral("written text")) << QVariant(QString())
                                     << QString("stored text") << QVariant(QString("stored text"))
                                     << QString("written text");
        QTest::newRow("EmailAccount") << QString("MAIL_ACCOUNT") << READ(EmailAccount)
                                      << WRITE(EmailAccount, QStringLiteral("written text")) << QVariant(QString())
                                      << QString("stored text") << QVariant(QString("stored text"))
                                      << QString("written text");
        // Text, although the default looks like a number: the type check would refuse an int 1000,
        // and calciumIsText stores a figure with its unit.
        QTest::newRow("RDACalcium") << QString("RDA_Calcium") << READ(RDACalcium)
                                    << WRITE(RDACalcium, QStringLiteral("written text")) << QVariant(QString("1000"))
                                    << QString("stored text") << QVariant(QString("stored text"))
                                    << QString("written text");
        QTest::newRow("RDACopper") << QString("RDA_Copper") << READ(RDACopper)
                                   << WRITE(RDACopper, QStringLiteral("written text")) << QVariant(QString("2"))
                                   << QString("stored text") << QVariant(QString("stored text"))
                                   << QString("written text");
        QTest::newRow("RDAIron") << QString("RDA_Iron") << READ(RDAIron)
                                 << WRITE(RDAIron, QStringLiteral("written text")) << QVariant(QString("2"))
                                 << QString("stored text") << QVariant(QString("stored text"))
                                 << QString("written text");
        QTest::newRow("RDAMangenese") << QString("RDA_Mangenese") << READ(RDAMangenese)
                                      << WRITE(RDAMangenese, QStringLiteral("written text")) << QVariant(QString("3"))
                                      << QString("stored text") << QVariant(QString("stored text"))
                                      << QString("written text");
        QTest::newRow("RDANiacin") << QString("RDA_Niacin") << READ(RDANiacin)
                                   << WRITE(RDANiacin, QStringLiteral("written text")) << QVariant(QString("16"))
                                   << QString("stored text") << QVariant(QString("stored text"))
                                   << QString("written text");
        QTest::newRow("RDAPotassium") << QString("RDA_Potassium") << READ(RDAPotassium)
                                      << WRITE(RDAPotassium, QStringLiteral("written text"))
                                      << QVariant(QString("2000")) << QString("stored text")
                                      << QVariant(QString("stored text")) << QString("written text");
        // A default with a fraction; a whole-number member would round 1.3 to 1, so the text form
        // has to be kept.
        QTest::newRow("RDARiboflavin") << QString("RDA_Riboflavin") << READ(RDARiboflavin)
                                       << WRITE(RDARiboflavin, QStringLiteral("written text"))
                                       << QVariant(QString("1.3")) << QString("stored text")
                                       << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("RDASodium") << QString("RDA_Sodium") << READ(RDASodium)
                                   << WRITE(RDASodium, QStringLiteral("written text")) << QVariant(QString("500"))
                                   << QString("stored text") << QVariant(QString("stored text"))
                                   << QString("written text");
        QTest::newRow("RDAThiamin") << QString("RDA_Thiamin") << READ(RDAThiamin)
                                    << WRITE(RDAThiamin, QStringLiteral("written text")) << QVariant(QString("1.2"))
                                    << QString("stored text") << QVariant(QString("stored text"))
                                    << QString("written text");
        QTest::newRow("RDAVitaminA") << QString("RDA_VitaminA") << READ(RDAVitaminA)
                                     << WRITE(RDAVitaminA, QStringLiteral("written text")) << QVariant(QString("1000"))
                                     << QString("stored text") << QVariant(QString("stored text"))
                                     << QString("written text");
        QTest::newRow("RDAVitaminB12") << QString("RDA_VitaminB12") << READ(RDAVitaminB12)
                                       << WRITE(RDAVitaminB12, QStringLiteral("written text"))
                                       << QVariant(QString("2.4")) << QString("stored text")
                                       << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("RDAVitaminB6") << QString("RDA_VitaminB6") << READ(RDAVitaminB6)
                                      << WRITE(RDAVitaminB6, QStringLiteral("written text")) << QVariant(QString("1.3"))
                                      << QString("stored text") << QVariant(QString("stored text"))
                                      << QString("written text");
        QTest::newRow("RDAVitaminC") << QString("RDA_VitaminC") << READ(RDAVitaminC)
                                     << WRITE(RDAVitaminC, QStringLiteral("written text")) << QVariant(QString("60"))
                                     << QString("stored text") << QVariant(QString("stored text"))
                                     << QString("written text");
        QTest::newRow("RDAVitaminE") << QString("RDA_VitaminE") << READ(RDAVitaminE)
                                     << WRITE(RDAVitaminE, QStringLiteral("written text")) << QVariant(QString("10"))
                                     << QString("stored text") << QVariant(QString("stored text"))
                                     << QString("written text");
        QTest::newRow("RDAZinc") << QString("RDA_Zinc") << READ(RDAZinc)
                                 << WRITE(RDAZinc, QStringLiteral("written text")) << QVariant(QString("15"))
                                 << QString("stored text") << QVariant(QString("stored text"))
                                 << QString("written text");
        QTest::newRow("RDABasis") << QString("RDA_Basis") << READ(RDABasis)
                                  << WRITE(RDABasis, QStringLiteral("written text"))
                                  << QVariant(QString("Adult Male (31-50 yrs)")) << QString("stored text")
                                  << QVariant(QString("stored text")) << QString("written text");
        // The text "True", not a Boolean, so the words "stored text" come back without a report
        // where a Boolean getter would give its default and show a box.
        QTest::newRow("PromptBeforeAdd/PromptBeforeAddSet")
            << QString("PROMPT_BEFORE_ADD") << READ(PromptBeforeAdd)
            << WRITE(PromptBeforeAddSet, QStringLiteral("written text")) << QVariant(QString("True"))
            << QString("stored text") << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("CurrentShoppingList")
            << QString("CURRENT_SHOP_LIST") << READ(CurrentShoppingList)
            << WRITE(CurrentShoppingList, QStringLiteral("written text")) << QVariant(QString())
            << QString("stored text") << QVariant(QString("stored text")) << QString("written text");
        QTest::newRow("UseLastListAsCurrent")
            << QString("Last_List_Default") << READ(UseLastListAsCurrent) << WRITE(UseLastListAsCurrent, false)
            << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("PromptMealItemAddition")
            << QString("PROMPT_MEAL_ADDITIONS") << READ(PromptMealItemAddition) << WRITE(PromptMealItemAddition, false)
            << QVariant(true) << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("PurgeCostHistory")
            << QString("PURGE_COST") << READ(PurgeCostHistory) << WRITE(PurgeCostHistory, false) << QVariant(true)
            << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("CostHistoryMonths")
            << QString("HISTORY_MONTHS") << READ(CostHistoryMonths) << WRITE(CostHistoryMonths, 321) << QVariant(6)
            << QString("-12") << QVariant(-12) << QString("321");
        QTest::newRow("AddListMessageItem")
            << QString("ADD_MESSAGE") << READ(AddListMessageItem) << WRITE(AddListMessageItem, false) << QVariant(true)
            << QString("false") << QVariant(false) << QString("False");
        QTest::newRow("CheckLowerCost") << QString("CHECK_LOWCOST") << READ(CheckLowerCost)
                                        << WRITE(CheckLowerCost, false) << QVariant(true) << QString("false")
                                        << QVariant(false) << QString("False");
        QTest::newRow("AttachmentListFormat")
            << QString("ATTACHMENT_DISPLAY") << READ(AttachmentListFormat) << WRITE(AttachmentListFormat, -100000)
            << QVariant(0) << QString("70000") << QVariant(70000) << QString("-100000");
        QTest::newRow("ShopListFormat") << QString("SHOPLIST_DISPLAY") << READ(ShopListFormat)
                                        << WRITE(ShopListFormat, -100000) << QVariant(3) << QString("70000")
                                        << QVariant(70000) << QString("-100000");
    }
    // Runs a row in three steps against one store: the default with nothing stored, the reading of
    // a text put there directly, then the text the setter leaves. The order matters, since the
    // first step needs the key absent and the second stores it.
    void members() {
        QFETCH(QString, name);
        QFETCH(Reader, read);
        QFETCH(Writer, write);
        QFETCH(QVariant, byDefault);
        QFETCH(QString, storedText);
        QFETCH(QVariant, storedRead);
        QFETCH(QString, writtenText);
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        // The marker is replaced in text defaults only. Sending a Boolean or a number through
        // toString() would turn it into a QString, and the type comparison below would then fail.
        if (byDefault.typeId() == QMetaType::QString)
            byDefault = byDefault.toString().replace(QStringLiteral("<folder>"), env.folder());

        const QVariant first = read(registry);
        // Types are compared before values because == on QVariant treats equal numbers of
        // different types as equal: a long long 2 would pass for the int 2.
        QCOMPARE(first.metaType(), byDefault.metaType());
        QCOMPARE(first, byDefault);
        QCOMPARE(read(registry), byDefault);
        QVERIFY2(!SettingsStore::contains(kSection, name), "a read must not create the value");

        // Stored past the setter, so a getter and a setter that share a wrong key cannot agree
        // with each other unnoticed; the key comes from the table.
        SettingsStore::setValue(kSection, name, storedText);
        QCOMPARE(read(registry), storedRead);

        // An empty std::function tests false and calling one throws, so rows without a setter stop
        // here.
        if (write) {
            write(registry);
            QCOMPARE(stored(name), std::optional<QString>(writtenText));
        }
    }

    // Program-folder defaults follow the folder at every read and are never stored.
    void folderDefaultsFollowTheProgramFolder() {
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        QCOMPARE(registry.HelpFile(), env.folder() + QStringLiteral("/Larderly.chm"));
        QTemporaryDir other;
        // Moves the program folder while the same registry object is in use; a path worked out
        // once and kept would still name the old folder.
        SetProgramFolderOverride(other.path());
        QCOMPARE(registry.HelpFile(), other.path() + QStringLiteral("/Larderly.chm"));
        QCOMPARE(registry.DictionaryPath(), other.path() + QStringLiteral("/dictionary.dic"));
        QCOMPARE(registry.DatabasePath(), other.path() + QStringLiteral("/Pantrova.mdb"));
        QCOMPARE(registry.ExportFilePath(), other.path() + QStringLiteral("/Export"));
        QCOMPARE(registry.SaveReportDirectory(), other.path());
        // Put back before other goes out of scope, since QTemporaryDir deletes its folder then and
        // the override would name one that is gone.
        SetProgramFolderOverride(env.folder());
        // The five keys whose defaults depend on the folder. If a read stored its default, a
        // program moved to another folder would go on using the old path.
        for (const char* name : {"HELP_FILE", "DICT_PATH", "DB_PATH", "EXPORT_PATH", "REPORT_BACKUP_DIRECTORY"})
            QVERIFY2(!SettingsStore::contains(kSection, QString::fromLatin1(name)), name);
    }

    // The text forms each type accepts on reading, and the errors of those it refuses (which
    // read as the default).
    void typedReads_data() {
        // The expected column holds what the getter returns, and error is 0 or the number of the
        // conversion error behind a refused text. No such error reaches the caller; typedReads()
        // uses the number only to tell whether one box is due.
        QTest::addColumn<QString>("name");
        QTest::addColumn<Reader>("read");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<int>("error");
        // One setting stands for each value type: a Boolean with default True, an Integer of 16
        // bits with default 500, and a Long of 32 bits with default 1. The refused rows expect
        // these defaults.
        const QString boolean = QStringLiteral("ALLOW_EXPLODE");
        const QString integer = QStringLiteral("EXPLODE_RATE");
        const QString longName = QStringLiteral("DB_COMPACT");
        const Reader readBoolean = READ(AllowExplode), readInteger = READ(ExplodeRate), readLong = READ(DBCompact);
        QTest::newRow("bool false") << boolean << readBoolean << "false" << QVariant(false) << 0;
        QTest::newRow("bool FALSE") << boolean << readBoolean << "FALSE" << QVariant(false) << 0;
        QTest::newRow("bool tRuE") << boolean << readBoolean << "tRuE" << QVariant(true) << 0;
        QTest::newRow("bool 0") << boolean << readBoolean << "0" << QVariant(false) << 0;
        QTest::newRow("bool -1") << boolean << readBoolean << "-1" << QVariant(true) << 0;
        // A number other than 0 is True, with or without a fraction, as in Visual Basic.
        QTest::newRow("bool 2.5") << boolean << readBoolean << "2.5" << QVariant(true) << 0;
        // The default here is True, so the value alone does not show that the text was refused;
        // the expected box does.
        QTest::newRow("bool abc") << boolean << readBoolean << "abc" << QVariant(true) << int(VbError::TypeMismatch);
        QTest::newRow("bool yes") << boolean << readBoolean << "Yes" << QVariant(true) << int(VbError::TypeMismatch);
        QTest::newRow("bool empty") << boolean << readBoolean << "" << QVariant(true) << int(VbError::TypeMismatch);
        // Halves round to the even neighbour, as in Visual Basic's conversions: 2.5 goes down to
        // 2, 3.5 up to 4 and -2.5 to -2. Rounding halves away from zero would give 3, 4 and -3.
        QTest::newRow("int 2.5") << integer << readInteger << "2.5" << QVariant(2) << 0;
        QTest::newRow("int 3.5") << integer << readInteger << "3.5" << QVariant(4) << 0;
        QTest::newRow("int -2.5") << integer << readInteger << "-2.5" << QVariant(-2) << 0;
        // Blanks around a number are ignored, but 12abc below is refused whole: no leading part of
        // a text is used.
        QTest::newRow("int blanks") << integer << readInteger << " 250 " << QVariant(250) << 0;
        QTest::newRow("int max") << integer << readInteger << "32767" << QVariant(32767) << 0;
        QTest::newRow("int min") << integer << readInteger << "-32768" << QVariant(-32768) << 0;
        // Rounding comes before the range check: 32767.5 goes to the even 32768, one above the
        // highest Integer, and so counts as Overflow.
        QTest::newRow("int 32767.5") << integer << readInteger << "32767.5" << QVariant(500) << int(VbError::Overflow);
        QTest::newRow("int 40000") << integer << readInteger << "40000" << QVariant(500) << int(VbError::Overflow);
        QTest::newRow("int -32769") << integer << readInteger << "-32769" << QVariant(500) << int(VbError::Overflow);
        QTest::newRow("int abc") << integer << readInteger << "abc" << QVariant(500) << int(VbError::TypeMismatch);
        QTest::newRow("int 12abc") << integer << readInteger << "12abc" << QVariant(500) << int(VbError::TypeMismatch);
        // An empty text is a mismatch and gives the default 500, not 0.
        QTest::newRow("int empty") << integer << readInteger << "" << QVariant(500) << int(VbError::TypeMismatch);
        QTest::newRow("long 40000") << longName << readLong << "40000" << QVariant(40000) << 0;
        // The even neighbour of 0.5 is 0, which is a good value and not a failure: no box, and not
        // the default 1.
        QTest::newRow("long 0.5") << longName << readLong << "0.5" << QVariant(0) << 0;
        QTest::newRow("long max") << longName << readLong << "2147483647" << QVariant(2147483647) << 0;
        // Written as a subtraction because 2147483648 does not fit an int; negating that literal
        // would give a wider type, and the cast keeps the QVariant an int like the getter's.
        QTest::newRow("long min") << longName << readLong << "-2147483648" << QVariant(int(-2147483647 - 1)) << 0;
        QTest::newRow("long over") << longName << readLong << "2147483648" << QVariant(1) << int(VbError::Overflow);
        QTest::newRow("long abc") << longName << readLong << "abc" << QVariant(1) << int(VbError::TypeMismatch);
        QTest::newRow("long empty") << longName << readLong << "" << QVariant(1) << int(VbError::TypeMismatch);
    }
    void typedReads() {
        QFETCH(QString, name);
        QFETCH(Reader, read);
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        QFETCH(int, error);
        TestEnv env(false);
        SettingsStore::setValue(kSection, name, text);
        QVariant got;
        // A text that cannot be converted does not raise to the caller, because the getter deals
        // with the error itself. The lambda writes into got, so the value is still at hand after
        // errorOf returns.
        QCOMPARE(errorOf([&] { got = read(modGlobals::Registry()); }), 0L);
        // A text that does not convert gives the default, told once.
        QCOMPARE(got, expected);
        QCOMPARE(env.boxes().size(), error ? 1 : 0);
        // A failed read neither repairs nor removes the value.
        QCOMPARE(stored(name), std::optional<QString>(text));
    }

    // An empty text is a value, not an absence: the text members return it as it stands.
    void emptyTextIsNotAbsent() {
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        // A null QString is stored as an empty text, so the keys exist. Were they taken as absent,
        // the reads would give "General", the help file path in the program folder and "3".
        // Boolean and number members differ: there an empty text is refused and the default used.
        SettingsStore::setValue(kSection, QStringLiteral("START_COOKBOOK"), QString());
        SettingsStore::setValue(kSection, QStringLiteral("HELP_FILE"), QString());
        SettingsStore::setValue(kSection, QStringLiteral("MESSAGE_VIEW"), QString());
        QCOMPARE(registry.StartupCookbook(), QString());
        QCOMPARE(registry.HelpFile(), QString());
        QCOMPARE(registry.MessageView(), QVariant(QString()));
    }

    // The setter decides the text on file: Booleans become the words True and False, numbers plain
    // decimal digits with a minus sign where needed. The later pairs write through a setter and
    // read through a getter of another name, such as DockMeasurementsSet and DockMeasurements,
    // which works only while both use the same key.
    void writeForms() {
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        registry.AllowExplode(true);
        QCOMPARE(stored(QStringLiteral("ALLOW_EXPLODE")), std::optional<QString>(QStringLiteral("True")));
        registry.AllowExplode(false);
        QCOMPARE(stored(QStringLiteral("ALLOW_EXPLODE")), std::optional<QString>(QStringLiteral("False")));
        registry.ExplodeRate(500);
        QCOMPARE(stored(QStringLiteral("EXPLODE_RATE")), std::optional<QString>(QStringLiteral("500")));
        registry.MealAction(-1);
        QCOMPARE(stored(QStringLiteral("EXPIRED_MEAL_ACTION")), std::optional<QString>(QStringLiteral("-1")));
        registry.DockMeasurementsSet(true);
        QCOMPARE(registry.DockMeasurements(), true);
        // This setting is kept as text, so "False" comes back as a QVariant holding that word and
        // not a Boolean.
        registry.PromptBeforeAddSet(QStringLiteral("False"));
        QCOMPARE(registry.PromptBeforeAdd(), QVariant(QStringLiteral("False")));
        registry.MessageViewWrite(QStringLiteral("1"));
        QCOMPARE(registry.MessageView().toInt(), 1);
    }

    // An Integer write out of range is refused before anything is stored, so the value
    // keeps reading.
    void integerWriteOutOfRange() {
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        // 250 is not the default of 500, so the later read of 250 shows the earlier value kept,
        // not a default put in place of a bad one.
        registry.ExplodeRate(250);
        // A write out of range raises to the caller, unlike a bad text met on reading. The setter
        // takes a number wide enough for 40000 to arrive uncut; a 16-bit parameter would have
        // wrapped it before any check.
        QCOMPARE(errorOf([&] { registry.ExplodeRate(40000); }), long(VbError::Overflow));
        QCOMPARE(errorOf([&] { registry.InventoryDays(-32769); }), long(VbError::Overflow));
        QCOMPARE(registry.ExplodeRate(), 250);
        QVERIFY(!SettingsStore::contains(kSection, QStringLiteral("INVENTORY_DAYS")));
        // -32768 is the lowest Integer and passes; -32769 above is one below it.
        registry.InventoryDays(-32768);
        QCOMPARE(registry.InventoryDays(), -32768);
    }

    // Texts come back exactly as written, whatever the settings file makes of them.
    void textRoundTrip_data() {
        // The rows hold signs an INI file gives a meaning of its own, or forms that could be
        // altered on the way unless the text is quoted or escaped.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        // QSettings reads an unquoted comma as a separator between list items, and toString() of a
        // list of two gives empty text.
        QTest::newRow("comma") << QStringLiteral("Smith, John");
        // Blanks at the ends of an unquoted INI value are lost on reading, so these have to be
        // stored quoted.
        QTest::newRow("blanks around") << QStringLiteral("  padded  ");
        QTest::newRow("quotes") << QStringLiteral("Mom's \"best\"");
        // An unquoted semicolon ends the value when QSettings reads the line, which would leave
        // a=b.
        QTest::newRow("ini specials") << QStringLiteral("a=b;c#d [e]");
        // The backslash is the escape character in the QSettings INI form, so each one has to be
        // doubled in the file to come back single.
        QTest::newRow("backslash path") << QStringLiteral("C:\\Recipes\\Export");
        // A raw line break would end the entry, so both characters have to be escaped.
        QTest::newRow("line break") << QStringLiteral("one\r\ntwo");
        QTest::newRow("non-ASCII") << QStringLiteral("Grüße – Crème brûlée");
        QTest::newRow("looks like a list") << QStringLiteral("Dinner::Lunch::Breakfast");
        QTest::newRow("looks like a number") << QStringLiteral("007");
    }
    void textRoundTrip() {
        QFETCH(QString, text);
        TestEnv env(false);
        modGlobals::Registry().FaxName(text);
        QCOMPARE(modGlobals::Registry().FaxName(), text);
        // Read again by a QSettings made here, apart from the store: the text must come back whole
        // for a plain Qt reader of the file too, not only through the code that wrote it.
        QCOMPARE(QSettings(SettingsStore::fileName(), QSettings::IniFormat)
                     .value(QStringLiteral("Settings/FAX_NAME"))
                     .toString(),
                 text);
    }

    // AllowConversionWrite takes no argument: it switches. Absent, empty and "Y" are treated alike
    // and become "N"; the other texts tried here become "Y".
    void allowConversionWrite_data() {
        QTest::addColumn<QStringList>("before");  // empty list: the value is absent
        QTest::addColumn<QString>("after");
        QTest::newRow("absent") << QStringList() << "N";
        QTest::newRow("empty") << QStringList{QString()} << "N";
        QTest::newRow("Y") << QStringList{"Y"} << "N";
        QTest::newRow("N") << QStringList{"N"} << "Y";
        // The comparison heeds letter case: a small y is not "Y", so the switch writes the capital
        // form instead of "N".
        QTest::newRow("lower-case y") << QStringList{"y"} << "Y";
        QTest::newRow("other text") << QStringList{"maybe"} << "Y";
    }
    void allowConversionWrite() {
        QFETCH(QStringList, before);
        QFETCH(QString, after);
        TestEnv env(false);
        if (!before.isEmpty()) SettingsStore::setValue(kSection, QStringLiteral("ALLOW_CONVERT"), before.first());
        modGlobals::Registry().AllowConversionWrite();
        QCOMPARE(stored(QStringLiteral("ALLOW_CONVERT")), std::optional<QString>(after));
        QCOMPARE(modGlobals::Registry().AllowConversion(), QVariant(after));
    }

    void allowConversionWriteSequence() {
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        QStringList seen;
        // Each call starts from what the last one stored. With nothing stored the first gives "N",
        // and from then on the two letters alternate.
        for (int i = 0; i < 4; ++i) {
            registry.AllowConversionWrite();
            seen << registry.AllowConversion().toString();
        }
        QCOMPARE(seen, (QStringList{"N", "Y", "N", "Y"}));
    }

    void windowPositions() {
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        // FormSettingName picks the window whose values the Form members read and write from then
        // on; the key is that name, a hyphen and the side, such as frmOptions-Top. It has to be
        // set before the first of these calls.
        registry.FormSettingName(QStringLiteral("frmOptions"));
        // A position never stored reads as 0, and without a report.
        QCOMPARE(registry.FormTop(), 0);
        QCOMPARE(registry.FormLeft(), 0);
        registry.FormTop(120);
        registry.FormHeight(4500);
        registry.FormWidth(6000);
        registry.FormLeft(-15);
        QCOMPARE(stored(QStringLiteral("frmOptions-Top")), std::optional<QString>(QStringLiteral("120")));
        QCOMPARE(stored(QStringLiteral("frmOptions-Height")), std::optional<QString>(QStringLiteral("4500")));
        QCOMPARE(stored(QStringLiteral("frmOptions-Width")), std::optional<QString>(QStringLiteral("6000")));
        QCOMPARE(stored(QStringLiteral("frmOptions-Left")), std::optional<QString>(QStringLiteral("-15")));

        // Another window has its own values; the name stays until it is set again.
        registry.FormSettingName(QStringLiteral("frmTip"));
        QCOMPARE(registry.FormTop(), 0);
        QCOMPARE(registry.FormWidth(), 0);
        registry.FormTop(75);
        QCOMPARE(registry.FormTop(), 75);
        // Switching back finds all four values unchanged, so the 75 stored for frmTip went to a
        // key of its own.
        registry.FormSettingName(QStringLiteral("frmOptions"));
        QCOMPARE(registry.FormTop(), 120);
        QCOMPARE(registry.FormHeight(), 4500);
        QCOMPARE(registry.FormWidth(), 6000);
        QCOMPARE(registry.FormLeft(), -15);

        // Positions are Long values: a stored text that is no number reads as 0, told once.
        SettingsStore::setValue(kSection, QStringLiteral("frmOptions-Top"), QStringLiteral("top"));
        // 0 is the default for a bad text as for an absent one, but the bad one is reported; the
        // single box also shows that none of the reads above put one up.
        QCOMPARE(registry.FormTop(), 0);
        QCOMPARE(env.boxes().size(), 1);
    }

    // "RDA_Calcium" is read as text only: a value that is no whole number reads back as stored.
    void calciumIsText() {
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        QCOMPARE(registry.RDACalcium(), QStringLiteral("1000"));
        // A number getter would refuse this text for its unit, and a whole number would lose the
        // .5 even without the unit.
        registry.RDACalcium(QStringLiteral("800.5 mg"));
        QCOMPARE(registry.RDACalcium(), QStringLiteral("800.5 mg"));
        QCOMPARE(stored(QStringLiteral("RDA_Calcium")), std::optional<QString>(QStringLiteral("800.5 mg")));
    }

    // A stored text that does not convert is told once, naming the setting, the text, what is
    // wrong with it and the default used in its place; the value stays as stored.
    void badValueToldOnce_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Reader>("read");
        QTest::addColumn<QVariant>("fallback");
        // The message is compared whole, so the key, the quoted text, the reason in brackets and
        // the default in its stored form are all fixed by a row.
        QTest::addColumn<QString>("message");
        QTest::newRow("Long") << "DB_COMPACT"
                              << "often" << READ(DBCompact) << QVariant(1)
                              << "The setting DB_COMPACT holds \"often\", which cannot be used (Type mismatch). Its "
                                 "default, 1, is used instead until a valid value is saved.";
        QTest::newRow("Boolean empty") << "ALLOW_EXPLODE" << "" << READ(AllowExplode) << QVariant(true)
                                       << "The setting ALLOW_EXPLODE holds \"\", which cannot be used (Type "
                                          "mismatch). Its default, True, is used instead until a valid value is saved.";
        QTest::newRow("Boolean other text") << "ALLOW_EXPLODE"
                                            << "maybe" << READ(AllowExplode) << QVariant(true)
                                            << "The setting ALLOW_EXPLODE holds \"maybe\", which cannot be used (Type "
                                               "mismatch). Its default, True, is used instead until a valid value is "
                                               "saved.";
        // 99999 is a proper number but above 32767, so the reason is Overflow and not Type
        // mismatch.
        QTest::newRow("Integer out of range") << "EXPLODE_RATE"
                                              << "99999" << READ(ExplodeRate) << QVariant(500)
                                              << "The setting EXPLODE_RATE holds \"99999\", which cannot be used "
                                                 "(Overflow). Its default, 500, is used instead until a valid value is "
                                                 "saved.";
        QTest::newRow("Integer 70000") << "HISTORY_MONTHS" << "70000" << READ(CostHistoryMonths) << QVariant(6)
                                           << "The setting HISTORY_MONTHS holds \"70000\", which cannot be used "
                                              "(Overflow). Its default, 6, is used instead until a valid value is saved.";
    }
    void badValueToldOnce() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(Reader, read);
        QFETCH(QVariant, fallback);
        QFETCH(QString, message);
        TestEnv env(false);
        SettingsStore::setValue(kSection, name, text);
        // Every one of the three reads gives the default, and they share one box: the report is
        // held back once it has been given for this text.
        for (int i = 0; i < 3; ++i) QCOMPARE(read(modGlobals::Registry()), fallback);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, message);
        QCOMPARE(env.boxes()[0].style, int(vbExclamation));
        QCOMPARE(stored(name), std::optional<QString>(text));
        // Another bad text in its place is told again; a good one reads as stored.
        SettingsStore::setValue(kSection, name, text + QStringLiteral("x"));
        // The longer text is bad in every row: "often" becomes "oftenx", "" becomes "x" and
        // "99999" becomes "99999x", now a mismatch instead of an overflow. The second box shows
        // that what was told is remembered by the text and not by the name alone.
        QCOMPARE(read(modGlobals::Registry()), fallback);
        QCOMPARE(env.boxes().size(), 2);
    }

    // Nothing is cached: what another program of the suite writes is read at once, and
    // what we write is in the file for the others at once. Names match regardless of case.
    void sharedWithOtherPrograms() {
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        // Read once before the file changes: a getter that kept this 500 would return it below
        // instead of 250.
        QCOMPARE(registry.ExplodeRate(), 500);
        {
            // Stands for another program writing to the same file. sync() puts its values on disk
            // before the registry reads, and the block ends the object so that it holds nothing
            // further to write.
            QSettings other(SettingsStore::fileName(), QSettings::IniFormat);
            other.setValue(QStringLiteral("Settings/EXPLODE_RATE"), QStringLiteral("250"));
            other.setValue(QStringLiteral("settings/start_cookbook"), QStringLiteral("Desserts"));
            other.sync();
        }
        QCOMPARE(registry.ExplodeRate(), 250);
        QCOMPARE(registry.StartupCookbook(), QStringLiteral("Desserts"));

        // Opened before the registry writes; sync() then brings in what the file holds, as another
        // running program would see it.
        QSettings watcher(SettingsStore::fileName(), QSettings::IniFormat);
        registry.ExplodeRate(125);
        registry.StartupCookbook(QStringLiteral("Holidays"));
        watcher.sync();
        QCOMPARE(watcher.value(QStringLiteral("Settings/EXPLODE_RATE")).toString(), QStringLiteral("125"));
        // The write keeps the spelling the value already had.
        QCOMPARE(watcher.value(QStringLiteral("settings/start_cookbook")).toString(), QStringLiteral("Holidays"));
    }

    // Every error report's Help button opens the help file of HELP_FILE, read at each report.
    void errorReportUsesHelpFile() {
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        ErrorReport::Show(QStringLiteral("Disk full"), QStringLiteral("DBCompact"));
        QCOMPARE(env.boxes().last().helpFile, env.folder() + QStringLiteral("/Larderly.chm"));
        // Changed between two reports without any restart or notice, so a path kept from the first
        // report would show in the second.
        registry.HelpFile(QStringLiteral("/opt/help/Other.chm"));
        ErrorReport::ShowShort(QStringLiteral("Disk full"));
        QCOMPARE(env.boxes().last().helpFile, QStringLiteral("/opt/help/Other.chm"));
        QCOMPARE(env.boxes().last().helpContext, ErrorReport::HelpContext);
    }

    // The mail password lives in the system keyring only. The tests run without one (no
    // session bus), as on a machine where no keyring answers.
    void mailPasswordWithoutKeyring() {
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        // Reading without a keyring gives empty text and stays silent; only the attempt to save
        // reports, since that is where something is lost.
        QCOMPARE(registry.EmailPassword(), QString());
        QVERIFY(env.boxes().isEmpty());

        registry.EmailPassword(QStringLiteral("s3cret-Pass"));
        QCOMPARE(env.boxes().size(), 1);
        const MessageBoxRecord box = env.boxes().first();
        QCOMPARE(box.text, QStringLiteral("The mail password was not saved because no system keyring is available."));
        QCOMPARE(box.style, int(vbExclamation));
        QCOMPARE(box.title, QStringLiteral("Pantrova"));
        QVERIFY(!box.text.contains(QStringLiteral("s3cret")));

        QCOMPARE(registry.EmailPassword(), QString());
        // There is no falling back to the settings file: neither the key nor the password's text
        // may turn up in it.
        QVERIFY(!SettingsStore::contains(kSection, QStringLiteral("EMAIL_PASS")));
        QFile file(SettingsStore::fileName());
        // The file need not exist, as nothing has been stored in this test; then there is nothing
        // to search.
        if (file.open(QIODevice::ReadOnly)) QVERIFY(!file.readAll().contains("s3cret"));

        // Clearing the password has nothing to report.
        env.clearBoxes();
        // An empty password leaves nothing unsaved, so the lack of a keyring is not worth a
        // message. The boxes were cleared just before so that this call is seen alone.
        registry.EmailPassword(QString());
        QVERIFY(env.boxes().isEmpty());
    }

    // A plain-text password an older version kept in the settings file goes once the keyring
    // holds the password, and when the password is cleared; it stays while no keyring answers,
    // since nothing then replaces it.
    void plainTextPasswordRemoved() {
        TestEnv env(false);
        clsRegistry& registry = modGlobals::Registry();
        const QString plain = QStringLiteral("email_pass");  // names match regardless of case
        SettingsStore::setValue(kSection, plain, QStringLiteral("old-Plain"));
        // This save fails for want of a keyring and shows the one box counted at the end. Removing
        // the old text now would leave the user with no password at all.
        registry.EmailPassword(QStringLiteral("new-Secret"));
        QVERIFY(SettingsStore::contains(kSection, plain));

        // From here on saving works, since a keyring kept in memory answers; the same call as
        // before now succeeds and removes the old text.
        Keyring::UseMemoryKeyring(true);
        registry.EmailPassword(QStringLiteral("new-Secret"));
        QVERIFY(!SettingsStore::contains(kSection, plain));
        QCOMPARE(registry.EmailPassword(), QStringLiteral("new-Secret"));
        // Searches the file's bytes as well, since contains() only tells that the store no longer
        // finds the key, not that the text has left the file.
        QFile file(SettingsStore::fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("old-Plain"));

        // Put back to test the other way out: clearing the password must take the plain text with
        // it, or the old one would stay behind in the file.
        SettingsStore::setValue(kSection, plain, QStringLiteral("old-Plain"));
        registry.EmailPassword(QString());
        QVERIFY(!SettingsStore::contains(kSection, plain));
        QCOMPARE(registry.EmailPassword(), QString());
        // Switched off before the last check, so a failure there does not leave the memory keyring
        // on for later tests, which expect none to answer.
        Keyring::UseMemoryKeyring(false);
        QCOMPARE(env.boxes().size(), 1);  // the first write's: no keyring
    }

    // The README names the file the settings really live in.
    void readmeNamesSettingsFile() {
        // Outside tests (no test folder) the store is the user's file; only its name is read.
        SettingsStore::setTestFolder(QString());
        const QString file = SettingsStore::fileName();
        // Only the end of the path is compared, as the part before it depends on the user and the
        // system.
        QVERIFY2(file.endsWith(QStringLiteral("/Pantrova/Pantrova.ini")), qPrintable(file));
        // The README is found from the test data folder, two levels up. PANTROVA_TEST_DATA_DIR has
        // to be a string literal for it to join with the text after it at compile time.
        QFile readme(QStringLiteral(PANTROVA_TEST_DATA_DIR "/../../README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        // The README must hold this path letter for letter, backticks included; a change of the
        // file name therefore has to be made there and in both checks here.
        QVERIFY(readme.readAll().contains("`~/.config/Pantrova/Pantrova.ini`"));
    }
};
PANTROVA_TEST(TestRegistry)
#include "tst_registry.moc"
