"""chars_cast.py -- the runner and the robot of both skins: their bodies, the poses of every animation
state, and the sheets a skin writes from them.

A skin gives a Look (its colours and head style) and a frame size; the poses are shared so that both
skins move alike. Heads are large and limbs short: at 24 px a cell the figure is a silhouette first.
"""
import math

from chars_pose import Shapes, edged, faded, front_pose, merged, side_pose
from px import Sheet, hexc, shade


class Look:
    def __init__(self, **kw):
        self.__dict__.update(kw)


def _frame(look, n, draw):
    sh = Shapes(n, 1 if look.crisp else 3, flat=look.crisp)
    draw(sh)
    return sh.resolve()


def _finish(look, body, split):
    """(frame, fixed layer or None) with the contour and rim around the figure."""
    front, edge = edged(body, look.contour, look.rim, look.contour_px, look.rim_px, look.crisp)
    if split:
        return front, edge
    return merged(front, edge), None


# ---- the runner ----------------------------------------------------------------------------------

# Limb lengths (frame units): short legs and a big head.
RUNNER_L = dict(torso=4.4, neck=3.6, upper=2.9, fore=2.7, thigh=3.0, shin=3.0, shoulders=3.4, hips=2.0)
HANG_L = dict(RUNNER_L, neck=2.4, upper=3.5, fore=3.3)
STAND_Y = 15.3  # pelvis height standing: the soles on the bottom row


def draw_runner(look, n, p, extra=None, eyes=True, wave=0.0):
    def draw(s):
        back = p.view == 'back'
        side = p.view == 'side'
        if look.scarf and side:
            x, y = p.neck[0] - 0.8, p.neck[1] + 0.6
            pts = [(x - 1.5 * k, y + 0.3 * k + 0.9 * math.sin(wave + k * 0.9) * (k / 4.0)) for k in range(5)]
            for a, b in zip(pts, pts[1:]):
                s.capsule(a, b, 1.05, look.scarf)
        # Back limbs first, a shade darker.
        s.capsule(p.hipB, p.kneeB, 1.3, shade(look.pants, 0.72))
        s.capsule(p.kneeB, p.footB, 1.2, shade(look.pants, 0.72))
        s.capsule((p.footB[0] - 0.3, p.footB[1]), (p.footB[0] + (1.5 if side else 0.3), p.footB[1] + 0.2), 1.25,
                  shade(look.shoe, 0.72))
        s.capsule(p.shB, p.elbowB, 1.35, shade(look.shirt, 0.7))
        s.capsule(p.elbowB, p.handB, 1.25, shade(look.shirt, 0.7))
        s.ellipse(p.handB[0], p.handB[1], 1.2, 1.2, shade(look.skin, 0.8))
        # Torso and belt.
        top, bot = p.neck[1], p.pelvis[1]
        s.capsule((p.neck[0], p.neck[1] + 1.2), (p.pelvis[0], p.pelvis[1] - 0.6), 3.4,
                  s.lit(look.shirt, top - 1, bot + 2))
        s.capsule((p.pelvis[0] - 0.4, p.pelvis[1] - 0.4), (p.pelvis[0] + 0.4, p.pelvis[1] - 0.1), 2.3,
                  s.lit(look.pants, bot - 2, bot + 2))
        if not back:
            s.fill(lambda x, y: abs(y - (bot - 1.5)) < 0.55 and abs(x - p.pelvis[0]) < 3.0, look.belt,
                   (p.pelvis[0] - 3, bot - 2.2, p.pelvis[0] + 3, bot - 0.9))
        # Front leg.
        s.capsule(p.hipF, p.kneeF, 1.35, s.lit(look.pants, p.hipF[1] - 1, p.footF[1]))
        s.capsule(p.kneeF, p.footF, 1.25, s.lit(look.pants, p.kneeF[1] - 1, p.footF[1]))
        s.capsule((p.footF[0] - 0.3, p.footF[1]), (p.footF[0] + (1.6 if side else 0.3), p.footF[1] + 0.2), 1.3,
                  look.shoe)
        if look.scarf and not back:
            s.ellipse(p.neck[0], p.neck[1] + 0.5, 2.4, 1.3, look.scarf)
        draw_runner_head(look, s, p, eyes)
        # Front arm over everything.
        s.capsule(p.shF, p.elbowF, 1.4, s.lit(look.shirt, p.shF[1] - 2, p.handF[1] + 2))
        s.capsule(p.elbowF, p.handF, 1.3, s.lit(look.shirt, p.shF[1] - 2, p.handF[1] + 2))
        s.ellipse(p.handF[0], p.handF[1], 1.35, 1.35, look.skin)
        if extra:
            extra(s)
    return _frame(look, n, draw)


