#include "options/frmOptions.h"
#include "options/modOptions.h"
#include "platform/views/keyedlist.h"
#include "platform/data/keyring.h"
#include "tests/support/columncheck.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QFile>
#include <QPointer>
#include <QTest>

namespace {

// Names and addresses as long as real ones: what a cut column hides first.
void fill() {
    QFile f(modOptions::AddressBookPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Grandma Johnson,margaret.johnson@familymail.example.org\r\nBo,b@x.org\r\n");
}

// Each list window opened as the user opens it at the page holding the list; the window and
// its list.
using columncheck::Opened;
Opened open(const QString& window) {
    if (window == "Options, Email") {
        frmOptions* w = frmOptions::ShowAtPage(nullptr, "EM");
        return {w, w->lvAddresses};
    }
    return {};
}

}  // namespace

class TestOptionsListColumns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Keyring::UseMemoryKeyring(true); }
    void cleanupTestCase() { Keyring::UseMemoryKeyring(false); }

    // Every list window at the size it opens with shows each heading and cell whole, every
    // column inside the list.
    void listsShownWhole_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"Options, Email"}) QTest::newRow(w) << QString::fromLatin1(w);
    }
    void listsShownWhole() {
        QFETCH(QString, window);
        TestEnv env;
        fill();
        const QStringList cuts = columncheck::OpenedCuts(open(window), window);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestOptionsListColumns)
#include "tst_listcolumns.moc"
