"""The three drawn pictures: the main menu, the title picture and the scrum."""
import math

from canvas import Canvas, BAYER4, W, H
import lettering as L


def bevel_box(cv, x, y, w, h, face, light, dark, edge=0):
    cv.rect(x, y, w, h, face)
    cv.frame(x, y, w, h, edge)
    cv.rect(x + 1, y + 1, w - 2, 1, light)
    cv.rect(x + 1, y + 1, 1, h - 2, light)
    cv.rect(x + 1, y + h - 2, w - 2, 1, dark)
    cv.rect(x + w - 2, y + 1, 1, h - 2, dark)


def sunken(cv, x, y, w, h, bg, light, dark):
    cv.rect(x, y, w, h, bg)
    cv.rect(x - 1, y - 1, w + 2, 1, dark)
    cv.rect(x - 1, y - 1, 1, h + 2, dark)
    cv.rect(x - 1, y + h, w + 2, 1, light)
    cv.rect(x + w, y - 1, 1, h + 2, light)


def shirt(cv, x, y, body, trim, outline=0, number=None, number_colour=None):
    """A rugby shirt 16 wide, 14 high, top-left at (x, y)."""
    pts = [(x + 5, y), (x + 11, y), (x + 16, y + 3), (x + 16, y + 7), (x + 13, y + 7),
           (x + 13, y + 14), (x + 3, y + 14), (x + 3, y + 7), (x, y + 7), (x, y + 3)]
    cv.polygon(pts, body)
    cv.rect(x + 3, y + 5, 10, 2, trim)       # a hoop across the chest
    cv.rect(x + 6, y, 4, 1, trim)            # collar
    cv.rect(x, y + 6, 3, 1, trim)            # cuffs
    cv.rect(x + 13, y + 6, 3, 1, trim)
    for i in range(len(pts)):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
        cv.line(int(x0), int(y0), int(x1) - (1 if x1 > x0 else 0), int(y1) - (1 if y1 > y0 else 0), outline)
    if number is not None:
        L.draw_text(cv, x + 5, y + 8, number, number_colour, bold=False) if False else None


def rugby_ball(cv, cx, cy, rx, ry, body, seam):
    cv.ellipse(cx, cy, rx, ry, body)
    cv.line(int(cx - rx + 2), int(cy), int(cx + rx - 2), int(cy), seam)
    for k in (-2, 0, 2):
        cv.set(int(cx + k), int(cy - 1), seam)
        cv.set(int(cx + k), int(cy + 1), seam)


# ---------------------------------------------------------------------------------------------
# Main menu
# ---------------------------------------------------------------------------------------------

