#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# Compiles the Windows resource script that CMake configured with the MinGW resource compiler and
# reads the result back, so that the manifest, the version information and the icon of
# quenzal.exe are checked on every build even though no Windows toolchain is at hand.
#
# usage: check-windows-resources.sh RC-FILE SCRATCH-DIR VERSION
#        VERSION is the project's (1.0.0), which Windows writes in four parts (1.0.0.0);
#        WINDRES and RC_PREPROCESSOR come from ctest
set -euo pipefail

rc_file=$1
scratch=$2
product_version=$3.0
product_commas=${product_version//./, }
product_pattern=${product_version//./\\.}
windres=${WINDRES:-x86_64-w64-mingw32-windres}
preprocessor=${RC_PREPROCESSOR:-c++}

if ! command -v "$windres" >/dev/null; then
    echo "$windres (Debian package binutils-mingw-w64-x86-64) is not installed, so this test cannot run"
    exit 1
fi

rm -rf "$scratch"
mkdir -p "$scratch"
# Without a MinGW compiler, windres needs to be told which C preprocessor to run.
"$windres" --preprocessor="$preprocessor" --preprocessor-arg=-E --preprocessor-arg=-xc \
    --preprocessor-arg=-DRC_INVOKED -O coff -i "$rc_file" -o "$scratch/quenzal.res.o"
"$windres" -i "$scratch/quenzal.res.o" -O rc -o "$scratch/decompiled.rc"
decompiled=$(cat "$scratch/decompiled.rc")

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

expect_line() { # regex, description
    grep -Eq -- "$1" <<<"$decompiled" || fail "$2"
}

# windres writes the fixed version fields only when they are not zero.
expect_line "^ *PRODUCTVERSION $product_commas\$" "product version is not $product_version"
file_version=$(grep -E '^ *FILEVERSION' <<<"$decompiled" || true)
if [ -n "$file_version" ] && ! grep -Eq '^ *FILEVERSION 0, 0, 0, 0$' <<<"$file_version"; then
    fail "file version is not 0.0.0.0: $file_version"
fi
expect_line '^ *FILETYPE 0x1$' "the file type is not an application"

# One string table, Chinese (PRC) in code page 936; only the version strings carry text.
blocks=$(sed -n '/BLOCK "StringFileInfo"/,/BLOCK "VarFileInfo"/p' <<<"$decompiled" |
    grep -E '^ *BLOCK "[0-9A-Fa-f]{8}"' | tr -d ' ' || true)
[ "$blocks" = 'BLOCK"080403A8"' ] || fail "string tables are not exactly 080403A8: $blocks"
while IFS= read -r value; do
    case "$value" in
        *'VALUE "FileVersion", "0.0.0.0"' | *"VALUE \"ProductVersion\", \"$product_version\"") ;;
        *'VALUE "FileVersion"'* | *'VALUE "ProductVersion"'*) fail "wrong version string: $value" ;;
        *'", ""') ;;
        *) fail "descriptive string is not empty: $value" ;;
    esac
done < <(grep -E '^ *VALUE "[A-Za-z]+", "' <<<"$decompiled")
expect_line 'VALUE "FileVersion", "0\.0\.0\.0"' "no FileVersion string"
expect_line "VALUE \"ProductVersion\", \"$product_pattern\"" "no ProductVersion string"
expect_line '^ *VALUE "Translation", 0x804, 936$' "translation is not Chinese (PRC), code page 936"

# The application manifest, where the loader looks for it (language neutral, resource 1); its
# settings are read from the built program in the Windows tests.
manifest=$(sed -n '/^1 24 /,/^END/p' <<<"$decompiled" | tr -d '\n')
[ -n "$manifest" ] || fail "no application manifest (resource 1 of type 24)"
grep -q 'LANGUAGE 0, 0' <<<"$(grep -B4 '^1 24 ' <<<"$decompiled")" ||
    fail "the manifest is not language neutral"
for setting in PerMonitorV2 Microsoft.Windows.Common-Controls 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    grep -q "$setting" <<<"$manifest" || fail "the manifest does not name $setting"
done

# The icon group: every size Windows asks for at 100 to 200 % scaling in 32 bits (256 stands as
# 0), and the 16-colour 32 x 32 picture.
icons=$(sed -n '/ 14 .*RT_GROUP_ICON/,/^END/p' <<<"$decompiled" |
    sed -nE 's/^ *"\\([0-7]{3})\\([0-7]{3})\\([0-7]{3})\\000", 1, ([0-9]+),.*/\1 \2 \3 \4/p' |
    while read -r width height colours bits; do
        echo "$((8#$width))x$((8#$height)) $((8#$colours)) $bits"
    done | LC_ALL=C sort | tr '\n' ' ')
expected_icons=$(printf '%s\n' "0x0 0 32" "64x64 0 32" "48x48 0 32" "40x40 0 32" "32x32 0 32" \
    "24x24 0 32" "20x20 0 32" "16x16 0 32" "32x32 16 4" | LC_ALL=C sort | tr '\n' ' ')
[ "$icons" = "$expected_icons" ] || fail "the icon's pictures are $icons, not $expected_icons"

if [ "$failures" -ne 0 ]; then
    echo "--- decompiled resources (without the icon bitmap) ---"
    grep -Ev '^ *0x' "$scratch/decompiled.rc"
    exit 1
fi
echo "Windows resources: manifest, version information and icon as intended"
