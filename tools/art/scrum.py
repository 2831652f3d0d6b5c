"""The scrum picture: two packs bound and driving, seen side-on, in front of a packed stand.

The two packs wear colours 8/9 and 10/11, which the game repaints with the clubs' kit colours, so
no shading may mix those entries with anything but the neutral shadow colours 0 and 4.
"""
import random

from canvas import Canvas, BAYER4, W
import lettering as L

# 1 field, 2 and 3 the game's text, 6 grey, 14 and 15 the frame: kept as on the base picture.
SCRUM_PALETTE = [0x000, 0xEDC, 0xC10, 0xFE4, 0x113, 0x4A3, 0x888, 0xFB8,
                 0xC00, 0xEEE, 0x00C, 0xCC0, 0xA53, 0x272, 0x666, 0x7AF]
SHADOW, SKIN, SKIN_DARK, GRASS, GRASS_DARK = 4, 7, 12, 5, 13
BOTTOM = 108  # the picture ends here; black below down to the status bar
LIGHT = (-0.45, -0.89)  # from the upper left


def bayer(x, y):
    return (BAYER4[y & 3][x & 3] + 0.5) / 16.0


# -- materials: (x, y, d) -> colour, d = how much the surface faces the light (-1..1) ----------

def kit(pattern, dim=0):
    def m(x, y, d):
        c = pattern(x, y)
        d += 0.3 * dim
        if d < -0.74:
            return SHADOW
        if d < -0.4 or (dim and d < 0.1):
            return SHADOW if (x + y) & 1 else c
        return c
    return m


def banded(a, b, width, offset=0, along=0):
    """Hoops: vertical bands on a body lying horizontally (along=0) or horizontal on a limb."""
    def p(x, y):
        v = x if along == 0 else y
        return b if ((v + offset) // width) % 2 else a
    return p


def plain(c):
    return lambda x, y: c


def skin(dim=0):
    def m(x, y, d):
        d -= 0.3 * dim
        if d > 0.62 and not dim:
            return 1 if bayer(x, y) < (d - 0.62) * 3 else SKIN
        if d < -0.25 or (d < 0.05 and bayer(x, y) > (d + 0.25) / 0.3):
            return SKIN_DARK if d > -0.8 or dim else SHADOW
        return SKIN
    return m


def hair(base, light):
    def m(x, y, d):
        return light if d > 0.45 and bayer(x, y) < 0.6 else base
    return m


def boot(x, y, d):
    return 14 if d > 0.5 else 0


# -- figures: parts drawn once grown by a pixel in black, then filled ---------------------------

class Figure:
    def __init__(self):
        self.parts = []

    def limb(self, a, b, r0, r1, mat, sep=False):
        self.parts.append(("limb", (a, b, r0, r1), mat, sep))

    def blob(self, c, rx, ry, mat, sep=False):
        self.parts.append(("blob", (c, rx, ry), mat, sep))

    def draw(self, cv, clip=BOTTOM):
        for kind, args, _, _ in self.parts:
            raster(cv, kind, args, None, 1, clip)
        for kind, args, mat, sep in self.parts:
            if sep:
                raster(cv, kind, args, None, 1, clip)
            raster(cv, kind, args, mat, 0, clip)


def raster(cv, kind, args, mat, grow, clip):
    if kind == "limb":
        (x0, y0), (x1, y1), r0, r1 = args
        rmax = max(r0, r1) + grow
        xs, ys = (min(x0, x1) - rmax, max(x0, x1) + rmax), (min(y0, y1) - rmax, max(y0, y1) + rmax)
    else:
        (cx, cy), rx, ry = args
        xs, ys = (cx - rx - grow, cx + rx + grow), (cy - ry - grow, cy + ry + grow)
    for y in range(max(0, int(ys[0]) - 1), min(clip, int(ys[1]) + 2)):
        for x in range(max(0, int(xs[0]) - 1), min(W, int(xs[1]) + 2)):
            px, py = x + 0.5, y + 0.5
            if kind == "limb":
                dx, dy = x1 - x0, y1 - y0
                ll = dx * dx + dy * dy
                t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / ll))
                qx, qy = x0 + dx * t, y0 + dy * t
                r = r0 + (r1 - r0) * t + grow
                vx, vy = px - qx, py - qy
                if vx * vx + vy * vy > r * r:
                    continue
                nx, ny = vx / r, vy / r
            else:
                nx, ny = (px - cx) / (rx + grow), (py - cy) / (ry + grow)
                if nx * nx + ny * ny > 1.0:
                    continue
            if mat is None:
                cv.px[y][x] = 0
            else:
                cv.px[y][x] = mat(x, y, nx * LIGHT[0] + ny * LIGHT[1])


