#!/usr/bin/env bash
# Renders the main window after the worked example (230 V, 12 V, 2 A, 50 Hz,
# Enter) off screen into a PNG file.
# Usage: scripts/screenshot.sh [OUTPUT]  (default: docs/screenshot.png)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build
out=${1:-docs/screenshot.png}

cmake --preset default >/dev/null
cmake --build --preset default --target korvane_screenshot >/dev/null
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='*.warning=false' \
  "$build/gui/korvane_screenshot" "$out"
echo "wrote $out"
