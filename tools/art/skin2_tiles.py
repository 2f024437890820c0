"""skin2_tiles.py -- the smooth skin's tiles, 24 x 24 pixels a cell (24 ppu: one cell is one unit,
as in the chunky skin, and one texel is one screen pixel at 24 px a cell on a phone).

Tinted tiles are drawn light; bevels and gradients are supersampled for soft edges.
"""
import math

from px import Canvas, Hi, Sheet, hexc, mix, shade, with_alpha

N = 24


def grey(v, a=255):
    g = max(0, min(255, int(round(v * 255))))
    return (g, g, g, a)


def bevel_slab(hi, x0, y0, x1, y1, r, top=0.98, bottom=0.70, rim=0.42, gloss=True):
    """A rounded slab lit from the top left: a dark rim, a light inner edge, a soft body."""
    hi.rrect(x0, y0, x1, y1, r, grey(rim))
    h = y1 - y0

    def body(x, y):
        t = (y - y0) / h
        v = top + (bottom - top) * t
        # A little lighter toward the left.
        v += 0.04 * (1 - (x - x0) / (x1 - x0))
        return grey(min(1, v))
    hi.rrect(x0 + 0.75, y0 + 0.75, x1 - 0.75, y1 - 0.75, max(0.5, r - 0.75), grey(min(1, top + 0.06)))
    hi.rrect(x0 + 1.5, y0 + 1.5, x1 - 1.25, y1 - 1.25, max(0.5, r - 1.2), body)
    if gloss:
        hi.rrect(x0 + 2.2, y0 + 1.6, x1 - 2.2, y0 + 2.4, 0.4, grey(1.0, 200))


def brick():
    hi = Hi(N, N)
    # The joints are dark, so the slabs read on any scheme colour.
    hi.rrect(0, 0, N, N, 0, grey(0.30))
    bevel_slab(hi, 0.5, 0.5, 23.5, 11.5, 2.2)
    bevel_slab(hi, -3, 12.5, 11.5, 23.5, 2.2)
    bevel_slab(hi, 12.5, 12.5, 27, 23.5, 2.2)
    return hi.resolve(min_alpha=0)


def cavity():
    """The open hole: a dark charred pit, deepest in the middle, with a scorched lip and embers.
    Warm near-blacks with little blue, so the hole's tint (white, or yellow in one scheme) keeps it."""
    hi = Hi(N, N)

    def wall(x, y):
        d = min(1.0, abs(x - 12) / 12 * 0.75 + (1 - y / 24) * 0.25)
        return mix(hexc('0a0503'), hexc('3a1d12'), 0.25 + 0.75 * d * d)
    hi.rrect(0, 0, N, N, 0, wall)
    # The burnt outlines of the slabs that were here, faint on the back wall.
    for (x0, y0, x1, y1) in ((0.5, 0.5, 23.5, 11.5), (-3, 12.5, 11.5, 23.5), (12.5, 12.5, 27, 23.5)):
        hi.rrect(x0, y0, x1, y0 + 0.8, 0.4, hexc('4a261660'))
    hi.rrect(0, 0, N, 1.6, 0, lambda x, y: mix(hexc('7a3414'), hexc('3a1a0c'), (y / 1.6)))
    for (x, r, col) in ((3.5, 1.2, 'ff7a20'), (8.0, 0.9, 'c04018'), (12.5, 1.4, 'ffa840'), (16.5, 0.8, '902a10'),
                        (20.5, 1.1, 'ff6a20')):
        hi.ellipse(x, 22.8, r * 1.6, r, hexc(col))
        hi.ellipse(x, 22.8, r * 3.2, r * 2.2, hexc(col, 50))
    return hi.resolve(min_alpha=0)