# -- the players -----------------------------------------------------------------------------

def forward(fig, head_fig, S, f, shirt, shorts, sock, role, dim=0, hair_col=(0, 14), cap=None,
            stride=0, head_at=(8, 5)):
    """A forward bent into the scrum. S is the front of his shoulders, f his facing (1 = right).
    The head goes into its own figure so that front rows can interlock theirs."""
    def p(dx, dy):
        return (S[0] + f * dx, S[1] + dy)
    sk = skin(dim)
    sock_far = kit(plain(sock), dim=dim + 1)
    # far leg: further back, in shadow
    k = p(-38 + stride, 20)
    a = p(-53 + stride, 29)
    fig.limb(p(-31, 1), k, 5.5, 4.5, skin(dim + 1))
    fig.limb(k, a, 4.2, 3, skin(dim + 1))
    fig.limb(p(-42 + stride, 23.5), a, 4.0, 3.2, sock_far)
    fig.limb(p(-55 + stride, 30), p(-48 + stride, 34), 2.4, 2.6, boot)
    fig.limb(p(-33, -2), p(-30, 6), 7.5, 6.5, kit(plain(shorts), dim=dim + 1))
    # near leg: knee under the hip, shin driving back, up on the toes
    k = p(-27 - stride, 22)
    a = p(-42 - stride, 31)
    fig.limb(p(-28, 3), k, 6, 4.6, sk)
    fig.limb(k, a, 4.4, 3.1, sk, sep=True)
    fig.limb(p(-32 - stride, 25), a, 4.2, 3.3, kit(plain(sock), dim=dim))
    fig.limb(p(-31.5 - stride, 24.6), p(-32 - stride, 25.2), 4.4, 4.4, kit(plain(shorts), dim=dim))
    fig.limb(p(-44 - stride, 32), p(-37 - stride, 36), 2.5, 2.7, boot)
    # shorts and back: flat, hips a touch above the shoulders
    fig.blob(p(-31, 1), 8.5, 8.5, kit(plain(shorts), dim=dim))
    fig.limb(p(-27, -2), p(-3, 0), 8.5, 10, kit(shirt, dim=dim))
    fig.limb(p(-3, -4), p(1, 3), 6, 6, kit(shirt, dim=dim))
    # near arm: props grip the man opposite, the rest bind round the thigh of the man ahead
    if role == "prop":
        e, hand = p(-3, 14), p(5, 21)
    else:
        e, hand = p(3, 14), p(13, 11)
    fig.limb(p(-6, 2), e, 4.4, 3.8, kit(shirt, dim=dim), sep=True)
    fig.limb(e, hand, 3.2, 2.6, sk, sep=True)
    fig.blob(hand, 2.4, 2.3, sk)
    # head down, crown forward, face to the ground
    h = p(*head_at)
    hx, hy = head_at
    head_fig.limb(p(0, 2), p(hx - 3, hy), 4.4, 4.0, sk)
    if cap is None:
        head_fig.blob(h, 6.3, 6.0, hair(*hair_col))
        head_fig.blob(p(hx + 2, hy + 2.5), 4.6, 3.6, sk)
    else:
        head_fig.blob(h, 6.5, 6.1, kit(plain(cap), dim=dim))
        head_fig.blob(p(hx + 3, hy + 2.5), 3.8, 3.4, sk)
        head_fig.limb(p(hx - 2, hy - 4), p(hx - 2, hy + 3), 1.0, 1.0, lambda x, y, d: 0)
    head_fig.blob(p(hx - 2, hy + 1), 1.6, 2.0, lambda x, y, d: SKIN_DARK)  # ear
    head_fig.blob(p(hx + 4, hy + 5), 0.9, 0.9, lambda x, y, d: SKIN_DARK)  # brow


