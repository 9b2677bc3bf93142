#include "browsehost.h"
#include "browse/frmRecipeSearchQuick.h"
#include "browse/modQuickSearchHistory.h"
#include "platform/views/keyedtree.h"
#include "platform/data/programfolder.h"
#include "platform/files/filelock.h"
#include "tests/support/testenv.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testfiles.h"
#include "tests/support/testregistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// A window with a recipe tree as the main window and the planner have one: a root, categories
// (tagged when loaded with the tree, untagged when added later) and recipes under each.
struct Caller {
    QWidget window;
    KeyedTree* tree = new KeyedTree(&window);
    Caller() {
        tree->setObjectName(QStringLiteral("tvRecipes"));
        tree->Nodes().Add(nullptr, tvwLast, "Root", "Recipies");
        category("Desserts", "RecipeCategory");
        recipe("Desserts", "Apple Pie");
        recipe("Desserts", "Apple Pie Deluxe");
        recipe("Desserts", "Mom's Banana Bread");
        category("Breads", "RecipeCategory");
        recipe("Breads", "Mom's Banana Bread");
        recipe("Breads", "Rye Bread");
        category("Quick Bakes", "");
        recipe("Quick Bakes", "Mom's Banana Bread");
        window.resize(300, 400);
        window.show();
    }
    void category(const QString& name, const QString& tag) {
        tree->Nodes().Add("Root", tvwChild, name, name)->SetTag(tag);
    }
    void recipe(const QString& category, const QString& title) {
        tree->Nodes().Add(category, tvwChild, category + "|" + title, title)->SetTag("Recipe Title");
    }
    // The positions of the highlighted nodes.
    QList<int> highlighted() const {
        QList<int> out;
        for (int i = 1; i <= tree->Nodes().Count(); ++i)
            if (tree->Nodes().Item(i)->BackColor() == tree->palette().color(QPalette::Highlight)) out << i;
        return out;
    }
};

// A program that searches while another program holds the history's lock, then ends. args: its
// program folder, its lock wait in ms, the texts. It says "searched" once the texts wait, ends
// when a line comes on its input, and then prints each box it showed as "<title>|<text>".
int searchThenEnd(const QStringList& args) {
    TestEnv env(false);
    SetProgramFolderOverride(args.value(0));
    FileLock::SetDefaultWait(args.value(1).toInt());
    for (const QString& text : args.mid(2)) modQuickSearchHistory::Append(text);
    std::printf("searched %s\n", qPrintable(modQuickSearchHistory::Waiting().join(QLatin1Char(','))));
    std::fflush(stdout);
    char go[16];
    if (!std::fgets(go, sizeof go, stdin)) return 2;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();  // the program's end, as its last window closes
    for (const MessageBoxRecord& box : env.boxes()) std::printf("%s|%s\n", qPrintable(box.title), qPrintable(box.text));
    std::fflush(stdout);
    SetProgramFolderOverride(QString());
    return 0;
}
PANTROVA_TEST_CHILD(searchThenEnd, searchThenEnd)

}  // namespace

class TestFrmRecipeSearchQuick : public QObject {
    Q_OBJECT

    QPointer<frmRecipeSearchQuick> w;
    void search(const QString& text) {
        w->cboSearch->setEditText(text);
        w->cmdFindNext->click();
    }

private slots:
    void cleanup() {
        if (w) delete w.data();
    }

    void opensOverTheCaller() {
        TestEnv env;
        BrowseHost host;
        Caller c;
        w = frmRecipeSearchQuick::Launch(&c.window);
        QCOMPARE(w->windowTitle(), QStringLiteral("Quick Search"));
        QCOMPARE(w->parentWidget(), &c.window);
        QVERIFY(!w->cmdFindNext->isEnabled());
        QVERIFY(w->optCurrentRecipes->isChecked());
        QCOMPARE(w->cboSearchDirection->currentText(), QStringLiteral("All"));
        QCOMPARE(w->Tree(), c.tree);
        // One window for every caller.
        Caller other;
        QCOMPARE(frmRecipeSearchQuick::Launch(&other.window), w.data());
        QCOMPARE(w->Tree(), other.tree);
    }

