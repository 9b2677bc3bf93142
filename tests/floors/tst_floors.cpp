// The floors of the code hold: every source file of the suite is read and each include that
// reaches a higher floor or a higher subsystem's record, each widget or window header in a
// record class or module, each SQL statement in a window, each call that runs events anywhere
// but in the input hold, and each write of stored rows that tests/floors/writes.txt does not list
// with its kind is reported with its file and line.
// "test_floors --graph" prints how often the subsystems' records include each other instead.
#include "floorcheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QTest>

#include <cstdio>

namespace {

// Every source file of the suite, tests, benchmarks and build folders left out.
QList<floorcheck::Source> suiteSources() {
    QList<floorcheck::Source> sources;
    const QDir root(QStringLiteral(PANTROVA_SOURCE_DIR));
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        if (path.startsWith(QLatin1String("build")) || path.startsWith(QLatin1String("tests/")) ||
            path.startsWith(QLatin1String("bench/")))
            continue;
        QFile file(it.filePath());
        if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
        sources.append({path, QString::fromUtf8(file.readAll())});
    }
    return sources;
}

const QString kTable = QStringLiteral("tests/floors/writes.txt");

// The table of writes as the repository holds it.
QString writeTable() {
    QFile file(QStringLiteral(PANTROVA_SOURCE_DIR "/") + kTable);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(kTable));
    return QString::fromUtf8(file.readAll());
}

// The failure of a write the table does not list.
QString unlisted(const QString& where, const QString& statement, const QString& function) {
    return where + QStringLiteral(": writes stored rows (") + statement + QStringLiteral(") ") +
           (function.isEmpty() ? QStringLiteral("outside any function") : QStringLiteral("in ") + function) +
           QStringLiteral(", listed nowhere in tests/floors/writes.txt; save a row a window loaded through "
                          "LoadedRecord::Save, or list the write with its kind");
}

QString unread(const QString& where, const QString& call, const QString& function) {
    return where + QStringLiteral(": runs SQL the floors check cannot read (") + call + QStringLiteral(") in ") +
           function +
           QStringLiteral(", listed nowhere in tests/floors/writes.txt; save a row a window loaded through "
                          "LoadedRecord::Save, or list the write with its kind");
}

}  // namespace

