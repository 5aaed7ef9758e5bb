#!/usr/bin/env bash
# Renders the main window after the worked example (230 V, 12 V, 2 A, 50 Hz,
# Enter) off screen into a PNG file.
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT]  (defaults: build, docs/screenshot.png)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
out=${2:-docs/screenshot.png}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target korvane_screenshot >/dev/null
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='*.warning=false' \
  "$build/app/korvane_screenshot" "$out"
echo "wrote $out"