    // A title under three categories is found three times in order, then the end message,
    // then the search starts over; the previous match loses its highlight each time.
    void findsEachNodeThenStartsOver() {
        TestEnv env;
        BrowseHost host;
        Caller c;
        w = frmRecipeSearchQuick::Launch(&c.window);
        const QList<int> expected{5, 7, 10};  // positions of the three "Mom's Banana Bread"
        for (int pos : expected) {
            search("mom's banana");
            QCOMPARE(w->LastMatched, pos);
            QCOMPARE(c.highlighted(), QList<int>{pos});
            QVERIFY(c.tree->Nodes().Item(pos)->Parent()->isExpanded());
            if (pos == 5) w->cboSearch->setEditText("mom's banana");  // the same text changes nothing
        }
        QVERIFY(env.boxes().isEmpty());
        w->cmdFindNext->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QStringLiteral("No more entries for 'mom's banana' were found."));
        QCOMPARE(env.boxes().first().icon(), int(vbExclamation));
        w->cmdFindNext->click();
        QCOMPARE(w->LastMatched, 5);
        QCOMPARE(c.highlighted(), QList<int>{5});
    }

    void notFound_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("no such title") << "Lasagne";
        QTest::newRow("apostrophe") << "O'Brien";
    }
    void notFound() {
        QFETCH(QString, text);
        TestEnv env;
        BrowseHost host;
        Caller c;
        w = frmRecipeSearchQuick::Launch(&c.window);
        search(text);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, "'" + text + "' was not found.");
        QCOMPARE(w->cboSearch->lineEdit()->selectedText(), text);
        QVERIFY(!w->Started);
    }

    // Containment finds every title holding the text; a phrase only the whole title, blanks
    // around the text and letter case aside.
    void phraseAgainstContainment_data() {
        QTest::addColumn<bool>("phrase");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("contains") << false << "apple pie" << QList<int>{3, 4};
        QTest::newRow("phrase") << true << "  apple pie  " << QList<int>{3};
        QTest::newRow("phrase, upper case") << true << "APPLE PIE DELUXE" << QList<int>{4};
    }
    void phraseAgainstContainment() {
        QFETCH(bool, phrase);
        QFETCH(QString, text);
        QFETCH(QList<int>, found);
        TestEnv env;
        BrowseHost host;
        Caller c;
        w = frmRecipeSearchQuick::Launch(&c.window);
        w->chkMatch->setChecked(phrase);
        w->cboSearch->setEditText(text);
        QList<int> matches;
        for (int i = 0; i < 5 && env.boxes().isEmpty(); ++i) {
            w->cmdFindNext->click();
            if (env.boxes().isEmpty()) matches << w->LastMatched;
        }
        QCOMPARE(matches, found);
    }

    // "Down" starts at the selected node, that node included; with none selected, at the top.
    void downDirection_data() {
        QTest::addColumn<int>("selected");  // 0: none
        QTest::addColumn<int>("first");
        QTest::newRow("selected match") << 7 << 7;
        QTest::newRow("selected before a match") << 6 << 7;
        QTest::newRow("nothing selected") << 0 << 5;
    }
    void downDirection() {
        QFETCH(int, selected);
        QFETCH(int, first);
        TestEnv env;
        BrowseHost host;
        Caller c;
        if (selected) c.tree->SetSelectedItem(c.tree->Nodes().Item(selected));
        else c.tree->SetSelectedItem(nullptr);
        w = frmRecipeSearchQuick::Launch(&c.window);
        w->cboSearchDirection->setCurrentText("Down");
        search("Banana");
        QCOMPARE(w->LastMatched, first);
        QVERIFY(env.boxes().isEmpty());
    }

    // "Current Categories" visits every node that is neither a recipe nor the root.
    void categories() {
        TestEnv env;
        BrowseHost host;
        Caller c;
        w = frmRecipeSearchQuick::Launch(&c.window);
        w->optCurrentCategories->click();
        QList<int> matches;
        w->cboSearch->setEditText("e");
        for (int i = 0; i < 5 && env.boxes().isEmpty(); ++i) {
            w->cmdFindNext->click();
            if (env.boxes().isEmpty()) matches << w->LastMatched;
        }
        QCOMPARE(matches, (QList<int>{2, 6, 9}));  // Desserts, Breads, Quick Bakes; not "Recipies"
    }

    // An empty text cannot be searched: the button is off and Enter does nothing.
    void emptyText() {
        TestEnv env;
        BrowseHost host;
        Caller c;
        w = frmRecipeSearchQuick::Launch(&c.window);
        w->cboSearch->setEditText("Rye");
        QVERIFY(w->cmdFindNext->isEnabled());
        w->cboSearch->setEditText("");
        QVERIFY(!w->cmdFindNext->isEnabled());
        QTest::keyClick(w->cboSearch->lineEdit(), Qt::Key_Return);
        QCOMPARE(w->LastMatched, 0);
        QVERIFY(env.boxes().isEmpty());
        QVERIFY(!QFile::exists(modQuickSearchHistory::HistoryFile()));
        w->cboSearch->setEditText("Rye");
        QTest::keyClick(w->cboSearch->lineEdit(), Qt::Key_Return);
        QCOMPARE(w->LastMatched, 8);
    }

    // Each new text is one CR LF line of qs.dat; a text differing only in letter case is not
    // written again. A new window starts with the texts of the file.
    void historyFile() {
        TestEnv env;
        BrowseHost host;
        Caller c;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        w = frmRecipeSearchQuick::Launch(&c.window);
        search("Pie");
        search("pie");
        search("Bread");
        search("PIE");
        QCOMPARE(testsupport::readFile(modQuickSearchHistory::HistoryFile()), QByteArray("Pie\r\nBread\r\n"));
        QCOMPARE(w->cboSearch->count(), 2);
        delete w.data();
        w = frmRecipeSearchQuick::Launch(&c.window);
        QCOMPARE(w->cboSearch->count(), 2);
        QCOMPARE(w->cboSearch->itemText(1), QStringLiteral("Bread"));
        QCOMPARE(w->cboSearch->currentText(), QString());
        search("bread");
        QCOMPARE(testsupport::readFile(modQuickSearchHistory::HistoryFile()), QByteArray("Pie\r\nBread\r\n"));
    }

    // A history the disk cannot take: the search runs all the same, the file stays as it was,
    // and the user is told why once, not at every search.
    void historyOnFullDisk_data() { addFullDiskRows(7); }
    void historyOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        BrowseHost host;
        Caller c;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        const OlderFile older(modQuickSearchHistory::HistoryFile(), "Pie\r\n");
        w = frmRecipeSearchQuick::Launch(&c.window);
        {
            FileSizeLimit disk(room);
            search("Rye");
            QCOMPARE(w->LastMatched, 8);
            search("Bread");
        }
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, "The search text could not be added to the search history " +
                                               QDir::toNativeSeparators(modQuickSearchHistory::HistoryFile()) + " (" +
                                               toldWriteError(EFBIG) + ").");
        QCOMPARE(env.boxes().first().title, QStringLiteral("Notice"));
        // With room again, the next new text is kept.
        search("Apple");
        QCOMPARE(testsupport::readFile(modQuickSearchHistory::HistoryFile()), QByteArray("Pie\r\nApple\r\n"));
        QCOMPARE(env.boxes().size(), 1);
    }

    // A text picked from the box's own list while a search runs, with the mouse or with F4 and
    // Enter: the text being searched goes on with the search, so each match is found once;
    // another text starts anew, and the match of the text before loses its highlight.
    void pickFromTheList_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QList<int>>("after");  // the matches found after the pick, in turn
        for (const char* how : {"mouse", "F4 and Enter"}) {
            QTest::addRow("%s, the text searched", how) << how << "Bread" << QList<int>{8, 10};
            QTest::addRow("%s, another text", how) << how << "Pie" << QList<int>{3, 4};
        }
    }
    void pickFromTheList() {
        QFETCH(QString, how);
        QFETCH(QString, picked);
        QFETCH(QList<int>, after);
        TestEnv env;
        BrowseHost host;
        Caller c;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        QCOMPARE(modQuickSearchHistory::Append("Pie"), QString());
        w = frmRecipeSearchQuick::Launch(&c.window);
        // "Bread": Mom's Banana Bread three times, Rye Bread once.
        for (int pos : {5, 7}) {
            search("Bread");
            QCOMPARE(w->LastMatched, pos);
        }
        const int row = w->cboSearch->findText(picked);
        QVERIFY(row >= 0);
        QAbstractItemView* list = w->cboSearch->view();
        const QModelIndex item = list->model()->index(row, w->cboSearch->modelColumn(), list->rootIndex());
        if (how == "mouse") {
            w->cboSearch->showPopup();
            QTRY_VERIFY(list->isVisible());
            // The list takes no click in the moment after it opens.
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            const QPoint at = list->visualRect(item).center();
            QTest::mouseMove(list->viewport(), at);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            w->cboSearch->setFocus();
            QTest::keyClick(w->cboSearch->lineEdit(), Qt::Key_F4);
            QTRY_VERIFY(list->isVisible());
            list->setCurrentIndex(item);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(w->cboSearch->currentText(), picked);
        QCOMPARE(c.highlighted(), QList<int>{7});
        QList<int> found;
        for (int i = 0; i < 10 && env.boxes().isEmpty(); ++i) {
            w->cmdFindNext->click();
            if (!env.boxes().isEmpty()) break;
            found << w->LastMatched;
            QCOMPARE(c.highlighted(), QList<int>{w->LastMatched});
        }
        QCOMPARE(found, after);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, "No more entries for '" + picked + "' were found.");
    }

    // Another program holds the history file's lock: the search goes on without a word, and the
    // texts searched meanwhile are written, in order, once that program lets go.
    void historyWhileAnotherProgramWrites() {
        TestEnv env;
        BrowseHost host;
        Caller c;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        FileLock::SetDefaultWait(50);
        const auto restore = qScopeGuard([] { FileLock::SetDefaultWait(5000); });
        const OlderFile older(modQuickSearchHistory::HistoryFile(), "Pie\r\n");
        w = frmRecipeSearchQuick::Launch(&c.window);
        {
            const FileLock other(modQuickSearchHistory::HistoryFile());
            QVERIFY(other.held());
            search("Rye");
            QCOMPARE(w->LastMatched, 8);
            search("Bread");
            QTest::qWait(600);  // retries come and go while the lock is held
            QCOMPARE(testsupport::readFile(modQuickSearchHistory::HistoryFile()), QByteArray("Pie\r\n"));
            QCOMPARE(modQuickSearchHistory::Waiting(), (QStringList{"Rye", "Bread"}));
            // A window opened meanwhile lists them too.
            QCOMPARE(modQuickSearchHistory::Load(), (QStringList{"Pie", "Rye", "Bread"}));
        }
        QTRY_COMPARE(testsupport::readFile(modQuickSearchHistory::HistoryFile()), QByteArray("Pie\r\nRye\r\nBread\r\n"));
        QVERIFY(modQuickSearchHistory::Waiting().isEmpty());
        QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().isEmpty() ? "" : env.boxes().first().text));
        // Nothing is written twice.
        search("rye");
        QTest::qWait(300);
        QCOMPARE(testsupport::readFile(modQuickSearchHistory::HistoryFile()), QByteArray("Pie\r\nRye\r\nBread\r\n"));
    }

    // Texts searched while another program holds the history's lock, the program then ended: each
    // is written as the program ends where the lock is free by then; where the other program
    // keeps it past the wait, the user is told which texts were lost and why. Never lost unsaid.
    void historyWaitingAtTheEnd_data() {
        QTest::addColumn<bool>("letGo");
        QTest::newRow("the lock let go before the end") << true;
        QTest::newRow("the lock kept past the end") << false;
    }
    void historyWaitingAtTheEnd() {
        QFETCH(bool, letGo);
        TestEnv env;
        const QString file = modQuickSearchHistory::HistoryFile();
        std::optional<FileLock> other(std::in_place, file);
        QVERIFY(other->held());
        const OlderFile older(file, "Pie\r\n");
        QProcess program;
        program.start(QCoreApplication::applicationFilePath(),
                      {"-child", "searchThenEnd", env.folder(), "300", "Rye", "Bread"});
        QVERIFY(program.waitForStarted(10000));
        QVERIFY(QTest::qWaitFor([&] { return program.canReadLine() || program.state() == QProcess::NotRunning; }, 60000));
        QCOMPARE(program.readLine(), QByteArray("searched Rye,Bread\n"));
        QCOMPARE(testsupport::readFile(file), QByteArray("Pie\r\n"));
        if (letGo) other.reset();
        program.write("end\n");
        program.closeWriteChannel();
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        const QString boxes = QString::fromUtf8(program.readAllStandardOutput()).trimmed();
        if (letGo) {
            QCOMPARE(boxes, QString());
            QCOMPARE(testsupport::readFile(file), QByteArray("Pie\r\nRye\r\nBread\r\n"));
        } else {
            QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
            QCOMPARE(boxes, "Notice|The search texts \"Rye\", \"Bread\" could not be added to the search history " +
                                QDir::toNativeSeparators(file) +
                                " (The file qs.dat is being changed by another program; try again in a moment).");
        }
    }

    // The highlight stays after the window closes; cancel releases the caller.
    void cancelKeepsHighlight() {
        TestEnv env;
        BrowseHost host;
        Caller c;
        w = frmRecipeSearchQuick::Launch(&c.window);
        search("Rye");
        w->cmdCancel->click();
        QTest::qWait(1);
        QVERIFY(!w || !w->isVisible());
        QCOMPARE(c.highlighted(), QList<int>{8});
    }
};

PANTROVA_TEST(TestFrmRecipeSearchQuick)
#include "tst_frmrecipesearchquick.moc"
