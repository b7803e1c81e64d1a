#!/usr/bin/env bash
# Records the regression replays in tests/data/replays again. Run it after a deliberate change to the
# rules, the dealing or the screens has made them stop matching (the suite names the first differing
# frame), then look at what changed with `git diff tests/data/replays` and commit the new recordings.
#
# Scenarios the bot can play are played again by the bot, so they follow the new rules. The others
# (hand-made input, or recorded from a real window) keep their input and get their results recorded
# again: `shelfmatch --replay OLD --record NEW` plays the old input and writes what the game does now.
# An input that no longer fits the screens (a button moved) has to be made again by hand.
#
# usage: tools/record_replays.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$(realpath "${1:-build}")/shelfmatch"
dir=tests/data/replays
export SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# bot NAME MODEL ARGS...: a headless bot run from a store holding MODEL ("" for a first start).
bot() {
  local name=$1 model=$2
  shift 2
  mkdir -p "$tmp/$name"
  if [ -n "$model" ]; then "$bin" prefs set model "$model" --text --data-dir "$tmp/$name" >/dev/null; fi
  "$bin" --headless --autoplay --data-dir "$tmp/$name" --record "$dir/$name.jsonl" "$@" >"$tmp/$name.log" 2>&1 ||
    { echo "$name: the bot run failed; its log:" >&2; cat "$tmp/$name.log" >&2; exit 1; }
  echo "$name: played again by the bot"
}

# again NAME: the kept input of NAME.jsonl played again, its results recorded anew.
again() {
  local name=$1
  "$bin" --replay "$dir/$name.jsonl" --record "$tmp/$name.jsonl" >"$tmp/$name.log" 2>&1 ||
    { echo "$name: the replay failed; its log:" >&2; cat "$tmp/$name.log" >&2; exit 1; }
  mv "$tmp/$name.jsonl" "$dir/$name.jsonl"
  echo "$name: input kept, results recorded again"
}

bot tutorial "" --seed 3 --levels 1
bot level-won '{"Level":1,"Cash":100}' --seed 3 --levels 1
# Made by tools/make_replay_script.py (taps at the reference screen's points; the time-up one moves the
# clock past the level's end), then recorded with --replay SCRIPT --record.
again hint            # the hint tool
again settings        # music switched off in the settings
again shop            # a bag of coins for a video in the shop
again time-up-video   # time up, continued with a video
# Recorded in a real window with X mouse input by tools/record_window_replay.sh.
again window-tutorial

status=0
for f in "$dir"/*.jsonl; do
  printf '%s: ' "$(basename "$f")"
  "$bin" --replay "$f" 2>/dev/null | tail -n 1 || status=1
done
exit $status
