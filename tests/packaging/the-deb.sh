# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# Sourced by the package checks. the_deb DIR prints the one package in DIR; anything else
# fails the check: deb=$(the_deb "$dir") ends a script under `set -e`.
the_deb() {
    local debs
    shopt -s nullglob
    debs=("$1"/*.deb)
    if [ ${#debs[@]} -ne 1 ]; then
        echo "FAIL: expected one .deb in $1, found ${#debs[@]}" >&2
        return 1
    fi
    echo "${debs[0]}"
}
