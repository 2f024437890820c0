"""chars_pose.py -- the bodies both skins draw their runner and robot with: poses, a fast shape
canvas, and the two-tone edge that keeps a figure readable on every background.

Poses are joints in a 24 x 24 frame (x right, y down, the figure facing right); a skin draws them at
its own size, so the chunky skin and the smooth skin move alike. The chunky skin samples one point
per pixel with flat colours (crisp pixel art); the smooth skin supersamples with soft shading.

Every figure gets a dark contour and, outside it, a light rim: the contour separates the figure from
bright tiles, the rim from the dark back wall of every colour scheme.
"""
import math

from px import Canvas, premultiplied_mean, shade

UNITS = 24.0


def P(x, y):
    return (float(x), float(y))


def polar(origin, length, angle_deg):
    """A point `length` from origin; angle 0 = straight down, positive toward the front (right)."""
    a = math.radians(angle_deg)
    return (origin[0] + length * math.sin(a), origin[1] + length * math.cos(a))


class Pose:
    def __init__(self, **kw):
        self.__dict__.update(kw)


def side_pose(pelvis, lean=0.0, thighF=0.0, kneeF=0.0, thighB=0.0, kneeB=0.0, armF=0.0, elbowF=0.0,
              armB=0.0, elbowB=0.0, head_tilt=0.0, L=None):
    """A side view from angles (degrees, 0 = hanging straight down, positive = toward the front)."""
    L = L or {}
    torso, neck = L.get('torso', 5.0), L.get('neck', 4.2)
    upper, fore = L.get('upper', 3.0), L.get('fore', 2.8)
    thigh, shin = L.get('thigh', 3.4), L.get('shin', 3.2)
    pel = P(*pelvis)
    nk = polar(pel, torso, 180 - lean)
    hd = polar(nk, neck, 180 - lean - head_tilt)
    sh = polar(pel, torso * 0.8, 180 - lean)
    eF = polar(sh, upper, armF)
    hF = polar(eF, fore, armF + elbowF)
    eB = polar(sh, upper, armB)
    hB = polar(eB, fore, armB + elbowB)
    kF = polar(pel, thigh, thighF)
    fF = polar(kF, shin, thighF - kneeF)
    kB = polar(pel, thigh, thighB)
    fB = polar(kB, shin, thighB - kneeB)
    return Pose(view='side', pelvis=pel, neck=nk, head=hd, shF=sh, shB=sh, elbowF=eF, handF=hF,
                elbowB=eB, handB=hB, hipF=pel, hipB=pel, kneeF=kF, footF=fF, kneeB=kB, footB=fB)


def front_pose(pelvis, view='front', armL=(20, 10), armR=(20, 10), legL=(8, 0), legR=(8, 0), lift=(0, 0), L=None):
    """A front or back view: arms and legs as (angle out from the body, elbow/knee bend)."""
    L = L or {}
    torso, neck = L.get('torso', 5.0), L.get('neck', 4.2)
    upper, fore = L.get('upper', 3.0), L.get('fore', 2.8)
    thigh, shin = L.get('thigh', 3.4), L.get('shin', 3.2)
    sw, hw = L.get('shoulders', 3.4), L.get('hips', 1.8)
    pel = P(*pelvis)
    nk = (pel[0], pel[1] - torso)
    hd = (pel[0], nk[1] - neck)
    shL, shR = (pel[0] - sw, pel[1] - torso * 0.8), (pel[0] + sw, pel[1] - torso * 0.8)
    eL = polar(shL, upper, -armL[0])
    hL = polar(eL, fore, -armL[0] - armL[1])
    eR = polar(shR, upper, armR[0])
    hR = polar(eR, fore, armR[0] + armR[1])
    hipL, hipR = (pel[0] - hw, pel[1]), (pel[0] + hw, pel[1])
    kL = polar((hipL[0], hipL[1] - lift[0]), thigh, -legL[0])
    fL = polar(kL, shin - lift[0] * 0.3, -legL[0] + legL[1])
    kR = polar((hipR[0], hipR[1] - lift[1]), thigh, legR[0])
    fR = polar(kR, shin - lift[1] * 0.3, legR[0] - legR[1])
    # "F" is the limb drawn in front: in a front view the right-hand one.
    return Pose(view=view, pelvis=pel, neck=nk, head=hd, shF=shR, shB=shL, elbowF=eR, handF=hR,
                elbowB=eL, handB=hL, hipF=hipR, hipB=hipL, kneeF=kR, footF=fR, kneeB=kL, footB=fL)


# ---- the shape canvas ----------------------------------------------------------------------------

