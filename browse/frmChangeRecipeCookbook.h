#pragma once
// SEAM, waiting for its owner (the window that moves recipes between cookbooks, "Change
// Cookbook"): the cookbook editor opens it after adding a cookbook. The real window replaces
// this file.
class frmChangeRecipeCookbook {
public:
    // Shown modeless, owned by the main window.
    static void ShowWindow() {}
};
#define PANTROVA_SEAM_FRMCHANGERECIPECOOKBOOK 1
