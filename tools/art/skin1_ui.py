"""skin1_ui.py -- the play screens' controls and icons in the chunky skin: pixel-art buttons that
the canvas scales up, a translucent dark face so the level shows through, white glyphs.
"""
from px import Canvas, Sheet, hexc, mix, with_alpha

FACE = hexc('10101c', 150)
FACE_DOWN = hexc('282844', 190)
RIM = hexc('f0f0ff', 210)
RIM_SH = hexc('8080a0', 200)
GLYPH = hexc('ffffff')
GLYPH_SH = hexc('000000', 120)
FIRE = {'f': hexc('fff080'), 'o': hexc('ffa030'), 'x': hexc('e8401a'), 'w': hexc('ffffff')}


def button(size=32, face=FACE, pressed=False):
    c = Canvas(size, size)
    r = 4
    for y in range(size):
        for x in range(size):
            # Chunky rounded corners: cut a staircase.
            dx = min(x, size - 1 - x)
            dy = min(y, size - 1 - y)
            if dx + dy < r - 1:
                continue
            edge = dx == 0 or dy == 0 or dx + dy == r - 1
            inner = dx == 1 or dy == 1 or dx + dy == r
            if edge:
                c.set(x, y, RIM if (y < size / 2) != pressed else RIM_SH)
            elif inner:
                c.set(x, y, with_alpha(mix(face, RIM, 0.25), face[3]))
            else:
                c.set(x, y, face)
    return c


def glyph(c, rows, pal=None, ox=0, oy=0, shadow=True):
    pal = pal or {'#': GLYPH, 'W': GLYPH}
    if shadow:
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch not in '. ':
                    c.blend(ox + i + 1, oy + j + 1, GLYPH_SH)
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch not in '. ':
                c.set(ox + i, oy + j, pal[ch])
    return c


ARROW_RIGHT = [
    "......W.......",
    "......WW......",
    "......WWW.....",
    "WWWWWWWWWW....",
    "WWWWWWWWWWW...",
    "WWWWWWWWWWWW..",
    "WWWWWWWWWWW...",
    "WWWWWWWWWW....",
    "......WWW.....",
    "......WW......",
    "......W.......",
]


def rot_left(rows):
    return [r[::-1] for r in rows]


def transpose(rows):
    w = len(rows[0])
    return [''.join(rows[j][i] for j in range(len(rows))) for i in range(w)]


