#!/bin/sh
# check_deb_contents.sh SCRATCH_DIR VERSION FILE_LIST...
# Unpacks the package that build_deb.sh left in SCRATCH_DIR and checks that it
# holds exactly the files of the FILE_LISTs, that its icons have the sizes
# their folders name, that it depends on what the programs load, and that the
# unpacked korvane-calc designs the worked example.
set -eu
scratch=$1 version=$2
shift 2
# shellcheck source=tests/packaging/deb_or_skip.sh
. "$(dirname "$0")/deb_or_skip.sh"
deb=$(deb_or_skip "$scratch") || exit
root=$scratch/root
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$root"
dpkg-deb -x "$deb" "$root"

expected=$scratch/expected-files.txt
actual=$scratch/actual-files.txt
grep -h -v -E '^[[:space:]]*(#|$)' "$@" | sort > "$expected"
(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) > "$actual"
diff -u "$expected" "$actual" || fail "the package's files differ from the lists (- expected, + packaged)"

for png in "$root"/usr/share/icons/hicolor/*/apps/*.png; do
  [ -e "$png" ] || continue
  size=$(basename "$(dirname "$(dirname "$png")")")
  pixels=$(echo "$size" | sed 's/x/ x /')
  file -b "$png" | grep -q "^PNG image data, $pixels," || fail "$png is not a $size PNG: $(file -b "$png")"
done

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = korvane ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "package version is '$(field Version)', not $version"
depends=$(field Depends)
echo "Depends: $depends"
depended_on=$(echo "$depends" | tr ',|' '[\n*]' | sed 's/^ *//; s/[ (].*//')
needed="libc6 libstdc++6"
if [ -e "$root/usr/bin/korvane" ]; then
  needed="$needed libqt6widgets6 qt6-qpa-plugins fonts-dejavu-core fonts-dejavu-extra"
fi
for package in $needed; do
  echo "$depended_on" | grep -q -x -F "$package" || fail "Depends lacks $package"
done

zcat "$root/usr/share/doc/korvane/changelog.gz" | head -n 1 | grep -q -F "korvane ($version)" \
  || fail "the newest changelog entry is not version $version"
metainfo=$root/usr/share/metainfo/io.korvane.Korvane.metainfo.xml
if [ -e "$metainfo" ]; then
  grep -q -F "<release version=\"$version\"" "$metainfo" \
    || fail "the metainfo lists no release $version"
fi

calc=$root/usr/bin/korvane-calc
design=$("$calc" 230 12 2 50) || fail "korvane-calc 230 12 2 50 exited with $?"
echo "$design" | grep -q -F "EI Core : EI 54" || fail "korvane-calc 230 12 2 50 printed: $design"
session=$(echo '["230","12","2","50"]' | "$calc" --session) || fail "korvane-calc --session exited with $?"
echo "$session" | grep -q -F "EI Core : EI 54" || fail "korvane-calc --session printed: $session"

[ "$failures" -eq 0 ] || exit 1
echo "package contents as expected"
