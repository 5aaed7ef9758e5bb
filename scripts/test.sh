#!/usr/bin/env bash
# Sets up the machine, builds Korvane and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
bash scripts/build.sh default
ctest --preset default
# The same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
bash scripts/build.sh asan
ctest --preset asan
# korvane-calc --session under Valgrind's memcheck over the fuzz seed corpus.
bash scripts/memcheck.sh build
