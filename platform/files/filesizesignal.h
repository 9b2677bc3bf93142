#pragma once
// A write past the process's file-size limit (ulimit -f, a service's settings): unless the
// program ignores SIGXFSZ the system ends it there without a word. Ignored, the write fails with
// EFBIG like any refused write, and the program tells it and goes on.
namespace FileSizeSignal {
// Call first thing in every program of the suite.
void Ignore();
}
