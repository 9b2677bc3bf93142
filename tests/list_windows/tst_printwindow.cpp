/*
 * Opens the list-printing window against a TestEnv and checks its printer box, list names,
 * print-to-file box and what Print produces. The tests prepare state that lives outside the window
 * before they call ShowWindow: printer names in PrintService, file dialog answers in
 * FileDialogService, and the path held by SetPrintFile. They then work the widgets and read the
 * outcome from the widgets, env.boxes(), the dialog log or the written file. Because that state
 * outlives a window, init and cleanup reset the printer names and init clears the path for each
 * test.
 */
#include "listwindowsfixture.h"
#include "lists/frmShoppingListGenerate.h"
#include "platform/data/ado.h"
#include "platform/files/filedialog.h"
#include "platform/reports/report.h"
#include "platform/reports/report_preview.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace listwindows;

namespace {

// The Weekly rows, added with true, are the ones Print takes when no list is chosen. The other
// list is spelled both "party" and "Party", so its two rows must still come out together.
void lists() {
    addRow("Weekly", "Milk", "1", "Any", "each", "Dairy", true);
    addRow("Weekly", "Eggs", "12", "Any", "each", "Dairy", true);
    addRow("party", "Chips", "2", "Any", "bag", "Snacks");
    addRow("Party", "Salsa", "1", "Any", "jar", "Snacks");
}

}  // namespace

