#pragma once
// SEAM, waiting for its owner (guests and the recipes served to them): only the members the
// recipe record class calls, with empty bodies. The real class replaces this file.
#include <QString>

class clsGuestServed {
public:
    bool RenameRecipes(const QString&, const QString&) { return true; }
    bool RemoveRecipes(const QString&) { return true; }
};
#define PANTROVA_SEAM_CLSGUESTSERVED 1
