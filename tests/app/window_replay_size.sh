#!/usr/bin/env bash
# A recording replayed in a window opens at the recording's screen size, not the default one.
# Usage: window_replay_size.sh BUILD_DIR
set -euo pipefail
build=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy GALLIUM_DRIVER=llvmpipe
"$build/shelfmatch" --headless --size 1280x720 --seed 3 --frames 30 --record "$dir/run.jsonl" \
  --data-dir "$dir/recorded" >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/shelfmatch" --replay "$dir/run.jsonl" --window \
  --screenshot "$dir/last.png" >"$dir/replay.log" 2>&1 || { cat "$dir/replay.log"; exit 1; }
size=$(python3 -c "import struct,sys; print('%dx%d' % struct.unpack('>II', open(sys.argv[1],'rb').read(24)[16:24]))" "$dir/last.png")
echo "replayed window: $size"
[ "$size" = 1280x720 ] || { echo "expected the recording's 1280x720"; exit 1; }
