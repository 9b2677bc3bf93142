/*
 * Drives the cookbook printout window as a user would, by clicks, keys, pastes and drops, and
 * reads back what it leaves: PDF pages, recipe files, message boxes and status lines. PrintFixture
 * supplies a seeded database and a PDF path, and its printer() stands in for the print dialog, so
 * it has to be called before the print button is clicked. Qt Test runs a slot once for each row of
 * its _data partner. The tests hold heap windows through a QPointer that turns null when the
 * window closes, which is how they wait for the end of a job. One test starts this program again
 * as a child process and kills it in mid-print.
 */
#include "core/modConnection.h"
#include "exchange/frmPrintStatus.h"
#include "platform/data/ado.h"
#include "platform/files/filedialog.h"
#include "platform/data/programfolder.h"
#include "platform/reports/report.h"
#include "platform/data/settingsstore.h"
#include "recipes/frmCookbookPrintout.h"
#include "tests/support/damagedfiles.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/pdfwords.h"
#include "tests/support/recipefixture.h"
#include "tests/support/snapshot.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// The state a test starts from. env is declared first, so it is built before the constructor body
// writes settings and rows through it. pdf may be changed by a test, but the dialog answer set by
// printer() keeps the path it had at that call.
struct PrintFixture {
    TestEnv env;
    QString pdf;
    PrintFixture() {
        // COMBO_COMPLETE is off so that a typed name stays as typed; typedNameReplacesThePrompt
        // turns it on for its "gra" row.
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        // The names go in unsorted and in mixed case, so that loadAndChoosing can tell a sorted
        // list from insertion order. The doubled quote is SQL's way to write the apostrophe in
        // Grandma's.
        env.exec("INSERT INTO CookBook (Name, Specialty) VALUES ('Zest', 'None'), ('Grandma''s', 'None'), "
                 "('apple days', 'None')");
        // Pound Cake is the one row both marked favourite and used, so the two ticks together
        // select it alone. The titles are out of order to show that the printout sorts them, and
        // the slash in Half/Half Cookies has to become an underscore in a file name.
        const struct { const char* title; int favorite; int used; } rows[] = {
            {"Pound Cake", 1, 2}, {"Apple Pie", 0, 1}, {"Half/Half Cookies", 1, 0}};
        for (const auto& row : rows) {
            fixture::Recipe r{QString::fromLatin1(row.title)};
            r.cookbook = QStringLiteral("Grandma's");
            r.favorite = row.favorite;
            r.timesUsed = row.used;
            r.ingredients = {QStringLiteral("1 cup flour"), QStringLiteral("2 eggs")};
            r.instructions = QStringLiteral("Mix and bake.");
            fixture::addRecipe(r);
        }
        // The name matters beyond this line: unwrittenRecipePagesAreTold looks for leftovers by
        // filtering the folder for "printout".
        pdf = env.folder() + "/printout.pdf";
    }
    // The print dialog answers with this many copies (0: the dialog is cancelled).
    void printer(int copies) {
        // The lambda outlives this call inside the print service, so it captures a copy of the
        // path and no pointer to the fixture. After changing pdf, call printer() again.
        const QString file = pdf;
        report::PrintService::setSetup([file, copies](QPrinter& printer, bool showDialog, const QString&) {
            // With 0 copies the answer is false, shown dialog or not. With copies but no dialog
            // asked for, the answer is true and the printer is left as it came.
            if (!showDialog || copies == 0) return copies != 0;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            // The copies are expected as repeated pages in one PDF: 3 copies of a 4-page book are
            // checked as 12 pages.
            printer.setCopyCount(copies);
            return true;
        });
    }
    // The printout's text, one page a line group; "" when nothing was printed.
    QString text() const {
        if (!QFile::exists(pdf)) return QString();
        QProcess p;
        // pdftotext puts a form feed after each page, and pageHeads and the footer test split on
        // it. "-layout" keeps words on the line where they are printed, which the footer match
        // relies on, and "-" sends the text to standard output.
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Asks pdfinfo for the page count, independently of the text, so a page without words is
    // counted too. The result is 0 if no "Pages:" line comes back, as for a missing file.
    int pages() const {
        QProcess p;
        p.start("pdfinfo", {pdf});
        p.waitForFinished();
        // "Pages:" is six characters long, so mid(6) leaves the padded number: "Pages:   4" gives
        // 4.
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
            if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
        return 0;
    }
};

// The window as it opens, its cookbook box showing the prompt, made the active window.
frmCookbookPrintout* openOnThePrompt() {
    // The window deletes itself once closed, so callers keep it in a QPointer. The deletion waits
    // for the event loop, hence QTRY_VERIFY(!form) in the tests and no plain check right after the
    // click.
    auto* form = new frmCookbookPrintout;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    QApplication::setActiveWindow(form);
    return form;
}

// Opens the window with the name already in the box, bypassing focus and keyboard. The name need
// not be in the list: "Nowhere" and the lower-case "grandma's" are passed this way. The window
// owns itself, as in openOnThePrompt.
frmCookbookPrintout* openForm(const QString& cookbook) {
    auto* form = new frmCookbookPrintout;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    form->cboCookbook->setEditText(cookbook);
    return form;
}

// Titles of the pages in order: each page's first non-blank line.
QStringList pageHeads(const QString& text) {
    // A page of blank lines adds no entry, so the list can be shorter than the page count;
    // printsCopiesInOneJob therefore compares pages() as well.
    QStringList heads;
    // The form feed after the last page would otherwise leave an empty part at the end.
    for (const QString& page : text.split(QChar('\f'), Qt::SkipEmptyParts)) {
        for (const QString& line : page.split('\n')) {
            if (line.trimmed().isEmpty()) continue;
            heads << line.trimmed();
            break;
        }
    }
    return heads;
}

// A file that is missing or cannot be opened gives the same empty result as an empty file. The
// cancel test uses this to stand for "no earlier printout".
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files are listed so that a leftover with a dot name is noticed too. Folders are left out,
// which keeps the folders that block page names in unwrittenRecipePagesAreTold out of its count.
// Sorting by name makes two listings comparable.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// The child: the program printing a cookbook, saved for later printing into a folder, with no
// printer (its title pages become "<cookbook>.pdf" in the program folder), killed as the page
// given begins (0: never). args: program folder, cookbook, output folder, page to die at.
int printCookbookRole(const QStringList& args) {
    // The folder and the settings are redirected before the database or the window is touched, so
    // the child works on the parent's test folder and not on the user's own data.
    SetProgramFolderOverride(args.value(0));
    SettingsStore::setTestFolder(args.value(0) + QStringLiteral("/settings"));
    // Nobody is there to answer a box in the child, so each is answered with OK and its text goes
    // to stderr.
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
        return int(vbOK);
    });
    // No dialog is involved here: the PDF takes the file name the print code proposes, and that
    // name is what the parent looks for.
    report::PrintService::setSetup([](QPrinter& printer, bool, const QString& pdfFileName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFileName);
        return true;
    });
    modConnection::cnDatabase().ConnectionString = ado::JetConnectionString(args.value(0) + QStringLiteral("/Pantrova.mdb"));
    modConnection::cnDatabase().Open();
    // An absent or non-numeric argument converts to 0, which means run to the end.
    const int dieAt = args.value(3).toInt();
    QPointer<frmCookbookPrintout> form = openForm(args.value(1));
    // The signal comes before a recipe is printed, and the title page is page 1, so the first
    // value seen is 2. SIGKILL cannot be caught: no destructor or cleanup runs, and the files stay
    // as they were at that moment.
    QObject::connect(form.data(), &frmCookbookPrintout::RecipeStarting, [dieAt](int page) {
        if (dieAt > 0 && page >= dieAt) ::kill(::getpid(), SIGKILL);
    });
    // The answer has to be queued before the click below, because choosing "print to file" asks
    // for the folder at once.
    FileDialogService::scriptAnswers({args.value(2)});
    form->optPrintToFile->click();
    form->cmdPrintCookbook->click();
    // Exit code 3 says the window is still open, so the printout did not complete. Visibility is
    // tested as well as the pointer because a closed window may still be waiting for its deletion.
    return form && form->isVisible() ? 3 : 0;
}

}  // namespace
// The parent passes this name after "-child" in killedWhileSavingKeepsTheEarlierPrintout; the two
// have to match.
PANTROVA_TEST_CHILD(printCookbook, printCookbookRole)