// The printing window: printers, list names, the file to print to, and what Print prints.
class TestPrintWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        // The path is static and survives the window. Left over from an earlier test, it would
        // stop Print from asking for a file, which print() counts on.
        frmShoppingListGenerate::SetPrintFile(QString());
        // With no printer at all the window raises a notice box, which would upset the exact box
        // counts in the other tests.
        report::PrintService::setPrinterNames([] { return QStringList{"Laser"}; });
    }
    void cleanup() {
        // OpenInstance is null when Print with a preview has already closed the window, and
        // deleting null does nothing.
        delete frmShoppingListGenerate::OpenInstance();
        report::PrintService::setPrinterNames({});
    }

    // A sole printer is selected at once, while with two the box stays empty until the user picks
    // one. Only an empty list raises the notice.
    void printers_data() {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("notices");
        QTest::newRow("none") << QStringList{} << "" << 1;
        QTest::newRow("one") << QStringList{"Laser"} << "Laser" << 0;
        QTest::newRow("two") << QStringList{"Laser", "Office FAX"} << "" << 0;
    }
    void printers() {
        QFETCH(QStringList, printers);
        QFETCH(QString, shown);
        QFETCH(int, notices);
        TestEnv env;
        // This replaces the single printer from init and has to precede ShowWindow. The list is
        // captured by value, so the lambda stays valid after this method returns, until cleanup
        // drops it.
        report::PrintService::setPrinterNames([printers] { return printers; });
        frmShoppingListGenerate* w = frmShoppingListGenerate::ShowWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Generate List"));
        QCOMPARE(w->cboPrinter->count(), printers.size());
        QCOMPARE(w->cboPrinter->currentText(), shown);
        if (printers.size() > 1) QCOMPARE(w->cboPrinter->placeholderText(), QStringLiteral("- Select a Printer -"));
        QCOMPARE(env.boxes().size(), notices);
        if (notices) {
            QCOMPARE(env.boxes()[0].text, QStringLiteral("There are no printers setup on this PC"));
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Pantrova"));
        }
        // These starting states hold whatever the number of printers, even with none.
        QVERIFY(w->chkPreview->isChecked());
        QVERIFY(!w->chkPrintToFile->isChecked());
        QVERIFY(w->optStandardPrint->isChecked());
        QVERIFY(w->frPrinter->isEnabled());
    }

    // Each list once, names that differ in letter case counting as one.
    void listNamesOnce() {
        TestEnv env;
        lists();
        frmShoppingListGenerate* w = frmShoppingListGenerate::ShowWindow();
        // Three spellings are stored, "Weekly", "party" and "Party", but two entries are offered.
        QCOMPARE(w->cboShoppingLists->count(), 2);
        QCOMPARE(w->cboShoppingLists->findText("Weekly"), 1);
        // MatchFixedString ignores letter case, so the test does not depend on which of the two
        // spellings the box shows.
        QCOMPARE(w->cboShoppingLists->findText("party", Qt::MatchFixedString), 0);
        snapshot(w, "frmShoppingListGenerate");
    }

    // Choosing the file: an existing one is over-written only after Yes; a cancel unchecks.
    void printToFile_data() {
        QTest::addColumn<QString>("chosen");  // "new", "existing", "" (cancel)
        // An answer of 0 means that no over-write question is expected.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("checked");
        QTest::newRow("new file") << "new" << 0 << true;
        QTest::newRow("existing, Yes") << "existing" << int(vbYes) << true;
        QTest::newRow("existing, No") << "existing" << int(vbNo) << false;
        QTest::newRow("cancelled") << "" << 0 << false;
    }
    void printToFile() {
        QFETCH(QString, chosen);
        QFETCH(int, answer);
        QFETCH(bool, checked);
        TestEnv env;
        // An empty file is enough, since only its existence brings up the question.
        const QString existing = env.folder() + "/old.htm";
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // A path set beforehand shows that No or a cancel leaves the former choice in place
        // instead of clearing it.
        frmShoppingListGenerate::SetPrintFile("earlier.htm");
        const QString file = chosen == "new" ? env.folder() + "/list.htm" : chosen == "existing" ? existing : QString();
        // The answer must be waiting before the click, because the click itself opens the dialog.
        // An empty name stands for a cancel.
        FileDialogService::scriptAnswers({file});
        if (answer) env.answer({answer});
        frmShoppingListGenerate* w = frmShoppingListGenerate::ShowWindow();
        w->chkPrintToFile->click();
        QCOMPARE(FileDialogService::log().last().title, QStringLiteral("Save Larderly list to file..."));
        QCOMPARE(w->chkPrintToFile->isChecked(), checked);
        QCOMPARE(w->frPrinter->isEnabled(), !checked);
        // For "existing, No" the dialog gives old.htm, yet the box ends unchecked and PrintFile
        // still returns earlier.htm.
        QCOMPARE(frmShoppingListGenerate::PrintFile(), checked ? file : QStringLiteral("earlier.htm"));
        QCOMPARE(env.boxes().size(), answer ? 1 : 0);
        if (answer) {
            QCOMPARE(env.boxes()[0].text, existing + " exists, Over-write it?");
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Over-write"));
        }
    }

    // Print with the preview shows the chosen list (the current one while none is chosen) and
    // closes the window; without it the list goes to the file (asked for when none is chosen)
    // and the window stays.
    void print_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QStringList>("items");
        // Chips is stored under "party" and Salsa under "Party", so choosing the list by one
        // spelling must print both.
        QTest::newRow("preview, chosen list") << "Party" << true << QStringList{"Chips", "Salsa"};
        QTest::newRow("preview, none chosen") << "" << true << QStringList{"Milk", "Eggs"};
        QTest::newRow("to the file, chosen list") << "Party" << false << QStringList{"Chips", "Salsa"};
        QTest::newRow("to the file, none chosen") << "" << false << QStringList{"Milk", "Eggs"};
    }
    void print() {
        QFETCH(QString, list);
        QFETCH(bool, preview);
        QFETCH(QStringList, items);
        TestEnv env;
        lists();
        const QString file = env.folder() + "/list.htm";
        // Scripted for the preview rows too, where the empty log below shows that the dialog was
        // not opened.
        FileDialogService::scriptAnswers({file});
        frmShoppingListGenerate* w = frmShoppingListGenerate::ShowWindow();
        // When no list is named the box is left as the window opened it, which is the case that
        // falls back to the current list.
        if (!list.isEmpty()) w->cboShoppingLists->setCurrentIndex(w->cboShoppingLists->findText(list, Qt::MatchFixedString));
        w->chkPreview->setChecked(preview);
        w->cmdPrint->click();
        if (preview) {
            QCOMPARE(previews(), QList<QStringList>{items});
            // The window may go away only once events are processed, hence the wait. After that w
            // may dangle, so the branch returns without using it again.
            QTRY_VERIFY(!frmShoppingListGenerate::OpenInstance());
            QVERIFY(FileDialogService::log().isEmpty());
            return;
        }
        QVERIFY(w->isVisible());
        // chkPrintToFile was never ticked and init cleared the path, so Print itself has to ask,
        // and just once.
        QCOMPARE(FileDialogService::log().size(), 1);
        QFile out(file);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(out.readAll());
        // All four items are looked for, so an item of the other list in the file fails too: for
        // Party, Milk and Eggs must be absent.
        for (const QString& item : {"Milk", "Eggs", "Chips", "Salsa"}) QCOMPARE(html.contains(item), items.contains(item));
        // The trip is never recorded by an export.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList").toInt(), 4);
    }

    // A file that cannot be written is reported and the window stays.
    void failedExport() {
        TestEnv env;
        lists();
        // The folder does not exist, so opening the file fails. As a path is already set, Print
        // goes straight to writing and no dialog answer is needed.
        frmShoppingListGenerate::SetPrintFile(env.folder() + "/no such folder/list.htm");
        frmShoppingListGenerate* w = frmShoppingListGenerate::ShowWindow();
        w->chkPreview->setChecked(false);
        w->cmdPrint->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Error"));
        QVERIFY(env.boxes()[0].text.endsWith("(Occurred in frmShoppingListGenerate.cmdPrint)"));
        QVERIFY(w->isVisible());
    }
};
PANTROVA_TEST(TestPrintWindow)
#include "tst_printwindow.moc"
