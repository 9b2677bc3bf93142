#pragma once
// Answers a modal window the code under test is about to open: the action runs on the first
// modal widget that appears, from the event loop the window's exec() runs.
#include <QWidget>
#include <functional>

namespace testsupport {
void whenModal(std::function<void(QWidget*)> act);
}  // namespace testsupport
