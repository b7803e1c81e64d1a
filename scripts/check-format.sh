#!/usr/bin/env bash
# Lists the C++ sources that differ from what clang-format makes of them (.clang-format in the root) and
# fails if there are any;
# with --fix, formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inl')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${bad[@]}"
  echo "format check: ${#bad[@]} file(s) differ from clang-format; scripts/check-format.sh --fix formats them"
  exit 1
fi
echo "format check: ${#files[@]} files match clang-format"
