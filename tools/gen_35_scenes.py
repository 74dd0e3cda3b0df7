#!/usr/bin/env python3
"""Writes the pictures of the login and loading scenes and of the account
box, loose into the bundle:
- the login background, the frame animation "battle" of ani/login.ani (with
  the unused "dlg" section and the spinner's "loading" section): a walled
  city on a hill at dusk, mountains behind it and fields before it, drawn at
  the tablet's screen size (the scene draws it over the whole screen; a
  phone shows it shrunk, which keeps it sharp);
- the loading pictures data/loading/dvnk.png (480 x 320, the phone's screen)
  and dvnk_ipad.png (1024 x 768): the same land by night, each at the size
  it is shown, so it is drawn texel for texel;
- the account box's pictures in ani/ui_login.ani (joined into ani/ui.ani by
  the interface step): "login_title", a banner with the realm's arms at the
  size the box's layout gives it on the tablet, and "field", the sunken
  frame of a typed field (a frame the layouts draw to size).
Shapes filled span by span; deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_50_ui import section  # noqa: E402
from k5art import BRONZE, GOLD, GOLD_DARK, GOLD_LIGHT, INK, Canvas, mix, noise, shade  # noqa: E402
from k5tools import gen_args, write_if_changed  # noqa: E402

ANI = """; The login scene's background and its dialog frame, and the
; request-wait spinner strip (written by the world map step).
[battle]
FrameAmount=1
Frame0=data/login/background.png

[dlg]
FrameAmount=1
Frame0=data/login/dialog.png

