#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need; does nothing when all are present.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  libepoxy-dev libglm-dev libbullet-dev nlohmann-json3-dev
  fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool libgl1-mesa-dri libegl-mesa0
  dpkg-dev desktop-file-utils appstream python3-cairo
  clang libclang-rt-dev clang-format git
)
# "scripts/setup.sh charts" also installs what draws the balance report's charts (tools/balance_charts.sh).
[ "${1:-}" = charts ] && packages+=(gnuplot-nox)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
