#!/usr/bin/env bash
# Installs a finished build into a temporary prefix and checks what a desktop gets: the file tree,
# the menu entry, the icons, the software-centre data, the manual page and the program itself. Then
# makes the Debian package in a build of its own (hardened, the program in /usr/games) and checks
# it as a distribution would: its contents, control fields and hardening, lintian (no error, no
# warning, and no informational tag but the ones named below), appstreamcli --pedantic, and, as
# root with debootstrap, an install and removal in a fresh Debian root made here.
#
# Usage: scripts/test-install.sh [BUILD_DIR [PACKAGE_BUILD_DIR]]   (default: build build-deb)
#
# With CI=true every check runs; otherwise one whose tool is missing (lintian, debootstrap, root)
# says it is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
package_build=${2:-build-deb}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/root/usr"

passed=0
failed=0
skipped=0
# check NAME COMMAND...: runs the command, quietly unless it fails. The commands run as an `if`
# condition, where `set -e` does not reach, so each step below ends its function on failure itself.
check() {
    local name=$1
    shift
    local log="$work/check.log"
    if "$@" >"$log" 2>&1; then
        passed=$((passed + 1))
        echo "ok: $name"
    else
        failed=$((failed + 1))
        echo "FAILED: $name"
        sed 's/^/    /' "$log"
    fi
}

