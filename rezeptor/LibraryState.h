#pragma once
// What keeps the library in use: live objects and an open import dialog.
namespace LibraryState {
void ObjectCreated();
void ObjectReleased();
int Objects();
// Each dialog says when it opens and when it goes.
void setDialogOpen(bool open);
bool DialogOpen();
}  // namespace LibraryState
