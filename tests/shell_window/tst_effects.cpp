/*
 * Exercises the text, temp-file, list-band and fax helpers of modEffects with Qt Test. The text
 * helpers are pure, so their cases come from tables: Qt runs a `_data` slot first and then the
 * slot of the same name once per row. The other helpers are judged by what they leave behind:
 * files on disk, a list's picture and colour, or recorded message boxes. Tests that depend on
 * settings or the program folder build a TestEnv first and write their settings after it.
 */
#include "lists/rptStandard.h"
#include "platform/views/keyedlist.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vberror.h"
#include "core/modEffects.h"
#include "lists/modFaxList.h"
#include "ui/modListViewBands.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestEffects : public QObject {
    Q_OBJECT
private slots:
    void isValidEmail_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("one letter each") << "a@b.c" << true;
        // What decides is the text after the at sign. Nothing need stand before it, and a comma or
        // digit may follow it, but a dot or hyphen may not. In "a.b@c" the dot comes too early to
        // count.
        QTest::newRow("no name") << "@b.c" << true;
        QTest::newRow("ordinary") << "jane.doe@example.com" << true;
        QTest::newRow("digit after at") << "x@9lives.net" << true;
        QTest::newRow("comma after at") << "x@,b.c" << true;
        QTest::newRow("dot right after at") << "a@.bc" << false;
        QTest::newRow("no dot after at") << "a.b@c" << false;
        QTest::newRow("hyphen after at") << "a@-b.c" << false;
        QTest::newRow("no at") << "example.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isValidEmail() {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(modEffects::IsValidEmail(address), valid);
    }

    void formatPhoneNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("formatted");
        // Row names give the length of the text once outer blanks are gone, separators included:
        // "555-1234" counts as 8, and "  5551234 " is handled as 7.
        QTest::newRow("7 digits") << "5551234" << "555-1234";
        QTest::newRow("7 digits with blanks around") << "  5551234 " << "555-1234";
        QTest::newRow("8 with hyphen") << "555-1234" << "555-1234";
        QTest::newRow("8 with another separator") << "555.1234" << "555-1234";
        // As long as "555.1234", but the fourth character is a digit here, so replacing it with a
        // hyphen would lose part of the number. The row of 12 digits guards the same rule for the
        // longer form.
        QTest::newRow("8 digits stay as typed") << "55512345" << "55512345";
        QTest::newRow("9 unchanged") << "555123456" << "555123456";
        QTest::newRow("10 digits") << "5555551234" << "(555) 555-1234";
        QTest::newRow("11 with area code") << "555555-1234" << "(555) 555-1234";
        QTest::newRow("12 with hyphens") << "555-555-1234" << "(555) 555-1234";
        QTest::newRow("12 with blanks") << "555 555 1234" << "(555) 555-1234";
        QTest::newRow("12 digits stay as typed") << "555555512345" << "555555512345";
        QTest::newRow("13 with parentheses") << "(555)555-1234" << "(555) 555-1234";
        QTest::newRow("14 unchanged") << "(555) 555-1234" << "(555) 555-1234";
        QTest::newRow("only blanks") << "   " << "";
    }
    void formatPhoneNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, formatted);
        QCOMPARE(modEffects::FormatPhoneNumber(typed), formatted);
    }

    void tempFilesDiffer() {
        const QString a = modEffects::MakeTempFileName();
        const QString b = modEffects::MakeTempFileName();
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        // The first file still exists when the second name is made, so the names must differ even
        // for calls in quick succession.
        QVERIFY(a != b);
        for (const QString& path : {a, b}) {
            const QFileInfo info(path);
            QVERIFY(info.exists());
            QCOMPARE(info.size(), 0);
            QVERIFY(info.fileName().startsWith("VBN"));
            QCOMPARE(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
            // The files lie in the system's temp folder, not in a TestEnv folder, so the test
            // removes them itself.
            QFile::remove(path);
        }
    }

    void listViewBands_data() {
        QTest::addColumn<QString>("setting");  // "-" leaves it unset
        QTest::addColumn<bool>("banded");
        QTest::newRow("never set") << "-" << false;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("-1") << "-1" << true;
    }
    void listViewBands() {
        QFETCH(QString, setting);
        QFETCH(bool, banded);
        TestEnv env(false);
        // "-" writes nothing at all, which tests an absent setting rather than one holding an
        // empty text.
        if (setting != "-") SettingsStore::setValue("Settings", "LV_BANDS", setting);
        KeyedList lv;
        lv.ColumnHeaders().Add("Item");
        lv.ListItems().Add(QString(), "Milk");
        // Read before the call, because an unbanded list must keep precisely this colour.
        const QColor own = lv.BackColor();
        modEffects::SetListViewBands(&lv);
        QCOMPARE(!lv.Picture().isNull(), banded);
        QCOMPARE(lv.BackColor(), banded ? QApplication::palette().color(QPalette::Light) : own);
        if (banded) {
            // Two bands of one row each, so the bands follow the rows.
            const int row = lv.tree()->visualItemRect(lv.ListItems().Item(1)).height();
            QCOMPARE(lv.Picture().height(), 2 * row);
        }
    }

    // A stored text that is no Boolean reads as the default (no bands), told once, as with
    // every setting.
    void listViewBandsBadSetting() {
        TestEnv env(false);
        SettingsStore::setValue("Settings", "LV_BANDS", "maybe");
        KeyedList lv;
        modEffects::SetListViewBands(&lv);
        modEffects::SetListViewBands(&lv);
        QVERIFY(lv.Picture().isNull());
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.startsWith("The setting LV_BANDS holds \"maybe\""));
    }

    // The flag reaches the report: a fax without recording leaves no copy of the list, one
    // with recording leaves it.
    void faxSetsTheInventoryFlag() {
        TestEnv env(false);
        const QString copy = env.folder() + QStringLiteral("/ShopListByCategory.htm");
        // The run without recording has to come first: a copy left by the other run would make the
        // check for its absence fail.
        modEffects::FaxShoppingList("FAX1", "Store", "Current", true);
        QVERIFY(!QFile::exists(copy));
        modEffects::FaxShoppingList("FAX1", "Store", "Current", false);
        QVERIFY(QFile::exists(copy));
        QCOMPARE(env.boxes().size(), 0);
    }

    void commonAppDataPath() {
        const QString path = modEffects::GetCommonAppDataPath();
        QCOMPARE(path, CommonAppDataFolder());
        QVERIFY(QFileInfo(path).isDir());
    }
};
PANTROVA_TEST(TestEffects)
#include "tst_effects.moc"
