"""skin2_chars.py -- the smooth skin's runner and robot, 24 x 24 pixels, facing right.

Bodies are posed as a few joints (head, neck, pelvis, elbows, hands, knees, feet) and drawn as
supersampled capsules with soft shading and a thin dark rim. The runner is a courier in a teal suit
with a glowing visor and an orange scarf; the robot a round-headed drone with one big lens, in
light greys for the robot tint.
"""
import math
import random

from px import Canvas, Hi, Sheet, hexc, mix, shade, with_alpha

N = 24
RIM = hexc('101820')


def P(x, y):
    return (float(x), float(y))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def polar(origin, length, angle_deg):
    """A point `length` from origin; angle 0 = straight down, positive toward the front (right)."""
    a = math.radians(angle_deg)
    return (origin[0] + length * math.sin(a), origin[1] + length * math.cos(a))


class Pose:
    """Joint positions in pixels (x right, y down)."""

    def __init__(self, **kw):
        self.__dict__.update(kw)


def side_pose(pelvis, lean=0.0, thighF=0.0, kneeF=0.0, thighB=0.0, kneeB=0.0, armF=0.0, elbowF=0.0,
              armB=0.0, elbowB=0.0, head_tilt=0.0, L=None):
    """A side view from angles (degrees, 0 = hanging straight down, positive = toward the front)."""
    L = L or {}
    torso = L.get('torso', 6.0)
    neck = L.get('neck', 3.4)
    upper, fore = L.get('upper', 3.6), L.get('fore', 3.4)
    thigh, shin = L.get('thigh', 4.4), L.get('shin', 4.4)
    pel = P(*pelvis)
    nk = polar(pel, torso, 180 - lean)  # up and forward by lean
    hd = polar(nk, neck, 180 - lean - head_tilt)
    sh = polar(pel, torso * 0.85, 180 - lean)
    eF = polar(sh, upper, armF)
    hF = polar(eF, fore, armF + elbowF)
    eB = polar(sh, upper, armB)
    hB = polar(eB, fore, armB + elbowB)
    kF = polar(pel, thigh, thighF)
    fF = polar(kF, shin, thighF - kneeF)
    kB = polar(pel, thigh, thighB)
    fB = polar(kB, shin, thighB - kneeB)
    return Pose(view='side', pelvis=pel, neck=nk, head=hd, shoulder=sh, shF=sh, shB=sh, elbowF=eF, handF=hF,
                elbowB=eB, handB=hB, hipF=pel, hipB=pel, kneeF=kF, footF=fF, kneeB=kB, footB=fB, lean=lean)


def front_pose(pelvis, view='front', armL=(20, 10), armR=(20, 10), legL=(8, 0), legR=(8, 0), lift=(0, 0), L=None):
    """A front or back view: arms and legs given as (angle out from the body, elbow/knee bend)."""
    L = L or {}
    torso, neck = L.get('torso', 6.0), L.get('neck', 3.4)
    upper, fore = L.get('upper', 3.6), L.get('fore', 3.4)
    thigh, shin = L.get('thigh', 4.4), L.get('shin', 4.4)
    sw, hw = L.get('shoulders', 2.6), L.get('hips', 1.4)
    pel = P(*pelvis)
    nk = (pel[0], pel[1] - torso)
    hd = (pel[0], nk[1] - neck)
    shL, shR = (pel[0] - sw, pel[1] - torso * 0.82), (pel[0] + sw, pel[1] - torso * 0.82)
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
    return Pose(view=view, pelvis=pel, neck=nk, head=hd, shoulder=nk, shF=shR, shB=shL, elbowF=eR, handF=hR,
                elbowB=eL, handB=hL, hipF=hipR, hipB=hipL, kneeF=kR, footF=fR, kneeB=kL, footB=fL, lean=0)


def lit(base, k_top=1.15, k_bottom=0.78, y0=0, y1=24):
    """A colour function lit from above: lighter at y0, darker at y1."""
    def f(x, y):
        t = max(0.0, min(1.0, (y - y0) / max(1e-3, (y1 - y0))))
        return shade(base, k_top + (k_bottom - k_top) * t)
    return f


# ---- the runner ------------------------------------------------------------------------------

