/*
 * Drives the exported files window against real files on disk: listing and sorting, switching
 * folders, and the delete, rename, move and PDA commands. Each case fills an Export folder and
 * stores its path in the settings before constructing the window, which shows that folder from the
 * start. Answers for message boxes, folder dialogs and input boxes are queued before the command
 * that asks for them. The commands are then called directly, and the checks compare the list, the
 * files and the boxes that appeared.
 */
#include "exchange/frmExportedFiles.h"
#include "exchange/modExporting.h"
#include "platform/files/filedialog.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Creates the file or empties an existing one before writing. The number of bytes matters, since
// the list shows it as the size; the folder has to exist already.
void touch(const QString& path, const QByteArray& bytes = "x") {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// An export folder with a list, a store map, a product list and a file of another kind.
QString exportFolder(TestEnv& env) {
    const QString folder = env.folder() + "/Export";
    QDir().mkpath(folder);
    // The sizes 5, 1 and 3 all differ, so sorting by size has one possible order. notes.txt is
    // there to be left out of the list.
    touch(folder + "/List.slf", "12345");
    touch(folder + "/Corner Shop.gil", "1");
    touch(folder + "/Product.prd", "123");
    touch(folder + "/notes.txt");
    // Has to be set before a window is constructed, as the tests expect these files without
    // choosing a folder first.
    SettingsStore::setValue("Settings", "EXPORT_PATH", folder);
    return folder;
}

// Gives one "name|size|kind" text for each row in display order, so a single comparison covers
// content and sorting. Rows are counted from 1, and the kind is read from the row's Tag.
QStringList shown(frmExportedFiles& w) {
    QStringList rows;
    for (int i = 1; i <= w.lvExportList->ListItems().Count(); ++i) {
        ListItem* row = w.lvExportList->ListItems().Item(i);
        rows << row->Text() + "|" + row->SubItems(1) + "|" + row->Tag();
    }
    return rows;
}

// Picks a row by name, so the tests do not depend on the sort order. The menu commands act on the
// selected row, so this comes before them.
void select(frmExportedFiles& w, const QString& name) {
    w.lvExportList->SetSelectedItem(w.lvExportList->FindItem(name));
}
}  // namespace

