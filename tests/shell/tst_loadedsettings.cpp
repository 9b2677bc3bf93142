// A window's settings saved where another window or program changed the same file meanwhile:
// only what its user changed is written, a setting never stored stays so, a conflict is asked
// only where the two values show apart, in the window's words, and a list takes both places'
// additions and removals.
#include "platform/base/vb.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>
#include <optional>

namespace {
const QString kSection = QStringLiteral("Settings");

// "KEY=text;KEY2=text" into the store; "KEY=<none>" removes.
void put(const QString& settings) {
    if (settings.isEmpty()) return;
    SettingsStore::Batch batch;
    for (const QString& pair : settings.split(';')) {
        const QString key = pair.section('=', 0, 0);
        const QString text = pair.section('=', 1);
        if (text == "<none>") SettingsStore::remove(kSection, key);
        else SettingsStore::setValue(kSection, key, text);
    }
}
QString stored(const QString& key) { return SettingsStore::value(kSection, key).value_or("<none>"); }

bool storedTick(const std::optional<QString>& t) {
    try {
        return t ? vb::CBool(*t) : true;
    } catch (const std::exception&) {
        return true;
    }
}
int storedDays(const std::optional<QString>& t) {
    try {
        return t ? int(vb::CLng(*t)) : 30;
    } catch (const std::exception&) {
        return 30;
    }
}

// A window of three settings: a tick (default ticked), a number of days (default 30) and a
// list of items joined by "::" (default none), each held as the window writes it.
struct Window {
    QString tick, days, list;
    SettingsStore::Loaded settings;

    Window() {
        tick = vb::BoolText(storedTick(SettingsStore::value(kSection, "TICK")));
        days = QString::number(storedDays(SettingsStore::value(kSection, "DAYS")));
        list = SettingsStore::value(kSection, "LIST").value_or(QString());
        settings.Load([this] { write(); });
    }
    void write() {
        {
            SettingsStore::Worded shown({"Always preview", [](const std::optional<QString>& t) {
                                             return storedTick(t) ? QStringLiteral("ticked") : QStringLiteral("not ticked");
                                         }});
            SettingsStore::setValue(kSection, "TICK", tick);
        }
        {
            SettingsStore::Worded shown(
                {"Days", [](const std::optional<QString>& t) { return '"' + QString::number(storedDays(t)) + '"'; }});
            SettingsStore::setValue(kSection, "DAYS", days);
        }
        SettingsStore::ListOf items(QStringLiteral("::"));
        SettingsStore::setValue(kSection, "LIST", list);
    }
    void change(const QString& changes) {
        if (changes.isEmpty()) return;
        for (const QString& pair : changes.split(';')) {
            const QString key = pair.section('=', 0, 0);
            const QString text = pair.section('=', 1);
            (key == "TICK" ? tick : key == "DAYS" ? days : list) = text;
        }
    }
    void save() { settings.Save([this] { write(); }); }
};
}  // namespace

