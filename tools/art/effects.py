"""effects.py -- the effect sprites of both skins: flames over a burning brick, sparks, sparkles,
the BigFire glow and blast, the death flash, the exit's growing light, smoke and the points digits.

Written to assets/sprites/effects/skin1.sprite and skin2.sprite. Skin 1 is drawn crisp (one
sample a pixel, hard alpha steps), skin 2 smooth (supersampled). Effects are drawn untinted, so
every colour here is final and must read on all six schemes' backgrounds.
"""
import math

from px import Canvas, Sheet, hexc, mix, premultiplied_mean

FIRE = [(0.0, hexc('5a1008')), (0.3, hexc('c02808')), (0.55, hexc('ff6a10')), (0.8, hexc('ffc030')),
        (1.0, hexc('fff8d0'))]
GOLD = [(0.0, hexc('8a4a00')), (0.45, hexc('f0a000')), (0.8, hexc('ffe060')), (1.0, hexc('ffffff'))]


def ramp(stops, t):
    t = max(0.0, min(1.0, t))
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return stops[-1][1]


def alpha(c, a):
    return (c[0], c[1], c[2], max(0, min(255, int(round(a)))))


def paint(w, h, fn, smooth):
    """A w x h canvas from fn(x, y) -> colour or None, x and y in pixels (floats, y down).

    Crisp: one sample at the pixel centre, alpha cut to a few steps. Smooth: 3 x 3 samples averaged.
    """
    c = Canvas(w, h)
    ss = 3 if smooth else 1
    for py in range(h):
        for px_ in range(w):
            m = premultiplied_mean(fn(px_ + (i + 0.5) / ss, py + (j + 0.5) / ss) for j in range(ss) for i in range(ss))
            if m is None:
                continue
            out = (int(round(m[0])), int(round(m[1])), int(round(m[2])), m[3] / (ss * ss) * 255)
            if not smooth:
                steps = (0, 110, 190, 255)
                out = out[:3] + (min(steps, key=lambda s: abs(s - out[3])),)
            if out[3] < 8:
                continue
            c.set(px_, py, (out[0], out[1], out[2], int(round(out[3]))))
    return c


def hashf(*k):
    """A fixed pseudo-random value in 0..1 for the integers k (the art is the same every run)."""
    v = 2166136261
    for x in k:
        v = ((v ^ (x & 0xffffffff)) * 16777619) & 0xffffffff
    v ^= v >> 13
    v = (v * 0x5bd1e995) & 0xffffffff
    v ^= v >> 15
    return v / 4294967295.0


# ---- flames over a burning brick -----------------------------------------------------------------

# Per frame of the brick's opening: how far the flames have eaten down (cells from the brick's
# bottom, 1 = its top) and how high they reach above that line.
EAT = (1.0, 0.82, 0.62, 0.42, 0.24, 0.08, 0.0)
REACH = (0.55, 0.95, 1.05, 0.95, 0.75, 0.45, 0.22)


def flame_frame(N, k, smooth):
    e, reach = EAT[k], REACH[k]

    def fn(x, y):
        u = x / N                # 0..1 across the cell
        v = (2 * N - y) / N      # cells above the brick's bottom, 0..2
        # Tongues: a few humps whose heights change frame to frame.
        tongue = 0.0
        for j in range(4):
            cx = (j + 0.5) / 4 + 0.06 * math.sin(k * 1.7 + j)
            wj = 0.16 + 0.05 * hashf(j, k, 1)
            hj = reach * (0.55 + 0.45 * hashf(j, k, 2))
            d = (u - cx) / wj
            if abs(d) < 1:
                tongue = max(tongue, hj * (1 - d * d) ** 0.7)
        if v < e - 0.12 or v > e + tongue or tongue <= 0:
            if e - 0.12 <= v < e and 0.04 < u < 0.96:
                return alpha(ramp(FIRE, 0.95), 230)  # the glowing edge where it eats in
            return None
        t = 1 - (v - e) / max(tongue, 1e-3)
        col = ramp(FIRE, 0.35 + 0.65 * t)
        a = 255 if t > 0.25 else 120 + 540 * t
        if k == len(EAT) - 1:  # the last puff: mostly smoke
            col = mix(col, hexc('5a504c'), 0.6)
            a *= 0.6
        return alpha(col, a)
    return paint(N, 2 * N, fn, smooth)


# ---- small particles -----------------------------------------------------------------------------