def arrow(direction):
    # A symbol only: the game lays it over "button" with its own transparency.
    c = Canvas(18, 18)
    rows = ARROW_RIGHT
    if direction == 'left':
        rows = rot_left(rows)
    elif direction == 'down':
        rows = transpose(rows)
    elif direction == 'up':
        rows = transpose(rows)[::-1]
    w, h = len(rows[0]), len(rows)
    return glyph(c, rows, ox=(18 - w) // 2, oy=(18 - h) // 2)


FLAME = [
    "....x.....",
    "...xx..x..",
    "...xox.xx.",
    "..xxoxxox.",
    ".xxoofoox.",
    ".xoofffox.",
    "xxoffwfoxx",
    "xoffwwffox",
    "xofwwwwfox",
    ".xofwwfox.",
    "..xxooxx..",
]
FLAME_PAL = dict(FIRE)


def fire(direction):
    c = Canvas(24, 24)
    glyph(c, FLAME, FLAME_PAL, ox=7, oy=1, shadow=False)
    # A small brick below the flame, on the side the burn goes.
    bx = 1 if direction == 'left' else 15
    for x in range(bx, bx + 8):
        for y in (15, 16, 17, 19, 20, 21):
            c.set(x, y, hexc('e05030'))
        c.set(x, 18, hexc('401810'))
    for y in range(15, 22):
        if y != 18:
            c.set(bx + (3 if y < 18 else 5), y, hexc('401810'))
    glyph(c, ["W..", "WW.", "WWW", "WW.", "W.."] if direction == 'right' else ["..W", ".WW", "WWW", ".WW", "..W"],
          ox=(10 if direction == 'right' else 11), oy=16)
    return c


def bigfire():
    c = Canvas(24, 24)
    glyph(c, FLAME, FLAME_PAL, ox=1, oy=9, shadow=False)
    glyph(c, FLAME, FLAME_PAL, ox=13, oy=9, shadow=False)
    glyph(c, FLAME, FLAME_PAL, ox=7, oy=3, shadow=False)
    return c


def pause():
    c = button(24)
    for x0 in (7, 13):
        for y in range(6, 18):
            c.set(x0 + 1, y + 1, GLYPH_SH)
        c.rect(x0, 6, x0 + 3, 17, GLYPH)
    return c


def ring(size, r_out, r_in, col, face):
    c = Canvas(size, size)
    cx = cy = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= r_in:
                c.set(x, y, face)
            elif d <= r_out:
                c.set(x, y, col if y < cy else RIM_SH)
    return c


def joy_base():
    c = ring(48, 23.5, 21.5, RIM, FACE)
    cx = 23.5
    # Four notches show the directions.
    for (x, y) in ((23, 4), (24, 4), (23, 43), (24, 43), (4, 23), (4, 24), (43, 23), (43, 24)):
        c.set(x, y, RIM)
    return c


def joy_handle():
    c = ring(24, 11.5, 9.5, hexc('ffffff', 235), hexc('c8c8e0', 220))
    for (x, y) in ((8, 7), (9, 7), (7, 8), (7, 9), (8, 8)):
        c.set(x, y, hexc('ffffff'))
    return c


def panel():
    """The pause window's frame, 3:2, stretched by the canvas."""
    w, h = 120, 80
    c = Canvas(w, h)
    c.rect(0, 0, w - 1, h - 1, hexc('12121e', 235))
    for x in range(w):
        c.set(x, 0, RIM)
        c.set(x, h - 1, RIM_SH)
    for y in range(h):
        c.set(0, y, RIM)
        c.set(w - 1, y, RIM_SH)
    c.rect(2, 2, w - 3, 2, hexc('ffffff', 40))
    for (x, y) in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        c.set(x, y, None)
    return c


ICON_PAL = {'Y': hexc('f6c83a'), 'y': hexc('c88a1e'), 'S': hexc('f2bc94'), 'K': hexc('181420'),
            'L': hexc('fffde8'), 'E': hexc('181420'), 'C': hexc('e8b048'), 'c': hexc('a06a20'),
            'W': hexc('ffffff'), 'w': hexc('c0c0c0')}
ICON_PAL.update(FIRE)

LIFE = [
    "................",
    ".....KKKKKK.....",
    "....KYYYYYYK....",
    "...KYYYLLYYYK...",
    "...KYYYYYYYYK...",
    "..KyyyyyyyyyyK..",
    "...KSSSSSSSSK...",
    "...KSESSSSESK...",
    "...KSSSSSSSSK...",
    "....KSSKKSSK....",
    ".....KSSSSK.....",
    "......KKKK......",
    "................",
    "................",
    "................",
    "................",
]
CHEST = [
    "................",
    "................",
    "................",
    "..KKKKKKKKKKKK..",
    ".KCCCCCCCCCCCCK.",
    ".KCCCCCWWCCCCCK.",
    ".KKKKKKwwKKKKKK.",
    ".KcccccWWcccccK.",
    ".KCCCCCKKCCCCCK.",
    ".KCCCCCCCCCCCCK.",
    ".KccccccccccccK.",
    "..KKKKKKKKKKKK..",
    "................",
    "................",
    "................",
    "................",
]


def icon(rows, extra=None):
    c = Canvas(16, 16).grid(rows, ICON_PAL)
    return c


def bigfire_icon():
    c = Canvas(16, 16)
    glyph(c, FLAME, FLAME_PAL, ox=3, oy=2, shadow=False)
    return c.outline(hexc('181420'))


PLAY = ["W.......", "WWW.....", "WWWWW...", "WWWWWWW.", "WWWWWWWW", "WWWWWWW.", "WWWWW...", "WWW.....", "W......."]
RESTART = [
    "...WWWWW...",
    "..WW...WW.W",
    ".WW.....WWW",
    ".W.....WWWW",
    "WW.........",
    "WW.........",
    "WW.........",
    ".W.......W.",
    ".WW.....WW.",
    "..WW...WW..",
    "...WWWWW...",
]
MENU = [
    "....WWW....",
    "...WWWWW...",
    "..WWWWWWW..",
    ".WWWWWWWWW.",
    "WWWWWWWWWWW",
    ".WW.....WW.",
    ".WW.WWW.WW.",
    ".WW.WWW.WW.",
    ".WW.WWW.WW.",
    ".WWWWWWWWW.",
]


def glyph_icon(rows):
    c = Canvas(16, 16)
    w, h = len(rows[0]), len(rows)
    return glyph(c, rows, ox=(16 - w) // 2, oy=(16 - h) // 2)


HEADER = ("a control or icon of the play screens; translucent faces let the level show through.")


def sheets():
    pressed = button(32, FACE_DOWN, pressed=True)
    ui = [
        Sheet('button', [button()]), Sheet('button_down', [pressed]),
        Sheet('arrow_left', [arrow('left')]), Sheet('arrow_right', [arrow('right')]),
        Sheet('arrow_up', [arrow('up')]), Sheet('arrow_down', [arrow('down')]),
        Sheet('fire_left', [fire('left')]), Sheet('fire_right', [fire('right')]), Sheet('bigfire', [bigfire()]),
        Sheet('pause', [pause()]), Sheet('joy_base', [joy_base()]), Sheet('joy_handle', [joy_handle()]),
        Sheet('panel', [panel()]),
        Sheet('life', [icon(LIFE)]), Sheet('chest', [icon(CHEST)]), Sheet('bigfire_icon', [bigfire_icon()]),
        Sheet('icon_play', [glyph_icon(PLAY)]), Sheet('icon_restart', [glyph_icon(RESTART)]),
        Sheet('icon_menu', [glyph_icon(MENU)]),
    ]
    return {'ui/' + sh.name: ("skin1/ui/%s.sprite -- %s" % (sh.name, HEADER), [sh]) for sh in ui}
