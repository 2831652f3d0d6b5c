#!/bin/sh
# Writes every screen of the game as PNGs in each of the five languages, so that a translator sees
# the whole game at once: OUT/english/*.png, OUT/french/*.png and so on, and OUT/index.html with
# the five side by side.
#
#   tools/contact_sheet.sh TOUCHLINE OUT
#
# TOUCHLINE is the built program (build/touchline). Each language plays the same replay tours
# from tools/contact_sheet/ headless on a disk folder of its own; the tours differ only in the
# language button clicked on the first screen.
set -eu
if [ $# -ne 2 ]; then
    echo "usage: tools/contact_sheet.sh TOUCHLINE OUT" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
tours="$here/contact_sheet"
saves="$here/../tests/data/saves"

i=0
for language in english french german italian spanish; do
    # The language buttons stand 24 pixels apart from y 80.
    y=$((88 + 24 * i))
    i=$((i + 1))
    dir="$out/$language"
    rm -rf "$dir"
    mkdir -p "$dir/disk"
    for tour in "$tours"/*.txt; do
        name=$(basename "$tour" .txt)
        rm -rf "$dir/disk"
        mkdir -p "$dir/disk"
        script="$dir/$name.replay"
        {
            echo "screenshot language.png"
            echo "click 160 $y"
            cat "$tour"
        } >"$script"
        # A tour that starts from a saved game finds it on its disk.
        case "$name" in
            season_end_*) cp "$saves"/season_end/RUGBY*.DAT "$dir/disk/" ;;
        esac
        if ! (cd "$dir" && "$program" --headless --disk "$dir/disk" --replay "$script" \
                >"$dir/$name.log" 2>&1); then
            echo "contact_sheet: the $name tour stopped early in $language; see $dir/$name.log" >&2
            exit 1
        fi
        rm -f "$script"
    done
    rm -rf "$dir/disk"
done

{
    echo "<!doctype html><meta charset=utf-8><title>Touchline contact sheet</title>"
    echo "<style>img{width:320px;image-rendering:pixelated}td{vertical-align:top}</style><table>"
    echo "<tr><th>screen<th>English<th>French<th>German<th>Italian<th>Spanish"
    for png in "$out"/english/*.png; do
        shot=$(basename "$png")
        echo "<tr><td>$shot"
        for language in english french german italian spanish; do
            echo "<td><img src=\"$language/$shot\">"
        done
    done
    echo "</table>"
} >"$out/index.html"
echo "contact_sheet: $(ls "$out"/english/*.png | wc -l) screens in 5 languages in $out"
