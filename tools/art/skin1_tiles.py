"""skin1_tiles.py -- the chunky skin's tiles, 16 x 16 pixels a cell.

Tinted tiles (brick, concrete, trap, background) are drawn in light greys or light warm
tones: the game multiplies them by the colour scheme's table entry.
"""
from px import Canvas, Sheet, hexc, mix, shade, with_alpha

N = 16

# Light greys for the tinted brick.
B_HI = hexc('ffffff')
B_LT = hexc('e8e8e8')
B_MID = hexc('c8c8c8')
B_SPK = hexc('b2b2b2')
B_SH = hexc('8c8c8c')
B_MORT = hexc('3a3a3a')


def brick_course(c, y0, offset):
    """One course of bricks 7 px high with mortar below, joints every 8 px starting at offset."""
    c.hline(0, N - 1, y0 + 7, B_MORT)
    for x in range(N):
        # Position of x inside its brick (0..7), 7 = the mortar joint.
        k = (x - offset) % 8
        for y in range(y0, y0 + 7):
            if k == 7:
                col = B_MORT
            elif y == y0:
                col = B_HI if k < 6 else B_LT
            elif y == y0 + 6:
                col = B_SH
            elif k == 0:
                col = B_LT
            elif k == 6:
                col = B_SH
            else:
                col = B_MID
            c.set(x, y, col)
    # A few speckles give the clay some grain.
    for (x, y) in ((2, 2), (5, 4), (1, 5), (4, 3)):
        c.set((x + offset) % N, y0 + y, B_SPK)
    for (x, y) in ((10, 3), (13, 2), (12, 5)):
        c.set((x + offset) % N, y0 + y, B_SPK)


def brick():
    c = Canvas(N, N)
    brick_course(c, 0, 0)
    brick_course(c, 8, 4)
    return c


# Burning: the brick glows as it is eaten; skin 1 shows the hole frames in their own colours.
HOT = [hexc('5a1a10'), hexc('a02a10'), hexc('e04a10'), hexc('ff8a20'), hexc('ffd040'), hexc('fff6c0')]


def heated(c, level):
    """Maps the brick's greys to glowing colours; level 0..1."""
    def f(x, y, p):
        lum = p[0] / 255.0
        if lum < 0.4:  # mortar glows first
            t = min(1, level * 1.6)
            return mix(hexc('602010'), hexc('ffb030'), t)
        base = mix(hexc('b05030'), hexc('ff9a40'), lum)
        return mix(base, hexc('ffe080'), level * lum)
    return c.map(f)


def cavity():
    """The open hole: a dark charred pit. The back wall keeps the brick's courses, burnt black, and
    darkens toward the middle; a scorched lip at the top and embers on the floor."""
    c = Canvas(N, N)
    b = brick()
    for y in range(N):
        for x in range(N):
            lum = b.get(x, y)[0] / 255.0
            # Deeper toward the middle and the floor.
            depth = min(1.0, abs(x - 7.5) / 7.5 * 0.7 + (1 - y / 15.0) * 0.3)
            c.set(x, y, mix(hexc('0a0504'), hexc('3a1e14'), lum * (0.35 + 0.65 * depth)))
    # The scorched lip where the brick was eaten from.
    for x in range(N):
        c.set(x, 0, hexc('5a2a14') if x % 5 else hexc('a04818'))
    for y in (1, 2, 3):
        c.set(0, y, hexc('4a2412'))
        c.set(N - 1, y, hexc('4a2412'))
    for (x, y, col) in ((2, 15, 'ff7020'), (3, 14, '902a10'), (6, 15, 'c04018'), (9, 15, 'ffa030'),
                        (10, 14, 'a03010'), (13, 15, 'ff6020'), (14, 15, '802818'), (7, 14, '5a1a0c')):
        c.set(x, y, hexc(col))
    return c