def menu_background(cv):
    # night sky over a stand, floodlights at both ends
    cv.vgradient(0, 0, W, 63, [0, 0, 4])
    # stand silhouette behind the title
    for x in range(W):
        top = 44 + int(3 * math.sin(x / 23.0))
        cv.rect(x, top, 1, 63 - top, 14)
    for y in range(46, 63):
        for x in range(W):
            if cv.get(x, y) == 14 and (x * 7 + y * 13) % 5 == 0:
                cv.set(x, y, 6 if (x + y) % 3 else 1)   # faces in the crowd
    for fx in (14, 305):
        cv.rect(fx, 12, 2, 40, 6)
        cv.rect(fx - 6, 6, 14, 7, 14)
        for lx in range(fx - 5, fx + 7, 3):
            cv.rect(lx, 7, 2, 2, 1)
            cv.rect(lx, 10, 2, 2, 1)
    # the pitch behind the buttons: mown stripes and the touchline
    for y in range(63, 180):
        for x in range(W):
            stripe = (x // 20) % 2
            cv.set(x, y, 5 if stripe == 0 or BAYER4[y & 3][x & 3] >= 5 else 0)
    cv.rect(0, 112, W, 2, 1)
    cv.rect(0, 170, W, 2, 1)


def menu_button(cv, x, y, w, h, label_lines):
    bevel_box(cv, x, y, w, h, 6, 1, 14)
    pw = w - 10
    sunken(cv, x + 5, y + 4, pw, 17, 0, 1, 14)
    if label_lines is not None:
        if len(label_lines) == 1:
            L.draw_centred(cv, x + w // 2, y + 26, label_lines[0], 0, shadow=1)
        else:
            L.draw_centred(cv, x + w // 2, y + 22, label_lines[0], 0, shadow=1)
            L.draw_centred(cv, x + w // 2, y + 30, label_lines[1], 0, shadow=1)
    return x + 5, y + 4, pw, 17


def pict_last_result(cv, px, py, pw, ph):
    L.draw_text(cv, px + 6, py + 5, "24", 3)
    cv.rect(px + 22, py + 8, 4, 2, 6)
    L.draw_text(cv, px + 29, py + 5, "12", 3)
    rugby_ball(cv, px + pw - 12, py + 8, 8, 5, 10, 1)


def pict_fixtures(cv, px, py, pw, ph):
    cv.rect(px + 6, py + 1, pw - 12, ph - 2, 1)
    cv.rect(px + pw // 2 - 5, py, 10, 3, 6)
    for k in range(3):
        yy = py + 4 + 4 * k
        cv.rect(px + 9, yy, 14, 2, 2)
        cv.rect(px + pw // 2 - 1, yy, 3, 2, 14)
        cv.rect(px + pw - 23, yy, 14, 2, 4)


def pict_tables(cv, px, py, pw, ph):
    cv.rect(px + 4, py + 1, pw - 8, ph - 2, 1)
    for k in range(4):
        yy = py + 2 + 4 * k
        if k % 2 == 0:
            cv.rect(px + 5, yy, pw - 10, 3, 11)
        cv.rect(px + 6, yy + 1, 3, 1, 2)
        cv.rect(px + 12, yy + 1, 18 - 2 * k, 1, 0)
        cv.rect(px + pw - 12, yy + 1, 6, 1, 4)
    cv.rect(px + 10, py + 1, 1, ph - 2, 14)
    cv.rect(px + pw - 14, py + 1, 1, ph - 2, 14)


def pict_bar_chart(cv, x, y, w, h):
    bevel_box(cv, x, y, w, h, 6, 1, 14)
    sunken(cv, x + 5, y + 5, w - 10, h - 10, 0, 1, 14)
    bx, by, bw, bh = x + 5, y + 5, w - 10, h - 10
    for k in range(1, 4):
        for xx in range(bx + 4, bx + bw - 2, 2):
            cv.set(xx, by + bh - 4 - k * 7, 14)
    cv.rect(bx + 3, by + 2, 1, bh - 5, 1)
    cv.rect(bx + 3, by + bh - 4, bw - 5, 1, 1)
    heights = [8, 14, 11, 20, 25]
    colours = [2, 3, 12, 5, 15]
    for k, (hh, c) in enumerate(zip(heights, colours)):
        xx = bx + 6 + k * 8
        cv.rect(xx, by + bh - 4 - hh, 6, hh, c)
        cv.rect(xx + 5, by + bh - 4 - hh, 1, hh, 14)
        cv.rect(xx, by + bh - 4 - hh, 5, 1, 1)


def pict_save(cv, x, y, w, h):
    bevel_box(cv, x, y, w, h, 6, 1, 14)
    # the game prints the saves left here (x 272, y 64, colour 2): keep a plain light tag
    cv.rect(268, y + 1, 17, 8, 1)
    cv.rect(268, y + 9, 17, 1, 14)
    cv.rect(285, y + 1, 1, 9, 14)
    # floppy disk
    fx, fy = x + 24, y + 3
    fy = y + 1
    cv.rect(fx, fy, 24, 19, 0)
    cv.rect(fx + 1, fy + 1, 22, 17, 4)
    cv.rect(fx + 6, fy + 1, 12, 7, 6)
    cv.rect(fx + 13, fy + 2, 3, 5, 14)
    cv.rect(fx + 4, fy + 10, 16, 8, 1)
    for k in range(3):
        cv.rect(fx + 6, fy + 12 + 2 * k, 12, 1, 15)
    L.draw_centred(cv, x + w // 2, y + 22, "SAVE", 0, shadow=1)
    L.draw_centred(cv, x + w // 2, y + 30, "GAME", 0, shadow=1)


def pict_transfers(cv, px, py, pw, ph):
    shirt(cv, px + 6, py + 2, 2, 1)
    shirt(cv, px + pw - 22, py + 2, 4, 1)
    # arrows both ways
    cx = px + pw // 2
    cv.rect(cx - 10, py + 5, 20, 2, 3)
    cv.polygon([(cx + 8, py + 2), (cx + 13, py + 6), (cx + 8, py + 10)], 3)
    cv.rect(cx - 10, py + 11, 20, 2, 12)
    cv.polygon([(cx - 8, py + 8), (cx - 13, py + 12), (cx - 8, py + 16)], 12)


def pict_squad(cv, px, py, pw, ph):
    for k in range(3):
        shirt(cv, px + 3 + k * 18, py + 2, 2, 1)


def pict_cash(cv, px, py, pw, ph):
    # a banknote and a stack of coins
    cv.rect(px + 5, py + 3, 28, 12, 5)
    cv.frame(px + 5, py + 3, 28, 12, 1)
    cv.ellipse(px + 18, py + 8, 5, 4, 1)
    L.draw_text(cv, px + 16, py + 5, "£", 5, bold=False)
    for k in range(4):
        cv.ellipse(px + pw - 13, py + 13 - 3 * k, 8, 3, 12)
        cv.ellipse(px + pw - 13, py + 12 - 3 * k, 8, 3, 3)
    cv.rect(px + pw - 16, py + 2, 6, 1, 11)


def pict_next_player(cv, px, py, pw, ph):
    cx = px + 14
    cv.ellipse(cx, py + 5, 4, 5, 11)                   # head
    cv.rect(cx - 4, py, 9, 2, 10)                      # hair
    cv.polygon([(cx - 9, py + 17), (cx - 7, py + 11), (cx + 7, py + 11), (cx + 9, py + 17)], 4)
    cv.rect(cx - 1, py + 11, 3, 3, 1)
    ax = px + 28
    cv.rect(ax, py + 7, 12, 4, 3)
    cv.polygon([(ax + 11, py + 3), (ax + 19, py + 9), (ax + 11, py + 15)], 3)


def pict_date(cv, x, y, w, h):
    bevel_box(cv, x, y, w, h, 6, 1, 14)
    # calendar leaf
    lx, ly = x + 6, y + 4
    cv.rect(lx, ly, 26, 24, 0)
    cv.rect(lx + 1, ly + 1, 24, 22, 1)
    cv.rect(lx + 1, ly + 1, 24, 6, 2)
    for k in (5, 18):
        cv.rect(lx + k, ly - 1, 2, 4, 14)
    for r in range(3):
        for c in range(4):
            cv.rect(lx + 3 + c * 6, ly + 9 + r * 5, 4, 3, 14 if (r, c) != (1, 2) else 4)
    # arrows: move on
    ax, ay = x + 35, y + 8
    for k in range(2):
        cv.polygon([(ax + 7 * k, ay), (ax + 7 * k + 7, ay + 7), (ax + 7 * k, ay + 14),
                    (ax + 7 * k + 3, ay + 7)], 3 if k == 0 else 12)
    L.draw_centred(cv, x + w // 2, y + 31, "DAY", 0, shadow=1)


def main_menu(palette, status_bar):
    cv = Canvas(palette)
    menu_background(cv)
    L.title(cv, 160, 6, "TOUCHLINE", [11, 3, 3, 12, 12, 13], 13, 0, scale=4)
    cv.rect(78, 41, 164, 11, 0)
    cv.frame(78, 41, 164, 11, 14)
    L.draw_centred(cv, 160, 43, "RUGBY LEAGUE AND UNION", 15)
    xs = [(0, 80), (80, 65), (145, 60), (205, 60), (265, 55)]
    top = [(pict_last_result, ["LAST", "RESULT"]), (pict_fixtures, ["FIXTURES"]),
           (pict_tables, ["TABLES"]), (None, "chart"), (None, "save")]
    bottom = [(pict_transfers, ["TRANSFERS"]), (pict_squad, ["SELECT", "SQUAD"]),
              (pict_cash, ["CASH"]), (pict_next_player, ["NEXT", "PLAYER"]), (None, "date")]
    for row_y, row in ((63, top), (122, bottom)):
        for (x, w), (fn, label) in zip(xs, row):
            if fn is None:
                {"chart": pict_bar_chart, "save": pict_save, "date": pict_date}[label](cv, x, row_y, w, 40)
                continue
            fn(cv, *menu_button(cv, x, row_y, w, 40, label))
    status_bar(cv)
    return cv


# ---------------------------------------------------------------------------------------------
# Title picture and scrum: see the functions below
# ---------------------------------------------------------------------------------------------

from scenes_outdoor import title_picture, scrum_picture  # noqa: E402,F401