def draw_runner_head(look, s, p, eyes):
    hx, hy = p.head
    side, back = p.view == 'side', p.view == 'back'
    RX, RY = 4.9, 4.3
    if look.head == 'hat':
        # A miner: a round face under a hard hat with a lamp.
        s.ellipse(hx + (0.5 if side else 0), hy + 0.6, RX - 0.4, RY - 0.3, s.lit(look.skin, hy - 3, hy + 4))
        if back:
            s.ellipse(hx, hy + 0.4, RX - 0.3, RY - 0.4, s.lit(look.hair, hy - 3, hy + 4))
        s.fill(lambda x, y: ((x - hx) / (RX + 0.3)) ** 2 + ((y - hy + 0.4) / (RY - 0.2)) ** 2 <= 1 and y < hy - 0.2,
               s.lit(look.hat, hy - 4.5, hy), (hx - RX - 1, hy - RY - 1, hx + RX + 1, hy))
        brim0, brim1 = (hx - RX - 0.4, hx + RX + 1.4) if side else (hx - RX - 0.9, hx + RX + 0.9)
        s.rrect(brim0, hy - 0.9, brim1, hy + 0.3, 0.5, shade(look.hat, 0.8))
        if not back:
            lx = hx + (2.6 if side else 0)
            s.ellipse(lx, hy - 2.3, 1.0, 0.9, look.lamp)
        if side:
            s.ellipse(hx + 2.4, hy + 1.6, 0.55, 0.75, look.eye)
            s.ellipse(hx + 3.7, hy + 3.0, 0.9, 0.4, shade(look.skin, 0.7))
        elif not back and eyes:
            s.ellipse(hx - 1.4, hy + 1.6, 0.55, 0.75, look.eye)
            s.ellipse(hx + 1.4, hy + 1.6, 0.55, 0.75, look.eye)
    else:
        # A courier: a white helmet with a visor band.
        s.ellipse(hx, hy, RX, RY, s.lit(look.hat, hy - 3.5, hy + 3.5))
        inside = lambda x, y: ((x - hx) / RX) ** 2 + ((y - hy) / RY) ** 2 <= 1
        box = (hx - RX, hy - RY, hx + RX, hy + RY)
        if side:
            s.fill(lambda x, y: inside(x, y) and x > hx - 0.6 and hy - 1.0 < y < hy + 1.3, look.visor, box)
            s.ellipse(hx + 2.5, hy - 0.4, 0.9, 0.45, hexc('ffffff'))
            s.ellipse(hx - 0.4, hy + 2.9, 1.9, 0.9, look.skin)
        elif not back:
            s.fill(lambda x, y: inside(x, y) and hy - 1.0 < y < hy + 1.3 and abs(x - hx) < RX - 0.6, look.visor, box)
            if eyes:
                s.ellipse(hx - 1.4, hy + 0.15, 0.5, 0.55, look.eye)
                s.ellipse(hx + 1.4, hy + 0.15, 0.5, 0.55, look.eye)
            s.ellipse(hx, hy + 2.8, 2.0, 0.9, look.skin)
        else:
            s.fill(lambda x, y: inside(x, y) and abs(x - hx) < 0.8 and y < hy + 1.5, look.scarf, box)


