#!/usr/bin/env python3
"""Draws the background of the sample's main window, 560 x 400: a lagoon-blue surface with a
title band, a frame for the preview, a panel on the right and the round buttons that the
window's transparent labels lie over. Writes a binary PPM; make it the JPEG the form text
names with ImageMagick:

    python3 draw-background.py | convert ppm:- -quality 90 background.jpg

The places here are those of MainWindow.dfm.
"""
import math
import sys

W, H = 560, 400
BAND = 50                             # the title band
PREVIEW = (16, 58, 356, 318)          # frame around the preview (26,68 320x240)
PANEL = (372, 58, 544, 318)           # the right panel
# Round buttons: centre x, centre y, radius, icon.
BUTTONS = [
    (126, 352, 20, "previous"),
    (186, 352, 20, "fullscreen"),
    (246, 352, 20, "next"),
    (416, 118, 26, "settings"),
    (500, 118, 26, "wallpaper"),
    (416, 226, 26, "pictures"),
    (500, 226, 26, "website"),
    (536, 24, 12, "close"),
]

ICON = (14, 78, 108)
CLOSE_ICON = (150, 30, 30)


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def background(x, y):
    if y < BAND:
        c = mix((6, 32, 60), (10, 48, 82), y / BAND)
        if y >= BAND - 2:
            c = (90, 170, 200)
        return c
    t = (y - BAND) / (H - BAND)
    c = mix((14, 70, 110), (8, 118, 132), t)
    # Soft ripples across the surface.
    ripple = math.sin(x / 23.0 + 3 * math.sin(y / 41.0)) * math.sin(y / 17.0)
    c = mix(c, (60, 160, 180), 0.06 + 0.05 * ripple)
    for box, frame in ((PREVIEW, (150, 210, 225)), (PANEL, (120, 190, 210))):
        l, tp, r, b = box
        if l <= x < r and tp <= y < b:
            inner = l + 2 <= x < r - 2 and tp + 2 <= y < b - 2
            c = mix(c, (255, 255, 255), 0.10) if inner else frame
    return c


def in_triangle(px, py, a, b, c):
    def side(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    d1, d2, d3 = side((px, py), a, b), side((px, py), b, c), side((px, py), c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def near_segment(px, py, a, b, width):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) <= width / 2


def icon(name, x, y, s):
    """Whether (x, y), relative to the button's centre, lies on the icon; s is the scale."""
    if name == "previous":
        return in_triangle(x, y, (-8 * s, 0), (5 * s, -9 * s), (5 * s, 9 * s))
    if name == "next":
        return in_triangle(x, y, (8 * s, 0), (-5 * s, -9 * s), (-5 * s, 9 * s))
    if name == "fullscreen":
        outline = (abs(x) <= 11 * s and abs(y) <= 8 * s) and not (abs(x) <= 9 * s and abs(y) <= 6 * s)
        return outline or in_triangle(x, y, (-3 * s, -4 * s), (-3 * s, 4 * s), (4 * s, 0))
    if name == "settings":
        r = math.hypot(x, y)
        a = math.degrees(math.atan2(y, x)) % 45
        tooth = r <= 14 * s and (a < 11 or a > 34)
        return (r <= 10.5 * s or tooth) and r >= 4.5 * s
    if name == "wallpaper":
        screen = abs(x) <= 14 * s and -11 * s <= y <= 6 * s
        inner = abs(x) <= 12 * s and -9 * s <= y <= 4 * s
        hill = in_triangle(x, y, (-10 * s, 4 * s), (-2 * s, -5 * s), (6 * s, 4 * s))
        stand = (abs(x) <= 2 * s and 6 * s <= y <= 10 * s) or (abs(x) <= 7 * s and 10 * s <= y <= 12 * s)
        return (screen and not inner) or hill or stand
    if name == "pictures":
        for cx in (-9, 0, 9):
            for cy in (-9, 0, 9):
                if abs(x - cx * s) <= 3.2 * s and abs(y - cy * s) <= 3.2 * s:
                    return True
        return False
    if name == "website":
        r = math.hypot(x, y)
        ring = 11.5 * s <= r <= 13.5 * s
        meridian = abs(math.hypot(x * 2.2, y) - 13 * s) <= 2.0 * s and r <= 13 * s
        lines = r <= 13 * s and (abs(y) <= 1 * s or abs(abs(y) - 6.5 * s) <= 1 * s or abs(x) <= 1 * s)
        return ring or meridian or lines
    if name == "close":
        return near_segment(x, y, (-5, -5), (5, 5), 3) or near_segment(x, y, (-5, 5), (5, -5), 3)
    return False


def button_colour(bx, by, radius, name, x, y):
    """The colour of a sample point on the button, or None outside it."""
    dx, dy = x - bx, y - by
    d = math.hypot(dx, dy)
    if d > radius:
        return None
    if d > radius - 2:
        return (12, 52, 80)
    light = mix((250, 252, 253), (170, 210, 225), (dy + radius) / (2 * radius))
    if icon(name, dx, dy, radius / 26.0 if name != "close" else 1.0):
        return CLOSE_ICON if name == "close" else ICON
    return light


def main():
    rows = [[background(x, y) for x in range(W)] for y in range(H)]
    n = 4  # samples a side on the buttons
    for bx, by, radius, name in BUTTONS:
        for y in range(by - radius - 1, by + radius + 2):
            for x in range(bx - radius - 1, bx + radius + 2):
                acc = [0.0, 0.0, 0.0]
                for j in range(n):
                    for i in range(n):
                        c = button_colour(bx, by, radius, name, x + (i + 0.5) / n, y + (j + 0.5) / n)
                        if c is None:
                            c = rows[y][x]
                        for k in range(3):
                            acc[k] += c[k]
                rows[y][x] = tuple(v / (n * n) for v in acc)
    out = sys.stdout.buffer
    out.write(b"P6\n%d %d\n255\n" % (W, H))
    for row in rows:
        out.write(bytes(int(round(min(max(v, 0), 255))) for c in row for v in c))


if __name__ == "__main__":
    main()