def slabs(top, low, fresh):
    """The brick's slabs, each grown to `top` / `low` (0..1) of its size about its own middle, in
    the hot colours of fresh clay (`fresh` 0..1)."""
    hi = Hi(N, N)
    for (x0, y0, x1, y1), g in (((0.5, 0.5, 23.5, 11.5), top), ((-3, 12.5, 11.5, 23.5), low),
                                ((12.5, 12.5, 27, 23.5), low)):
        if g <= 0:
            continue
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        bevel_slab(hi, cx + (x0 - cx) * g, cy + (y0 - cy) * g, cx + (x1 - cx) * g, cy + (y1 - cy) * g,
                   max(0.6, 2.2 * g))
    c = hi.resolve(min_alpha=8)

    def warm(x, y, p):
        lum = p[0] / 255.0
        base = mix(hexc('7a2a14'), hexc('ffb070'), lum)
        return with_alpha(mix(base, hexc('ffe6a0'), fresh * lum), p[3])
    return c.map(warm) if fresh > 0 else c


def eaten(level):
    """The brick eaten down to `level` of its height over the pit, the cut edge bright. Drawn light:
    the first frames still carry the brick's own tint."""
    c = cavity()
    b = brick()
    top = N * (1 - level)
    for y in range(N):
        for x in range(N):
            edge = top + 0.8 * math.sin(x * 1.3 + level * 7)
            if y + 0.5 < edge:
                continue
            p = b.get(x, y)
            if p is None:
                continue
            if y + 0.5 < edge + 1.5:
                p = mix(p, (255, 255, 255, 255), 0.8)
            c.blend(x, y, p)
    return c


def brick_open():
    """Flames eat the brick from the top (the flames are an effect drawn over it)."""
    return [eaten(1.0), eaten(0.8), eaten(0.58), eaten(0.36), eaten(0.16), eaten(0.04), cavity()]


def brick_close():
    """The slabs grow back into the pit, the lower ones first, hot clay that cools."""
    frames = []
    for k, (top, low) in enumerate(((0.0, 0.4), (0.0, 0.8), (0.4, 1.0), (0.8, 1.0), (1.0, 1.0))):
        frames.append(cavity().blit(slabs(top, low, 0.8 - 0.16 * k)))
    return frames


def concrete():
    """Steel: one heavy tile with an inset panel and bolts, darker than the brick."""
    hi = Hi(N, N)
    hi.rrect(0, 0, N, N, 0, grey(0.22))
    bevel_slab(hi, 0.5, 0.5, 23.5, 23.5, 2.5, top=0.78, bottom=0.50, rim=0.25)
    hi.rrect(5, 5, 19, 19, 1.5, grey(0.40))
    hi.rrect(5.8, 5.8, 19, 19, 1.2, grey(0.62))
    hi.rrect(6.4, 6.4, 18.4, 18.4, 1.0, lambda x, y: grey(0.52 + 0.12 * (x + y - 12) / 24))
    for (x, y) in ((3.2, 3.2), (20.8, 3.2), (3.2, 20.8), (20.8, 20.8)):
        hi.ellipse(x + 0.3, y + 0.3, 1.3, 1.3, grey(0.28))
        hi.ellipse(x, y, 1.2, 1.2, grey(0.85))
        hi.ellipse(x - 0.3, y - 0.3, 0.5, 0.5, grey(1.0))
    return hi.resolve(min_alpha=0)


def tube_v(hi, x, y0, y1, w, dark, light):
    """A vertical tube with cylindrical shading."""
    def col(px, py):
        t = (px - x) / w  # 0..1 across
        k = 1 - abs(t - 0.35) * 1.6
        return mix(dark, light, max(0, min(1, k)))
    hi.fill(lambda px, py: x <= px <= x + w and y0 <= py <= y1, col)


def tube_h(hi, y, x0, x1, w, dark, light):
    def col(px, py):
        t = (py - y) / w
        k = 1 - abs(t - 0.35) * 1.6
        return mix(dark, light, max(0, min(1, k)))
    hi.fill(lambda px, py: y <= py <= y + w and x0 <= px <= x1, col)


STEEL_D, STEEL_L = hexc('3c5266'), hexc('e8f6ff')


