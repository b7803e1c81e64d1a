#!/usr/bin/env bash
# Builds the browser version (WebAssembly) into build-web/site: index.html, shelfmatch.js, shelfmatch.wasm
# and shelfmatch.data, to be served as static files. Installs the web toolchain first (scripts/setup-web.sh).
#   scripts/build-web.sh && python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-web.sh
deps=${WEB_DEPS_DIR:-$PWD/build-web/deps}
prefix=$(readlink -f "$deps/prefix")
build=$(realpath -m "${WEB_BUILD_DIR:-build-web/game}")
site=${WEB_SITE_DIR:-build-web/site}
export NODE_PATH=/usr/share/nodejs  # emcc's JS optimiser needs acorn, from Debian's node-acorn

# The font subset follows the texts; it is cheap, so it is remade on every build.
/usr/bin/python3 tools/subset_font.py "$build/font/ui-subset.ttf.new" >/dev/null
if cmp -s "$build/font/ui-subset.ttf.new" "$build/font/ui-subset.ttf"; then
  rm "$build/font/ui-subset.ttf.new"
else
  mv "$build/font/ui-subset.ttf.new" "$build/font/ui-subset.ttf"
fi

emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2" \
    -DSHELFMATCH_TESTS=OFF -DSHELFMATCH_BENCH=OFF \
    -DSHELFMATCH_WEB_PREFIX="$prefix" -DSHELFMATCH_WEB_FONT="$build/font/ui-subset.ttf" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target shelfmatch web_prefs_move_aside

mkdir -p "$site"
cp web/index.html "$build"/shelfmatch.js "$build"/shelfmatch.wasm "$build"/shelfmatch.data "$site"/
for f in shelfmatch.wasm shelfmatch.data; do
  printf '%-16s %6d KB, %6d KB gzipped\n' "$f" $(( $(stat -c %s "$site/$f") / 1024 )) \
    $(( $(gzip -9c "$site/$f" | wc -c) / 1024 ))
done
echo "Web build ready in $site"
