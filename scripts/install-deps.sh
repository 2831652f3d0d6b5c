#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages Touchline needs to build, run and test; does nothing when they
# are all present. Uses sudo when not run as root.
set -euo pipefail

# The window tests run the game under openbox too, to see it with a window manager, and type into
# it on other keyboard layouts (setxkbmap).
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev
          xvfb xauth xdotool openbox x11-xkb-utils)
# The install test: the validators of the menu entry and the software-centre data, the manual page
# renderer, and what cpack needs to work out a Debian package's dependencies; xprop reads the
# window's icon back.
packages+=(desktop-file-utils appstream groff-base man-db dpkg-dev file x11-utils)
# CI also checks the package as a distribution would: lintian, and an install and removal in a
# fresh Debian root made with debootstrap.
[ "${CI:-}" = "true" ] && packages+=(lintian debootstrap)
# CI also builds the fuzzers, which need clang and its sanitizer runtimes (Debian's names).
[ "${CI:-}" = "true" ] && packages+=(clang libclang-rt-dev clang-format)
# The browser version is built with Debian's emscripten (scripts/web.sh asks for it with
# TOUCHLINE_WEB=true); CI also plays it in Debian's chromium.
[ "${CI:-}" = "true" ] || [ "${TOUCHLINE_WEB:-}" = "true" ] && packages+=(emscripten)
# The browser test reads the page's downloaded zip back with Python's zipfile.
[ "${CI:-}" = "true" ] && packages+=(chromium python3)
[ "${CI:-}" = "true" ] && ! command -v npm >/dev/null && packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q "${missing[@]}"
