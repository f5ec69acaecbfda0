#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# Builds the package a second time, in another folder and under another umask, time zone and
# locale, and compares it byte for byte with the first build.
#
# usage: check-reproducible.sh BUILD-PACKAGE DEB-DIR SCRATCH-DIR
set -euo pipefail

build_package=$1
deb_dir=$2
scratch=$3

shopt -s nullglob
first=("$deb_dir"/*.deb)
if [ ${#first[@]} -ne 1 ]; then
    echo "FAIL: expected one .deb in $deb_dir, found ${#first[@]}"
    exit 1
fi

rm -rf "$scratch"
mkdir -p "$scratch"
(
    umask 0002
    export TZ=Asia/Shanghai LC_ALL=C.UTF-8
    "$build_package" "$scratch/another-build-folder" "$scratch/out" >"$scratch/build.log" 2>&1
) || {
    tail -n 50 "$scratch/build.log"
    echo "FAIL: the second build failed"
    exit 1
}
second=("$scratch"/out/*.deb)

if ! cmp -s "${first[0]}" "${second[0]}"; then
    echo "FAIL: two builds of the same sources differ"
    for build in first second; do
        deb=${first[0]}
        [ "$build" = first ] || deb=${second[0]}
        echo "--- $build build: $deb"
        ar tv "$deb"
        dpkg-deb --contents "$deb" | sort -k6 >"$scratch/$build.contents"
        mkdir -p "$scratch/$build" && dpkg-deb -x "$deb" "$scratch/$build"
    done
    diff "$scratch/first.contents" "$scratch/second.contents" || true
    diff -r "$scratch/first" "$scratch/second" || true
    exit 1
fi
echo "$(basename "${first[0]}"): two builds give the same $(stat -c %s "${first[0]}") bytes"
