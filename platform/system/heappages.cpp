#include "heappages.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace HeapPages {

void PreferLargePages() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // The heap grows in steps of this much (address space only until used), and the room the
    // first step makes is marked for large pages.
    constexpr std::size_t Room = std::size_t(256) << 20;
    constexpr std::uintptr_t Large = std::uintptr_t(2) << 20;
    // Blocks up to a few megabytes come from the heap too, not from mappings of their own.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TOP_PAD, int(Room));
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* probe = std::malloc(std::size_t(3) << 20);  // larger than any free room: the heap grows
    if (probe) static_cast<volatile char*>(probe)[0] = 0;  // kept, not optimised away
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(probe);
    const std::uintptr_t start = (before + Large - 1) & ~(Large - 1);
    const std::uintptr_t end = after & ~(Large - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

}  // namespace HeapPages
