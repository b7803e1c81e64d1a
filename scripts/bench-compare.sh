#!/usr/bin/env bash
# Measures the game against the floor programs of bench/reference/ on Mesa's software renderer under
# Xvfb and prints one table: first interactive frame (game's Start screen vs a bare SDL2+GL window),
# peak RSS while playing and render frame cost (game showing a saved 96-good level vs an instanced draw
# of a frame dumped from that same level; no bot, whose search would be counted as the game's memory). Runs are interleaved in pairs, the side that goes first
# alternating; each figure is the median of the pairs' ratios. Peak RSS is the kernel's (wait4's
# ru_maxrss); both sides mark their first interactive frame with the same "probe" line after
# presenting and finishing it.
# Usage: scripts/bench-compare.sh [-n PAIRS] [-s "540x1170 1080x2340"] [-f PLAY_FRAMES] [-b BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=5 sizes="540x1170 1080x2340" frames=300 build=${BUILD_DIR:-build}
while getopts "n:s:f:b:" opt; do
  case $opt in
    n) pairs=$OPTARG ;; s) sizes=$OPTARG ;; f) frames=$OPTARG ;; b) build=$OPTARG ;;
    *) sed -n '2,9p' "$0"; exit 2 ;;
  esac
done
for exe in "$build/shelfmatch" "$build/bench/reference/floor_clear" "$build/bench/reference/floor_frame"; do
  [ -x "$exe" ] || { echo "missing $exe: run scripts/build.sh first" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (scripts/setup.sh installs it)" >&2; exit 1; }
export GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
work=$(mktemp -d /tmp/shelfmatch-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1080x2340x24" python3 - "$build" "$work" "$pairs" "$frames" $sizes <<'PY'
import os, shutil, statistics, subprocess, sys, time
build, work, pairs, frames, sizes = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5:]
game = os.path.abspath(f"{build}/shelfmatch")
floor_clear = os.path.abspath(f"{build}/bench/reference/floor_clear")
floor_frame = os.path.abspath(f"{build}/bench/reference/floor_frame")
# A saved game past the tutorial at a level with a full board: the play runs and the frame dump use it.
# A store channel without the rights holder's notice, so the Start screen is the first screen.
channel = "none"
save = '{"Level":40,"Cash":100,"Stars":6,"Heart":0,"IsVibration":true,"IsNoAds":false,"GoodsPurchased":[8]}'

def data_dir(name):
    d = os.path.join(work, name)
    shutil.rmtree(d, ignore_errors=True)
    subprocess.run([game, "prefs", "set", "model", save, "--data-dir", d], check=True, stdout=subprocess.DEVNULL)
    return d

def run(cmd, env=None, stop_at_interactive=False, need_interactive=True):
    """Runs one program; returns ms to its 'probe interactive' line, its frame-ms median, peak RSS in MB."""
    e = dict(os.environ, **(env or {}))
    start = time.monotonic()
    p = subprocess.Popen(cmd, env=e, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    interactive = frame_ms = None
    for line in p.stdout:
        if line.startswith("probe interactive") and interactive is None:
            interactive = (time.monotonic() - start) * 1000
            if stop_at_interactive:
                p.terminate()
        elif line.startswith("probe frame-ms"):
            frame_ms = float(line.split()[3])
    _, status, usage = os.wait4(p.pid, 0)
    if interactive is None and need_interactive:
        sys.exit(f"no 'probe interactive' from {' '.join(cmd)}")
    return interactive, frame_ms, usage.ru_maxrss / 1024.0

rows = []
for size in sizes:
    # The frame the floor draws: the game's own, dumped from the same level at this size, once the
    # loading overlay has gone and the level is in steady play, as in most of the frames timed below.
    dump = os.path.join(work, f"frame-{size}.bin")
    run([game, "--scene", "Gameplay", "--frames", "100", "--channel", channel, "--size", size, "--seed", "1", "--data-dir", data_dir("dump")],
        {"SHELFMATCH_PROBE": "Start", "SHELFMATCH_PROBE_PLAY": "Gameplay", "SHELFMATCH_DUMP_FRAME": dump,
         "SHELFMATCH_DUMP_SKIP_FRAMES": "90"}, need_interactive=False)
    if not os.path.exists(dump):
        sys.exit("the game wrote no frame dump")
    start_g, start_f, rss_g, rss_f, frame_g, frame_f = [], [], [], [], [], []
    for i in range(pairs):
        sides = [("game", lambda: run([game, "--channel", channel, "--size", size, "--seed", "1", "--data-dir", data_dir("start")],
                                      {"SHELFMATCH_PROBE": "Start"}, stop_at_interactive=True)),
                 ("floor", lambda: run([floor_clear, "--size", size, "--frames", "100000"],
                                       stop_at_interactive=True))]
        for name, fn in (sides if i % 2 == 0 else sides[::-1]):
            (start_g if name == "game" else start_f).append(fn()[0])
        sides = [("game", lambda: run([game, "--channel", channel, "--scene", "Gameplay", "--frames", str(frames),
                                       "--size", size, "--seed", "1", "--data-dir", data_dir("play")],
                                      {"SHELFMATCH_PROBE": "Start", "SHELFMATCH_PROBE_PLAY": "Gameplay"}, need_interactive=False)),
                 ("floor", lambda: run([floor_frame, "--size", size, "--frames", str(frames), "--dump", dump],
                                       need_interactive=False))]
        for name, fn in (sides if i % 2 == 0 else sides[::-1]):
            _, fms, rss = fn()
            (rss_g if name == "game" else rss_f).append(rss)
            (frame_g if name == "game" else frame_f).append(fms)
        print(f"{size} pair {i + 1}/{pairs}: start {start_g[-1]:.0f}/{start_f[-1]:.0f} ms, "
              f"rss {rss_g[-1]:.0f}/{rss_f[-1]:.0f} MB, frame {frame_g[-1]:.2f}/{frame_f[-1]:.2f} ms",
              file=sys.stderr, flush=True)
    ratio = lambda a, b: statistics.median(x / y for x, y in zip(a, b))
    med = statistics.median
    rows.append((f"first interactive frame, {size}", f"{med(start_g):.0f} ms", f"{med(start_f):.0f} ms",
                 ratio(start_g, start_f), 1.5))
    rows.append((f"peak RSS while playing, {size}", f"{med(rss_g):.0f} MB", f"{med(rss_f):.0f} MB",
                 ratio(rss_g, rss_f), 1.3))
    rows.append((f"render frame, {size}", f"{med(frame_g):.2f} ms", f"{med(frame_f):.2f} ms",
                 ratio(frame_g, frame_f), 1.5))

print(f"| figure ({pairs} pairs, medians) | game | floor | ratio | goal |")
print("|---|---|---|---|---|")
for name, g, f, r, goal in rows:
    print(f"| {name} | {g} | {f} | {r:.2f} | ≤ {goal} {'met' if r <= goal else 'NOT met'} |")
PY
