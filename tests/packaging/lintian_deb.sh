#!/bin/sh
# lintian_deb.sh SCRATCH_DIR
# Runs lintian on the package that build_deb.sh left in SCRATCH_DIR. Any tag
# down to the informational ones (hardening, stripping, spelling) fails,
# unless the package's own overrides explain it.
set -eu
# shellcheck source=tests/packaging/deb_or_skip.sh
. "$(dirname "$0")/deb_or_skip.sh"
deb=$(deb_or_skip "$1") || exit
lintian --fail-on error,warning,info --display-info --tag-display-limit 0 "$deb"
