/*
 * Checks the getters and setters of modSettings against the raw text in SettingsStore. Each test
 * makes its own TestEnv, then writes through one side and reads through the other, so both the
 * typed value and its stored form are fixed. A text that cannot be converted must come back as the
 * default and be reported in a message box, which the tests count through env.boxes().
 */
#include "platform/data/settingsstore.h"
#include "platform/base/vberror.h"
#include "core/modSettings.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

// The values kept outside clsRegistry.
class TestModSettings : public QObject {
    Q_OBJECT
private slots:
    void installDir() {
        TestEnv env(false);
        // Nothing stored reads as empty text. The overload with an argument is the setter, and it
        // stores the folder unchanged under "InstallDir" in "Settings".
        QCOMPARE(modSettings::InstallDir(), QString());
        modSettings::InstallDir(env.folder());
        QCOMPARE(SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("InstallDir")),
                 std::optional<QString>(env.folder()));
        QCOMPARE(modSettings::InstallDir(), env.folder());
    }

    // A text that is no number gives the default, told once.
    void showTipsAtStartup_data() {
        QTest::addColumn<QStringList>("storedText");  // empty list: absent
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("boxes");
        QTest::newRow("absent") << QStringList() << 1 << 0;
        QTest::newRow("1") << QStringList{"1"} << 1 << 0;
        QTest::newRow("0") << QStringList{"0"} << 0 << 0;
        QTest::newRow("not a number") << QStringList{"yes"} << 1 << 1;
        // An empty text is a stored value that is no number, so unlike the absent row it is
        // reported: default 1, one box.
        QTest::newRow("empty") << QStringList{""} << 1 << 1;
    }
    void showTipsAtStartup() {
        QFETCH(QStringList, storedText);
        QFETCH(int, expected);
        QFETCH(int, boxes);
        TestEnv env(false);
        if (!storedText.isEmpty())
            SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("Show Tips at Startup"),
                                    storedText.first());
        QCOMPARE(modSettings::ShowTipsAtStartup(), expected);
        // The second read shows the report is not repeated: for "yes" both reads give 1 and the
        // box count stays at 1.
        QCOMPARE(modSettings::ShowTipsAtStartup(), expected);
        QCOMPARE(env.boxes().size(), boxes);
    }

    void showTipsWritesOneOrZero() {
        TestEnv env(false);
        // The setter takes true or false but stores "1" or "0", and the getter gives the number
        // back.
        modSettings::ShowTipsAtStartup(false);
        QCOMPARE(SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("Show Tips at Startup")),
                 std::optional<QString>(QStringLiteral("0")));
        QCOMPARE(modSettings::ShowTipsAtStartup(), 0);
        modSettings::ShowTipsAtStartup(true);
        QCOMPARE(SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("Show Tips at Startup")),
                 std::optional<QString>(QStringLiteral("1")));
    }

    // "WindowSettings" is its own section: its names never meet those of "Settings".
    void windowSettings() {
        TestEnv env(false);
        QCOMPARE(modSettings::WindowSetting(QStringLiteral("SpellTop"), 1000), 1000);
        // Passing 1000 as the default must not store it; the key appears only with
        // SetWindowSetting.
        QVERIFY(!SettingsStore::contains(QStringLiteral("WindowSettings"), QStringLiteral("SpellTop")));
        modSettings::SetWindowSetting(QStringLiteral("SpellTop"), 2880);
        modSettings::SetWindowSetting(QStringLiteral("SpellLeft"), -120);
        QCOMPARE(SettingsStore::value(QStringLiteral("WindowSettings"), QStringLiteral("SpellTop")),
                 std::optional<QString>(QStringLiteral("2880")));
        QCOMPARE(modSettings::WindowSetting(QStringLiteral("SpellLeft"), 1000), -120);
        QVERIFY(!SettingsStore::contains(QStringLiteral("Settings"), QStringLiteral("SpellTop")));
        // The default named in the box is the caller's own, 1000.
        SettingsStore::setValue(QStringLiteral("WindowSettings"), QStringLiteral("SpellTop"), QStringLiteral("abc"));
        QCOMPARE(modSettings::WindowSetting(QStringLiteral("SpellTop"), 1000), 1000);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("The setting SpellTop holds \"abc\", which cannot be used (Type "
                                                     "mismatch). Its default, 1000, is used instead until a valid value "
                                                     "is saved."));
    }
};
PANTROVA_TEST(TestModSettings)
#include "tst_modsettings.moc"
