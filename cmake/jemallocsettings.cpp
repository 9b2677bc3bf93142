// Settings read by jemalloc as it starts, before main, in each program linked with it.
//
// Filling the main window with tens of thousands of tree and list items touches a great deal
// of fresh heap memory; in large pages the system needs hundreds of times fewer page faults
// for it, which on virtual machines is most of the start-up time. jemalloc asks for them on its
// own mappings (the heap of HeapPages is glibc's, which jemalloc replaces). Harmless where
// large pages are not offered; MALLOC_CONF still overrides.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,metadata_thp:always";
}
