#!/usr/bin/env bash
# Builds the Debian package from the finished build and checks what apt would see: its name, its
# dependencies, its files, and that the unpacked game runs from the package's own data.
set -euo pipefail
build=$1 source=$2 version=$3 app_id=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$(BUILD_DIR=$build "$source/scripts/package-deb.sh" --no-build --out "$tmp")
[ "$(basename "$deb")" = "shelfmatch_${version}_$(dpkg --print-architecture).deb" ] || fail "named $deb"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libepoxy0 libbullet \
         libstdc++6 libgl1 fonts-wqy-microhei; do
  grep -q "\(^\|, \)$p" <<<"$depends" || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"

dpkg-deb -c "$deb" >"$tmp/list"
for f in usr/bin/shelfmatch usr/share/shelfmatch/GameConfig.json usr/share/doc/shelfmatch/copyright \
         "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
         "usr/share/icons/hicolor/16x16/apps/$app_id.png" "usr/share/icons/hicolor/512x512/apps/$app_id.png" \
         "usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
  grep -q " \./$f\$" "$tmp/list" || fail "the package lacks /$f"
done
grep -q "root/root" "$tmp/list" || fail "files not owned by root"
! grep -q " \./usr/bin/shelfmatch\$" <(dpkg-deb -c "$deb" | grep -v "^-rwxr-xr-x") || fail "binary not executable"

# Unpacked anywhere, the packaged binary finds the packaged data.
dpkg-deb -x "$deb" "$tmp/x"
file_out=$(readelf -S "$tmp/x/usr/bin/shelfmatch" | grep -c "\.debug_" || true)
[ "$file_out" -eq 0 ] || fail "the packaged binary keeps debug sections"
SHELFMATCH_NO_DEV_ASSETS=1 "$tmp/x/usr/bin/shelfmatch" --headless --frames 30 --data-dir "$tmp/data" >"$tmp/out" 2>&1 ||
  fail "the unpacked game failed: $(tail -20 "$tmp/out")"
grep -qF "assets: $tmp/x/usr/share/shelfmatch (installed)" "$tmp/data/shelfmatch.log" || fail "$(cat "$tmp/data/shelfmatch.log")"
echo "built $(basename "$deb"): Depends: $depends"
