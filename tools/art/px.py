"""px.py -- a tiny RGBA raster and the writer of our text sprite files (assets/sprites/FORMAT.md).

The art of both skins is made by the scripts beside this one: hand-drawn character grids for the
chunky skin, small drawing primitives for the tiles and the smooth skin. Run make_sprites.py to
write every file under assets/sprites/skin1 and skin2.
"""
import math

Color = tuple  # (r, g, b, a), 0..255


def hexc(s, a=255):
    s = s.lstrip('#')
    if len(s) == 8:
        return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), int(s[6:8], 16))
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def shade(c, k):
    """Scales the colour channels by k (alpha kept)."""
    return (max(0, min(255, int(round(c[0] * k)))), max(0, min(255, int(round(c[1] * k)))),
            max(0, min(255, int(round(c[2] * k)))), c[3])


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def premultiplied_mean(samples):
    """The alpha-weighted mean colour of RGBA samples (None skipped) and the sum of their alphas
    (0..1 each), or None when they are all clear."""
    r = g = b = a = 0.0
    for c in samples:
        if c is None:
            continue
        al = c[3] / 255.0
        r += c[0] * al
        g += c[1] * al
        b += c[2] * al
        a += al
    if a <= 0:
        return None
    return r / a, g / a, b / a, a


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.p = [[None] * w for _ in range(h)]

    def copy(self):
        c = Canvas(self.w, self.h)
        c.p = [row[:] for row in self.p]
        return c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.p[y][x]
        return None

    def set(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[y][x] = c

    def blend(self, x, y, c):
        """Source-over blend of c onto the pixel."""
        x, y = int(x), int(y)
        if not (0 <= x < self.w and 0 <= y < self.h) or c is None or c[3] == 0:
            return
        d = self.p[y][x]
        if d is None or c[3] == 255:
            if d is None:
                self.p[y][x] = c
            else:
                self.p[y][x] = c
            return
        sa = c[3] / 255.0
        da = d[3] / 255.0
        oa = sa + da * (1 - sa)
        if oa <= 0:
            self.p[y][x] = None
            return
        rgb = [(c[i] * sa + d[i] * da * (1 - sa)) / oa for i in range(3)]
        self.p[y][x] = (int(round(rgb[0])), int(round(rgb[1])), int(round(rgb[2])), int(round(oa * 255)))

    def rect(self, x0, y0, x1, y1, c):
        """Fills x0..x1, y0..y1 inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x, y1, c)

    def line(self, x0, y0, x1, y1, c):
        x0, y0, x1, y1 = int(x0), int(y0), int(x1), int(y1)
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def grid(self, rows, pal, ox=0, oy=0):
        """Draws an ASCII grid: '.' and ' ' are skipped, other characters looked up in pal."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in '. ':
                    continue
                self.set(ox + i, oy + j, pal[ch])
        return self

    def blit(self, other, ox=0, oy=0):
        for y in range(other.h):
            for x in range(other.w):
                c = other.p[y][x]
                if c is not None:
                    self.blend(ox + x, oy + y, c)
        return self

    def shifted(self, dx, dy):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                if self.p[y][x] is not None:
                    c.set(x + dx, y + dy, self.p[y][x])
        return c

    def flipped(self):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            c.p[y] = self.p[y][::-1]
        return c

    def map(self, fn):
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                if self.p[y][x] is not None:
                    c.p[y][x] = fn(x, y, self.p[y][x])
        return c

    def outline(self, col, diagonal=False, threshold=96):
        """Adds an outline of col around every pixel at least `threshold` opaque."""
        out = self.copy()
        nb = [(-1, 0), (1, 0), (0, -1), (0, 1)]
        if diagonal:
            nb += [(-1, -1), (1, -1), (-1, 1), (1, 1)]
        for y in range(self.h):
            for x in range(self.w):
                p = self.p[y][x]
                if p is not None and p[3] >= threshold:
                    continue
                for dx, dy in nb:
                    q = self.get(x + dx, y + dy)
                    if q is not None and q[3] >= threshold:
                        if p is None:
                            out.p[y][x] = col
                        else:
                            out.p[y][x] = None
                            out.blend(x, y, col)
                            out.blend(x, y, p)
                        break
        return out


class Hi:
    """A supersampled canvas for smooth shapes: draw with coverage, then resolve() to a Canvas."""

    def __init__(self, w, h, ss=4):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        self.p = [[None] * self.W for _ in range(self.H)]

    def _set(self, X, Y, c):
        if 0 <= X < self.W and 0 <= Y < self.H:
            if c[3] == 255 or self.p[Y][X] is None:
                if c[3] == 255:
                    self.p[Y][X] = c
                else:
                    self.p[Y][X] = c
            else:
                d = self.p[Y][X]
                sa = c[3] / 255.0
                da = d[3] / 255.0
                oa = sa + da * (1 - sa)
                rgb = [(c[i] * sa + d[i] * da * (1 - sa)) / oa for i in range(3)]
                self.p[Y][X] = (int(rgb[0]), int(rgb[1]), int(rgb[2]), int(oa * 255))

    def fill(self, inside, color):
        """inside(x, y) in pixel units (floats) -> bool; color: a colour or fn(x, y) -> colour."""
        s = self.ss
        for Y in range(self.H):
            y = (Y + 0.5) / s
            for X in range(self.W):
                x = (X + 0.5) / s
                if inside(x, y):
                    self._set(X, Y, color(x, y) if callable(color) else color)

    def capsule(self, x0, y0, x1, y1, r, color):
        dx, dy = x1 - x0, y1 - y0
        L2 = dx * dx + dy * dy
        minx, maxx = min(x0, x1) - r - 1, max(x0, x1) + r + 1
        miny, maxy = min(y0, y1) - r - 1, max(y0, y1) + r + 1
        s = self.ss
        for Y in range(max(0, int(miny * s)), min(self.H, int(maxy * s) + 1)):
            y = (Y + 0.5) / s
            for X in range(max(0, int(minx * s)), min(self.W, int(maxx * s) + 1)):
                x = (X + 0.5) / s
                t = 0 if L2 == 0 else max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / L2))
                px, py = x0 + t * dx, y0 + t * dy
                if (x - px) ** 2 + (y - py) ** 2 <= r * r:
                    self._set(X, Y, color(x, y) if callable(color) else color)

    def ellipse(self, cx, cy, rx, ry, color):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, color)

    def rrect(self, x0, y0, x1, y1, r, color):
        """Rounded rectangle covering x0..x1, y0..y1 (pixel edges, floats)."""
        def inside(x, y):
            if x < x0 or x > x1 or y < y0 or y > y1:
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.fill(inside, color)

    def poly(self, pts, color):
        def inside(x, y):
            c = False
            n = len(pts)
            j = n - 1
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self.fill(inside, color)

    def resolve(self, min_alpha=24):
        """Averages each ss x ss block (premultiplied) into one pixel."""
        s = self.ss
        out = Canvas(self.w, self.h)
        n = s * s
        for y in range(self.h):
            for x in range(self.w):
                m = premultiplied_mean(self.p[Y][X] for Y in range(y * s, y * s + s) for X in range(x * s, x * s + s))
                if m is None or m[3] * 255 / n < min_alpha:
                    continue
                out.p[y][x] = (int(round(m[0])), int(round(m[1])), int(round(m[2])), int(round(m[3] / n * 255)))
        return out


