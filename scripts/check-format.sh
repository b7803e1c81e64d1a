#!/usr/bin/env bash
# Lists the C++ sources that differ from what clang-format makes of them (.clang-format in the root) and
# fails if there are any; with --fix, formats them in place. Run by the suite as the test format_check.
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
if [ "${1:-}" = --fix ]; then
  git ls-files -z '*.cpp' '*.h' '*.inl' | xargs -0 -n 40 -P "$(nproc)" "$CLANG_FORMAT" -i
  exit 0
fi
total=$(git ls-files '*.cpp' '*.h' '*.inl' | wc -l)
# clang-format names each file it would change as "file:line:col: error: code should be clang-formatted".
mapfile -t bad < <(git ls-files -z '*.cpp' '*.h' '*.inl' \
  | xargs -0 -n 40 -P "$(nproc)" "$CLANG_FORMAT" --dry-run --Werror 2>&1 >/dev/null \
  | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u || true)
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${bad[@]}"
  echo "format check: ${#bad[@]} file(s) differ from clang-format; scripts/check-format.sh --fix formats them"
  exit 1
fi
echo "format check: $total files match clang-format"
