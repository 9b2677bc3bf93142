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
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPANTROVA_JEMALLOC=OFF \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" -DPANTROVA_TEST_TIMEOUT=3000 >/dev/null
cmake --build "$build" -j"$jobs"

logs="$PWD/$build/sanitizer-logs"
rm -rf "$logs" "$build/Testing/Temporary/LastTest.log"
mkdir -p "$logs"
# Address and leak reports go to files, so one in a child process is not lost either.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:log_path=$logs/asan"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# The leak check misreads the thread-local storage of a library loaded while the program runs
# (libjpeg, behind Qt's JPEG reader: "Tracer caught signal 11" at exit). Loaded at start its
# storage is the program's own; the runtime then no longer comes first, which is harmless here.
# awk reads the whole list: ending early would break the pipe under pipefail.
jpeg=$(/sbin/ldconfig -p | awk '/libjpeg\.so\.62 .*x86-64/ && !found {print $NF; found = 1}')
if [ -n "$jpeg" ]; then
  export LD_PRELOAD="$jpeg${LD_PRELOAD:+ $LD_PRELOAD}"
  ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
# Undefined-behaviour reports ignore log_path when built with the address sanitizer: they are
# found in the tests' output below.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Sanitized code runs several times slower: a test function that takes a minute in the normal
# build (the killed-booking test starts hundreds of child programs) gets more than Qt Test's
# five minutes here.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-1500000}"

status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" "$@") || status=$?

found=0
if compgen -G "$logs/*" >/dev/null; then
  echo "Address sanitizer reports:" >&2
  for f in "$logs"/*; do
    echo "==== $f" >&2
    cat "$f" >&2
  done
  found=1
fi
if grep -nE "runtime error:|ERROR: AddressSanitizer|SUMMARY: (Address|UndefinedBehavior)Sanitizer" \
     "$build/Testing/Temporary/LastTest.log" >&2; then
  echo "Sanitizer reports in the tests' output (above)." >&2
  found=1
fi
[ "$found" -eq 0 ] || exit 1
exit "$status"