# ---- writing sprite files ------------------------------------------------------------------------

PALETTE_CHARS = ('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'
                 '!$%&*+,-/:;<=>?@^_`|~()[]{}\'"\\')


def _quantize(colors, limit):
    """Maps the colours onto at most `limit` representatives (weighted k-means); identity when they fit."""
    counts = {}
    for c in colors:
        counts[c] = counts.get(c, 0) + 1
    uniq = list(counts)
    if len(uniq) <= limit:
        return {c: c for c in uniq}

    def dist(a, b):
        return (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 + (a[2] - b[2]) ** 2 + 2 * (a[3] - b[3]) ** 2
    # Start from colours spread over the set: the most frequent first, then the farthest each time.
    centres = [max(uniq, key=lambda c: counts[c])]
    near = {c: dist(c, centres[0]) for c in uniq}
    while len(centres) < limit:
        far = max(uniq, key=lambda c: near[c] * (1 + counts[c]) ** 0.5)
        centres.append(far)
        for c in uniq:
            d = dist(c, far)
            if d < near[c]:
                near[c] = d
    centres = [tuple(float(v) for v in c) for c in centres]
    assign = {}
    for _ in range(12):
        sums = [[0.0, 0.0, 0.0, 0.0, 0] for _ in centres]
        for c in uniq:
            k = min(range(len(centres)), key=lambda i: dist(c, centres[i]))
            assign[c] = k
            w = counts[c]
            s_ = sums[k]
            for i in range(4):
                s_[i] += c[i] * w
            s_[4] += w
        centres = [tuple(s_[i] / s_[4] for i in range(4)) if s_[4] else centres[k] for k, s_ in enumerate(sums)]
    reps = [tuple(int(round(v)) for v in c) for c in centres]
    return {c: reps[assign[c]] for c in uniq}


class Sheet:
    """`fixed`: per frame, a canvas of pixels drawn over the frame that keep their colour when the
    game tints the sprite (written as "fixed" palette entries), or None."""

    def __init__(self, name, frames, ppu=None, pivot=(0.5, 0.5), comment=None, fixed=None):
        self.name = name
        self.frames = frames
        self.fixed = fixed
        self.ppu = ppu if ppu is not None else frames[0].w
        self.pivot = pivot
        self.comment = comment


def _pixel(sh, k, x, y):
    """(colour, fixed) of a frame's pixel; (None, False) when it is clear."""
    if sh.fixed and sh.fixed[k] is not None:
        c = sh.fixed[k].p[y][x]
        if c is not None and c[3] > 0:
            return c, True
    c = sh.frames[k].p[y][x]
    return (c, False) if c is not None and c[3] > 0 else (None, False)


def write_sprite_file(path, header, sheets):
    colors, fixed_colors = [], []
    for sh in sheets:
        for k, f in enumerate(sh.frames):
            for y in range(f.h):
                for x in range(f.w):
                    c, fixed = _pixel(sh, k, x, y)
                    if c is not None:
                        (fixed_colors if fixed else colors).append(c)
    fixed_limit = min(len(set(fixed_colors)), 16)
    mapping = _quantize(colors, len(PALETTE_CHARS) - fixed_limit)
    fixed_mapping = _quantize(fixed_colors, fixed_limit) if fixed_colors else {}
    key = lambda c: (c[3], sum(c[:3]))
    uniq = sorted(set(mapping.values()), key=key)
    fixed_uniq = sorted(set(fixed_mapping.values()), key=key)
    chars = {c: PALETTE_CHARS[i] for i, c in enumerate(uniq)}
    fixed_chars = {c: PALETTE_CHARS[len(uniq) + i] for i, c in enumerate(fixed_uniq)}
    out = []
    for line in header.strip('\n').split('\n'):
        out.append('# ' + line if line else '#')
    for table, suffix in ((chars, ''), (fixed_chars, ' fixed')):
        for c, ch in table.items():
            if c[3] == 255:
                out.append('colour %s #%02x%02x%02x%s' % (ch, c[0], c[1], c[2], suffix))
            else:
                out.append('colour %s #%02x%02x%02x%02x%s' % (ch, c[0], c[1], c[2], c[3], suffix))
    for sh in sheets:
        out.append('')
        if sh.comment:
            out.append('# ' + sh.comment)
        f0 = sh.frames[0]
        out.append('sheet ' + sh.name)
        out.append('size %d %d' % (f0.w, f0.h))
        out.append('ppu %d' % sh.ppu)
        out.append('pivot %g %g' % sh.pivot)
        out.append('pixels')
        for y in range(f0.h):
            parts = []
            for k, f in enumerate(sh.frames):
                assert f.w == f0.w and f.h == f0.h, sh.name
                s = ''
                for x in range(f.w):
                    c, fixed = _pixel(sh, k, x, y)
                    if c is None:
                        s += '.'
                    else:
                        s += fixed_chars[fixed_mapping[c]] if fixed else chars[mapping[c]]
                parts.append(s)
            out.append('  '.join(parts))
        out.append('end')
    with open(path, 'w') as fh:
        fh.write('\n'.join(out) + '\n')
