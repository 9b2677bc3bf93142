#pragma once
// Why writing a file fails, in the user's words: the one wording of a refused write, and the
// look at the file for a writer that learns only that its bytes did not all arrive (a print
// engine writes the file through a handle of its own and keeps the reason to itself). The reason
// is asked of the file: the disk full, the file at the largest size this process may write, a
// disk gone read-only or failing.
#include <QString>

namespace WriteFailure {

// The system's error of a refused write in the user's words: the disk full, the file grown to
// the largest size this process may write; any other cause in the system's own.
QString Reason(int error);

// Why writes at the end of the open file (open to write) fail now; "" where they do not. Up to a
// megabyte is written past its end, never past the largest file this process may write, and
// taken back: the file keeps its bytes and its size.
QString AtEnd(int fd);

}  // namespace WriteFailure