def runner_poses():
    """State -> list of (pose, keyword arguments of draw_runner)."""
    L, F = RUNNER_L, {}
    F['stand'] = [(side_pose((12, STAND_Y), lean=2, thighF=8, thighB=-8, armF=10, elbowF=10, armB=-10, elbowB=8,
                             L=L), dict(wave=0.3)),
                  (side_pose((12, STAND_Y + 0.4), lean=1, thighF=8, kneeF=4, thighB=-8, kneeB=4, armF=12, elbowF=16,
                             armB=-12, elbowB=12, L=L), dict(wave=1.2))]
    # The start of a level: he faces us and waves (the game blinks him until the first move).
    F['start'] = [(front_pose((12, STAND_Y), armL=(18, 6), armR=(28, 10), L=L), {}),
                  (front_pose((12, STAND_Y), armL=(18, 6), armR=(150, -25), L=L), {})]
    run = []
    for k in range(6):
        t = k / 6.0 * 2 * math.pi
        sn, cs = math.sin(t), math.cos(t)
        run.append((side_pose((12, STAND_Y + 0.5 - 0.7 * abs(cs)), lean=12, thighF=40 * sn,
                              kneeF=35 + 35 * max(0, -cs), thighB=-40 * sn, kneeB=35 + 35 * max(0, cs),
                              armF=-50 * sn, elbowF=70, armB=50 * sn, elbowB=70, L=L), dict(wave=k * 1.05)))
    F['run'] = run
    # On a ladder we see his back: hands reach up in turn.
    climb = []
    for k in range(4):
        up = k % 2 == 0
        climb.append((front_pose((12, STAND_Y - 0.6 + (0, 0.8)[k % 2]), view='back',
                                 armL=(160, 10) if up else (120, 40), armR=(120, 40) if up else (160, 10),
                                 legL=(10, 30) if up else (8, 0), legR=(8, 0) if up else (10, 30),
                                 lift=(2.0, 0) if up else (0, 2.0), L=L), {}))
    F['climb'] = climb
    F['ladder'] = [(front_pose((12, STAND_Y - 0.6), view='back', armL=(140, 25), armR=(140, 25), L=L), {})]
    # Hanging from the bar at the top of the cell: both hands up on it, seen from behind.
    hy = 12.4

    def hang(armL, armR, legL, legR, lift=(0, 0)):
        return (front_pose((12, hy), view='back', armL=armL, armR=armR, legL=legL, legR=legR, lift=lift, L=HANG_L), {})
    F['hang'] = [hang((152, 0), (152, 0), (6, 10), (6, 10)), hang((152, 0), (152, 0), (4, 16), (8, 6))]
    F['chain'] = [hang((156, 0), (125, 30), (14, 20), (2, 0), lift=(1.5, 0)), hang((145, 8), (145, 8), (6, 8), (6, 8)),
                  hang((125, 30), (156, 0), (2, 0), (14, 20), lift=(0, 1.5)), hang((145, 8), (145, 8), (6, 8), (6, 8))]
    F['fall'] = [(side_pose((12, STAND_Y - 0.8), lean=-4, thighF=30, kneeF=50, thighB=-20, kneeB=30, armF=150,
                            elbowF=-20, armB=-150, elbowB=20, L=L), dict(wave=0.0)),
                 (side_pose((12, STAND_Y - 0.8), lean=-4, thighF=20, kneeF=30, thighB=-30, kneeB=50, armF=140,
                            elbowF=20, armB=-140, elbowB=-20, L=L), dict(wave=2.0))]
    # Charging BigFire: braced low, both hands forward.
    crouch = dict(lean=22, thighF=70, kneeF=95, thighB=-5, kneeB=80, armF=82, elbowF=5, armB=72, elbowB=15, L=L)
    F['bigfire'] = [(side_pose((11, STAND_Y + 1.8), **crouch), dict(wave=w)) for w in (0.5, 1.0, 1.5)]
    # In a pit: he looks up and scratches his head.
    F['pit'] = [(front_pose((12, STAND_Y), armL=(18, 6), armR=(150, 60), L=L), {}),
                (front_pose((12, STAND_Y), armL=(18, 6), armR=(160, 40), L=L), {})]
    F['win'] = [(front_pose((12, STAND_Y), armL=(140, 10), armR=(140, 10), legL=(10, 0), legR=(10, 0), L=L), {}),
                (front_pose((12, STAND_Y - 1.8), armL=(165, 0), armR=(165, 0), legL=(18, 20), legR=(18, 20), L=L), {}),
                (front_pose((12, STAND_Y - 2.4), armL=(170, 0), armR=(170, 0), legL=(22, 35), legR=(22, 35), L=L), {}),
                (front_pose((12, STAND_Y - 0.8), armL=(150, 10), armR=(150, 10), legL=(14, 10), legR=(14, 10), L=L),
                 {})]
    # Caught: he stiffens, sinks to his knees and falls; the last frames fade him out.
    F['death'] = [
        (side_pose((12, STAND_Y), lean=-14, thighF=10, kneeF=5, thighB=-10, kneeB=5, armF=120, elbowF=-20,
                   armB=-120, elbowB=20, head_tilt=-10, L=L), {}),
        (side_pose((12, STAND_Y + 1.4), lean=-6, thighF=40, kneeF=70, thighB=-8, kneeB=40, armF=60, elbowF=30,
                   armB=-40, elbowB=20, head_tilt=10, L=L), {}),
        (side_pose((12, STAND_Y + 3.4), lean=10, thighF=80, kneeF=120, thighB=20, kneeB=110, armF=30, elbowF=20,
                   armB=-10, elbowB=10, head_tilt=25, L=L), {}),
        (side_pose((11.5, STAND_Y + 3.6), lean=55, thighF=90, kneeF=60, thighB=70, kneeB=60, armF=20, elbowF=30,
                   armB=0, elbowB=20, head_tilt=25, L=L), {}),
        (side_pose((10.5, STAND_Y + 3.9), lean=84, thighF=100, kneeF=10, thighB=92, kneeB=20, armF=95, elbowF=10,
                   armB=80, elbowB=0, head_tilt=0, L=L), {}),
    ]
    return F


