#!/usr/bin/env bash
# Formats every tracked C++ file with clang-format and the committed .clang-format.
#   scripts/format.sh          rewrites the files in place
#   scripts/format.sh --check  changes nothing; lists what is not formatted and exits 1
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode=(-i)
case "${1:-}" in
  "") ;;
  --check) mode=(--dry-run --Werror) ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
[ "${#files[@]}" -gt 0 ] || { echo "format.sh: no tracked C++ file found" >&2; exit 1; }
if ! clang-format --style=file "${mode[@]}" "${files[@]}"; then
  echo "format.sh: some files are not formatted; run bash scripts/format.sh" >&2
  exit 1
fi
[ "${mode[0]}" = -i ] || echo "format.sh: ${#files[@]} C++ files formatted"
