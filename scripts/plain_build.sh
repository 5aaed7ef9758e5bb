#!/usr/bin/env bash
# Builds Korvane as the plain CMake idiom does, with the default generator
# (Unix Makefiles) and no build type, into build-plain, and checks what a
# newcomer and a packager would try: the build is Release and optimised, the
# suite passes on it, both install commands and cpack work, and the installed
# programs run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
dir=build-plain
rm -rf "$dir"
fail() { echo "plain build: $*" >&2; exit 1; }

env -u CMAKE_GENERATOR -u CMAKE_BUILD_TYPE cmake -S . -B "$dir" >/dev/null
grep -q -x 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles' "$dir/CMakeCache.txt" || fail "the default generator is not Unix Makefiles"
grep -q -x 'CMAKE_BUILD_TYPE:STRING=Release' "$dir/CMakeCache.txt" || fail "the build type is not Release"
CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) cmake --build "$dir" >/dev/null
grep -q -e '-O3' "$dir/design/CMakeFiles/korvane_design.dir/flags.make" || fail "the build is not optimised"

# The whole suite on the optimised build.
ctest --test-dir "$dir" -j "$(nproc)" --output-on-failure --timeout 300

prefix=$PWD/$dir/prefix
cmake --install "$dir" --prefix "$prefix" >/dev/null
"$prefix/bin/korvane-calc" 230 12 2 50 | diff -u tests/data/worked_example.txt - || fail "the installed korvane-calc gave another design"
"$prefix/bin/korvane" --version | grep -q -x "korvane [0-9.]*" || fail "the installed korvane does not tell its version"
for file in share/man/man1/korvane.1.gz share/man/man1/korvane-calc.1.gz share/applications/io.korvane.Korvane.desktop; do
  [ -f "$prefix/$file" ] || fail "cmake --install left out $file"
done
DESTDIR=$PWD/$dir/staged cmake --build "$dir" --target install >/dev/null
[ -x "$dir/staged/usr/local/bin/korvane" ] || fail "the install target did not install korvane"
(cd "$dir" && cpack >/dev/null)
debs=("$dir"/korvane_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no Debian package"
echo "plain build: Unix Makefiles, Release, suite passed, installed, packed ${debs[0]##*/}"
