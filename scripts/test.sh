#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: CTest, the fuzz smoke runs and the
# browser test (SHELFMATCH_SKIP_WEB=1 leaves the browser test out).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
build_dir=${BUILD_DIR:-build}
# Rendering tests draw with Mesa's software renderer; no sound card is needed.
export GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)" --timeout 900
cd - >/dev/null
# Every fuzz harness for a few seconds on its seeds (clang; the long run is in fuzz/README.md).
scripts/fuzz.sh smoke "${FUZZ_SECONDS:-5}"
# The WebAssembly build played in headless Chromium.
[ "${SHELFMATCH_SKIP_WEB:-0}" = 1 ] || scripts/test-web.sh
