#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# Builds the Debian package of a built tree, unpacks it into a scratch root with `dpkg -x` and
# checks it the way a desktop will use it: the program, the desktop entry, the AppStream
# metainfo, the icons and the engine module where the program looks for it.
#
# usage: check-deb.sh CPACK-CONFIG SCRATCH-DIR APP-ID VERSION [ENGINE-MODULE]
#   ENGINE-MODULE: the module's path relative to the program's folder, empty when the build
#   has no engine module. CPACK may name the cpack to run.
set -euo pipefail

config=$1
scratch=$2
app_id=$3
version=$4
engine_module=${5:-}
cpack=${CPACK:-cpack}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch/out" "$scratch/root"
if ! "$cpack" -G DEB --config "$config" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi

shopt -s nullglob
debs=("$scratch"/out/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    cat "$scratch/cpack.log"
    echo "FAIL: expected one .deb, found ${#debs[@]}"
    exit 1
fi
deb=${debs[0]}

# --- the package's control data ---
field() { dpkg-deb --field "$deb" "$1"; }
arch=$(dpkg --print-architecture)
[ "$(field Package)" = quenzal ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "architecture is '$(field Architecture)'"
[ "$(basename "$deb")" = "quenzal_${version}_${arch}.deb" ] ||
    fail "file name $(basename "$deb") is not quenzal_${version}_${arch}.deb"
for name in Maintainer Section Description; do
    [ -n "$(field "$name")" ] || fail "control field $name is empty"
done

# Depends: a comma-separated list; each entry may carry a version and alternatives.
depends=$(field Depends | tr ',' '\n' | sed -E 's/^ *//; s/[ (].*//')
needed=(fonts-wqy-microhei libc6 libqt6widgets6)
if [ -n "$engine_module" ]; then
    needed+=(libqt6webenginewidgets6)
elif grep -qi webengine <<<"$depends"; then
    fail "the program draws its own pages, yet Depends holds the browser engine: $(field Depends)"
fi
for package in "${needed[@]}"; do
    grep -qx -- "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done

# --- the files, as unpacked ---
root="$scratch/root"
dpkg -x "$deb" "$root"

program="$root/usr/bin/quenzal"
if [ ! -f "$program" ] || [ ! -x "$program" ]; then
    fail "usr/bin/quenzal is missing or not executable"
elif [ "$(head -c 4 "$program" | od -An -tx1 | tr -d ' ')" != 7f454c46 ]; then
    fail "usr/bin/quenzal is not an ELF program"
fi

# Nothing of the build (headers, static libraries, tests) may end up in the package.
while IFS= read -r path; do
    case "$path" in
        usr/bin/quenzal | usr/lib/*/quenzal/* | usr/lib/quenzal/*) ;;
        usr/share/applications/"$app_id".desktop) ;;
        usr/share/metainfo/"$app_id".metainfo.xml) ;;
        usr/share/icons/hicolor/*/apps/"$app_id".png) ;;
        usr/share/icons/hicolor/scalable/apps/"$app_id".svg) ;;
        *) fail "unexpected file in the package: $path" ;;
    esac
done < <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)

desktop="$root/usr/share/applications/$app_id.desktop"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"

# desktop-file-validate exits 0 on warnings; any line but a hint is a finding.
if [ -f "$desktop" ]; then
    findings=$(desktop-file-validate "$desktop" 2>&1 | grep -v ': hint: ' || true)
    [ -z "$findings" ] || fail "desktop-file-validate: $findings"

    key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
    exec_program=$(key Exec | cut -d' ' -f1)
    [ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$(key Exec) does not name usr/bin/quenzal"
    [ "$(key Icon)" = "$app_id" ] || fail "Icon=$(key Icon), not $app_id"
    [ -n "$(key StartupWMClass)" ] || fail "no StartupWMClass"
    [ -n "$(key 'Name\[zh_CN\]')" ] || fail "no Name[zh_CN]"
    [ -n "$(key 'Comment\[zh_CN\]')" ] || fail "no Comment[zh_CN]"
else
    fail "usr/share/applications/$app_id.desktop is missing"
fi

if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net --strict "$metainfo" >"$scratch/appstream.log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$scratch/appstream.log")"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
else
    fail "usr/share/metainfo/$app_id.metainfo.xml is missing"
fi
# The whole tree: metainfo, desktop entry and icons must agree with each other.
appstreamcli validate-tree --no-net --strict "$root" >"$scratch/appstream-tree.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$scratch/appstream-tree.log")"

# Icons: every size as a PNG of that size, and the scalable one.
png_size() { # prints "WIDTHxHEIGHT" from the PNG header, nothing for another file
    local header
    header=$(head -c 24 "$1" | od -An -tx1 -v | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || return 0
    echo "$((16#${header:32:8}))x$((16#${header:40:8}))"
}
for size in 16 24 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    if [ ! -f "$icon" ]; then
        fail "no ${size}x${size} icon"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
        fail "the ${size}x${size} icon is '$(png_size "$icon")'"
    fi
done
svg="$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
grep -q '<svg' "$svg" 2>/dev/null || fail "no scalable SVG icon"

if [ -n "$engine_module" ]; then
    [ -f "$root/usr/bin/$engine_module" ] ||
        fail "the engine module is not at usr/bin/$engine_module, where the program looks"
fi

if [ "$failures" -ne 0 ]; then
    echo "--- package contents ---"
    dpkg-deb --contents "$deb"
    exit 1
fi
echo "$(basename "$deb"): $(cd "$root" && find . -type f | wc -l) files, all in place and valid"
