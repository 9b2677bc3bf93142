#pragma once
// SEAM, waiting for its owner (window effects, positions and combo-box completion): the calls
// the recipe entry dialog makes. The effects and the completion do nothing here; opening and
// closing only show and close the window. The real module replaces this file.
#include "shell/modGlobals.h"

#include <QComboBox>
#include <QDialog>
#include <QWidget>
#include <cstdint>

namespace modWindowEffects {
inline void ExplodeForm(QWidget*, int16_t&) {}
inline void ImplodeForm(QWidget*) { modGlobals::FormClosing = false; }
inline bool AutoCompleteCombo(QComboBox*, bool&) { return false; }
inline void InstallKeyboardHook() {}
inline void RemoveKeyboardHook() {}

enum class FormShow { Modeless, Modal };
inline void OpenForm(QWidget* form, FormShow how = FormShow::Modeless, QWidget* owner = nullptr) {
    (void)owner;
    if (how == FormShow::Modal) {
        if (auto* dialog = qobject_cast<QDialog*>(form)) {
            dialog->exec();
            return;
        }
        form->setWindowModality(Qt::ApplicationModal);
    }
    form->show();
}
inline void CloseForm(QWidget* form) {
    modGlobals::FormClosing = true;
    form->close();
    modGlobals::FormClosing = false;
}
}  // namespace modWindowEffects
#define PANTROVA_SEAM_MODWINDOWEFFECTS 1
