// Window places kept through the settings store, the opening and closing protocol, the
// growing rectangle's steps, keep-on-top and combo-box completion.
#include "platform/data/settingsstore.h"
#include "core/clsRegistry.h"
#include "shell/frmMain.h"
#include "core/modGlobals.h"
#include "ui/modWindowEffects.h"
#include "tests/support/testenv.h"
#include "tests/support/completiontable.h"
#include "tests/support/testregistry.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace modWindowEffects;

// A dialog made from a design of its own, as the program's windows are.
class frmSample : public QDialog {
    Q_OBJECT
public:
    explicit frmSample(QWidget* parent = nullptr) : QDialog(parent) { resize(300, 200); }
};

namespace {
QString stored(const QString& name) {
    return SettingsStore::value(QStringLiteral("Settings"), name).value_or(QStringLiteral("<absent>"));
}
void setSetting(const QString& name, const QString& value) { SettingsStore::setValue(QStringLiteral("Settings"), name, value); }
}  // namespace

class TestWindowEffects : public QObject {
    Q_OBJECT
private slots:
    void explodeRectangles_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QRect>("first");
        QTest::addColumn<int>("count");
        const QRect w(100, 50, 300, 200);
        QTest::newRow("one step is the whole window") << 1 << w << 1;
        QTest::newRow("two steps") << 2 << QRect(175, 100, 150, 100) << 2;
        QTest::newRow("four steps") << 4 << QRect(212, 125, 75, 50) << 4;
        QTest::newRow("none") << 0 << QRect() << 0;
        QTest::newRow("negative") << -3 << QRect() << 0;
    }
    void explodeRectangles() {
        QFETCH(int, steps);
        QFETCH(QRect, first);
        QFETCH(int, count);
        const QRect window(100, 50, 300, 200);
        const QList<QRect> rects = ExplodeRectangles(window, steps);
        QCOMPARE(rects.size(), count);
        if (count == 0) return;
        QCOMPARE(rects.first(), first);
        QCOMPARE(rects.last(), window);
        for (const QRect& r : rects) QVERIFY(qAbs(r.center().x() - window.center().x()) <= 1);
    }

    // Opening restores the stored place, closing stores it, in twips, under the design name.
    void placesKept() {
        TestEnv env(false);
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        {
            auto* dialog = new frmSample(&main);
            OpenForm(dialog);
            dialog->move(40, 60);
            dialog->resize(320, 210);
            modGlobals::FormClosing = true;
            ImplodeForm(dialog);
            QVERIFY(!modGlobals::FormClosing);
            QCOMPARE(stored("frmSample-Top"), QString::number(60 * 15));
            QCOMPARE(stored("frmSample-Left"), QString::number(40 * 15));
            QCOMPARE(stored("frmSample-Width"), QString::number(320 * 15));
            QCOMPARE(stored("frmSample-Height"), QString::number(210 * 15));
            QVERIFY(dialog->height() < 210);  // it shrank on the way out
            delete dialog;
        }
        frmSample again(&main);
        int16_t steps = 3;
        ExplodeForm(&again, steps);
        QCOMPARE(again.pos(), QPoint(40, 60));
        QCOMPARE(again.size(), QSize(320, 210));
    }

    void closeProtocol_data() {
        QTest::addColumn<QString>("allowExplode");
        QTest::addColumn<bool>("mainShown");
        QTest::addColumn<bool>("saved");
        QTest::newRow("effects on") << "True" << true << true;
        QTest::newRow("effects off") << "False" << true << false;
        QTest::newRow("main window hidden") << "True" << false << false;
    }
    void closeProtocol() {
        QFETCH(QString, allowExplode);
        QFETCH(bool, mainShown);
        QFETCH(bool, saved);
        TestEnv env(false);
        setSetting("ALLOW_EXPLODE", allowExplode);
        frmMain main;
        if (mainShown) {
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
        }
        auto* dialog = new frmSample(&main);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmSample> guard(dialog);
        OpenForm(dialog);
        QVERIFY(dialog->isVisible());
        CloseForm(dialog);
        QVERIFY(!modGlobals::FormClosing);
        QTRY_VERIFY(!guard);
        QCOMPARE(SettingsStore::contains("Settings", "frmSample-Top"), saved);
    }

    // With the effects off, stored places are ignored; a stored 0 counts as not stored.
    void restoreRules() {
        TestEnv env(false);
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        setSetting("frmSample-Top", "900");
        setSetting("frmSample-Left", "0");
        setSetting("frmSample-Width", "6000");
        setSetting("frmSample-Height", "0");
        {
            frmSample dialog(&main);
            dialog.move(7, 8);
            int16_t steps = 1;
            ExplodeForm(&dialog, steps);
            QCOMPARE(dialog.pos(), QPoint(7, 60));
            QCOMPARE(dialog.size(), QSize(400, 200));
        }
        setSetting("ALLOW_EXPLODE", "False");
        frmSample dialog(&main);
        dialog.move(7, 8);
        int16_t steps = 1;
        ExplodeForm(&dialog, steps);
        QCOMPARE(dialog.pos(), QPoint(7, 8));
        QCOMPARE(dialog.size(), QSize(300, 200));
    }

    void topMost() {
        frmSample dialog;
        dialog.show();
        SetTopMost(&dialog, true);
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(dialog.isVisible());
        SetTopMost(&dialog, false);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowStaysOnTopHint));
    }

    void completion_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("index");
        // The entry shows as the list holds it, its part not typed selected; a name typed whole
        // stays as typed.
        const QStringList fruit{"Apple", "apricot", "Banana"};
        QTest::newRow("ap finds the first from the top") << fruit << "ap" << true << "Apple" << "ple" << 0;
        QTest::newRow("typed capitals give the entry") << fruit << "APR" << true << "apricot" << "icot" << 1;
        QTest::newRow("mixed case gives the entry") << fruit << "aPp" << true << "Apple" << "le" << 0;
        QTest::newRow("the list's capitals") << fruit << "b" << true << "Banana" << "anana" << 2;
        QTest::newRow("whole entry as typed") << fruit << "banana" << true << "banana" << "" << 2;
        QTest::newRow("no entry keeps the text") << fruit << "x" << false << "x" << "" << -1;
        // Entries are names: letters complete as the names compare, A-Z alike and every other
        // letter as it is, so "é" never completes to "É".
        const QStringList stores{"Épicerie Fine", "épicerie", "Acme Foods"};
        QTest::newRow("é completes to é, not É") << stores << "épi" << true << "épicerie" << "cerie" << 1;
        QTest::newRow("É completes to É, A-Z folded") << stores << "ÉPI" << true << "Épicerie Fine" << "cerie Fine" << 0;
        QTest::newRow("A-Z folded") << stores << "acme" << true << "Acme Foods" << " Foods" << 2;
        QTest::newRow("É finds no é") << QStringList{"épicerie", "Acme Foods"} << "ÉPI" << false << "ÉPI" << "" << -1;
        QTest::newRow("a blank typed is looked for") << stores << "acme f" << true << "Acme Foods" << "oods" << 2;
    }
    void completion() {
        QFETCH(QStringList, entries);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(int, index);
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems(entries);
        combo.setCurrentIndex(-1);
        combo.setEditText(typed);
        modGlobals::LastKeyCode = 65;
        bool closeFirst = false;
        QCOMPARE(AutoCompleteCombo(&combo, closeFirst), found);
        QCOMPARE(combo.currentText(), text);
        QCOMPARE(combo.lineEdit()->selectedText(), selected);
        QCOMPARE(combo.currentIndex(), index);
        QCOMPARE(int(TypedLength()), int(typed.size()));
    }

    // Typed through the keyboard: the key tracking tells the completion about Backspace and
    // Delete, as a window's text-change handler calls it.
    void typingWithKeys() {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({"Apple", "apricot", "Banana"});
        combo.setCurrentIndex(-1);
        QList<bool> results;
        QObject::connect(&combo, &QComboBox::editTextChanged, &combo, [&](const QString& t) {
            bool closeFirst = false;
            if (!t.isEmpty()) results << AutoCompleteCombo(&combo, closeFirst);
        });
        InstallKeyboardHook();
        QVERIFY(modGlobals::KeyboardHook);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QTest::keyClicks(combo.lineEdit(), "ap");
        QCOMPARE(combo.currentText(), QString("Apple"));
        QCOMPARE(combo.lineEdit()->selectedText(), QString("ple"));
        // Backspace removes the selected rest, the completion one more letter, then completes.
        QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
        QCOMPARE(modGlobals::LastKeyCode, 8);
        QCOMPARE(combo.currentText(), QString("Apple"));
        QCOMPARE(combo.lineEdit()->selectedText(), QString("pple"));
        // Delete never completes; with the rest selected it leaves the letters as typed.
        results.clear();
        QTest::keyClick(combo.lineEdit(), Qt::Key_Delete);
        QCOMPARE(modGlobals::LastKeyCode, 46);
        QCOMPARE(results, QList<bool>{false});
        QCOMPARE(combo.currentText(), QString("a"));
        // The cursor moved into the offered entry takes it: what is deleted then is the entry's.
        QTest::keyClicks(combo.lineEdit(), "p");
        QCOMPARE(combo.currentText(), QString("Apple"));
        combo.lineEdit()->setSelection(1, 0);
        combo.lineEdit()->setCursorPosition(1);
        results.clear();
        QTest::keyClick(combo.lineEdit(), Qt::Key_Delete);
        QCOMPARE(results, QList<bool>{false});
        QCOMPARE(combo.currentText(), QString("Aple"));
        RemoveKeyboardHook();
        QVERIFY(!modGlobals::KeyboardHook);
        // Without the tracking the last code stays what it was.
        QTest::keyClick(combo.lineEdit(), Qt::Key_A);
        QCOMPARE(modGlobals::LastKeyCode, 46);
    }

    // Every way of leaving a completing box, in a box wired as the windows wire theirs: the
    // entry taken is the list's, letter for letter; what was typed, with the offer refused,
    // is the user's, letter for letter.
    void takenOrTyped_data() {
        completiontable::addColumns();
        completiontable::addRows(QStringLiteral("FLAN, CARAMEL CUSTARD, DRY MIX"));
    }
    void takenOrTyped() {
        QFETCH(QString, keys);
        QFETCH(QString, finish);
        QFETCH(QString, text);
        TestEnv env;
        modGlobals::Registry().ComboAutoComplete(true);
        QWidget window;
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems({"SUGAR", "FLAN, CARAMEL CUSTARD, DRY MIX", "MILK AND CRL BAR"});
        combo->setCurrentIndex(-1);
        auto* next = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(combo);
        layout->addWidget(next);
        bool completing = false;
        QObject::connect(combo, &QComboBox::editTextChanged, combo, [&] { CompleteComboText(combo, completing); });
        InstallKeyboardHook();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        completiontable::type(combo, next, keys, finish);
        RemoveKeyboardHook();
        QCOMPARE(combo->currentText(), text);
    }

    void virtualKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 8;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 46;
        QTest::newRow("A") << int(Qt::Key_A) << 65;
        QTest::newRow("z") << int(Qt::Key_Z) << 90;
        QTest::newRow("7") << int(Qt::Key_7) << 55;
        QTest::newRow("F2") << int(Qt::Key_F2) << 113;
        QTest::newRow("Return") << int(Qt::Key_Return) << 13;
    }
    void virtualKeys() {
        QFETCH(int, key);
        QFETCH(int, code);
        QCOMPARE(VirtualKeyCode(key), code);
    }

    // The measure converter opens centred on the main window, never at the screen's corner over
    // the main window's menu bar, and whole on the screen when the main window is not.
    void converterPlacedOverItsOwner_data() {
        QTest::addColumn<bool>("atCorner");
        QTest::newRow("centred on the main window") << false;
        QTest::newRow("kept on the screen") << true;
    }
    void converterPlacedOverItsOwner() {
        QFETCH(bool, atCorner);
        TestEnv env;
        frmMain window;
        const QRect free = window.screen()->availableGeometry();
        const QSize size(free.width() / 2, free.height() / 2);
        window.setGeometry(QRect(atCorner ? free.bottomRight() - QPoint(size.width() / 4, size.height() / 4)
                                          : free.center() - QPoint(size.width() / 2, size.height() / 3),
                                 size));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.mnuConvertmeasurements_Click();
        QWidget* converter = window.SharedWindow(QStringLiteral("frmConvertMeasures"));
        QVERIFY(converter && converter->isVisible());
        const QRect at = converter->frameGeometry();
        QVERIFY2(free.contains(at), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        if (!atCorner) {
            QVERIFY(qAbs(at.center().x() - window.frameGeometry().center().x()) <= 1);
            QVERIFY(qAbs(at.center().y() - window.frameGeometry().center().y()) <= 1);
        }
        delete converter;
    }
};
PANTROVA_TEST(TestWindowEffects)
#include "tst_windoweffects.moc"
