#pragma once
// Help topics: every window's Help button, the main toolbar's Help key and the Help menu open
// the help file (setting HELP_FILE) through ShowHelpTopic.
#include <cstdint>

class HTMLHelp;
class QWidget;

namespace modHelp {
// 0: the window has no topic of its own (asks whether to open the contents); -1: the search
// page; -2: the contents; anything else: that context id of the help file.
void ShowHelpTopic(int16_t topic, QWidget* window);

// The one help component of the program, made on first use; released by the main window's
// unload handler.
HTMLHelp& SharedHelp();
void ReleaseSharedHelp();

// The Help button of message boxes and error reports opens its topic in the help viewer.
void InstallHelpForMessageBoxes();
}  // namespace modHelp
