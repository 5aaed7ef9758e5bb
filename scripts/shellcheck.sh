#!/usr/bin/env bash
# Runs shellcheck over every tracked shell script: the .sh files and any other
# file whose first line starts a shell (.ci/run). Any finding fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts=()
while IFS= read -r file; do
  if [[ $file == *.sh ]] || head -n 1 "$file" | grep -q -E '^#!.*[/ ](ba|da)?sh$'; then
    scripts+=("$file")
  fi
done < <(git ls-files)
[ "${#scripts[@]}" -gt 0 ] || { echo "shellcheck.sh: no tracked shell script found" >&2; exit 1; }
# -x follows the files the scripts source; their paths are named from the top folder.
shellcheck -x "${scripts[@]}"
echo "shellcheck.sh: ${#scripts[@]} shell scripts pass"