RUNNER_ORDER = ['stand', 'start', 'run', 'climb', 'ladder', 'hang', 'chain', 'fall', 'bigfire', 'pit', 'win', 'death']


def bigfire_orb(look, r, sparks):
    """The growing fireball between his hands while he charges."""
    def f(s):
        s.ellipse(18.8, 12.8, r + 0.9, r + 0.9, look.orb_glow)
        s.ellipse(18.8, 12.8, r, r, look.orb)
        s.ellipse(18.8, 12.8, r * 0.5, r * 0.5, hexc('ffffff'))
        for (sx, sy) in sparks:
            s.ellipse(sx, sy, 0.6, 0.6, hexc('ffffff'))
    return f


def runner_sheets(look, n):
    F = runner_poses()
    out = {}
    for state in RUNNER_ORDER:
        frames = []
        for k, (pose, kw) in enumerate(F[state]):
            kw = dict(kw)
            if state == 'bigfire':
                kw['extra'] = bigfire_orb(look, (1.2, 1.8, 2.4)[k], [[(20.5, 9)], [(17.5, 8.5), (21, 15.5)],
                                                                      [(20.5, 8), (16.5, 16.5)]][k])
            frames.append(_finish(look, draw_runner(look, n, pose, **kw), False)[0])
        if state == 'death':
            # The death look lasts eight frames: collapse, lie still, fade.
            lying = frames[-1]
            frames += [lying, faded(lying, 0.55, 1), faded(lying, 0.2, 2)]
        out[state] = frames
    return [Sheet(k, out[k], ppu=n) for k in RUNNER_ORDER]


# ---- the robot -----------------------------------------------------------------------------------

ROBOT_L = dict(torso=4.2, neck=4.1, upper=2.8, fore=2.6, thigh=3.0, shin=2.9, shoulders=3.9, hips=2.2)
ROBOT_HANG_L = dict(ROBOT_L, neck=2.6, upper=3.5, fore=3.3)
R_STAND = 15.5


