// Access keys of the diary's windows: no two controls a window shows at once share one; the
// main window's toolbar buttons have keys of their own.
#include "dietally/frmDate.h"
#include "dietally/frmMain.h"
#include "dietally/frmPVSynch.h"
#include "dietally/frmPleaseWait.h"
#include "dietally/frmSearch.h"
#include "tests/dietally_windows/diaryfixture.h"
#include "tests/support/accesskeys.h"
#include "tests/support/toolbarkeys.h"

#include <QTest>
#include <functional>
#include <memory>

using namespace dietally;

class TestDietallyAccessKeys : public QObject {
    Q_OBJECT
private slots:
    void noSharedAccessKeys_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"frmMain", "frmDate", "frmPVSynch", "frmPleaseWait", "frmSearch"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void noSharedAccessKeys() {
        QFETCH(QString, window);
        DiaryFixture diary;
        std::unique_ptr<QWidget> w;
        QWidget* shown = nullptr;
        if (window == "frmMain") {
            shown = &diary.open();
        } else if (window == "frmDate") {
            w = std::make_unique<frmDate>(nullptr, QString(), true);
        } else if (window == "frmPVSynch") {
            w = std::make_unique<frmPVSynch>();
        } else if (window == "frmPleaseWait") {
            w = std::make_unique<frmPleaseWait>();
        } else {
            w = std::make_unique<frmSearch>();
        }
        if (!shown) {
            shown = w.get();
            shown->show();
        }
        QCoreApplication::processEvents();
        const QStringList found = testsupport::accessKeyClashes(shown);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // The diary's toolbar: every button answers a key of its own, shown in its tip.
    void toolbarKeys() {
        DiaryFixture diary;
        const QStringList faults = testsupport::toolbarKeyFaults(&diary.open());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};
PANTROVA_TEST(TestDietallyAccessKeys)
#include "tst_accesskeys.moc"
