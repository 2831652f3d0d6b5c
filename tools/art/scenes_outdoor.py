"""The title picture (a tackle in a floodlit stadium); the scrum lives in scrum.py."""
import random

from scrum import scrum_picture  # noqa: F401  (re-exported for scenes.py)

from canvas import Canvas, BAYER4, W, H
import lettering as L

TITLE_PALETTE = [0x000, 0xFFF, 0xD10, 0xFE0, 0x013, 0x136, 0x555, 0x999,
                 0x062, 0x3A3, 0x6CF, 0xF90, 0xFC9, 0xA53, 0x24B, 0xDDB]


class Figure:
    """A player as thick limbs: every part is drawn once in the outline colour, one pixel wider,
    and then in its own colour, so the whole body gets one clean outline."""

    def __init__(self):
        self.parts = []  # (kind, args, colour or pattern)

    def limb(self, a, b, r, c):
        self.parts.append(("limb", (a, b, r), c))

    def blob(self, centre, rx, ry, c):
        self.parts.append(("blob", (centre, rx, ry), c))

    def draw(self, cv, outline=0):
        for kind, args, _ in self.parts:
            self._draw(cv, kind, args, outline, grow=1)
        for kind, args, c in self.parts:
            self._draw(cv, kind, args, c, grow=0)

    @staticmethod
    def _draw(cv, kind, args, c, grow):
        pattern = c if callable(c) else None
        colour = None if pattern else c
        if kind == "limb":
            (x0, y0), (x1, y1), r = args
            steps = int(max(abs(x1 - x0), abs(y1 - y0), 1))
            for i in range(steps + 1):
                x = x0 + (x1 - x0) * i / steps
                y = y0 + (y1 - y0) * i / steps
                cv.ellipse(x, y, r + grow, r + grow, colour, pattern if not grow else None)
        else:
            (cx, cy), rx, ry = args
            cv.ellipse(cx, cy, rx + grow, ry + grow, colour, pattern if not grow else None)