def ladder(dark=STEEL_D, light=STEEL_L, glow=None):
    hi = Hi(N, N)
    if glow:
        for x in (3.0, 17.0):
            hi.rrect(x - 1.5, 0, x + 5.5, 24, 1.5, glow)
    for k in range(4):
        y = 2.2 + k * 6
        tube_h(hi, y, 5.5, 18.5, 2.2, dark, light)
    for x in (3.5, 17.0):
        tube_v(hi, x, 0, 24, 3.5, dark, light)
    return hi.resolve()


def exit_ladder():
    return ladder(hexc('0a6a50'), hexc('caffe8'), glow=hexc('40ffb040'))


def exit_frames():
    base = exit_ladder()
    out = [base]
    for k in range(5):
        f = base.copy()
        yc = k * 6
        for y in range(N):
            d = abs(((y - yc) % 24) - 12)
            if d > 9:
                for x in range(N):
                    p = f.get(x, y)
                    if p is not None:
                        f.set(x, y, mix(p, (255, 255, 255, p[3]), 0.5 * (d - 9) / 3))
        out.append(f)
    return out


def chain():
    """A steel hand bar across the top of the cell, held by ring clamps."""
    hi = Hi(N, N)
    hi.rrect(0, 0.6, 24, 5.6, 0.5, hexc('1e2630'))
    tube_h(hi, 1.2, 0, 24, 3.8, hexc('3a4c60'), hexc('f0f8ff'))
    for x in (4.5, 16.5):
        hi.rrect(x, 0.0, x + 3.0, 6.4, 1.0, hexc('1e2630'))
        hi.rrect(x + 0.6, 0.6, x + 2.4, 5.8, 0.7, lambda px, py: mix(hexc('ffd070'), hexc('a06a20'), (py - 0.6) / 5.2))
    return hi.resolve()


def background():
    """352 x 352 texels stretched over 32 x 22 cells: one cell is 11 x 16 texels."""
    W = H = 352
    c = Canvas(W, H)
    for y in range(H):
        v0 = 0.66 - 0.26 * (y / H)
        cy, ty = divmod(y, 16)
        for x in range(W):
            cx, tx = divmod(x, 11)
            # Vignette toward the sides.
            d = abs(x - W / 2) / (W / 2)
            v = v0 * (1 - 0.18 * d * d)
            # A soft cross at every cell corner.
            if (tx == 0 and ty in (15, 0, 1)) or (ty == 0 and tx in (10, 0, 1)):
                v *= 1.12
            c.p[y][x] = grey(v)
    return c


def sheets():
    return {
        'brick': ("skin2/brick.sprite -- the burnable brick of the smooth skin: bevelled slabs.\n"
                  "Drawn light: the scheme's brick colour tints it, and the burn colours tint the hole frames.",
                  [Sheet('whole', [brick()]), Sheet('open', brick_open()), Sheet('close', brick_close())]),
        'concrete': ("skin2/concrete.sprite -- concrete: a steel tile that cannot be burnt (tinted).",
                     [Sheet('whole', [concrete()])]),
        'ladder': ("skin2/ladder.sprite -- a steel ladder, in its own colours.", [Sheet('whole', [ladder()])]),
        'chain': ("skin2/chain.sprite -- the hand bar, across the top of its cell.", [Sheet('whole', [chain()])]),
        'trap': ("skin2/trap.sprite -- the trap brick: looks like a brick; the front part is drawn over bodies,\n"
                 "half transparent.",
                 [Sheet('back', [brick()]), Sheet('front', [brick().map(lambda x, y, p: with_alpha(p, 150))])]),
        'exit': ("skin2/exit.sprite -- the exit ladder: a glowing ladder, shown when the last chest is taken.",
                 [Sheet('whole', [exit_ladder()]), Sheet('shine', exit_frames())]),
        'background': ("skin2/background.sprite -- the backdrop (tinted by the background colour).",
                       [Sheet('whole', [background()])]),
    }