class TestCookbookPrintout : public QObject {
    Q_OBJECT
private slots:
    void loadAndChoosing() {
        PrintFixture f;
        frmCookbookPrintout form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Select Options"));
        QStringList items;
        for (int i = 0; i < form.cboCookbook->count(); ++i) items << form.cboCookbook->itemText(i);
        // The order ignores case: by character code "apple days" would come last, since "a" sorts
        // after "Z". General is in the list without being inserted by the fixture.
        QCOMPARE(items, (QStringList{"apple days", "General", "Grandma's", "Zest"}));
        QCOMPARE(form.cboCookbook->currentText(), QStringLiteral("<Enter or Select>"));
        QVERIFY(!form.cmdPrintCookbook->isEnabled());
        QVERIFY(form.optPrintAllRecipes->isChecked());
        QVERIFY(form.optPrintImmediately->isChecked());
        QVERIFY(!form.chkOnlyFavorites->isEnabled());
        form.cboCookbook->setEditText("Zest");
        QVERIFY(form.cmdPrintCookbook->isEnabled());
        // Blanks alone count as no name, so the button goes off again.
        form.cboCookbook->setEditText("  ");
        QVERIFY(!form.cmdPrintCookbook->isEnabled());
        form.optPrintOnlySelected->click();
        QVERIFY(form.chkOnlyFavorites->isEnabled());
        QVERIFY(form.chkRecipesUsed->isEnabled());
        form.chkOnlyFavorites->setChecked(true);
        form.optPrintAllRecipes->click();
        QVERIFY(!form.chkOnlyFavorites->isEnabled());
        QVERIFY(form.chkOnlyFavorites->isChecked());  // the tick stays
    }