def draw_robot(look, n, p, gaze=1.0, eye=True, sparks=()):
    """`gaze`: where the eye looks, -1 (back) .. 1 (front); front views centre it."""
    def draw(s):
        side, back = p.view == 'side', p.view == 'back'
        limb, limb_d, joint = look.limb, shade(look.limb, 0.62), look.joint
        s.capsule(p.hipB, p.kneeB, 1.0, limb_d)
        s.capsule(p.kneeB, p.footB, 0.95, limb_d)
        s.rrect(p.footB[0] - 1.3 + (0.6 if side else 0), p.footB[1] - 0.6, p.footB[0] + 1.3 + (0.6 if side else 0),
                p.footB[1] + 1.0, 0.5, shade(look.body, 0.6))
        s.capsule(p.shB, p.elbowB, 1.0, limb_d)
        s.capsule(p.elbowB, p.handB, 0.95, limb_d)
        s.ellipse(p.handB[0], p.handB[1], 1.2, 1.2, shade(look.body, 0.62))
        # Body: a broad shell with a belt line and a light in front.
        cx = (p.neck[0] + p.pelvis[0]) / 2
        cy = (p.neck[1] + p.pelvis[1]) / 2 + 0.7
        if look.head == 'box':
            s.rrect(cx - 3.8, cy - 3.0, cx + 3.8, cy + 3.4, 1.0, s.lit(look.body, cy - 3.0, cy + 3.4))
        else:
            s.ellipse(cx, cy, 4.5, 4.0, s.lit(look.body, cy - 4, cy + 4))
        s.fill(lambda x, y: abs(y - (cy + 1.6)) < 0.5 and abs(x - cx) < 3.2, joint, (cx - 4, cy + 1, cx + 4, cy + 2.2))
        if not back:
            s.ellipse(cx + (1.0 if side else 0), cy - 1.0, 0.85, 0.85, look.light)
        s.capsule(p.hipF, p.kneeF, 1.05, limb)
        s.capsule(p.kneeF, p.footF, 1.0, limb)
        s.ellipse(p.kneeF[0], p.kneeF[1], 0.8, 0.8, joint)
        s.rrect(p.footF[0] - 1.4 + (0.6 if side else 0), p.footF[1] - 0.6, p.footF[0] + 1.4 + (0.6 if side else 0),
                p.footF[1] + 1.05, 0.5, look.body)
        # Head with one big eye behind a dark visor; an antenna on top.
        hx, hy = p.head[0], p.head[1] + 0.3
        s.capsule((p.neck[0], p.neck[1] + 0.4), (hx, hy + 2.4), 0.8, joint)
        s.capsule((hx - 0.8, hy - 3.2), (hx - 1.6, hy - 5.2), 0.4, joint)
        s.ellipse(hx - 1.6, hy - 5.4, 1.0, 1.0, look.light)
        if look.head == 'box':
            RX, RY = 5.7, 3.6
            s.rrect(hx - RX, hy - RY, hx + RX, hy + RY, 1.3, s.lit(look.body, hy - RY, hy + RY))
            inside = lambda x, y: abs(x - hx) <= RX - 0.9 and abs(y - hy) <= RY
        else:
            RX, RY = 6.1, 4.6
            s.ellipse(hx, hy, RX, RY, s.lit(look.body, hy - RY, hy + RY))
            inside = lambda x, y: ((x - hx) / RX) ** 2 + ((y - hy) / RY) ** 2 <= 1
        box = (hx - RX, hy - RY, hx + RX, hy + RY)
        if side:
            s.fill(lambda x, y: inside(x, y) and hy - 1.7 < y < hy + 1.5 and x > hx - 2.6, look.visor, box)
        elif not back:
            s.fill(lambda x, y: inside(x, y) and hy - 1.7 < y < hy + 1.5 and abs(x - hx) < RX - 0.9, look.visor, box)
        else:
            s.fill(lambda x, y: inside(x, y) and abs(y - (hy + 0.8)) < 0.5, shade(look.body, 0.6), box)
        if not back and eye:
            ex = hx + (2.0 * gaze if side else 1.7 * gaze)
            s.ellipse(ex, hy - 0.1, 1.35, 1.25, look.eye)
        s.capsule(p.shF, p.elbowF, 1.05, limb)
        s.capsule(p.elbowF, p.handF, 1.0, limb)
        s.ellipse(p.elbowF[0], p.elbowF[1], 0.8, 0.8, joint)
        s.ellipse(p.handF[0], p.handF[1], 1.3, 1.3, look.body)
        for (sx, sy) in sparks:
            s.ellipse(sx, sy, 0.65, 0.65, hexc('ffffff'))
    return _frame(look, n, draw)