SUIT = hexc('2aa8a0')
SUIT_D = hexc('1a6c70')
PANTS = hexc('24406a')
PANTS_D = hexc('182c4a')
SKIN = hexc('f0c09c')
SCARF = hexc('ff8a2a')
VISOR = hexc('a8f4ff')
SHOE = hexc('f4f4f4')
HELM = hexc('eef6f8')


# Limbs a little heavier than their joints suggest, so a body reads at 24 px a cell.
THICK = 1.3


def thick(hi):
    plain = hi.capsule
    hi.capsule = lambda x0, y0, x1, y1, r, c: plain(x0, y0, x1, y1, r * THICK, c)
    return hi


def draw_runner(p, scarf_phase=0.0, extra=None, eyes=True):
    hi = thick(Hi(N, N))
    back = p.view == 'back'
    # Scarf: streams behind the neck (to the left), waving with the phase.
    if p.view == 'side':
        x, y = p.neck[0] - 0.5, p.neck[1] + 0.5
        pts = []
        for k in range(6):
            x2 = x - 1.3 * k
            y2 = y + 0.25 * k + 0.8 * math.sin(scarf_phase + k * 0.9) * (k / 5.0)
            pts.append((x2, y2))
        for a, b in zip(pts, pts[1:]):
            hi.capsule(a[0], a[1], b[0], b[1], 0.95, SCARF)
    # Back limbs first, darker.
    hi.capsule(*p.hipB, *p.kneeB, 1.75, PANTS_D)
    hi.capsule(*p.kneeB, *p.footB, 1.55, PANTS_D)
    hi.capsule(p.footB[0] - 0.2, p.footB[1], p.footB[0] + (1.4 if p.view == 'side' else 0), p.footB[1] + 0.2, 1.1,
               shade(SHOE, 0.75))
    hi.capsule(*p.shB, *p.elbowB, 1.4, SUIT_D)
    hi.capsule(*p.elbowB, *p.handB, 1.25, SUIT_D)
    hi.ellipse(p.handB[0], p.handB[1], 1.1, 1.1, shade(SKIN, 0.8))
    # Torso.
    hi.capsule(p.neck[0], p.neck[1] + 1.0, p.pelvis[0], p.pelvis[1] - 0.4, 2.75,
               lit(SUIT, 1.2, 0.85, p.neck[1], p.pelvis[1]))
    hi.capsule(p.pelvis[0] - 0.2, p.pelvis[1] - 0.6, p.pelvis[0] + 0.2, p.pelvis[1] + 0.3, 2.3, PANTS)
    # Front leg.
    hi.capsule(*p.hipF, *p.kneeF, 1.8, lit(PANTS, 1.25, 0.9, p.hipF[1], p.footF[1]))
    hi.capsule(*p.kneeF, *p.footF, 1.6, lit(PANTS, 1.15, 0.9, p.kneeF[1], p.footF[1]))
    hi.capsule(p.footF[0] - 0.2, p.footF[1], p.footF[0] + (1.5 if p.view == 'side' else 0), p.footF[1] + 0.2, 1.15,
               SHOE)
    # Scarf knot at the neck.
    hi.ellipse(p.neck[0], p.neck[1] + 0.6, 2.0, 1.2, SCARF)
    # Head: a white helmet, the visor toward the front.
    hx, hy = p.head
    hi.ellipse(hx, hy, 4.2, 4.0, lit(HELM, 1.05, 0.82, hy - 3, hy + 3))
    if p.view == 'side':
        hi.fill(lambda x, y: ((x - hx) / 4.2) ** 2 + ((y - hy) / 4.0) ** 2 <= 1 and x > hx - 0.2 and
                hy - 1.2 < y < hy + 1.0, VISOR)
        hi.ellipse(hx + 2.3, hy - 0.6, 0.8, 0.4, hexc('ffffff'))
        hi.ellipse(hx - 0.6, hy + 2.4, 1.6, 0.9, SKIN)
    elif p.view == 'front':
        hi.fill(lambda x, y: ((x - hx) / 4.2) ** 2 + ((y - hy) / 4.0) ** 2 <= 1 and hy - 1.2 < y < hy + 1.0, VISOR)
        if eyes:
            hi.ellipse(hx - 1.2, hy - 0.1, 0.45, 0.5, hexc('204050'))
            hi.ellipse(hx + 1.2, hy - 0.1, 0.45, 0.5, hexc('204050'))
        hi.ellipse(hx, hy + 2.3, 1.8, 0.9, SKIN)
    else:
        hi.fill(lambda x, y: abs(x - hx) < 0.7 and y < hy + 1, hexc('2aa8a0'))
    # Front arm over everything.
    hi.capsule(*p.shF, *p.elbowF, 1.45, lit(SUIT, 1.25, 0.95, p.shF[1] - 2, p.handF[1] + 2))
    hi.capsule(*p.elbowF, *p.handF, 1.3, lit(SUIT, 1.2, 0.95, p.shF[1] - 2, p.handF[1] + 2))
    hi.ellipse(p.handF[0], p.handF[1], 1.3, 1.3, SKIN)
    if extra:
        extra(hi)
    c = hi.resolve(min_alpha=40)
    return c.outline(with_alpha(RIM, 230))


