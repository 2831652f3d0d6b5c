"""Our own bold pixel lettering: 5x7 glyphs, drawn bold (doubled one pixel to the right) for button
labels and blown up with bevel, outline and shadow for the title."""

GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    "-": [".....", ".....", ".....", ".###.", ".....", ".....", "....."],
    "£": ["..##.", ".#..#", ".#...", "###..", ".#...", ".#...", "#####"],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


def text_width(text, scale=1, bold=True, gap=1):
    per = 5 * scale + (1 if bold else 0) + gap * scale
    return len(text) * per - gap * scale


def draw_text(cv, x, y, text, colour, scale=1, bold=True, gap=1, shadow=None):
    """Bold lettering; with shadow, a copy one pixel down-right first."""
    if shadow is not None:
        draw_text(cv, x + 1, y + 1, text, shadow, scale, bold, gap)
    for ch in text:
        g = GLYPHS[ch]
        for gy, row in enumerate(g):
            for gx, bit in enumerate(row):
                if bit != "#":
                    continue
                for sy in range(scale):
                    for sx in range(scale + (1 if bold else 0)):
                        cv.set(x + gx * scale + sx, y + gy * scale + sy, colour)
        x += 5 * scale + (1 if bold else 0) + gap * scale


def draw_centred(cv, cx, y, text, colour, scale=1, shadow=None):
    draw_text(cv, cx - text_width(text, scale) // 2, y, text, colour, scale, shadow=shadow)


def title(cv, cx, y, text, fill_rows, outline, shadow, scale=4, highlight=None):
    """Big title lettering: each glyph pixel becomes a scale x scale block; rows of the fill go
    through fill_rows (a colour per pixel row, top to bottom); a dark outline and a drop shadow
    make it stand on any background."""
    w = text_width(text, scale, bold=False, gap=1)
    x0 = cx - w // 2
    mask = set()
    x = x0
    for ch in text:
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(row):
                if bit == "#":
                    for sy in range(scale):
                        for sx in range(scale):
                            mask.add((x + gx * scale + sx, y + gy * scale + sy))
        x += 6 * scale
    # shadow (3 px down-right), then outline ring, then the fill
    for (px, py) in mask:
        for d in range(1, 4):
            cv.set(px + d, py + d, shadow)
    for (px, py) in mask:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (px + dx, py + dy) not in mask:
                    cv.set(px + dx, py + dy, outline)
    h = 7 * scale
    for (px, py) in mask:
        t = (py - y) * len(fill_rows) // h
        cv.set(px, py, fill_rows[min(t, len(fill_rows) - 1)])
    if highlight is not None:
        # a bright top-left edge on every block edge facing up or left
        for (px, py) in mask:
            if (px, py - 1) not in mask or (px - 1, py) not in mask:
                cv.set(px, py, highlight)
    return x0, w
