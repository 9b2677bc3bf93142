/*
 * Passes closing on to modWindowEffects and builds the list heading.
 */
#include "ui/modRecipeWindows.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "ui/modWindowEffects.h"

#include <QLabel>
#include <QWidget>

namespace modRecipeWindows {

void CloseWithEffect(QWidget* window) {
    modWindowEffects::CloseForm(window);
}

QLabel* SectionHeading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // A label does not fill its own background by default; without this the Mid role would not
    // show.
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Mid);
    return label;
}

}  // namespace modRecipeWindows
