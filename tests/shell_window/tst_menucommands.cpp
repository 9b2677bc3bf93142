// Menu items run their command as a slot found by name, so an item whose slot is missing or
// misspelt would do nothing without a word. Every item without a slot must be on the pending
// list beside this test; an item may leave that list (its command has arrived), never join it.
#include "shell/frmMain.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QTest>

namespace {

// Item names listed in the pending file: one per line, # starts a comment.
QSet<QString> pendingItems() {
    QFile file(QStringLiteral(PANTROVA_TEST_SOURCE_DIR "/shell_window/pending_menu_commands.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QSet<QString> names;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).section(QLatin1Char('#'), 0, 0).trimmed();
        if (!line.isEmpty()) names.insert(line);
    }
    return names;
}

}  // namespace

class TestMenuCommands : public QObject {
    Q_OBJECT
private slots:
    void everyItemHasItsCommandOrIsPending() {
        TestEnv env(false);
        frmMain window;
        const QSet<QString> pending = pendingItems();
        QVERIFY2(!pending.isEmpty(), "the pending list was not found");

        QStringList unwired;
        QStringList arrived;
        QSet<QString> items;
        for (QAction* action : window.findChildren<QAction*>()) {
            const QString name = action->objectName();
            // Items only: menus and submenus open, separators do nothing.
            if (!name.startsWith(QLatin1String("mnu")) || action->menu() || action->isSeparator()) continue;
            if (items.contains(name)) continue;
            items.insert(name);
            const QByteArray slot = (name + QStringLiteral("_Click()")).toLatin1();
            const bool wired = window.metaObject()->indexOfMethod(slot.constData()) >= 0;
            if (!wired && !pending.contains(name)) unwired << name;
            if (wired && pending.contains(name)) arrived << name;
        }
        QVERIFY2(items.size() > 100, "the menus were not found");
        unwired.sort();
        arrived.sort();
        // Qt Test cuts long failure texts: one line per name.
        for (const QString& name : unwired) qWarning("menu item without a command: %s", qPrintable(name));
        for (const QString& name : arrived) qWarning("command arrived, leave the pending list: %s", qPrintable(name));
        QVERIFY2(unwired.isEmpty(), qPrintable(QStringLiteral("menu items without a command: ") + unwired.join(", ")));
        QVERIFY2(arrived.isEmpty(),
                 qPrintable(QStringLiteral("commands arrived; remove from the pending list: ") + arrived.join(", ")));
        // A pending name that no longer names an item is a typo or a removed item.
        QStringList stale;
        for (const QString& name : pending)
            if (!items.contains(name)) stale << name;
        stale.sort();
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("pending names that are no items: ") + stale.join(", ")));
    }
};

PANTROVA_TEST(TestMenuCommands)
#include "tst_menucommands.moc"
