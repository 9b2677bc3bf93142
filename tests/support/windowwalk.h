#pragma once
// A walk over the commands a window offers, each reached as a user reaches it: a button clicked
// with the mouse, a row's popup opened with the right button and its item chosen with the keys.
// What the command then did is watched from outside: the windows it brought up, the boxes it
// showed and the texts it asked for. Modal windows it opens are answered or closed, so that the
// command runs to its end.
#include "platform/windows/inputbox.h"
#include "platform/windows/msgbox.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QMenu;
class QModelIndex;
class QWidget;

namespace windowwalk {

// The windows that come up while it lives, by class: how many different ones, and the most that
// were up at once. A modal window is answered by answer, or closed once seen, so that the
// command that opened it goes on; a popup left open is closed.
class WindowWatch : public QObject {
public:
    WindowWatch();
    ~WindowWatch() override;

    // Answers a modal window as a user would instead of closing it, when it returns true.
    std::function<bool(QWidget*)> answer;
    QMap<QString, int> made;    // different windows shown
    QMap<QString, int> atOnce;  // the most shown at one time
    // "<class>=<title>" of each different window shown, its title as it is when asked.
    QStringList titles() const;

    // "class xN" for each class that was up more than once at a time.
    QString twiceAtOnce() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer m_closer;
    QMap<QString, QList<QPointer<QWidget>>> m_seen;
    QStringList m_titles;
};

// What the user answers while a command runs.
struct Answers {
    QList<int> boxes;                      // message boxes, in order; then each its default button
    QStringList inputs;                    // input boxes, in order; then each a cancel ("")
    std::function<bool(QWidget*)> modal;   // a modal window: true when answered, else it is closed
};

// What a command did, seen from outside.
struct Outcome {
    QStringList windows;  // classes of the windows it brought up
    QStringList titles;   // "<class>=<title>" of each window it brought up
    QList<MessageBoxRecord> boxes;
    QList<InputBoxRecord> inputs;
    // The text of the first box that reports a fault (titled "Error" or worded as the error
    // report is); empty when there is none.
    QString errorBox() const;
    // Every box's title and text, one per line, for a failure message.
    QString describe() const;
};

// Runs act, the user's click or key, with the answers given, and tells what it did. The box and
// input logs are cleared first. Windows the command left open stay open.
Outcome run(const std::function<void()>& act, const Answers& answers = {});

// The captions (without access-key marks) of the window's visible, enabled buttons: push
// buttons and tool buttons, its toolbars' among them.
QStringList buttons(QWidget* window);
// The window's visible button with that caption (access-key marks ignored), or of that object
// name when it is "#name" (buttons that share a caption); failing a push or tool button, the
// check box or option button of that caption; nullptr when none.
QAbstractButton* button(QWidget* window, const QString& caption);
// A left click on the button with that caption; false when there is none or it is disabled.
bool click(QWidget* window, const QString& caption);

// The view of that object name in the window (the item view inside a keyed list), and its row
// (at any depth) whose first column shows text ("text#n": the n-th such row, in the view's
// order; "text>c": that row's cell in column c), rows the view hides left out; nullptr and an
// invalid index when none.
QAbstractItemView* view(QWidget* window, const QString& name);
QModelIndex row(QAbstractItemView* view, const QString& text);
// Opens a view's popup on a row as a user does: a left click on the row, then a right click on
// it. Returns the popup that is then up, or nullptr when none opened.
QMenu* openPopup(QAbstractItemView* view, const QModelIndex& row);
// The captions of a popup's enabled items (access-key marks dropped), separators left out.
QStringList items(QMenu* popup);
// Chooses the popup's item with that caption with the keys (Down until it is the active item,
// then Enter); false when it is not there or is disabled.
bool choose(QMenu* popup, const QString& caption);
// Opens the drop-down of the button with that caption as a user does, a click on its arrow, and
// chooses its entry with the keys; false when there is no such button, drop-down or entry.
// offered tells the drop-down's entries.
bool chooseFromDropDown(QWidget* window, const QString& caption, const QString& entry, QStringList& offered);

// A caption without its access-key marks and its trailing dots.
QString plain(const QString& caption);

// One command of a window's table, with what it should do. A Qt Test _data slot gives the
// columns (addColumns) and a row per command (addRow); the test function opens the window on
// its fixture and hands it to walkRow, which reaches the command as a user does and checks it.
struct Command {
    // Where the command is: "button" (a push or tool button, by caption), "button/<caption>"
    // (the entry of that button's drop-down), or "<view>/<row text>" (the popup of that row of
    // the view of that object name).
    QString where;
    QString caption;
    // Typed first, as "<line edit, text box or editable combo box object name>=<text>", several
    // separated by ";"; empty for nothing.
    QString typed;
    // Commands run before it, each "<where>|<caption>", reached the same way. On a row, the
    // caption "" only picks the row with a left click, "key:<key>" picks it and presses the key
    // there (key:Space ticks a check box), "double click" picks it and double clicks it; these
    // serve as the command itself too. "type|<field>=<text>" types into a field, "check|<name>"
    // clicks the check box or option button of that object name.
    QStringList first;
    QList<int> boxes;       // the answers to the boxes it and the commands before it ask
    QStringList inputs;     // the texts typed into the input boxes it asks
    // What it does. Each a "kind:value" pair, all of which must hold:
    //   sql:<SELECT ...>=<value>  the query's one value reads back as value (text compare)
    //   opens:<class>             a window of that class comes up
    //   says:<text>               a box whose text holds text is shown
    //   asks:<text>               an input box whose prompt holds text is shown
    //   row:<view>/<text>         the view shows a row with that text
    //   norow:<view>/<text>       the view shows no row with that text
    //   cell:<view>/<row>=<text>  the view's row (as in where, ">c" for a column) shows text
    //   text:<field>=<text>       the line edit (or editable combo box) holds text
    //   look:<view>=<look>        the view shows its rows as "report", "icon", "small icon" or "list"
    //   order:<view>=<a>,<b>,...  the view's top rows, first column, in the order shown
    //   control:<name>=<state>    the control of that object name is shown, hidden, enabled or
    //                             disabled (a page of steps turned, a field made usable)
    //   closes                    the window is no longer shown
    //   stays                     the window is still shown
    //   changes:<table>/<where>   rows of the table change (come, go or are altered), every one
    //                             of them a row the condition matches before or after; a table
    //                             no effect names must read back unchanged, row for row
    //   opens:<class>=<title>     a window of that class comes up, its title holding title
    //   file:<path>               a file is written (relative paths from the database's folder)
    //   printout:<name>           a print job puts a whole PDF of that name in place (where no
    //                             printer is, a printout becomes that file); none other may
    //   checked:<what>            what it does is read by the test function after the walk (a
    //                             program started, a web address asked for): said here, checked there
    //   none:<reason>             the command has nothing to show outside the window (it opens
    //                             a menu, it only moves the focus): the reason, said
    // At least one effect must be seen to come from the command: a window, box, file, printout
    // or change of rows of the database seen while it and its steps ran, the window closed, or a
    // state read back (sql, row, norow, cell, text, look, order, control) that did not hold
    // just before the command itself, its steps done; else the command did nothing the row can
    // see. A command with nothing to show says so with none:<reason>.
    QStringList effects;
    // How the modal windows it opens are answered: "<class>:<where>|<caption>" steps, reached
    // on the window of that class the way the steps of first are. A modal window with no steps,
    // or still up after its steps, is closed.
    QStringList modal;
};

// "changes:<table>/<where>": the effect of a command on those rows of the table.
QString changes(const char* table, const char* where);

void addColumns();
// effects joined by " && ".
void addRow(const char* name, const Command& c);
Command fetch();

// Reaches the command on the shown window, as a user does, and checks it: it is there and
// enabled, it shows no error box, its modal steps were all reached, and each of its effects
// holds. A failure is a failed check of the running test, named by the command. modal, when
// given, answers the modal windows in place of the command's steps.
void walkRow(QWidget* window, const Command& c, const std::function<bool(QWidget*)>& modal = {});

// Closes every shown top-level window, each question on the way answered Yes (leave), and lets
// the windows that go on closing be deleted.
void closeAll();

}  // namespace windowwalk
