#pragma once
// What a report list cuts as the user sees it: headings or cells wider than their column, and
// columns lying beyond the list's visible width.
#include <QPointer>
#include <QStringList>
#include <QWidget>

class KeyedList;

namespace columncheck {
// A list window as a test opened it: the window and the list checked in it.
struct Opened {
    QPointer<QWidget> window;
    KeyedList* list = nullptr;
};

// One line per cut, naming the column, the text and the widths; empty when every shown
// heading and cell fits its column and every column lies inside the list.
QStringList Cuts(KeyedList* list);
// The cuts of a list in its window as the user first sees it: the window shown at the size it
// opened with; its picture saved as columns-<name>.png when PANTROVA_SHOTS names a folder.
QStringList CutsAsShown(QWidget* window, KeyedList* list, const QString& name);
// The cuts of the list in a window a test opened, as shown; the window is deleted after. A
// window that did not open or a list left empty is named as a fault too.
QStringList OpenedCuts(const Opened& opened, const QString& name);
}  // namespace columncheck
