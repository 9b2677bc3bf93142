/*
 * Checks the dialog that picks or enters a cookbook's specialty: what its list holds, which
 * answers it gives and when it may be accepted. The test cases store a few cookbooks through the
 * fixture before a form exists, as the list comes from those rows. Cases about the returned answer
 * go through pick(), which drives the real modal call from a queued timer. The others build the
 * form themselves and read its controls and Answer() directly. Settings are stored before the form
 * is made, so completion is on or off from its start.
 */
#include "platform/data/settingsstore.h"
#include "recipes/frmSpecialtySelect.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Member order matters: env is built before the constructor body runs, so the setting and the rows
// go into the test's own environment.
struct PickerFixture {
    TestEnv env;
    PickerFixture() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        // Three rows share one specialty, and one of them differs in case alone. The list must
        // fold them into a single entry, so four cookbooks give two specialties.
        env.exec("INSERT INTO CookBook (Name, Specialty) VALUES ('Roma', 'Italian'), ('Napoli', 'Italian'), "
                 "('Sicily', 'italian'), ('Pit', 'Barbecue')");
    }
};

// Runs SpecialtyName() and, once its dialog is up, acts on it.
QString pick(const std::function<void(frmSpecialtySelect*)>& act) {
    // The timer must be queued before SpecialtyName(), because that call blocks until the dialog
    // closes. The dialog's own event loop then fires it, when the form is already the active modal
    // widget.
    QTimer::singleShot(0, [act] {
        auto* form = qobject_cast<frmSpecialtySelect*>(QApplication::activeModalWidget());
        QVERIFY(form);
        act(form);
    });
    return frmSpecialtySelect::SpecialtyName();
}

// Selecting everything first makes the first key replace the placeholder. Real key events are
// sent, so completion gets its chance to act, which setting the text would not show.
void type(frmSpecialtySelect* form, const QString& text) {
    form->cboSpecialtyName->lineEdit()->selectAll();
    QTest::keyClicks(form->cboSpecialtyName->lineEdit(), text);
}

}  // namespace

class TestSpecialtySelect : public QObject {
    Q_OBJECT
private slots:
    void loadsDistinctSpecialties() {
        PickerFixture f;
        frmSpecialtySelect form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Specialty"));
        QCOMPARE(form.Label1->text(),
                 QStringLiteral(" Select or enter the name you would like to use for the Specialty of this Cookbook."));
        QStringList items;
        for (int i = 0; i < form.cboSpecialtyName->count(); ++i) items << form.cboSpecialtyName->itemText(i);
        // "None" leads although no cookbook has it, and "Italian" stands before "Barbecue", so the
        // list is not alphabetical. The lower-case "italian" adds nothing.
        QCOMPARE(items, (QStringList{"None", "Italian", "Barbecue"}));
        QCOMPARE(form.cboSpecialtyName->currentText(), QStringLiteral("<Enter or Select>"));
        QVERIFY(!form.cmdOK->isEnabled());
        QVERIFY(f.env.boxes().isEmpty());
    }

    void answers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");  // ok, enter, cancel, escape, close
        QTest::addColumn<QString>("answer");
        QTest::newRow("OK as typed, blanks kept") << " Tex Mex " << "ok" << " Tex Mex ";
        QTest::newRow("Enter as typed") << "Cajun" << "enter" << "Cajun";
        QTest::newRow("Cancel") << "Cajun" << "cancel" << "";
        QTest::newRow("Escape") << "Cajun" << "escape" << "";
        QTest::newRow("close box") << "Cajun" << "close" << "";
    }
    void answers() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, answer);
        PickerFixture f;
        // With completion on, typed text could turn into a listed name, as "it" becomes "Italian"
        // in completionFollowsTheSetting. Off, the answer can be compared with the typed text
        // letter by letter.
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        // An earlier OK is not remembered by the next call.
        QCOMPARE(pick([](frmSpecialtySelect* form) {
                     // This first round leaves "Italian" as an accepted answer. If it were kept
                     // between calls, the three cancelling rows below would return it instead of
                     // an empty string.
                     type(form, "Italian");
                     form->cmdOK->click();
                 }),
                 QStringLiteral("Italian"));
        // Capturing by reference works because the action runs inside SpecialtyName(), while typed
        // and how are still alive in this function.
        const QString got = pick([&](frmSpecialtySelect* form) {
            type(form, typed);
            if (how == "ok") form->cmdOK->click();
            else if (how == "enter") QTest::keyRelease(form->cboSpecialtyName->lineEdit(), Qt::Key_Return);
            else if (how == "cancel") form->cmdCancel->click();
            else if (how == "escape") QTest::keyClick(form->cboSpecialtyName->lineEdit(), Qt::Key_Escape);
            else form->close();
        });
        QCOMPARE(got, answer);
    }

    // Enter takes only what OK would take.
    void enterRefusesPlaceholderAndBlanks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // The placeholder is ordinary text in the edit field, so it has to be refused by its
        // content. "None" is a real choice and passes.
        QTest::newRow("placeholder") << "<Enter or Select>" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("None") << "None" << true;
    }
    void enterRefusesPlaceholderAndBlanks() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        PickerFixture f;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        frmSpecialtySelect form;
        // The form is shown without a modal loop. It must be visible at first, or the later check
        // that a refused Enter leaves it open would mean nothing.
        form.show();
        form.cboSpecialtyName->setEditText(text);
        QCOMPARE(form.cmdOK->isEnabled(), accepted);
        // Just the release of the key is sent, so accepting has to hang on the release and not on
        // the press.
        QTest::keyRelease(form.cboSpecialtyName->lineEdit(), Qt::Key_Return);
        QCOMPARE(form.isVisible(), !accepted);
        QCOMPARE(form.Answer(), accepted ? text : QString());
    }

    void completionFollowsTheSetting_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("shown");
        QTest::newRow("on") << "True" << "Italian";  // the name as the list holds it
        QTest::newRow("off") << "False" << "it";
    }
    void completionFollowsTheSetting() {
        QFETCH(QString, setting);
        QFETCH(QString, shown);
        PickerFixture f;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", setting);
        frmSpecialtySelect form;
        form.show();
        // Typing "it" with completion on ends as "Italian", capital included, since the list's
        // spelling replaces the typed one. With completion off "it" stays and is still a valid new
        // name.
        type(&form, "it");
        QCOMPARE(form.cboSpecialtyName->currentText(), shown);
        QVERIFY(form.cmdOK->isEnabled());
        form.cmdOK->click();
        QCOMPARE(form.Answer(), shown);
    }

    void helpHasNoDirectTopic() {
        PickerFixture f;
        frmSpecialtySelect form;
        // The reply is set before the click, because the message box asks during the click and the
        // test could not answer it afterwards.
        f.env.answer({vbNo});
        form.cmdHelp->click();
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Help Notice"));
    }

    void screenshot() {
        PickerFixture f;
        frmSpecialtySelect form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The picture is kept for a person to look at. The test checks that it could be saved, not
        // what it shows.
        QVERIFY(form.grab().save(testsupport::keptFolder() + QStringLiteral("/frmSpecialtySelect.png")));
    }
};
PANTROVA_TEST(TestSpecialtySelect)
#include "tst_frmspecialtyselect.moc"
