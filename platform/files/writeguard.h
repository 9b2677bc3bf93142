#pragma once
// Forced into every source of the suite's programs and libraries (the build gives "-include" to
// each of their targets; tests and benchmarks are left out): a file is written only through the
// whole-file writer (platform/files/wholefile), whole or not at all. Every other way to make or
// write a file by name is poisoned here, so the compiler refuses it wherever it is written,
// whatever it is held in (a member, a unique_ptr, a pointer, auto) and by whatever name. The
// headers that declare them come first, so only the suite's own code is held to it. Only the
// writer's source is built with PANTROVA_WHOLE_FILE_WRITER. A QFile opened to write is left to
// tests/floors: QFile also reads, and a QBuffer is no file.
#ifdef __cplusplus
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <QSaveFile>
#include <QTemporaryFile>
#endif
#include <stdio.h>
#include <stdlib.h>

#ifndef PANTROVA_WHOLE_FILE_WRITER
#pragma GCC poison QTemporaryFile QSaveFile mkstemp mkstemps mkostemp mkostemps mkdtemp tmpfile tmpfile64 tmpnam tempnam
#pragma GCC poison fopen fopen64 freopen freopen64 fdopen ofstream fstream basic_ofstream basic_fstream filebuf basic_filebuf
#endif
