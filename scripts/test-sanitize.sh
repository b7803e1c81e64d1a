#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan and runs the whole test
# suite there. Slower than scripts/test.sh and not part of CI; run it before landing engine changes.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-asan}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHELFMATCH_SANITIZE=ON -DSHELFMATCH_BENCH=OFF
cmake --build "$build_dir" -j"${JOBS:-6}"
export GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy
# Any finding fails its test.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
asan=${ASAN_OPTIONS:-abort_on_error=1:strict_string_checks=1}
cd "$build_dir"
status=0
ASAN_OPTIONS="$asan:detect_leaks=1" ctest --output-on-failure -j"${JOBS:-6}" --timeout 1800 \
    -LE gl || status=1
# Tests that open a GL window (label "gl": renderer, UI, whole-screen pictures and the game in a window
# under Xvfb): their leak check is off, memory errors and undefined behaviour still fail them. Mesa's
# software driver leaks about 1 MB with a multisampled window (the game asks for 4x): a bare SDL program
# that opens one, deletes its context and calls SDL_Quit leaks the same 6 blocks; they were allocated
# by swrast_dri.so, which is unloaded before the report, so it names no module and cannot be suppressed.
ASAN_OPTIONS="$asan:detect_leaks=0" ctest --output-on-failure -j"${JOBS:-6}" --timeout 1800 \
    -L gl || status=1
exit $status
