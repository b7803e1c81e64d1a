#!/usr/bin/env bash
# Draws every picture in docs/screenshots again from the current build, in one command:
#  - every screen in Chinese and English (<screen>-zh.png, <screen>-en.png), by the screens render test;
#  - the game in a real window under Xvfb with Mesa's llvmpipe: the bot plays headless with a fixed seed
#    from a fixed store and the run is recorded; the recording is cut at the frame a picture shows (read
#    from the run's own checkpoints: a merge, the won level) and played back in the window, which saves
#    its last frame. The same build therefore draws the same pictures (clock included; llvmpipe may
#    shade a few dozen edge pixels differently from run to run);
#  - the goods gallery, in colour and in grey (the kinds by silhouette alone);
#  - with --web, the browser build's gameplay picture (scripts/test-web.sh, which builds the web version;
#    without --web that picture is left as it is).
# Look at every picture before committing them.
#
# usage: tools/draw_screenshots.sh [--web] [BUILD_DIR] [OUT_DIR]   (needs xvfb-run; default build, docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] || [ -z "${SHELFMATCH_IN_XVFB:-}" ]; then
  # Wide enough for the landscape window, tall enough for the portrait one.
  exec env SHELFMATCH_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x2340x24" "$0" "$@"
fi
web=0
if [ "${1:-}" = "--web" ]; then
  web=1
  shift
fi
build="$(realpath "${1:-build}")"
out="$(realpath -m "${2:-docs/screenshots}")"
bin="$build/shelfmatch"
[ -x "$bin" ] || { echo "no game at $bin: build first (scripts/build.sh)" >&2; exit 1; }
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# llvmpipe takes every core by default; a few are plenty for these pictures.
export SDL_AUDIODRIVER=dummy GALLIUM_DRIVER=llvmpipe LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=${LP_NUM_THREADS:-4}
portrait=540x1170
failed=0

# ---- every screen in both languages ----
# The test also fails on a label in the wrong language or larger than its box: say so, draw the rest.
if ! SHELFMATCH_SCREENSHOTS="$out" "$build/tests/tests_ui_gl" \
  --gtest_filter='*BothLanguages*' >"$tmp/screens.log" 2>&1; then
  echo "the screens test found faults (pictures drawn anyway):" >&2
  grep -E "Failure|shows|wider|taller" "$tmp/screens.log" >&2 || tail -20 "$tmp/screens.log" >&2
  failed=1