class TestFloors : public QObject {
    Q_OBJECT
private:
    QSet<QString> widgetHeaders;

private slots:
    void initTestCase() {
        const QDir dir(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets"));
        const QStringList names = dir.entryList(QDir::Files);
        widgetHeaders = QSet<QString>(names.begin(), names.end());
        QVERIFY2(widgetHeaders.contains(QStringLiteral("QWidget")), qPrintable(dir.path()));
    }

    // The tree as it is.
    void sourceTreeKeepsItsFloors() {
        QStringList problems;
        const QList<floorcheck::Source> sources = suiteSources();
        const int files = int(sources.size());
        for (const floorcheck::Source& source : sources) problems << floorcheck::Check(source, widgetHeaders);
        problems << floorcheck::CheckWrites(sources, writeTable());
        QVERIFY2(files > 100, "the source tree was not found");
        // Qt Test cuts long failure texts: each problem gets a line of its own.
        for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), qPrintable(QString::number(problems.size()) + QStringLiteral(" problems")));
    }

    // Each rule catches what it is for, and lets through what the floors allow.
    void plantedFiles_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("record class reaches the main window")
            << "recipes/clsRecipies.cpp" << "#include \"platform/data/ado.h\"\n#include \"shell/modQuickStart.h\"\n"
            << "recipes/clsRecipies.cpp:2: includes shell/modQuickStart.h from a higher floor (recipes/ may include "
               "platform/, core/, ui/, reports/ and other subsystems, never shell/ or commands/)";
        QTest::newRow("window reaches the commands")
            << "meals/frmMealCalendar.cpp" << "#include \"commands/frmMain_commands.h\"\n"
            << "meals/frmMealCalendar.cpp:1: includes commands/frmMain_commands.h from a higher floor (meals/ may "
               "include platform/, core/, ui/, reports/ and other subsystems, never shell/ or commands/)";
        QTest::newRow("record reaches a higher subsystem's record")
            << "recipes/clsRecipies.cpp" << "#include \"recipes/modIngredient.h\"\n#include \"lists/clsShopList.h\"\n"
            << "recipes/clsRecipies.cpp:2: the record file recipes/clsRecipies.cpp of recipes/ includes the record file "
               "lists/clsShopList.h of lists/, a higher subsystem (records use their own and lower subsystems only; "
               "announce the change through core/modAnnouncements)";
        QTest::newRow("report reaches a higher subsystem's module")
            << "catalog/rptProducts.h" << "#include \"reports/PantrovaReport.h\"\n#include \"spending/modInventory.h\"\n"
            << "catalog/rptProducts.h:2: the record file catalog/rptProducts.h of catalog/ includes the record file "
               "spending/modInventory.h of spending/, a higher subsystem (records use their own and lower subsystems "
               "only; announce the change through core/modAnnouncements)";
        QTest::newRow("report layer reaches a subsystem")
            << "reports/PantrovaReport.cpp" << "#include \"core/modGlobals.h\"\n#include \"recipes/rptRecipe.h\"\n"
            << "reports/PantrovaReport.cpp:2: includes recipes/rptRecipe.h from a higher floor (reports/ may include "
               "only platform/, core/ and ui/)";
        QTest::newRow("core reaches a subsystem")
            << "core/modConvert.cpp" << "// amounts\n#include \"recipes/clsRecipies.h\"\n"
            << "core/modConvert.cpp:2: includes recipes/clsRecipies.h from a higher floor (core/ may include only "
               "platform/)";
        QTest::newRow("core reaches the shared windows")
            << "core/modMain.cpp" << "#include \"ui/modHelp.h\"\n"
            << "core/modMain.cpp:1: includes ui/modHelp.h from a higher floor (core/ may include only platform/)";
        QTest::newRow("platform reaches core")
            << "platform/data/ado.cpp" << "#include \"core/modConnection.h\"\n"
            << "platform/data/ado.cpp:1: includes core/modConnection.h from a higher floor (platform/ includes nothing "
               "of the suite)";
        QTest::newRow("platform folder reaches a higher one")
            << "platform/files/wholefile.cpp" << "#include \"workfile.h\"\n#include \"platform/data/settingsstore.h\"\n"
            << "platform/files/wholefile.cpp:2: includes platform/data/settingsstore.h from a higher folder of "
               "platform/ (platform/files/ may include only its own folder and platform/base/)";
        QTest::newRow("lowest platform folder reaches another")
            << "platform/base/vb.cpp" << "#include \"platform/files/filename.h\"\n"
            << "platform/base/vb.cpp:1: includes platform/files/filename.h from a higher folder of platform/ "
               "(platform/base/ includes only its own folder)";
        QTest::newRow("platform file outside its folders")
            << "platform/stray.cpp" << "#include \"platform/base/vb.h\"\n"
            << "platform/stray.cpp:1: lies outside the folders of platform/ (platform/base/, platform/files/, "
               "platform/windows/, platform/input/, platform/data/, platform/views/, platform/reports/, "
               "platform/system/); put it in the folder of its job";
        QTest::newRow("platform file in a folder of no job")
            << "platform/misc/helper.h" << "#include \"platform/base/vb.h\"\n#include \"platform/system/handheld.h\"\n"
            << "platform/misc/helper.h:1: lies outside the folders of platform/ (platform/base/, platform/files/, "
               "platform/windows/, platform/input/, platform/data/, platform/views/, platform/reports/, "
               "platform/system/); put it in the folder of its job";
        QTest::newRow("platform folder uses its own and lower ones")
            << "platform/reports/report_jobs.cpp"
            << "#include \"printfile.h\"\n#include \"platform/reports/report.h\"\n#include \"platform/data/ado.h\"\n"
               "#include \"platform/input/toolbarkeys.h\"\n#include \"platform/windows/msgbox.h\"\n"
               "#include \"platform/files/wholefile.h\"\n#include \"platform/base/vb.h\"\n"
            << "";
        QTest::newRow("widget header in a record class")
            << "lists/clsShopList.cpp" << "#include <QString>\n#include <QMessageBox>\n"
            << "lists/clsShopList.cpp:2: a record class or module includes the QtWidgets header <QMessageBox>";
        QTest::newRow("widget module path in a module")
            << "core/modSettings.h" << "#include <QtWidgets/QDialog>\n"
            << "core/modSettings.h:1: a record class or module includes the QtWidgets header <QtWidgets/QDialog>";
        QTest::newRow("window header in a record class")
            << "recipes/clsCookBook.cpp" << "#include \"recipes/frmNewRecipies.h\"\n"
            << "recipes/clsCookBook.cpp:1: a record class or module includes the window header recipes/frmNewRecipies.h";
        QTest::newRow("SQL in a window")
            << "recipes/frmRecStyles.cpp"
            << "void f() {\n    auto rs = cn.Execute(QStringLiteral(\"SELECT * FROM RecipieCategory\"));\n}\n"
            << "recipes/frmRecStyles.cpp:2: a window runs SQL of its own (SELECT); ask a record class";
        QTest::newRow("SQL split over a literal in a window")
            << "lists/frmShoppingListSelect.cpp" << "x = \"DELETE FROM \" + table;\n"
            << "lists/frmShoppingListSelect.cpp:1: a window runs SQL of its own (DELETE); ask a record class\n" +
                   unlisted("lists/frmShoppingListSelect.cpp:1", "DELETE FROM ?", QString());
        QTest::newRow("events run by hand in a window")
            << "recipes/frmNewRecipies.cpp" << "    frmPleaseWait::ShowWindow();\n    qApp->processEvents();\n"
            << "recipes/frmNewRecipies.cpp:2: runs events outside the input hold (processEvents); use "
               "RunEventsHoldingInput or another wait of platform/windows/inputhold";
        QTest::newRow("events run by hand, user input left out")
            << "platform/windows/showpainted.cpp" << "QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);\n"
            << "platform/windows/showpainted.cpp:1: runs events outside the input hold (processEvents); use "
               "RunEventsHoldingInput or another wait of platform/windows/inputhold";
        QTest::newRow("the opening effect waits on the window system")
            << "ui/modWindowEffects.cpp" << "    overlay.repaint();\n    QGuiApplication::sync();\n"
            << "ui/modWindowEffects.cpp:2: runs events outside the input hold (sync); use RunEventsHoldingInput or "
               "another wait of platform/windows/inputhold";
        QTest::newRow("posted events sent by hand")
            << "lists/frmShoppingList.cpp" << "QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);\n"
            << "lists/frmShoppingList.cpp:1: runs events outside the input hold (sendPostedEvents); use "
               "RunEventsHoldingInput or another wait of platform/windows/inputhold";
        QTest::newRow("an event loop of its own in a module")
            << "exchange/modUpdate.cpp" << "    QNetworkReply* reply = manager.get(request);\n    QEventLoop loop;\n"
            << "exchange/modUpdate.cpp:2: runs events outside the input hold (QEventLoop); use RunEventsHoldingInput or "
               "another wait of platform/windows/inputhold";
        QTest::newRow("an event loop made on the heap")
            << "platform/data/keyring.cpp" << "auto* loop = new QEventLoop(job);\n"
            << "platform/data/keyring.cpp:1: runs events outside the input hold (QEventLoop); use RunEventsHoldingInput or "
               "another wait of platform/windows/inputhold";
        QTest::newRow("a file saved past the whole-file writer")
            << "lists/clsShopList.cpp" << "        const QByteArray bytes = old + records.toUtf8();\n        QSaveFile file(path);\n"
            << "lists/clsShopList.cpp:2: uses QSaveFile outside platform/files/wholefile; write through WholeFile::Write";
        QTest::newRow("the save file's header in a window")
            << "spending/frmProductCostHistory.cpp" << "#include <QSaveFile>\n"
            << "spending/frmProductCostHistory.cpp:1: uses QSaveFile outside platform/files/wholefile; write through "
               "WholeFile::Write";
        QTest::newRow("a loaded row written back whole")
            << "catalog/clsProduct.cpp"
            << "    cn().Execute(QStringLiteral(\"UPDATE Product SET [Name] = ?, [Manufacturer] = ?, \"\n"
               "                                \"[Cost] = ? WHERE [ID] = ?\"),\n"
            << unlisted("catalog/clsProduct.cpp:1", "UPDATE Product SET Name, Manufacturer, Cost", QString());
        QTest::newRow("a loaded row written back, its condition joined on")
            << "coupons/clsCoupon.cpp"
            << "x = 1;\nrun(QStringLiteral(\"UPDATE Coupons SET [Value] = ?, [Comments] = ?\") + byId, values);\n"
            << unlisted("coupons/clsCoupon.cpp:2", "UPDATE Coupons SET Value, Comments", QString());
        QTest::newRow("the settings class's own save in a module")
            << "core/modSettings.cpp" << "    QSettings ini(path, QSettings::IniFormat);\n    ini.sync();\n"
            << "core/modSettings.cpp:1: uses QSettings outside platform/data/settingsstore, whose save is not whole; use "
               "SettingsStore, or IniFile and its Write";
        QTest::newRow("the settings class's header in a library")
            << "rezeptor/dllmain.cpp" << "#include <QSettings>\n"
            << "rezeptor/dllmain.cpp:1: uses QSettings outside platform/data/settingsstore, whose save is not whole; use "
               "SettingsStore, or IniFile and its Write";
        QTest::newRow("a line appended in place")
            << "exchange/modAddressBook.cpp" << "    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) fail(file);\n"
            << "exchange/modAddressBook.cpp:1: appends to a file in place; add through WholeFile::Append";
        QTest::newRow("an append through QFile's flags in a window")
            << "options/frmOptions.cpp" << "file.open(QFile::Append);\n"
            << "options/frmOptions.cpp:1: appends to a file in place; add through WholeFile::Append";
        QTest::newRow("an append by the system's flag, even in the writer")
            << "platform/files/wholefile.cpp" << "    const int fd = ::open(name, O_WRONLY | O_APPEND);\n"
            << "platform/files/wholefile.cpp:1: appends to a file in place; add through WholeFile::Append";
        QTest::newRow("a standard stream")
            << "lists/clsShopList.cpp" << "    std::ofstream out(path.toStdString(), std::ios::app);\n"
            << "lists/clsShopList.cpp:1: appends to a file in place; add through WholeFile::Append";
        QTest::newRow("a C file opened to write")
            << "platform/system/handheld.cpp" << "    FILE* f = fopen(name, \"wb\");\n"
            << "platform/system/handheld.cpp:1: writes a file past platform/files/wholefile (fopen); write through "
               "WholeFile::Write";
        QTest::newRow("a file copied by Qt")
            << "exchange/modListDatabase.cpp" << "    QFile::copy(from, target);\n"
            << "exchange/modListDatabase.cpp:1: writes a file past platform/files/wholefile (QFile::copy); write through "
               "WholeFile::Write";
        QTest::newRow("a prompt owned by the active window")
            << "platform/windows/inputbox.cpp" << "    QInputDialog::getText(QApplication::activeWindow(), title, prompt);\n"
            << "platform/windows/inputbox.cpp:1: takes the active window as a window's owner; use "
               "WindowPlace::UsersWindow() (or Opener), which holds while none is active";
        QTest::newRow("a form's opener taken from the active window")
            << "ui/modWindowEffects.cpp" << "        QWidget* opener = qApp->activeWindow();\n"
            << "ui/modWindowEffects.cpp:1: takes the active window as a window's owner; use "
               "WindowPlace::UsersWindow() (or Opener), which holds while none is active";
        QTest::newRow("a print dialog's parent")
            << "platform/reports/report_jobs.cpp" << "    QPrintDialog dialog(&printer, QApplication::activeWindow());\n"
            << "platform/reports/report_jobs.cpp:1: takes the active window as a window's owner; use "
               "WindowPlace::UsersWindow() (or Opener), which holds while none is active";
        QTest::newRow("a higher platform folder reached through ..")
            << "platform/files/wholefile.cpp" << "#include \"../data/settingsstore.h\"\n"
            << "platform/files/wholefile.cpp:1: includes platform/data/settingsstore.h from a higher folder of "
               "platform/ (platform/files/ may include only its own folder and platform/base/)";
        QTest::newRow("the main window reached through ..")
            << "recipes/clsRecipies.cpp" << "#include \"clsRecipies.h\"\n#include \"../shell/modQuickStart.h\"\n"
            << "recipes/clsRecipies.cpp:2: includes shell/modQuickStart.h from a higher floor (recipes/ may include "
               "platform/, core/, ui/, reports/ and other subsystems, never shell/ or commands/)";
        QTest::newRow("an include out of the tree")
            << "core/modConvert.cpp" << "#include \"../../elsewhere/convert.h\"\n"
            << "core/modConvert.cpp:1: includes ../../elsewhere/convert.h from outside the source tree";
        QTest::newRow("a temporary file written past the whole-file writer")
            << "exchange/modUpdate.cpp"
            << "    QTemporaryFile file(QDir::tempPath() + QStringLiteral(\"/Substitute-XXXXXX.dat\"));\n"
               "    file.setAutoRemove(false);\n    if (!file.open() || file.write(data) != data.size()) return {};\n"
            << "exchange/modUpdate.cpp:3: writes a temporary file past platform/files/wholefile (QTemporaryFile file); "
               "write through WholeFile::Write";
        QTest::newRow("a temporary file on the heap, written by a stream")
            << "reports/PantrovaReport.cpp"
            << "    auto* temp = new QTemporaryFile(this);\n    temp->open();\n    QTextStream out(temp);\n"
               "    temp->write(bytes);\n"
            << "reports/PantrovaReport.cpp:4: writes a temporary file past platform/files/wholefile (QTemporaryFile temp); "
               "write through WholeFile::Write";
        QTest::newRow("a C temporary file")
            << "platform/system/handheld.cpp" << "    const int fd = mkstemp(name.data());\n"
            << "platform/system/handheld.cpp:1: writes a temporary file past platform/files/wholefile (mkstemp); write "
               "through WholeFile::Write";
        // What the floors allow: no problem expected.
        QTest::newRow("a temporary file made for its name only")
            << "core/modEffects.cpp"
            << "    QTemporaryFile file(QDir::tempPath() + QStringLiteral(\"/VBNXXXXXX.tmp\"));\n"
               "    file.setAutoRemove(false);\n    if (!file.open()) return QString();\n    return file.fileName();\n"
            << "";
        QTest::newRow("bare and root paths of includes")
            << "platform/files/wholefile.cpp" << "#include \"workfile.h\"\n#include \"./filename.h\"\n"
               "#include \"platform/base/vb.h\"\n"
            << "";
        QTest::newRow("asked whether a window is the active one")
            << "platform/windows/windowowner.cpp"
            << "    if (QApplication::activeWindow() == keep) return;\n    QWidget* active = QApplication::activeWindow();\n"
            << "";
        // Writes of any shape now fail unless the table lists them (plantedWrites lists these).
        QTest::newRow("a set of rows, a single field, or the loaded-record writer itself")
            << "lists/clsShopList.cpp"
            << "q(\"UPDATE ShopList SET [Dates] = ?, [Recurring] = ? WHERE [Name] = ?\");\n"
               "q(\"UPDATE Product SET [Cost] = ? WHERE [ID] = ?\");\n"
               "q(\"UPDATE Coupons SET [OwnerList] = ''\", \"WHERE [ID] = ?\");\n"
            << unlisted("lists/clsShopList.cpp:1", "UPDATE ShopList SET Dates, Recurring", QString()) + "\n" +
                   unlisted("lists/clsShopList.cpp:2", "UPDATE Product SET Cost", QString()) + "\n" +
                   unlisted("lists/clsShopList.cpp:3", "UPDATE Coupons SET OwnerList", QString());
        QTest::newRow("the loaded-record writer")
            << "core/LoadedRecord.cpp" << "q(\"UPDATE Product SET [Name] = ?, [Cost] = ? WHERE [ID] = ?\");\n" << "";
        QTest::newRow("the whole-file writer itself")
            << "platform/files/wholefile.cpp" << "#include <QSaveFile>\n    QSaveFile file(path);\n"
            << "";
        QTest::newRow("the settings store asks the settings class for the file's name")
            << "platform/data/settingsstore.cpp" << "#include <QSettings>\n    return QSettings(QSettings::IniFormat, "
               "QSettings::UserScope, app, app).fileName();\n"
            << "";
        QTest::newRow("appends named in comments, a read-only open")
            << "exchange/clsWebSite.cpp" << "// no QIODevice::Append, QSettings or fopen() here\n"
               "    file.open(QIODevice::ReadOnly);\n"
            << "";
        QTest::newRow("QSaveFile named in a comment")
            << "platform/reports/printfile.h" << "// put in place only once it is whole, as QSaveFile puts the\n"
            << "";
        QTest::newRow("events run in the input hold itself")
            << "platform/windows/inputhold.cpp" << "    QCoreApplication::processEvents(flags);\n    QGuiApplication::sync();\n"
               "    QEventLoop m_loop;\n"
            << "";
        QTest::newRow("a dialog's own modal loop, the main loop, the hold's flags")
            << "meals/frmNewMeal.cpp"
            << "#include <QEventLoop>\n    dialog.exec();\n    return app.exec();\n"
               "    RunEventsHoldingInput({}, QEventLoop::ExcludeUserInputEvents);\n"
               "    // no QGuiApplication::sync() or processEvents() here\n"
            << "";
        QTest::newRow("subsystem window uses core, ui and another subsystem")
            << "meals/frmMealCalendar.cpp"
            << "#include \"core/modGlobals.h\"\n#include \"ui/modHelp.h\"\n#include \"recipes/clsRecipies.h\"\n"
               "#include <QDialog>\n"
            << "";
        QTest::newRow("window uses records and windows of higher subsystems")
            << "catalog/frmProductNew.cpp"
            << "#include \"spending/clsSpendHistory.h\"\n#include \"exchange/frmWebsite.h\"\n#include \"meals/clsMeal.h\"\n"
            << "";
        QTest::newRow("record uses lower subsystems and the report layer")
            << "lists/clsShopList.cpp"
            << "#include \"recipes/modIngredient.h\"\n#include \"catalog/clsProduct.h\"\n#include \"reports/dePantrova.h\"\n"
               "#include \"core/modAnnouncements.h\"\n"
            << "";
        QTest::newRow("shell reaches everything") << "shell/frmMain.cpp"
                                                  << "#include \"commands/x.h\"\n#include \"recipes/frmNewRecipies.h\"\n"
                                                  << "";
        QTest::newRow("widget header in a shared-window module") << "ui/modWindowEffects.cpp"
                                                                 << "#include <QDialog>\n" << "";
        QTest::newRow("SQL words in a window's comment or caption")
            << "recipes/frmRecStyles.cpp"
            << "// SELECT * FROM RecipieCategory moved to the record class\nsetText(\"Update the list\");\n"
               "/* DELETE\n \"DELETE FROM x\" */\n"
            << "";
        QTest::newRow("SQL in a record class") << "recipes/clsRecCategory.cpp"
                                               << "q(\"SELECT * FROM RecipieCategory\");\n" << "";
    }

    void plantedFiles() {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        // Every rule, the writes with no table: each write the file holds is one problem more.
        const QStringList found = floorcheck::Check({path, text}, widgetHeaders) +
                                  floorcheck::CheckWrites({{path, text}}, QString());
        QCOMPARE(found.join(QLatin1Char('\n')), problem);
    }

    // Every write of stored rows is found, whatever its shape, and fails unless the table lists
    // it with a kind it takes; a row of the table that no write matches fails too.
    void plantedWrites_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("problems");
        const QString changeCost =
            "void clsProduct::ChangeCost(const QString& name, double cost) {\n"
            "    cn().Execute(QStringLiteral(\"UPDATE Product SET [Cost] = ? WHERE [ID] = \"\n"
            "                                \"(SELECT [ID] FROM Product WHERE [Name] = ? LIMIT 1)\"), {cost, name});\n"
            "}\n";
        QTest::newRow("one field per statement")
            << "catalog/clsProduct.cpp" << changeCost << ""
            << QStringList{unlisted("catalog/clsProduct.cpp:2", "UPDATE Product SET Cost", "clsProduct::ChangeCost")};
        QTest::newRow("a key other than ID")
            << "coupons/clsCoupon.cpp"
            << "namespace {\nvoid save(const QVariantList& v) {\n"
               "    cn().Execute(QStringLiteral(\"UPDATE Coupons SET [Value] = ?, [Comments] = ? \"\n"
               "                                \"WHERE [Manufacturer] = ? AND [Product] = ?\"), v);\n}\n}  // namespace\n"
            << "" << QStringList{unlisted("coupons/clsCoupon.cpp:3", "UPDATE Coupons SET Value, Comments", "save")};
        QTest::newRow("a recordset edit, SetField and Update")
            << "options/clsMessages.cpp"
            << "void clsMessages::Save(const QString& body) {\n    ado::Recordset rs;\n"
               "    rs.Open(TitleLookup, cn(), ado::adOpenKeyset, ado::adLockOptimistic, -1, {m_title});\n"
               "    rs.SetField(QStringLiteral(\"Body\"), body);\n    rs.Update();\n}\n"
               "const QString TitleLookup = QStringLiteral(\"SELECT * FROM Messages WHERE [Title] = ?\");\n"
            << "" << QStringList{unlisted("options/clsMessages.cpp:4", "recordset edit", "clsMessages::Save")};
        QTest::newRow("a record class's recordset, a held one, an added row")
            << "catalog/clsStore.cpp"
            << "class clsStore : public RecordClass {\npublic:\n    void Save() {\n"
               "        recordset().SetField(QStringLiteral(\"isles\"), m_isles);\n        recordset().Update();\n"
               "    }\n};\nvoid add() {\n    auto rs = std::make_unique<ado::Recordset>();\n    rs->AddNew();\n"
               "    rs->Update();\n}\nvoid drop(RecipeBook& book) { book.RecipeSet().Delete(); }\n"
               "ado::Recordset& RecipeBook::RecipeSet() { return *m_set; }\n"
            << ""
            << QStringList{unlisted("catalog/clsStore.cpp:4", "recordset edit", "clsStore::Save"),
                           unlisted("catalog/clsStore.cpp:10", "recordset edit", "add"),
                           unlisted("catalog/clsStore.cpp:13", "recordset edit", "drop")};
        QTest::newRow("DELETE then INSERT")
            << "meals/clsMeal.cpp"
            << "bool clsMeal::Save() {\n    cn().Execute(QStringLiteral(\"DELETE FROM Meal WHERE [ID] = ?\"), {m_id});\n"
               "    cn().Execute(QStringLiteral(\"INSERT INTO Meal ([Name], [Dates]) VALUES (?, ?)\"), {m_name, m_dates});\n"
               "}\n"
            << ""
            << QStringList{unlisted("meals/clsMeal.cpp:2", "DELETE FROM Meal", "clsMeal::Save"),
                           unlisted("meals/clsMeal.cpp:3", "INSERT INTO Meal", "clsMeal::Save")};
        QTest::newRow("INSERT OR REPLACE, REPLACE INTO")
            << "coupons/clsCoupon.cpp"
            << "void clsCoupon::Store() {\n"
               "    cn().Execute(QStringLiteral(\"INSERT OR REPLACE INTO Coupons ([ID], [Value]) VALUES (?, ?)\"), v);\n"
               "    cn().Execute(QStringLiteral(\"REPLACE INTO [Delivery] ([ID]) VALUES (?)\"), w);\n}\n"
            << ""
            << QStringList{unlisted("coupons/clsCoupon.cpp:2", "INSERT OR REPLACE INTO Coupons", "clsCoupon::Store"),
                           unlisted("coupons/clsCoupon.cpp:3", "REPLACE INTO Delivery", "clsCoupon::Store")};
        QTest::newRow("values formatted into the text")
            << "catalog/clsProduct.cpp"
            << "void clsProduct::SetCost(qint64 id, double cost) {\n"
               "    cn().Execute(QStringLiteral(\"UPDATE Product SET [Cost] = %1 WHERE [ID] = %2\").arg(cost).arg(id));\n}\n"
            << "" << QStringList{unlisted("catalog/clsProduct.cpp:2", "UPDATE Product SET Cost", "clsProduct::SetCost")};
        QTest::newRow("a statement built in two steps")
            << "meals/clsMeal.cpp"
            << "void clsMeal::Save() {\n    QString sql = QStringLiteral(\"UPDATE Meal SET \");\n"
               "    sql += QStringLiteral(\"[Name] = ?, [Dates] = ?\");\n    sql += QStringLiteral(\" WHERE [ID] = ?\");\n"
               "    cn().Execute(sql, {m_name, m_dates, m_id});\n}\n"
            << "" << QStringList{unlisted("meals/clsMeal.cpp:2", "UPDATE Meal SET Name, Dates", "clsMeal::Save")};
        QTest::newRow("IN (?)")
            << "lists/clsShopList.cpp"
            << "void clsShopList::Drop(const QString& ids) {\n"
               "    cn().Execute(QStringLiteral(\"DELETE FROM ShopList WHERE [ID] IN (?)\"), {ids});\n}\n"
            << "" << QStringList{unlisted("lists/clsShopList.cpp:2", "DELETE FROM ShopList", "clsShopList::Drop")};
        QTest::newRow("a dynamic column list, a table joined on")
            << "catalog/clsProduct.cpp"
            << "void clsProduct::Save(const QStringList& columns, const QVariantList& values) {\n"
               "    cn().Execute(QStringLiteral(\"UPDATE Product SET \") + columns.join(QStringLiteral(\", \")) +\n"
               "                 QStringLiteral(\" WHERE [ID] = ?\"), values);\n"
               "    cn().Execute(QStringLiteral(\"DELETE FROM [\") + table + QStringLiteral(\"] WHERE [ID] = ?\"), v);\n}\n"
            << ""
            << QStringList{unlisted("catalog/clsProduct.cpp:2", "UPDATE Product SET ?", "clsProduct::Save"),
                           unlisted("catalog/clsProduct.cpp:4", "DELETE FROM ?", "clsProduct::Save")};
        QTest::newRow("an unread Execute(sql), a statement made by a call")
            << "browse/modRecipeCleanup.cpp"
            << "void Run(const QString& sql) {\n    cn().Execute(sql);\n}\nvoid Remove(int kind) {\n"
               "    modConnection::cn().Execute(removalSql(kind), {});\n    rows.Open(query.sql, cn());\n}\n"
               "ado::Recordset rows;\n"
            << ""
            << QStringList{unread("browse/modRecipeCleanup.cpp:2", "Execute(sql)", "Run"),
                           unread("browse/modRecipeCleanup.cpp:5", "Execute(removalSql(kind))", "Remove"),
                           unread("browse/modRecipeCleanup.cpp:6", "Open(query.sql)", "Remove")};
        // What is no write, or is one the table lists with a kind it takes.
        QTest::newRow("reads, traced names and choices; a record class's AddNew")
            << "meals/frmNewMeal.cpp"
            << "bool frmNewMeal::Add() {\n    const QString sql = QStringLiteral(\"SELECT 1 FROM Meal\");\n"
               "    cn().Scalar(sql);\n    rs.Open(byName ? QStringLiteral(\"SELECT a\") : QStringLiteral(\"SELECT b\"), cn());\n"
               "    rs.Open(Query + QStringLiteral(\" LIMIT 1\"), cn());\n    if (!meal.AddNew()) return false;\n"
               "    m_tray->Delete();\n    return true;\n}\nado::Recordset rs;\n"
               "const QString Query = QStringLiteral(\"SELECT 2\");\n"
            << "" << QStringList{};
        QTest::newRow("listed with a kind")
            << "catalog/clsProduct.cpp" << changeCost
            << "# a comment\ncatalog/clsProduct.cpp | clsProduct::ChangeCost | UPDATE Product SET Cost | command | test\n"
            << QStringList{};
        QTest::newRow("the whole-row case listed")
            << "lists/clsShopList.cpp"
            << "void clsShopList::Mark() {\n"
               "q(\"UPDATE ShopList SET [Dates] = ?, [Recurring] = ? WHERE [Name] = ?\");\n"
               "q(\"UPDATE ShopList SET [Dates] = ?, [Recurring] = ? WHERE [Name] = ?\");\n"
               "q(\"UPDATE Coupons SET [OwnerList] = ''\", \"WHERE [ID] = ?\");\n}\n"
            << "lists/clsShopList.cpp | clsShopList::Mark | UPDATE ShopList SET Dates, Recurring | command | marks\n"
               "lists/clsShopList.cpp | clsShopList::Mark | UPDATE Coupons SET OwnerList | cascade | coupons\n"
            << QStringList{};
        QTest::newRow("listed as a window's save")
            << "catalog/clsProduct.cpp" << changeCost
            << "catalog/clsProduct.cpp | clsProduct::ChangeCost | UPDATE Product SET Cost | window | the prompt\n"
            << QStringList{"tests/floors/writes.txt:1: lists catalog/clsProduct.cpp | clsProduct::ChangeCost | UPDATE "
                           "Product SET Cost as \"window\", a kind the table does not take (new, delete, rename, "
                           "cascade, purge, booking, import, exchange, upkeep, computed, command, read); a window's "
                           "loaded values are saved through LoadedRecord::Save"};
        QTest::newRow("listed under another function")
            << "catalog/clsProduct.cpp" << changeCost
            << "catalog/clsProduct.cpp | clsProduct::SetCost | UPDATE Product SET Cost | command | moved\n"
            << QStringList{unlisted("catalog/clsProduct.cpp:2", "UPDATE Product SET Cost", "clsProduct::ChangeCost"),
                           "tests/floors/writes.txt:1: no write matches catalog/clsProduct.cpp | clsProduct::SetCost | "
                           "UPDATE Product SET Cost"};
        QTest::newRow("a stale row, a row of four cells")
            << "catalog/clsProduct.cpp" << "void clsProduct::Read() {}\n"
            << "\ncatalog/clsProduct.cpp | clsProduct::Read | DELETE FROM Product | delete | gone\n"
               "catalog/clsProduct.cpp | clsProduct::Read | command | no statement\n"
            << QStringList{"tests/floors/writes.txt:3: a row holds file | function | statement | kind | reason",
                           "tests/floors/writes.txt:2: no write matches catalog/clsProduct.cpp | clsProduct::Read | "
                           "DELETE FROM Product"};
        QTest::newRow("the loaded-record writer and the data layer")
            << "core/LoadedRecord.cpp"
            << "void LoadedRecord::Write() {\n    cn().Execute(QStringLiteral(\"UPDATE \") + t + QStringLiteral(\" SET x\"));\n}\n"
            << "" << QStringList{};
    }

    void plantedWrites() {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QString, table);
        QFETCH(QStringList, problems);
        QCOMPARE(floorcheck::CheckWrites({{path, text}}, table), problems);
    }

    // The count table sees records only, counts each include once, and names an upward one.
    void includeCounts() {
        const QList<floorcheck::Source> planted = {
            {QStringLiteral("lists/clsShopList.cpp"),
             QStringLiteral("#include \"clsShopList.h\"\n#include \"recipes/modIngredient.h\"\n"
                            "#include \"recipes/clsRecipies.h\"\n#include \"core/modConnection.h\"\n")},
            {QStringLiteral("lists/frmShoppingList.cpp"), QStringLiteral("#include \"meals/clsMeal.h\"\n")},
            {QStringLiteral("catalog/rptProducts.h"), QStringLiteral("#include \"meals/clsMeal.h\"\n")},
            {QStringLiteral("meals/clsMeal.cpp"), QStringLiteral("#include \"exchange/frmWebsite.h\"\n")},
        };
        const floorcheck::IncludeCounts counts = floorcheck::CountRecordIncludes(planted);
        const floorcheck::IncludeCounts expected = {{{QStringLiteral("lists"), QStringLiteral("lists")}, 1},
                                                    {{QStringLiteral("lists"), QStringLiteral("recipes")}, 2},
                                                    {{QStringLiteral("lists"), QStringLiteral("core")}, 1},
                                                    {{QStringLiteral("catalog"), QStringLiteral("meals")}, 1}};
        QCOMPARE(counts, expected);
        const QString table = floorcheck::IncludeTable(counts);
        QVERIFY2(table.endsWith(QStringLiteral("upward includes: 1\n")), qPrintable(table));
        QVERIFY2(table.contains(QStringLiteral("1!")), qPrintable(table));
    }
};

// With --graph: the include counts between the subsystems' records, and no test run.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--graph"))) {
        std::fputs(qPrintable(floorcheck::IncludeTable(floorcheck::CountRecordIncludes(suiteSources()))), stdout);
        return 0;
    }
    TestFloors test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_floors.moc"
