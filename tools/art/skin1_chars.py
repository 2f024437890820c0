"""skin1_chars.py -- the chunky skin's runner, robot and treasure chest, 16 x 16 pixels a cell.

Crisp pixel art: one sample a pixel, flat tones, whole-pixel contour and rim (chars_cast.py draws
the bodies). The runner is a miner in a hard hat; the robot a boxy one-eyed walker drawn in light
greys, and the chest in light warm tones, for the scheme's tints. The robot's contour and rim are
"fixed" colours, so its edge stays readable whatever its tint.
"""
from chars_cast import Look, robot_sheets, runner_sheets
from px import Canvas, Sheet, hexc

N = 16

RUNNER = Look(crisp=True, head='hat', scarf=None,
              shirt=hexc('e04a36'), pants=hexc('3c64cc'), belt=hexc('2a2438'), shoe=hexc('7a4422'),
              skin=hexc('f4c09a'), hair=hexc('6a3a1e'), hat=hexc('f8cc3c'), lamp=hexc('fff6b0'),
              eye=hexc('1a1420'), orb=hexc('ffb040'), orb_glow=hexc('ff7020a0'),
              contour=hexc('1a1420'), rim=hexc('dcc070'), contour_px=1, rim_px=1)

ROBOT = Look(crisp=True, head='box',
             body=hexc('f4f4f4'), limb=hexc('c8c8c8'), joint=hexc('707078'), visor=hexc('2c2634'),
             eye=hexc('ffffff'), light=hexc('ffffff'),
             contour=hexc('16121c'), rim=hexc('aab6ca'), contour_px=1, rim_px=1)

CHEST_ROWS = [
    "................",
    "................",
    "..KKKKKKKKKKKK..",
    ".KhhhhhhhhhhhhK.",
    ".KhLLLLLLLLLLhK.",
    ".KlllllWWlllllK.",
    ".KKKKKKwwKKKKKK.",
    ".KmmmmkWWkmmmmK.",
    ".KmmmmkkkkmmmmK.",
    ".KmmmmmmmmmmmmK.",
    ".KmmmmmmmmmmmmK.",
    ".KmmmmmmmmmmmmK.",
    ".KdmmmmmmmmmmdK.",
    ".KddddddddddddK.",
    "..KKKKKKKKKKKK..",
    "................",
]

CHEST_PAL = {
    'K': hexc('3a2414'), 'h': hexc('fffaf0'), 'L': hexc('fff0cc'), 'l': hexc('f4dca8'),
    'm': hexc('e8c890'), 'd': hexc('c8a068'), 'W': hexc('ffffff'), 'w': hexc('c0c0c0'),
    'k': hexc('8a6a40'),
}


def chest_frames():
    base = Canvas(N, N).grid(CHEST_ROWS, CHEST_PAL)
    frames = [base]
    # A glint runs over the lid now and then.
    for k, x in enumerate((3, 6, 10)):
        f = base.copy()
        f.set(x, 4, hexc('ffffff'))
        f.set(x + 1, 5, hexc('ffffff'))
        if k == 1:
            for (gx, gy) in ((x + 2, 1), (x + 2, 0), (x + 3, 1), (x + 1, 1)):
                f.set(gx, gy, hexc('ffffff') if (gx, gy) == (x + 2, 1) else hexc('ffffffa0'))
        frames.append(f)
    return frames


def sheets():
    chest = chest_frames()
    return {
        'runner': ("skin1/runner.sprite -- the runner of the chunky skin: a miner in a hard hat.\n"
                   "Faces right; the game mirrors him. One sheet per animation state.", runner_sheets(RUNNER, N)),
        'robot': ("skin1/robot.sprite -- the robot of the chunky skin, drawn light for the robot tint; its\n"
                  "contour and rim keep their colours. Faces right; one sheet per animation state.",
                  robot_sheets(ROBOT, N)),
        'chest': ("skin1/chest.sprite -- the treasure chest, drawn light for the treasure tint.",
                  [Sheet('whole', chest[:1]), Sheet('shine', chest)]),
    }
