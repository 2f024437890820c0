"""skin2_ui.py -- the play screens' controls and icons in the smooth skin: round glassy buttons with
a cyan rim and white glyphs, 64 px, supersampled.
"""
import math

from px import Canvas, Hi, Sheet, hexc, mix, with_alpha

S = 64
RIM_TOP, RIM_BOTTOM = hexc('b8f4ff', 235), hexc('2a7890', 220)
FACE_TOP, FACE_BOTTOM = hexc('1c2a3a', 150), hexc('0a1018', 170)
GLYPH = hexc('ffffff', 245)


def disc_button(size=S, pressed=False, face_alpha=None):
    hi = Hi(size, size, 3)
    c = size / 2
    top, bottom = (RIM_BOTTOM, RIM_TOP) if pressed else (RIM_TOP, RIM_BOTTOM)
    hi.ellipse(c, c, c - 0.5, c - 0.5, lambda x, y: mix(top, bottom, y / size))
    ft, fb = FACE_TOP, FACE_BOTTOM
    if pressed:
        ft, fb = hexc('2a4a60', 200), hexc('16283a', 210)
    hi.ellipse(c, c, c - 3.0, c - 3.0, lambda x, y: mix(ft, fb, y / size))
    # A soft sheen across the top.
    hi.ellipse(c, c * 0.62, c * 0.62, c * 0.28, hexc('ffffff', 26))
    return hi


def resolve(hi):
    return hi.resolve(min_alpha=4)


def arrow_glyph(hi, direction, size=S):
    c = size / 2
    pts = [(-0.44, -0.13), (0.0, -0.13), (0.0, -0.42), (0.46, 0.0), (0.0, 0.42), (0.0, 0.13), (-0.44, 0.13)]
    rot = {'right': 0, 'down': 90, 'left': 180, 'up': 270}[direction]
    a = math.radians(rot)
    out = []
    for (x, y) in pts:
        X = x * math.cos(a) - y * math.sin(a)
        Y = x * math.sin(a) + y * math.cos(a)
        out.append((c + X * size, c + Y * size))
    shadow = [(x + 1.2, y + 1.6) for (x, y) in out]
    hi.poly(shadow, hexc('000000', 90))
    hi.poly(out, GLYPH)


def flame(hi, cx, cy, s):
    """A flame of height about 2.2 s centred at (cx, cy)."""
    def shape(k):
        return [(cx + s * x * k, cy + s * y * k) for (x, y) in
                [(0, -1.25), (0.35, -0.55), (0.75, -0.15), (0.85, 0.35), (0.6, 0.85), (0, 1.05), (-0.6, 0.85),
                 (-0.85, 0.35), (-0.6, -0.2), (-0.35, 0.05), (-0.25, -0.6)]]
    hi.poly(shape(1.0), hexc('ff5a1e'))
    hi.poly([(x, y + s * 0.18) for (x, y) in shape(0.72)], hexc('ffa838'))
    hi.poly([(x, y + s * 0.42) for (x, y) in shape(0.42)], hexc('fff0a0'))


# Symbols only: the game lays them over "button" with their own transparency.
def fire(direction):
    hi = Hi(S, S, 3)
    flame(hi, 32, 22, 15)
    # A brick on the burning side and an arrow toward it.
    bx = 2 if direction == 'left' else 34
    hi.rrect(bx, 44, bx + 28, 62, 2.5, hexc('e85a3a'))
    hi.rrect(bx + 1, 52.4, bx + 27, 53.6, 0, hexc('5a1c10'))
    hi.rrect(bx + 13.4, 44, bx + 14.6, 52.4, 0, hexc('5a1c10'))
    ax = 30 if direction == 'left' else 34
    sgn = -1 if direction == 'left' else 1
    hi.poly([(ax + sgn * 2, 45), (ax + sgn * 10, 53), (ax + sgn * 2, 61)], GLYPH)
    return resolve(hi)


def bigfire():
    hi = Hi(S, S, 3)
    flame(hi, 14, 40, 12)
    flame(hi, 50, 40, 12)
    flame(hi, 32, 30, 17)
    return resolve(hi)


def arrow(direction):
    hi = Hi(S, S, 3)
    arrow_glyph(hi, direction)
    return resolve(hi)


def pause():
    hi = disc_button(48)
    for x in (16.5, 27.5):
        hi.rrect(x + 1, 15, x + 5, 35, 1.5, hexc('000000', 90))
        hi.rrect(x, 13.5, x + 4, 33.5, 1.5, GLYPH)
    return resolve(hi)


def joy_base():
    size = 96
    hi = Hi(size, size, 3)
    c = size / 2
    hi.ellipse(c, c, c - 0.5, c - 0.5, lambda x, y: mix(RIM_TOP, RIM_BOTTOM, y / size))
    hi.ellipse(c, c, c - 2.5, c - 2.5, lambda x, y: mix(hexc('18283a', 120), hexc('0a1018', 150), y / size))
    hi.ellipse(c, c, c * 0.55, c * 0.55, hexc('ffffff', 14))
    for a in range(4):
        ang = a * math.pi / 2
        x, y = c + math.cos(ang) * (c - 10), c + math.sin(ang) * (c - 10)
        px, py = -math.sin(ang), math.cos(ang)
        hi.poly([(x + math.cos(ang) * 5, y + math.sin(ang) * 5), (x + px * 5, y + py * 5), (x - px * 5, y - py * 5)],
                hexc('b8f4ff', 160))
    return resolve(hi)


