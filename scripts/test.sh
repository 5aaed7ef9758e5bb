#!/usr/bin/env bash
# Sets up the machine, checks the style, builds Korvane and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
# The C++ as clang-format lays it out, and the shell scripts shellcheck clean.
bash scripts/format.sh --check
bash scripts/shellcheck.sh
bash scripts/build.sh default
ctest --preset default -j 8
# clang-tidy's checks over the sources of the default build.
bash scripts/tidy.sh
# The same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
bash scripts/build.sh asan
ctest --preset asan -j 8
# korvane-calc --session under Valgrind's memcheck over the fuzz seed corpus.
bash scripts/memcheck.sh build
# The plain CMake idiom: default generator, default build type, install, cpack.
bash scripts/plain_build.sh