def eaten(level):
    """The brick eaten down to `level` (0..1 of its height left) over the pit, its cut edge glowing."""
    c = cavity()
    hot = heated(brick(), 0.5 + 0.5 * (1 - level))
    top = int(round(N * (1 - level)))
    for y in range(top, N):
        for x in range(N):
            # A ragged cut: some columns a pixel lower.
            if y == top and (x * 5) % 3 == 0:
                continue
            c.set(x, y, hot.get(x, y))
    if top < N:
        for x in range(N):
            if (x * 5) % 3 != 0 or top + 1 >= N:
                c.set(x, min(N - 1, top), hexc('ffe080') if x % 2 else hexc('ffb030'))
    return c


def brick_open():
    """Flames eat the brick from the top (the flames themselves are an effect drawn over it)."""
    return [eaten(1.0), eaten(0.82), eaten(0.62), eaten(0.42), eaten(0.24), eaten(0.08), cavity()]


def brick_close():
    """The bricks grow back into the pit, the lower course first, hot clay that cools."""
    b = brick()
    frames = []
    for k, (low, high) in enumerate(((0.35, 0.0), (0.75, 0.0), (1.0, 0.35), (1.0, 0.75), (1.0, 1.0))):
        f = cavity()
        hot = heated(b, max(0.0, 0.7 - 0.17 * k))
        for (y0, offset, g) in ((8, 4, low), (0, 0, high)):
            if g <= 0:
                continue
            # Each brick of the course (8 px wide, 7 high plus mortar) grows from its own middle.
            for x0 in range(offset - 8, N, 8):
                cx, cy = x0 + 3.5, y0 + 3.5
                for y in range(y0, y0 + 8):
                    for x in range(max(0, x0), min(N, x0 + 8)):
                        if abs(x - cx) <= 4 * g and abs(y - cy) <= 4 * g:
                            f.set(x, y, hot.get(x, y))
        frames.append(f)
    return frames


def concrete():
    """A riveted steel plate: no mortar, heavy bevel, darker than the brick."""
    c = Canvas(N, N)
    dark, mid, lt, hi, sh = hexc('3c3c3c'), hexc('9a9a9a'), hexc('c6c6c6'), hexc('ececec'), hexc('6c6c6c')
    c.rect(0, 0, N - 1, N - 1, mid)
    c.hline(0, N - 1, 0, hi)
    c.vline(0, 0, N - 1, hi)
    c.hline(1, N - 2, 1, lt)
    c.vline(1, 1, N - 2, lt)
    c.hline(1, N - 1, N - 1, dark)
    c.vline(N - 1, 1, N - 1, dark)
    c.hline(2, N - 2, N - 2, sh)
    c.vline(N - 2, 2, N - 2, sh)
    # Inset panel.
    c.rect(4, 4, 11, 11, hexc('8a8a8a'))
    c.hline(4, 11, 4, sh)
    c.vline(4, 4, 11, sh)
    c.hline(5, 11, 11, lt)
    c.vline(11, 5, 11, lt)
    # Rivets.
    for (x, y) in ((3, 3), (12, 3), (3, 12), (12, 12)):
        c.set(x, y, hi)
        c.set(x + 1, y + 1, dark)
        c.set(x + 1, y, lt)
        c.set(x, y + 1, lt)
    return c


WOOD_D = hexc('3a2210')
WOOD = hexc('9a6230')
WOOD_L = hexc('c88a48')
WOOD_H = hexc('e8b070')


def ladder(rail=(WOOD_D, WOOD, WOOD_L, WOOD_H)):
    d, m, l, h = rail
    c = Canvas(N, N)
    for x0 in (2, 11):
        c.vline(x0, 0, N - 1, d)
        c.vline(x0 + 1, 0, N - 1, l)
        c.vline(x0 + 2, 0, N - 1, m)
        c.vline(x0 + 3, 0, N - 1, d)
    for y in (2, 6, 10, 14):
        c.hline(5, 10, y - 1, l)
        c.hline(5, 10, y, m)
        c.hline(5, 10, y + 1, d)
        c.set(4, y, d)  # pegs into the rails
        c.set(11, y, d)
    return c