def joy_handle():
    size = 48
    hi = Hi(size, size, 3)
    c = size / 2
    hi.ellipse(c + 1, c + 2, c - 2, c - 2, hexc('000000', 70))
    hi.ellipse(c, c, c - 2, c - 2, lambda x, y: mix(hexc('f4fcff', 245), hexc('6ab8d0', 240), y / size))
    hi.ellipse(c - 5, c - 6, 6, 4, hexc('ffffff', 150))
    return resolve(hi)


def panel():
    w, h = 240, 160
    hi = Hi(w, h, 2)
    hi.rrect(0, 0, w, h, 14, lambda x, y: mix(RIM_TOP, RIM_BOTTOM, y / h))
    hi.rrect(3, 3, w - 3, h - 3, 11.5, lambda x, y: mix(hexc('17263a', 240), hexc('0a1018', 245), y / h))
    hi.rrect(10, 8, w - 10, 11, 1.5, hexc('ffffff', 30))
    return resolve(hi)


def icon_runner():
    hi = Hi(32, 32, 3)
    hi.ellipse(16, 15, 11, 10.5, lambda x, y: mix(hexc('ffffff'), hexc('c0d0d8'), y / 32))
    hi.fill(lambda x, y: ((x - 16) / 11) ** 2 + ((y - 15) / 10.5) ** 2 <= 1 and 11 < y < 18, hexc('a8f4ff'))
    hi.ellipse(16, 27, 8, 3.5, hexc('ff8a2a'))
    return resolve(hi)


def icon_chest():
    hi = Hi(32, 32, 3)
    hi.rrect(3, 9, 29, 27, 3, hexc('3a2a1c'))
    hi.rrect(4.5, 10.5, 27.5, 25.5, 2, lambda x, y: mix(hexc('ffe28a'), hexc('c8902c'), (y - 10) / 16))
    hi.rrect(4.5, 15.2, 27.5, 16.4, 0, hexc('3a2a1c'))
    hi.rrect(13.5, 13, 18.5, 20, 1, hexc('3a2a1c'))
    hi.poly([(16, 14), (17.6, 16.5), (16, 19), (14.4, 16.5)], hexc('ffffff'))
    return resolve(hi)


def icon_bigfire():
    hi = Hi(32, 32, 3)
    flame(hi, 16, 17, 10)
    return resolve(hi)


def icon_play():
    hi = Hi(32, 32, 3)
    hi.poly([(10, 6), (26, 16), (10, 26)], GLYPH)
    return resolve(hi)


def icon_restart():
    hi = Hi(32, 32, 3)
    c = 16

    def ring(x, y):
        d = math.hypot(x - c, y - c)
        a = math.degrees(math.atan2(y - c, x - c))
        return 7.5 <= d <= 11 and not (-80 < a < -20)
    hi.fill(ring, GLYPH)
    hi.poly([(19, 2), (28, 8), (18, 13)], GLYPH)
    return resolve(hi)


def icon_menu():
    hi = Hi(32, 32, 3)
    hi.poly([(16, 4), (29, 15), (25, 15), (25, 28), (7, 28), (7, 15), (3, 15)], GLYPH)
    hi.rrect(13, 19, 19, 28, 0.5, (0, 0, 0, 0))
    c = resolve(hi)
    for y in range(19, 28):
        for x in range(13, 19):
            c.set(x, y, None)
    return c


HEADER = ("a control or icon of the play screens; translucent faces let the level show through.")


def sheets():
    pressed = resolve(disc_button(pressed=True))
    ui = [
        Sheet('button', [resolve(disc_button())]), Sheet('button_down', [pressed]),
        Sheet('arrow_left', [arrow('left')]), Sheet('arrow_right', [arrow('right')]),
        Sheet('arrow_up', [arrow('up')]), Sheet('arrow_down', [arrow('down')]),
        Sheet('fire_left', [fire('left')]), Sheet('fire_right', [fire('right')]), Sheet('bigfire', [bigfire()]),
        Sheet('pause', [pause()]), Sheet('joy_base', [joy_base()]), Sheet('joy_handle', [joy_handle()]),
        Sheet('panel', [panel()]),
        Sheet('life', [icon_runner()]), Sheet('chest', [icon_chest()]), Sheet('bigfire_icon', [icon_bigfire()]),
        Sheet('icon_play', [icon_play()]), Sheet('icon_restart', [icon_restart()]), Sheet('icon_menu', [icon_menu()]),
    ]
    return {'ui/' + sh.name: ("skin2/ui/%s.sprite -- %s" % (sh.name, HEADER), [sh]) for sh in ui}
