/*
 * Sets SIGXFSZ to ignored for the whole process, replacing an earlier handler.
 */
#include "filesizesignal.h"

#include <csignal>

namespace FileSizeSignal {

void Ignore() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace FileSizeSignal
