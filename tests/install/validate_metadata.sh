#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass their validators; the icons have the sizes their
# theme folders claim; the screenshots the metadata names exist in docs/screenshots.
set -euo pipefail
build=$1 source=$2 app_id=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$build/packaging/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$build/packaging/$app_id.metainfo.xml" || fail "appstreamcli validate"

for size in 16 22 24 32 48 64 128 256 512; do
  png=$source/packaging/icons/$size.png
  # PNG signature, then the IHDR chunk: width and height as big-endian 32-bit numbers at bytes 16..23.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png is ${w}x$h"
done
grep -q "<svg" "$source/packaging/icons/scalable.svg" || fail "scalable.svg is no SVG"

grep -o '/[^/<]*\.png</image>' "$build/packaging/$app_id.metainfo.xml" | sed 's#^/##; s#</image>$##' |
  while read -r shot; do
    [ -f "$source/docs/screenshots/$shot" ] || fail "screenshot $shot is not in docs/screenshots"
  done
echo "desktop entry, metadata and icons validate"
