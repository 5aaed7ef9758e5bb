#!/usr/bin/env bash
# Sets up the machine for building and running (scripts/setup.sh --run),
# builds the two programs (preset release, in build-release) and starts the
# window. Arguments go to korvane: scripts/run.sh --help.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh --run
bash scripts/build.sh release
exec build-release/gui/korvane "$@"
