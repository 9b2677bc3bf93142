// The mail windows' own commands (their buttons, the file list's double click), each reached
// as a user reaches it, with an address book and a file to send: what each keeps is read back,
// and none shows an error.
#include "exchange/frmMailItem.h"
#include "exchange/frmSendItemTo.h"
#include "exchange/modAddressBook.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QFile>
#include <QTest>

using windowwalk::Command;

namespace {
void addressBook() {
    QFile book(modAddressBook::FilePath());
    QVERIFY(book.open(QIODevice::WriteOnly));
    book.write("Mom,mom@example.org\r\nDad,dad@example.org\r\n");
}
QStringList addresses() {
    QStringList out;
    for (const modAddressBook::Entry& e : modAddressBook::Read()) out << e.address;
    return out;
}
}  // namespace

class TestWalkMailItem : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        windowwalk::addRow("Add", {"button", "Add", "cboRecipient=aunt@example.org", {}, {}, {}, {"stays"}});
        windowwalk::addRow("Add, not an address", {"button", "Add", "cboRecipient=aunt", {}, {}, {}, {
                                                       "says:'aunt' is not a valid Email address", "stays"}});
        windowwalk::addRow("OK, not an address", {"button", "OK", "cboRecipient=mom@example.org, aunt", {}, {}, {}, {
                                                      "says:'aunt' is not a valid Email address", "stays"}});
        windowwalk::addRow("Directory button", {"button", "...", {}, {}, {}, {}, {"stays"}});
        windowwalk::addRow("File double click, No", {"lvFiles/List.slf", "double click", {}, {}, {vbNo}, {}, {
                                                         "says:Editing of this file may render it unusable", "stays"}});
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        addressBook();
        const QString file = env.folder() + QStringLiteral("/List.slf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        auto* w = new frmMailItem;
        w->SendFileNames({file});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
        // Add keeps the address in the book; a refused one is not kept.
        const QStringList kept{QStringLiteral("mom@example.org"), QStringLiteral("dad@example.org")};
        if (QTest::currentDataTag() == QLatin1String("Add"))
            QCOMPARE(addresses(), kept + QStringList{QStringLiteral("aunt@example.org")});
        else
            QCOMPARE(addresses(), kept);
    }
};
PANTROVA_TEST(TestWalkMailItem)
class TestWalkSendTo : public QObject {
    Q_OBJECT
private slots:
    void commands_data() {
        windowwalk::addColumns();
        windowwalk::addRow("Send", {"button", "Send", "cboRecipient=dad@example.org", {}, {}, {}, {"closes"}});
        windowwalk::addRow("Send on the prompt", {"button", "Send", {}, {}, {}, {}, {"stays"}});
        windowwalk::addRow("Cancel", {"button", "Cancel", "cboRecipient=dad@example.org", {}, {}, {}, {"closes"}});
        windowwalk::addRow("Help", {"button", "Help", {}, {}, {}, {}, {"says:direct link to this Help Topic"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        addressBook();
        auto* w = new frmSendItemTo;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        windowwalk::closeAll();
        // The recipient typed is the one handed back after Send, none after Cancel.
        if (QTest::currentDataTag() == QLatin1String("Send")) QCOMPARE(frmSendItemTo::LastAnswer(), QStringLiteral("dad@example.org"));
        if (QTest::currentDataTag() == QLatin1String("Cancel")) QCOMPARE(frmSendItemTo::LastAnswer(), QString());
    }
};
PANTROVA_TEST(TestWalkSendTo)
#include "tst_walk_mail.moc"