def scrum_half(fig, base, shirt, shorts, sock):
    """Crouched at the mouth of the tunnel, ball in both hands, about to put it in."""
    x, y = base

    def p(dx, dy):
        return (x + dx, y + dy)
    sk = skin()
    # far leg
    fig.limb(p(4, -16), p(-4, -8), 5, 4, skin(1))
    fig.limb(p(-4, -8), p(1, 0), 4, 3, skin(1))
    fig.limb(p(-2, -5), p(1, 0), 3.4, 3, kit(plain(sock), dim=1))
    fig.limb(p(-3, 1), p(4, 2), 2.3, 2.5, boot)
    # near leg: deep squat
    fig.limb(p(7, -15), p(-1, -13), 5.8, 4.8, sk)
    fig.limb(p(-1, -13), p(8, 2), 4.4, 3.2, sk, sep=True)
    fig.limb(p(4, -6), p(8, 2), 3.9, 3.3, kit(plain(sock)))
    fig.limb(p(3, -6.5), p(3.5, -6), 4, 4, kit(plain(shirt)))
    fig.limb(p(4, 3), p(11, 4), 2.6, 2.8, boot)
    fig.blob(p(9, -16), 7, 6.5, kit(plain(shorts)))
    # back leaning forward over the knees
    fig.limb(p(8, -18), p(-5, -23), 8, 8.5, kit(banded(shirt, shorts, 4, along=1)))
    fig.limb(p(-7, -23), p(-11, -23), 3.5, 3.2, sk)
    fig.blob(p(-14, -23), 5.4, 5.8, sk)
    fig.blob(p(-12, -26), 5.2, 3.6, hair(12, 3))
    fig.blob(p(-12, -23), 1.3, 1.6, lambda x_, y_, d: SKIN_DARK)
    fig.blob(p(-18, -22), 0.8, 0.8, lambda x_, y_, d: 0)  # eye on the ball
    # arms down, the ball held low in front of the tunnel
    ball = p(-20, -10)
    fig.limb(p(-4, -20), p(-10, -16), 3.6, 3.1, kit(banded(shirt, shorts, 4, along=1)), sep=True)
    fig.limb(p(-10, -16), p(-16, -11), 2.8, 2.4, sk, sep=True)
    fig.blob(ball, 6.5, 4.0, ball_mat, sep=True)
    fig.blob(p(-15, -10), 2.6, 2.8, sk, sep=True)


def ball_mat(x, y, d):
    if d < -0.5:
        return 6
    return 1


# -- the ground ---------------------------------------------------------------------------------

def stand(cv, top, bottom, rnd):
    """A packed stand, rows of fans under a roof; upper rows sit in the roof's shadow."""
    cv.rect(0, top, W, bottom - top, SHADOW)
    for row_i, y in enumerate(range(top + 3, bottom - 2, 4)):
        shade = 1.0 - (bottom - y) / (bottom - top) * 0.9
        off = 2 * (row_i % 2)
        for x in range(off - 4, W, 4):
            if rnd.random() > 0.9:
                continue
            side = 0 if x < W // 2 else 1
            if rnd.random() < 0.35:
                body = (8, 9) if side == 0 else (10, 11)
                body = body[rnd.randrange(2)]
            else:
                body = rnd.choice([2, 15, 14, 6, 1, 3, 14])
            if rnd.random() > shade:
                body = 14 if rnd.random() < 0.5 else SHADOW
            head = rnd.choice([SKIN, SKIN, SKIN_DARK, SKIN])
            hx = x + rnd.randrange(2)
            cv.rect(hx, y + 1, 3, 2, body)
            cv.set(hx + 1, y, head if shade > 0.3 else SKIN_DARK)
            if rnd.random() < 0.12:  # arms up, a scarf waved
                cv.set(hx + 2, y - 1, body)
                cv.set(hx + 2, y - 2, body)


