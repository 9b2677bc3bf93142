/*
 * Gathers the Alt access keys that a window's controls offer, grouped by key, and reports those
 * with more than one taker. Clashes are looked for in the window as it stands and then on the
 * other pages of its stacked widgets, which are switched in turn and put back. Toolbar buttons
 * count towards clashes but are left out of the plain list of keys shown.
 */
#include "tests/support/accesskeys.h"

#include "platform/input/toolbarkeys.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>

namespace testsupport {
namespace {

// findChildren also reaches into child dialogs, which the window() test excludes. isVisibleTo
// works even before the window itself is shown.
bool shown(QWidget* w, QWidget* window) { return w->window() == window && w->isVisibleTo(window); }

// A text without a mnemonic gives an empty key and is skipped. "&Next  >>" on cmdNext is filed
// under Alt+N with the button's name and text.
void take(QMap<QString, QStringList>& keys, const QString& text, const QString& who) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty()) keys[key.toString()] << who + " \"" + text + "\"";
}

// The access keys of the controls the window shows now, by key, with who takes each.
QMap<QString, QStringList> accessKeys(QWidget* window, bool withToolbars = true) {
    QMap<QString, QStringList> keys;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (shown(b, window)) take(keys, b->text(), b->objectName());
    // A label's mnemonic acts only through its buddy, so labels without one take no key.
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy() && shown(l, window)) take(keys, l->text(), l->objectName());
    for (QGroupBox* g : window->findChildren<QGroupBox*>())
        if (shown(g, window)) take(keys, g->title(), g->objectName());
    for (QTabBar* t : window->findChildren<QTabBar*>())
        if (shown(t, window))
            for (int i = 0; i < t->count(); ++i) take(keys, t->tabText(i), "tab");
    for (QMenuBar* m : window->findChildren<QMenuBar*>())
        if (shown(m, window))
            for (QAction* a : m->actions())
                if (a->isVisible()) take(keys, a->text(), "menu");
    // A toolbar button's Alt key is an access key of the window as a button's is.
    for (QToolBar* t : window->findChildren<QToolBar*>())
        if (withToolbars && shown(t, window))
            for (QAction* a : t->actions()) {
                const QKeySequence key = ToolbarKeys::Key(a);
                // Only a single chord with Alt alone counts; Ctrl+Alt combinations and multi-step
                // sequences do not compete with mnemonics.
                if (key.count() == 1 && key[0].keyboardModifiers() == Qt::AltModifier)
                    keys[key.toString()] << t->objectName() + "/" + a->objectName() + " \"" + a->toolTip() + "\"";
            }
    return keys;
}

void clashesNow(QWidget* window, const QString& where, QStringList& out) {
    const QMap<QString, QStringList> keys = accessKeys(window);
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        if (it.value().size() > 1) out << where + it.key() + ": " + it.value().join(", ");
}

}  // namespace

QMap<QString, QStringList> accessKeysShown(QWidget* window) { return accessKeys(window, false); }

QStringList accessKeyClashes(QWidget* window) {
    QStringList out;
    clashesNow(window, QString(), out);
    for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
        if (stack->window() != window) continue;
        const int was = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            // The current page was covered by the first call.
            if (i == was) continue;
            // Stacks are varied one at a time while the others keep their page, so each must be
            // restored before the next.
            stack->setCurrentIndex(i);
            clashesNow(window, QStringLiteral("%1 page %2: ").arg(stack->objectName()).arg(i), out);
        }
        stack->setCurrentIndex(was);
    }
    // Stacks that share an object name can yield identical lines. A clash outside the stack still
    // appears once per page, since the page number differs.
    out.removeDuplicates();
    return out;
}

}  // namespace testsupport
