#pragma once
// Where the import class meets the windows: the sink the reader reports to while an import
// runs from the library, and the dialog's entry points.
#include "clsMealMaster.h"

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace ImportWindows {
// The sink of an import without the dialog: the progress and error windows when a window
// system is there, nothing when the caller has no application with windows.
std::unique_ptr<ImportSink> MakeSink(QWidget* dialogToHide = nullptr);
// Shows the import dialog; modal waits until it is closed or its import has finished.
// cookbook, when not empty, is preset and locked.
void ShowDialog(bool modal, const QString& cookbook);
// The dialog while it is loaded; null otherwise.
QWidget* Dialog();
// Tests look at a modal window (and close it) instead of waiting on it.
void setModalHook(std::function<void(QDialog*)> hook);
}  // namespace ImportWindows