def spark_frames(N, smooth):
    s = max(4, N // 4)
    out = []
    for k in range(4):
        r = s / 2 * (1 - k * 0.2)
        core = ramp(FIRE, 1 - k * 0.18)

        def fn(x, y, r=r, core=core):
            d = math.hypot(x - s / 2, y - s / 2) / r
            if d > 1:
                return None
            return alpha(mix(core, ramp(FIRE, 0.5), d), 255 * (1 - d * d * 0.6))
        out.append(paint(s, s, fn, smooth))
    return out


def star_frames(N, smooth, stops=GOLD):
    s = N // 2
    out = []
    for k, arm in enumerate((0.5, 0.95, 0.75, 0.35)):
        def fn(x, y, arm=arm):
            dx, dy = abs(x - s / 2) / (s / 2), abs(y - s / 2) / (s / 2)
            # A four-pointed star: thin arms along the axes, a round core.
            core = math.hypot(dx, dy) < 0.28 * arm + 0.08
            on_arm = (dx < 0.14 and dy < arm) or (dy < 0.14 and dx < arm)
            if not (core or on_arm):
                return None
            t = 1 - max(dx, dy) / max(arm, 1e-3)
            return alpha(ramp(stops, 0.55 + 0.45 * t), 255)
        out.append(paint(s, s, fn, smooth))
    return out


def smoke_frames(N, smooth):
    s = N // 2
    out = []
    for k in range(4):
        r = s / 2 * (0.5 + 0.15 * k)
        a0 = 170 - 40 * k

        def fn(x, y, r=r, a0=a0):
            d = math.hypot(x - s / 2, y - s / 2) / r
            if d > 1:
                return None
            return alpha(mix(hexc('b0a8a0'), hexc('60585a'), d), a0 * (1 - d * d))
        out.append(paint(s, s, fn, smooth))
    return out


# ---- rings, flashes and glows --------------------------------------------------------------------

def ring_frames(N, smooth, stops=GOLD):
    s = 2 * N
    out = []
    for k in range(5):
        radius = 0.25 + 0.17 * k   # cells
        width = 0.16 - 0.02 * k
        a0 = 255 - 40 * k

        def fn(x, y, radius=radius, width=width, a0=a0):
            d = math.hypot(x - s / 2, y - s / 2) / N
            off = abs(d - radius) / width
            if off > 1:
                return None
            return alpha(ramp(stops, 1 - 0.5 * off), a0 * (1 - off * off))
        out.append(paint(s, s, fn, smooth))
    return out


def flash_frames(N, smooth):
    """The death flash: a white burst with eight rays, shrinking."""
    s = 2 * N
    out = []
    for k, size in enumerate((1.0, 0.8, 0.5)):
        def fn(x, y, size=size):
            dx, dy = (x - s / 2) / N, (y - s / 2) / N
            d = math.hypot(dx, dy)
            ang = math.atan2(dy, dx)
            ray = abs(math.cos(4 * ang)) ** 6
            reach = size * (0.35 + 0.6 * ray)
            if d > reach:
                return None
            t = 1 - d / reach
            return alpha(mix(hexc('ffe890'), hexc('ffffff'), t), 255 * min(1, 0.45 + t))
        out.append(paint(s, s, fn, smooth))
    return out


def aura_frames(N, smooth):
    """The BigFire charge over six levels: a dashed ring of fire that tightens and turns as the charge
    builds, and a second ring inside it in the second half."""
    s = 2 * N
    out = []
    for k in range(6):
        lvl = k / 5

        def fn(x, y, k=k, lvl=lvl):
            dx, dy = (x - s / 2) / N, (y - s / 2) / N
            d = math.hypot(dx, dy)
            ang = math.atan2(dy, dx)
            col = None
            for radius, dashes, turn, width in ((0.95 - 0.3 * lvl, 8, 0.35 * k, 0.09 + 0.03 * lvl),
                                                (0.5 - 0.1 * lvl, 6, -0.5 * k, 0.07)):
                if radius < 0.5 - 0.1 * lvl + 1e-6 and k < 3:
                    continue  # the inner ring comes in the second half of the charge
                off = abs(d - radius) / width
                on = math.cos(dashes * ang + turn) > -0.2
                if off < 1 and on:
                    col = alpha(ramp(FIRE, 0.75 + 0.25 * (1 - off)), 255 * (1 - off * off * 0.5))
                    break
            return col
        out.append(paint(s, s, fn, smooth))
    return out


def blast_frames(N, smooth):
    """The BigFire's blast front, running right (mirrored for the left): a bright head, a torn tail."""
    w, h = 2 * N, N
    out = []
    for k in range(4):
        def fn(x, y, k=k):
            u = x / N          # 0..2 along, the head near 1.6
            v = (y - h / 2) / (h / 2)
            head = 1.6
            if u > head + 0.35:
                return None
            if u >= head:
                half = math.sqrt(max(0.0, 1 - ((u - head) / 0.35) ** 2)) * 0.8
            else:
                tail = (u / head) ** 1.4
                wobble = 0.12 * math.sin(u * 9 + k * 1.9)
                half = 0.8 * tail + wobble * tail
            if abs(v) > half or half <= 0:
                return None
            t = (1 - abs(v) / half) * min(1.0, u / head)
            # Torn bits in the tail.
            if u < 1.0 and hashf(int(u * 8), int(v * 4), k) < 0.25 * (1 - u):
                return None
            return alpha(ramp(FIRE, 0.3 + 0.7 * t), 255 if t > 0.2 else 140)
        out.append(paint(w, h, fn, smooth))
    return out


def grow_frames(N, smooth, core, edge):
    """The light that runs up the exit ladder as it grows: a bright band with a fading trail."""
    out = []
    for k in range(4):
        def fn(x, y, k=k):
            u = (x - N / 2) / (N / 2)
            v = y / N  # 0 top .. 1 bottom
            band = math.exp(-((v - 0.15 - 0.05 * k) / 0.18) ** 2)
            trail = max(0.0, v - 0.2) * 0.5
            a = max(band, trail) * (1 - u * u) ** 0.5 if abs(u) < 1 else 0
            if a <= 0.05:
                return None
            return alpha(mix(edge, core, band), 255 * a)
        out.append(paint(N, N, fn, smooth))
    return out


# ---- points digits -------------------------------------------------------------------------------

FONT = {
    '0': ('###', '#.#', '#.#', '#.#', '###'), '1': ('.#.', '##.', '.#.', '.#.', '###'),
    '2': ('###', '..#', '###', '#..', '###'), '3': ('###', '..#', '.##', '..#', '###'),
    '4': ('#.#', '#.#', '###', '..#', '..#'), '5': ('###', '#..', '###', '..#', '###'),
    '6': ('###', '#..', '###', '#.#', '###'), '7': ('###', '..#', '.#.', '.#.', '.#.'),
    '8': ('###', '#.#', '###', '#.#', '###'), '9': ('###', '#.#', '###', '..#', '###'),
    '+': ('...', '.#.', '###', '.#.', '...'),
}
DIGIT_ORDER = '0123456789+'


def digit(ch, scale, smooth):
    rows = FONT[ch]
    w, h = 3 * scale + 2, 5 * scale + 2
    ink = Canvas(w, h)
    for j, row in enumerate(rows):
        for i, c in enumerate(row):
            if c != '#':
                continue
            for y in range(scale):
                for x in range(scale):
                    t = (j * scale + y) / (5 * scale - 1)
                    ink.set(1 + i * scale + x, 1 + j * scale + y, ramp(GOLD, 1.0 - 0.5 * t))
    out = ink.outline(hexc('2a1400'), diagonal=True)
    if smooth:
        # Round the outline's corners a little.
        for (x, y) in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
            p = out.get(x, y)
            if p is not None:
                out.set(x, y, alpha(p, 110))
    return out


# ---- the files -----------------------------------------------------------------------------------

def skin_sheets(skin):
    N = 16 if skin == 1 else 24
    smooth = skin == 2
    exit_core, exit_edge = (hexc('fff8c0'), hexc('f0a000')) if skin == 1 else (hexc('f0fff8'), hexc('30e0a0'))
    flames = [flame_frame(N, k, smooth) for k in range(len(EAT))]
    return [
        Sheet('flame', flames, ppu=N, pivot=(0.5, 0),
              comment="over a burning brick, one frame for each frame of the brick's opening"),
        Sheet('spark', spark_frames(N, smooth), ppu=N, comment='an ember flung up; it cools and shrinks'),
        Sheet('star', star_frames(N, smooth), ppu=N, comment='a sparkle, twinkling over four frames'),
        Sheet('smoke', smoke_frames(N, smooth), ppu=N, comment='a puff that spreads and thins'),
        Sheet('ring', ring_frames(N, smooth), ppu=N, comment='a burst ring, two cells across at its widest'),
        Sheet('flash', flash_frames(N, smooth), ppu=N, comment='the white burst of a death'),
        Sheet('aura', aura_frames(N, smooth), ppu=N, comment='the BigFire charge, one frame for each sixth of it'),
        Sheet('blast', blast_frames(N, smooth), ppu=N, pivot=(0.8, 0.5),
              comment='the BigFire blast front, running right; its head is at the pivot'),
        Sheet('grow', grow_frames(N, smooth, exit_core, exit_edge), ppu=N,
              comment='the light that runs up the exit ladder as it grows in'),
        Sheet('digits', [digit(ch, 1 if skin == 1 else 2, smooth) for ch in DIGIT_ORDER], ppu=N,
              comment='the points of a chest: 0 to 9, then +'),
    ]


def sheets():
    """file name -> (header, [Sheet])"""
    return {
        'skin1': ("effects/skin1.sprite -- the effects of the chunky skin, drawn crisp and untinted.\n"
                  "Made by tools/art/effects.py.", skin_sheets(1)),
        'skin2': ("effects/skin2.sprite -- the effects of the smooth skin, drawn soft and untinted.\n"
                  "Made by tools/art/effects.py.", skin_sheets(2)),
    }
