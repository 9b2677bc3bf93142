#include "exchange/frmExportedFiles.h"
#include "exchange/frmMailItem.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "tests/support/columncheck.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

namespace {

// Exported files named as a user names lists and stores, one of a size with many digits: what
// a cut column hides first.
QStringList fill(TestEnv& env) {
    const QString folder = env.folder() + "/Export";
    QDir().mkpath(folder);
    QStringList files;
    for (const auto& [name, size] : {std::pair{"Thanksgiving Dinner Groceries.slf", 1234567}, {"Corner Shop.gil", 12}}) {
        QFile f(folder + "/" + QString::fromLatin1(name));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(size, 'x'));
        files << f.fileName();
    }
    SettingsStore::setValue("Settings", "EXPORT_PATH", folder);
    return files;
}

// Each list window opened as the user opens it; the window and its list.
using columncheck::Opened;
Opened open(const QString& window, const QStringList& files) {
    if (window == "Exported Files") {
        auto* w = new frmExportedFiles;
        return {w, w->lvExportList};
    }
    if (window == "Mail, details") {
        // The attachments shown as a report, the view that has columns.
        modGlobals::Registry().AttachmentListFormat(lvwReport);
        auto* w = new frmMailItem;
        w->SendFileNames(files);
        return {w, w->lvFiles};
    }
    return {};
}

}  // namespace

class TestMailListColumns : public QObject {
    Q_OBJECT
private slots:
    // Every list window at the size it opens with shows each heading and cell whole, every
    // column inside the list.
    void listsShownWhole_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"Exported Files", "Mail, details"}) QTest::newRow(w) << QString::fromLatin1(w);
    }
    void listsShownWhole() {
        QFETCH(QString, window);
        TestEnv env;
        const QStringList cuts = columncheck::OpenedCuts(open(window, fill(env)), window);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestMailListColumns)
#include "tst_listcolumns.moc"
