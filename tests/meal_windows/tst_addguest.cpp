/*
 * Drives the guest entry window through its blocking modal call, frmAddGuest::AddNewGuest, and
 * checks both the name it returns and the rows left in the Guests table. Since that call returns
 * when the window closes, a test first queues its steps with whenOpen and then makes the call; the
 * steps run inside the window's event loop and must end by closing it. TestEnv is created before
 * the window and records the message boxes raised. okEnabled needs no modal loop and builds the
 * window directly.
 */
#include "meals/frmAddGuest.h"
#include "core/modConnection.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
ado::Connection& db() { return modConnection::cnDatabase(); }
// The zero timer fires once the modal call below it spins an event loop, so activeModalWidget is
// then the window under test. A failed check inside act returns from act alone, not from the test;
// a window left open that way is closed here, or the modal call would keep waiting. The QPointer
// turns null if closing has already deleted the window.
void whenOpen(std::function<void(frmAddGuest*)> act) {
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<frmAddGuest*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QPointer<frmAddGuest> open(w);
        act(w);
        if (open && QTest::currentTestFailed()) open->close();
    });
}
}  // namespace

class TestAddGuest : public QObject {
    Q_OBJECT
private slots:
    void okEnabled_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("placeholders") << "<Enter>" << "<Enter>" << false;
        QTest::newRow("name, address untouched") << "Ann" << "<Enter>" << true;
        QTest::newRow("name, address") << "Ann" << "ann@example.org" << true;
        // An emptied address blocks OK, whereas an untouched "<Enter>" does not.
        QTest::newRow("name, address emptied") << "Ann" << "" << false;
        QTest::newRow("blank name") << "   " << "ann@example.org" << false;
        QTest::newRow("padded placeholder name") << " <Enter> " << "ann@example.org" << false;
    }
    void okEnabled() {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(bool, enabled);
        TestEnv env;
        frmAddGuest w;
        QVERIFY(!w.cmdOK->isEnabled());
        w.txtGuestEmail->setText(email);
        // QLineEdit sends no textChanged when the text stays the same. Going through "<Enter>x"
        // makes the next call a real change even if the box already holds "<Enter>", and it comes
        // after the address is in place.
        w.txtGuestName->setText(name + "x");
        w.txtGuestName->setText(name);
        QCOMPARE(w.cmdOK->isEnabled(), enabled);
    }

    void invalidAddressKeepsTheFocus() {
        TestEnv env;
        whenOpen([&env](frmAddGuest* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Add Guest"));
            w->txtGuestName->setText(QStringLiteral("Ann"));
            w->txtGuestEmail->setFocus();
            w->txtGuestEmail->setText(QStringLiteral("ann.example.org"));
            // Leaving the address box by Tab raises the first message and puts the focus back, so
            // the Return below starts from the same box and raises the second.
            QTest::keyClick(w->txtGuestEmail, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->txtGuestEmail);
            QCOMPARE(env.boxes().size(), 1);
            // Enter on OK runs the same check and stores nothing.
            QTest::keyClick(w->txtGuestEmail, Qt::Key_Return);
            QVERIFY(w->isVisible());
            QCOMPARE(env.boxes().size(), 2);
            w->cmdCancel->click();
        });
        QCOMPARE(frmAddGuest::AddNewGuest(), QString());
        const auto boxes = env.boxes();
        QCOMPARE(boxes[0].text, QStringLiteral("This does not appear to be a valid Email address, please re-enter."));
        QCOMPARE(boxes[0].title, QStringLiteral("In-Valid Email"));
        QCOMPARE(boxes[0].icon(), int(vbInformation));
        QCOMPARE(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Guests")).toInt(), 0);
    }

    void savesAGuest() {
        TestEnv env;
        whenOpen([](frmAddGuest* w) {
            // The apostrophe must survive the SQL that stores the name; the query below doubles it
            // to match the same text.
            w->txtGuestName->setText(QStringLiteral("Ann O'Neil"));
            w->txtComments->setPlainText(QStringLiteral("No nuts"));
            QVERIFY(w->cmdOK->isEnabled());
            QDir().mkpath(testsupport::keptFolder() + "/pantrova-meals");
            w->grab().save(testsupport::keptFolder() + "/pantrova-meals/add-guest.png");
            w->cmdOK->click();
        });
        QCOMPARE(frmAddGuest::AddNewGuest(), QStringLiteral("Ann O'Neil"));
        // "<Enter>" is stored as no address; a second guest of the name is another row.
        QCOMPARE(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Guests WHERE GuestName = 'Ann O''Neil' AND "
                                            "GuestEmail = '' AND GuestComment = 'No nuts'"))
                     .toInt(),
                 1);
        // Closing by the frame answers an empty name, not the "Ann O'Neil" of the call before.
        whenOpen([](frmAddGuest* w) { w->close(); });
        QCOMPARE(frmAddGuest::AddNewGuest(), QString());
        QVERIFY(env.boxes().isEmpty());
    }

    // A guest's name is stored as every name is: " Ann " is the guest "Ann", so the meal's guest
    // list and the served recipes know one name; a tab or a non-breaking space alone is none.
    void guestNameTrimmed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QChar nbsp(0x00A0);
        QTest::newRow("blanks around") << " Ann " << "Ann";
        QTest::newRow("tab and non-breaking space") << QStringLiteral("\tAnn") + nbsp << "Ann";
        QTest::newRow("a tab alone") << "\t" << "";
        QTest::newRow("a non-breaking space alone") << QString(nbsp) << "";
    }
    void guestNameTrimmed() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestEnv env;
        whenOpen([typed](frmAddGuest* w) {
            w->txtGuestName->setText(typed);
            w->txtGuestEmail->setText(QStringLiteral("ann@example.org"));
            if (w->cmdOK->isEnabled()) w->cmdOK->click();
            else w->cmdCancel->click();
        });
        QCOMPARE(frmAddGuest::AddNewGuest(), stored);
        // With no row stored, group_concat gives NULL, which reads as an empty string, so one
        // column serves both the trimmed names and the inputs that must store nothing. A name
        // stored twice would show as "Ann|Ann".
        QCOMPARE(db().Scalar(QStringLiteral("SELECT group_concat(GuestName, '|') FROM Guests")).toString(), stored);
    }
};

PANTROVA_TEST(TestAddGuest)
#include "tst_addguest.moc"
