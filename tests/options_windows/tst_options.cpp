/*
 * Exercises the Options dialog from outside: a test builds its own TestEnv, seeds settings, files
 * or database rows, opens the dialog, works its controls by name and saves, then compares what
 * reached the settings file, the list files, the database or the keyring. Seeding has to come
 * before the dialog opens, because the dialog takes its starting values then; a value stored after
 * that point plays the part of a change made elsewhere. Real concurrency is played by starting
 * this same executable again in a child role, which opens the same folder, makes one edit, saves
 * and reports through its exit code. Message boxes, file dialogs, input boxes, printer names and
 * the keyring are process-wide services with scripted answers, so a test must script them before
 * the click that needs them.
 */
#include "exchange/frmNewFaxNumber.h"
#include "options/frmOptions.h"
#include "options/modOptions.h"
#include "shell/frmQuickStart.h"
#include "shell/modQuickStart.h"
#include "platform/views/imagelist.h"
#include "platform/data/ado.h"
#include "platform/files/filedialog.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/data/keyring.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "platform/data/programfolder.h"
#include "core/modGlobals.h"
#include "platform/files/filelock.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/lockowner.h"
#include "tests/support/modalwindow.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

const QString S = QStringLiteral("Settings");

// Reads the settings file through its own QSettings, so a setting that merely shows its default in
// the dialog is absent from the list, and a file that does not exist gives an empty list. The keys
// are sorted without regard to case, so an expected list must be written in that order:
// CHECK_LOWCOST, DB_SAFETY_COPIES, EXPIRE_DAYS.
QStringList storedKeys() {
    QSettings ini(SettingsStore::fileName(), QSettings::IniFormat);
    ini.beginGroup(S);
    QStringList keys = ini.childKeys();
    keys.sort(Qt::CaseInsensitive);
    return keys;
}
QString stored(const QString& key) { return SettingsStore::value(S, key).value_or("<none>"); }
// Goes past the dialog straight to the store. Called before a Dialog is made it seeds the starting
// value; called while one is open it stands for another program's change.
void store(const QString& key, const QString& value) { SettingsStore::setValue(S, key, value); }

// A file that cannot be opened yields "<missing>", so comparing with an empty QByteArray proves
// that the file exists and is empty, not that it is absent.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
// Opening for writing alone truncates, so the file ends up holding exactly these bytes. A failed
// QVERIFY returns from this helper and not from the test that called it: the test is marked as
// failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A control's state as text: a box's text, a combo's text, "1"/"0" for a check box, and for
// "a|b|c" (an option group) the name of the selected button ("" when none).
QString state(frmOptions& w, const QString& control) {
    // The group test comes first because "a|b|c" is a list of button names, not a control that the
    // lookups below could find.
    if (control.contains('|')) {
        // The names are tried in the order written, and the first checked one is the answer. An
        // unknown stored code can leave a whole group unchecked, which falls through to the empty
        // string.
        for (const QString& name : control.split('|'))
            if (w.option(name)->isChecked()) return name;
        return QString();
    }
    // "rda" plus a number addresses the array of daily value boxes by index: "rda7" takes "7" from
    // position 3 and reads txtRDAValue.at(7).
    if (control.startsWith("rda")) return w.txtRDAValue.at(control.mid(3).toInt())->text();
    // The four lookups are tried in turn and the first one that returns a control decides how its
    // state is read. They depend on a lookup giving null for a name of another kind.
    if (QCheckBox* c = w.check(control)) return c->isChecked() ? "1" : "0";
    if (QLineEdit* e = w.box(control)) return e->text();
    if (QComboBox* c = w.combo(control)) return c->currentText();
    if (QLabel* l = w.label(control)) return l->text();
    // A misspelt name becomes a text that no expected state equals, so the comparison fails and
    // prints the name.
    return "<no control " + control + ">";
}
// The counterpart of state(), taking the same notation, so a data row can give what is shown and
// what is to be set in one form. It sets the control directly, without mouse or focus.
void setState(frmOptions& w, const QString& control, const QString& value) {
    if (control.contains('|')) {
        // For a group the value is the name of the button to select, not "1" or "0".
        w.option(value)->setChecked(true);
        return;
    }
    if (control.startsWith("rda")) return w.txtRDAValue.at(control.mid(3).toInt())->setText(value);
    if (QCheckBox* c = w.check(control)) return c->setChecked(value == "1");
    if (QLineEdit* e = w.box(control)) return e->setText(value);
    if (QComboBox* c = w.combo(control)) {
        // A combo that cannot be edited accepts entries of its list alone. A text that is not in
        // the list makes findText return -1, which clears the selection, so data rows must spell
        // the entry exactly.
        if (!c->isEditable()) return c->setCurrentIndex(c->findText(value));
        return c->setEditText(value);
    }
    // Reached when no lookup knew the name. QFAIL marks the running test as failed and returns
    // from this helper; the caller goes on.
    QFAIL(qPrintable("cannot set " + control));
}

// A value of the control that is neither of the two given, where the control has one: a third
// option of a group, another number or text; "" for a tick box, a pair of options, a label.
QString thirdValue(const QString& control, const QString& first, const QString& second) {
    // With the compact group and optCompactAtStart and optCompactAtClose already used,
    // optCompactNeither is returned. With a pair such as optFileAsAttachment|optFileAsEmailBody
    // both names are used up, and the empty result tells roundTrip to leave out its conflict step.
    if (control.contains('|')) {
        for (const QString& name : control.split('|'))
            if (name != first && name != second) return name;
        return QString();
    }
    if (control.startsWith("chk") || control.startsWith("lbl")) return QString();
    // A real entry of the list is given here, since setState looks the text up with findText when
    // the combo is not editable. The free text "third" would then select nothing.
    if (control == "cboRDABasis") return "Adult Female (31-50 yrs)";
    if (control.startsWith("rda")) return "8";
    // These boxes take whole numbers, so "third" would be refused by the save. 7 differs from all
    // the values that the rows of roundTrip give them: 45 and 60, 12 and 3, 250 and 9999, 1800 and
    // an empty box.
    static const QStringList numbers{"txtInventoryRemoval", "txtCostHistoryMonths", "txtExplosionRate",
                                     "txtTotalMealCalories"};
    return numbers.contains(control) ? "7" : "third";
}

// Whether a label, a button, a box's caption or a frame's title of the window shows the words.
bool windowShows(QWidget& w, const QString& words) {
    // Gathers the words from the entire window first and searches afterwards. findChildren
    // descends through all levels, so the pages of the stack that are not in front count as well.
    QStringList texts;
    for (QLabel* l : w.findChildren<QLabel*>()) texts << l->text();
    // The ampersand marks the shortcut letter in a caption and is not part of the words a user
    // reads, so it is taken out before comparing.
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) texts << b->text().remove('&');
    for (QGroupBox* g : w.findChildren<QGroupBox*>()) {
        // The title is added as it stands, and then joined with the text of the labels inside the
        // frame. A title may carry a changing part in brackets, as the mail server frame does with
        // server and account: "Mail Server (mail.x@ann)" is cut at " (" to "Mail Server", and with
        // the label "Address:" it gives "Mail Server Address".
        texts << g->title();
        // A label of a frame's form reads with the frame's name: "Mail Server" "Address:".
        for (QLabel* l : g->findChildren<QLabel*>())
            texts << g->title().section(" (", 0, 0) + ' ' + QString(l->text()).remove(':');
    }
    // Every text contains the empty string, so an empty search would succeed at once. Returning
    // !words.isEmpty() makes such a search fail, and a question without a label cannot pass as one
    // the window shows.
    for (const QString& t : texts)
        if (t.contains(words)) return !words.isEmpty();
    return false;
}

// Takes the place of the desktop for "file" URLs: while an instance lives,
// QDesktopServices::openUrl calls its slot and no program is started. The URLs are kept in the
// order they came, so a test can check both how many were opened and which.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    // Qt finds the slot by the name "open" through the meta-object, so the string, the slot's name
    // and Q_OBJECT must stay together. The compiler would not notice if they came apart.
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // Must run before the object is gone, because the registration is global and would otherwise
    // still point to it.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Owns the dialog of one test (it deletes itself when closed).
struct Dialog {
    // A QPointer turns null when the dialog is deleted from elsewhere. That makes the delete in
    // the destructor harmless after a Cancel or Save has closed the window, and lets a test wait
    // for the closing with w.w.isNull().
    QPointer<frmOptions> w;
    // The dialog takes up the stored values while it is made and shown, so whatever a test wants
    // to see at opening must be stored before this line runs.
    Dialog() : w(new frmOptions) { w->show(); }
    ~Dialog() { delete w.data(); }
    // Gives the plain pointer, which is null once the dialog has closed. After a click on Cancel
    // or a Save that closes, a test must look at w.w and not call through this operator.
    frmOptions* operator->() { return w; }
    frmOptions& operator*() { return *w; }
};

// Parses the file with the program's own reader and sorts the result, so the tests that merge
// changes from two places compare which items are there and not where the merge put them.
QStringList trivialItems() {
    QStringList items = modOptions::ReadTrivialItems(fileBytes(modOptions::TrivialItemsPath()));
    items.sort();
    return items;
}

// Another larderly with its Options open: adds the trivial item "Pepper", makes Party the
// current list and saves. args: program folder.
int otherOptionsRole(const QStringList& args) {
    // The child has no TestEnv of its own. Both folders must be redirected to the parent's test
    // folder before anything opens the settings or the database, or the child would work on other
    // files than the test does.
    SetProgramFolderOverride(args.value(0));
    SettingsStore::setTestFolder(args.value(0) + "/settings");
    Keyring::UseMemoryKeyring(true);
    // Nobody is there to answer a box in the child. The text goes to stderr, which the parent
    // prints when the child fails, and the answer is No, so an unexpected question neither blocks
    // the process nor replaces a value.
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
        return int(vbNo);
    });
    frmOptions::PrinterNames = [] { return QStringList{"Laser"}; };
    // The child has to open the shared connection itself, before the dialog is made.
    modConnection::cnDatabase().Open(modConnection::DatabaseConnectionString());
    frmOptions* w = new frmOptions;
    w->show();
    w->box("txtTrivialItem")->setText("Pepper");
    w->button("cmdAddTrivialItem")->click();
    w->combo("cboDefaultName")->setEditText("Party");
    // The argument 1 is what all tests here pass to save. The result is false when the save was
    // refused, for example over a box that does not hold a number.
    const bool saved = w->LoadSaveSettings(1);
    delete w;
    // A save that worked but showed a box counts as a failure too: the child is expected to finish
    // without a word.
    return saved && MessageBoxService::log().isEmpty() ? 0 : 1;
}
// The name given here is what a parent passes after "-child" on the command line, so renaming one
// means renaming the other. The second child is the process that LockOwner uses to hold a file
// inside its save.
PANTROVA_TEST_CHILD(otherOptions, otherOptionsRole)
PANTROVA_TEST_CHILD(ownerInsideSave, LockOwner::Role)

// Quick Start open without the main window, whose pictures it would show: its own stand in.
frmQuickStart* newQuickStart() {
    // The caller owns the window and must delete it. The image list is a child of the window and
    // goes with it.
    auto* qs = new frmQuickStart;
    auto* pictures = new ImageList(qs);
    QPixmap blank(16, 16);
    blank.fill(Qt::white);
    // An icon is entered under the image name of each shortcut the program defines, so an item
    // that asks for its picture by that name finds one. All of them are the same white square.
    for (const modQuickStart::Shortcut& s : modQuickStart::Shortcuts()) pictures->Add(s.image, QIcon(blank));
    qs->lvQSItems->SetIcons(pictures);
    qs->lvQSItems->SetSmallIcons(pictures);
    qs->show();
    return qs;
}

// Ticks (value "1") or unticks one shortcut of Quick Start, by its key.
void tickShortcut(frmQuickStart& qs, const QString& key, const QString& value) {
    // An unknown key gives null. The check then fails with the key in its message and returns
    // before the pointer is used.
    ListItem* item = qs.lvQSItems->ListItems().TryItem(key);
    QVERIFY2(item, qPrintable("no shortcut " + key));
    item->SetChecked(value == "1");
}

