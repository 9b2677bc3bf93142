/*
 * Puts shortcuts on toolbar actions and writes them into the tooltips. What is known of a button
 * is kept in dynamic properties on its action: the bare tip, the key, and the action that answers
 * the key; showKey builds the visible tooltip from the bare tip. Give sets a real shortcut, on the
 * button or on a helper action that opens its drop-down, while ShareMenuItem only displays the key
 * the menu item already has. A button must be in its toolbar before Give, because the bar is
 * looked up at the call.
 */
#include "toolbarkeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace ToolbarKeys {
namespace {

const char* const TipProperty = "pantrovaToolbarTip";
const char* const KeyProperty = "pantrovaToolbarKey";
const char* const ActionProperty = "pantrovaToolbarKeyAction";

QToolBar* barOf(const QAction* button) {
    for (QObject* o : button->associatedObjects())
        if (auto* bar = qobject_cast<QToolBar*>(o)) return bar;
    return nullptr;
}

// The menu may hang on the action or only on the tool button that stands for it in the bar; both
// count as a drop-down.
QMenu* dropDownOf(QAction* button, QToolBar* bar) {
    if (button->menu()) return button->menu();
    auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(button));
    return tool ? tool->menu() : nullptr;
}

// The tip as the window gave it, then the key.
void showKey(QAction* button, const QKeySequence& key, QAction* answers) {
    QVariant tip = button->property(TipProperty);
    // The tip is saved once, before the key is added: reading toolTip() again on a later call
    // would give "Save (Ctrl+S) (Ctrl+S)".
    if (!tip.isValid()) {
        tip = button->toolTip();
        button->setProperty(TipProperty, tip);
    }
    // A button without a tip is named by its key, so the key is not shown alone.
    if (tip.toString().isEmpty()) tip = button->objectName();
    button->setToolTip(tip.toString() + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                       QLatin1Char(')'));
    button->setProperty(KeyProperty, QVariant::fromValue(key));
    button->setProperty(ActionProperty, QVariant::fromValue<QObject*>(answers));
}

}  // namespace

void Give(QAction* button, const QKeySequence& key) {
    Q_ASSERT(button && !key.isEmpty());
    QToolBar* bar = barOf(button);
    Q_ASSERT(bar);
    QAction* answers = button;
    if (dropDownOf(button, bar)) {
        // The button's own click offers nothing the drop-down does not: the key opens it.
        auto* opener = new QAction(button->text(), bar->parentWidget());
        opener->setObjectName(button->objectName() + QStringLiteral("Key"));
        opener->setEnabled(button->isEnabled());
        // A disabled action's shortcut does not fire, so the key follows the button's state.
        QObject::connect(button, &QAction::enabledChanged, opener, &QAction::setEnabled);
        QPointer<QToolBar> owner = bar;
        QObject::connect(opener, &QAction::triggered, bar, [owner, button] {
            if (!owner || !button->isEnabled()) return;
            if (auto* tool = qobject_cast<QToolButton*>(owner->widgetForAction(button))) tool->showMenu();
        });
        // A shortcut works only while its action belongs to a widget; the bar's parent holds it
        // without another button appearing.
        bar->parentWidget()->addAction(opener);
        answers = opener;
    }
    answers->setShortcut(key);
    answers->setShortcutContext(Qt::WindowShortcut);
    showKey(button, key, answers);
}

void Give(QToolBar* bar, std::initializer_list<std::pair<const char*, const char*>> keys) {
    for (const auto& [name, key] : keys) {
        const QString wanted = QString::fromUtf8(name);
        QAction* found = nullptr;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            // The saved tip is compared, since the visible one may already end in a key: "Save
            // (Ctrl+S)" would not match "Save".
            const QString tip = a->property(TipProperty).isValid() ? a->property(TipProperty).toString() : a->toolTip();
            if (a->objectName() == wanted || (a->objectName().isEmpty() && tip == wanted)) {
                found = a;
                break;
            }
        }
        Q_ASSERT_X(found, "ToolbarKeys::Give", name);
        // Where asserts are compiled out, a name not found is passed over and the remaining keys
        // are still given.
        if (found) Give(found, QKeySequence(QString::fromLatin1(key)));
    }
}

// Climbs from the item to the menu bar, putting each step's letter in front. For "&New" under
// "&Build", N is stored without Alt, then the menu's own action adds Alt+B and ends the climb:
// Alt+B, N. A null item or a menu that hangs nowhere gives an empty sequence.
QKeySequence MenuPath(const QAction* item) {
    QList<QKeyCombination> keys;
    const QAction* step = item;
    while (step) {
        const QKeySequence letter = QKeySequence::mnemonic(step->text());
        if (letter.isEmpty()) return {};
        QMenu* menu = nullptr;
        bool inBar = false;
        for (QObject* o : step->associatedObjects()) {
            if (auto* m = qobject_cast<QMenu*>(o)) menu = m;
            else if (qobject_cast<QMenuBar*>(o)) inBar = true;
        }
        if (inBar) {
            keys.prepend(letter[0]);
            break;
        }
        if (!menu) return {};
        keys.prepend(QKeyCombination(letter[0].key()));  // inside an open menu the letter alone
        step = menu->menuAction();
    }
    // QKeySequence holds at most four keys, so a deeper path gives none; a shorter one is filled
    // up with 0, which counts as no key.
    if (keys.isEmpty() || keys.size() > 4 || keys.first().keyboardModifiers() == Qt::NoModifier) return {};
    while (keys.size() < 4) keys << QKeyCombination::fromCombined(0);
    return QKeySequence(keys[0], keys[1], keys[2], keys[3]);
}

void ShareMenuItem(QAction* button, QAction* item) {
    const QKeySequence key = item->shortcut().isEmpty() ? MenuPath(item) : item->shortcut();
    Q_ASSERT_X(!key.isEmpty(), "ToolbarKeys::ShareMenuItem", qPrintable(item->objectName()));
    // The button gets no shortcut itself: the same key on two actions of one window would be
    // ambiguous and trigger neither.
    showKey(button, key, item);
}

void SetTip(QAction* button, const QString& tip) {
    // Saved first, because showKey reads it back; a tip set before any key is kept for a later
    // Give.
    button->setProperty(TipProperty, tip);
    const QKeySequence key = Key(button);
    if (key.isEmpty())
        button->setToolTip(tip);
    else
        showKey(button, key, KeyAction(button));
}

QKeySequence Key(const QAction* button) { return button->property(KeyProperty).value<QKeySequence>(); }

QAction* KeyAction(const QAction* button) {
    return qobject_cast<QAction*>(button->property(ActionProperty).value<QObject*>());
}

}  // namespace ToolbarKeys
