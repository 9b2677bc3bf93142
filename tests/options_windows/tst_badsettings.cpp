// A bad value in the settings file can be mended where settings are made: every typed
// setting holding a text that does not convert is told once, naming the setting and the
// default used, and the options dialog opens showing the default, so saving it mends the file.
// A setting no window shows is mended when it is told; all that a start meets is told in one box.
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "options/frmOptions.h"
#include "shell/frmMain.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {
using Reader = std::function<QVariant(const clsRegistry&)>;
}  // namespace
// The macro specialises a template of Qt's at global scope, so the unnamed namespace is closed
// before it and opened again after it. Without it, addColumn<Reader> and QFETCH of a Reader do not
// compile.
Q_DECLARE_METATYPE(Reader)

#define READ(member) Reader([](const clsRegistry& r) { return QVariant::fromValue(r.member()); })

namespace {
// One bad setting: its name in the file, the unusable text, the complaint the box must quote and
// the default as text. All four are matched letter for letter in the expected box.
struct TypedSetting {
    QString name, text, problem, fallback;
    Reader read;
};

// Every typed setting with a text it cannot use, the conversion's complaint and the default
// its reader gives instead.
const QList<TypedSetting>& typedSettings() {
    // Built on the first call and kept for the whole run, so callers may hold the reference while
    // they loop. Both tests walk the same rows, so a setting added here is covered by both.
    static const QList<TypedSetting> rows = [] {
        QList<TypedSetting> out;
        const auto row = [&](const char* name, const char* text, const char* problem, const char* fallback, Reader read) {
            out << TypedSetting{QString::fromLatin1(name), QString::fromLatin1(text), QString::fromLatin1(problem),
                                QString::fromLatin1(fallback), read};
        };
        // Booleans are written "True" or "False" as the file and the box spell them. A bool turned
        // to text by QVariant reads "false", which is why the readers' results are compared
        // without regard to case.
        row("SC_AVAILABLE", "maybe", "Type mismatch", "False", READ(SpellCheckAvailable));
        row("FILE_FORMAT", "often", "Type mismatch", "2", READ(EmailFileFormat));
        row("FILE_PLACE", "often", "Type mismatch", "2", READ(EmailFilePlacement));
        row("Include_Default_Client", "maybe", "Type mismatch", "False", READ(IncludeDefaultAddress));
        row("EXPORT_ON_MRU", "maybe", "Type mismatch", "True", READ(AddExportsToMRU));
        row("Palm_Installed", "maybe", "Type mismatch", "False", READ(PalmAppsInstalled));
        row("PalmCostingInstall", "maybe", "Type mismatch", "False", READ(PalmCostingInstalled));
        row("PalmShoppingInstall", "maybe", "Type mismatch", "False", READ(PalmShoplistInstalled));
        row("LIST_PREVIEW", "maybe", "Type mismatch", "True", READ(AlwaysPrintPreview));
        row("INV_PROMPT", "maybe", "Type mismatch", "False", READ(PromptBeforeInventoryAdd));
        row("CAT_PROMPT", "maybe", "Type mismatch", "True", READ(PromptOnMultiCategory));
        row("PRINT_COUPONLIST", "maybe", "Type mismatch", "True", READ(PrintCouponWithShoplist));
        row("ShowCostAlternative", "maybe", "Type mismatch", "True", READ(ShowCostAlternative));
        row("REPORT_BACKUP", "maybe", "Type mismatch", "True", READ(SaveReportCopy));
        row("ALLOW_EXPLODE", "maybe", "Type mismatch", "True", READ(AllowExplode));
        // 99999 is a well-formed number but too large for this setting, so the complaint is
        // Overflow and not Type mismatch. With an empty text this same row is expected to give
        // Type mismatch.
        row("EXPLODE_RATE", "99999", "Overflow", "500", READ(ExplodeRate));
        row("COMBO_COMPLETE", "maybe", "Type mismatch", "True", READ(ComboAutoComplete));
        row("FORM_COMPLETE", "maybe", "Type mismatch", "True", READ(FormAutoComplete));
        row("LV_BANDS", "maybe", "Type mismatch", "False", READ(UseBackgroundBands));
        row("EXPIRE_DAYS", "99999", "Overflow", "14", READ(CouponExpireDays));
        row("EXPIRE_NOTIFICATION", "maybe", "Type mismatch", "False", READ(CouponExpireNofication));
        row("EXPIRE_ACTION", "often", "Type mismatch", "3", READ(CouponExpiredAction));
        row("EXPIRE_REPORT", "maybe", "Type mismatch", "False", READ(DisplayExpiredReport));
        row("COUPON_REMINDER", "maybe", "Type mismatch", "True", READ(CouponAddReminder));
        row("INVENTORY_EXPIRES", "maybe", "Type mismatch", "True", READ(ConsiderInventoryEmpty));
        row("INVENTORY_DAYS", "99999", "Overflow", "30", READ(InventoryDays));
        row("INVENTORY_NEXT", "maybe", "Type mismatch", "True", READ(InventoryOnNextList));
        row("INVENTORY_NOTIFY", "maybe", "Type mismatch", "True", READ(InventoryNotifyEmpty));
        row("INVENTORY_REMOVE", "maybe", "Type mismatch", "True", READ(InventoryRemoveEmpty));
        row("DOCK_MEASURES", "maybe", "Type mismatch", "False", READ(DockMeasurements));
        row("ALT_INGREDIENT", "maybe", "Type mismatch", "False", READ(IngredientAlternatives));
        row("LOW_SODIUM", "maybe", "Type mismatch", "False", READ(LowerSodium));
        row("LOW_CALORIES", "maybe", "Type mismatch", "False", READ(LowerCalories));
        row("LOW_FAT", "maybe", "Type mismatch", "False", READ(LowerFat));
        row("LOW_CHOLESTEROL", "maybe", "Type mismatch", "False", READ(LowerCholesterol));
        row("HI_CALCIUM", "maybe", "Type mismatch", "False", READ(HigherCalcium));
        row("HI_IRON", "maybe", "Type mismatch", "False", READ(HigherIron));
        row("HI_VITC", "maybe", "Type mismatch", "False", READ(HigherVitaminC));
        row("SAVE_QS", "maybe", "Type mismatch", "False", READ(SaveQuickSearch));
        row("EXPAND_RECIPES", "maybe", "Type mismatch", "False", READ(ExpandRecipeList));
        row("ING_MATCH_TYPE", "often", "Type mismatch", "3", READ(InventoryMatchType));
        row("DB_COMPACT", "often", "Type mismatch", "1", READ(DBCompact));
        row("UPGRADE_CHK", "often", "Type mismatch", "3", READ(CheckForUpgrade));
        row("DB_BACKUP", "often", "Type mismatch", "3", READ(BackupAction));
        row("BACKUP_REMINDER", "maybe", "Type mismatch", "False", READ(BackupReminder));
        row("EXPIRED_MEAL_ACTION", "often", "Type mismatch", "2", READ(MealAction));
        row("EXPAND_MEAL", "maybe", "Type mismatch", "False", READ(ExpandNewMealDate));
        row("COURSE_WARN", "maybe", "Type mismatch", "True", READ(WarnEmptyCourses));
        row("TARGET_CALORIES", "99999", "Overflow", "2000", READ(MealTargetCalories));
        row("TARGET_CALORIES_MAX", "maybe", "Type mismatch", "True", READ(MealTargetCaloriesMax));
        row("RDA_Calories", "99999", "Overflow", "2000", READ(RDA_Calories));
        row("RDA_Protein", "99999", "Overflow", "2000", READ(RDA_Protein));
        row("RDA_LipidFat", "99999", "Overflow", "2000", READ(RDA_LipidFat));
        row("RDA_Carbohyrdates", "99999", "Overflow", "2000", READ(RDA_Carbohyrdates));
        row("RDA_Dietary_Fibre", "99999", "Overflow", "2000", READ(RDA_Dietary_Fibre));
        row("RDA_Ash", "99999", "Overflow", "2000", READ(RDA_Ash));
        row("ENFORCE_TARGETS", "maybe", "Type mismatch", "False", READ(EnforceMealTargets));
        row("Last_List_Default", "maybe", "Type mismatch", "True", READ(UseLastListAsCurrent));
        row("PROMPT_MEAL_ADDITIONS", "maybe", "Type mismatch", "True", READ(PromptMealItemAddition));
        row("PURGE_COST", "maybe", "Type mismatch", "True", READ(PurgeCostHistory));
        row("HISTORY_MONTHS", "99999", "Overflow", "6", READ(CostHistoryMonths));
        row("ADD_MESSAGE", "maybe", "Type mismatch", "True", READ(AddListMessageItem));
        row("CHECK_LOWCOST", "maybe", "Type mismatch", "True", READ(CheckLowerCost));
        row("ATTACHMENT_DISPLAY", "often", "Type mismatch", "0", READ(AttachmentListFormat));
        row("SHOPLIST_DISPLAY", "often", "Type mismatch", "3", READ(ShopListFormat));
        row("MESSAGE_VIEW", "list", "Type mismatch", "3", READ(MessageViewNumber));
        // This row and the next are read by modSettings functions, so the registry argument is
        // ignored. The result must turn into the text "1": a bool would turn into "true" and fail
        // the comparison.
        row("Show Tips at Startup", "yes", "Type mismatch", "1", Reader([](const clsRegistry&) { return QVariant(modSettings::ShowTipsAtStartup()); }));
        row("DB_SAFETY_COPIES", "many", "Type mismatch", "3", Reader([](const clsRegistry&) { return QVariant(modSettings::SafetyCopies()); }));
        return out;
    }();
    return rows;
}

// The settings no window lets the user set: each is mended as soon as it is told.
const QStringList& mendedWhenTold() {
    // Names must be spelled exactly as in typedSettings(), since contains() heeds case. A name
    // left out would make the tests expect the other ending of the message.
    static const QStringList names{"Palm_Installed", "PalmCostingInstall", "PalmShoppingInstall", "ShowCostAlternative",
                                   "DOCK_MEASURES", "ING_MATCH_TYPE", "RDA_Calories", "RDA_Protein", "RDA_LipidFat",
                                   "RDA_Carbohyrdates", "RDA_Dietary_Fibre", "RDA_Ash", "ATTACHMENT_DISPLAY",
                                   "SHOPLIST_DISPLAY", "MESSAGE_VIEW", "Show Tips at Startup", "DB_SAFETY_COPIES"};
    return names;
}

// Gives the end of the sentence, which differs by whether the default is written at once. It
// starts with a space because callers join it straight on: "Its default, 14," becomes "Its
// default, 14, is used instead until a valid value is saved."
QString consequence(const QString& name) {
    return mendedWhenTold().contains(name) ? QStringLiteral(" is used and saved in its place.")
                                           : QStringLiteral(" is used instead until a valid value is saved.");
}

// Keeps the boxes whose title starts with "Setting", in the order shown, so that another box a
// start may bring up does not upset the counts.
QList<MessageBoxRecord> settingBoxes(const QList<MessageBoxRecord>& boxes) {
    QList<MessageBoxRecord> out;
    for (const MessageBoxRecord& b : boxes)
        if (b.title.startsWith(QLatin1String("Setting"))) out << b;
    return out;
}

// Runs larderly's start as a new run of the program would: nothing told before counts.
bool startProgram(frmMain& window, const QString& settingsFolder) {
    // The store is pointed at its folder before the load, since the load reads the settings.
    // Passing the same folder to two starts lets the second read what the first one saved.
    SettingsStore::setTestFolder(settingsFolder);
    return window.Form_Load(QString());
}

// Closes the other visible top-level windows, so that none is left over for the next start, and
// unloads the main window last. topLevelWidgets() returns a list of its own, so closing windows
// does not change what the loop walks.
void endProgram(frmMain& window) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window && top->isVisible()) top->close();
    window.Form_Unload();
}
}  // namespace