fi
zh=("$out"/*-zh.png) en=("$out"/*-en.png)
echo "screens: ${#zh[@]} in Chinese, ${#en[@]} in English"

# ---- the game in a window ----
# record NAME SIZE MODEL [ARGS...]: a headless run from a store holding MODEL (English texts), recorded.
record() {
  local name=$1 size=$2 model=$3
  shift 3
  mkdir -p "$tmp/$name"
  "$bin" prefs set lang en --text --data-dir "$tmp/$name" >/dev/null
  "$bin" prefs set model "$model" --text --data-dir "$tmp/$name" >/dev/null
  "$bin" --headless --seed 1 --size "$size" --scene Gameplay --data-dir "$tmp/$name" \
    --record "$tmp/$name.jsonl" "$@" >"$tmp/$name.log" 2>&1 ||
    { echo "$name: the headless run failed; its log:" >&2; cat "$tmp/$name.log" >&2; exit 1; }
}

# frame NAME CHECKPOINT N [PLUS]: the frame of the Nth checkpoint (merge, level-won, time-up) of a
# recording, plus PLUS frames.
frame() {
  python3 - "$tmp/$1.jsonl" "$2" "$3" "${4:-0}" <<'EOF'
import json, sys
path, kind, n, plus = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
hits = [e["f"] for e in map(json.loads, open(path)) if e.get("c") == kind]
if len(hits) < n:
    sys.exit(f"{path}: {len(hits)} '{kind}' checkpoints, not {n}")
print(hits[n - 1] + plus)
EOF
}

# size_of NAME: the screen size a recording was made at, as WxH.
size_of() {
  python3 -c 'import json, sys; w, h = json.loads(open(sys.argv[1]).readline())["screen"]; print(f"{w}x{h}")' \
    "$tmp/$1.jsonl"
}

# shot NAME RECORDING FRAME: the recording played in a window up to FRAME, whose picture is NAME.png.
shot() {
  local name=$1 rec=$2 at=$3
  python3 - "$tmp/$rec.jsonl" "$at" >"$tmp/$name-cut.jsonl" <<'EOF'
import json, sys
lines = open(sys.argv[1]).read().splitlines()
at = int(sys.argv[2])
print(lines[0])
dt = json.loads(lines[0])["frameTime"]
for line in lines[1:]:
    event = json.loads(line)
    if "end" in event or event.get("f", 0) > at:
        break
    if "quit" in event:
        continue
    dt = event.get("dt", dt)
    if "m" in event and event["f"] + len(event["m"]) // 2 - 1 > at:
        # A drag under way: its moves up to the cut (a first point, then one step per frame).
        event["m"] = event["m"][:2 * (at - event["f"] + 1)]
        line = json.dumps(event, separators=(",", ":"))
    print(line)
# The replay runs to the last event's frame: a frame duration that changes nothing marks it.
print(json.dumps({"f": at, "dt": dt}, separators=(",", ":")))
EOF
  rm -f "$out/$name.png"
  mkdir -p "$tmp/$name-replay"
  # The window is opened at --size, read before the replay takes the recorded screen size: both the same.
  "$bin" --replay "$tmp/$name-cut.jsonl" --window --size "$(size_of "$rec")" --data-dir "$tmp/$name-replay" \
    --screenshot "$out/$name.png" >"$tmp/$name-replay.log" 2>&1 || true
  if [ ! -s "$out/$name.png" ]; then
    echo "$name: no picture; the replay's log:" >&2
    cat "$tmp/$name-replay.log" >&2
    failed=1
    return
  fi
  echo "$name.png (frame $at of $rec)"
}

# Level 1, played by the bot: the wall, a merge popping, its stars landing on the counter, the held win.
record level1 $portrait '{"Level":1,"Cash":0,"IsVibration":true}' --autoplay --levels 1
shot level-1 level1 135
shot feel-1-merge-pop level1 "$(frame level1 merge 1 6)"
shot feel-2-stars-landing level1 "$(frame level1 merge 3 40)"
shot feel-3-held-win level1 "$(frame level1 level-won 1 30)"

# Level 1 left alone: the clock turns red in its last seconds (quarter-second frames make the wait
# short; six seconds before the time is up).
record lowtime $portrait '{"Level":1,"Cash":0,"IsVibration":true}' --frame-time 0.25 --frames 600
shot feel-4-low-time lowtime "$(frame lowtime time-up 1 -24)"

# The tutorial's first step; a later level with two columns of shelves (also in a landscape window);
# a late level with many kinds of goods.
record tutorial $portrait '{"Level":0,"Cash":100,"IsVibration":true}' --frames 200
shot tutorial tutorial 200
record level5 $portrait '{"Level":5,"Cash":0,"IsVibration":true}' --frames 150
shot feel-5-two-column-wall level5 150
record landscape 1280x720 '{"Level":5,"Cash":0,"IsVibration":true}' --frames 150
shot feel-6-landscape landscape 150
record level20 $portrait '{"Level":20,"Cash":350,"Stars":120,"IsVibration":true}' --frames 150
shot level-20 level20 150

# A premium level won with every other premium good already owned: the chest is the reward shown.
record chest $portrait \
  '{"Level":5,"Cash":0,"IsVibration":true,"GoodsPurchased":[22,23,24,25,26,28,32]}' \
  --autoplay --autoplay-move-time 0.4 --frames 6000 --levels 1
shot level-complete-chest chest "$(frame chest level-won 1 560)"

# ---- the goods gallery ----
rm -f "$out/goods-gallery.png"
mkdir -p "$tmp/gallery"
"$bin" --scene GoodsGallery --seed 1 --size 720x934 --data-dir "$tmp/gallery" --frame-time 0.0166667 \
  --frames 30 --screenshot "$out/goods-gallery.png" >"$tmp/gallery.log" 2>&1 ||
  { echo "goods gallery: not drawn; its log:" >&2; cat "$tmp/gallery.log" >&2; failed=1; }
if [ -s "$out/goods-gallery.png" ]; then
  python3 - "$out/goods-gallery.png" "$out/goods-gallery-greyscale.png" <<'EOF'
import struct, sys, zlib

def read(path):
    data = open(path, "rb").read()
    pos, idat, head = 8, b"", None
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + size
    w, h, depth, colour = head[:4]
    if depth != 8 or colour not in (2, 6):
        sys.exit(f"{path}: only 8-bit RGB or RGBA pictures are read here")
    n = 3 if colour == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), w * n, [], bytearray(w * n)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - n] if i >= n else 0
            b, c = prev[i], prev[i - n] if i >= n else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, n, rows

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

w, h, n, rows = read(sys.argv[1])
grey = b"".join(b"\0" + bytes((r * 299 + g * 587 + b * 114) // 1000 for r, g, b in
                              zip(row[0::n], row[1::n], row[2::n])) for row in rows)
with open(sys.argv[2], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(grey, 9)) + chunk(b"IEND", b""))
EOF
  echo "goods-gallery.png, goods-gallery-greyscale.png"
fi

# ---- the browser build ----
if [ $web = 1 ]; then
  WEB_SCREENSHOT="$out/web-gameplay-390x844.png" scripts/test-web.sh || failed=1
else
  echo "web-gameplay-390x844.png left as it is (--web draws it with the browser build)"
fi
exit $failed
