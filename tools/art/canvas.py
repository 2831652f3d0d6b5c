"""A tiny 16-colour canvas for drawing the built-in pictures as text pixmaps.

The committed source of each picture is its pixmap under data/pictures/*.pix; these scripts are
only the drawing program that made them (run tools/art/paint.py to redraw all four).
"""

W, H = 320, 200

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


class Canvas:
    def __init__(self, palette, colour=0):
        self.palette = list(palette)
        self.px = [[colour] * W for _ in range(H)]

    def set(self, x, y, c):
        if 0 <= x < W and 0 <= y < H and c is not None:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x, y, w, h, c):
        for yy in range(max(0, y), min(H, y + h)):
            row = self.px[yy]
            for xx in range(max(0, x), min(W, x + w)):
                row[xx] = c

    def frame(self, x, y, w, h, c):
        self.rect(x, y, w, 1, c)
        self.rect(x, y + h - 1, w, 1, c)
        self.rect(x, y, 1, h, c)
        self.rect(x + w - 1, y, 1, h, c)

    def dither_rect(self, x, y, w, h, a, b, level):
        """level 0..16: share of colour b in an ordered dither."""
        for yy in range(max(0, y), min(H, y + h)):
            for xx in range(max(0, x), min(W, x + w)):
                self.px[yy][xx] = b if BAYER4[yy & 3][xx & 3] < level else a

    def vgradient(self, x, y, w, h, stops):
        """stops: colours from top to bottom; dithered between neighbours."""
        n = len(stops) - 1
        for yy in range(h):
            t = yy * n * 16 // max(1, h - 1)
            i = min(n - 1, t // 16)
            level = t - i * 16
            for xx in range(w):
                X, Y = x + xx, y + yy
                if 0 <= X < W and 0 <= Y < H:
                    self.px[Y][X] = stops[i + 1] if BAYER4[Y & 3][X & 3] < level else stops[i]

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def thick_line(self, x0, y0, x1, y1, r, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            self.disc(x, y, r, c)

    def disc(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def ellipse(self, cx, cy, rx, ry, c, pattern=None):
        for yy in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for xx in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if rx <= 0 or ry <= 0:
                    continue
                d = ((xx + 0.5 - cx - 0.5) / rx) ** 2 + ((yy + 0.5 - cy - 0.5) / ry) ** 2
                if d <= 1.0:
                    self.set(xx, yy, pattern(xx, yy) if pattern else c)

    def polygon(self, pts, c, pattern=None):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(H, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(round(a))), min(W, int(round(b)))):
                    self.px[y][x] = pattern(x, y) if pattern else c

    def outline(self, inside, c):
        """Draws colour c around every region whose pixels satisfy inside(colour)."""
        marks = []
        for y in range(H):
            for x in range(W):
                if inside(self.px[y][x]):
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    X, Y = x + dx, y + dy
                    if 0 <= X < W and 0 <= Y < H and inside(self.px[Y][X]):
                        marks.append((x, y))
                        break
        for x, y in marks:
            self.px[y][x] = c

    def save_pix(self, path, note):
        with open(path, "w") as f:
            f.write("# %s\n" % note)
            f.write("# Palette (0xRGB, colour 0 first), then 200 rows of 320 colour numbers.\n")
            f.write(" ".join("%03X" % p for p in self.palette) + "\n")
            for row in self.px:
                f.write("".join("%X" % c for c in row) + "\n")

    def save_ppm(self, path, scale=1):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (W * scale, H * scale))
            rgb = [bytes(((p >> 8 & 15) * 17, (p >> 4 & 15) * 17, (p & 15) * 17)) for p in self.palette]
            for row in self.px:
                line = b"".join(rgb[c] * scale for c in row)
                f.write(line * scale)
