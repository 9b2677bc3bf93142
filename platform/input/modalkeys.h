#pragma once
// The suite's keys for every window are kept in platform/input/modalkeys.cpp from the moment the
// application object exists; nothing needs to be called. Tests may stand in for the keyboard.
#include <QList>

#include <functional>

namespace ModalKeys {

// Tests: the keys the keyboard holds down now (any numbers, modifiers left out), in place of the
// window system's answer (X11 only; none elsewhere). Null puts the window system's back.
void SetKeysDown(std::function<QList<quint32>()> keysDown);

}  // namespace ModalKeys
