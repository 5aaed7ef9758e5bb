#!/usr/bin/env bash
# Sets up the machine, builds Korvane and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
bash scripts/build.sh default
ctest --preset default -j 8
# The same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
bash scripts/build.sh asan
ctest --preset asan -j 8
# korvane-calc --session under Valgrind's memcheck over the fuzz seed corpus.
bash scripts/memcheck.sh build
# The plain CMake idiom: default generator, default build type, install, cpack.
bash scripts/plain_build.sh