[loading]
FrameAmount=1
Frame0=data/loading/spinner.png
"""

DUSK = [(26, 30, 64, 255), (70, 60, 110, 255), (196, 110, 90, 255), (250, 190, 110, 255)]
NIGHT = [(8, 10, 26, 255), (18, 24, 54, 255), (40, 52, 90, 255), (70, 80, 110, 255)]


def sky(c, stops, horizon):
    """A sky shading through the stops from the top down to the horizon."""
    def colour(y):
        t = min(1.0, y / float(horizon)) * (len(stops) - 1)
        i = min(len(stops) - 2, int(t))
        return mix(stops[i], stops[i + 1], t - i)
    c.rect(0, 0, c.w, horizon + 1, colour)


def ridge(c, base, height, wavelength, seed, colour, top_colour=None):
    """A range of hills or mountains from the bottom up to a jagged line."""
    w, h = c.w, c.h
    points = [(0, h)]
    steps = 48
    for i in range(steps + 1):
        x = w * i / steps
        u = x / w
        y = (base - height * (0.55 + 0.45 * math.sin(u * wavelength + seed)) *
             (0.7 + 0.3 * math.sin(u * wavelength * 2.7 + seed * 3)) - height * 0.25 * noise(i, seed))
        points.append((x, y))
    points.append((w, h))
    c.poly(points, colour)
    if top_colour:  # snow or light on the crests
        for (xa, ya), (xb, yb) in zip(points[1:-2], points[2:-1]):
            if min(ya, yb) < base - height * 0.8:
                c.line(xa, ya + 1, xb, yb + 1, top_colour, max(2, height / 40))


def city_on_hill(c, cx, ground, scale, lit, wall, roof, hill):
    """Walls, towers and a keep on a hill, their windows lit."""
    s = scale
    top_of_hill = ground - 40 * s
    c.ellipse(cx, ground + 30 * s, 262 * s, 72 * s, INK)
    c.ellipse(cx, ground + 30 * s, 260 * s, 70 * s,
              lambda y: mix(shade(hill, 1.3), shade(hill, 0.7), (y - top_of_hill) / (140.0 * s)))
    # Curtain wall with towers.
    left, right = cx - 190 * s, cx + 190 * s
    top = ground - 40 * s
    c.rect(left, top, right, ground + 10 * s, wall)
    c.rect(left, top, right, top + 4 * s, shade(wall, 1.25))
    for k in range(int(380 * s // (16 * s)) + 1):  # battlements
        x = left + k * 16 * s
        c.rect(x, top - 7 * s, x + 8 * s, top, wall)
    for tx in (left, cx - 70 * s, cx + 70 * s, right):
        c.rect(tx - 16 * s, top - 40 * s, tx + 16 * s, ground + 10 * s, shade(wall, 0.9))
        c.rect(tx - 16 * s, top - 40 * s, tx - 12 * s, ground + 10 * s, shade(wall, 1.2))
        c.poly([(tx - 22 * s, top - 38 * s), (tx, top - 78 * s), (tx + 22 * s, top - 38 * s)], roof)
        c.rect(tx - 3 * s, top - 22 * s, tx + 3 * s, top - 12 * s, lit)
        c.line(tx, top - 78 * s, tx, top - 100 * s, INK, max(1, 2 * s))
        c.poly([(tx, top - 100 * s), (tx + 18 * s, top - 95 * s), (tx, top - 90 * s)], (200, 48, 40, 255))
    # The keep.
    c.rect(cx - 50 * s, top - 110 * s, cx + 50 * s, top, shade(wall, 1.05))
    c.rect(cx - 50 * s, top - 110 * s, cx - 42 * s, top, shade(wall, 1.3))
    c.poly([(cx - 62 * s, top - 106 * s), (cx, top - 170 * s), (cx + 62 * s, top - 106 * s)], roof)
    for k in range(3):
        x = cx - 30 * s + k * 24 * s
        c.rect(x, top - 80 * s, x + 10 * s, top - 62 * s, lit)
    c.rect(cx - 14 * s, top - 34 * s, cx + 14 * s, top, INK)  # the gate
    c.ellipse(cx, top - 34 * s, 14 * s, 10 * s, INK)
    # Houses below the wall.
    for k in range(9):
        hx = cx - 240 * s + k * 60 * s + noise(k, 3) * 20 * s
        hy = ground + 26 * s + noise(k, 5) * 20 * s
        c.rect(hx, hy - 18 * s, hx + 30 * s, hy, shade(wall, 0.8))
        c.poly([(hx - 4 * s, hy - 16 * s), (hx + 15 * s, hy - 32 * s), (hx + 34 * s, hy - 16 * s)], shade(roof, 0.9))
        c.rect(hx + 6 * s, hy - 12 * s, hx + 11 * s, hy - 6 * s, lit)


def fields(c, top, colour):
    """Strips of field before the city, darker towards the viewer."""
    h = c.h
    for k in range(7):
        y0 = top + (h - top) * (k / 7.0) ** 1.3
        y1 = top + (h - top) * ((k + 1) / 7.0) ** 1.3
        tone = shade(colour, 1.0 - k * 0.08 + (0.06 if k % 2 else 0))
        c.rect(0, int(y0), c.w, int(y1) + 1, tone)
    # Furrows and a road winding to the gate.
    for k in range(24):
        x = c.w * k / 24.0
        c.line(x, h, c.w / 2 + (x - c.w / 2) * 0.2, top, shade(colour, 0.8), 1)
    road = [(c.w * 0.46, h), (c.w * 0.58, h), (c.w * 0.515, top + 4), (c.w * 0.49, top + 4)]
    c.poly(road, (176, 150, 104, 255))


def landscape(w, h, stops, lit, night=False):
    c = Canvas(w, h)
    horizon = int(h * 0.56)
    sky(c, stops, horizon)
    if night:
        for k in range(90):
            x, y = int(noise(k, 1, 7) * w), int(noise(k, 2, 7) * horizon * 0.8)
            c.put(x, y, (255, 255, 230, 200 if k % 3 else 255))
        c.circle(w * 0.8, h * 0.16, h * 0.05, (240, 236, 210, 255))
        c.circle(w * 0.8 + h * 0.02, h * 0.16 - h * 0.01, h * 0.045, lambda y: c.get(min(c.w - 1, int(w * 0.9)), y))
    else:
        c.circle(w * 0.16, horizon - h * 0.2, h * 0.06, (255, 226, 150, 255))
    far = shade(stops[1], 0.9)
    ridge(c, horizon + h * 0.02, h * 0.22, 7.0, 1.0, far, shade(far, 1.5))
    ridge(c, horizon + h * 0.08, h * 0.14, 11.0, 2.5, shade(far, 0.8))
    ridge(c, horizon + h * 0.14, h * 0.07, 5.0, 4.0, (44, 70, 46, 255) if not night else (20, 34, 30, 255))
    fields(c, int(horizon + h * 0.14), (86, 120, 58, 255) if not night else (30, 46, 34, 255))
    wall = (170, 160, 140, 255) if not night else (84, 86, 100, 255)
    roof = (150, 58, 44, 255) if not night else (80, 40, 40, 255)
    hill = (74, 108, 56, 255) if not night else (28, 44, 34, 255)
    city_on_hill(c, w * 0.5, horizon + h * 0.1, h / 768.0, lit, wall, roof, hill)
    for k in range(14):  # trees along the fields
        side = -1 if k % 2 else 1
        x = w * 0.5 + side * w * (0.3 + 0.16 * noise(k, 11))
        y = horizon + h * (0.16 + 0.05 * noise(k, 12))
        r = h * (0.018 + 0.01 * noise(k, 13))
        c.rect(x - r * 0.15, y, x + r * 0.15, y + r * 1.4, (60, 40, 24, 255))
        c.circle(x, y, r + 1, INK)
        c.circle(x, y, r, shade(hill, 0.8))
        c.circle(x - r * 0.3, y - r * 0.3, r * 0.5, shade(hill, 1.2))
    return c


def dialog_frame():
    c = Canvas(32, 32, INK)
    c.rect(2, 2, 30, 30, (40, 30, 20, 200))
    return c


def banner(w, h):
    """A red banner in a gold rim, its ends rolled, the realm's arms (a
    shield and two crossed swords) in the middle."""
    c = Canvas(w, h)
    cy = h / 2.0
    end = h * 0.55
    cloth = lambda y: mix((150, 30, 28, 255), (90, 16, 18, 255), (y - 2) / max(1.0, h - 4))
    c.rect(end, 2, w - end, h - 2, INK)
    c.rect(end, 3, w - end, h - 3, GOLD_DARK)
    c.rect(end, 4, w - end, h - 4, cloth)
    c.rect(end, 6, w - end, 7, GOLD)
    c.rect(end, h - 7, w - end, h - 6, GOLD)
    for x in (end, w - end):  # the rolls at both ends
        c.ellipse(x, cy, end * 0.7, cy - 0.5, INK)
        c.ellipse(x, cy, end * 0.7 - 1.5, cy - 2, lambda y: mix(GOLD_LIGHT, BRONZE, y / float(h)))
        c.ellipse(x, cy, end * 0.25, cy * 0.5, shade(BRONZE, 0.7))
    # The arms: a shield between two crossed swords.
    r = h * 0.38
    for d in (-1, 1):
        c.line(w / 2 - d * r * 1.4, cy + r, w / 2 + d * r * 1.4, cy - r, INK, max(3, h / 12))
        c.line(w / 2 - d * r * 1.4, cy + r, w / 2 + d * r * 1.4, cy - r, (220, 224, 232, 255), max(1.5, h / 24))
    sw = r * 0.8
    shield = [(w / 2 - sw, cy - r * 0.9), (w / 2 + sw, cy - r * 0.9), (w / 2 + sw, cy), (w / 2, cy + r),
              (w / 2 - sw, cy)]
    c.poly([(x + (1 if x > w / 2 else -1), y + (1 if y > cy else -1)) for x, y in shield], INK)
    c.poly(shield, GOLD)
    inner = [(w / 2 - sw * 0.7, cy - r * 0.65), (w / 2 + sw * 0.7, cy - r * 0.65), (w / 2 + sw * 0.7, cy - r * 0.05),
             (w / 2, cy + r * 0.65), (w / 2 - sw * 0.7, cy - r * 0.05)]
    c.poly(inner, (36, 64, 140, 255))
    c.circle(w / 2, cy - r * 0.15, r * 0.22, GOLD_LIGHT)
    # Studs along the cloth.
    for k in range(1, 9):
        x = end + (w - 2 * end) * k / 9.0
        if abs(x - w / 2) > r * 1.8:
            c.circle(x, cy, max(1.5, h / 16), GOLD)
    return c


def field():
    """A typed field: sunken, its upper edge in shadow, the ground nearly
    black so typed text stands out."""
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, INK)
    c.rect(1, 1, 15, 15, shade(BRONZE, 0.9))
    c.rect(1, 14, 15, 15, GOLD_DARK)  # light falls on the lower lip
    c.rect(2, 2, 14, 14, (4, 5, 8, 255))
    c.rect(3, 3, 13, 13, (12, 14, 22, 255))
    c.rect(3, 3, 13, 4, (6, 7, 12, 255))
    return c


def main():
    args = gen_args()
    out = args.out

    def put(rel, data):
        write_if_changed(os.path.join(out, rel), data)

    put("data/login/background.png", landscape(1024, 768, DUSK, (255, 214, 120, 255)).png())
    put("data/login/dialog.png", dialog_frame().png())
    put("data/loading/dvnk.png", landscape(480, 320, NIGHT, (255, 200, 100, 255), night=True).png())
    put("data/loading/dvnk_ipad.png", landscape(1024, 768, NIGHT, (255, 200, 100, 255), night=True).png())
    put("ani/login.ani", ANI.encode("ascii"))
    put("data/ui/login_title.png", banner(520, 48).png())
    put("data/ui/field.png", field().png())
    ani = "; The account box's images.\n" + section("field", "field", nine=(4, 4, 4, 4)) + \
        section("login_title", "login_title")
    put("ani/ui_login.ani", ani.encode("ascii"))


if __name__ == "__main__":
    main()