class TestLoadedSettings : public QObject {
    Q_OBJECT
private slots:
    void saveOfAWindow_data() {
        QTest::addColumn<QString>("before");     // stored when the window opens
        QTest::addColumn<QString>("elsewhere");  // stored meanwhile by another program
        QTest::addColumn<QString>("here");       // changed in the window
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");  // "": none asked
        QTest::addColumn<QString>("after");
        const QString untouched = "TICK=<none>;DAYS=<none>;LIST=<none>";
        QTest::newRow("nothing stored, nothing changed") << "" << "" << "" << int(vbYes) << "" << untouched;
        QTest::newRow("an unusable text left alone is mended") << "DAYS=lots" << "" << "" << int(vbYes) << ""
                                                               << "TICK=<none>;DAYS=30;LIST=<none>";
        QTest::newRow("a mended text changed elsewhere stays") << "DAYS=lots" << "DAYS=12" << "" << int(vbYes) << ""
                                                               << "DAYS=12";
        QTest::newRow("changed here only") << "" << "" << "TICK=False" << int(vbYes) << ""
                                           << "TICK=False;DAYS=<none>;LIST=<none>";
        QTest::newRow("changed elsewhere only") << "DAYS=30" << "DAYS=60" << "" << int(vbYes) << "" << "DAYS=60";
        // An older program wrote the default of a setting no one had stored: it shows alike.
        QTest::newRow("the default stored elsewhere") << "" << "TICK=True;DAYS=30" << "TICK=False" << int(vbYes) << ""
                                                      << "TICK=False;DAYS=30";
        QTest::newRow("stored elsewhere in another form") << "TICK=True" << "TICK=-1" << "TICK=False" << int(vbYes)
                                                          << "" << "TICK=False";
        QTest::newRow("both to the same") << "DAYS=30" << "DAYS=45" << "DAYS=45" << int(vbYes) << "" << "DAYS=45";
        const QString days = "The setting \"Days\" was changed to \"60\" in another window or program while this "
                             "window was open. Do you want to replace it with \"45\", as set here?";
        QTest::newRow("both, Yes") << "DAYS=30" << "DAYS=60" << "DAYS=45" << int(vbYes) << days << "DAYS=45";
        QTest::newRow("both, No") << "DAYS=30" << "DAYS=60" << "DAYS=45" << int(vbNo) << days << "DAYS=60";
        QTest::newRow("both, the other unstored") << "" << "DAYS=60" << "DAYS=45" << int(vbYes) << days << "DAYS=45";
        QTest::newRow("list: added in both") << "LIST=A" << "LIST=A::B" << "LIST=A::C" << int(vbYes) << ""
                                             << "LIST=A::B::C";
        QTest::newRow("list: removed here, added elsewhere") << "LIST=A::B" << "LIST=A::B::C" << "LIST=B" << int(vbYes)
                                                             << "" << "LIST=B::C";
        QTest::newRow("list: removed in both") << "LIST=A::B" << "LIST=B" << "LIST=B" << int(vbYes) << "" << "LIST=B";
        QTest::newRow("list: emptied elsewhere, added here") << "LIST=A" << "LIST=" << "LIST=A::C" << int(vbYes) << ""
                                                             << "LIST=C";
        QTest::newRow("list: added elsewhere, left here") << "LIST=A" << "LIST=A::B" << "" << int(vbYes) << ""
                                                          << "LIST=A::B";
        QTest::newRow("list: never stored, added in both") << "" << "LIST=b" << "LIST=A::B" << int(vbYes) << ""
                                                           << "LIST=b::A";
    }
    void saveOfAWindow() {
        QFETCH(QString, before);
        QFETCH(QString, elsewhere);
        QFETCH(QString, here);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(QString, after);
        TestEnv env(false);
        put(before);
        Window w;
        put(elsewhere);
        w.change(here);
        env.answer({answer});
        w.save();
        for (const QString& pair : after.split(';'))
            QCOMPARE(stored(pair.section('=', 0, 0)), pair.section('=', 1));
        if (box.isEmpty()) {
            QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().isEmpty() ? "" : env.boxes().first().text));
        } else {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().title, QStringLiteral("Setting Changed"));
            QCOMPARE(env.boxes().first().text, box);
        }
        // Saved again with nothing changed since: nothing more is written or asked.
        const QByteArray file = [] {
            QFile f(SettingsStore::fileName());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        w.save();
        QCOMPARE(env.boxes().size(), box.isEmpty() ? 0 : 1);
        QFile f(SettingsStore::fileName());
        QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), file);
    }

    // Settings first stored by one save go into the file in the order the window sets them,
    // whatever the order of their names, save after save.
    void newSettingsInTheWindowsOrder() {
        TestEnv env(false);
        Window w;
        w.change("LIST=A;DAYS=45;TICK=False");
        w.save();
        QCOMPARE(SettingsStore::keys(kSection), (QStringList{"TICK", "DAYS", "LIST"}));
    }
};
PANTROVA_TEST(TestLoadedSettings)
#include "tst_loadedsettings.moc"
