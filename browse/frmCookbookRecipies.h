#pragma once
// SEAM, waiting for its owner (the cookbook's recipe list): the cookbook editor loads it, sets
// its heading, fills it and shows it. Every member is empty. The real window replaces this file.
#include <QString>

class frmCookbookRecipies {
public:
    // The one window of this kind, loaded on first use.
    static frmCookbookRecipies* Instance() {
        static frmCookbookRecipies form;
        return &form;
    }
    // The heading label lblRecForBook.
    void setRecForBook(const QString&) {}
    // Lists the recipes of the cookbook.
    void LoadRecipies(const QString&) {}
    // Shown modeless, without an owner.
    void ShowWindow() {}
};
#define PANTROVA_SEAM_FRMCOOKBOOKRECIPIES 1
