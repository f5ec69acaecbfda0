#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# Builds the package a second time from a copy of the sources in another folder, as a second
# clone of the same commit would, under another umask, time zone and locale, and compares the
# two packages byte for byte. The copy's build folder lies where the first build's lies relative
# to its sources, as `make package` always builds in build/package.
#
# usage: check-reproducible.sh SOURCE-DIR FIRST-BUILD-DIR DEB-DIR SCRATCH-DIR
set -euo pipefail

source_dir=$(realpath "$1")
first_build=$(realpath -m "$2")
deb_dir=$3
scratch=$4

source "$(dirname "$0")/the-deb.sh"
first=$(the_deb "$deb_dir")

# The copy sits as deep below the scratch folder as the first build lies above its sources, and
# under the same name, so that the same relative path leads from its sources to its build.
relative=$(realpath -m --relative-to="$source_dir" "$first_build")
copy=$scratch/copy
ups=$relative
while [ "${ups#../}" != "$ups" ]; do
    ups=${ups#../}
    copy=$copy/up
done
copy=$copy/$(basename "$source_dir")

rm -rf "$scratch"
mkdir -p "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
(
    umask 0002
    export TZ=Asia/Shanghai LC_ALL=C.UTF-8
    "$copy/tools/build-package" "$copy/$relative" "$scratch/out" >"$scratch/build.log" 2>&1
) || {
    tail -n 50 "$scratch/build.log"
    echo "FAIL: the second build failed"
    exit 1
}
second=$(the_deb "$scratch/out")

if ! cmp -s "$first" "$second"; then
    echo "FAIL: two builds of the same sources differ"
    for build in first second; do
        deb=${!build}
        echo "--- $build build: $deb"
        ar tv "$deb"
        dpkg-deb --contents "$deb" | sort -k6 >"$scratch/$build.contents"
        mkdir -p "$scratch/$build" && dpkg-deb -x "$deb" "$scratch/$build"
    done
    diff "$scratch/first.contents" "$scratch/second.contents" || true
    diff -r "$scratch/first" "$scratch/second" || true
    exit 1
fi
echo "$(basename "$first"): two builds give the same $(stat -c %s "$first") bytes"
