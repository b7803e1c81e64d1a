#!/usr/bin/env bash
# Fuzzing with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer (clang only).
#   scripts/fuzz.sh build                    configure and build the harnesses into build-fuzz/
#   scripts/fuzz.sh smoke [SECONDS]          build, then run every harness for SECONDS (default 5)
#   scripts/fuzz.sh run NAME [LIBFUZZER...]  build, then run one harness (store, gamemodel, tickdate,
#                                            languagefile, scene, gameconfig, mesh) until stopped or
#                                            until its libFuzzer options (-runs=N, -jobs=N) end it
# The working corpus of each harness grows in build-fuzz/corpus/NAME; its seeds are the game's own files
# (assets/) and fuzz/seeds/. A failing input is kept as build-fuzz/artifacts/NAME-crash-* (see
# fuzz/README.md for replaying it).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
harnesses=(store gamemodel tickdate languagefile scene gameconfig mesh)

seeds() {
  case $1 in
    store) echo fuzz/seeds/store ;;
    gamemodel) echo fuzz/seeds/gamemodel ;;
    tickdate) echo fuzz/seeds/tickdate ;;
    languagefile) echo assets/My ;;
    scene) echo assets/Prefabs assets/Scenes ;;
    gameconfig) echo assets/Configs fuzz/seeds/gameconfig ;;  # GameConfig.json itself is copied in below
    mesh) echo assets/Meshes ;;
    *) echo "unknown harness: $1 (one of: ${harnesses[*]})" >&2; exit 2 ;;
  esac
}

build() {
  if ! command -v clang++ >/dev/null; then echo "fuzz: clang++ is not installed (scripts/setup.sh)" >&2; exit 1; fi
  # -O1 with line tables only: the sanitizers' reports keep file and line, and the instrumented tree
  # builds in a fraction of the time -O2 -g takes.
  CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" \
    -DSHELFMATCH_FUZZ=ON -DSHELFMATCH_TESTS=OFF -DSHELFMATCH_BENCH=OFF >/dev/null
  cmake --build "$build_dir" --target fuzz -j"${JOBS:-$(nproc)}"
}

# Runs one harness with the given libFuzzer options; returns its status.
run_one() {
  local name=$1; shift
  local corpus="$build_dir/corpus/$name"
  mkdir -p "$corpus" "$build_dir/artifacts"
  [ "$name" = gameconfig ] && cp -n assets/GameConfig.json "$corpus/GameConfig.json"
  # shellcheck disable=SC2046
  ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$build_dir/fuzz/fuzz_$name" -artifact_prefix="$build_dir/artifacts/$name-" -timeout=20 \
    -rss_limit_mb=3072 -print_final_stats=1 "$@" "$corpus" $(seeds "$name")
}

case ${1:-} in
  build) build ;;
  smoke)
    seconds=${2:-5}
    build
    status=0
    for h in "${harnesses[@]}"; do
      echo "== fuzz $h for ${seconds}s"
      if ! run_one "$h" -max_total_time="$seconds" > "$build_dir/smoke-$h.log" 2>&1; then
        tail -40 "$build_dir/smoke-$h.log"; echo "fuzz $h FAILED (log: $build_dir/smoke-$h.log)"; status=1
      else
        grep -E "stat::number_of_executed_units" "$build_dir/smoke-$h.log" || true
      fi
    done
    exit $status ;;
  run)
    [ $# -ge 2 ] || { echo "usage: scripts/fuzz.sh run NAME [libFuzzer options]" >&2; exit 2; }
    name=$2; shift 2
    seeds "$name" >/dev/null
    build
    run_one "$name" "$@" ;;
  *) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