// Meets bad values in two ways: one setting at a time with the options dialog open, where the
// setting gets a box of its own, and all together at a start, where one box lists them.
class TestBadSettings : public QObject {
    Q_OBJECT
private slots:
    void badValueToldOnceOptionsOpen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<Reader>("read");
        for (const TypedSetting& t : typedSettings())
            QTest::newRow(qPrintable(t.name)) << t.name << t.text << t.problem << t.fallback << t.read;
    }
    // Writes one bad text, opens the dialog, reads the setting twice, then saves. The text must be
    // in the store before the dialog opens, because opening may itself read the setting and tell
    // of it.
    void badValueToldOnceOptionsOpen() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        QFETCH(QString, fallback);
        QFETCH(Reader, read);
        TestEnv env;
        const QString section = QStringLiteral("Settings");
        SettingsStore::setValue(section, name, text);

        QPointer<frmOptions> dialog = frmOptions::ShowModeless(nullptr);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // However often the program reads it, the value gives its default and is told once.
        const auto readsDefault = [&] {
            return read(modGlobals::Registry()).toString().compare(fallback, Qt::CaseInsensitive) == 0;
        };
        // The second pass gives the program a chance to tell the value again; the count of one
        // below proves it did not. That count takes in a box shown while the dialog opened.
        for (int i = 0; i < 2; ++i) QVERIFY(readsDefault());
        QCOMPARE(env.boxes().size(), 1);
        // For EXPLODE_RATE the text reads: The setting EXPLODE_RATE holds "99999", which cannot be
        // used (Overflow). Its default, 500, is used instead until a valid value is saved. For
        // Palm_Installed the ending differs, and the file must then hold "False", capital
        // included.
        QCOMPARE(env.boxes()[0].text, QStringLiteral("The setting %1 holds \"%2\", which cannot be used (%3). Its "
                                                     "default, %4,")
                                              .arg(name, text, problem, fallback) +
                                          consequence(name));
        // A setting no window shows holds its default from now on.
        if (mendedWhenTold().contains(name))
            QCOMPARE(SettingsStore::value(section, name).value_or(QString()), fallback);

        // Saving the dialog stores what it shows; a value it shows is mended.
        QPushButton* save = dialog->findChild<QPushButton*>(QStringLiteral("cmdSave"));
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(env.boxes().size(), 1);
        const QString stored = SettingsStore::value(section, name).value_or(QString());
        // For these five the file must hold the default itself after Save. For the others Save may
        // leave the bad text alone, so they are held only to the weaker check that follows: a text
        // that did change must read as the default.
        if (QStringList{"ALLOW_EXPLODE", "EXPLODE_RATE", "DB_BACKUP", "UPGRADE_CHK", "HISTORY_MONTHS"}.contains(name)) QCOMPARE(stored, fallback);
        if (stored != text) QVERIFY(readsDefault());
        // Closing may already have deleted the dialog; the QPointer is then null and nothing is
        // deleted twice.
        if (dialog) delete dialog.data();
    }

    // Unusable text in every typed setting (and a window's position): the first start tells
    // of them all in one box, each with its default, and mends those no window shows; one Save
    // of the options dialog mends the rest, whatever its ticks; the next start says nothing.
    void oneBoxAtFirstStartNoneAfterSave_data() {
        QTest::addColumn<bool>("empty");
        QTest::newRow("texts that are no value") << false;
        QTest::newRow("empty texts") << true;
    }
    void oneBoxAtFirstStartNoneAfterSave() {
        QFETCH(bool, empty);
        TestEnv env(false);
        const QString section = QStringLiteral("Settings");
        // Taken from the store's present file, so that both starts use the file that the lines
        // below fill.
        const QString settingsFolder = QFileInfo(SettingsStore::fileName()).absolutePath();
        for (const TypedSetting& t : typedSettings()) SettingsStore::setValue(section, t.name, empty ? QString() : t.text);
        SettingsStore::setValue(section, "frmOptions-Top", empty ? QString() : QStringLiteral("high"));

        {
            frmMain window;
            QVERIFY(startProgram(window, settingsFolder));
            const QList<MessageBoxRecord> boxes = settingBoxes(env.boxes());
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].title, QStringLiteral("Settings Not Valid"));
            QCOMPARE(boxes[0].icon(), int(vbExclamation));
            QStringList lines = boxes[0].text.split('\n');
            QCOMPARE(lines.takeFirst(), QStringLiteral("These settings hold values that cannot be used; each takes its default:"));
            QCOMPARE(lines.takeFirst(), QString());
            QStringList expected;
            // Every empty text is expected to be a type mismatch, even where the table says
            // Overflow. One line in full: EXPIRE_DAYS holds "99999" (Overflow): 14 is used instead
            // until a valid value is saved. In the empty case it holds "" (Type mismatch) instead.
            for (const TypedSetting& t : typedSettings())
                expected << t.name + " holds \"" + (empty ? QString() : t.text) + "\" (" +
                                (empty ? QStringLiteral("Type mismatch") : t.problem) +
                                "): " + t.fallback + consequence(t.name);
            expected << "frmOptions-Top holds \"" + (empty ? QString() : QStringLiteral("high")) +
                            "\" (Type mismatch): 0 is used and saved in its place.";
            // Both lists are sorted, so the order in the box is free, while a missing, extra or
            // repeated line still fails.
            lines.sort();
            expected.sort();
            QCOMPARE(lines, expected);
            for (const TypedSetting& t : typedSettings())
                if (mendedWhenTold().contains(t.name))
                    QCOMPARE(SettingsStore::value(section, t.name).value_or(QString()), t.fallback);
            QCOMPARE(SettingsStore::value(section, "frmOptions-Top").value_or(QString()), QStringLiteral("0"));

            // Notification stays off: the days are saved all the same.
            QPointer<frmOptions> dialog = frmOptions::ShowModeless(&window);
            QVERIFY(dialog);
            // The notification's default is False, so its box must be unticked. The check of "14"
            // below then proves that Save stores the days in this state too.
            QVERIFY(!dialog->findChild<QCheckBox*>("chkCouponExpirationNotification")->isChecked());
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
            QCOMPARE(settingBoxes(env.boxes()).size(), 1);
            QCOMPARE(SettingsStore::value(section, "EXPIRE_DAYS").value_or(QString()), QStringLiteral("14"));
            if (dialog) delete dialog.data();
            endProgram(window);
        }
        // Drops the first start's box, so the counts below belong to the second start alone.
        env.clearBoxes();
        {
            frmMain window;
            QVERIFY(startProgram(window, settingsFolder));
            QCOMPARE(settingBoxes(env.boxes()).size(), 0);
            // The reader stands first in the condition, so it runs for each setting, and a value
            // still bad would be told by that read. Only the settings mended when told must also
            // equal their default here.
            for (const TypedSetting& t : typedSettings())
                QVERIFY2(t.read(modGlobals::Registry()).toString().compare(t.fallback, Qt::CaseInsensitive) == 0 ||
                             !mendedWhenTold().contains(t.name),
                         qPrintable(t.name));
            // Counted again after the reads, as a bad setting that the start itself did not read
            // would show up only now.
            QCOMPARE(settingBoxes(env.boxes()).size(), 0);
            endProgram(window);
        }
    }
};
PANTROVA_TEST(TestBadSettings)
#include "tst_badsettings.moc"
