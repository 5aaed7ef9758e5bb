#!/usr/bin/env bash
# Sets up the machine, builds Korvane and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
bash scripts/build.sh default
exec build/gui/korvane "$@"
