#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game; arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec "${BUILD_DIR:-build}/shelfmatch" "$@"