STAND_Y = 13.6  # pelvis height standing, so the soles touch the bottom row


def runner_frames():
    F = {}
    F['stand'] = [draw_runner(side_pose((12, STAND_Y), lean=2, thighF=6, kneeF=0, thighB=-6, kneeB=0,
                                        armF=8, elbowF=8, armB=-8, elbowB=6), 0.3),
                  draw_runner(side_pose((12, STAND_Y + 0.4), lean=1, thighF=6, kneeF=3, thighB=-6, kneeB=3,
                                        armF=10, elbowF=14, armB=-10, elbowB=10), 1.2)]
    F['start'] = [draw_runner(front_pose((12, STAND_Y), armL=(18, 6), armR=(25, 8), legL=(8, 0), legR=(8, 0))),
                  draw_runner(front_pose((12, STAND_Y), armL=(18, 6), armR=(150, -30), legL=(8, 0), legR=(8, 0)))]
    run = []
    for k in range(6):
        t = k / 6.0 * 2 * math.pi
        s = math.sin(t)
        c = math.cos(t)
        bob = -0.7 * abs(math.cos(t))
        run.append(draw_runner(side_pose((12, STAND_Y + 0.6 + bob), lean=14,
                                         thighF=38 * s, kneeF=35 + 35 * max(0, -c),
                                         thighB=-38 * s, kneeB=35 + 35 * max(0, c),
                                         armF=-45 * s, elbowF=70, armB=45 * s, elbowB=70), k * 1.05))
    F['run'] = run
    climb = []
    for k in range(4):
        up = (k % 2 == 0)
        rise = [0, 0.8, 0, 0.8][k]
        climb.append(draw_runner(front_pose((12, STAND_Y - 0.5 + rise), view='back',
                                            armL=(160, 10) if up else (120, 40),
                                            armR=(120, 40) if up else (160, 10),
                                            legL=(10, 30) if up else (8, 0), legR=(8, 0) if up else (10, 30),
                                            lift=(2.2, 0) if up else (0, 2.2))))
    F['climb'] = climb
    F['ladder'] = [draw_runner(front_pose((12, STAND_Y - 0.5), view='back', armL=(140, 25), armR=(140, 25),
                                          legL=(8, 0), legR=(8, 0)))]
    # On the bar we see his back: both hands up on it, in a V beside the head.
    hang_y = 15.4

    def hang(armL, armR, legL, legR, lift=(0, 0)):
        return draw_runner(front_pose((12, hang_y), view='back', armL=armL, armR=armR, legL=legL, legR=legR,
                                      lift=lift, L=dict(upper=4.1, fore=3.9)))
    F['hang'] = [hang((148, 0), (148, 0), (6, 10), (6, 10)), hang((148, 0), (148, 0), (4, 16), (8, 6))]
    F['chain'] = [hang((150, 0), (118, 30), (14, 20), (2, 0), lift=(1.5, 0)),
                  hang((140, 8), (140, 8), (6, 8), (6, 8)),
                  hang((118, 30), (150, 0), (2, 0), (14, 20), lift=(0, 1.5)),
                  hang((140, 8), (140, 8), (6, 8), (6, 8))]
    F['fall'] = [draw_runner(side_pose((12, STAND_Y - 0.5), lean=-4, thighF=30, kneeF=50, thighB=-20, kneeB=30,
                                       armF=150, elbowF=-20, armB=-150, elbowB=20), 0.0),
                 draw_runner(side_pose((12, STAND_Y - 0.5), lean=-4, thighF=20, kneeF=30, thighB=-30, kneeB=50,
                                       armF=140, elbowF=20, armB=-140, elbowB=-20), 2.0)]

    def orb(r, sparks):
        def f(hi):
            hi.ellipse(20.2, 12.3, r + 1.4, r + 1.4, hexc('40e8ff60'))
            hi.ellipse(20.2, 12.3, r, r, hexc('9af4ff'))
            hi.ellipse(20.2, 12.3, r * 0.55, r * 0.55, hexc('ffffff'))
            for (sx, sy) in sparks:
                hi.ellipse(sx, sy, 0.5, 0.5, hexc('e8ffff'))
        return f
    crouch = dict(lean=20, thighF=70, kneeF=95, thighB=-5, kneeB=80, armF=80, elbowF=5, armB=70, elbowB=15)
    F['bigfire'] = [draw_runner(side_pose((11, STAND_Y + 2.4), **crouch), 0.5, orb(1.2, [(22, 9)])),
                    draw_runner(side_pose((11, STAND_Y + 2.4), **crouch), 1.0, orb(1.8, [(18.5, 8.5), (23, 15)])),
                    draw_runner(side_pose((11, STAND_Y + 2.4), **crouch), 1.5, orb(2.3, [(21, 7.5), (17.5, 16)]))]
    F['pit'] = [draw_runner(front_pose((12, STAND_Y), armL=(18, 6), armR=(150, 60), legL=(8, 0), legR=(8, 0))),
                draw_runner(front_pose((12, STAND_Y), armL=(18, 6), armR=(160, 40), legL=(8, 0), legR=(8, 0)))]
    F['win'] = [draw_runner(front_pose((12, STAND_Y), armL=(140, 10), armR=(140, 10), legL=(10, 0), legR=(10, 0))),
                draw_runner(front_pose((12, STAND_Y - 2.5), armL=(165, 0), armR=(165, 0), legL=(18, 20),
                                       legR=(18, 20))),
                draw_runner(front_pose((12, STAND_Y - 3.2), armL=(170, 0), armR=(170, 0), legL=(22, 35),
                                       legR=(22, 35))),
                draw_runner(front_pose((12, STAND_Y - 1.0), armL=(150, 10), armR=(150, 10), legL=(14, 10),
                                       legR=(14, 10)))]
    death = []
    seq = [
        (side_pose((12, STAND_Y), lean=-14, thighF=10, kneeF=5, thighB=-10, kneeB=5, armF=120, elbowF=-20, armB=-120,
                   elbowB=20, head_tilt=-10), 0),
        (side_pose((12, STAND_Y + 1.5), lean=-6, thighF=40, kneeF=70, thighB=-8, kneeB=40, armF=60, elbowF=30,
                   armB=-40, elbowB=20, head_tilt=10), 0),
        (side_pose((12, STAND_Y + 4.0), lean=10, thighF=80, kneeF=120, thighB=20, kneeB=110, armF=30, elbowF=20,
                   armB=-10, elbowB=10, head_tilt=25), 0),
        (side_pose((11, STAND_Y + 6.6), lean=60, thighF=90, kneeF=60, thighB=70, kneeB=60, armF=20, elbowF=30,
                   armB=0, elbowB=20, head_tilt=25), 0),
    ]
    for pose, _ in seq:
        death.append(draw_runner(pose, 0.0))
    lying = draw_runner(side_pose((10, STAND_Y + 8.2), lean=85, thighF=100, kneeF=10, thighB=92, kneeB=20, armF=95,
                                  elbowF=10, armB=80, elbowB=0, head_tilt=0), 0.0)
    death.append(lying)
    rnd = random.Random(5)
    for k, keep in enumerate((0.65, 0.35, 0.12)):
        f = Canvas(N, N)
        for y in range(N):
            for x in range(N):
                p = lying.get(x, y)
                if p is not None and rnd.random() < keep:
                    f.set(x, y - (k + 1) * 1 - int(rnd.random() * 2 * (k + 1)),
                          with_alpha(mix(p, hexc('c8ffff'), 0.3 + 0.2 * k), int(p[3] * (0.9 - 0.2 * k))))
        death.append(f)
    F['death'] = death
    return F


