#!/usr/bin/env bash
# Plays the tutorial in a real window under Xvfb with real mouse input driven through the X server
# (xdotool), recording the run. The result is tests/data/replays/window-tutorial.jsonl, which the suite
# replays headless; tools/record_replays.sh keeps its input and records its results again.
#
# usage: tools/record_window_replay.sh [BUILD_DIR] [OUT]     (needs xvfb-run and xdotool)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] || [ -z "${SHELFMATCH_IN_XVFB:-}" ]; then
  exec env SHELFMATCH_IN_XVFB=1 xvfb-run -a -s "-screen 0 1080x2340x24" "$0" "$@"
fi
bin="$(realpath "${1:-build}")/shelfmatch"
out="$(realpath -m "${2:-tests/data/replays/window-tutorial.jsonl}")"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy GALLIUM_DRIVER=${GALLIUM_DRIVER:-llvmpipe}

"$bin" --seed 11 --data-dir "$data" --record "$out" >"$data/run.log" 2>&1 &
game=$!
win=$(xdotool search --sync --onlyvisible --name shelfmatch | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$win")"  # X Y WIDTH HEIGHT
sleep 2

# A point of the 1080x2340 reference screen (origin bottom-left) in the window's X coordinates.
at() { echo "$((X + $1 * WIDTH / 1080)) $((Y + (2340 - $2) * HEIGHT / 2340))"; }
tap() {
  xdotool mousemove $(at "$1" "$2")
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep "${3:-1.5}"
}
drag() {  # from-x from-y to-x to-y, in 12 steps
  xdotool mousemove $(at "$1" "$2")
  sleep 0.2
  xdotool mousedown 1
  for i in $(seq 1 12); do
    xdotool mousemove $(at $(($1 + ($3 - $1) * i / 12)) $(($2 + ($4 - $2) * i / 12)))
    sleep 0.04
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 2
}

sleep 3           # the health notice
tap 750 795       # the privacy panel: agree
tap 540 980 3     # start
drag 291 1098 789 1502   # the tutorial's first step
drag 789 1098 788 596    # its second step
sleep 2
kill -TERM "$game"
wait "$game"
echo "recorded $out ($(wc -c <"$out") bytes)"