    void folderChoice_data() {
        QTest::addColumn<QString>("folder");  // "desktop": the user's desktop; "" cancels
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("refused");
        // One slash and 39 letters make exactly 40 characters, the longest path the label shows
        // whole. One more letter and the label keeps the first 40 and adds " ...", while
        // OutputFolder() still returns all 41.
        const QString forty = "/" + QString(39, 'f');
        QTest::newRow("40 characters whole") << forty << forty << false;
        QTest::newRow("41 characters cut") << forty + "g" << forty + " ..." << false;
        QTest::newRow("cancelled") << "" << "" << false;
        QTest::newRow("desktop") << "desktop" << "" << true;
    }
    void folderChoice() {
        QFETCH(QString, folder);
        QFETCH(QString, label);
        QFETCH(bool, refused);
        PrintFixture f;
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // The row carries a placeholder because the real desktop path depends on the user and the
        // machine.
        if (folder == "desktop") folder = desktop;
        frmCookbookPrintout form;
        form.cboCookbook->setEditText("Zest");
        FileDialogService::scriptAnswers({folder});
        form.optPrintToFile->click();
        const auto asked = FileDialogService::log();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].kind, FileDialogRecord::Folder);
        QCOMPARE(asked[0].title, QStringLiteral("Choose a directory where the Cookbook will be saved."));
        QCOMPARE(asked[0].startPath, desktop);
        QCOMPARE(form.lblOutputPath->text(), label);
        // An empty answer is a cancelled dialog and the desktop is refused; both have to leave the
        // folder empty and put the choice back on printing at once.
        const bool taken = !folder.isEmpty() && !refused;
        QCOMPARE(form.OutputFolder(), taken ? folder : QString());
        QCOMPARE(form.optPrintToFile->isChecked(), taken);
        QCOMPARE(form.optPrintImmediately->isChecked(), !taken);
        // The name in the box is still valid, so a folder that was not taken does not block
        // printing.
        QVERIFY(form.cmdPrintCookbook->isEnabled());
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(boxes[0].text, QStringLiteral("You cannot save this to your Desktop."));
            QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
            QCOMPARE(boxes[0].icon(), int(vbInformation));
        }
    }

    // copies x (title page + recipes in title order), one job.
    void printsCopiesInOneJob_data() {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("heads");
        const QStringList all{"Grandma's", "Apple Pie", "Half/Half Cookies", "Pound Cake"};
        QTest::newRow("one copy") << 1 << false << all;
        QTest::newRow("three copies") << 3 << false << all + all + all;
        // Of the three recipes, Apple Pie is no favourite and Half/Half Cookies has not been used,
        // which leaves Pound Cake. Two copies then make 4 pages, each copy with its own title
        // page.
        QTest::newRow("favourites used") << 2 << true << QStringList{"Grandma's", "Pound Cake", "Grandma's", "Pound Cake"};
    }
    void printsCopiesInOneJob() {
        QFETCH(int, copies);
        QFETCH(bool, selected);
        QFETCH(QStringList, heads);
        PrintFixture f;
        f.printer(copies);
        QPointer<frmCookbookPrintout> form = openForm("Grandma's");
        if (selected) {
            form->optPrintOnlySelected->click();
            form->chkOnlyFavorites->setChecked(true);
            form->chkRecipesUsed->setChecked(true);
        }
        QStringList lines;
        int lastPage = 0;
        // The handler runs inside the click below, while the printout is under way. That is the
        // time to look at the status window, which is a child of the form and goes with it.
        connect(form.data(), &frmCookbookPrintout::RecipeStarting, this, [&](int page) {
            lastPage = page;
            auto* status = form->findChild<frmPrintStatus*>();
            QVERIFY(status);
            QCOMPARE(status->lblPrinter->text(), " on " + QDir::toNativeSeparators(f.pdf));
            lines << status->lblPrintPages->text();
        });
        form->cmdPrintCookbook->click();
        QTRY_VERIFY(!form);
        QCOMPARE(pageHeads(f.text()), heads);
        QCOMPARE(f.pages(), heads.size());
        // The status line counts the title pages: the last page is n of n.
        QCOMPARE(lastPage, heads.size());
        // The page numbers here run on over all copies: three copies of 4 pages count to 12, and
        // the first line reads "1 of 12". The line is read as page 2 is about to start, so it
        // still shows the title page. The printed footers count each copy alone.
        QCOMPARE(lines.first(), QStringLiteral("Printing page 1 of %1").arg(heads.size()));
        // Read before the last recipe, the line shows the page before it.
        QCOMPARE(lines.last(), QStringLiteral("Printing page %1 of %2").arg(heads.size() - 1).arg(heads.size()));
        QVERIFY(f.text().contains("Printed on : "));
        QVERIFY(f.env.boxes().isEmpty());
    }

    // The cookbook box opens with a prompt: however the focus comes into it, a typed name is
    // the name alone, and the printout is made for that cookbook.
    void typedNameReplacesThePrompt_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("complete");
        QTest::newRow("a click at the prompt's end") << "click" << "Grandma's" << "False";
        // Three letters and Tab have to end as the full "Grandma's", so completion works from the
        // typed letters and not from the prompt in front of them.
        QTest::newRow("a click, completion on") << "click" << "gra" << "True";
        QTest::newRow("a click at its start") << "start" << "Grandma's" << "False";
        QTest::newRow("the window opening on it") << "open" << "Grandma's" << "False";
        QTest::newRow("Tab into it") << "tab" << "Grandma's" << "False";
        QTest::newRow("a name pasted after a click") << "paste" << "Grandma's" << "False";
    }
    void typedNameReplacesThePrompt() {
        QFETCH(QString, focus);
        QFETCH(QString, typed);
        QFETCH(QString, complete);
        PrintFixture f;
        // This has to follow the fixture, whose constructor writes "False".
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", complete);
        f.printer(1);
        QPointer<frmCookbookPrintout> form = openOnThePrompt();
        // Focus and key handling depend on an active window, so the test waits for it before
        // clicking or typing.
        QVERIFY(QTest::qWaitForWindowActive(form));
        QLineEdit* edit = form->cboCookbook->lineEdit();
        QCOMPARE(edit->text(), QStringLiteral("<Enter or Select>"));
        // A click near the right edge puts the cursor after the prompt and one at x = 2 puts it at
        // the start. Text typed there would join the prompt if the prompt were kept. The other
        // rows give focus without a mouse, with the reason Qt reports for Tab or for a window
        // being activated.
        if (focus == "click" || focus == "start" || focus == "paste")
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(focus == "start" ? 2 : edit->width() - 3, edit->height() / 2));
        else
            form->cboCookbook->setFocus(focus == "tab" ? Qt::TabFocusReason : Qt::ActiveWindowFocusReason);
        if (focus == "paste") {
            QApplication::clipboard()->setText(typed);
            QTest::keyClick(form->cboCookbook, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(form->cboCookbook, typed);
        }
        // Pictures are taken on request, when the variable names a folder; the row's tag in the
        // file name keeps them apart.
        if (const QString shots = qEnvironmentVariable("PANTROVA_SHOTS"); !shots.isEmpty())
            testsupport::snapshot(form, shots, QStringLiteral("cookbook-typed-") + QTest::currentDataTag());
        // Tab moves the focus out of the box, so the name is checked as it stands after editing
        // has ended.
        QTest::keyClick(form->cboCookbook, Qt::Key_Tab);
        QCOMPARE(form->cboCookbook->currentText(), QStringLiteral("Grandma's"));
        QVERIFY(form->cmdPrintCookbook->isEnabled());
        form->cmdPrintCookbook->click();
        QTRY_VERIFY(!form);
        QCOMPARE(pageHeads(f.text()).value(0), QStringLiteral("Grandma's"));
        QVERIFY(!f.text().contains("<Enter"));
    }

    // A name pasted into the prompt, by whatever way a paste comes, is the name alone: the
    // cursor left at the prompt's end (or the pointer over its middle) adds nothing of it.
    void pastedNameReplacesThePrompt_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+V") << "ctrl+v";
        QTest::newRow("Shift+Insert") << "shift+insert";
        QTest::newRow("context menu Paste") << "menu";
        QTest::newRow("text dropped on its middle") << "drop";
        QTest::newRow("middle click (the selection)") << "middle";
    }
    void pastedNameReplacesThePrompt() {
        QFETCH(QString, way);
        const QString name = QStringLiteral("Grandma's");
        // Few platforms besides X11 have a selection clipboard; without one there is nothing for a
        // middle click to paste.
        if (way == "middle" && !QApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no selection to paste with the middle button (the window-manager test pastes one)");
        PrintFixture f;
        f.printer(1);
        QPointer<frmCookbookPrintout> form = openOnThePrompt();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QLineEdit* edit = form->cboCookbook->lineEdit();
        QCOMPARE(edit->text(), QStringLiteral("<Enter or Select>"));
        const QPoint end(edit->width() - 3, edit->height() / 2);
        // Half the width of the prompt's text plus a few pixels lands inside the prompt, where a
        // plain insertion would split it in two.
        const QPoint middle(edit->fontMetrics().horizontalAdvance(edit->text()) / 2 + 4, edit->height() / 2);
        QTest::mouseClick(edit, Qt::LeftButton, {}, end);
        QTest::qWait(20);  // the focus's selection of the whole text comes after the click
        // Setting the cursor drops the selection. With the prompt still selected a paste would
        // replace it anyway and the test would prove nothing.
        edit->setCursorPosition(edit->text().size());
        if (way == "ctrl+v" || way == "shift+insert" || way == "menu") {
            QApplication::clipboard()->setText(name);
            if (way == "ctrl+v") QTest::keyClick(form->cboCookbook, Qt::Key_V, Qt::ControlModifier);
            if (way == "shift+insert") QTest::keyClick(form->cboCookbook, Qt::Key_Insert, Qt::ShiftModifier);
            if (way == "menu") {
                // The event goes straight to the line edit, since a simulated right click does not
                // by itself bring a context menu on all platforms.
                QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, end, edit->mapToGlobal(end));
                QApplication::sendEvent(edit, &menuEvent);
                QAction* paste = nullptr;
                // The menu opens on its own, not as a result handed back, so the visible top-level
                // menus are searched until it appears. The label is matched by its beginning
                // because Qt may add the shortcut after it.
                QTRY_VERIFY((paste = [] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible())
                            for (QAction* a : menu->actions())
                                if (a->text().startsWith(QLatin1String("&Paste"))) return a;
                    // The cast gives this return the same type as "return a", which a lambda with
                    // a deduced return type requires.
                    return static_cast<QAction*>(nullptr);
                }()));
                QVERIFY(paste->isEnabled());
                // Triggering the action from code does not close the menu as a click would, so it
                // is closed by hand below; an open popup would keep catching mouse and keys.
                paste->trigger();
                if (auto* menu = qobject_cast<QMenu*>(paste->parent())) menu->close();
            }
        } else if (way == "drop") {
            // The data lives on the stack and is lent to both events, so it has to outlast them.
            // The enter event goes first, as in a real drag.
            QMimeData data;
            data.setText(name);
            QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);
            QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &drop);
            QVERIFY(drop.isAccepted());
        } else {
            // This is the selection clipboard, separate from the one Ctrl+V uses.
            QApplication::clipboard()->setText(name, QClipboard::Selection);
            QTest::mouseClick(edit, Qt::MiddleButton, {}, middle);
        }
        QCOMPARE(edit->text(), name);
        QVERIFY(form->cmdPrintCookbook->isEnabled());
        form->cmdPrintCookbook->click();
        QTRY_VERIFY(!form);
        QCOMPARE(pageHeads(f.text()).value(0), name);
        QVERIFY(!f.text().contains("<Enter"));
    }

    // The prompt is no cookbook's name: it prints nothing, whatever else is chosen.
    void promptIsNoName() {
        PrintFixture f;
        f.printer(1);
        frmCookbookPrintout form;
        form.show();
        QCOMPARE(form.cboCookbook->currentText(), QStringLiteral("<Enter or Select>"));
        QVERIFY(!form.cmdPrintCookbook->isEnabled());
        // Switching the options there and back makes the window work out its buttons again;
        // neither change may enable printing while the prompt is showing.
        form.optPrintOnlySelected->click();
        form.optPrintAllRecipes->click();
        QVERIFY(!form.cmdPrintCookbook->isEnabled());
        // A click on a disabled button does nothing, so the handler is called directly to show
        // that it refuses the prompt by itself.
        form.cmdPrintCookbook_Click();
        QVERIFY(f.text().isEmpty());
        QVERIFY(form.isVisible());
    }

    // Every sheet of a copy carries the reports' one footer, numbered over the copy: the title
    // page is 1, a recipe of two pages takes two numbers, and m is the copy's sheet count. A
    // recipe saved to a folder is no sheet of the printout: the title page is then 1 of 1.
    void pagesNumberedOverThePrintout_data() {
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("selection");  // "all", "favourites used", "folder"
        QTest::addColumn<QStringList>("footers");
        // Six sheets: the title page, one each for Apple Pie, Half/Half Cookies and Pound Cake,
        // and two for Long Stew.
        QStringList six;
        for (int n = 1; n <= 6; ++n) six << QStringLiteral("%1 of 6").arg(n);
        QTest::newRow("one copy") << 1 << "all" << six;
        QTest::newRow("two copies, each counted alone") << 2 << "all" << six + six;
        QTest::newRow("a selection") << 1 << "favourites used" << QStringList{"1 of 2", "2 of 2"};
        // The recipes become files, so each of the two copies is a title page alone and starts
        // again at 1 of 1.
        QTest::newRow("recipes to a folder") << 2 << "folder" << QStringList{"1 of 1", "1 of 1"};
    }
    void pagesNumberedOverThePrintout() {
        QFETCH(int, copies);
        QFETCH(QString, selection);
        QFETCH(QStringList, footers);
        PrintFixture f;
        // A recipe whose directions run on to a second page.
        fixture::Recipe stew{QStringLiteral("Long Stew")};
        stew.cookbook = QStringLiteral("Grandma's");
        stew.ingredients = {QStringLiteral("2 lb beef")};
        QStringList steps;
        // Seventy steps are meant to overfill one page but not two; the expected total of 6
        // depends on that.
        for (int i = 1; i <= 70; ++i) steps << QStringLiteral("Step %1: stir the pot and taste.").arg(i);
        stew.instructions = steps.join(QLatin1Char('~'));
        fixture::addRecipe(stew);
        f.printer(copies);
        QPointer<frmCookbookPrintout> form = openForm("Grandma's");
        if (selection == "favourites used") {
            form->optPrintOnlySelected->click();
            form->chkOnlyFavorites->setChecked(true);
            form->chkRecipesUsed->setChecked(true);
        }
        const QString folder = f.env.folder() + "/book";
        if (selection == "folder") {
            QDir().mkpath(folder);
            FileDialogService::scriptAnswers({folder});
            form->optPrintToFile->click();
        }
        form->cmdPrintCookbook->click();
        QTRY_VERIFY(!form);
        QVERIFY(f.env.boxes().isEmpty());
        // Each page's last line: the notice, then "n of m" at the right.
        static const QRegularExpression footer(QStringLiteral(
            "^\\s*Printed with Pantrova, the household food manager\\s+(\\d+)\\s+of\\s+(\\d+)\\s*$"));
        QStringList seen;
        for (const QString& page : f.text().split(QChar('\f'), Qt::SkipEmptyParts)) {
            QStringList lines = page.split('\n');
            // With blank lines gone, the last line left on a page has to be the footer.
            lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
            if (lines.isEmpty()) continue;
            const QRegularExpressionMatch m = footer.match(lines.last());
            QVERIFY2(m.hasMatch(), qPrintable(lines.last()));
            // The numbers are put together again with single spaces, since "-layout" may pad the
            // gaps between the words.
            seen << m.captured(1) + " of " + m.captured(2);
        }
        QCOMPARE(seen, footers);
    }

    // Each copy is its title page alone: the whole name, on the sheet (a name wider than the
    // page wraps), above the print date.
    void noRecipesGivesTitlePages_data() {
        QTest::addColumn<QString>("cookbook");
        QTest::newRow("empty cookbook") << "Zest";
        QTest::newRow("no cookbook of that name") << "Nowhere";
        QTest::newRow("an older file's 99-character name")
            << QStringLiteral("The Family's Sunday Dinners, Holiday Bakes and Weeknight Suppers of Three Generations, "
                              "Kept Since 2");
    }
    void noRecipesGivesTitlePages() {
        QFETCH(QString, cookbook);
        PrintFixture f;
        // Length picks out the one row whose cookbook has to be added: Zest is in the fixture and
        // Nowhere has to stay unknown. The name goes in as a parameter, so its apostrophe needs no
        // doubling.
        if (cookbook.size() > 30)
            modConnection::cnDatabase().Execute(
                ado::Write::New, QStringLiteral("INSERT INTO CookBook (Name, Specialty) VALUES (?, 'None')"), {cookbook});
        f.printer(2);
        QPointer<frmCookbookPrintout> form = openForm(cookbook);
        form->cmdPrintCookbook->click();
        QTRY_VERIFY(!form);
        const QVector<pdfwords::Page> pages = pdfwords::Read(f.pdf);
        QCOMPARE(pages.size(), 2);
        for (const pdfwords::Page& page : pages) {
            QStringList name;
            for (const pdfwords::Word& word : page.words) {
                // The print date line starts with "Printed", so the words before it are the name.
                // A test name containing that word would be cut short here.
                if (word.text == QStringLiteral("Printed")) break;
                name << word.text;
                QVERIFY2(word.box.left() >= 0 && word.box.right() <= page.size.width(),
                         qPrintable(QStringLiteral("\"%1\" at %2-%3 of a page %4 wide")
                                        .arg(word.text)
                                        .arg(word.box.left())
                                        .arg(word.box.right())
                                        .arg(page.size.width())));
            }
            // Joining with single spaces undoes the wrapping, so a name spread over several lines
            // is compared whole.
            QCOMPARE(name.join(QLatin1Char(' ')), cookbook);
        }
    }

    void cancelledPrintDialogPrintsNothing() {
        PrintFixture f;
        f.printer(0);
        QPointer<frmCookbookPrintout> form = openForm("Grandma's");
        form->cmdPrintCookbook->click();
        // Cancelling the print dialog keeps the window open for another try, unlike Cancel in the
        // status window, which ends with the window closed.
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(!QFile::exists(f.pdf));
        QVERIFY(!form->findChild<frmPrintStatus*>());
        // The window was not closed, so WA_DeleteOnClose has not taken effect and the test deletes
        // it.
        delete form;
    }

    // Cancel in the status window stops the printout before the next recipe; a printout to a
    // file is then given up, and the file printed before stays as it was, nothing beside it.
    void statusCancelStopsBeforeTheNextRecipe_data() {
        QTest::addColumn<bool>("earlier");  // a printout of the cookbook is there already
        QTest::newRow("no earlier printout") << false;
        QTest::newRow("an earlier printout") << true;
    }
    void statusCancelStopsBeforeTheNextRecipe() {
        QFETCH(bool, earlier);
        PrintFixture f;
        f.printer(1);
        if (earlier) {
            QPointer<frmCookbookPrintout> first = openForm("Grandma's");
            first->cmdPrintCookbook->click();
            QTRY_VERIFY(!first);
        }
        const QByteArray before = bytesOf(f.pdf);
        // Guards the setup: there are bytes to compare exactly when an earlier printout was made.
        QCOMPARE(before.isEmpty(), !earlier);
        // Listed after the earlier printout and before the cancelled one, so anything the
        // cancelled job leaves behind shows up as a difference.
        const QStringList files = filesIn(f.env.folder());
        f.printer(3);
        QPointer<frmCookbookPrintout> form = openForm("Grandma's");
        QList<int> started;
        connect(form.data(), &frmCookbookPrintout::RecipeStarting, this, [&](int page) {
            started << page;
            if (page == 3) form->findChild<frmPrintStatus*>()->cmdCancel->click();
        });
        form->cmdPrintCookbook->click();
        QTRY_VERIFY(!form);
        // Page 3 was announced but is the last: no signal for page 4, nor for the second and third
        // copies, follows the cancel. An uncancelled job would go on to page 12.
        QCOMPARE(started, (QList<int>{2, 3}));
        QVERIFY(bytesOf(f.pdf) == before);
        QCOMPARE(filesIn(f.env.folder()), files);
        QVERIFY(f.env.boxes().isEmpty());
    }

    // The program killed while it saves a cookbook for later printing: the cookbook's earlier
    // printout ("<cookbook>.pdf" in the program folder) is left whole, byte for byte.
    void killedWhileSavingKeepsTheEarlierPrintout_data() {
        QTest::addColumn<int>("dieAt");  // the page the program is killed at
        // Page 1 is the title page, so the three recipes start at pages 2, 3 and 4.
        QTest::newRow("first recipe") << 2;
        QTest::newRow("last recipe") << 4;
    }
    void killedWhileSavingKeepsTheEarlierPrintout() {
        QFETCH(int, dieAt);
        PrintFixture f;
        const QString pdf = f.env.folder() + "/Grandma's.pdf";
        const QString book = f.env.folder() + "/book";
        QDir().mkpath(book);
        // The child opens the same database file, so this process lets go of it first.
        f.env.cn().Close();
        // Returns the child's own exit code (0 done, 3 window still open), 9 if a signal ended it,
        // or -1 if it did not start or finish within 60 seconds. The 9 is this lambda's mark for
        // any crash exit, not a code the child returns.
        const auto run = [&](int page) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {"-child", "printCookbook", f.env.folder(), "Grandma's", book, QString::number(page)});
            if (!child.waitForFinished(60000)) return -1;
            return child.exitStatus() == QProcess::CrashExit ? 9 : child.exitCode();
        };
        // A full run makes the earlier printout that the killed run must not touch.
        QCOMPARE(run(0), 0);
        const QByteArray earlier = bytesOf(pdf);
        QVERIFY(earlier.startsWith("%PDF"));
        // One page file for each of the three recipes.
        QCOMPARE(filesIn(book).size(), 3);

        QCOMPARE(run(dieAt), 9);
        QVERIFY2(bytesOf(pdf) == earlier, "the earlier printout changed");
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished());
        QCOMPARE(info.exitCode(), 0);
        // One page, since the recipes went to the folder and the title page alone was printed.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
        // Beside it, what the killed job was writing.
        QStringList left = filesIn(f.env.folder()).filter(QRegularExpression("^Grandma's\\.pdf"));
        // Two names start with "Grandma's.pdf": the finished printout and the killed job's
        // unfinished one. In a sorted list the shorter name comes first, so last() below is the
        // unfinished file.
        QCOMPARE(left.size(), 2);
        QVERIFY2(QRegularExpression("^Grandma's\\.pdf\\.pantrova-[A-Za-z0-9]{6}$").match(left.last()).hasMatch(),
                 qPrintable(left.join(", ")));
        // The next printout takes it away: the program that wrote it is gone.
        QCOMPARE(run(0), 0);
        left = filesIn(f.env.folder()).filter(QRegularExpression("^Grandma's\\.pdf"));
        QCOMPARE(left, QStringList{"Grandma's.pdf"});
    }

    // Recipe pages that cannot be written into the folder: the user is told how many of all,
    // into which folder and why, once, after the printout. The pages written are whole; of one
    // not written nothing is left, and an older copy of it stays as it was.
    void unwrittenRecipePagesAreTold_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("unwritten");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("why");
        const QString directory = QStringLiteral("Filename refers to a directory");
        // A file may grow no further: the system's own words for it.
        const QString full = toldWriteError(EFBIG);
        const QStringList longPages{"Long Stew.htm", "Longer Stew.htm"};
        QTest::newRow("a page's name taken by a folder") << "taken" << QStringList{"Apple Pie.htm"} << 3 << directory;
        QTest::newRow("two pages' names taken") << "taken" << QStringList{"Apple Pie.htm", "Pound Cake.htm"} << 3
                                                << directory;
        QTest::newRow("the disk fills at the long pages") << "full" << longPages << 5 << full;
        // All five pages fail here: the three short ones and the two long ones. The expected names
        // have the underscore form, as the files would.
        QTest::newRow("the disk full from the start")
            << "full at once" << QStringList{"Apple Pie.htm", "Half_Half Cookies.htm", "Pound Cake.htm"} + longPages << 5
            << full;
    }
    void unwrittenRecipePagesAreTold() {
        QFETCH(QString, how);
        QFETCH(QStringList, unwritten);
        QFETCH(int, total);
        QFETCH(QString, why);
        PrintFixture f;
        f.printer(1);
        const bool full = how.startsWith(QLatin1String("full"));
        const QString folder = f.env.folder() + "/book";
        QDir().mkpath(folder);
        if (full) {
            // Two recipes whose pages are far larger than the others'.
            QStringList steps;
            // The steps come to about 20,000 characters before any markup. The page built from
            // them has to pass the 30000-byte limit set below, while the short recipes' pages stay
            // under it.
            for (int i = 1; i <= 600; ++i) steps << QStringLiteral("Step %1: stir the pot and taste.").arg(i);
            for (const QString& title : {QStringLiteral("Long Stew"), QStringLiteral("Longer Stew")}) {
                fixture::Recipe stew{title};
                stew.cookbook = QStringLiteral("Grandma's");
                stew.ingredients = {QStringLiteral("2 lb beef")};
                stew.instructions = steps.join(QLatin1Char('~'));
                fixture::addRecipe(stew);
            }
        } else {
            // A folder that already has the page's name makes it impossible to create a file
            // there.
            for (const QString& name : unwritten) QDir().mkpath(folder + "/" + name);
        }
        // An older copy of a page that cannot be written now.
        const QString older = folder + "/Long Stew.htm";
        const QByteArray olderText("<html><body>Long Stew, as it was</body></html>");
        if (full) {
            QFile file(older);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(olderText);
        }
        // Taken once all recipes are in, so any difference at the end would come from the
        // printout.
        const QByteArray before = testsupport::databaseDigest(f.env.dbPath());
        QPointer<frmCookbookPrintout> form = openForm("Grandma's");
        FileDialogService::scriptAnswers({folder});
        form->optPrintToFile->click();
        // Boxes shown while the window was set up do not count; the ones checked below come from
        // printing.
        f.env.clearBoxes();
        {
            // A disk that fills: no file may grow past the small pages (the title page's
            // printout among them), or past one byte.
            FileSizeLimit disk(how == QLatin1String("full") ? 30000 : how == QLatin1String("full at once") ? 1 : 0);
            form->cmdPrintCookbook->click();
        }
        QTRY_VERIFY(!form);
        QStringList told, others;
        for (const MessageBoxRecord& box : f.env.boxes())
            (box.text.contains("recipe pages") ? told : others) << box.text;
        QCOMPARE(told.size(), 1);
        // The folder and the reason may hold characters with a meaning in a pattern, so they are
        // escaped, and the anchors demand the whole text. For the "full" row it reads "2 of 5
        // recipe pages".
        const QRegularExpression text(
            "^Error: " + QRegularExpression::escape(QStringLiteral("%1 of %2 recipe pages could not be written to the "
                                                                   "folder \"%3\" (")
                                                        .arg(unwritten.size())
                                                        .arg(total)
                                                        .arg(folder)) +
            QRegularExpression::escape(why) + QRegularExpression::escape("). (Occurred in frmCookbookPrintout.Print)") +
            "$");
        QVERIFY2(text.match(told.first()).hasMatch(), qPrintable(told.first()));
        // Every page written is whole; nothing is left of one not written, beside it or in its place.
        QStringList pages;
        for (const QString& name : filesIn(folder)) {
            // The older copy is still there although its page was not written. Counting it would
            // give 4 files where 5 - 2 = 3 new ones are expected.
            if (full && name == QLatin1String("Long Stew.htm")) continue;
            pages << name;
            // The closing tag is the last thing in a page, so a file cut off part way does not end
            // with it.
            QVERIFY2(bytesOf(folder + "/" + name).trimmed().endsWith("</html>"), qPrintable(name));
        }
        QCOMPARE(pages.size(), total - unwritten.size());
        for (const QString& name : unwritten) QVERIFY2(!pages.contains(name), qPrintable(name));
        if (full) QVERIFY(bytesOf(older) == olderText);
        // The title page's printout is whole, or else the user is told once that it could not
        // be written, and no part of it is left.
        const QStringList printouts = filesIn(f.env.folder()).filter("printout");
        if (others.isEmpty()) {
            QCOMPARE(printouts, QStringList{"printout.pdf"});
            QCOMPARE(pageHeads(f.text()), QStringList{"Grandma's"});
        } else {
            // With the reason, as every printout names it.
            QCOMPARE(others, QStringList{"Error: Path/File access error (" + toldWriteError(EFBIG) +
                                         ") (Occurred in frmCookbookPrintout.Print)"});
            QCOMPARE(printouts, QStringList());
        }
        // Under the 30000-byte limit the title page still fits; under one byte it cannot be
        // written either, and that row alone has a second message.
        QCOMPARE(others.isEmpty(), how != QLatin1String("full at once"));
        QCOMPARE(testsupport::databaseDigest(f.env.dbPath()), before);
    }

    void folderOutputOneFilePerRecipe() {
        PrintFixture f;
        f.printer(2);
        const QString folder = f.env.folder() + "/book";
        QDir().mkpath(folder);
        // Typed in lower case on purpose: the recipes of "Grandma's" are still found, and the
        // title page carries the name as typed.
        QPointer<frmCookbookPrintout> form = openForm("grandma's");
        FileDialogService::scriptAnswers({folder});
        form->optPrintToFile->click();
        form->cmdPrintCookbook->click();
        QTRY_VERIFY(!form);
        QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        // Two copies were asked for, yet there is one file per recipe. The slash in a title cannot
        // stand in a file name and becomes an underscore.
        QCOMPARE(files, (QStringList{"Apple Pie.htm", "Half_Half Cookies.htm", "Pound Cake.htm"}));
        QFile page(folder + "/Pound Cake.htm");
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("Pound Cake"));
        // The title pages still go to the printer.
        QCOMPARE(pageHeads(f.text()), (QStringList{"grandma's", "grandma's"}));
    }

    void screenshotAndPicture() {
        PrintFixture f;
        frmCookbookPrintout form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.cboCookbook->setEditText("Grandma's");
        form.optPrintOnlySelected->click();
        QVERIFY(form.grab().save(testsupport::keptFolder() + QStringLiteral("/frmCookbookPrintout.png")));
        // A printed cookbook kept for a look: cookbook-*.png in the kept folder
        f.printer(1);
        // The printout goes to the kept folder so that it outlives the test. The dialog answer set
        // above still holds the old path, so printer() has to be called again after this change.
        f.pdf = testsupport::keptFolder() + QStringLiteral("/cookbook.pdf");
        // Removes the PDF of an earlier run, so that the pictures cannot be made from an old one.
        QFile::remove(f.pdf);
        f.printer(1);
        QPointer<frmCookbookPrintout> printing = openForm("Grandma's");
        printing->cmdPrintCookbook->click();
        QTRY_VERIFY(!printing);
        // pdftoppm writes one PNG per page, adding the page number to the given prefix; 40 dots
        // per inch keeps them small.
        QProcess::execute("pdftoppm", {"-png", "-r", "40", f.pdf, testsupport::keptFolder() + "/cookbook"});
    }
};
// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file, and
// it has to come after the class.
PANTROVA_TEST(TestCookbookPrintout)
#include "tst_frmcookbookprintout.moc"