def robot_poses():
    L, F = ROBOT_L, {}
    F['stand'] = [(side_pose((12, R_STAND), thighF=5, thighB=-5, armF=10, elbowF=10, armB=-10, elbowB=10, L=L), {}),
                  (side_pose((12, R_STAND + 0.4), thighF=5, kneeF=4, thighB=-5, kneeB=4, armF=14, elbowF=16, armB=-14,
                             elbowB=14, L=L), {})]
    # Waiting for the runner's first move: the eye scans left and right.
    F['pause'] = [(front_pose((12, R_STAND), armL=(16, 6), armR=(16, 6), L=L), dict(gaze=g)) for g in (-1.0, 0.0, 1.0)]
    run = []
    for k in range(6):
        t = k / 6.0 * 2 * math.pi
        sn, cs = math.sin(t), math.cos(t)
        run.append((side_pose((12, R_STAND + 0.4 - 0.6 * abs(cs)), lean=8, thighF=34 * sn, kneeF=30 + 30 * max(0, -cs),
                              thighB=-34 * sn, kneeB=30 + 30 * max(0, cs), armF=-40 * sn, elbowF=40, armB=40 * sn,
                              elbowB=40, L=L), {}))
    F['run'] = run
    climb = []
    for k in range(4):
        up = k % 2 == 0
        climb.append((front_pose((12, R_STAND - 0.6 + (0, 0.8)[k % 2]), view='back',
                                 armL=(160, 10) if up else (125, 35), armR=(125, 35) if up else (160, 10),
                                 legL=(10, 30) if up else (8, 0), legR=(8, 0) if up else (10, 30),
                                 lift=(2.0, 0) if up else (0, 2.0), L=L), {}))
    F['climb'] = climb
    F['ladder'] = [(front_pose((12, R_STAND - 0.6), view='back', armL=(140, 25), armR=(140, 25), L=L), {})]
    hy = 12.6

    def hang(armL, armR, legL, legR, lift=(0, 0)):
        return (front_pose((12, hy), view='back', armL=armL, armR=armR, legL=legL, legR=legR, lift=lift,
                           L=ROBOT_HANG_L), {})
    F['hang'] = [hang((150, 0), (150, 0), (6, 10), (6, 10)), hang((150, 0), (150, 0), (4, 16), (8, 6))]
    F['chain'] = [hang((154, 0), (122, 30), (14, 20), (2, 0), lift=(1.5, 0)), hang((142, 8), (142, 8), (6, 8), (6, 8)),
                  hang((122, 30), (154, 0), (2, 0), (14, 20), lift=(0, 1.5)), hang((142, 8), (142, 8), (6, 8), (6, 8))]
    F['fall'] = [(side_pose((12, R_STAND - 0.8), lean=-4, thighF=30, kneeF=45, thighB=-20, kneeB=30, armF=150,
                            elbowF=-20, armB=-150, elbowB=20, L=L), dict(gaze=0.2)),
                 (side_pose((12, R_STAND - 0.8), lean=-4, thighF=20, kneeF=30, thighB=-30, kneeB=45, armF=140,
                            elbowF=20, armB=-140, elbowB=-20, L=L), dict(gaze=0.2))]
    # Stuck in a hole: arms up, the eye darting about, sparks of effort.
    F['hole'] = [(front_pose((12, R_STAND), armL=(150, 20), armR=(130, 40), L=L), dict(gaze=-1, sparks=[(3.5, 7)])),
                 (front_pose((12, R_STAND + 0.5), armL=(130, 40), armR=(150, 20), L=L), dict(gaze=1, sparks=[(20.5, 6)])),
                 (front_pose((12, R_STAND), armL=(160, 10), armR=(160, 10), L=L), dict(gaze=0))]
    # Climbing out: a knee up on the edge, then hauling over it.
    F['out'] = [(side_pose((12, R_STAND - 1.4), lean=10, thighF=60, kneeF=90, thighB=0, kneeB=10, armF=150, elbowF=20,
                           armB=120, elbowB=40, L=L), {}),
                (side_pose((12.5, R_STAND - 2.4), lean=25, thighF=80, kneeF=110, thighB=-10, kneeB=20, armF=110,
                           elbowF=40, armB=100, elbowB=50, L=L), {}),
                (side_pose((13, R_STAND - 1.0), lean=20, thighF=40, kneeF=70, thighB=-30, kneeB=40, armF=60, elbowF=30,
                           armB=40, elbowB=30, L=L), {})]
    # Winning: it dances, arms up in turn, the eye blinking.
    F['win'] = [(front_pose((12, R_STAND), armL=(150, 10), armR=(30, 20), legL=(12, 0), legR=(6, 0), L=L), dict(gaze=0)),
                (front_pose((12, R_STAND - 1.2), armL=(165, 0), armR=(165, 0), legL=(16, 20), legR=(16, 20), L=L),
                 dict(gaze=0, eye=False)),
                (front_pose((12, R_STAND), armL=(30, 20), armR=(150, 10), legL=(6, 0), legR=(12, 0), L=L), dict(gaze=0)),
                (front_pose((12, R_STAND - 1.2), armL=(165, 0), armR=(165, 0), legL=(16, 20), legR=(16, 20), L=L),
                 dict(gaze=0))]
    # Crushed: a short circuit, then it folds up; the last frames fade it out.
    base = side_pose((12, R_STAND), thighF=5, thighB=-5, armF=60, elbowF=40, armB=-60, elbowB=40, L=L)
    F['death'] = [(base, dict(gaze=1, sparks=[(5, 4), (19, 8), (8, 14)])),
                  (base, dict(gaze=-1, eye=False, sparks=[(4, 9), (20, 5), (16, 16)])),
                  (side_pose((12, R_STAND + 2.3), lean=15, thighF=70, kneeF=110, thighB=10, kneeB=100, armF=30,
                             elbowF=20, armB=-10, elbowB=10, L=L), dict(eye=False, sparks=[(18, 6)])),
                  (side_pose((11, R_STAND + 3.2), lean=60, thighF=90, kneeF=80, thighB=70, kneeB=70, armF=40, elbowF=10,
                             armB=20, elbowB=10, L=L), dict(eye=False))]
    return F


ROBOT_ORDER = ['stand', 'pause', 'run', 'climb', 'ladder', 'hang', 'chain', 'fall', 'hole', 'out', 'win', 'death']


def robot_sheets(look, n):
    F = robot_poses()
    sheets = []
    for state in ROBOT_ORDER:
        frames, fixed = [], []
        for pose, kw in F[state]:
            body, edge = _finish(look, draw_robot(look, n, pose, **kw), True)
            frames.append(body)
            fixed.append(edge)
        if state == 'death':
            # Nine frames: the slump held, fading, then gone until the respawn.
            b, e = frames[-1], fixed[-1]
            for keep, lift in ((1.0, 0), (0.7, 0), (0.45, 1), (0.2, 1)):
                frames.append(faded(b, keep, lift))
                fixed.append(faded(e, keep, lift))
            frames.append(faded(b, 0.0))
            fixed.append(None)
        sheets.append(Sheet(state, frames, ppu=n, fixed=fixed))
    return sheets
