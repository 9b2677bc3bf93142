#pragma once
// SEAM, waiting for its owner (the shared please-wait window): the members the course
// mapping's save calls, with empty bodies. The real window replaces this file.
#include <QString>

class frmPleaseWait {
public:
    // Loads the window and shows it modeless, owned by the main window.
    static void ShowWindow() {}
    static void SetProcess(const QString&) {}      // heading line lblProcess
    static void SetLoadProcess(const QString&) {}  // step line lblLoadProcess, repainted
    static void HideProgress() {}                  // hides pbProgress
    static void Unload() {}
};
#define PANTROVA_SEAM_FRMPLEASEWAIT 1
