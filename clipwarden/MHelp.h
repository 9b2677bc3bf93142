#pragma once
// clipwarden's Help buttons: the suite's help file opened at a topic in the help viewer that
// larderly uses too, through a help component made for the one click.
class QWidget;

namespace clipwarden {
// The help file is the setting "HELP_FILE" (default: the suite's folder + "/Larderly.chm"); the
// topic opens owned by the window whose Help was pressed. A file that cannot be shown gets
// "Unable to display Help file." (exclamation, title "Error").
void ShowHelpTopic(int topic, QWidget* window);
}  // namespace clipwarden
