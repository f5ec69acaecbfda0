#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# Runs lintian on the built package with pedantic and informational tags: any tag fails. The
# package overrides no tag.
#
# usage: check-lintian.sh DEB-DIR
set -euo pipefail

deb_dir=$1
source "$(dirname "$0")/the-deb.sh"
deb=$(the_deb "$deb_dir")
if ! command -v lintian >/dev/null; then
    echo "FAIL: lintian is missing (Debian package lintian)"
    exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
lintian --pedantic --info --fail-on error,warning,info,pedantic "$deb" >"$log" 2>&1 ||
    status=$?
# lintian warns about running as root, as CI does; that line is no finding.
findings=$(grep -v 'running with root privileges is not recommended' "$log" || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
    echo "$findings"
    echo "FAIL: lintian exited with $status"
    exit 1
fi
echo "$(basename "$deb"): lintian --pedantic --info finds nothing"
