#!/usr/bin/env bash
# Installs the web toolchain (Debian's emscripten, Chromium, fonttools, node pieces, the npm packages of
# tests/web) and builds the libraries the game links from Debian's source packages into a cache folder
# (WEB_DEPS_DIR, default build-web/deps), once per set of versions. Prints nothing when all is in place.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
apt_get() { DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@"; }

# --- Debian packages --------------------------------------------------------------------------------
packages=(emscripten binaryen chromium python3-fonttools node-acorn libglm-dev nlohmann-json3-dev fonts-wqy-microhei
          ca-certificates xz-utils dpkg-dev)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- npm packages (pinned by tests/web/package-lock.json; the browser is Debian's) -------------------
if [ ! -d tests/web/node_modules/puppeteer-core ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

# --- libraries from Debian's source packages ---------------------------------------------------------
# name=version of the source package, sha256 of its .dsc (which pins the checksums of every tarball).
sources=(
  "libsdl2=2.26.5+dfsg-1 95b9a18130d98164e7856eca8ac1a2eb65d822ac4872ef8862ceed2cb1662136"
  "freetype=2.12.1+dfsg-5+deb12u4 eead829b4bc79107e8e79c4da006110dffe264f9d48b3ba02f76cf7e84b64389"
  "libsdl2-ttf=2.20.1+dfsg-2 46a54b380c3a81ddda5a62d31204621411276cafdebd97011b4ad2c0f085e64b"
  "libsdl2-image=2.6.3+dfsg-1 185eaaba97a90b71f2c951a60c61b7ea400129b0fefe5b9272cabd709ec0c7ed"
  "libsdl2-mixer=2.6.2+dfsg-2 ef16e515917151751644bc9413383864527bbb58707803deb683e0c91b0aacc0"
  "bullet=3.24+dfsg-2 ce142e57647b58d72a976d5dd1612da8e305fe7374a356db474c21af271498c3"
)
# Build options per library (static, no optional codecs, no tools or tests).
common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
opts_libsdl2=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF)
opts_freetype=(-DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE
               -DFT_DISABLE_BROTLI=TRUE)
opts_libsdl2_ttf=(-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF)
opts_libsdl2_image=(-DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
                    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF
                    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
                    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF
                    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF
                    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF)
opts_libsdl2_mixer=(-DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF
                    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
                    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF)
opts_bullet=(-DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF
             -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF
             -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
             -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF -DBUILD_SHARED_LIBS=OFF)

key=$( { printf '%s\n' "${sources[@]}" "${common[@]}" "${opts_libsdl2[@]}" "${opts_freetype[@]}" \
          "${opts_libsdl2_ttf[@]}" "${opts_libsdl2_image[@]}" "${opts_libsdl2_mixer[@]}" "${opts_bullet[@]}";
         emcc --version | sed -n 1p; } | sha256sum | cut -c1-12)
deps=${WEB_DEPS_DIR:-$root/build-web/deps}
prefix=$deps/prefix-$key
# scripts/build-web.sh finds the libraries through this link.
if [ -f "$prefix/.complete" ]; then ln -sfn "prefix-$key" "$deps/prefix"; exit 0; fi

# deb-src entries for the same mirrors and suites as the deb entries, so apt can fetch source packages.
src_list=/etc/apt/sources.list.d/shelfmatch-deb-src.sources
if [ ! -f "$src_list" ] && ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
  echo "Adding deb-src entries ($src_list)"
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Copy each stanza whose types include deb, as a deb-src stanza.
    awk -v RS= -v ORS='\n\n' '/(^|\n)Types:([^\n]* )?deb( |\n|$)/ && !/deb-src/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
    [ -s "$tmp.list" ] && "${sudo_cmd[@]}" install -m 644 "$tmp.list" /etc/apt/sources.list.d/shelfmatch-deb-src.list
    rm -f "$tmp.list"
  fi
  "${sudo_cmd[@]}" install -m 644 "$tmp" "$src_list"
  rm -f "$tmp"
  apt_get update -qq
fi

echo "Building the web libraries into $prefix (once)"
work=$deps/src
mkdir -p "$work" "$prefix/include" "$prefix/lib"
jobs=${JOBS:-$(nproc)}
for entry in "${sources[@]}"; do
  spec=${entry% *} want=${entry#* }
  name=${spec%%=*} version=${spec#*=}
  [ -f "$prefix/.built-$name" ] && continue
  rm -rf "${work:?}/$name"
  (cd "$work" && apt-get -o APT::Sandbox::User=root source --download-only -qq "$spec" >/dev/null)
  dsc=$(ls "$work/${name}_${version#*:}.dsc")
  got=$(sha256sum "$dsc" | cut -d' ' -f1)
  if [ "$want" != "$got" ]; then
    echo "checksum mismatch for $(basename "$dsc"): $got (expected $want)" >&2
    exit 1
  fi
  # dpkg-source checks every tarball against the .dsc and applies Debian's patches.
  # (Its signature warning is moot: the .dsc itself is pinned above.)
  (cd "$work" && dpkg-source -x "$dsc" "$name" >"$work/$name.unpack.log" 2>&1) || { cat "$work/$name.unpack.log"; exit 1; }
done

build_one() {  # name, then extra configure options; a library already built for this key is kept
  local name=$1; shift
  [ -f "$prefix/.built-$name" ] && return 0
  emcmake cmake -S "$work/$name" -B "$work/$name/_build" -G "Unix Makefiles" "${common[@]}" \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
      -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" "$@" >"$work/$name.log" 2>&1 ||
    { tail -40 "$work/$name.log"; return 1; }
  cmake --build "$work/$name/_build" -j"$jobs" >>"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log"; return 1; }
  cmake --install "$work/$name/_build" >>"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log"; return 1; }
  touch "$prefix/.built-$name"
}
export NODE_PATH=/usr/share/nodejs
build_one libsdl2 "${opts_libsdl2[@]}"
build_one freetype "${opts_freetype[@]}"
build_one libsdl2-ttf "${opts_libsdl2_ttf[@]}"
build_one libsdl2-image "${opts_libsdl2_image[@]}"
# Its installed config asks for libpng even when stb_image does the PNG work.
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
build_one libsdl2-mixer "${opts_libsdl2_mixer[@]}"
build_one bullet "${opts_bullet[@]}"
# Header-only libraries from Debian's installed packages, copied so the host's include folder never
# reaches emcc.
cp -r /usr/include/glm "$prefix/include/"
cp -r /usr/include/nlohmann "$prefix/include/"
for pkg in glm:glm nlohmann_json:nlohmann_json; do
  mkdir -p "$prefix/lib/cmake/${pkg%%:*}"
  cat >"$prefix/lib/cmake/${pkg%%:*}/${pkg%%:*}Config.cmake" <<EOF
add_library(${pkg%%:*}::${pkg#*:} INTERFACE IMPORTED)
set_target_properties(${pkg%%:*}::${pkg#*:} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "\${CMAKE_CURRENT_LIST_DIR}/../../../include")
EOF
done
printf 'set(PACKAGE_VERSION 3.11.2)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n' \
  >"$prefix/lib/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake"
rm -rf "$work"
touch "$prefix/.complete"
ln -sfn "prefix-$key" "$deps/prefix"
echo "Web libraries ready in $prefix"
