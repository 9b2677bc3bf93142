#pragma once
// Window services every dialog of larderly uses: the opening and closing effects (which also
// restore and save the window's place), keep-on-top, combo-box type-ahead with the shared
// last-key tracking, and the one open/close protocol of dialogs.
#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>

class QComboBox;
class QWidget;

namespace modWindowEffects {

// ---- opening and closing effects
// Restores the window's stored place and draws the growing rectangle (steps rectangles, no
// pause) when ALLOW_EXPLODE is on. The caller shows the window afterwards.
void ExplodeForm(QWidget* form, int16_t& steps);
// Saves the window's place and shrinks it when ALLOW_EXPLODE is on and the main window is up;
// modGlobals::FormClosing is False afterwards on every path. The user's input acts nowhere
// while it shrinks; asked again for a window already on its way out, it does nothing.
void ImplodeForm(QWidget* form);
// The rectangles of the opening effect, centred on the window's outer rectangle (pixels),
// the last one the window's full size. No rectangle for a step count below 1.
QList<QRect> ExplodeRectangles(const QRect& window, int steps);

// ---- stored window places (twips, in the settings section "Settings")
void RestoreFormPosition(QWidget* form);
void SaveFormPosition(QWidget* form, int32_t& top, int32_t& height, int32_t& width, int32_t& left);
// The name a window's place is stored under: its design name (the class name, as all
// windows made from one design share one set of values).
QString FormDesignName(const QWidget* form);
// The window's outer top/left and its height/width in twips, as the effects read them.
int32_t FormTop(const QWidget* form);
int32_t FormLeft(const QWidget* form);
int32_t FormWidth(const QWidget* form);
int32_t FormHeight(const QWidget* form);

// ---- keep on top
void SetTopMost(QWidget* window, bool onTop);

// ---- combo-box completion
// Completes the combo box's text from the first list entry that begins with it (ignoring
// case): the box shows the entry as its list holds it, the part not typed selected, so that
// Tab, Return or a click away takes the entry as it is. The letters typed are remembered as
// typed: deleting the offered rest, or typing over it, leaves the user's own letters, and a
// name typed whole stays as typed. Returns True when an entry was found. Callers call it
// from the box's text-change handler; windows whose boxes complete this way switch off the
// box's own completer (setCompleter(nullptr)) so that COMBO_COMPLETE alone decides.
bool AutoCompleteCombo(QComboBox* combo, bool& closeListFirst);
// The change handler of a completing combo box: when COMBO_COMPLETE is on and the text is not
// empty, sets `completing`, completes the text (the list stays open) and clears the flag. The
// box's click handler does nothing while `completing` is set. Returns True when an entry was found.
bool CompleteComboText(QComboBox* combo, bool& completing);
// The typed length the completion remembers between calls (shared by every combo box).
int16_t TypedLength();
void ResetTypedLength();

// The key tracking behind the completion: a window whose combo boxes complete installs it
// in its load handler and removes it in its unload handler. modGlobals::LastKeyCode holds
// the virtual-key code of the most recent key press or release of the whole program.
void InstallKeyboardHook();
void RemoveKeyboardHook();
// The virtual-key code of a Qt key (8 Backspace, 46 Delete, 65-90 letters, ...); 0 if none.
int VirtualKeyCode(int qtKey);

// ---- the dialog protocol
enum class FormShow { Modeless, Modal };
// Opening: reads EXPLODE_RATE, runs ExplodeForm and shows the window, modeless and owned by
// the main window (or by owner when given), or modal. A modal show returns when it closes; the
// window it was opened from stays stacked right below it (WindowPlace::OwnByOpener). Either way
// the window opens with its frame on the screen (WindowPlace::FitOnScreen).
void OpenForm(QWidget* form, FormShow how = FormShow::Modeless, QWidget* owner = nullptr);
// Closing: sets modGlobals::FormClosing, runs ImplodeForm when ALLOW_EXPLODE is on, closes
// the window, and leaves FormClosing False. A window closes once: a second CloseForm, or the
// frame's close box, while its close runs does nothing.
void CloseForm(QWidget* form);
// True while a window's close runs (its closing effect shrinks it).
bool IsClosing(const QWidget* form);

// Twips are kept at 15 to a pixel, as the designed geometry is.
constexpr int TwipsPerPixel = 15;
int PixelsFromTwips(double twips);

}  // namespace modWindowEffects
