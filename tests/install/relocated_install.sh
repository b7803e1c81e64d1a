#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix away (so nothing recorded at build or
# install time can point at it) and plays level 1 with the bot from the installed binary, with the
# build tree's assets ruled out. Then the two ways of missing data: no fallback, and the developer's.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
mv "$tmp/prefix" "$tmp/moved"
root=$tmp/moved
for f in bin/shelfmatch share/shelfmatch/GameConfig.json share/shelfmatch/Scenes/Gameplay.json \
         share/doc/shelfmatch/copyright; do
  [ -f "$root/$f" ] || fail "the install lacks $f"
done
[ ! -e "$root/share/shelfmatch/README.md" ] || fail "the assets' developer notes were installed"

run() { # data-dir, then the game's arguments; stdout and stderr go to $tmp/out
  local data=$1; shift
  "$root/bin/shelfmatch" --data-dir "$data" "$@" >"$tmp/out" 2>&1
}

# Installed data only: play level 1 (the tutorial is level 0) to its end with the bot.
export SHELFMATCH_NO_DEV_ASSETS=1
run "$tmp/play" prefs set model '{"Level":1}' || fail "prefs set: $(cat "$tmp/out")"
run "$tmp/play" --headless --autoplay --levels 1 --seed 7 || fail "the installed game failed: $(tail -20 "$tmp/out")"
log=$tmp/play/shelfmatch.log
grep -qF "assets: $root/share/shelfmatch (installed)" "$log" || fail "not the installed assets: $(grep assets: "$log")"
grep -qF "AutoPlayer: level complete with" "$log" || fail "the bot did not win level 1: $(tail -20 "$log")"

# The data folder gone and no fallback: status 1 and every folder tried named.
mv "$root/share/shelfmatch" "$root/share/elsewhere"
status=0
run "$tmp/missing" --headless --frames 5 || status=$?
[ "$status" -eq 1 ] || fail "missing data gave status $status: $(cat "$tmp/out")"
grep -qF "$root/share/shelfmatch (installed)" "$tmp/out" || fail "the error does not name the installed folder: $(cat "$tmp/out")"
grep -qF "SHELFMATCH_NO_DEV_ASSETS" "$tmp/out" || fail "the error does not say the build tree was ruled out"

# A developer's copy without installed data still runs from the build tree.
unset SHELFMATCH_NO_DEV_ASSETS
run "$tmp/dev" --headless --frames 5 || fail "the build-tree fallback failed: $(tail -20 "$tmp/out")"
grep -qF "(build tree)" "$tmp/dev/shelfmatch.log" || fail "not the build tree: $(grep assets: "$tmp/dev/shelfmatch.log")"
echo "installed game played level 1 from $root"