# ---- the robot ----------------------------------------------------------------------------------

R_BODY = hexc('e4e8ec')
R_BODY_D = hexc('7c8690')
R_JOINT = hexc('4a525c')
R_LIMB = hexc('b4bcc4')
R_LENS = hexc('16181e')
R_EYE = hexc('ffffff')


def draw_robot(p, look=1.0, extra=None, eye=True, sparks=()):
    """`look`: where the lens points, -1 (back) .. 1 (front); front views centre it."""
    hi = thick(Hi(N, N))
    # Back limbs: thin jointed rods.
    hi.capsule(*p.hipB, *p.kneeB, 1.35, R_BODY_D)
    hi.capsule(*p.kneeB, *p.footB, 1.2, R_BODY_D)
    hi.ellipse(p.footB[0] + (0.7 if p.view == 'side' else 0), p.footB[1] + 0.2, 1.9, 1.1, shade(R_BODY_D, 0.85))
    hi.capsule(*p.shB, *p.elbowB, 1.15, R_BODY_D)
    hi.capsule(*p.elbowB, *p.handB, 1.1, R_BODY_D)
    hi.ellipse(p.handB[0], p.handB[1], 1.2, 1.2, shade(R_BODY_D, 0.9))
    # Body: an egg-shaped shell with a dark belt and a light in the chest.
    cx = (p.neck[0] + p.pelvis[0]) / 2
    cy = (p.neck[1] + p.pelvis[1]) / 2 + 0.6
    hi.ellipse(cx, cy, 5.0, 5.1, R_LENS)
    hi.ellipse(cx, cy, 4.3, 4.4, lit(R_BODY, 1.15, 0.72, cy - 4, cy + 4))
    hi.fill(lambda x, y: abs(y - (cy + 1.4)) < 0.55 and ((x - cx) / 4.3) ** 2 + ((y - cy) / 4.4) ** 2 <= 1, R_JOINT)
    hi.ellipse(cx + (0.8 if p.view == 'side' else 0), cy - 1.0, 0.8, 0.8, R_EYE)
    # Front leg.
    hi.capsule(*p.hipF, *p.kneeF, 1.4, R_LIMB)
    hi.capsule(*p.kneeF, *p.footF, 1.25, R_LIMB)
    hi.ellipse(p.kneeF[0], p.kneeF[1], 1.0, 1.0, R_JOINT)
    hi.ellipse(p.footF[0] + (0.7 if p.view == 'side' else 0), p.footF[1] + 0.2, 2.0, 1.15, R_BODY)
    # Head: a wide dome with a dark visor band and one big eye in it.
    hx, hy = p.head[0], p.head[1] + 0.4
    hi.capsule(p.neck[0], p.neck[1] + 0.5, hx, hy + 2.5, 0.9, R_JOINT)
    hi.ellipse(hx, hy, 5.8, 5.0, R_LENS)
    hi.ellipse(hx, hy, 5.0, 4.2, lit(R_BODY, 1.18, 0.78, hy - 3.6, hy + 3.6))
    # Antenna.
    hi.capsule(hx - 0.6, hy - 3.8, hx - 1.6, hy - 5.9, 0.35, R_JOINT)
    hi.ellipse(hx - 1.6, hy - 6.1, 0.9, 0.9, R_EYE)
    inside = lambda x, y: ((x - hx) / 5.0) ** 2 + ((y - hy) / 4.2) ** 2 <= 1
    if p.view == 'side':
        hi.fill(lambda x, y: inside(x, y) and hy - 2.0 < y < hy + 1.6 and x > hx - 2.6, R_LENS)
    elif p.view == 'front':
        hi.fill(lambda x, y: inside(x, y) and hy - 2.0 < y < hy + 1.6 and abs(x - hx) < 4.0, R_LENS)
    else:
        hi.fill(lambda x, y: inside(x, y) and abs(y - (hy + 0.8)) < 0.5, R_BODY_D)
    if p.view != 'back' and eye:
        lx = hx + (2.0 * look if p.view == 'side' else 1.6 * look)
        hi.ellipse(lx, hy - 0.15, 1.6, 1.5, R_EYE)
        hi.ellipse(lx + 0.35, hy - 0.15, 0.6, 0.6, hexc('c8ccd4'))
    # Front arm.
    hi.capsule(*p.shF, *p.elbowF, 1.2, R_LIMB)
    hi.capsule(*p.elbowF, *p.handF, 1.15, R_LIMB)
    hi.ellipse(p.elbowF[0], p.elbowF[1], 0.85, 0.85, R_JOINT)
    hi.ellipse(p.handF[0], p.handF[1], 1.3, 1.3, R_BODY)
    if extra:
        extra(hi)
    for (sx, sy) in sparks:
        hi.ellipse(sx, sy, 0.6, 0.6, hexc('ffffff'))
    c = hi.resolve(min_alpha=40)
    return c.outline(with_alpha(RIM, 230))


