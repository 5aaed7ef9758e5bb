#!/bin/sh
# lintian_deb.sh SCRATCH_DIR
# Runs lintian on the package that build_deb.sh left in SCRATCH_DIR; errors
# fail, warnings are shown.
set -eu
scratch=$1
. "$(dirname "$0")/deb_or_skip.sh"
lintian --fail-on error --display-info --tag-display-limit 0 "$deb"
