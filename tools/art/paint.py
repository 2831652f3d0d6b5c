#!/usr/bin/env python3
"""Draws the four built-in pictures and writes them as text pixmaps into data/pictures.

The pixmaps are the committed source; this script is the drawing program that made them. Usage:
    tools/art/paint.py [OUT_DIR [PREVIEW_DIR]]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from canvas import Canvas, BAYER4, W, H  # noqa: E402
import lettering as L  # noqa: E402
import scenes  # noqa: E402

BASE_PALETTE = [0x000, 0xEDC, 0xB00, 0xEA0, 0x00F, 0x0A0, 0x888, 0x000,
                0x3F1, 0xA0F, 0x950, 0xFCA, 0xD80, 0x900, 0x666, 0x7AF]
MENU_PALETTE = list(BASE_PALETTE)
MENU_PALETTE[4], MENU_PALETTE[7], MENU_PALETTE[8], MENU_PALETTE[9], MENU_PALETTE[15] = (
    0x00E, 0xF0C, 0x3F0, 0xA0E, 0x7AE)


def status_bar(cv):
    """Row 180 in colour 1, grey below, and the text field the game prints the date and names in."""
    cv.rect(0, 180, W, 1, 1)
    cv.rect(0, 181, W, 19, 6)
    cv.rect(4, 183, 142, 14, 1)
    cv.frame(4, 183, 142, 14, 15)
    cv.rect(146, 184, 1, 14, 14)
    cv.rect(5, 197, 142, 1, 14)


def stbase():
    cv = Canvas(BASE_PALETTE)
    status_bar(cv)
    return cv


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data/pictures")
    preview = sys.argv[2] if len(sys.argv) > 2 else None
    pictures = {
        "stbase": (stbase(), "Plain background: black with the status bar."),
        "stmainpi": (scenes.main_menu(MENU_PALETTE, status_bar), "Main menu: title and the ten buttons."),
        "stload": (scenes.title_picture(), "Title picture: a tackle in a floodlit stadium."),
        "stscarf": (scenes.scrum_picture(status_bar), "A scrum in the team colours 8, 9 and 10, 11."),
    }
    for name, (cv, note) in pictures.items():
        cv.save_pix(os.path.join(out, name + ".pix"), note)
        if preview:
            cv.save_ppm(os.path.join(preview, name + ".ppm"), 2)


if __name__ == "__main__":
    main()