def hoardings(cv, y):
    boards = [(0, 60, 2, 1, "SCRUM ALE"), (60, 70, 15, 0, "TOUCHLINE"), (130, 60, 3, 0, "PACK BANK"),
              (190, 66, 1, 2, "TRYLINE"), (256, 64, 2, 3, "MAULTON")]
    for x, w, face, ink, text in boards:
        cv.rect(x, y, w, 9, face)
        cv.rect(x, y + 9, w, 1, 0)
        cv.rect(x, y, 1, 10, 0)
        L.draw_text(cv, x + (w - L.text_width(text, bold=False)) // 2, y + 1, text, ink, bold=False)


def pitch(cv, top, bottom):
    for y in range(top, bottom):
        depth = (y - top) / (bottom - top)
        for x in range(W):
            # mown bands fanning out towards the viewer
            u = (x - 160) / (0.55 + depth) + 160
            band = int(u // 34) % 2
            lvl = 0.55 if band else 0.0
            lvl += 0.25 * (1 - depth)  # far grass a little duller
            cv.px[y][x] = GRASS_DARK if bayer(x, y) < lvl else GRASS
    cv.rect(0, top + 3, W, 1, 1)  # touchline
    for x in range(0, W, 2):
        if bayer(x, top + 2) < 0.5:
            cv.set(x, top + 2, 6)


def ground_shadow(cv, cx, cy, rx, ry):
    for y in range(int(cy - ry), int(cy + ry) + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            if d < 1 and 0 <= x < W and cv.px[y][x] in (GRASS, GRASS_DARK):
                cv.px[y][x] = GRASS_DARK if d > 0.55 or bayer(x, y) < 0.5 else SHADOW


def scrum_picture(status_bar):
    cv = Canvas(SCRUM_PALETTE)
    rnd = random.Random(11)
    cv.rect(0, 0, W, 2, 14)
    cv.rect(0, 2, W, 1, 6)
    stand(cv, 3, 25, rnd)
    cv.rect(0, 24, W, 1, 6)
    cv.rect(0, 25, W, 1, 1)
    hoardings(cv, 26)
    pitch(cv, 36, BOTTOM)
    ground_shadow(cv, 160, 104, 152, 4)

    left = dict(shirt=banded(8, 9, 4), shorts=9, sock=8)
    right = dict(shirt=banded(10, 11, 4, offset=2), shorts=11, sock=10)
    # ranks: (shoulder of the left pack's man, hair, cap, stride); the right pack mirrors them
    ranks = [
        ((58, 65), ((0, 14), (12, 3)), None, 2, "back"),
        ((105, 64), ((12, 3), (0, 14)), 0, -2, "lock"),
        ((152, 64), ((0, 14), (12, 3)), None, 0, "prop"),
    ]
    # far side of each pack (hooker, far prop, far lock, flanker) first, up and in the shade
    for (x, y), hc, cap, st, role in ranks:
        for S, f, kitd in (((x + 4, y - 4), 1, left), ((W - x - 4, y - 4), -1, right)):
            fig = Figure()
            forward(fig, fig, S, f, role=role, dim=1, hair_col=(0, 0), stride=-st, **kitd)
            fig.draw(cv)
    # near side: front rows first, so the men behind press into them and their heads show
    heads = []
    for (x, y), hc, cap, st, role in reversed(ranks):
        for S, f, kitd in (((x, y), 1, left), ((W - x, y + 1), -1, right)):
            fig, head = Figure(), Figure()
            at = (8, 5) if role != "prop" else ((11, 1) if f == 1 else (9, 10))
            forward(fig, head, S, f, role=role, hair_col=hc[0 if f == 1 else 1],
                    cap=(kitd["sock"] if cap == 0 else None), stride=st, head_at=at, **kitd)
            fig.draw(cv)
            if role == "prop":
                heads.append(head)
            else:
                head.draw(cv)
    for head in reversed(heads):  # the two front rows' heads interlock
        head.draw(cv)
    sh = Figure()
    scrum_half(sh, (188, 105), 10, 11, 10)
    sh.draw(cv)
    status_bar(cv)
    return cv