# skip_unless TOOL NAME: true when TOOL is there (or CI=true, where a missing tool fails the check).
skip_unless() {
    if [ "${CI:-}" = "true" ] || command -v "$1" >/dev/null; then return 0; fi
    skipped=$((skipped + 1))
    echo "skipped: $2 (no $1 here)"
    return 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
app_id=$(sed -n 's/^TOUCHLINE_APP_ID:STRING=//p' "$build/CMakeCache.txt")
maintainer=$(sed -n 's/^TOUCHLINE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in $build/CMakeCache.txt"; exit 1; }

# The installed tree, exactly: a missing file or a stray one is a fault. The program is in
# bin/ (games/ in the package).
expected_files() {
    echo "${1:-bin}/touchline"
    echo share/applications/touchline.desktop
    echo share/doc/touchline/README.md
    echo share/doc/touchline/changelog.gz
    echo share/doc/touchline/copyright
    for size in 32 48 64 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/touchline.png"; done
    echo share/man/man6/touchline.6.gz
    echo "share/metainfo/$app_id.metainfo.xml"
}
expected_files | sort >"$work/expected.txt"

installs_the_tree() {
    cmake --install "$build" --prefix "$prefix" >/dev/null || return 1
    (cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/installed.txt"
    diff -u "$work/expected.txt" "$work/installed.txt"
}
check "cmake --install puts exactly the expected files under the prefix" installs_the_tree

icons_are_their_size() {
    local size info
    for size in 32 48 64 128 256; do
        info=$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/touchline.png")
        echo "$size: $info"
        case "$info" in
            "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
            *) return 1 ;;
        esac
    done
}
check "each icon is an RGBA PNG of its folder's size" icons_are_their_size

desktop="$prefix/share/applications/touchline.desktop"
check "desktop-file-validate accepts the menu entry" desktop-file-validate "$desktop"

desktop_has_its_keys() {
    local key
    for key in '^Name=Touchline$' '^GenericName=.' '^Comment=.' '^Exec=touchline$' \
               '^Icon=touchline$' '^Terminal=false$' '^Categories=(.*;)?Game;' \
               '^Categories=(.*;)?SportsGame;'; do
        grep -Eq "$key" "$desktop" || { echo "no line matching $key"; return 1; }
    done
    # The entry starts the program and shows the icon that were installed beside it.
    [ -x "$prefix/bin/touchline" ] && [ -f "$prefix/share/icons/hicolor/48x48/apps/touchline.png" ]
}
check "the menu entry names the game, its program, its icon and its categories" desktop_has_its_keys

# appstreamcli --pedantic: nothing above informational, and of those only the one the default id
# gives (its .invalid domain is no top-level domain the validator knows; a release sets
# TOUCHLINE_APP_ID to its own domain).
validates_pedantically() {
    local out
    out=$(appstreamcli validate --no-net --pedantic "$1" 2>&1)
    echo "$out"
    [ -z "$(grep -E '^[A-Z]: ' <<<"$out" | grep -v '^P: ' |
            grep -vE "^I: [^ ]+: cid-maybe-not-rdns invalid\.touchline\.")" ]
}
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
check "appstreamcli --pedantic finds nothing above informational in the software-centre data" \
    validates_pedantically "$metainfo"

metainfo_matches() {
    grep -q "<id>$app_id</id>" "$metainfo" || return 1
    grep -q '<launchable type="desktop-id">touchline.desktop</launchable>' "$metainfo" || return 1
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || return 1
    grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || return 1
    grep -Eq '<developer_name>[^<]+</developer_name>' "$metainfo" || return 1
    grep -q '<keyword>rugby</keyword>' "$metainfo" || return 1
    grep -q '<description>' "$metainfo" || return 1
    # Every screenshot has a caption and is one of the pictures shipped in docs/screenshots.
    local shots captions image
    shots=$(grep -c '<screenshot[ >]' "$metainfo")
    captions=$(grep -c '<caption>[^<]' "$metainfo")
    echo "screenshots: $shots, captions: $captions"
    [ "$shots" -ge 2 ] && [ "$shots" -le 4 ] && [ "$captions" -eq "$shots" ] || return 1
    for image in $(grep -o '/screenshots/[^<]*\.png</image>' "$metainfo" | sed 's|</image>||'); do
        file -b "docs$image" | grep -q '^PNG image data, 1280 x 800' ||
            { echo "docs$image: $(file -b "docs$image")"; return 1; }
    done
    # The newest release listed must be the version being installed, with its notes.
    local newest
    newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
    echo "newest release: $newest, program: $version"
    local notes
    notes=$(sed -n '/<release /,/<\/release>/p' "$metainfo" | sed -n '1,/<\/release>/p')
    [ "$newest" = "$version" ] && grep -q '<li>' <<<"$notes"
}
check "the software-centre data: id, licences, developer, keywords, screenshots, release notes" \
    metainfo_matches
# The page is installed compressed; its text is read back from the installed file.
manual="$work/touchline.6"
zcat "$prefix/share/man/man6/touchline.6.gz" >"$manual" 2>&1 || true
renders_without_warnings() {
    groff -man -ww -z "$manual" 2>"$work/groff.err" || return 1
    cat "$work/groff.err"
    [ ! -s "$work/groff.err" ] || return 1
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" >"$work/man.txt" 2>"$work/man.err" ||
        return 1
    cat "$work/man.err"
    [ ! -s "$work/man.err" ] && grep -q 'EXIT STATUS' "$work/man.txt"
}
check "the manual page renders with every warning turned on and none given" renders_without_warnings

manual_covers_the_program() {
    local option missing=0 word
    # Every option the program's own help lists must have an entry of its own in the manual.
    for option in $("$prefix/bin/touchline" --help | grep -oE -- '--[a-z]+' | sort -u); do
        grep -Eq -- "^\.BI? ${option//-/\\\\-}( |$)" "$manual" ||
            { echo "the manual has no entry for $option"; missing=1; }
    done
    for word in F10 F11 Alt+Return F12 XDG_DATA_HOME RUGBY1.DAT screenshots; do
        grep -qF -- "$word" "$manual" || { echo "manual lacks $word"; missing=1; }
    done
    # The exit statuses, each as an entry of its own section.
    sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$manual" >"$work/status.txt"
    for word in 0 2 3 100; do
        grep -qx "\.B $word" "$work/status.txt" || { echo "no exit status $word"; missing=1; }
    done
    grep -q "^\.TH TOUCHLINE 6 .* \"touchline $version\"" "$manual" ||
        { echo "the manual's header does not say touchline $version"; missing=1; }
    return $missing
}
check "the manual page has every option, the window keys, the files and the exit statuses" \
    manual_covers_the_program

answers_version() {
    local out
    out=$("${1:-$prefix/bin/touchline}" --version) || return 1
    echo "$out"
    [ "$out" = "touchline $version"$'\n''SPDX-License-Identifier: GPL-3.0-or-later' ]
}
check "the installed program answers --version with the project's version and licence" \
    answers_version

# The installed program must play on its own, far from the source and build trees: everything it
# needs is compiled in. A replay that takes one screenshot at the first screen shows it started.
plays_from_the_prefix() {
    mkdir -p "$work/elsewhere" || return 1
    echo "screenshot $work/elsewhere/first.png" >"$work/elsewhere/script.txt"
    (cd "$work/elsewhere" && "$prefix/bin/touchline" --headless --disk "$work/elsewhere/disk" \
        --replay "$work/elsewhere/script.txt") || return 1
    file -b "$work/elsewhere/first.png" | grep -q '^PNG image data, 320 x 200'
}
check "the installed program starts headless from another folder and shows its first screen" \
    plays_from_the_prefix

# The documents: the changelog is NEWS.md's as dpkg reads it, and the copyright file is Debian's
# machine-readable format, naming files that exist, with a licence paragraph for each licence.
changelog_is_the_news() {
    local log="$work/changelog"
    zcat "$prefix/share/doc/touchline/changelog.gz" >"$log" || return 1
    dpkg-parsechangelog -l "$log" -S Version
    [ "$(dpkg-parsechangelog -l "$log" -S Source)" = touchline ] &&
        [ "$(dpkg-parsechangelog -l "$log" -S Version)" = "$version" ] &&
        [ "$(dpkg-parsechangelog -l "$log" -S Maintainer)" = "$maintainer" ] &&
        [ "$(dpkg-parsechangelog -l "$log" -S Distribution)" = unstable ] &&
        [ "$(dpkg-parsechangelog -l "$log" --all -S Version | wc -l)" = \
          "$(grep -c '^## ' NEWS.md)" ]
}
check "the changelog is NEWS.md's, newest entry this version" changelog_is_the_news

copyright_is_dep5() {
    local copyright="$prefix/share/doc/touchline/copyright" name path missing=0
    cmp copyright "$copyright" || return 1
    head -n 1 "$copyright" | grep -qx \
        'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' || return 1
    grep -qx 'Files: \*' "$copyright" || { echo "no Files: * paragraph"; return 1; }
    # Each licence a Files paragraph names has its own paragraph with the text.
    for name in $(awk '/^Files:/ {f = 1} /^$/ {f = 0} f && /^License:/ {print $2}' "$copyright" |
                  sort -u); do
        awk -v n="$name" 'BEGIN {p = 1} /^$/ {p = 1; next} p && $0 == "License: " n {found = 1}
                          {p = 0} END {exit !found}' "$copyright" ||
            { echo "no paragraph of its own for $name"; missing=1; }
    done
    # The third-party files it names exist, so it cannot go stale when they move.
    for path in $(awk '/^Files:/ {f = 1; $1 = ""} /^[A-Z][A-Za-z-]*:/ && !/^Files:/ {f = 0}
                       f {for (i = 1; i <= NF; i++) print $i}' "$copyright" | grep -vx '\*'); do
        [ -e "$path" ] || { echo "names $path, which is not in the source"; missing=1; }
    done
    return $missing
}
check "the copyright file is the source's DEP-5 file, every licence and file it names there" \
    copyright_is_dep5

# ---- the Debian package ---------------------------------------------------------------------------

# The package's own build: Debian's hardening flags, the program in games/.
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
package_builds() {
    cmake -S . -B "$package_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTOUCHLINE_DEBIAN_PACKAGE=ON -DTOUCHLINE_TESTS=OFF -DTOUCHLINE_BENCHMARKS=OFF \
        -DTOUCHLINE_WERROR=$werror >/dev/null || return 1
    cmake --build "$package_build" -j "$(nproc)" >"$work/package-build.log" 2>&1 ||
        { tail -n 40 "$work/package-build.log"; return 1; }
    rm -f "$package_build"/touchline_*.deb
    (cd "$package_build" && cpack) || return 1
    ls "$package_build"/touchline_"${version}"_*.deb
}
check "the package's build compiles and cpack packs it" package_builds
deb=$(ls "$package_build"/touchline_"${version}"_*.deb 2>/dev/null || echo "$work/none.deb")
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked" 2>/dev/null || true

package_lists_the_files() {
    expected_files games | sort >"$work/expected-package.txt"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort >"$work/packed.txt"
    diff -u "$work/expected-package.txt" "$work/packed.txt"
}
check "dpkg-deb -c lists the files under /usr, the program in /usr/games, and nothing else" \
    package_lists_the_files

package_control_fields() {
    dpkg-deb -f "$deb" Package Version Section Maintainer Homepage Depends || return 1
    [ "$(dpkg-deb -f "$deb" Package)" = touchline ] || return 1
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || return 1
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || return 1
    [ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || return 1
    [[ "$(dpkg-deb -f "$deb" Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || return 1
    [ -n "$(dpkg-deb -f "$deb" Homepage)" ] || return 1
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ "$depends" == *libsdl2-2.0-0* ]] && [[ "$depends" == *libpng16-16* ]] &&
        [[ "$depends" == *libc6* ]]
}
check "the package is touchline at this version, in games, with a maintainer's address and its libraries" \
    package_control_fields

# What Debian's hardening flags leave in a program, read back from the packaged one.
program_is_hardened() {
    local program="$unpacked/usr/games/touchline" header segments dynamic symbols sections
    header=$(readelf -h "$program") && segments=$(readelf -lW "$program") &&
        dynamic=$(readelf -dW "$program") && symbols=$(readelf -sW --dyn-syms "$program") &&
        sections=$(readelf -SW "$program") || return 1
    grep -E '^ +Type: +DYN' <<<"$header" || { echo "not a PIE"; return 1; }
    grep -q GNU_RELRO <<<"$segments" || { echo "no RELRO"; return 1; }
    grep -E 'FLAGS.*BIND_NOW' <<<"$dynamic" || { echo "no bind-now"; return 1; }
    grep -q '__stack_chk_fail' <<<"$symbols" || { echo "no stack protector"; return 1; }
    grep -oE '__[a-z_]+_chk' <<<"$symbols" | sort -u | tr '\n' ' '
    grep -qE '__(sn?printf|memcpy|memset|fread)_chk' <<<"$symbols" ||
        { echo "no fortified calls"; return 1; }
    # Stripped as Debian strips: no symbol table, no compiler notes.
    ! grep -qE ' \.(symtab|comment|debug_info) ' <<<"$sections" || { echo "not stripped"; return 1; }
}
check "the packaged program is a stripped PIE with full RELRO, bind-now, stack protector, fortify" \
    program_is_hardened
check "the packaged program answers --version" answers_version "$unpacked/usr/games/touchline"

# lintian: no error and no warning. Informational tags are shown, and only these may stay:
# - spelling-error-in-binary AQUIRE, POSTION: the English message table keeps these messages
#   letter for letter (tests/text pins them);
# - spelling-error-in-binary COMPLET: the French message "VOTRE EFFECTIF EST COMPLET" is right.
lintian_is_clean() {
    local out status=0
    out=$(lintian --fail-on error,warning --display-info --pedantic "$deb" 2>&1) || status=$?
    echo "$out" | tee "$work/lintian.txt"
    [ $status -eq 0 ] || return 1
    [ -z "$(grep -E '^[A-Z]: ' <<<"$out" |
            grep -vE '^I: touchline: spelling-error-in-binary (AQUIRE ACQUIRE|POSTION POSITION|COMPLET COMPLETE) ')" ]
}
if skip_unless lintian "lintian on the package"; then
    check "lintian finds no error, no warning and no informational tag but the known ones" \
        lintian_is_clean
    sed 's/^/    /' "$work/lintian.txt"
fi
check "appstreamcli --pedantic finds nothing above informational in the packaged data" \
    validates_pedantically "$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
check "desktop-file-validate accepts the packaged menu entry" \
    desktop-file-validate "$unpacked/usr/share/applications/touchline.desktop"

# A fresh Debian root made here with debootstrap, from the release and mirror this machine's apt
# uses: apt installs the package with its dependencies, the program runs there, and removing and
# purging it leaves the root exactly as it was without it.
fresh_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games DEBIAN_FRONTEND=noninteractive \
        LC_ALL=C "$@"
}
root_listing() {
    fresh_root find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp \
        -o -path /var/cache -o -path /var/lib/apt -o -path /var/log \) -prune -o -print |
        sort >"$1"
}
installs_and_removes_in_a_fresh_root() {
    local suite mirror
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mirror=$(apt-cache policy | awk -v s="$suite/main" '$3 == s {print $2; exit}')
    [ -n "$suite" ] && [ -n "$mirror" ] || { echo "no Debian release and mirror in apt"; return 1; }
    root="$work/fresh-root"
    echo "debootstrap --variant=minbase $suite (from apt's mirror for $suite/main)"
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        { tail -n 20 "$work/debootstrap.log"; return 1; }
    cp "$deb" "$root/tmp/touchline.deb" || return 1

    fresh_root apt-get install -y -q /tmp/touchline.deb >"$work/apt.log" 2>&1 ||
        { tail -n 20 "$work/apt.log"; return 1; }
    echo "apt installed touchline and $(grep -c '^Setting up' "$work/apt.log") packages in all"
    fresh_root touchline --version | head -n 1 || return 1
    fresh_root sh -c 'mkdir -p /tmp/play && cd /tmp/play && echo "screenshot /tmp/play/first.png" \
        >script.txt && touchline --headless --disk /tmp/play/disk --replay script.txt' || return 1
    file -b "$root/tmp/play/first.png" | grep -q '^PNG image data, 320 x 200' || return 1
    fresh_root dpkg --verify touchline || { echo "dpkg --verify finds changed files"; return 1; }

    # Removed, nothing of it is left; installed again, it adds exactly its files; purged, the
    # root is as before.
    fresh_root dpkg --remove touchline >/dev/null || return 1
    root_listing "$work/without.txt"
    local path
    for path in $(sed 's|^|/usr/|' "$work/expected-package.txt") /usr/share/doc/touchline; do
        [ ! -e "$root$path" ] || { echo "left after removal: $path"; return 1; }
    done
    fresh_root dpkg --install /tmp/touchline.deb >/dev/null || return 1
    root_listing "$work/with.txt"
    # What the install added, but for dpkg's own records and the folders made for its files.
    comm -13 "$work/without.txt" "$work/with.txt" | grep -v '^/var/lib/dpkg/' |
        while read -r path; do [ -d "$root$path" ] || echo "$path"; done >"$work/added-files.txt"
    sed 's|^|/usr/|' "$work/expected-package.txt" | sort | diff -u - "$work/added-files.txt" ||
        { echo "the install added other paths than its files"; return 1; }
    fresh_root dpkg --purge touchline >/dev/null || return 1
    root_listing "$work/purged.txt"
    diff -u "$work/without.txt" "$work/purged.txt" || { echo "the purge left changes"; return 1; }
    [ -z "$(fresh_root dpkg-query -W -f='${db:Status-Abbrev}' touchline 2>/dev/null)" ] || return 1
    fresh_root apt-get autoremove --purge -y -q >/dev/null || return 1
    echo "removed, installed again, purged; its dependencies autoremoved"
}
if [ "${CI:-}" != "true" ] && [ "$(id -u)" -ne 0 ]; then
    skipped=$((skipped + 1))
    echo "skipped: the install in a fresh Debian root (needs root)"
elif skip_unless debootstrap "the install in a fresh Debian root"; then
    check "the package installs, runs, removes and purges cleanly in a fresh Debian root" \
        installs_and_removes_in_a_fresh_root
fi

echo "install: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