class Shapes:
    """Shapes in frame units (24 a side) drawn onto an n x n pixel canvas with ss x ss samples a pixel.

    With `flat`, shading functions are ignored in favour of the colour's band (top, middle or
    bottom third of the shape) so the chunky skin keeps a few flat tones.
    """

    def __init__(self, n, ss, flat=False):
        self.n, self.ss, self.flat = n, ss, flat
        self.k = n / UNITS
        self.W = n * ss
        self.p = [[None] * self.W for _ in range(self.W)]

    def _span(self, lo, hi):
        s = self.k * self.ss
        return max(0, int(math.floor(lo * s))), min(self.W, int(math.ceil(hi * s)) + 1)

    def fill(self, inside, color, box):
        """inside(x, y) in frame units; box = (x0, y0, x1, y1) that holds the shape."""
        s = self.k * self.ss
        X0, X1 = self._span(box[0], box[2])
        Y0, Y1 = self._span(box[1], box[3])
        fn = callable(color)
        for Y in range(Y0, Y1):
            y = (Y + 0.5) / s
            row = self.p[Y]
            for X in range(X0, X1):
                x = (X + 0.5) / s
                if inside(x, y):
                    row[X] = color(x, y) if fn else color

    def ellipse(self, cx, cy, rx, ry, color):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, color,
                  (cx - rx, cy - ry, cx + rx, cy + ry))

    def capsule(self, a, b, r, color):
        (x0, y0), (x1, y1) = a, b
        dx, dy = x1 - x0, y1 - y0
        L2 = dx * dx + dy * dy

        def inside(x, y):
            t = 0 if L2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / L2))
            return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= r * r
        self.fill(inside, color, (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r))

    def rrect(self, x0, y0, x1, y1, r, color):
        def inside(x, y):
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.fill(inside, color, (x0, y0, x1, y1))

    def poly(self, pts, color):
        def inside(x, y):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.fill(inside, color, (min(xs), min(ys), max(xs), max(ys)))

    def lit(self, base, y0, y1, top=1.18, bottom=0.76):
        """A colour lit from above over y0..y1; three flat bands on a flat canvas."""
        def f(x, y):
            t = max(0.0, min(1.0, (y - y0) / max(1e-3, y1 - y0)))
            if self.flat:
                t = 0.0 if t < 0.3 else (0.5 if t < 0.72 else 1.0)
            return shade(base, top + (bottom - top) * t)
        return f

    def resolve(self):
        """The pixels, each the premultiplied mean of its samples."""
        s = self.ss
        out = Canvas(self.n, self.n)
        n2 = s * s
        for y in range(self.n):
            for x in range(self.n):
                m = premultiplied_mean(self.p[Y][X] for Y in range(y * s, y * s + s) for X in range(x * s, x * s + s))
                if m is None:
                    continue
                out.p[y][x] = (int(round(m[0])), int(round(m[1])), int(round(m[2])), int(round(m[3] / n2 * 255)))
        return out


# ---- the two-tone edge ---------------------------------------------------------------------------

def _grow(alpha, n, radius):
    """Coverage of the shape grown by `radius` pixels (soft by half a pixel at its edge)."""
    reach = int(math.ceil(radius + 0.5))
    offs = []
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            w = max(0.0, min(1.0, radius + 0.5 - math.hypot(dx, dy)))
            if w > 0:
                offs.append((dx, dy, w))
    out = [[0.0] * n for _ in range(n)]
    for y in range(n):
        for x in range(n):
            a = alpha[y][x]
            if a <= 0:
                continue
            for dx, dy, w in offs:
                X, Y = x + dx, y + dy
                if 0 <= X < n and 0 <= Y < n:
                    v = a * w
                    if v > out[Y][X]:
                        out[Y][X] = v
    return out


def _over(top, bottom):
    """Source-over of two (r, g, b, a) colours, either may be None."""
    if top is None or top[3] == 0:
        return bottom
    if bottom is None or bottom[3] == 0 or top[3] == 255:
        return top
    sa, da = top[3] / 255.0, bottom[3] / 255.0
    oa = sa + da * (1 - sa)
    rgb = [(top[i] * sa + bottom[i] * da * (1 - sa)) / oa for i in range(3)]
    return (int(round(rgb[0])), int(round(rgb[1])), int(round(rgb[2])), int(round(oa * 255)))


def edged(body, contour, rim, contour_px, rim_px, crisp):
    """(body layer, edge layer): the figure and its contour plus rim around it, each a Canvas.

    The edge layer holds the pixels that are mostly contour or rim, the body layer the rest, so a
    tinted sprite can keep its edge untinted. In crisp art the rings are whole pixels (4-neighbour).
    """
    n = body.w
    if crisp:
        solid = body.map(lambda x, y, p: p if p[3] >= 128 else None)
        inner = solid.outline(contour)
        both = inner.outline(rim)
        edge = Canvas(n, n)
        for y in range(n):
            for x in range(n):
                if solid.p[y][x] is None and both.p[y][x] is not None:
                    edge.p[y][x] = both.p[y][x]
        return solid, edge
    # Half-covered pixels count as inside: the rim then stays whole around soft or see-through parts.
    alpha = [[(min(1.0, body.p[y][x][3] / 127.5) if body.p[y][x] else 0.0) for x in range(n)] for y in range(n)]
    a_in = _grow(alpha, n, contour_px)
    a_out = _grow(alpha, n, contour_px + rim_px)
    front, edge = Canvas(n, n), Canvas(n, n)
    for y in range(n):
        for x in range(n):
            ring = None
            if a_out[y][x] > 0.02:
                ring = (rim[0], rim[1], rim[2], int(round(rim[3] * a_out[y][x])))
            if a_in[y][x] > 0.02:
                ring = _over((contour[0], contour[1], contour[2], int(round(contour[3] * a_in[y][x]))), ring)
            p = body.p[y][x]
            if p is not None and p[3] >= 128:
                front.p[y][x] = _over(p, ring)
            elif ring is not None:
                edge.p[y][x] = _over(p, ring)
    return front, edge


def merged(front, edge):
    out = front.copy()
    for y in range(front.h):
        for x in range(front.w):
            if edge.p[y][x] is not None:
                out.p[y][x] = edge.p[y][x]
    return out


def faded(frame, keep, lift=0):
    """The frame at `keep` of its opacity, moved up `lift` pixels (a body fading away)."""
    out = Canvas(frame.w, frame.h)
    for y in range(frame.h):
        for x in range(frame.w):
            p = frame.p[y][x]
            if p is not None and 0 <= y - lift < frame.h:
                a = int(round(p[3] * keep))
                if a > 0:
                    out.p[y - lift][x] = (p[0], p[1], p[2], a)
    return out
