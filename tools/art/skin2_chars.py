"""skin2_chars.py -- the smooth skin's runner, robot and treasure case, 48 x 48 pixels a cell.

Twice the resolution the cell is usually drawn at, supersampled with soft shading and a soft contour
and rim (chars_cast.py draws the bodies), so the figures shrink smoothly instead of showing enlarged
pixels. The runner is a courier with a visor and a scarf; the robot a round-headed drone with one
big eye, drawn in light greys for the robot tint, its contour and rim in "fixed" colours.
"""
from chars_cast import Look, robot_sheets, runner_sheets
from chars_pose import Shapes
from px import Sheet, hexc, mix

N = 48

RUNNER = Look(crisp=False, head='helmet', scarf=hexc('ff8a2a'),
              shirt=hexc('2ab0a6'), pants=hexc('2a4a7a'), belt=hexc('182c4a'), shoe=hexc('f4f4f4'),
              skin=hexc('f0c09c'), hair=hexc('5a3a22'), hat=hexc('eef6f8'), visor=hexc('a8f4ff'),
              eye=hexc('204050'), orb=hexc('9af4ff'), orb_glow=hexc('40e8ff60'),
              contour=hexc('101820'), rim=hexc('e6fbffe8'), contour_px=1.9, rim_px=1.5)

ROBOT = Look(crisp=False, head='dome',
             body=hexc('eef0f2'), limb=hexc('bcc2ca'), joint=hexc('4a525c'), visor=hexc('1a1c24'),
             eye=hexc('ffffff'), light=hexc('ffffff'),
             contour=hexc('12141c'), rim=hexc('c8d4e4e8'), contour_px=1.9, rim_px=1.5)


def chest(glint=None):
    """A treasure case with rounded corners, bands and a gem lock, drawn light for the treasure tint."""
    s = Shapes(N, 3)
    K = hexc('3a2a1c')
    s.rrect(1.6, 4.0, 22.4, 22.8, 2.4, K)
    s.rrect(2.7, 10.6, 21.3, 21.7, 1.6, lambda x, y: mix(hexc('fff6dc'), hexc('d2ac6c'), (y - 10.6) / 11.1))
    s.rrect(2.7, 5.1, 21.3, 9.9, 2.0, lambda x, y: mix(hexc('ffffff'), hexc('ecd4a0'), (y - 5.1) / 4.8))
    s.rrect(4.2, 5.7, 19.8, 6.3, 0.3, hexc('ffffffd8'))
    for x in (6.2, 15.8):
        s.rrect(x, 4.6, x + 2.0, 22.2, 0.6, hexc('b08850'))
        s.rrect(x + 0.4, 5.0, x + 0.9, 21.8, 0.25, hexc('f4dcac'))
    # Gem lock on the seam.
    s.rrect(9.4, 8.2, 14.6, 14.6, 1.0, K)
    s.poly([(12, 9.0), (13.7, 11.4), (12, 13.8), (10.3, 11.4)], hexc('ffffff'))
    if glint is not None:
        gx, gy, r = glint
        s.ellipse(gx, gy, r * 0.35, r, hexc('ffffffe0'))
        s.ellipse(gx, gy, r, r * 0.35, hexc('ffffffe0'))
        s.ellipse(gx, gy, r * 0.45, r * 0.45, hexc('ffffff'))
    return s.resolve()


def sheets():
    base = chest()
    shine = [base] + [chest(g) for g in ((5.0, 6.0, 1.2), (9.0, 5.6, 2.0), (15.0, 5.8, 2.0), (19.0, 6.0, 1.2))]
    return {
        'runner': ("skin2/runner.sprite -- the runner of the smooth skin: a courier with a visor and a scarf.\n"
                   "Faces right; the game mirrors him. One sheet per animation state.", runner_sheets(RUNNER, N)),
        'robot': ("skin2/robot.sprite -- the robot of the smooth skin, a one-eyed drone drawn light for the\n"
                  "robot tint; its contour and rim keep their colours. Faces right; one sheet per animation state.",
                  robot_sheets(ROBOT, N)),
        'chest': ("skin2/chest.sprite -- the treasure case, drawn light for the treasure tint.",
                  [Sheet('whole', [base], ppu=N), Sheet('shine', shine, ppu=N)]),
    }
