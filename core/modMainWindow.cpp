/*
 * Forwards calls from other code to one registered main-window host, so callers need no pointer to
 * it. Register stores the host; each later call looks it up afresh and passes straight through.
 * With no host registered, actions do nothing and queries answer null or false.
 */
#include "core/modMainWindow.h"

namespace modMainWindow {

namespace {
Host*& hostSlot() {
    // Holds a borrowed pointer: nothing here deletes the host, so it must call Unregister before
    // it is destroyed, or later calls would reach a dead object.
    static Host* host = nullptr;
    return host;
}
}  // namespace

// A second registration replaces the first without notice.
void Register(Host* host) { hostSlot() = host; }

void Unregister(Host* host) {
    // The comparison lets an old host unregister late: if B has already replaced A, Unregister(A)
    // leaves B in place.
    if (hostSlot() == host) hostSlot() = nullptr;
}

bool Available() { return hostSlot() != nullptr; }

QWidget* Window() { return hostSlot() ? hostSlot()->MainWidget() : nullptr; }

bool IsShownNormally() { return hostSlot() && hostSlot()->IsShownNormally(); }

KeyedTree* RecipeTree() { return hostSlot() ? hostSlot()->RecipeTree() : nullptr; }
KeyedTree* CouponTree() { return hostSlot() ? hostSlot()->CouponTree() : nullptr; }

void AddMessage(const QString& title, const QString& body, const QString& date, int messageType) {
    // Without a host the message is dropped, not queued; Available tells a caller beforehand.
    if (Host* host = hostSlot()) host->AddMessage(title, body, date, messageType);
}

void RemoveMessageRow(const QString& title) {
    if (Host* host = hostSlot()) host->RemoveMessageRow(title);
}

void RefreshMessages() {
    if (Host* host = hostSlot()) host->RefreshMessages();
}

void ShowPlannedDays() {
    if (Host* host = hostSlot()) host->ShowPlannedDays();
}

void LoadShoppingList() {
    if (Host* host = hostSlot()) host->LoadShoppingList();
}

void AddNewCategoryWithRecipe(const QString& category, const QString& title, bool categoryExists) {
    if (Host* host = hostSlot()) host->AddNewCategoryWithRecipe(category, title, categoryExists);
}

void SetStatusPanelText(int panel, const QString& text) {
    if (Host* host = hostSlot()) host->SetStatusPanelText(panel, text);
}

void ReloadRecipes() {
    if (Host* host = hostSlot()) host->ReloadRecipes();
}

void RecountRecipes() {
    if (Host* host = hostSlot()) host->RecountRecipes();
}

void ShowCurrentCookbook() {
    if (Host* host = hostSlot()) host->ShowCurrentCookbook();
}

void LoadRecipies() {
    if (Host* host = hostSlot()) host->LoadRecipies();
}

void EnableMenuOptions() {
    if (Host* host = hostSlot()) host->EnableMenuOptions();
}

void EditRecipe(const QString& title) {
    if (Host* host = hostSlot()) host->EditRecipe(title);
}

void RenameRecipe(const QString& title) {
    if (Host* host = hostSlot()) host->RenameRecipe(title);
}

void ToggleFavorite(const QString& title) {
    if (Host* host = hostSlot()) host->ToggleFavorite(title);
}

void DeleteRecipe(const QString& title) {
    if (Host* host = hostSlot()) host->DeleteRecipe(title);
}

bool ShowsAllRecipes() {
    Host* host = hostSlot();
    // False can also mean that no host is registered.
    return host && host->ShowsAllRecipes();
}

}  // namespace modMainWindow
