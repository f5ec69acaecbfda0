#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# Checks the built Debian package the way Debian and a desktop will use it: its control data and
# dependencies, then its files unpacked into a scratch root with `dpkg -x`: the program in the
# games folder, hardened and with its debug symbols in the -dbgsym package, its manual page, the
# licence and changelog, the desktop entry, the AppStream metainfo and the icons.
#
# usage: check-deb.sh DEB-DIR SCRATCH-DIR APP-ID VERSION
#   DEB-DIR is the folder tools/build-package wrote the packages to.
set -euo pipefail

deb_dir=$1
scratch=$2
app_id=$3
version=$4

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

source "$(dirname "$0")/the-deb.sh"
deb=$(the_deb "$deb_dir")
rm -rf "$scratch"
mkdir -p "$scratch/root"

# --- the package's control data ---
field() { dpkg-deb --field "$deb" "$1"; }
names() { tr ',' '\n' | sed -E 's/^ *//; s/[ (].*//'; } # a relation field's package names
arch=$(dpkg --print-architecture)
[ "$(field Package)" = quenzal ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "architecture is '$(field Architecture)'"
[ "$(basename "$deb")" = "quenzal_${version}_${arch}.deb" ] ||
    fail "file name $(basename "$deb") is not quenzal_${version}_${arch}.deb"
for name in Maintainer Description; do
    [ -n "$(field "$name")" ] || fail "control field $name is empty"
done
# A game: the games section, the program under /usr/games, its manual page in section 6.
[ "$(field Section)" = games ] || fail "section is '$(field Section)', not games"

# Beside the libraries: the font, which the program asks for by name at run time. Qt's Chinese
# texts and its Wayland plugin are recommended only: the program works without them.
depends=$(field Depends | names)
recommends=$(field Recommends | names)
for package in fonts-wqy-microhei libc6 libqt6widgets6; do
    grep -qx -- "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
for package in qt6-translations-l10n qt6-wayland; do
    grep -qx -- "$package" <<<"$recommends" ||
        fail "Recommends lacks $package: '$(field Recommends)'"
    if grep -qx -- "$package" <<<"$depends"; then
        fail "Depends names $package, which is only recommended: $(field Depends)"
    fi
done

# --- the files, as unpacked ---
root="$scratch/root"
dpkg -x "$deb" "$root"

program="$root/usr/games/quenzal"
if [ ! -f "$program" ] || [ ! -x "$program" ]; then
    fail "usr/games/quenzal is missing or not executable"
elif [ "$(head -c 4 "$program" | od -An -tx1 | tr -d ' ')" != 7f454c46 ]; then
    fail "usr/games/quenzal is not an ELF program"
else
    # debian/rules asks for Debian's hardening in full: a position-independent program, its
    # relocations read-only and bound at start, the stack protector.
    elf=$(readelf -hldSnW --dyn-syms "$program")
    grep -q 'Type: *DYN' <<<"$elf" || fail "the program is not position-independent"
    grep -q GNU_RELRO <<<"$elf" || fail "the program has no read-only relocations"
    grep -q BIND_NOW <<<"$elf" || fail "the program's symbols are not bound now"
    grep -q __stack_chk_fail <<<"$elf" || fail "the program has no stack protector"
    # Stripped, with its symbols in the -dbgsym package under its build ID.
    if grep -q '\.symtab' <<<"$elf"; then
        fail "the program is not stripped"
    fi
    build_id=$(sed -n 's/.*Build ID: *\([0-9a-f]*\).*/\1/p' <<<"$elf")
    dbgsym="$deb_dir/quenzal-dbgsym_${version}_$arch.deb"
    if [ ! -f "$dbgsym" ]; then
        fail "no $(basename "$dbgsym")"
    elif [ -z "$build_id" ] || ! grep -q \
        "usr/lib/debug/\.build-id/${build_id:0:2}/${build_id:2}\.debug$" \
        <<<"$(dpkg-deb --contents "$dbgsym")"; then
        fail "the -dbgsym package has no symbols for the program's build ID '$build_id'"
    fi
fi

# Nothing of the build (headers, static libraries, tests) may end up in the package.
while IFS= read -r path; do
    case "$path" in
        usr/games/quenzal | usr/share/man/man6/quenzal.6.gz) ;;
        usr/share/doc/quenzal/copyright | usr/share/doc/quenzal/changelog.gz) ;;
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
    [ -x "$root/usr/games/$exec_program" ] ||
        fail "Exec=$(key Exec) does not name usr/games/quenzal"
    # A menu hides the entry whose TryExec program is not there, as after a removal.
    [ "$(key TryExec)" = "$exec_program" ] || fail "TryExec=$(key TryExec), not $exec_program"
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
    grep -q '<project_license>MIT</project_license>' "$metainfo" ||
        fail "the metainfo names no MIT project licence"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the metainfo has no release entry for $version"
    # The questions ask whether he drinks and smokes: software centres show that as references.
    for attribute in drugs-alcohol drugs-tobacco; do
        grep -q "<content_attribute id=\"$attribute\">mild</content_attribute>" "$metainfo" ||
            fail "the metainfo's content rating does not rate $attribute as mild"
    done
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
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    if [ ! -f "$icon" ]; then
        fail "no ${size}x${size} icon"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
        fail "the ${size}x${size} icon is '$(png_size "$icon")'"
    fi
done
svg="$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
grep -q '<svg' "$svg" 2>/dev/null || fail "no scalable SVG icon"

# The licence, and a changelog whose newest entry is this version.
copyright="$root/usr/share/doc/quenzal/copyright"
grep -qx 'License: MIT' "$copyright" 2>/dev/null || fail "the copyright file names no MIT licence"
grep -q '^Copyright: .*The Quenzal developers' "$copyright" 2>/dev/null ||
    fail "the copyright file does not name The Quenzal developers"
changelog_version=$(zcat "$root/usr/share/doc/quenzal/changelog.gz" 2>/dev/null |
    dpkg-parsechangelog -l- -SVersion 2>/dev/null || true)
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's newest entry is '$changelog_version', not $version"

# The manual page: section 6, with the options, exit statuses and the sections a user looks for.
manual=$(zcat "$root/usr/share/man/man6/quenzal.6.gz" 2>/dev/null || true)
grep -q '^\.TH QUENZAL 6 ' <<<"$manual" || fail "no manual page in section 6"
for word in 'help' 'version' 'EXIT STATUS' '.SH SEE ALSO' '.SH REPORTING BUGS' '.SH AUTHOR' \
    '.SH COPYRIGHT'; do
    grep -q -- "$word" <<<"$manual" || fail "the manual page does not mention $word"
done

if [ "$failures" -ne 0 ]; then
    echo "--- package contents ---"
    dpkg-deb --contents "$deb"
    exit 1
fi
echo "$(basename "$deb"): $(cd "$root" && find . -type f | wc -l) files, all in place and valid"