// Another larderly on the same settings file, with its Options or its Quick Start open: makes
// one change and saves. args: program folder, window ("options", "quickstart"), control, value.
int otherLarderlyRole(const QStringList& args) {
    // The same preparation as in otherOptionsRole, and for the same reason: folders, keyring, box
    // responder and printers must be in place before the database and then a window are opened.
    SetProgramFolderOverride(args.value(0));
    SettingsStore::setTestFolder(args.value(0) + "/settings");
    Keyring::UseMemoryKeyring(true);
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
        return int(vbNo);
    });
    frmOptions::PrinterNames = [] { return QStringList{"Laser"}; };
    modConnection::cnDatabase().Open(modConnection::DatabaseConnectionString());
    // Stays true for Quick Start, whose Apply handler gives no result here. Trouble in that branch
    // shows itself through the box log that the exit code also looks at.
    bool saved = true;
    if (args.value(1) == "quickstart") {
        frmQuickStart* qs = newQuickStart();
        tickShortcut(*qs, args.value(2), args.value(3));
        qs->cmdApply_Click();
        delete qs;
    } else {
        auto* w = new frmOptions;
        w->show();
        // Control and value use the notation of setState, so the parent can hand over a group such
        // as "a|b" with the name of the button to select.
        setState(*w, args.value(2), args.value(3));
        saved = w->LoadSaveSettings(1);
        delete w;
    }
    return saved && MessageBoxService::log().isEmpty() ? 0 : 1;
}
PANTROVA_TEST_CHILD(otherLarderly, otherLarderlyRole)

// The question asked when a setting was changed here and, meanwhile, elsewhere to another value.
QString settingChanged(const QString& label, const QString& there, const QString& here) {
    // The label is put in quotes here, but the two values are inserted as given and must bring
    // their own: "Calcium" with "\"1300\"" and "\"1200\"" reads: The setting "Calcium" was changed
    // to "1300" ... replace it with "1200", as set here?
    return "The setting \"" + label + "\" was changed to " + there +
           " in another window or program while this window was open. Do you want to replace it with " + here +
           ", as set here?";
}

}  // namespace

