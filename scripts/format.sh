#!/usr/bin/env bash
# Applies .clang-format to every C++ source of the tree, or with --check
# lists the files that do not follow it and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=apply
if [ "${1:-}" = "--check" ]; then
  mode=check
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# Files deleted in the work tree but still known to git are skipped.
existing=()
for f in "${files[@]}"; do
  [ -f "$f" ] && existing+=("$f")
done

if [ "$mode" = apply ]; then
  printf '%s\0' "${existing[@]}" | xargs -0 -P "$(nproc)" -n 32 clang-format -i
  exit 0
fi

# clang-format names each file that differs in a "file:line:col: error" line.
report=$(printf '%s\0' "${existing[@]}" | xargs -0 -P "$(nproc)" -n 64 clang-format --dry-run -Werror 2>&1 >/dev/null || true)
mapfile -t bad < <(grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u)
if [ ${#bad[@]} -ne 0 ] || grep -q . <<<"$report"; then
  echo "Not formatted (run 'make format'):" >&2
  if [ ${#bad[@]} -ne 0 ]; then printf '  %s\n' "${bad[@]}" >&2; else echo "$report" >&2; fi
  exit 1
fi
echo "format: ${#existing[@]} files follow .clang-format"
