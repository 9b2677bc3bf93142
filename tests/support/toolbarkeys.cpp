#include "tests/support/toolbarkeys.h"

#include "platform/input/toolbarkeys.h"
#include "tests/support/accesskeys.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QShortcutEvent>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>

namespace testsupport {
namespace {

QList<QAction*> buttonsOf(QToolBar* bar) {
    QList<QAction*> out;
    for (QAction* a : bar->actions())
        if (!a->isSeparator() && !qobject_cast<QWidgetAction*>(a)) out << a;
    return out;
}

QString nameOf(const QAction* button) {
    return button->objectName().isEmpty() ? QStringLiteral("\"%1\"").arg(button->toolTip()) : button->objectName();
}

// Every action the window holds or its widgets show.
QList<QAction*> actionsOf(QWidget* window) {
    QList<QAction*> out = window->findChildren<QAction*>();
    out += window->actions();
    for (QWidget* w : window->findChildren<QWidget*>()) out += w->actions();
    QSet<QAction*> seen;
    QList<QAction*> unique;
    for (QAction* a : out)
        if (!seen.contains(a)) {
            seen.insert(a);
            unique << a;
        }
    return unique;
}

// Each one-step key of the window as it is shown now, with who answers it.
QMap<QString, QStringList> windowKeys(QWidget* window) {
    QMap<QString, QStringList> keys = accessKeysShown(window);
    for (QAction* a : actionsOf(window)) {
        if (!a->isVisible()) continue;
        for (const QKeySequence& k : a->shortcuts())
            if (!k.isEmpty()) keys[k.toString()] << QStringLiteral("action %1").arg(a->objectName());
    }
    for (QShortcut* s : window->findChildren<QShortcut*>())
        for (const QKeySequence& k : s->keys())
            if (!k.isEmpty()) keys[k.toString()] << QStringLiteral("shortcut %1").arg(s->objectName());
    return keys;
}

// Catches the shortcut events of actions, so that a key is seen arriving and no command runs.
class ShortcutCatcher : public QObject {
public:
    QList<QAction*> reached;
    bool ambiguous = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        reached << qobject_cast<QAction*>(watched);
        ambiguous = ambiguous || static_cast<QShortcutEvent*>(event)->isAmbiguous();
        return true;
    }
};

void closePopups() {
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
        QApplication::activePopupWidget()->close();
        QCoreApplication::processEvents();
    }
}

// Presses a key of one step with the focus nowhere in particular: a text box would take its
// own editing keys first, which do there what the button does.
void checkOneStep(QWidget* window, QAction* button, QAction* answers, QStringList& faults) {
    const QKeySequence key = ToolbarKeys::Key(button);
    ShortcutCatcher catcher;
    const QList<QAction*> all = actionsOf(window);
    for (QAction* a : all) a->installEventFilter(&catcher);
    QTest::keySequence(window, key);
    for (QAction* a : all) a->removeEventFilter(&catcher);
    if (catcher.reached != QList<QAction*>{answers} || catcher.ambiguous)
        faults << QStringLiteral("%1: %2 reached %3 action(s)%4").arg(nameOf(button), key.toString())
                      .arg(catcher.reached.size()).arg(catcher.ambiguous ? ", ambiguous" : "");
}

// Walks a menu path key by key and sees which item it chooses, without running the item.
void checkMenuPath(QWidget* window, QAction* button, QAction* item, QStringList& faults) {
    const QKeySequence key = ToolbarKeys::Key(button);
    QList<QAction*> chosen;
    QList<QMetaObject::Connection> spies;
    // With the item's own signal held, the menus that opened it and the menu bar tell.
    for (QMenu* m : window->findChildren<QMenu*>())
        spies << QObject::connect(m, &QMenu::triggered, m, [&chosen](QAction* a) { chosen << a; });
    for (QMenuBar* m : window->findChildren<QMenuBar*>())
        spies << QObject::connect(m, &QMenuBar::triggered, m, [&chosen](QAction* a) { chosen << a; });
    const bool wasBlocked = item->blockSignals(true);
    QTest::keyClick(window, key[0].key(), key[0].keyboardModifiers());
    for (int i = 1; i < key.count(); ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) {
            faults << QStringLiteral("%1: %2 opens no menu at step %3").arg(nameOf(button), key.toString()).arg(i);
            break;
        }
        QTest::keyClick(popup, key[i].key(), key[i].keyboardModifiers());
    }
    item->blockSignals(wasBlocked);
    for (const auto& c : spies) QObject::disconnect(c);
    closePopups();
    if (chosen.isEmpty() || chosen.first() != item)
        faults << QStringLiteral("%1: %2 does not choose %3").arg(nameOf(button), key.toString(), item->objectName());
}

}  // namespace

void revealPage(QWidget* widget) {
    for (QWidget* child = widget; child && !child->isWindow(); child = child->parentWidget()) {
        if (auto* layout = qobject_cast<QStackedLayout*>(child->parentWidget()->layout());
            layout && layout->indexOf(child) >= 0)
            layout->setCurrentWidget(child);
        auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
        if (!stack) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(child);
        else
            stack->setCurrentWidget(child);
    }
}

QStringList toolbarKeyFaults(QWidget* window) {
    QStringList faults;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return {QStringLiteral("the window never became active")};
    const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
    if (bars.isEmpty()) faults << QStringLiteral("no toolbar");
    for (QToolBar* bar : bars) {
        if (bar->window() != window) continue;
        revealPage(bar);
        QCoreApplication::processEvents();
        const QMap<QString, QStringList> keys = windowKeys(window);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            if (it.value().size() > 1) faults << QStringLiteral("%1 taken twice: %2").arg(it.key(), it.value().join(", "));
        for (QAction* button : buttonsOf(bar)) {
            const QKeySequence key = ToolbarKeys::Key(button);
            QAction* answers = ToolbarKeys::KeyAction(button);
            if (key.isEmpty() || !answers) {
                faults << QStringLiteral("%1/%2 has no key").arg(bar->objectName(), nameOf(button));
                continue;
            }
            const QString shown = QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText));
            if (!button->toolTip().endsWith(shown) || button->toolTip().size() <= shown.size())
                faults << QStringLiteral("%1: the tip \"%2\" does not end with \"%3\"").arg(nameOf(button), button->toolTip(), shown);
            // A button disabled until a row or a focus allows it answers its key once enabled;
            // the focus leaves first, as a box that enables its toolbar disables it on leaving.
            if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
            bar->setEnabled(true);
            button->setEnabled(true);
            answers->setEnabled(true);
            if (key.count() == 1 && answers->shortcut() == key)
                checkOneStep(window, button, answers, faults);
            else
                checkMenuPath(window, button, answers, faults);
        }
    }
    faults.removeDuplicates();
    return faults;
}

}  // namespace testsupport