// Qt Test runs each private slot as a test and takes the rows of a slot from the one with the same
// name ending in _data. Slots whose names are reserved by Qt are not tests: initTestCase runs once
// before the first, and cleanup runs after each test and each row. The tests share no members, so
// what leaks from one to the next can come only from the process-wide services that those two
// slots set.
class TestOptionsDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Expected texts such as "Monday, Sep 15 2003" and "1,234" are in United States form, so
        // the locale is fixed and does not follow the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Passwords go to a keyring in memory, so a run neither reads nor changes the one of the
        // user's desktop.
        Keyring::UseMemoryKeyring(true);
        // With this list no printer counts as a fax printer, so the fax controls are disabled
        // unless a test says otherwise. cleanup does not put this function back: a test that
        // replaces it restores "Laser" itself at its end.
        frmOptions::PrinterNames = [] { return QStringList{"Laser"}; };
    }
    void cleanup() {
        // Undoes the 50 ms wait that listFileChangedByAnotherProgram sets, so later tests get the
        // long wait for a locked file again.
        FileLock::SetDefaultWait(5000);
        // Scripted answers that a test did not use up must not be taken by the dialogs of the next
        // one.
        FileDialogService::clearScript();
        InputBoxService::clearScript();
        // The password tests leave an EMAIL_PASS entry behind in the memory keyring. Leaving that
        // keyring and entering it again stands between the entry and the next test.
        Keyring::UseMemoryKeyring(false);
        Keyring::UseMemoryKeyring(true);
    }

    void treeAndPages() {
        TestEnv env;
        Dialog w;
        QCOMPARE(w->windowTitle(), QStringLiteral("Options"));
        // The stack has 18 pages, but the tree has only 16 nodes that lead to one. The end of this
        // test settles which two are left over.
        QCOMPARE(w->ssOptions->count(), 18);
        QCOMPARE(w->ssOptions->currentIndex(), 0);
        QCOMPARE(w->lblHeader->text(), QString());
        QCOMPARE(w->tvOptionList->Nodes().Count(), 21);
        QStringList tops, pages;
        // Nodes are counted from 1. The 21 nodes are 5 headings without a parent, bold and
        // collapsed, and 16 children in grey, which are the entries that open a page.
        for (int i = 1; i <= 21; ++i) {
            TreeNode* n = w->tvOptionList->Nodes().Item(i);
            if (!n->Parent()) {
                QVERIFY(n->Bold());
                QVERIFY(!n->Expanded());
                QCOMPARE(n->ImageKey(), QStringLiteral("Option"));
                tops << n->Key();
            } else {
                QCOMPARE(n->ForeColor(), QColor(100, 100, 100));
                QCOMPARE(n->ImageKey(), QStringLiteral("Setting"));
                // Packs what matters about a child into one string: the parent's key, its own
                // text, its key and its tag, where the tag is the index of the page.
                // "Recipes/General=GN:14" is the node GN, shown as General below Recipes, leading
                // to page 14.
                pages << n->Parent()->Key() + "/" + n->Text() + "=" + n->Key() + ":" + n->Tag();
            }
        }
        QCOMPARE(tops, (QStringList{"General", "Recipes", "Coupons", "Lists", "Meals"}));
        QCOMPARE(pages.size(), 16);
        QVERIFY(pages.contains("Recipes/General=GN:14"));
        QVERIFY(pages.contains("Lists/Inventory=IV:8"));
        QVERIFY(pages.contains("General/RDA Values=RV:13"));
        QCOMPARE(pages.first(), QStringLiteral("General/Report Display=QM:4"));
        QCOMPARE(pages.last(), QStringLiteral("Lists/Inventory=IV:8"));
        QStringList reached;
        // Keeps the part after the colon, the page index. Pages 0 and 12 must not be among them: 0
        // is the page in front at opening, under an empty header, and no click leads back to it.
        for (const QString& p : pages) reached << p.section(':', 1);
        reached.sort();
        QVERIFY(!reached.contains("0") && !reached.contains("12"));
    }

    void nodeClicks_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("header");
        QTest::newRow("Recipes/General") << "GN" << 14 << " General";
        // The key "General" is the heading, while the node under Recipes that is also shown as
        // General has the key GN. A click on the heading has to leave page and header as they
        // were.
        QTest::newRow("top node keeps the page") << "General" << 14 << " General";
        QTest::newRow("Email") << "EM" << 16 << " Email";
        QTest::newRow("Coupons/Purging") << "PU" << 1 << " Purging";
    }
    void nodeClicks() {
        QFETCH(QString, key);
        QFETCH(int, page);
        QFETCH(QString, header);
        TestEnv env;
        Dialog w;
        // Goes to page 14 first, so that the heading's row can tell a page that was kept from the
        // page 0 shown at opening.
        if (key == "General") w->tvOptionList_NodeClick(w->tvOptionList->Nodes().Item("GN"));
        w->tvOptionList_NodeClick(w->tvOptionList->Nodes().Item(key));
        QCOMPARE(w->ssOptions->currentIndex(), page);
        QCOMPARE(w->lblHeader->text(), header);
        w->cmdHelp->click();  // no action
        QVERIFY(env.boxes().isEmpty());
    }

    void opensAtInventory() {
        TestEnv env;
        // No Dialog guard is used, since ShowAtPage creates the dialog that frmOptions shares
        // through Instance(). The ShowModeless call after it must return this same window and not
        // open a second one.
        frmOptions* w = frmOptions::ShowAtPage(nullptr, "IV");
        QCOMPARE(frmOptions::ShowModeless(nullptr), w);  // one shared dialog
        QCOMPARE(w->ssOptions->currentIndex(), 8);
        QCOMPARE(w->lblHeader->text(), QStringLiteral(" Inventory"));
        // Opening at a page must also unfold the heading above its node, or the chosen entry would
        // not be visible in the tree.
        QVERIFY(w->tvOptionList->Nodes().Item("Lists")->Expanded());
        QPointer<frmOptions> guard(w);
        w->cmdCancel->click();
        // The window is not gone when click() returns; its deletion comes from the event loop,
        // which QTRY_VERIFY keeps running while it waits. Instance() is looked at after that, when
        // it must be null again.
        QTRY_VERIFY(guard.isNull());
        QVERIFY(!frmOptions::Instance());
        QVERIFY(storedKeys().isEmpty());
    }

    // A setting never stored reads as its default, and writing that default is no change: a
    // Save with nothing changed leaves the file as it was, byte for byte, and a Save that
    // changed two settings adds those two lines only. The coupon days are saved whatever the
    // notification tick.
    void saveWritesOnlyChanges() {
        TestEnv env;
        store("QV_OPTIONS", "Nutrition");
        store("MAIL_SERVER", "mail.example.org");
        store("SHOPLIST_DISPLAY", "3");
        store("DB_SAFETY_COPIES", "3");
        // Taken after seeding and before the window opens, so the comparison covers opening as
        // well as saving.
        const QByteArray before = fileBytes(SettingsStore::fileName());
        Dialog w;
        QVERIFY(w->LoadSaveSettings(1));
        QCOMPARE(fileBytes(SettingsStore::fileName()), before);
        w->check("chkLowerCostItems")->setChecked(false);
        // The days box is disabled while the notification is unticked. A value set from code still
        // enters it, and the save stores it all the same.
        w->box("txtCouponExpireDays")->setText("9");
        QVERIFY(w->LoadSaveSettings(1));
        QCOMPARE(storedKeys(), (QStringList{"CHECK_LOWCOST", "DB_SAFETY_COPIES", "EXPIRE_DAYS", "MAIL_SERVER",
                                            "QV_OPTIONS", "SHOPLIST_DISPLAY"}));
        QCOMPARE(stored("CHECK_LOWCOST"), QStringLiteral("False"));
        QCOMPARE(stored("EXPIRE_DAYS"), QStringLiteral("9"));
        // Two settings changed, so exactly two lines are added. A greater difference would mean
        // that defaults were written out too.
        QCOMPARE(fileBytes(SettingsStore::fileName()).count('\n'), before.count('\n') + 2);
        // Back to the default: a change the user made, written.
        w->check("chkLowerCostItems")->setChecked(true);
        // True is the default, but the store now holds False, so this is a difference from the
        // stored value and has to be written. Leaving it out because it equals the default would
        // bring False back at the next opening.
        QVERIFY(w->LoadSaveSettings(1));
        QCOMPARE(stored("CHECK_LOWCOST"), QStringLiteral("True"));
        QVERIFY(env.boxes().isEmpty());
        // An empty result means that the save created both list files with nothing in them; a file
        // that was not there would read "<missing>".
        QCOMPARE(fileBytes(modOptions::AddressBookPath()), QByteArray());
        QCOMPARE(fileBytes(modOptions::TrivialItemsPath()), QByteArray());
    }

    // Options (on several pages) or Quick Start open here while another larderly changes the
    // same setting, another setting, the list of shortcuts, or nothing, and saves; then a change
    // here is saved. Nothing changed elsewhere is lost, nothing is asked for a setting changed
    // to the same value or in one place only, the shortcuts ticked and unticked in both are
    // taken together, and a real conflict is asked in the window's own words. Nothing else is
    // written: the file holds its four settings and the ones changed.
    void changedInTwoLarderlies_data() {
        QTest::addColumn<QString>("here");  // "options", "quickstart"
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("other");  // "": the other larderly changes nothing
        QTest::addColumn<QString>("otherControl");
        QTest::addColumn<QString>("otherValue");
        QTest::addColumn<QString>("otherKey");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");  // "": none asked
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("otherSaved");
        // One base case, from which the loop below makes four rows that differ in what the other
        // process changes. Nine cases thus give 36 rows.
        struct Here {
            const char* name;
            const char* window;
            const char* control;
            const char* value;
            const char* key;
            // The value expected when the other process changed nothing, or a setting with a
            // different key.
            const char* alone;  // stored when nothing else changed it
            // the same setting changed by the other larderly
            const char* sameValue;
            // The button pressed if the question comes. It matters in the row where both sides
            // change the same setting; the other rows queue Yes and expect no box.
            int answer;
            // The label, the other side's value and this side's value, separated by bars and with
            // the quotes of the values included. Empty means that no question may come.
            const char* box;
            // What must be stored when both sides changed the same setting. It depends on the
            // answer: in the upgrades case the other side stores 2, this side wants 1, and No
            // leaves 2.
            const char* withSame;
            const char* withList;  // stored after the other unticked the shortcut Nutrition
        };
        const QString upgrades = "optCheckUpgradesAtStart|optCheckUpgradesAtClose|optCheckUpgradesNever";
        const QString meals = "optRemoveOldMeals|optMoveNextWeek";
        // All rows start with QV_OPTIONS holding "Nutrition". When Add Coupon is ticked here and
        // Delivery elsewhere, the result is "Nutrition::Delivery::Add Coupon". When the other side
        // unticked Nutrition instead, "Add Coupon" is left. The list is merged shortcut by
        // shortcut and not replaced, which is why these cases expect no question.
        const Here cases[] = {
            {"Lists: a tick (unstored)", "options", "chkAlwaysPreviewShoppingList", "0", "LIST_PREVIEW", "False",
             "0", vbYes, "", "False", "False"},
            {"Inventory: days", "options", "txtInventoryRemoval", "45", "INVENTORY_DAYS", "45", "60", vbYes,
             "Consider a product empty after ... days|\"60\"|\"45\"", "45", "45"},
            {"Utilities: an option group", "options", "", "optCheckUpgradesAtStart", "UPGRADE_CHK", "1",
             "optCheckUpgradesAtClose", vbNo,
             "Upgrades|\"Check for Upgrades when Pantrova closes\"|\"Check for Upgrades when Pantrova launches\"",
             "2", "1"},
            {"Meals: the same option", "options", "", "optRemoveOldMeals", "EXPIRED_MEAL_ACTION", "1",
             "optRemoveOldMeals", vbYes, "", "1", "1"},
            {"Email: the server", "options", "txtMailServer", "smtp.mine", "MAIL_SERVER", "smtp.mine", "smtp.other",
             vbYes, "Mail Server Address|\"smtp.other\"|\"smtp.mine\"", "smtp.mine", "smtp.mine"},
            {"Lists: a list's name", "options", "cboDefaultName", "Weekly", "CURRENT_SHOP_LIST", "Weekly", "Party",
             vbNo, "Select Name|\"Party\"|\"Weekly\"", "Party", "Weekly"},
            {"RDA: calcium", "options", "rda7", "1200", "RDA_Calcium", "1200", "1300", vbYes,
             "Calcium|\"1300\"|\"1200\"", "1200", "1200"},
            {"Quick Start: a tick", "quickstart", "Add Coupon", "1", "QV_OPTIONS", "Nutrition::Add Coupon", "", vbYes,
             "", "Nutrition::Delivery::Add Coupon", "Add Coupon"},
            {"Quick Start: an untick", "quickstart", "Nutrition", "0", "QV_OPTIONS", "", "", vbYes, "", "Delivery",
             ""},
        };
        for (const Here& h : cases) {
            QString control = QLatin1String(h.control);
            // The cases leave the control of an option group empty, and the key decides which of
            // the two long group strings is meant.
            if (control.isEmpty()) control = QString(h.key) == "UPGRADE_CHK" ? upgrades : meals;
            // Fills in the first four of the twelve columns and hands the row back, so each call
            // below must append the remaining eight in the order of the addColumn calls.
            auto row = [&](const char* elsewhere) -> QTestData& {
                return QTest::newRow(qPrintable(QString(h.name) + ", elsewhere: " + elsewhere))
                       << QString(h.window) << control << QString(h.value) << QString(h.key);
            };
            // An empty name for the other window keeps the test from starting a child at all.
            row("nothing") << "" << "" << "" << "" << int(vbYes) << "" << QString(h.alone) << "";
            // Elsewhere a setting with another key changes. Both must be in the file afterwards:
            // this side's value under its own key, and False for CHECK_LOWCOST.
            row("another setting") << "options" << "chkLowerCostItems" << "0" << "CHECK_LOWCOST" << int(vbYes) << ""
                                   << QString(h.alone) << "False";
            // Quick Start edits a list, so its "same setting" row ticks another shortcut in the
            // same list. An Options case has the other process set the very same control.
            if (QString(h.window) == "quickstart")
                row("the same list") << "quickstart" << "Delivery" << "1" << "QV_OPTIONS" << h.answer << QString(h.box)
                                     << QString(h.withSame) << QString(h.withSame);
            else
                row("the same setting") << "options" << control << QString(h.sameValue) << QString(h.key) << h.answer
                                        << QString(h.box) << QString(h.withSame) << QString(h.withSame);
            // Options leaves the list as the other larderly stored it.
            const QString list = QString(h.window) == "quickstart" ? QString(h.withList) : QString();
            // Here the other process unticks Nutrition. For an Options case the two keys differ,
            // and the list must stay empty as the other stored it. For Quick Start both keys are
            // QV_OPTIONS, and the merged list is expected in both columns.
            row("a list setting") << "quickstart" << "Nutrition" << "0" << "QV_OPTIONS" << int(vbYes) << ""
                                  << QString(h.withList) << list;
        }
    }
    void changedInTwoLarderlies() {
        QFETCH(QString, here);
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(QString, key);
        QFETCH(QString, other);
        QFETCH(QString, otherControl);
        QFETCH(QString, otherValue);
        QFETCH(QString, otherKey);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(QString, saved);
        QFETCH(QString, otherSaved);
        TestEnv env;
        // The keys present before any change. At the end the file may hold these, the key changed
        // here and the key changed elsewhere, and nothing more.
        const QStringList four{"DB_SAFETY_COPIES", "MAIL_SERVER", "QV_OPTIONS", "SHOPLIST_DISPLAY"};
        store("QV_OPTIONS", "Nutrition");
        store("MAIL_SERVER", "mail.example.org");
        store("SHOPLIST_DISPLAY", "3");
        store("DB_SAFETY_COPIES", "3");
        QPointer<frmQuickStart> qs;
        // Only the window under test may exist, so the dialog sits in an optional and is built on
        // demand. It must be open before the child runs, so that it holds the values from before
        // the other change.
        std::optional<Dialog> options;
        if (here == "quickstart") {
            qs = newQuickStart();
        } else {
            options.emplace();
        }
        if (!other.isEmpty()) {
            QProcess larderly;
            // Runs this executable again; the arguments follow the order that otherLarderlyRole
            // reads: folder, window, control, value. The wait lets the child finish its save
            // before this side starts its own.
            larderly.start(QCoreApplication::applicationFilePath(),
                           {"-child", "otherLarderly", env.folder(), other, otherControl, otherValue});
            QVERIFY(larderly.waitForFinished(60000));
            QVERIFY2(larderly.exitStatus() == QProcess::NormalExit && larderly.exitCode() == 0,
                     larderly.readAllStandardError().constData());
        }
        // Queued before the save that may ask, and queued in the rows without a question too;
        // there the check on the number of boxes shows that it was not needed.
        env.answer({answer});
        if (qs) {
            tickShortcut(*qs, control, value);
            qs->cmdApply_Click();
        } else {
            // Two steps: the first star gives the Dialog held by the optional, the second its
            // frmOptions.
            setState(**options, control, value);
            QVERIFY((*options)->LoadSaveSettings(1));
        }
        QCOMPARE(stored(key), saved);
        // With both changes under one key, the merged value was already compared in the line
        // above.
        if (!otherKey.isEmpty() && otherKey != key) QCOMPARE(stored(otherKey), otherSaved);
        if (box.isEmpty()) {
            QVERIFY2(env.boxes().isEmpty(), qPrintable(env.boxes().isEmpty() ? "" : env.boxes().first().text));
        } else {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().title, QStringLiteral("Setting Changed"));
            const QStringList words = box.split('|');
            QCOMPARE(env.boxes().first().text, settingChanged(words.at(0), words.at(1), words.at(2)));
        }
        QStringList keys = four;
        // The changed keys are added unless they are among the four. Inventory days changed here
        // and CHECK_LOWCOST elsewhere give six keys; two edits of QV_OPTIONS leave four.
        for (const QString& k : {key, otherKey})
            if (!k.isEmpty() && !keys.contains(k)) keys << k;
        keys.sort(Qt::CaseInsensitive);
        QCOMPARE(storedKeys(), keys);
        delete qs.data();
    }

    // Each binding: the stored value shows in its control, Save keeps it, and a changed
    // control is stored.
    void roundTrip_data() {
        // In a row, value is what lies in the store before the dialog opens, shown is the state it
        // must produce in the control, change is the state set by the test, and saved is what must
        // be stored after that.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("saved");
        const QString coupon = "optCouponPurgeAtStartAuto|optCouponDisplayPurgeOption|optCouponJustNotify";
        const QString compact = "optCompactNeither|optCompactAtStart|optCompactAtClose";
        const QString upgrade = "optCheckUpgradesAtStart|optCheckUpgradesAtClose|optCheckUpgradesNever";
        const QString backup = "optBackupAtStart|optBackupAtExit|optBackupNever";
        // A row for a tick box stores the opposite of its default, so a dialog that ignored the
        // store would show the wrong state. With the default true, "False" is stored, "0" is
        // shown, "1" is set and "True" is saved.
        auto b = [](const char* key, const char* box, bool dflt) {
            QTest::newRow(key) << key << (dflt ? "False" : "True") << box << (dflt ? "0" : "1") << (dflt ? "1" : "0")
                               << (dflt ? "True" : "False");
        };
        // Option groups store a number. For this group 1 is the first button and 2 the second; the
        // third button's 3 comes up in unknownGroupCodes.
        QTest::newRow("EXPIRE_ACTION") << "EXPIRE_ACTION" << "1" << coupon << "optCouponPurgeAtStartAuto" << "optCouponDisplayPurgeOption" << "2";
        b("EXPIRE_REPORT", "chkAlwaysDisplayCouponExpireReport", false);
        b("COUPON_REMINDER", "chkGenerateCouponDeleteReminder", true);
        QTest::newRow("INVENTORY_DAYS") << "INVENTORY_DAYS" << "45" << "txtInventoryRemoval" << "45" << "60" << "60";
        b("INVENTORY_EXPIRES", "chkConsiderProductEmpty", true);
        b("INVENTORY_NOTIFY", "chkWarnOfEmptyInventory", true);
        b("INVENTORY_NEXT", "chkItemOnNextList", true);
        b("INVENTORY_REMOVE", "chkRemoveEmptyInventory", true);
        b("PURGE_COST", "chkRemoveCostHistory", true);
        QTest::newRow("HISTORY_MONTHS") << "HISTORY_MONTHS" << "12" << "txtCostHistoryMonths" << "12" << "3" << "3";
        QTest::newRow("DB_COMPACT") << "DB_COMPACT" << "2" << compact << "optCompactAtStart" << "optCompactAtClose" << "3";
        // The date is kept as year, month and day but shown in words: 2003-09-15 appears as
        // "Monday, Sep 15 2003". The label cannot be edited, so a save has to leave the stored
        // form alone and must not write back the text shown.
        QTest::newRow("DB_LASTCOMPACT") << "DB_LASTCOMPACT" << "2003-09-15" << "lblLastCompaction" << "Monday, Sep 15 2003" << "" << "2003-09-15";
        QTest::newRow("UPGRADE_CHK") << "UPGRADE_CHK" << "1" << upgrade << "optCheckUpgradesAtStart" << "optCheckUpgradesNever" << "3";
        QTest::newRow("DB_BACKUP") << "DB_BACKUP" << "2" << backup << "optBackupAtExit" << "optBackupAtStart" << "1";
        QTest::newRow("LAST_BACKUP") << "LAST_BACKUP" << "2024-01-31" << "lblLastBackup" << "Wednesday, Jan 31 2024" << "" << "2024-01-31";
        b("BACKUP_REMINDER", "chkBackupWarning", false);
        // Behaves like an option group, although it is a tick box: ticked is stored as 1 and
        // unticked as 2, not as True and False.
        QTest::newRow("FILE_FORMAT") << "FILE_FORMAT" << "1" << "chkEmailFileInHTML" << "1" << "0" << "2";
        QTest::newRow("FILE_PLACE") << "FILE_PLACE" << "1" << "optFileAsAttachment|optFileAsEmailBody" << "optFileAsAttachment" << "optFileAsEmailBody" << "2";
        b("Include_Default_Client", "chkAddressesFromEmailDefault", false);
        QTest::newRow("EXPORT_PATH") << "EXPORT_PATH" << "/srv/out" << "txtExportPath" << "/srv/out" << "/srv/x" << "/srv/x";
        b("EXPORT_ON_MRU", "chkAddExportToMRU", true);
        // The reverse of FILE_FORMAT: two option buttons stand for a stored True or False.
        QTest::newRow("ALLOW_EXPLODE") << "ALLOW_EXPLODE" << "False" << "optExpandForm|optDisplayForm" << "optDisplayForm" << "optExpandForm" << "True";
        QTest::newRow("EXPLODE_RATE") << "EXPLODE_RATE" << "250" << "txtExplosionRate" << "250" << "9999" << "9999";
        b("COMBO_COMPLETE", "chkAutoCompleteCombos", true);
        b("FORM_COMPLETE", "chkAutoCompleteForms", true);
        b("LV_BANDS", "chkUseBackgroundBarsForListviews", false);
        QTest::newRow("EXPIRED_MEAL_ACTION") << "EXPIRED_MEAL_ACTION" << "1" << "optRemoveOldMeals|optMoveNextWeek" << "optRemoveOldMeals" << "optMoveNextWeek" << "2";
        b("EXPAND_MEAL", "chkExpandNewMeal", false);
        b("COURSE_WARN", "chkWarnEmptyCourse", true);
        b("ENFORCE_TARGETS", "chkEnforceNutritionalTargets", false);
        // An emptied calories box is accepted by the save and stored as 0, whereas leaving the box
        // empty is refused by CheckCalories, as leaveChecks shows.
        QTest::newRow("TARGET_CALORIES") << "TARGET_CALORIES" << "1800" << "txtTotalMealCalories" << "1800" << "" << "0";
        b("TARGET_CALORIES_MAX", "chkTotalMealCaloriesMax", true);
        b("PROMPT_MEAL_ADDITIONS", "chkMealPrompt", true);
        b("LIST_PREVIEW", "chkAlwaysPreviewShoppingList", true);
        b("INV_PROMPT", "chkInventoryPrompt", false);
        b("CAT_PROMPT", "chkDisplayMiltipleCatSelection", true);
        b("ADD_MESSAGE", "chkAddToMessageCenter", true);
        b("PRINT_COUPONLIST", "chkPrintCouponWithShopList", true);
        QTest::newRow("FAX_NAME") << "FAX_NAME" << "Ann" << "txtFaxName" << "Ann" << "Bob" << "Bob";
        b("CHECK_LOWCOST", "chkLowerCostItems", true);
        // Clearing the name has to store an empty string. Keeping the old value would bring Weekly
        // back.
        QTest::newRow("CURRENT_SHOP_LIST") << "CURRENT_SHOP_LIST" << "Weekly" << "cboDefaultName" << "Weekly" << "" << "";
        b("Last_List_Default", "chkUseCurrent", true);
        b("ALT_INGREDIENT", "chkRecipeAlternatives", false);
        QTest::newRow("DRINK_CATEGORY") << "DRINK_CATEGORY" << "Cocktails" << "cboDrinkCategory" << "Cocktails" << "<Enter or Select>" << "<Enter or Select>";
        b("LOW_CALORIES", "chkLowerCalorie", false);
        b("LOW_CHOLESTEROL", "chkLowerCholestrol", false);
        b("LOW_FAT", "chkLowerFat", false);
        b("LOW_SODIUM", "chkLowerSodium", false);
        b("HI_CALCIUM", "chkHigherCalcium", false);
        b("HI_IRON", "chkHigherIron", false);
        b("HI_VITC", "chkHigherVitaminC", false);
        b("SAVE_QS", "chkSaveQuickSearches", false);
        b("EXPAND_RECIPES", "chkExpandMainRecipeTree", false);
        QTest::newRow("MAIL_ACCOUNT") << "MAIL_ACCOUNT" << "ann" << "txtMailAccount" << "ann" << "bob" << "bob";
        QTest::newRow("MAIL_SERVER") << "MAIL_SERVER" << "mail.example.org" << "txtMailServer" << "mail.example.org" << "smtp.x" << "smtp.x";
        QTest::newRow("DB_PATH") << "DB_PATH" << "/data/P.mdb" << "txtDatabase" << "/data/P.mdb" << "/x.mdb" << "/x.mdb";
        QTest::newRow("DICT_PATH") << "DICT_PATH" << "/d/w.dic" << "txtDictionaryPath" << "/d/w.dic" << "/e.dic" << "/e.dic";
        // Pairs a stored name with the index of its box in txtRDAValue. The indexes do not follow
        // the order of the names: sodium is box 0 and calcium is box 7. Other tests use the bare
        // numbers.
        const char* rda[][2] = {{"RDA_Calcium", "7"}, {"RDA_Copper", "11"}, {"RDA_Iron", "8"}, {"RDA_Mangenese", "12"},
                                {"RDA_Niacin", "15"}, {"RDA_Potassium", "9"}, {"RDA_Riboflavin", "14"}, {"RDA_Sodium", "0"},
                                {"RDA_Thiamin", "13"}, {"RDA_VitaminA", "2"}, {"RDA_VitaminB12", "5"}, {"RDA_VitaminB6", "4"},
                                {"RDA_VitaminC", "6"}, {"RDA_VitaminE", "3"}, {"RDA_Zinc", "10"}};
        for (const auto& r : rda)
            QTest::newRow(r[0]) << r[0] << "1,234" << QString("rda") + r[1] << "1,234" << "7.5" << "7.5";
        QTest::newRow("RDA_Basis") << "RDA_Basis" << "Pregnant Female" << "cboRDABasis" << "Pregnant Female" << "Infants (7 - 12 months)" << "Infants (7 - 12 months)";
        b("REPORT_BACKUP", "chkSaveReportCopy", true);
        QTest::newRow("REPORT_BACKUP_DIRECTORY") << "REPORT_BACKUP_DIRECTORY" << "/r" << "txtReportDefault" << "/r" << "/s" << "/s";
    }
    void roundTrip() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QFETCH(QString, change);
        QFETCH(QString, saved);
        TestEnv env;
        store(key, value);
        {
            // The first window proves two things: the stored value reaches its control, and a save
            // without an edit gives the value back unchanged. The block ends its life, so the next
            // window reads the store anew.
            Dialog w;
            QCOMPARE(state(*w, control), shown);
            QVERIFY(w->LoadSaveSettings(1));
            QCOMPARE(stored(key), value);
        }
        {
            Dialog w;
            // A label has nothing to set, so for the two dates this pass repeats the save and
            // expects the stored day to survive it.
            if (!control.startsWith("lbl")) setState(*w, control, change);
            QVERIFY2(w->LoadSaveSettings(1), qPrintable(env.boxes().isEmpty() ? "" : env.boxes().last().text));
            QCOMPARE(stored(key), saved);
            QVERIFY(env.boxes().isEmpty());
        }
        // Changed here to a third value while another program put the first one back: asked in
        // the words the window shows, never by the stored name; No keeps the other's value.
        const QString third = thirdValue(control, shown, change);
        if (third.isEmpty()) return;
        // This window opens on the value saved above; the store() after it is the other program's
        // change. For INVENTORY_DAYS the window starts from 60, 45 appears in the store, 7 is
        // typed, and No leaves 45.
        Dialog w;
        store(key, value);
        setState(*w, control, third);
        env.answer({vbNo});
        QVERIFY(w->LoadSaveSettings(1));
        QCOMPARE(env.boxes().size(), 1);
        const QString text = env.boxes().first().text;
        QVERIFY2(!text.contains(key) && text.startsWith("The setting \""), qPrintable(text));
        // Takes the label from between the first pair of quotes. Where a box stands in the middle
        // of a sentence the label has " ... " in its place, so "Consider a product empty after ...
        // days" is searched as two pieces, and both must be found in the window.
        for (const QString& words : text.section('"', 1, 1).split(" ... "))
            QVERIFY2(windowShows(*w, words), qPrintable(text));
        QCOMPARE(stored(key), value);
    }

    // The conditional rows: coupon days, default fax store, fax name, the password.
    void conditionalRows() {
        TestEnv env;
        // A name containing "fax" in any case enables the fax controls that this test fills in.
        frmOptions::PrinterNames = [] { return QStringList{"Office FAX"}; };
        env.exec("INSERT INTO Store (Name) VALUES ('Kroger')");
        {
            // The first save has nothing worth storing, as all its texts are unusable or
            // unconfirmed; the second one stores. The block then closes the window so that a new
            // one can show what was kept.
            Dialog w;
            // The days show and are saved whatever the tick, so a value once stored is mended.
            QVERIFY(!w->box("txtCouponExpireDays")->isEnabled());
            QCOMPARE(w->box("txtCouponExpireDays")->text(), QStringLiteral("14"));
            w->box("txtCouponExpireDays")->setText("days");  // no number: left as stored
            w->combo("cboFaxNumber")->setEditText("Kroger");
            w->box("txtFaxName")->setText("<Your Name>");
            QVERIFY(w->LoadSaveSettings(1));
            // With the notification unticked, a text that is not a number is passed over and the
            // save goes through. With the tick set, badBoxes shows that the same box refuses the
            // save.
            QCOMPARE(stored("EXPIRE_DAYS"), QStringLiteral("<none>"));
            w->box("txtCouponExpireDays")->setText("9");
            // The shop is chosen but not ticked as the default, so it is not stored. The fax name
            // still holds its prompt in angle brackets, which does not count as a name.
            QCOMPARE(stored("DEFAULT_FAX"), QStringLiteral("<none>"));
            QCOMPARE(stored("FAX_NAME"), QStringLiteral("<none>"));
            w->check("chkCouponExpirationNotification")->setChecked(true);
            QVERIFY(w->box("txtCouponExpireDays")->isEnabled());
            w->check("chkUseAsDefaultFax")->setChecked(true);
            QVERIFY(w->LoadSaveSettings(1));
            QCOMPARE(stored("EXPIRE_DAYS"), QStringLiteral("9"));
            QCOMPARE(stored("DEFAULT_FAX"), QStringLiteral("Kroger"));
        }
        Dialog w;
        QCOMPARE(w->box("txtCouponExpireDays")->text(), QStringLiteral("9"));
        QCOMPARE(w->combo("cboFaxNumber")->currentText(), QStringLiteral("Kroger"));
        QVERIFY(w->check("chkUseAsDefaultFax")->isChecked());
        frmOptions::PrinterNames = [] { return QStringList{"Laser"}; };
    }

    // Unknown codes: the coupon group keeps its initial choice (Save stores 3); the other
    // groups select nothing and Save leaves the stored code alone.
    void unknownGroupCodes() {
        TestEnv env;
        store("EXPIRE_ACTION", "7");
        store("DB_COMPACT", "9");
        store("UPGRADE_CHK", "0");
        store("DB_BACKUP", "4");
        store("FILE_PLACE", "5");
        store("EXPIRED_MEAL_ACTION", "6");
        Dialog w;
        QVERIFY(w->option("optCouponJustNotify")->isChecked());
        for (const char* o : {"optCompactNeither", "optCompactAtStart", "optCompactAtClose", "optCheckUpgradesNever", "optBackupNever"})
            QVERIFY2(!w->option(o)->isChecked(), o);
        // A group of two buttons goes to its second button when the code is unknown, and the save
        // then stores that choice: 5 becomes 2 for FILE_PLACE, and 6 becomes 2 for
        // EXPIRED_MEAL_ACTION.
        QVERIFY(w->option("optFileAsEmailBody")->isChecked());
        QVERIFY(w->option("optMoveNextWeek")->isChecked());
        // One save for all six settings. DB_COMPACT, UPGRADE_CHK and DB_BACKUP keep codes that no
        // button stands for, since a group without a selection has nothing to write.
        QVERIFY(w->LoadSaveSettings(1));
        QCOMPARE(stored("EXPIRE_ACTION"), QStringLiteral("3"));
        QCOMPARE(stored("DB_COMPACT"), QStringLiteral("9"));
        QCOMPARE(stored("UPGRADE_CHK"), QStringLiteral("0"));
        QCOMPARE(stored("DB_BACKUP"), QStringLiteral("4"));
        QCOMPARE(stored("FILE_PLACE"), QStringLiteral("2"));
        QCOMPARE(stored("EXPIRED_MEAL_ACTION"), QStringLiteral("2"));
    }

    // Stored values that do not convert show the control's default; the dialog opens, and each
    // typed one is told once.
    void badStoredValues() {
        TestEnv env;
        store("TARGET_CALORIES", "lots");
        store("EXPIRE_NOTIFICATION", "maybe");
        // A number, but above 32767, the highest these boxes take, so it is treated like a text
        // and the default 30 appears.
        store("INVENTORY_DAYS", "99999");
        store("ALLOW_EXPLODE", "sometimes");
        // Not in the form year-month-day, so it is shown as "Never". The two dates are missing
        // from the message checked below, which names four settings out of the six seeded.
        store("DB_LASTCOMPACT", "091503");
        store("LAST_BACKUP", "yesterday");
        Dialog w;
        QCOMPARE(w->box("txtTotalMealCalories")->text(), QStringLiteral("2000"));
        QVERIFY(!w->check("chkCouponExpirationNotification")->isChecked());
        QCOMPARE(w->box("txtInventoryRemoval")->text(), QStringLiteral("30"));
        QVERIFY(w->option("optExpandForm")->isChecked());
        QCOMPARE(w->label("lblLastCompaction")->text(), QStringLiteral("Never"));
        QCOMPARE(w->label("lblLastBackup")->text(), QStringLiteral("Never"));
        // All in one box, each on its own line.
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Settings Not Valid"));
        QStringList told;
        // The first two lines of the box are an introduction and are skipped; each later line
        // starts with the name of a setting, and the part up to the first blank is kept.
        for (const QString& line : env.boxes()[0].text.split(QLatin1Char('\n')).mid(2))
            told << line.section(QLatin1Char(' '), 0, 0);
        told.sort();
        QCOMPARE(told, (QStringList{"ALLOW_EXPLODE", "EXPIRE_NOTIFICATION", "INVENTORY_DAYS", "TARGET_CALORIES"}));
    }

    void fileRoundTrip() {
        TestEnv env;
        // Covers the forms a line may take: name and address, an address alone, a blank line, and
        // a quoted name with a comma in it. The last line ends in a bare line feed. Three entries
        // result, as the blank line is dropped and the lone address gets an empty name.
        writeFile(modOptions::AddressBookPath(), "Ann,a@x\r\nlone@x\r\n\r\n\"Smith, Bo\",b@x\n");
        writeFile(modOptions::TrivialItemsPath(), "water\r\n\r\nice\r\n");
        Dialog w;
        QCOMPARE(w->lvAddresses->ListItems().Count(), 3);
        QCOMPARE(w->lvAddresses->ListItems().Item(2)->SubItems(1), QStringLiteral("lone@x"));
        QCOMPARE(w->lvAddresses->ListItems().Item(3)->Text(), QStringLiteral("Smith, Bo"));
        QCOMPARE(w->lvTrivialItems->ListItems().Count(), 2);
        QCOMPARE(w->lvTrivialItems->ListItems().Item(1)->SmallIcon().toString(), QStringLiteral("Trivial"));
        w->box("txtTrivialItem")->setText("salt");
        w->button("cmdAddTrivialItem")->click();
        // The same word a second time is accepted, and the file below holds it twice. A list
        // edited in one window is not cleared of duplicates.
        w->box("txtTrivialItem")->setText("salt");
        w->button("cmdAddTrivialItem")->click();
        QVERIFY(!w->button("cmdAddTrivialItem")->isEnabled());
        w->box("txtMailName")->setText("Cy \"C\"");
        // Both parts are needed: a name alone leaves the button off until an address is typed.
        QVERIFY(!w->button("cmdAddEmail")->isEnabled());
        w->box("txtMailAddress")->setText("c@x");
        QVERIFY(w->button("cmdAddEmail")->isEnabled());
        w->button("cmdAddEmail")->click();
        QCOMPARE(w->box("txtMailName")->text(), QStringLiteral("<Enter Name>"));
        QVERIFY(!w->button("cmdAddEmail")->isEnabled());
        w->cmdApply->click();
        // The book is written out in one form: each line ends in CR LF, the lone address gains a
        // leading comma for its empty name, and quotes inside a name are doubled within an
        // enclosing pair.
        QCOMPARE(fileBytes(modOptions::AddressBookPath()),
                 QByteArray("Ann,a@x\r\n,lone@x\r\n\"Smith, Bo\",b@x\r\n\"Cy \"\"C\"\"\",c@x\r\n"));
        QCOMPARE(fileBytes(modOptions::TrivialItemsPath()), QByteArray("water\r\nice\r\nsalt\r\nsalt\r\n"));
        // The list's present order is written: the first header click sorts descending.
        emit w->lvAddresses->ColumnClick(0);
        w->cmdApply->click();
        // Descending by name puts the empty name last. The order on the screen becomes the order
        // in the file.
        QCOMPARE(fileBytes(modOptions::AddressBookPath()),
                 QByteArray("\"Smith, Bo\",b@x\r\n\"Cy \"\"C\"\"\",c@x\r\nAnn,a@x\r\n,lone@x\r\n"));
    }

    // Another program inside its save of the trivial items when Options saves: the user is told
    // which file another program is changing, the window keeps its list and stays open, and the
    // next save, once that program is done, keeps both.
    void listFileChangedByAnotherProgram() {
        TestEnv env;
        // The save below meets a locked file and would wait the full default time before giving
        // up; 50 ms keeps the test short. cleanup restores the default.
        FileLock::SetDefaultWait(50);
        const QString path = modOptions::TrivialItemsPath();
        writeFile(path, "water\r\n");
        Dialog w;
        // Starts a process that stops in the middle of its own save of this file, with "ice" to
        // add. holding() must be true before the dialog saves, or there would be no collision to
        // test.
        LockOwner owner(path, "ice");
        QVERIFY(owner.holding());
        w->box("txtTrivialItem")->setText("salt");
        w->button("cmdAddTrivialItem")->click();
        QVERIFY(!w->LoadSaveSettings(1));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text,
                 "The trivial items could not be written to " + QDir::toNativeSeparators(path) +
                     " (The file TrivialItem.lis is being changed by another program; try again in a moment).");
        QCOMPARE(fileBytes(path), QByteArray("water\r\n"));
        // The refused save leaves the window's list as it was, water and salt, so the user's
        // addition is not lost.
        QCOMPARE(w->lvTrivialItems->ListItems().Count(), 2);
        // Lets the other process complete its write. The file then holds water and ice, and the
        // next save adds salt to that and does not put its own two items in their place.
        QVERIFY2(owner.finish(), owner.errors().constData());
        QVERIFY(w->LoadSaveSettings(1));
        QCOMPARE(fileBytes(path), QByteArray("water\r\nice\r\nsalt\r\n"));
        // Still the one box from the first attempt: the second save had nothing to report.
        QCOMPARE(env.boxes().size(), 1);
    }

    // A trivial item is a name: "Other " is the item "Other"; blanks, a tab or a non-breaking
    // space alone are none (Add stays off).
    void trivialItemTyped() {
        TestEnv env;
        Dialog w;
        for (const QString& blank : {QStringLiteral(" "), QStringLiteral("\t"), QString(QChar(0x00A0))}) {
            w->box("txtTrivialItem")->setText(blank);
            QVERIFY(!w->button("cmdAddTrivialItem")->isEnabled());
        }
        // The blank at the end is removed when the item is added, so the list and the file hold
        // the bare name.
        w->box("txtTrivialItem")->setText("Other ");
        w->button("cmdAddTrivialItem")->click();
        QCOMPARE(w->lvTrivialItems->ListItems().Count(), 1);
        QCOMPARE(w->lvTrivialItems->ListItems().Item(1)->Text(), QStringLiteral("Other"));
        w->cmdApply->click();
        QCOMPARE(fileBytes(modOptions::TrivialItemsPath()), QByteArray("Other\r\n"));
    }

    // Options open while another window or another larderly adds the trivial item Pepper and
    // makes Party the current list: a save here adds Water to the items as they are now and
    // leaves the current list alone, with no word.
    void changesMadeElsewhereStay_data() {
        QTest::addColumn<QString>("who");
        QTest::newRow("another window") << "window";
        QTest::newRow("another larderly") << "larderly";
    }
    void changesMadeElsewhereStay() {
        QFETCH(QString, who);
        TestEnv env;
        // The window opens knowing Salt alone. That starting list is what its later save is
        // measured against.
        writeFile(modOptions::TrivialItemsPath(), "Salt\r\n");
        store("CURRENT_SHOP_LIST", "Weekly");
        Dialog w;
        QCOMPARE(w->combo("cboDefaultName")->currentText(), QStringLiteral("Weekly"));
        if (who == "window") {
            // The nutrition window's "Add As Trivial" and the list editor's current list.
            QCOMPARE(modOptions::AddTrivialItem("Pepper"), QString());
            // Writes the setting through the program's own registry object, in the same process;
            // the other row does this from a second process.
            modGlobals::Registry().CurrentShoppingList("Party");
        } else {
            QProcess other;
            // The child must be finished and its exit code good before the window here saves, or
            // the expected merge would depend on timing.
            other.start(QCoreApplication::applicationFilePath(), {"-child", "otherOptions", env.folder()});
            QVERIFY(other.waitForFinished(60000));
            QVERIFY2(other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0,
                     other.readAllStandardError().constData());
        }
        // The file has moved on while the open window still lists Salt alone.
        QCOMPARE(trivialItems(), (QStringList{"Pepper", "Salt"}));
        w->box("txtTrivialItem")->setText("Water");
        w->button("cmdAddTrivialItem")->click();
        w->cmdApply->click();
        // From opening to Apply the window gained Water and lost nothing, so that one difference
        // is applied to Pepper and Salt. Writing the window's own list would have dropped Pepper.
        QCOMPARE(trivialItems(), (QStringList{"Pepper", "Salt", "Water"}));
        // The combo was not touched here, so its old text Weekly is no change and the other side's
        // Party stays.
        QCOMPARE(stored("CURRENT_SHOP_LIST"), QStringLiteral("Party"));
        // Water added elsewhere too is held once; a removal here goes, an addition elsewhere stays.
        QCOMPARE(modOptions::AddTrivialItem("Water"), QString());
        // The first list is how things stood, the second how they should be: Salt is removed, Ice
        // is added, and Water, in both, is left alone. Pepper is in neither list and stays. An
        // empty string in return means success.
        QCOMPARE(modOptions::SaveTrivialItemChanges({"Salt", "Water"}, {"Water", "Ice"}), QString());
        QCOMPARE(trivialItems(), (QStringList{"Ice", "Pepper", "Water"}));
        QVERIFY(env.boxes().isEmpty());
    }

    // A setting changed here and, meanwhile, elsewhere: asked before anything is written; Yes
    // writes the window's value, No keeps the stored one (and a later save here leaves it).
    // Changed in one place only, or to the same value in both, nothing is asked.
    void settingChangedInBothPlaces_data() {
        // saved is what must be stored after Apply, and asked is the number of questions expected,
        // 0 or 1.
        QTest::addColumn<QString>("elsewhere");  // "" : not changed elsewhere
        QTest::addColumn<QString>("here");       // "" : not changed here
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("asked");
        QTest::newRow("both, Yes") << "smtp.other" << "smtp.mine" << int(vbYes) << "smtp.mine" << 1;
        QTest::newRow("both, No") << "smtp.other" << "smtp.mine" << int(vbNo) << "smtp.other" << 1;
        QTest::newRow("both, the same") << "smtp.same" << "smtp.same" << int(vbYes) << "smtp.same" << 0;
        QTest::newRow("elsewhere only") << "smtp.other" << "" << int(vbYes) << "smtp.other" << 0;
        QTest::newRow("here only") << "" << "smtp.mine" << int(vbYes) << "smtp.mine" << 0;
    }
    void settingChangedInBothPlaces() {
        QFETCH(QString, elsewhere);
        QFETCH(QString, here);
        QFETCH(int, answer);
        QFETCH(QString, saved);
        QFETCH(int, asked);
        TestEnv env;
        store("MAIL_SERVER", "mail.example.org");
        Dialog w;
        // Stored after the window has opened, so the window still remembers the seeded server.
        // Done earlier, it would be the starting value and no conflict could arise.
        if (!elsewhere.isEmpty()) store("MAIL_SERVER", elsewhere);
        if (!here.isEmpty()) w->box("txtMailServer")->setText(here);
        env.answer({answer});
        w->cmdApply->click();
        QCOMPARE(stored("MAIL_SERVER"), saved);
        QCOMPARE(env.boxes().size(), asked);
        if (asked) {
            QCOMPARE(env.boxes().first().title, QStringLiteral("Setting Changed"));
            QVERIFY2(env.boxes().first().text.contains("\"" + elsewhere + "\"") &&
                         env.boxes().first().text.contains("\"" + here + "\""),
                     qPrintable(env.boxes().first().text));
        }
        // Saved again with nothing changed since: nothing more is written or asked.
        w->cmdApply->click();
        // In the row answered No the window had asked for a value that was not written. This
        // second Apply must neither write it after all nor ask again, so a No is remembered.
        QCOMPARE(stored("MAIL_SERVER"), saved);
        QCOMPARE(env.boxes().size(), asked);
    }

    void applyThenCancel() {
        TestEnv env;
        Dialog w;
        w->check("chkLowerCostItems")->setChecked(false);
        w->cmdApply->click();
        // Apply saves and leaves the window open, unlike Save and Cancel. What is edited from here
        // on is dropped by the Cancel below.
        QVERIFY(w->isVisible());
        QCOMPARE(stored("CHECK_LOWCOST"), QStringLiteral("False"));
        w->check("chkLowerCostItems")->setChecked(true);
        w->box("txtMailServer")->setText("changed");
        w->cmdCancel->click();
        // Checks the pointer inside the guard, since the dialog deletes itself once the event loop
        // runs.
        QTRY_VERIFY(w.w.isNull());
        QCOMPARE(stored("CHECK_LOWCOST"), QStringLiteral("False"));
        // Never stored, and not written by the Apply that changed another setting.
        QCOMPARE(stored("MAIL_SERVER"), QStringLiteral("<none>"));
    }

    // A bad number box: its message, the focus in it, nothing written.
    void badBoxes_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // 32767 is the highest number accepted. 40000 is a number out of range and gets the text
        // that names the range, while "many" is no number at all and gets a different one.
        QTest::newRow("calories too large") << "txtTotalMealCalories" << "40000"
                                            << "Total Calories must be a whole number from 0 to 32767, please re-enter." << "Notice";
        QTest::newRow("calories negative") << "txtTotalMealCalories" << "-5"
                                           << "Total Calories must be a whole number from 0 to 32767, please re-enter." << "Notice";
        QTest::newRow("calories text") << "txtTotalMealCalories" << "many"
                                       << "Total Calories must be a numeric value, please re-enter." << "Notice";
        QTest::newRow("coupon days too large") << "txtCouponExpireDays" << "99999"
                                               << "Expiration Days must be a whole number from 0 to 32767." << "Numeric Required";
        QTest::newRow("coupon days text") << "txtCouponExpireDays" << "ten"
                                          << "Expiration Days must be a numeric value." << "Numeric Required";
        QTest::newRow("inventory days text") << "txtInventoryRemoval" << "x"
                                             << "The days before a product counts as empty must be a numeric value." << "Numeric Required";
        QTest::newRow("months") << "txtCostHistoryMonths" << "-1"
                                << "The months of cost history must be a whole number from 0 to 32767." << "Numeric Required";
        QTest::newRow("rate") << "txtExplosionRate" << "fast" << "The explosion rate must be a numeric value." << "Numeric Required";
        // "rda7" is an index and not a control name; badBoxes takes it apart the way setState
        // does.
        QTest::newRow("daily value") << "rda7" << "" << "This must be a numeric value. Please correct." << "Notice";
    }
    void badBoxes() {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, title);
        TestEnv env;
        Dialog w;
        // With the tick set, the coupon days are checked by the save. They get a good 5 first, so
        // in the other rows the box under test is the only bad one.
        w->check("chkCouponExpirationNotification")->setChecked(true);
        w->box("txtCouponExpireDays")->setText("5");
        QLineEdit* edit = boxName.startsWith("rda") ? w->txtRDAValue.at(boxName.mid(3).toInt()) : w->box(boxName);
        edit->setText(text);
        w->cmdSave->click();
        QVERIFY(w->isVisible());
        // The tick and the 5 were changes worth saving, yet nothing is stored: all boxes are
        // checked before the first write, so a refused save leaves no half of itself behind.
        QVERIFY(storedKeys().isEmpty());
        QVERIFY(!QFile::exists(modOptions::AddressBookPath()));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, message);
        QCOMPARE(env.boxes().first().title, title);
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(edit));
        // The bad box may be on a page that is not in front. The save must bring that page
        // forward, or the focus would sit in a box nobody can see.
        QVERIFY(w->ssOptions->currentWidget()->isAncestorOf(edit));
    }

    // The checks on leaving a box keep the focus; Cancel and the tree leave without them.
    void leaveChecksAndNoTrap() {
        TestEnv env;
        Dialog w;
        // Checks on leaving a box hang on focus changes, and those need an active window. Without
        // the wait the click below might move no focus at all.
        QApplication::setActiveWindow(w.w);
        QVERIFY(QTest::qWaitForWindowActive(w.w));
        w->tvOptionList_NodeClick(w->tvOptionList->Nodes().Item("RV"));
        // This preset leaves box 0, the sodium value, empty, which gives a box that cannot be left
        // without a complaint.
        w->combo("cboRDABasis")->setCurrentIndex(3);  // "Pregnant Female"
        w->button("cmdResetRDADefaults")->click();
        QCOMPARE(w->txtRDAValue.at(0)->text(), QString());
        QLineEdit* sodium = w->txtRDAValue.at(0);
        sodium->setFocus();
        // A click in another box takes the focus from sodium, and that runs its check. One message
        // must appear and the focus must come back; a second box would mean that the return set
        // off the check again.
        QTest::mouseClick(w->txtRDAValue.at(2), Qt::LeftButton);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QStringLiteral("This must be a numeric value. Please correct."));
        QCOMPARE(env.boxes().first().style, int(vbCritical));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sodium));
        // The tree and Cancel run no check.
        QTest::mouseClick(w->tvOptionList->viewport(), Qt::LeftButton, {},
                          w->tvOptionList->visualItemRect(w->tvOptionList->Nodes().Item("General")).center());
        // The count is still 1, so leaving for the tree ran no check. The same is asked after
        // Cancel, since a user with a bad value must be able to get out.
        QCOMPARE(env.boxes().size(), 1);
        sodium->setFocus();
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        QTRY_VERIFY(w.w.isNull());
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(storedKeys().isEmpty());
    }

    void leaveChecks_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        // passes is the result of the check, and after is the text left in the box. A negative
        // number of days is corrected to 1 without a message. Wrong text is wiped from the coupon
        // days but kept in the calories and daily value boxes.
        QTest::newRow("coupon days -3") << "txtCouponExpireDays" << "-3" << true << "1" << "";
        QTest::newRow("coupon days 0") << "txtCouponExpireDays" << "0" << true << "0" << "";
        QTest::newRow("coupon days empty") << "txtCouponExpireDays" << "" << false << "" << "Expiration Days must be a numeric value.";
        QTest::newRow("coupon days text emptied") << "txtCouponExpireDays" << "ab" << false << "" << "Expiration Days must be a numeric value.";
        QTest::newRow("calories empty") << "txtTotalMealCalories" << "" << false << "" << "Total Calories must be a numeric value, please re-enter.";
        QTest::newRow("calories text kept") << "txtTotalMealCalories" << "ab" << false << "ab" << "Total Calories must be a numeric value, please re-enter.";
        QTest::newRow("daily value 1,000") << "rda0" << "1,000" << true << "1,000" << "";
        QTest::newRow("daily value 2.4") << "rda0" << "2.4" << true << "2.4" << "";
        QTest::newRow("daily value letters") << "rda0" << "abc" << false << "abc" << "This must be a numeric value. Please correct.";
    }
    void leaveChecks() {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(bool, passes);
        QFETCH(QString, after);
        QFETCH(QString, message);
        TestEnv env;
        Dialog w;
        w->check("chkCouponExpirationNotification")->setChecked(true);
        QLineEdit* edit = boxName.startsWith("rda") ? w->txtRDAValue.at(boxName.mid(3).toInt()) : w->box(boxName);
        edit->setText(text);
        // Calls the check itself, without moving the focus, so the result can be compared
        // directly. The box's name picks the method, and for a daily value the number after "rda"
        // is its argument.
        const bool ok = boxName == "txtCouponExpireDays" ? w->CheckCouponDays()
                        : boxName == "txtTotalMealCalories" ? w->CheckCalories() : w->CheckRdaValue(boxName.mid(3).toInt());
        QCOMPARE(ok, passes);
        QCOMPARE(edit->text(), after);
        QCOMPARE(env.boxes().size(), passes ? 0 : 1);
        if (!passes) QCOMPARE(env.boxes().first().text, message);
    }

    void presetsInTheWindow() {
        TestEnv env;
        Dialog w;
        // A value typed into a box that the preset does not cover; it must still be there after
        // the reset.
        w->txtRDAValue.at(17)->setText("400");
        w->combo("cboRDABasis")->setCurrentIndex(1);
        w->button("cmdResetRDADefaults")->click();
        // The preset puts 15 into box 8, the iron value, and 800 into box 2, vitamin A. A reset
        // fills boxes and stores nothing, so after the Cancel below RDA_Iron is still not stored.
        QCOMPARE(w->txtRDAValue.at(8)->text(), QStringLiteral("15"));
        QCOMPARE(w->txtRDAValue.at(2)->text(), QStringLiteral("800"));
        QCOMPARE(w->txtRDAValue.at(1)->text(), QString());
        QCOMPARE(w->txtRDAValue.at(17)->text(), QStringLiteral("400"));
        w->cmdCancel->click();
        QCOMPARE(stored("RDA_Iron"), QStringLiteral("<none>"));
    }

    void backupRefusedAndDone() {
        TestEnv env;
        Dialog w;
        // The live database, named through "..": refused.
        FileDialogService::scriptAnswers({env.folder() + "/sub/../Pantrova.mdb"});
        // The folder has to exist for the path through "sub/.." to lead to the live database file.
        // The comparison must therefore be between the files meant, as the two paths differ as
        // text.
        QDir(env.folder()).mkdir("sub");
        w->button("cmdBackupNow")->click();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QStringLiteral("You cannot  Backup the database over the original file!"));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Error"));
        QCOMPARE(env.boxes().first().style, int(vbExclamation));
        // A refused backup must not count as one: neither the stored day nor the label moves.
        QCOMPARE(stored("LAST_BACKUP"), QStringLiteral("<none>"));
        QCOMPARE(w->label("lblLastBackup")->text(), QStringLiteral("Never"));
        QCOMPARE(FileDialogService::log().first().title, QStringLiteral("Select Backup Location"));
        // A cancelled dialog does nothing.
        FileDialogService::scriptAnswers({""});
        w->button("cmdBackupNow")->click();
        // Still one box: an empty file name means that the dialog was cancelled, which is not an
        // error.
        QCOMPARE(env.boxes().size(), 1);
        // A copy elsewhere: written, the day stored in ISO and shown.
        const QString target = env.folder() + "/Larderly.bak";
        FileDialogService::scriptAnswers({target});
        w->button("cmdBackupNow")->click();
        QVERIFY(QFile::exists(target));
        QCOMPARE(stored("LAST_BACKUP"), vb::IsoDate(QDate::currentDate()));
        QCOMPARE(w->label("lblLastBackup")->text(), modOptions::LongDate(QDate::currentDate()));
        // Save keeps the day as the command stored it; compaction stores its day in ISO too.
        w->button("cmdCompactNew")->click();
        // Compaction stores its day at once, without a save. The save that follows must not write
        // the window's older idea of either day over it.
        QCOMPARE(stored("DB_LASTCOMPACT"), vb::IsoDate(QDate::currentDate()));
        QVERIFY(w->LoadSaveSettings(1));
        QCOMPARE(stored("LAST_BACKUP"), vb::IsoDate(QDate::currentDate()));
        QCOMPARE(stored("DB_LASTCOMPACT"), vb::IsoDate(QDate::currentDate()));
    }

    void purgeQuestionUsesStoredMonths_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Yes") << int(vbYes);
    }
    void purgeQuestionUsesStoredMonths() {
        QFETCH(int, answer);
        TestEnv env;
        // Three months are stored while 12 is typed below. The two history rows are five months
        // and one month old, so a limit of three months removes one of them and a limit of 12
        // would remove none.
        store("HISTORY_MONTHS", "3");
        env.exec("INSERT INTO SpendHistory (ItemID, ItemListDate) VALUES (1, '" +
                 vb::IsoDate(QDate::currentDate().addMonths(-5)) + " 00:00:00'), (1, '" +
                 vb::IsoDate(QDate::currentDate().addMonths(-1)) + " 00:00:00')");
        Dialog w;
        w->box("txtCostHistoryMonths")->setText("12");  // typed, not applied
        env.answer({answer});
        w->button("cmdPurgeCostHistory")->click();
        QCOMPARE(env.boxes().first().text, "This will delete all of the Item Cost History before " +
                                               vb::ShortDate(QDate::currentDate().addMonths(-3)) +
                                               ", Do you want to continue?");
        QCOMPARE(env.boxes().first().title, QStringLiteral("Confirm"));
        // The second button, No, is the default, so a stray Enter key deletes nothing.
        QCOMPARE(env.boxes().first().style, vbYesNo + vbQuestion + vbDefaultButton2);
        // The button goes off after either answer, not just after a purge.
        QVERIFY(!w->button("cmdPurgeCostHistory")->isEnabled());
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM SpendHistory").toInt(), answer == vbYes ? 1 : 2);
    }

    void dependencies_data() {
        QTest::addColumn<QString>("governor");
        // The names of controls that must be enabled while the governor is on and disabled while
        // it is off. Labels and step buttons are included, so the whole row follows.
        QTest::addColumn<QStringList>("dependents");
        QTest::newRow("alternatives") << "chkRecipeAlternatives"
                                      << QStringList{"chkLowerCalorie", "chkLowerCholestrol", "chkLowerFat", "chkLowerSodium",
                                                     "chkHigherCalcium", "chkHigherIron", "chkHigherVitaminC"};
        QTest::newRow("product empty") << "chkConsiderProductEmpty" << QStringList{"txtInventoryRemoval", "udProductDays"};
        QTest::newRow("consolidate") << "chkConsolidateLikeItems"
                                     << QStringList{"optConvertUSToMetric", "optConvertMetricToUS", "chkConversionPrompt"};
        QTest::newRow("coupon notification") << "chkCouponExpirationNotification"
                                             << QStringList{"Label12", "txtCouponExpireDays", "Label13", "UpDown2"};
        QTest::newRow("report copy") << "chkSaveReportCopy" << QStringList{"txtReportDefault", "cmdGetReportDefaultDirectory"};
        QTest::newRow("cost history") << "chkRemoveCostHistory" << QStringList{"txtCostHistoryMonths", "udCostHistory"};
        // Two names with a slash are a pair of option buttons: selecting the first turns the
        // dependents on, selecting the second turns them off.
        QTest::newRow("effects") << "optExpandForm/optDisplayForm" << QStringList{"Label10", "txtExplosionRate", "UpDown1", "Label11"};
        QTest::newRow("message export") << "optAlwaysToExportPath/optPromptForMessageExportPath"
                                        << QStringList{"txtMessageExportPath", "cmdGetMessageExportPath"};
    }
    void dependencies() {
        QFETCH(QString, governor);
        QFETCH(QStringList, dependents);
        TestEnv env;
        Dialog w;
        // An option button cannot be switched off directly, so "off" means selecting its partner:
        // section 0 of the governor is the "on" button and section 1 the "off" button.
        auto turn = [&](bool on) {
            if (governor.contains('/')) w->option(governor.section('/', on ? 0 : 1, on ? 0 : 1))->setChecked(true);
            else w->check(governor)->setChecked(on);
        };
        // Two controls that no row lists as dependents. They must stay enabled, which catches a
        // governor that disables too much.
        auto others = [&] { return w->check("chkAutoCompleteCombos")->isEnabled() && w->option("optExpandForm")->isEnabled(); };
        // On, off and on again, so that both directions are tested whatever the state was at
        // opening.
        for (bool on : {true, false, true}) {
            turn(on);
            for (const QString& d : dependents) {
                QWidget* c = w->control<QWidget>(d);
                QVERIFY2(c, qPrintable(d));
                QVERIFY2(c->isEnabled() == on, qPrintable(d));
            }
            QVERIFY(others());
        }
        // Extra for the export pair: choosing to be prompted also wipes the typed path, and does
        // not just disable its box.
        if (governor.startsWith("optAlways")) {
            w->box("txtMessageExportPath")->setText("/x");
            w->option("optPromptForMessageExportPath")->setChecked(true);
            QCOMPARE(w->box("txtMessageExportPath")->text(), QString());
        }
    }

    void upDownSteps() {
        TestEnv env;
        Dialog w;
        QWidget* days = w->control<QWidget>("udProductDays");
        // 90 is the upper end and 0 the lower; a step beyond either leaves the number as it is. A
        // text that is no number counts as 0, so one step up from "x" gives 1.
        w->box("txtInventoryRemoval")->setText("90");
        days->findChild<QToolButton*>("Up")->click();
        QCOMPARE(w->box("txtInventoryRemoval")->text(), QStringLiteral("90"));
        w->box("txtInventoryRemoval")->setText("0");
        days->findChild<QToolButton*>("Down")->click();
        QCOMPARE(w->box("txtInventoryRemoval")->text(), QStringLiteral("0"));
        w->box("txtInventoryRemoval")->setText("x");
        days->findChild<QToolButton*>("Up")->click();
        QCOMPARE(w->box("txtInventoryRemoval")->text(), QStringLiteral("1"));
    }

    void faxControls_data() {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no fax printer") << QStringList{"Laser"} << false;
        QTest::newRow("fax printer") << QStringList{"Laser", "hp-fax"} << true;
    }
    void faxControls() {
        QFETCH(QStringList, printers);
        QFETCH(bool, enabled);
        TestEnv env;
        // Two of the three names differ only in case and appear once in the list, which is why two
        // entries are expected.
        env.exec("INSERT INTO Store (Name) VALUES ('Kroger'), ('kroger'), ('Aldi')");
        // The list is captured by copy, because the function is kept in a static member and must
        // not refer to a local variable of this test.
        frmOptions::PrinterNames = [printers] { return printers; };
        Dialog w;
        for (const char* c : {"txtFaxName", "cboFaxNumber", "cmdAddFax", "chkUseAsDefaultFax", "cboDefaultFaxDevice"})
            QCOMPARE(w->control<QWidget>(c)->isEnabled(), enabled);
        QCOMPARE(w->combo("cboFaxNumber")->count(), enabled ? 2 : 0);
        QCOMPARE(w->combo("cboFaxNumber")->currentText(), QStringLiteral("<Select Store>"));
        if (enabled) {
            w->box("txtFaxName")->setText("Ann");
            // The prompt text is not a shop. The check refuses it, clears the fax name and
            // disables the default tick. A valid shop makes the tick available again, which the
            // lines below confirm.
            QVERIFY(!w->CheckFaxStore());
            QCOMPARE(env.boxes().first().text, QStringLiteral("<Select Store> is not a valid Store."));
            QCOMPARE(w->box("txtFaxName")->text(), QString());
            QVERIFY(!w->check("chkUseAsDefaultFax")->isEnabled());
            w->combo("cboFaxNumber")->setEditText("Aldi");
            QVERIFY(w->CheckFaxStore());
            QVERIFY(w->check("chkUseAsDefaultFax")->isEnabled());
            QVERIFY(w->button("cmdAddFax")->isEnabled());
        }
        frmOptions::PrinterNames = [] { return QStringList{"Laser"}; };
    }

    // "Add Fax Number" opens on the chosen store; the number reaches the store and the default
    // check is cleared.
    void addFaxNumber() {
        TestEnv env;
        // The other column is given a value so that the test can see that storing the fax number
        // leaves the rest of the row alone.
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Aldi', 7)");
        frmOptions::PrinterNames = [] { return QStringList{"Laser", "hp-fax"}; };
        Dialog w;
        w->combo("cboFaxNumber")->setEditText("Aldi");
        QVERIFY(w->CheckFaxStore());
        w->check("chkUseAsDefaultFax")->setChecked(true);
        QString preset;
        bool opened = false;
        // The click below does not return until the modal dialog closes, so the dialog has to be
        // worked from a timer set beforehand, which fires in the dialog's own event loop. The
        // captured locals are still alive then, because the click is waiting.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmNewFaxNumber*>(QApplication::activeModalWidget());
            if (!dialog) return;
            opened = true;
            preset = dialog->cboStoreName->currentText();
            dialog->txtFaxNumber->setText("5551234567");
            dialog->cmdOK->setEnabled(true);
            dialog->cmdOK_Click();
        });
        w->button("cmdAddFax")->click();
        frmOptions::PrinterNames = [] { return QStringList{"Laser"}; };
        // If the timer found some other window, or none, it did nothing, and this line reports it
        // before the later checks can mislead.
        QVERIFY(opened);
        QCOMPARE(preset, QStringLiteral("Aldi"));
        QCOMPARE(env.cn().Scalar("SELECT FaxNumber FROM Store WHERE Name = 'Aldi'").toString(),
                 QStringLiteral("5551234567"));
        QCOMPARE(env.cn().Scalar("SELECT isles FROM Store WHERE Name = 'Aldi'").toInt(), 7);
        QVERIFY(!w->check("chkUseAsDefaultFax")->isChecked());
        QVERIFY(env.boxes().isEmpty());
    }

    void dictionary_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("appended") << true;
        QTest::newRow("missing file") << false;
    }
    void dictionary() {
        QFETCH(bool, exists);
        TestEnv env;
        const QString dic = env.folder() + "/words.dic";
        // In the second row the path is stored but no file is made. Adding a word must not create
        // one.
        if (exists) writeFile(dic, "apple\r\n");
        store("DICT_PATH", dic);
        Dialog w;
        QVERIFY(!w->button("cmdAddToDictionary")->isEnabled());
        // Blanks alone are no word.
        w->box("txtNewDictionaryWord")->setText(QStringLiteral("\t") + QChar(0x00A0));
        QVERIFY(!w->button("cmdAddToDictionary")->isEnabled());
        w->box("txtNewDictionaryWord")->setText(" kale ");
        QVERIFY(w->button("cmdAddToDictionary")->isEnabled());
        w->button("cmdAddToDictionary")->click();
        if (exists) {
            // A word is stored as a name is: without the blanks at its ends.
            QCOMPARE(fileBytes(dic), QByteArray("apple\r\nkale\r\n"));
            QCOMPARE(w->box("txtNewDictionaryWord")->text(), QString());
            QVERIFY(env.boxes().isEmpty());
        } else {
            QVERIFY(!QFile::exists(dic));
            // The word remains exactly as typed, blanks included, so it can be added again once
            // the file is there.
            QCOMPARE(w->box("txtNewDictionaryWord")->text(), QStringLiteral(" kale "));
            QCOMPARE(env.boxes().first().text, QStringLiteral("The specified Dictionary file is either missing, currupt or in use."));
            QCOMPARE(env.boxes().first().title, QStringLiteral("Notice"));
        }
    }

    // A word the disk cannot take, whole or in part: the dictionary stays byte for byte, the
    // window's own message tells it, and the word stays in its box to be added again.
    void dictionaryOnFullDisk_data() { addFullDiskRows(12); }
    void dictionaryOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        const QString dic = env.folder() + "/dictionary/words.dic";
        store("DICT_PATH", dic);
        // Creates the older dictionary and keeps what is needed to tell later whether it was
        // changed. The finished file would be 7 + 6 = 13 bytes long, for apple and kale with their
        // line ends.
        const OlderFile older(dic, "apple\r\n");
        Dialog w;
        w->box("txtNewDictionaryWord")->setText("kale");
        {
            // The limit lasts for this block alone. It covers the click and is lifted before the
            // checks read files or anything else is written.
            FileSizeLimit disk(room);
            w->button("cmdAddToDictionary")->click();
        }
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        QCOMPARE(w->box("txtNewDictionaryWord")->text(), QStringLiteral("kale"));
        QCOMPARE(env.boxes().size(), 1);
        // A limit on the file size stands in for a full disk, so the reason in the message is the
        // system's text for EFBIG.
        QCOMPARE(env.boxes().first().text, "The word could not be added to the dictionary " + QDir::toNativeSeparators(dic) +
                                               " (" + toldWriteError(EFBIG) + ").");
        QCOMPARE(env.boxes().first().title, QStringLiteral("Notice"));
    }

    // The address book and the trivial items on a disk that cannot take them: each file stays
    // as it was, and each box says which file and why.
    void listFilesOnFullDisk_data() { addFullDiskRows(10); }
    void listFilesOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        // Both in the folder before either is looked at.
        writeFile(modOptions::AddressBookPath(), "Ann Lee,ann@example.org\r\n");
        writeFile(modOptions::TrivialItemsPath(), "water\r\nice\r\n");
        // Both files must already exist here, so that each OlderFile is taken with the other in
        // place.
        const OlderFile book(modOptions::AddressBookPath(), "Ann Lee,ann@example.org\r\n");
        const OlderFile items(modOptions::TrivialItemsPath(), "water\r\nice\r\n");
        Dialog w;
        w->box("txtTrivialItem")->setText("salt");
        w->button("cmdAddTrivialItem")->click();
        w->box("txtMailName")->setText("Bob");
        w->box("txtMailAddress")->setText("bob@example.org");
        w->button("cmdAddEmail")->click();
        {
            // With the added entries the address book needs 46 bytes and the trivial items 18.
            // Both writes are tried in one Apply: the failure of the first must not keep the
            // second from being attempted and reported.
            FileSizeLimit disk(room);
            w->cmdApply->click();
        }
        QVERIFY2(book.damage().isEmpty(), qPrintable(book.damage()));
        QVERIFY2(items.damage().isEmpty(), qPrintable(items.damage()));
        const QString why = " (" + toldWriteError(EFBIG) + ").";
        QStringList told;
        // Picks out the boxes about the two list files, so that a box with another subject would
        // not disturb the comparison.
        for (const MessageBoxRecord& box : env.boxes())
            if (box.text.startsWith("The address book") || box.text.startsWith("The trivial items")) told << box.text;
        QCOMPARE(told, (QStringList{"The address book could not be written to " +
                                        QDir::toNativeSeparators(modOptions::AddressBookPath()) + why,
                                    "The trivial items could not be written to " +
                                        QDir::toNativeSeparators(modOptions::TrivialItemsPath()) + why}));
        // With room again, the next save writes both.
        env.clearBoxes();
        // The limit is gone, and both additions are still pending in the window although the last
        // Apply tried them. A failed write must not be remembered as saved.
        w->cmdApply->click();
        QCOMPARE(fileBytes(modOptions::TrivialItemsPath()), QByteArray("water\r\nice\r\nsalt\r\n"));
        QCOMPARE(fileBytes(modOptions::AddressBookPath()), QByteArray("Ann Lee,ann@example.org\r\nBob,bob@example.org\r\n"));
    }

    void editListPassesOnePath() {
        TestEnv env;
        UrlCatcher files;
        // A name with blanks and a semicolon. It has to arrive as one file URL, neither split into
        // several arguments nor cut at the semicolon.
        const QString dic = env.folder() + "/my words; rm -rf.dic";
        store("DICT_PATH", dic);
        Dialog w;
        // The first click is answered No and must open nothing, the second Yes and must open one
        // URL.
        env.answer({vbNo, vbYes});
        w->button("cmdEditDictionary")->click();
        QCOMPARE(files.opened.size(), 0);
        w->button("cmdEditDictionary")->click();
        QCOMPARE(env.boxes().first().text,
                 QStringLiteral("This will cause a program other than Pantrova to be executed. Do you wish to continue?"));
        QCOMPARE(files.opened, (QList<QUrl>{QUrl::fromLocalFile(dic)}));
    }

    void chooseMissingDictionary() {
        TestEnv env;
        // Seeded as True so that the change to False below can be seen. Choosing a file that does
        // not exist switches the setting off at once, without a save, and leaves the path box
        // empty.
        store("SC_AVAILABLE", "True");
        Dialog w;
        FileDialogService::scriptAnswers({env.folder() + "/none.dic"});
        w->button("cmdGetDictionaryPath")->click();
        QCOMPARE(env.boxes().first().text, QStringLiteral("That Dictionary file does not exist."));
        QCOMPARE(stored("SC_AVAILABLE"), QStringLiteral("False"));
        QCOMPARE(w->box("txtDictionaryPath")->text(), QString());
    }

    void drinkCategory_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("rows");
        // Yes adds a second category and keeps the name in the combo; No leaves the one row and
        // puts the prompt back.
        QTest::newRow("Yes") << int(vbYes) << "Smoothies" << 2;
        QTest::newRow("No") << int(vbNo) << "<Enter or Select>" << 1;
    }
    void drinkCategory() {
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(int, rows);
        TestEnv env;
        // Empties the table first so that the counts below depend on this test's rows alone.
        env.exec("DELETE FROM RecipieCategory");
        env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Cocktails')");
        Dialog w;
        QCOMPARE(w->combo("cboDrinkCategory")->count(), 1);
        w->combo("cboDrinkCategory")->setEditText("Cocktails");
        QVERIFY(w->CheckDrinkCategory());
        QVERIFY(env.boxes().isEmpty());
        w->combo("cboDrinkCategory")->setEditText("Smoothies");
        env.answer({answer});
        // The check passes after either answer: a No has already reset the combo, so nothing
        // invalid is left to hold the user there.
        QVERIFY(w->CheckDrinkCategory());
        QCOMPARE(env.boxes().first().text, QStringLiteral("Smoothies does not exist. Do you want to add it?"));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Add Category"));
        QCOMPARE(w->combo("cboDrinkCategory")->currentText(), shown);
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM RecipieCategory").toInt(), rows);
        QCOMPARE(w->combo("cboDrinkCategory")->count(), rows);
    }

    void passwordConfirmation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("asked");
        // The password expected in the keyring after the save. "-" is a mark for the row where the
        // save is refused and is not compared as a password.
        QTest::addColumn<QString>("keyring");  // after Save; "-" when Save refused
        QTest::newRow("unchanged: not asked, not written") << "old" << QStringList{} << 0 << "old";
        QTest::newRow("changed and confirmed") << "new" << QStringList{"new"} << 1 << "new";
        QTest::newRow("changed, wrong answer") << "new" << QStringList{"New"} << 1 << "-";
        QTest::newRow("cleared: not asked") << "" << QStringList{} << 0 << "";
    }
    void passwordConfirmation() {
        QFETCH(QString, typed);
        QFETCH(QStringList, answers);
        QFETCH(int, asked);
        QFETCH(QString, keyring);
        TestEnv env;
        // Stored before the window opens, because a change is judged against the password the
        // window found then.
        Keyring::Store("EMAIL_PASS", "old");
        Dialog w;
        QCOMPARE(w->box("txtMailPassword")->text(), QStringLiteral("old"));
        QCOMPARE(w->box("txtMailPassword")->echoMode(), QLineEdit::Password);
        w->box("txtMailServer")->setText("mail.x");
        w->box("txtMailAccount")->setText("ann");
        QCOMPARE(w->frMailServer->title(), QStringLiteral("Mail Server (mail.x@ann)"));
        w->box("txtMailPassword")->setText(typed);
        // The log may hold entries from before; cleared here, its size is the number of times this
        // save asked.
        InputBoxService::clearLog();
        InputBoxService::scriptAnswers(answers);
        const bool saved = w->LoadSaveSettings(1);
        QCOMPARE(InputBoxService::log().size(), asked);
        if (asked) {
            QCOMPARE(InputBoxService::log().first().prompt, QStringLiteral("Please re-enter you email password to validate it."));
            QCOMPARE(InputBoxService::log().first().title, QStringLiteral("Password"));
        }
        QString secret;
        Keyring::Read("EMAIL_PASS", secret);
        if (keyring == "-") {
            QVERIFY(!saved);
            // The answer "New" does not match "new", as case counts. The box is emptied and the
            // old password stays. The server and account typed above are not stored either, so the
            // question comes before any write.
            QCOMPARE(env.boxes().first().text, QStringLiteral("Your passwords do not match."));
            QCOMPARE(w->box("txtMailPassword")->text(), QString());
            QCOMPARE(secret, QStringLiteral("old"));
            QVERIFY(storedKeys().isEmpty());
        } else {
            QVERIFY(saved);
            QCOMPARE(secret, keyring);
        }
        // The password belongs in the keyring alone. Either there is no settings file to open, as
        // after the refused save, or its bytes must not contain the key.
        QVERIFY(!QFile(SettingsStore::fileName()).open(QIODevice::ReadOnly) ||
                !fileBytes(SettingsStore::fileName()).contains("EMAIL_PASS"));
    }

    // A click on Save after typing a new password: the box asking it again takes the button's
    // release, and the one click still saves and closes.
    void saveClickAfterPasswordConfirmation() {
        TestEnv env;
        Keyring::Store("EMAIL_PASS", "old");
        Dialog w;
        w->tvOptionList_NodeClick(w->tvOptionList->Nodes().Item("EM"));
        QApplication::setActiveWindow(&*w);
        QVERIFY(QTest::qWaitForWindowActive(&*w));
        QLineEdit* password = w->box("txtMailPassword");
        password->setFocus();
        password->selectAll();
        QTest::keyClicks(password, "fresh");
        QString asked;
        // Has to be set up before the mouse press, because the question appears while the press is
        // being handled and blocks until it is answered.
        testsupport::whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QInputDialog*>(modal);
            if (!box) return;
            asked = box->labelText();
            box->setTextValue("fresh");
            box->accept();
        });
        // The press alone: its release went to the box that asked.
        QTest::mousePress(w->cmdSave, Qt::LeftButton);
        QCOMPARE(asked, QStringLiteral("Please re-enter you email password to validate it."));
        // The null test comes first, so that isVisible() is not called on a dialog that has
        // already deleted itself.
        QTRY_VERIFY(w.w.isNull() || !w->isVisible());
        QString secret;
        Keyring::Read("EMAIL_PASS", secret);
        QCOMPARE(secret, QStringLiteral("fresh"));
        QVERIFY(env.boxes().isEmpty());
    }

    // Checks nothing: it leaves one picture for each page of the stack in the kept folder, for a
    // person to look at. The address book and trivial items are filled so that their pages are not
    // empty.
    void screenshots() {
        TestEnv env;
        writeFile(modOptions::AddressBookPath(), "Ann Lee,ann@example.org\r\nBob,bob@example.org\r\n");
        writeFile(modOptions::TrivialItemsPath(), "water\r\nice\r\nsalt\r\n");
        Dialog w;
        w->tvOptionList->Nodes().Item("General")->SetExpanded(true);
        for (int i = 0; i < w->ssOptions->count(); ++i) {
            w->ssOptions->setCurrentIndex(i);
            // Gives the event loop a moment to lay out and paint the new page before it is
            // grabbed.
            QTest::qWait(5);
            // The page number is padded to two digits, so page 4 becomes options-page-04.png and
            // the files sort in page order.
            w->grab().save(testsupport::keptFolder() + QString("/options-page-%1.png").arg(i, 2, 10, QChar('0')));
        }
    }
};
// The classes with Q_OBJECT are defined in this source file and not in a header, so the .moc file
// included after this line has to be kept for them to link.
PANTROVA_TEST(TestOptionsDialog)
#include "tst_options.moc"