class TestExportedFiles : public QObject {
    Q_OBJECT
private slots:
    void listing() {
        TestEnv env;
        exportFolder(env);
        frmExportedFiles w;
        // The order is by name at first, not the order in which the files were made.
        QCOMPARE(shown(w), QStringList({"Corner Shop.gil|1|Store", "List.slf|5|List", "Product.prd|3|Product"}));
        // Two clicks on Size: descending, then ascending, the header icon following.
        emit w.lvExportList->ColumnClick(1);
        // Descending by size puts the 5 bytes of List.slf first; the second click turns this round
        // and brings up Corner Shop.gil with 1 byte.
        QCOMPARE(w.lvExportList->ListItems().Item(1)->Text(), QString("List.slf"));
        // The same Size column as in the click: ColumnClick counts columns from 0, ColumnHeaders
        // from 1.
        QCOMPARE(w.lvExportList->ColumnHeaders().Item(2)->Icon().toString(), QString("Dsc"));
        emit w.lvExportList->ColumnClick(1);
        QCOMPARE(w.lvExportList->ListItems().Item(1)->Text(), QString("Corner Shop.gil"));
        QCOMPARE(w.lvExportList->ColumnHeaders().Item(2)->Icon().toString(), QString("Asc"));
        w.show();
        // Saves a picture only when the variable names a folder; the test's result does not depend
        // on it.
        if (!qEnvironmentVariableIsEmpty("PANTROVA_SHOTS"))
            w.grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + "/exportedfiles.png");
    }

    // Another folder: asked only when it holds no export file; No goes back to the folder shown.
    void addDirectory_data() {
        QTest::addColumn<bool>("hasFiles");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("changed");
        // An answer of 0 means that no question is expected, so none is queued.
        QTest::newRow("folder with export files") << true << 0 << true;
        QTest::newRow("empty folder, Yes") << false << int(vbYes) << true;
        QTest::newRow("empty folder, No") << false << int(vbNo) << false;
    }
    void addDirectory() {
        QFETCH(bool, hasFiles);
        QFETCH(int, answer);
        QFETCH(bool, changed);
        TestEnv env;
        const QString folder = exportFolder(env);
        const QString other = env.folder() + "/Other";
        QDir().mkpath(other);
        if (hasFiles) touch(other + "/Weekend.slf");
        frmExportedFiles w;
        if (answer) env.answer({answer});
        // The folder choice, like the answer above, must be waiting before the click, because the
        // command asks for both while it runs.
        FileDialogService::scriptAnswers({other});
        w.cmdDirectory_Click();
        QCOMPARE(env.boxes().size(), hasFiles ? 0 : 1);
        if (!hasFiles) {
            QCOMPARE(env.boxes().at(0).text, "The directory " + other +
                                                 " does not currently contain any files from Pantrova. Do you want to "
                                                 "still add it?");
            QCOMPARE(env.boxes().at(0).title, QString("Add Directory"));
        }
        QCOMPARE(w.ShownFolder(), changed ? other : folder);
        QCOMPARE(w.cboExportDirectory->currentText(), changed ? other : folder);
        // An accepted folder lists its own files, 1 with Weekend.slf or 0 when empty. After No the
        // three files of the first folder are still shown.
        QCOMPARE(w.lvExportList->ListItems().Count(), changed ? (hasFiles ? 1 : 0) : 3);
    }

    void deleteFile_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("gone");
        QTest::newRow("Yes") << int(vbYes) << true;
        QTest::newRow("No") << int(vbNo) << false;
    }
    void deleteFile() {
        QFETCH(int, answer);
        QFETCH(bool, gone);
        TestEnv env;
        const QString folder = exportFolder(env);
        frmExportedFiles w;
        select(w, "List.slf");
        env.answer({answer});
        w.mnuDelete_Click();
        QCOMPARE(env.boxes().at(0).text, "Are you certain that you want to delete " + folder + "/List.slf.");
        QCOMPARE(env.boxes().at(0).title, QString("Confirm"));
        // vbDefaultButton2 makes No the default, so pressing Enter without reading keeps the file.
        QCOMPARE(env.boxes().at(0).style, int(vbYesNo + vbQuestion + vbDefaultButton2));
        QCOMPARE(QFile::exists(folder + "/List.slf"), !gone);
        QCOMPARE(w.lvExportList->ListItems().Count(), gone ? 2 : 3);
    }

    // A file gone under the list cannot be deleted: the report names the command, the row stays.
    void deleteFails() {
        TestEnv env;
        const QString folder = exportFolder(env);
        frmExportedFiles w;
        select(w, "List.slf");
        QFile::remove(folder + "/List.slf");
        // A folder takes the file's name, so the path still exists but deleting it as a file
        // fails.
        QDir().mkdir(folder + "/List.slf");
        env.answer({vbYes});
        w.mnuDelete_Click();
        // The first box is the confirmation, the second the report of the failure.
        QCOMPARE(env.boxes().size(), 2);
        QVERIFY(env.boxes().at(1).text.endsWith(" (Occurred in frmExportedFiles.mnuDelete)"));
        QCOMPARE(w.lvExportList->ListItems().Count(), 3);
    }

    void rename_data() {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("message");
        QTest::newRow("plain name") << "Weekend.slf" << "";
        // An empty message marks the case that succeeds. With a folder part accepted, the rename
        // would move the file out of the export folder.
        QTest::newRow("folder part") << "../Weekend.slf" << "'../Weekend.slf' is not a plain file name.";
        QTest::newRow("clash") << "Product.prd" << "A file named Product.prd already exists.";
    }
    void rename() {
        QFETCH(QString, newName);
        QFETCH(QString, message);
        TestEnv env;
        const QString folder = exportFolder(env);
        frmExportedFiles w;
        select(w, "List.slf");
        InputBoxService::scriptAnswers({newName});
        w.mnuRename_Click();
        if (message.isEmpty()) {
            QVERIFY(env.boxes().isEmpty());
            QVERIFY(QFile::exists(folder + "/" + newName));
            QVERIFY(!QFile::exists(folder + "/List.slf"));
        } else {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().at(0).text, message);
            QVERIFY(QFile::exists(folder + "/List.slf"));
            // Product.prd still has its own 3 bytes. Had List.slf replaced it, the size would be
            // 5.
            QCOMPARE(QFile(folder + "/Product.prd").size(), qint64(3));
        }
    }

    void moveFile() {
        TestEnv env;
        const QString folder = exportFolder(env);
        const QString target = env.folder() + "/Backup";
        QDir().mkpath(target);
        // Takes the name in the target folder beforehand, so the first move has to be refused.
        touch(target + "/Product.prd", "old");
        frmExportedFiles w;
        select(w, "Product.prd");
        FileDialogService::scriptAnswers({target});
        w.mnuMoveFile_Click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, "A file named Product.prd already exists in " + target + ".");
        QVERIFY(QFile::exists(folder + "/Product.prd"));
        select(w, "List.slf");
        // The first move used up its folder choice, so the second needs one of its own.
        FileDialogService::scriptAnswers({target});
        w.mnuMoveFile_Click();
        QVERIFY(QFile::exists(target + "/List.slf"));
        // Of three rows only List.slf has left; Product.prd stays listed because its move was
        // refused.
        QCOMPARE(w.lvExportList->ListItems().Count(), 2);
    }

    void pda() {
        TestEnv env;
        exportFolder(env);
        int runs = 0;
        // Installer() hands out a function that can be replaced, so the command runs this counter
        // instead of a real installation.
        frmExportedFiles::Installer() = [&runs] {
            ++runs;
            return QString();
        };
        frmExportedFiles w;
        w.cmdPDAExport_Click();
        QCOMPARE(runs, 1);
        // The function set above refers to the local runs and would outlive it, so one that
        // captures nothing takes its place before the test ends.
        frmExportedFiles::Installer() = [] { return QString(); };
    }
};

PANTROVA_TEST(TestExportedFiles)
#include "tst_exportedfiles.moc"