def hoops(a, b, along_x=True, width=3):
    def pattern(x, y):
        return b if ((x if along_x else y) // width) % 2 else a
    return pattern


def crowd(cv, x0, y0, w, h, base, colours, seed):
    rnd = random.Random(seed)
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            cv.set(x, y, base)
    for y in range(y0 + 1, y0 + h, 3):
        for x in range(x0 + (y // 3) % 2, x0 + w, 3):
            if rnd.random() < 0.85:
                c = rnd.choice(colours)
                cv.set(x, y, c)
                cv.set(x, y + 1, rnd.choice(colours[:2]))


# ---------------------------------------------------------------------------------------------

def floodlight(cv, x, top):
    cv.rect(x, top + 10, 3, 70, 6)
    cv.rect(x + 1, top + 10, 1, 70, 7)
    cv.rect(x - 9, top, 21, 11, 6)
    for lx in range(x - 8, x + 11, 4):
        for ly in (top + 1, top + 6):
            cv.rect(lx, ly, 3, 4, 3)
            cv.set(lx + 1, ly + 1, 1)
    # glow around the lamps
    for y in range(top - 8, top + 20):
        for xx in range(x - 20, x + 24):
            d = ((xx - x - 1) / 22.0) ** 2 + ((y - top - 5) / 14.0) ** 2
            if d < 1 and cv.get(xx, y) in (0, 4, 5) and BAYER4[y & 3][xx & 3] < int((1 - d) * 8):
                cv.set(xx, y, 5 if cv.get(xx, y) != 5 else 7)


def ball_carrier(fig, kit, trim, shorts, sock):
    hip, neck, head = (60, 140), (72, 114), (77, 106)
    fig.limb((60, 142), (74, 160), 4, 12)   # front leg
    fig.limb((74, 160), (72, 182), 3, 12)
    fig.limb((72, 172), (72, 182), 3, sock)
    fig.blob((75, 185), 5, 2, 0)
    fig.limb((58, 142), (47, 160), 4, 12)   # back leg
    fig.limb((47, 160), (32, 174), 3, 12)
    fig.limb((40, 167), (32, 174), 3, sock)
    fig.blob((30, 177), 4, 3, 0)
    fig.limb((55, 132), (62, 146), 7, shorts)
    fig.limb(hip, neck, 8, hoops(kit, trim, along_x=False, width=4))
    fig.limb((66, 118), (52, 114), 3, kit)  # arm flung back
    fig.limb((52, 114), (42, 104), 2, 12)
    fig.limb((73, 118), (82, 130), 3, kit)  # arm round the ball
    fig.limb((82, 130), (90, 122), 2, 12)
    fig.blob((87, 121), 7, 4, 13)
    fig.limb((72, 112), head, 3, 12)
    fig.blob(head, 5, 6, 12)
    fig.blob((76, 102), 5, 3, 0)            # hair


def tackler(fig, kit, trim, shorts, sock):
    # diving in from behind, low, arms round the carrier's thighs
    fig.limb((0, 126), (12, 134), 3, 12)
    fig.limb((-4, 122), (2, 126), 3, sock)
    fig.limb((4, 136), (16, 142), 3, 12)
    fig.limb((-2, 134), (6, 137), 3, sock)
    fig.limb((14, 136), (24, 140), 6, shorts)
    fig.limb((22, 140), (50, 150), 8, hoops(kit, trim, along_x=True, width=4))
    fig.limb((48, 146), (62, 142), 3, kit)
    fig.limb((62, 142), (70, 150), 2, 12)
    fig.limb((46, 154), (62, 158), 3, kit)
    fig.limb((62, 158), (70, 154), 2, 12)
    fig.blob((55, 146), 5, 5, 12)
    fig.blob((53, 143), 5, 3, 0)


def runner(fig, kit, trim, shorts, sock, x, y, s, facing=-1):
    """A smaller player running, for depth: (x, y) is the hip, s the scale."""
    def p(dx, dy):
        return (x + facing * dx * s, y + dy * s)
    fig.limb(p(0, 2), p(6, 12), 3 * s, 12)
    fig.limb(p(6, 12), p(3, 24), 2.2 * s, 12)
    fig.limb(p(4, 18), p(3, 24), 2.2 * s, sock)
    fig.limb(p(0, 2), p(-7, 11), 3 * s, 12)
    fig.limb(p(-7, 11), p(-14, 18), 2.2 * s, 12)
    fig.limb(p(-11, 15), p(-14, 18), 2.2 * s, sock)
    fig.limb(p(-1, -2), p(1, 4), 4.5 * s, shorts)
    fig.limb(p(0, 0), p(5, -20), 6 * s, hoops(kit, trim, along_x=False, width=3))
    fig.limb(p(4, -17), p(12, -10), 2.2 * s, kit)
    fig.limb(p(12, -10), p(16, -15), 1.8 * s, 12)
    fig.limb(p(3, -17), p(-5, -10), 2.2 * s, kit)
    fig.limb(p(-5, -10), p(-8, -3), 1.8 * s, 12)
    fig.blob(p(7, -26), 4 * s, 4.5 * s, 12)
    fig.blob(p(7, -29), 4 * s, 2 * s, 0)


def title_picture():
    cv = Canvas(TITLE_PALETTE)
    cv.vgradient(0, 0, W, 46, [0, 4, 4, 5])
    # stand roof, then three tiers of crowd with rails
    cv.rect(0, 46, W, 4, 6)
    cv.rect(0, 49, W, 1, 7)
    crowd(cv, 0, 50, W, 40, 4, [1, 2, 3, 14, 10, 11, 15, 12], seed=7)
    for ry in (63, 76):
        cv.rect(0, ry, W, 1, 7)
        cv.rect(0, ry + 1, W, 1, 6)
    cv.rect(0, 89, W, 3, 14)           # advertising boards
    for k in range(0, W, 64):
        cv.rect(k + 4, 90, 40, 1, 3)
    # the pitch, mown in stripes, with the touchline
    for y in range(92, H):
        for x in range(W):
            band = ((x - (y - 92) * 0.6) // 26) % 2
            cv.set(x, y, 9 if band and BAYER4[y & 3][x & 3] < 12 else 8)
    cv.rect(0, 96, W, 2, 1)
    cv.line(300, 98, 250, 199, 1)
    cv.line(301, 98, 251, 199, 1)
    floodlight(cv, 22, 12)
    floodlight(cv, 292, 12)
    # the tackle (left, beside the game's panels) and players closing in (right)
    for fig_fn in (tackler, ball_carrier):
        f = Figure()
        if fig_fn is tackler:
            fig_fn(f, 14, 1, 0, 14)
        else:
            fig_fn(f, 2, 1, 1, 2)
        f.draw(cv)
    for x, y, s, kit in ((262, 150, 1.3, 14), (236, 124, 0.8, 2), (292, 118, 0.7, 14)):
        f = Figure()
        runner(f, kit, 1, 0 if kit == 14 else 1, kit, x, y, s)
        f.draw(cv)
    L.title(cv, 160, 8, "TOUCHLINE", [1, 15, 3, 3, 11, 11, 2], 0, 0, scale=4)
    L.draw_centred(cv, 160, 39, "THE RUGBY MANAGEMENT GAME", 10, shadow=0)
    return cv
