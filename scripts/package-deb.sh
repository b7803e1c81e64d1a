#!/usr/bin/env bash
# Builds shelfmatch_<version>_<arch>.deb from an install of the build under /usr.
# usage: scripts/package-deb.sh [--no-build] [--out DIR]    (build folder: BUILD_DIR, default build)
# Depends: the shared libraries' packages as dpkg-shlibdeps finds them, plus what is opened at run time
# (OpenGL through libepoxy, the CJK font).
set -euo pipefail
cd "$(dirname "$0")/.."
do_build=yes
out=.
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) do_build=no ;;
    --out) out=${2:?--out needs a folder}; shift ;;
    *) echo "usage: scripts/package-deb.sh [--no-build] [--out DIR]" >&2; exit 2 ;;
  esac
  shift
done
build_dir=${BUILD_DIR:-build}
if [ "$do_build" = yes ]; then
  scripts/build.sh
fi
for tool in dpkg-deb dpkg-shlibdeps cmake; do
  command -v "$tool" >/dev/null || { echo "package-deb: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done
[ -f "$build_dir/CMakeCache.txt" ] || { echo "package-deb: no build in $build_dir" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
homepage=$(sed -n 's/^SHELFMATCH_HOMEPAGE:STRING=//p' "$build_dir/CMakeCache.txt")
arch=$(dpkg --print-architecture)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/root
mkdir -p "$root/DEBIAN"
chmod 755 "$root"
DESTDIR=$root cmake --install "$build_dir" --prefix /usr --strip >/dev/null

# dpkg-shlibdeps reads the package's name from a source package's control file.
mkdir -p "$stage/debian"
printf 'Source: shelfmatch\n\nPackage: shelfmatch\nArchitecture: any\n' >"$stage/debian/control"
shlibs=$(cd "$stage" && dpkg-shlibdeps -O --warnings=0 root/usr/bin/shelfmatch | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "package-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

cat >"$root/DEBIAN/control" <<CONTROL
Package: shelfmatch
Version: $version
Architecture: $arch
Maintainer: The Shelfmatch developers <packages@${homepage#https://}>
Installed-Size: $(du -sk "$root/usr" | cut -f1)
Depends: $shlibs, libgl1, libegl1, fonts-wqy-microhei
Recommends: libgl1-mesa-dri
Section: games
Priority: optional
Homepage: $homepage
Description: shelf-sorting puzzle game
 You face a wall of shelves; each shelf shows a front row of three slots, with
 dimmed layers of goods waiting behind it. Drag goods between the front slots:
 three of a kind on a shelf merge and vanish, and the next layer moves forward.
 Clear every good before the countdown ends to win the level.
CONTROL
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"

mkdir -p "$out"
deb=$out/shelfmatch_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
