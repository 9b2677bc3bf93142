/*
 * Drives two store dialogs against the database of a fresh TestEnv: one picks a store name for a
 * numbered mode, the other adds a store. The picker runs modally inside GetStoreName, so its
 * checks are handed to whenModalOf first and run while that call is waiting. The add dialog is
 * shown without blocking, and the answers to its message boxes are queued with env.answer before
 * the click that raises them. Each test then compares the boxes shown, the rows stored and whether
 * the dialog is still open.
 */
#include "catalog/frmNewStore.h"
#include "catalog/frmSelectStore.h"
#include "platform/data/ado.h"
#include "tests/support/modalwindow.h"
#include "tests/support/envreadback.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Reads the list items only, so text that merely stands in the edit field, such as "<Select
// Store>", is not among them.
QStringList entries(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

}  // namespace

class TestStorePickers : public QObject {
    Q_OBJECT
private slots:
    // Modes 3 to 5 hand back the typed text exactly, blanks included. Modes 1 and 2 close the
    // dialog too but return an empty name.
    void pickerModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("1 setup") << 1 << "Select the store that you wish to use for the setup." << "" << false;
        QTest::newRow("2 layout") << 2 << "Select the Store that you wish to print a layout for." << "" << false;
        QTest::newRow("3 arrange") << 3 << "Select the Store that you wish to have the current Shopping List arranged for."
                                   << "  Corner " << false;
        QTest::newRow("4 export") << 4 << "Select the Store whose Map you wish to export to a file." << "  Corner " << false;
        QTest::newRow("5 assign") << 5 << "Select the Store you would like to assign to the selected List Item"
                                  << "  Corner " << false;
        // A mode outside 1 to 5 shows no instruction, and Select does not close the dialog.
        QTest::newRow("6 unknown") << 6 << "" << "" << true;
    }
    void pickerModes() {
        QFETCH(int, mode);
        QFETCH(QString, instruction);
        QFETCH(QString, result);
        QFETCH(bool, staysOpen);
        TestEnv env;
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Depot', 3), ('Corner Market', 12)");
        bool stayed = false;
        // Registered before GetStoreName, which does not return until the dialog closes. A failing
        // QCOMPARE in here returns from the lambda only, not from the test function.
        testsupport::whenModalOf<frmSelectStore>([&](frmSelectStore* w) {
            QCOMPARE(w->windowTitle(), QString("Select Store"));
            QCOMPARE(w->lblInstructions->text(), instruction);
            QStringList listed = entries(w->cboStoreName);
            // Sorted so that the check does not depend on the order in which the stores were
            // loaded; Depot was inserted first.
            listed.sort();
            QCOMPARE(listed, (QStringList{"Corner Market", "Depot"}));
            QCOMPARE(w->cboStoreName->currentText(), QString("<Select Store>"));
            QVERIFY(!w->cmdSelect->isEnabled());
            if (mode == 3) {
                w->grab().save(testsupport::keptFolder() + "/frmSelectStore.png");
            }
            w->cboStoreName->setEditText("  Corner ");  // typed, untrimmed, no store of that name
            QVERIFY(w->cmdSelect->isEnabled());
            w->cmdSelect->click();
            stayed = w->isVisible();
            // In mode 6 nothing else closes the dialog, and GetStoreName would go on waiting.
            if (stayed) w->cmdCancel->click();
        });
        QCOMPARE(frmSelectStore::GetStoreName(mode), result);
        QCOMPARE(stayed, staysOpen);
        // A name that matches no store is accepted without a message.
        QCOMPARE(env.boxes().size(), 0);
        // Every call starts afresh: each store listed once, nothing kept.
        testsupport::whenModalOf<frmSelectStore>([&](frmSelectStore* w) {
            QCOMPARE(w->cboStoreName->count(), 2);
            QCOMPARE(w->cboStoreName->currentText(), QString("<Select Store>"));
            w->cmdCancel->click();
        });
        // Cancel gives an empty name in every mode; QString() and "" compare equal.
        QCOMPARE(frmSelectStore::GetStoreName(mode), QString());
    }
    void selectFollowsTheBox() {
        TestEnv env;
        env.exec("INSERT INTO Store (Name) VALUES ('Depot')");
        frmSelectStore w;
        // Mode 3 returns a name when Select succeeds, so an empty SelectedStore below shows that
        // the click did nothing.
        w.SetMode(3);
        w.cboStoreName->setCurrentIndex(0);  // a list entry
        QCOMPARE(w.cboStoreName->currentText(), QString("Depot"));
        QVERIFY(w.cmdSelect->isEnabled());
        for (const QString& empty : {QString(""), QString("   ")}) {
            w.cboStoreName->setEditText(empty);
            QVERIFY2(!w.cmdSelect->isEnabled(), qPrintable(empty));
            // Called directly because click() has no effect on a disabled button.
            w.cmdSelect_Click();  // Enter on the default button: no mode runs with a blank name
            QCOMPARE(w.SelectedStore(), QString());
        }
    }

    // Halves go to the even neighbour, so 7.5 becomes 8 while 6.5 becomes 6. 40000 lies above
    // 32767, so the row would fail if the count passed through a signed 16-bit integer.
    void newStoreAdds_data() {
        QTest::addColumn<QString>("isleText");
        QTest::addColumn<int>("isles");
        QTest::newRow("whole") << "12" << 12;
        QTest::newRow("half up to even") << "7.5" << 8;
        QTest::newRow("half down to even") << "6.5" << 6;
        QTest::newRow("empty is 0") << "" << 0;
        QTest::newRow("more than 16 bits") << "40000" << 40000;
    }
    void newStoreAdds() {
        QFETCH(QString, isleText);
        QFETCH(int, isles);
        TestEnv env;
        frmNewStore w;
        w.show();
        QCOMPARE(w.windowTitle(), QString("New Store Setup"));
        QCOMPARE(w.cmdNext->text(), QString("&Next  >>"));
        QVERIFY(!w.cmdNext->isEnabled());
        QTest::keyClicks(w.txtStoreName, "Corner Market");
        QVERIFY(w.cmdNext->isEnabled());
        w.txtIsleCount->setText(isleText);
        if (isleText == "12") w.grab().save(testsupport::keptFolder() + "/frmNewStore.png");
        env.answer({vbYes});
        w.cmdNext->click();
        // Columns are joined with "|". The bar at the end stands before the empty FaxNumber, as in
        // "Corner Market|12|".
        QCOMPARE(testsupport::rows(env, "SELECT Name, isles, FaxNumber FROM Store"), QStringList{"Corner Market|" + QString::number(isles) + "|"});
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QString("Are you certain that you want to add the Store Corner Market?"));
        QCOMPARE(env.boxes()[0].title, QString("Add Store"));
        QCOMPARE(env.boxes()[0].style, vbYesNo + vbQuestion);
        QVERIFY(!w.isVisible());
        // An empty count is also replaced in the box itself, not just stored as 0.
        if (isleText.isEmpty()) QCOMPARE(w.txtIsleCount->text(), QString("0"));
    }
    // Blanks around the name are not stored; blanks alone name no store.
    void newStoreTrimsTheName() {
        TestEnv env;
        frmNewStore w;
        w.show();
        QTest::keyClicks(w.txtStoreName, "   ");
        QVERIFY(!w.cmdNext->isEnabled());
        // Skips the disabled button to show that the handler itself turns away a blank name,
        // before any question.
        w.cmdNext_Click();
        QVERIFY(env.boxes().isEmpty());
        // Typed after the three blanks already there, so the name has blanks on both sides when it
        // is added.
        QTest::keyClicks(w.txtStoreName, "Depot  ");
        QVERIFY(w.cmdNext->isEnabled());
        env.answer({vbYes});
        w.cmdNext->click();
        QCOMPARE(env.boxes()[0].text, QString("Are you certain that you want to add the Store Depot?"));
        QCOMPARE(testsupport::rows(env, "SELECT Name FROM Store"), QStringList{"Depot"});
    }

    // The arrows beside the aisle box start from the typed number and do not write over it
    // when they did not change: Tab onto them and Enter keeps 6.5, stored as 6.
    void aisleArrowsKeepTheTypedCount() {
        TestEnv env;
        frmNewStore w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtStoreName->setText("Depot");
        w.txtIsleCount->setFocus();
        QTest::keyClicks(w.txtIsleCount, "6.5");
        // The spin box holds whole numbers, so it stands at 6 while the text still says 6.5.
        QCOMPARE(w.UpDown1->value(), 6);
        env.answer({vbYes});
        // Return on the arrows sets off the add, so the queued Yes is used here without a click on
        // the button.
        QTest::keyClick(w.UpDown1, Qt::Key_Return);
        QCOMPARE(w.txtIsleCount->text(), QString("6.5"));
        QCOMPARE(testsupport::rows(env, "SELECT Name, isles FROM Store"), QStringList{"Depot|6"});
    }
    // Steps count from the rounded value: 6.5 is taken as 6, one step up writes 7, and two steps
    // down write 5.
    void aisleArrowsStep() {
        TestEnv env;
        frmNewStore w;
        w.txtIsleCount->setText("6.5");
        w.UpDown1->stepUp();
        QCOMPARE(w.txtIsleCount->text(), QString("7"));
        w.UpDown1->stepDown();
        w.UpDown1->stepDown();
        QCOMPARE(w.txtIsleCount->text(), QString("5"));
    }

    void newStoreRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("isleText");
        // 0 means that no answer is queued, because the question is not expected to appear.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        // A name that is taken is refused before the question.
        QTest::newRow("duplicate") << "corner market" << "4" << 0
                                   << QStringList{"Pantrova: corner market has already been entered."};
        QTest::newRow("duplicate with blanks") << "  Corner Market " << "4" << 0
                                               << QStringList{"Pantrova: Corner Market has already been entered."};
        QTest::newRow("300 characters") << QString(300, 'x') << "4" << 0
                                        << QStringList{"Pantrova: Store names can be up to 50 characters in length."};
        QTest::newRow("answered No") << "Depot" << "4" << int(vbNo)
                                     << QStringList{"Add Store: Are you certain that you want to add the Store Depot?"};
        // Only the numeric message is expected although a Yes is queued: the count is refused
        // before the question.
        QTest::newRow("count not a number") << "Depot" << "four" << int(vbYes)
                                            << QStringList{"Pantrova: This must be a numeric value."};
    }
    void newStoreRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, isleText);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        TestEnv env;
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Corner Market', 9)");
        frmNewStore w;
        w.show();
        w.txtStoreName->setText(name);
        w.txtIsleCount->setText(isleText);
        if (answer) env.answer({answer});
        w.cmdNext->click();
        QStringList got;
        for (const auto& box : env.boxes()) got << box.title + ": " + box.text;
        QCOMPARE(got, boxes);
        // The count is still 9, not 4, so a refused duplicate neither adds a row nor changes the
        // existing one.
        QCOMPARE(testsupport::rows(env, "SELECT Name, isles FROM Store"), QStringList{"Corner Market|9"});
        QVERIFY(w.isVisible());
    }
    // With the table gone, the lookup fails first, yet the question still follows. After Yes the
    // write fails, and a second lookup fails as well, which keeps the dialog open.
    void newStoreStopsWhenTheWriteFails() {
        TestEnv env;
        env.exec("DROP TABLE Store");
        frmNewStore w;
        w.show();
        w.txtStoreName->setText("Depot");
        w.txtIsleCount->setText("3");
        // Answers are used in order: OK for the first lookup error, Yes for the question.
        env.answer({vbOK, vbYes});
        w.cmdNext->click();
        QStringList labels;
        // Error boxes are reduced to what follows "(Occurred in ", which leaves the closing
        // bracket in "Store.Exists)".
        for (const auto& box : env.boxes())
            labels << (box.title == "Add Store" ? box.title : box.text.section("(Occurred in ", 1));
        QCOMPARE(labels, (QStringList{"Store.Exists)", "Add Store", "Store.WriteNew)", "Store.Exists)"}));
        QVERIFY(w.isVisible());  // no editor for a store that is not there
    }
};

PANTROVA_TEST(TestStorePickers)
#include "tst_storepickers.moc"
