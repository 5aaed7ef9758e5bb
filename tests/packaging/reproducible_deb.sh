#!/bin/sh
# reproducible_deb.sh CMAKE SOURCE_DIR SCRATCH_DIR
# Builds the Debian package and the source package of the source tree twice,
# as a packager would (the default generator, no build type), each time from
# its own checkout into its own build folder: the folders' names and lengths
# differ, and so do the time, the umask and the locale. Both packages must
# be the same bytes, and the source package must hold exactly the files git
# tracks although the first checkout holds others (a build folder "b" among
# them). The checkouts hold the tree's tracked files as they are now, changes
# included; files not yet added to git are not in them. Exits 77 (skipped)
# where the source is no git checkout or a tool is missing.
set -eu
cmake=$1 source=$2 scratch=$3
cpack=$(dirname "$cmake")/cpack
for tool in git dpkg dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || { echo "skipped: $source is no git checkout"; exit 77; }
jobs=$(nproc 2>/dev/null || echo 2)

rm -rf "$scratch"
mkdir -p "$scratch"
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@localhost GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@localhost
commit=$(git -C "$source" stash create)
[ -n "$commit" ] || commit=$(git -C "$source" rev-parse HEAD)
unset SOURCE_DATE_EPOCH CMAKE_BUILD_TYPE

# build NAME SOURCE BUILD UMASK LOCALE: checks the commit out into SOURCE,
# builds it into BUILD and packs the Debian package into $scratch/NAME.
build() {
  name=$1 src=$2 out=$3
  git clone --quiet --shared --no-checkout "$source" "$src"
  git -C "$src" checkout --quiet --detach "$commit"
  echo "$name: $src, built in $out"
  (
    umask "$4"
    export LC_ALL="$5"
    "$cmake" -S "$src" -B "$out" -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCH=OFF
    "$cmake" --build "$out" --parallel "$jobs"
    "$cpack" --config "$out/CPackConfig.cmake" -B "$scratch/$name"
  ) >"$scratch/$name.log" 2>&1 || { cat "$scratch/$name.log"; echo "FAIL: $name did not build"; exit 1; }
}

# pack_source NAME BUILD: packs the source package into $scratch/NAME.
pack_source() {
  "$cpack" --config "$2/CPackSourceConfig.cmake" -B "$scratch/$1" >>"$scratch/$1.log" 2>&1 ||
    { cat "$scratch/$1.log"; echo "FAIL: $1 packed no source package"; exit 1; }
}

first=$scratch/a/src
build first "$first" "$first/b" 022 C
mkdir -p "$first/notes"
echo "not for the package" >"$first/notes/todo.txt"
echo "scratch" >"$first/local.txt"
pack_source first "$first/b"
sleep 1
second=$scratch/a-longer-folder-name/checkout
build second "$second" "$scratch/elsewhere/build-second" 002 C.UTF-8
pack_source second "$scratch/elsewhere/build-second"

failures=0
for kind in deb tar.gz; do
  set -- "$scratch"/first/*."$kind"
  one=$1
  set -- "$scratch"/second/*."$kind"
  other=$1
  if [ ! -f "$one" ] || [ ! -f "$other" ]; then
    echo "FAIL: no .$kind built"
    failures=$((failures + 1))
    continue
  fi
  if cmp "$one" "$other"; then
    echo "identical: $(basename "$one"), $(wc -c <"$one") bytes"
  else
    echo "FAIL: the two $(basename "$one") differ"
    failures=$((failures + 1))
  fi
done

set -- "$scratch"/first/*.deb
if [ -f "$1" ] && ! cmp -s "$1" "$scratch"/second/*.deb; then
  for side in first second; do
    mkdir -p "$scratch/$side/unpacked"
    dpkg-deb -R "$scratch/$side"/*.deb "$scratch/$side/unpacked"
  done
  diff -r "$scratch/first/unpacked" "$scratch/second/unpacked" || true
  dpkg-deb -c "$scratch"/first/*.deb >"$scratch/first/listing"
  dpkg-deb -c "$scratch"/second/*.deb >"$scratch/second/listing"
  diff "$scratch/first/listing" "$scratch/second/listing" || true
fi

set -- "$scratch"/first/*.tar.gz
if [ -f "$1" ]; then
  tar -tzf "$1" | sed 's|^[^/]*/||; /\/$/d; /^$/d' | sort >"$scratch/packed-files"
  git -C "$first" ls-files | sort >"$scratch/tracked-files"
  if diff -u "$scratch/tracked-files" "$scratch/packed-files"; then
    echo "the source package holds the $(wc -l <"$scratch/tracked-files") tracked files and no others"
  else
    echo "FAIL: the source package's files differ from git's (- tracked, + packed)"
    failures=$((failures + 1))
  fi
fi
[ "$failures" -eq 0 ]
