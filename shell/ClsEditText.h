#pragma once
// SEAM, waiting for its owner (text-editing commands): the members the directions editor of
// the recipe entry dialog calls, with empty bodies. The real class replaces this file.
#include <QString>

class QWidget;

class ClsEditText {
public:
    void TextBox(QWidget*) {}
    void Cut() {}
    void Copy() {}
    void Paste() {}
    void Undo() {}
    bool CanCut() const { return false; }
    bool CanCopy() const { return false; }
    bool CanPaste() const { return false; }
    bool CanUndo() const { return false; }
};
#define PANTROVA_SEAM_CLSEDITTEXT 1