def exit_ladder():
    """The exit: a golden ladder with a glint, so it reads as the way out."""
    c = ladder((hexc('5a3a00'), hexc('f0b020'), hexc('ffe060'), hexc('fff8c0')))
    for (x, y) in ((3, 3), (12, 9), (7, 13)):
        c.set(x, y, hexc('ffffff'))
    return c


def exit_frames():
    base = exit_ladder()
    frames = []
    for k in range(4):
        f = base.copy()
        for y in range(N):
            if (y + k * 4) % 16 < 2:
                for x in range(N):
                    p = f.get(x, y)
                    if p is not None:
                        f.set(x, y, mix(p, hexc('ffffff'), 0.55))
        frames.append(f)
    return frames


def chain():
    """Hanging bar: iron rings joined by edge-on links across the top of the cell."""
    rows = [
        ".KKKK....KKKK...",
        "KhllmK..KhllmK..",
        "Kl..mKKKKl..mKKK",
        "Kl..mKhhKl..mKhh",
        "Km..dKKKKm..dKKK",
        "KmmddK..KmmddK..",
        ".KKKK....KKKK...",
    ] + ["." * N] * 9
    pal = {'K': hexc('22222c'), 'm': hexc('7c7c8c'), 'l': hexc('b8b8c8'), 'h': hexc('f0f0ff'),
           'd': hexc('50505e')}
    return Canvas(N, N).grid(rows, pal)


def background():
    """The back wall behind the field, one cell stretched over 32 x 22 cells by the builder.

    352 x 352 texels so that after the stretch one cell is exactly 11 x 16 texels: the faint wall
    blocks line up with the grid. Light greys: the scheme's background colour tints them.
    """
    W = H = 352
    c = Canvas(W, H)
    for y in range(H):
        cell_y = y // 16
        ty = y % 16
        top = 0.62 - 0.2 * (y / H)  # lighter at the top; dark enough for the tiles to stand out
        for x in range(W):
            # Wall blocks two cells wide, offset every other row.
            off = 11 if cell_y % 2 else 0
            tx = (x + off) % 22
            v = top
            if ty == 15 or tx == 21:
                v *= 0.80
            elif ty == 0 or tx == 0:
                v *= 1.05
            g = max(0, min(255, int(255 * v)))
            c.p[y][x] = (g, g, g, 255)
    return c


def sheets():
    """file name -> (header, [Sheet])"""
    return {
        'brick': ("skin1/brick.sprite -- the burnable brick of the chunky skin: whole, burning open, closing.\n"
                  "Drawn light: the scheme's brick colour tints it. The hole frames show in their own colours.",
                  [Sheet('whole', [brick()]),
                   Sheet('open', brick_open(), comment='0.06 s a frame; the last frame stays while the hole is open'),
                   Sheet('close', brick_close(), comment='the last half second before the hole closes')]),
        'concrete': ("skin1/concrete.sprite -- concrete: a riveted plate that cannot be burnt (tinted).",
                     [Sheet('whole', [concrete()])]),
        'ladder': ("skin1/ladder.sprite -- a wooden ladder, in its own colours.", [Sheet('whole', [ladder()])]),
        'chain': ("skin1/chain.sprite -- the hanging chain, across the top of its cell.", [Sheet('whole', [chain()])]),
        'trap': ("skin1/trap.sprite -- the trap brick: looks like a brick. The front part is drawn over\n"
                 "bodies, half transparent, so a body falling through is seen inside it.",
                 [Sheet('back', [brick()]),
                  Sheet('front', [brick().map(lambda x, y, p: with_alpha(p, 150))])]),
        'exit': ("skin1/exit.sprite -- the exit ladder, shown when the last chest is taken.",
                 [Sheet('whole', [exit_ladder()]), Sheet('shine', exit_frames())]),
        'background': ("skin1/background.sprite -- the back wall (tinted by the background colour).",
                       [Sheet('whole', [background()])]),
    }
