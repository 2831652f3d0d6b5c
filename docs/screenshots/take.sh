#!/bin/sh
# Takes the software-centre screenshots from the game itself: plays the contact sheet's first tour
# (tools/contact_sheet/new_game_tour.txt) headless in English and keeps four of its screens, each
# scaled four times with no smoothing (1280 x 800, every game pixel a sharp 4 x 4 block), since
# software centres want pictures larger than the game's 320 x 200. The captions are in
# share/metainfo/touchline.metainfo.xml.in; a release puts these files under its web address's
# /screenshots.
#
#   docs/screenshots/take.sh [TOUCHLINE]     (default build/touchline)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$(dirname "${1:-build/touchline}")" && pwd)/$(basename "${1:-build/touchline}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/disk"
{
    echo "click 160 88"  # English, the first language button
    cat "$here/../../tools/contact_sheet/new_game_tour.txt"
} >"$work/tour.txt"
(cd "$work" && "$program" --headless --disk "$work/disk" --replay "$work/tour.txt" >/dev/null)

for name in main_menu squad match transfer_list; do
    [ -f "$work/$name.png" ] || { echo "take.sh: the tour took no $name.png" >&2; exit 1; }
    python3 - "$work/$name.png" "$here/$(echo "$name" | tr _ -).png" <<'PY'
# Scales an 8-bit RGB PNG (as the headless host writes them) four times, pixel for pixel.
import struct, sys, zlib

SCALE = 4
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, idat, width = 8, b"", 0
while pos < len(data):
    size, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + size]
    if kind == b"IHDR":
        width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        assert depth == 8 and colour == 2 and interlace == 0, "not 8-bit RGB"
    elif kind == b"IDAT":
        idat += body
    pos += 12 + size
raw = zlib.decompress(idat)
stride = width * 3
rows, previous = [], bytearray(stride)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 3] if i >= 3 else 0
        b = previous[i]
        c = previous[i - 3] if i >= 3 else 0
        if kind == 1:
            line[i] = (line[i] + a) & 255
        elif kind == 2:
            line[i] = (line[i] + b) & 255
        elif kind == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(line))
    previous = line
out = bytearray()
for line in rows:
    wide = b"".join(line[x:x + 3] * SCALE for x in range(0, stride, 3))
    out += (b"\x00" + wide) * SCALE

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

header = struct.pack(">IIBBBBB", width * SCALE, height * SCALE, 8, 2, 0, 0, 0)
with open(sys.argv[2], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b""))
PY
done
echo "take.sh: wrote main-menu.png squad.png match.png transfer-list.png in $here"
