// Menu items run their command as a slot found by name, so an item whose slot is missing or
// misspelt would do nothing without a word: every item must have its slot.
#include "shell/frmMain.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QTest>

class TestMenuCommands : public QObject {
    Q_OBJECT
private slots:
    void everyItemHasItsCommand() {
        TestEnv env(false);
        frmMain window;
        QStringList unwired;
        QSet<QString> items;
        for (QAction* action : window.findChildren<QAction*>()) {
            const QString name = action->objectName();
            // Items only: menus and submenus open, separators do nothing.
            if (!name.startsWith(QLatin1String("mnu")) || action->menu() || action->isSeparator()) continue;
            if (items.contains(name)) continue;
            items.insert(name);
            const QByteArray slot = (name + QStringLiteral("_Click()")).toLatin1();
            if (window.metaObject()->indexOfMethod(slot.constData()) < 0) unwired << name;
        }
        QVERIFY2(items.size() > 100, "the menus were not found");
        unwired.sort();
        // Qt Test cuts long failure texts: one line per name.
        for (const QString& name : unwired) qWarning("menu item without a command: %s", qPrintable(name));
        QVERIFY2(unwired.isEmpty(), qPrintable(QStringLiteral("menu items without a command: ") + unwired.join(", ")));
    }
};

PANTROVA_TEST(TestMenuCommands)
#include "tst_menucommands.moc"
