#!/usr/bin/env bash
# Builds the browser version and plays it in Debian's headless Chromium (SwiftShader WebGL) through
# puppeteer-core: real taps through the privacy panel and start, the bot plays the tutorial and level 1,
# then the saved level must come back after a reload and in a restarted browser; any console error fails.
# Leaves a 390x844 gameplay screenshot in build-web/test/ (WEB_SCREENSHOT to choose the file).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
site=${WEB_SITE_DIR:-build-web/site}
out=build-web/test
rm -rf "$out"
mkdir -p "$out"
shot=${WEB_SCREENSHOT:-$out/web-gameplay-390x844.png}

# The store's quarantine on emscripten's file system, which has no hard links (node runs it).
node --no-experimental-fetch "${WEB_BUILD_DIR:-build-web/game}/web_prefs_move_aside.js"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >"$out/http.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

start=$(date +%s)
node tests/web/play.mjs "http://127.0.0.1:$port/" "$out/profile" "$shot"
echo "browser test took $(( $(date +%s) - start )) s; screenshot: $shot"
