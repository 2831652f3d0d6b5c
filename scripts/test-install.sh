#!/usr/bin/env bash
# Installs a finished build into a temporary prefix and checks what a desktop gets: the file tree,
# the menu entry, the icons, the software-centre data, the manual page and the program itself; then
# builds the Debian package and checks its contents and dependencies.
#
# Usage: scripts/test-install.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/root/usr"

passed=0
failed=0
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

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in $build/CMakeCache.txt"; exit 1; }

# The installed tree, exactly: a missing file or a stray one is a fault.
expected_files() {
    echo bin/touchline
    echo share/applications/touchline.desktop
    echo share/doc/touchline/README.md
    for size in 32 48 64 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/touchline.png"; done
    echo share/man/man6/touchline.6
    echo share/metainfo/touchline.metainfo.xml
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

metainfo="$prefix/share/metainfo/touchline.metainfo.xml"
check "appstreamcli validates the software-centre data" appstreamcli validate --no-net "$metainfo"

metainfo_matches() {
    grep -q '<launchable type="desktop-id">touchline.desktop</launchable>' "$metainfo" || return 1
    grep -Eq '<image[^>]*>https?://[^<]+\.png</image>' "$metainfo" || return 1
    grep -q '<description>' "$metainfo" || return 1
    # The newest release listed must be the version being installed.
    local newest
    newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
    echo "newest release: $newest, program: $version"
    [ "$newest" = "$version" ]
}
check "the software-centre data launches the menu entry, has a screenshot and this release" \
    metainfo_matches

manual="$prefix/share/man/man6/touchline.6"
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
    out=$("$prefix/bin/touchline" --version) || return 1
    echo "$out"
    [ "$out" = "touchline $version" ]
}
check "the installed program answers --version with the project's version" answers_version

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

package="$work/package"
builds_the_package() {
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$package" || return 1
    ls "$package"/touchline_"${version}"_*.deb
}
check "cpack -G DEB builds the package" builds_the_package

package_lists_the_files() {
    local deb
    deb=$(ls "$package"/touchline_"${version}"_*.deb) || return 1
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort >"$work/packed.txt"
    diff -u "$work/expected.txt" "$work/packed.txt"
}
check "dpkg-deb -c lists the installed files under /usr and nothing else" package_lists_the_files

package_depends_on_its_libraries() {
    local deb depends
    deb=$(ls "$package"/touchline_"${version}"_*.deb) || return 1
    dpkg-deb -f "$deb" Package Version Section Depends || return 1
    [ "$(dpkg-deb -f "$deb" Package)" = touchline ] || return 1
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || return 1
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || return 1
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ "$depends" == *libsdl2-2.0-0* ]] && [[ "$depends" == *libpng16-16* ]] &&
        [[ "$depends" == *libc6* ]]
}
check "the package is touchline at this version and depends on SDL2 and libpng" \
    package_depends_on_its_libraries

echo "install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
