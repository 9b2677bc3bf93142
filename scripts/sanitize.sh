#!/usr/bin/env bash
# Builds the suite with the address and undefined-behaviour sanitizers into build-asan/ and runs
# every test there headless. Fails when a test fails or when any sanitizer report was written,
# also by a child process whose exit status nobody reads. Slow (a build of its own and tests
# several times slower), so it is run by hand before a change is handed in, not by CI.
#   bash scripts/sanitize.sh [ctest arguments, e.g. -R panes]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

build=build-asan
jobs="${JOBS:-$(nproc)}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"$jobs"

logs="$PWD/$build/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"
# Leak reports stay off: Qt's and fontconfig's process-lifetime caches are reported as leaks.
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:abort_on_error=0:log_path=$logs/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$logs/ubsan"

status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" "$@") || status=$?

if compgen -G "$logs/*" >/dev/null; then
  echo "Sanitizer reports:" >&2
  for f in "$logs"/*; do
    echo "==== $f" >&2
    cat "$f" >&2
  done
  exit 1
fi
exit "$status"
