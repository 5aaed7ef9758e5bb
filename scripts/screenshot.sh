#!/usr/bin/env bash
# Renders the main window after the worked example (230 V, 12 V, 2 A, 50 Hz,
# Enter) off screen into a PNG file, and the winding sheet window Ctrl+P then
# opens into a second.
# Usage: scripts/screenshot.sh [OUTPUT [SHEET_OUTPUT]]
#   (default: docs/screenshot.png and docs/winding-sheet.png)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build
out=${1:-docs/screenshot.png}
sheet=${2:-docs/winding-sheet.png}

cmake --preset default >/dev/null
cmake --build --preset default --target korvane_screenshot >/dev/null
mkdir -p "$(dirname "$out")" "$(dirname "$sheet")"
# A screen of 1280x1024, on which the sheet window shows its drawings and
# most of its text. A settings folder of its own, so that the sheet shows the
# default construction, not the one this user last chose.
screen=tests/gui/screens/1280x1024.json
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen:configfile=$screen \
  QT_LOGGING_RULES='*.warning=false' "$build/gui/korvane_screenshot" "$out" "$sheet"
echo "wrote $out and $sheet"