RL = dict(torso=5.4, neck=3.6, upper=3.2, fore=3.0, thigh=3.9, shin=3.9, shoulders=3.0, hips=1.6)
R_STAND = 14.8


def robot_frames():
    F = {}
    F['stand'] = [draw_robot(side_pose((12, R_STAND), thighF=5, thighB=-5, armF=10, elbowF=10, armB=-10, elbowB=10,
                                       L=RL)),
                  draw_robot(side_pose((12, R_STAND + 0.4), thighF=5, kneeF=4, thighB=-5, kneeB=4, armF=14,
                                       elbowF=16, armB=-14, elbowB=14, L=RL))]
    F['pause'] = [draw_robot(front_pose((12, R_STAND), armL=(16, 6), armR=(16, 6), L=RL), look=l)
                  for l in (-1.0, 0.0, 1.0)]
    run = []
    for k in range(6):
        t = k / 6.0 * 2 * math.pi
        s, c = math.sin(t), math.cos(t)
        run.append(draw_robot(side_pose((12, R_STAND + 0.4 - 0.6 * abs(c)), lean=8, thighF=34 * s,
                                        kneeF=30 + 30 * max(0, -c), thighB=-34 * s, kneeB=30 + 30 * max(0, c),
                                        armF=-40 * s, elbowF=40, armB=40 * s, elbowB=40, L=RL)))
    F['run'] = run
    climb = []
    for k in range(4):
        up = (k % 2 == 0)
        rise = [0, 0.8, 0, 0.8][k]
        climb.append(draw_robot(front_pose((12, R_STAND - 0.6 + rise), view='back',
                                           armL=(160, 10) if up else (125, 35), armR=(125, 35) if up else (160, 10),
                                           legL=(10, 30) if up else (8, 0), legR=(8, 0) if up else (10, 30),
                                           lift=(2.0, 0) if up else (0, 2.0), L=RL)))
    F['climb'] = climb
    F['ladder'] = [draw_robot(front_pose((12, R_STAND - 0.6), view='back', armL=(140, 25), armR=(140, 25), L=RL))]
    hy = 15.6
    RLH = dict(RL, upper=4.3, fore=4.1)

    def hang(armL, armR, legL, legR, lift=(0, 0)):
        return draw_robot(front_pose((12, hy), view='back', armL=armL, armR=armR, legL=legL, legR=legR, lift=lift,
                                     L=RLH))
    F['hang'] = [hang((145, 0), (145, 0), (6, 10), (6, 10)), hang((145, 0), (145, 0), (4, 16), (8, 6))]
    F['chain'] = [hang((148, 0), (116, 30), (14, 20), (2, 0), lift=(1.5, 0)),
                  hang((138, 8), (138, 8), (6, 8), (6, 8)),
                  hang((116, 30), (148, 0), (2, 0), (14, 20), lift=(0, 1.5)),
                  hang((138, 8), (138, 8), (6, 8), (6, 8))]
    F['fall'] = [draw_robot(side_pose((12, R_STAND - 0.5), lean=-4, thighF=30, kneeF=45, thighB=-20, kneeB=30,
                                      armF=150, elbowF=-20, armB=-150, elbowB=20, L=RL), look=0.2),
                 draw_robot(side_pose((12, R_STAND - 0.5), lean=-4, thighF=20, kneeF=30, thighB=-30, kneeB=45,
                                      armF=140, elbowF=20, armB=-140, elbowB=-20, L=RL), look=0.2)]
    F['hole'] = [draw_robot(front_pose((12, R_STAND), armL=(150, 20), armR=(130, 40), L=RL), look=-1,
                            sparks=[(4, 6)]),
                 draw_robot(front_pose((12, R_STAND + 0.5), armL=(130, 40), armR=(150, 20), L=RL), look=1,
                            sparks=[(20, 5)]),
                 draw_robot(front_pose((12, R_STAND), armL=(160, 10), armR=(160, 10), L=RL), look=0)]
    F['out'] = [draw_robot(side_pose((12, R_STAND - 1.5), lean=10, thighF=60, kneeF=90, thighB=0, kneeB=10,
                                     armF=150, elbowF=20, armB=120, elbowB=40, L=RL)),
                draw_robot(side_pose((12.5, R_STAND - 2.5), lean=25, thighF=80, kneeF=110, thighB=-10, kneeB=20,
                                     armF=110, elbowF=40, armB=100, elbowB=50, L=RL)),
                draw_robot(side_pose((13, R_STAND - 1.0), lean=20, thighF=40, kneeF=70, thighB=-30, kneeB=40,
                                     armF=60, elbowF=30, armB=40, elbowB=30, L=RL))]
    F['win'] = [draw_robot(front_pose((12, R_STAND), armL=(150, 10), armR=(30, 20), legL=(12, 0), legR=(6, 0), L=RL),
                           look=0),
                draw_robot(front_pose((12, R_STAND - 1.2), armL=(165, 0), armR=(165, 0), legL=(16, 20),
                                      legR=(16, 20), L=RL), look=0, eye=False),
                draw_robot(front_pose((12, R_STAND), armL=(30, 20), armR=(150, 10), legL=(6, 0), legR=(12, 0), L=RL),
                           look=0),
                draw_robot(front_pose((12, R_STAND - 1.2), armL=(165, 0), armR=(165, 0), legL=(16, 20),
                                      legR=(16, 20), L=RL), look=0)]
    # Death: a short circuit, then it folds up and scatters.
    death = []
    base = side_pose((12, R_STAND), thighF=5, thighB=-5, armF=60, elbowF=40, armB=-60, elbowB=40, L=RL)
    death.append(draw_robot(base, look=1, sparks=[(6, 4), (18, 8), (9, 14)]))
    death.append(draw_robot(base, look=-1, eye=False, sparks=[(4, 9), (20, 5), (15, 16)]))
    death.append(draw_robot(side_pose((12, R_STAND + 2.5), lean=15, thighF=70, kneeF=110, thighB=10, kneeB=100,
                                      armF=30, elbowF=20, armB=-10, elbowB=10, L=RL), eye=False, sparks=[(18, 6)]))
    slump = draw_robot(side_pose((11, R_STAND + 5.5), lean=60, thighF=90, kneeF=80, thighB=70, kneeB=70, armF=40,
                                 elbowF=10, armB=20, elbowB=10, L=RL), eye=False)
    death.append(slump)
    rnd = random.Random(9)
    for k, keep in enumerate((0.6, 0.35, 0.15, 0.0)):
        f = Canvas(N, N)
        for y in range(N):
            for x in range(N):
                p = slump.get(x, y)
                if p is not None and rnd.random() < keep:
                    dx = int((x - 12) * 0.25 * (k + 1))
                    f.set(x + dx, y + k, with_alpha(p, int(p[3] * (0.95 - 0.2 * k))))
        death.append(f)
    F['death'] = death
    return F


def sheets():
    rf = runner_frames()
    order = ['stand', 'start', 'run', 'climb', 'ladder', 'hang', 'chain', 'fall', 'bigfire', 'pit', 'win', 'death']
    runner = [Sheet(k, rf[k]) for k in order]
    bf = robot_frames()
    rorder = ['stand', 'pause', 'run', 'climb', 'ladder', 'hang', 'chain', 'fall', 'hole', 'out', 'win', 'death']
    robot = [Sheet(k, bf[k]) for k in rorder]
    return {
        'runner': ("skin2/runner.sprite -- the runner of the smooth skin: a courier with a visor and a scarf.\n"
                   "Faces right; the game mirrors him. One sheet per animation state.", runner),
        'robot': ("skin2/robot.sprite -- the robot of the smooth skin, a one-eyed drone drawn light for the\n"
                  "robot tint. Faces right; one sheet per animation state.", robot),
    }
