#pragma once
// Large memory pages for the program's heap. Filling the main window with tens of thousands of
// tree and list items touches a great deal of fresh heap memory at start-up; mapped in large
// pages the system needs hundreds of times fewer page faults for it, which on virtual machines
// is most of the start-up time. Harmless where large pages are not offered. For glibc's heap;
// programs linked with jemalloc ask it through its settings (cmake/jemallocsettings.cpp).
namespace HeapPages {
// Asks for large pages on the heap the program is about to grow into; call once, early.
void PreferLargePages();
}  // namespace HeapPages
