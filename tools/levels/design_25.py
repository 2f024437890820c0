#!/usr/bin/env python3
"""design_25.py -- draws levels 25 to 50 and writes assets/levels/parts/levels_25.xml.

Each level is drawn by a small function on a 32 x 22 grid of characters:
  . empty  B brick  H ladder  X concrete  - chain  $ chest  T trap brick  E exit ladder
  R robot  P runner
The route of each note is checked in the coarse model of check_routes.py before it is written.

  tools/levels/design_25.py            writes the part file
  tools/levels/design_25.py --show N   prints level N as characters
"""
import os
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_routes  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "assets", "levels", "parts", "levels_25.xml")
FIRST = 25
W, H = 32, 22
CODE = {'.': 0, 'B': 1, 'H': 2, 'X': 3, '-': 4, '$': 5, 'T': 6, 'E': 7, 'R': 8, 'P': 9}


class Grid:
    def __init__(self):
        self.c = [['.'] * W for _ in range(H)]
        self.row(21, 0, 31, 'X')

    def put(self, m, n, ch):
        self.c[n][m] = ch

    def row(self, n, m0, m1, ch='B'):
        for m in range(m0, m1 + 1):
            self.c[n][m] = ch

    def col(self, m, n0, n1, ch='H'):
        for n in range(n0, n1 + 1):
            self.c[n][m] = ch

    def box(self, m0, n0, m1, n1, ch='X'):
        for n in range(n0, n1 + 1):
            self.row(n, m0, m1, ch)

    def text(self, m, n, s):
        for i, ch in enumerate(s):
            if ch != ' ':
                self.c[n][m + i] = ch

    def exit(self, m, n):
        """Exit ladder in column m from row 0 down to row n."""
        self.col(m, 0, n, 'E')

    def rows(self):
        return [''.join(r) for r in self.c]


LEVELS = []


def level(name, words):
    def wrap(fn):
        LEVELS.append((name, words, fn))
        return fn
    return wrap


# ---------------------------------------------------------------------------------------------

@level("Terraces", "Four terraces step down from the top left to the bottom right, and a ledge "
       "hangs at the top right. Walk along the top three terraces for their chests, dropping off "
       "their ends onto the next, and down to the floor for its chests; climb the long ladder in "
       "column 30 to the ledge for its chest, walk off its left end onto the lowest terrace for "
       "the last two and go back to the ladder, above which the exit rises.")
def _terraces():
    g = Grid()
    g.row(5, 0, 9)
    g.row(9, 5, 15)
    g.row(13, 11, 21)
    g.row(17, 17, 26)
    g.row(5, 24, 31)
    g.col(30, 5, 20)
    g.exit(30, 4)
    g.text(0, 4, "$.P......")
    g.put(6, 8, '$')
    g.put(14, 8, '$')
    g.put(12, 12, '$')
    g.put(18, 16, '$')
    g.put(25, 16, '$')
    g.put(8, 20, '$')
    g.put(22, 20, '$')
    g.put(25, 4, '$')
    g.put(3, 20, 'R')
    return g


@level("Pigeonholes", "Three stacks of closed boxes hang under the walkway, each box two cells "
       "wide with a brick roof and floor. Take the walkway chest, then go down the middle, the "
       "left and the right stack in turn: burn the stack's roof from the walkway beside it and "
       "drop in, take the chest, step to the box's other cell and burn the floor you landed on, "
       "and so on down the stack and out into the cellar. The ladders in columns 0 and 31 lead "
       "back up; the exit rises in column 16.")
def _pigeonholes():
    g = Grid()
    g.row(2, 0, 31, 'X')
    g.col(0, 2, 20)
    g.col(31, 2, 20)
    # stacks: (left column, number of boxes)
    for left, count in ((5, 3), (13, 2), (24, 3)):
        g.col(left - 1, 3, 4 * count + 2, 'X')
        g.col(left + 2, 3, 4 * count + 2, 'X')
        for k in range(count + 1):
            g.row(2 + 4 * k, left, left + 1, 'B')
        for k in range(count):
            g.put(left + 1, 5 + 4 * k, '$')
    g.exit(16, 1)
    g.put(10, 1, 'P')
    g.put(19, 1, '$')
    g.put(28, 20, 'R')
    return g


@level("Rigging", "Four masts (ladders in columns 4, 12, 20 and 28) are joined by chains at three "
       "heights. Take the deck chests on the left, climb the second mast and go hand over hand "
       "along the middle chain: let go over the concrete step and above the hanging chest, "
       "dropping to the deck. Then the low chain on the right and the short one off the last mast "
       "the same way, and last the high chain on the left (column 8). The exit rises from the top "
       "of the last mast.")
def _rigging():
    g = Grid()
    for m in (4, 12, 20, 28):
        g.col(m, 3, 20)
    g.row(3, 5, 11, '-')
    g.row(8, 13, 19, '-')
    g.row(13, 21, 27, '-')
    g.row(6, 29, 31, '-')
    g.put(8, 6, '$')
    g.put(16, 11, '$')
    g.put(24, 16, '$')
    g.put(31, 9, '$')
    g.row(16, 13, 15, 'X')
    g.put(14, 15, '$')
    g.put(9, 20, '$')
    g.put(1, 20, '$')
    g.exit(28, 2)
    g.put(6, 20, 'P')
    g.put(17, 20, 'R')
    return g


@level("Sinkholes", "A brick plain hides trap bricks over the pits below it. Walk onto a trap and "
       "you sink into its pit; each pit holds a chest on the way down and opens into the cavern. "
       "The middle of the plain can only be reached from the start: take the chest beside you and "
       "sink through the trap in column 15 first. Take the cavern chests, climb the ladders in "
       "columns 1 and 30 to the outer ends of the plain for their chests and sink through the "
       "traps in columns 6 and 24; the exit rises in column 28.")
def _sinkholes():
    g = Grid()
    g.box(0, 8, 31, 9, 'B')
    for m in (6, 15, 24):
        g.put(m, 8, 'T')
        g.put(m, 9, 'T')
        g.col(m - 1, 10, 14, 'X')
        g.col(m + 1, 10, 14, 'X')
        g.put(m, 12, '$')
    g.col(1, 8, 20)
    g.col(30, 8, 20)
    g.put(11, 20, '$')
    g.put(19, 20, '$')
    g.put(3, 20, '$')
    g.put(27, 7, '$')
    g.put(3, 7, '$')
    g.put(9, 7, '$')
    g.exit(28, 7)
    g.put(11, 7, 'P')
    g.put(26, 20, 'R')
    return g


@level("Two halls", "A concrete wall splits the level down the middle, and only the cellar under "
       "the floor joins the two halls. Take the left hall's chests (its platform by the ladder in "
       "column 8) before you burn down through the floor; there is no way back up on the left. "
       "Walk right through the cellar for its chests, climb the ladder in column 29 into the "
       "right hall, take its floor chest and climb the ladder in column 24 to the platform "
       "chests; the exit rises in column 31.")
def _two_halls():
    g = Grid()
    g.col(16, 0, 13, 'X')
    g.row(14, 0, 31, 'B')
    g.col(29, 14, 20)
    g.row(7, 2, 12, 'B')
    g.col(8, 7, 13)
    g.row(6, 18, 29, 'B')
    g.col(24, 6, 13)
    for m, n in ((2, 13), (3, 6), (11, 6), (10, 20), (22, 20), (19, 13), (20, 5), (28, 5)):
        g.put(m, n, '$')
    g.exit(31, 13)
    g.put(5, 13, 'P')
    g.put(21, 20, 'R')
    g.put(27, 5, 'R')
    return g


@level("Cistern", "A sealed cistern lies under a double brick roof. Take the left surface chest, "
       "climb down the ladder in column 1 for the cellar chests and up the ladder in column 30 "
       "for the right one. Then dig in: one burn only sinks you into the upper layer, where you "
       "are stuck until the hole closes, so make the hole two cells wide (burn the brick two "
       "ahead from one cell on, step back and burn the one between), drop into it, burn the lower "
       "brick ahead and walk on to fall into the cistern. Take its chests, burn out through its "
       "floor into the cellar and climb back up; the exit rises over the cistern.")
def _cistern():
    g = Grid()
    g.box(0, 8, 31, 9, 'X')
    g.box(10, 8, 21, 9, 'B')
    g.col(10, 10, 14, 'X')
    g.col(21, 10, 14, 'X')
    g.row(14, 11, 20, 'B')
    g.col(1, 8, 20)
    g.col(30, 8, 20)
    for m, n in ((12, 13), (19, 13), (3, 7), (28, 7), (6, 20), (25, 20)):
        g.put(m, n, '$')
    g.exit(16, 7)
    g.put(5, 7, 'P')
    g.put(15, 20, 'R')
    return g


@level("Bell tower", "A tall ladder runs up the middle (column 15) with chain arms out to both "
       "sides at four heights. Go out along each arm: let go at the end of the high left arm onto "
       "the ledge chest, at the high right arm's end onto the right ledge, and above the hanging "
       "chests under the low arms; walk off the ledges to the floor and climb the tower again. "
       "The bell platform at the top holds two chests; the exit rises above the ladder.")
def _bell_tower():
    g = Grid()
    g.col(15, 2, 20)
    g.row(3, 12, 18, 'B')
    g.put(15, 3, 'H')
    g.row(5, 4, 14, '-')
    g.row(9, 1, 5, 'X')
    g.row(13, 6, 14, '-')
    g.row(8, 16, 28, '-')
    g.row(12, 26, 30, 'X')
    g.row(16, 16, 24, '-')
    for m, n in ((2, 8), (8, 16), (29, 11), (20, 18), (12, 2), (18, 2), (5, 20), (26, 20)):
        g.put(m, n, '$')
    g.exit(15, 1)
    g.put(14, 20, 'P')
    g.put(2, 20, 'R')
    g.put(29, 20, 'R')
    return g


@level("Safety nets", "Chains stretched across the hall catch you when you fall. Walk off the top "
       "platform and land on the first net, go hand over hand to the ledges at its ends for their "
       "chests, and let go above the hanging chests: each drop ends on the next net down. Take "
       "the floor chests and come back up the ladders in columns 1 and 30; the exit rises from "
       "the left ledge (column 0).")
def _safety_nets():
    g = Grid()
    g.row(3, 11, 20, 'B')
    g.row(7, 6, 25, '-')
    g.row(8, 0, 5, 'B')
    g.row(12, 3, 28, '-')
    g.row(13, 29, 31, 'B')
    g.row(17, 8, 23, '-')
    g.col(1, 8, 20)
    g.col(30, 13, 20)
    g.row(8, 26, 31, 'B')
    for m, n in ((12, 2), (19, 2), (3, 7), (29, 7), (12, 10), (31, 12), (20, 15), (16, 19), (4, 20),
                 (27, 20)):
        g.put(m, n, '$')
    g.exit(0, 7)
    g.put(15, 2, 'P')
    g.put(6, 20, 'R')
    g.put(24, 20, 'R')
    return g


@level("Quarry", "Three chambers lie under a double band of brick. Hold fire for a BigFire on the "
       "band over each chamber: three bricks burn in a row. Walk into the first hole, burn the "
       "lower brick ahead and walk on to fall into the chamber (a hole two cells wide does the "
       "same). Take the chamber's chest, burn the brick at the chamber floor's end and drop into "
       "the hall; the ladders in columns 1 and 30 lead back up. The exit rises from the band in "
       "column 16.")
def _quarry():
    g = Grid()
    g.box(0, 8, 31, 9, 'X')
    g.box(3, 8, 28, 9, 'B')
    g.row(13, 3, 28, 'X')
    for m in (3, 11, 20, 28):
        g.col(m, 10, 12, 'X')
    for m in (10, 19, 27):
        g.put(m, 13, 'B')
    g.col(1, 8, 20)
    g.col(30, 8, 20)
    for m, n in ((7, 12), (15, 12), (24, 12), (9, 20), (22, 20), (26, 7)):
        g.put(m, n, '$')
    g.exit(16, 7)
    g.put(2, 7, 'P')
    g.put(16, 20, 'R')
    g.put(29, 7, 'R')
    return g


@level("Soft landings", "Four chests rest on trap bricks in the floor. Walk onto one and you fall "
       "through the trap without it: a chest on a trap is taken only by landing on it from above. "
       "Climb the ladder in column 1 or 30, go along the chain and let go above each of them; you "
       "drop through chest and trap into the cellar. The chain is cut in column 16, where the "
       "exit rises.")
def _soft_landings():
    g = Grid()
    g.row(15, 0, 31, 'B')
    g.row(9, 2, 29, '-')
    g.col(1, 9, 20)
    g.col(30, 9, 20)
    for m in (5, 12, 20, 26):
        g.put(m, 15, 'T')
        g.put(m, 14, '$')
    for m, n in ((9, 14), (15, 20), (3, 20)):
        g.put(m, n, '$')
    g.exit(16, 9)
    g.put(15, 14, 'P')
    g.put(28, 20, 'R')
    g.put(8, 20, 'R')
    return g


@level("Anthill", "A brick mound is riddled with tunnels one brick apart. From the top, burn your "
       "way down: each tunnel has a chest, and a burn from inside a tunnel drops you into the one "
       "below it. Choose where to burn so that every tunnel is met on the way down; the mound's "
       "bottom opens onto the floor, and the ladders in columns 1 and 30 bring you back to the "
       "top for the other side. The exit rises from the top of the mound.")
def _anthill():
    g = Grid()
    g.box(4, 7, 27, 17, 'B')
    g.row(7, 0, 3, 'X')
    g.row(7, 28, 31, 'X')
    tunnels = ((8, 6, 12, 12), (8, 17, 24, 24), (10, 9, 15, 9), (10, 20, 26, 21),
               (12, 5, 10, 5), (12, 14, 20, 19), (14, 8, 13, 13), (14, 18, 25, 25), (16, 11, 22, 16))
    for n, m0, m1, chest in tunnels:
        g.row(n, m0, m1, '.')
        g.put(chest, n, '$')
    g.col(1, 7, 20)
    g.col(30, 7, 20)
    g.exit(16, 6)
    g.put(3, 6, 'P')
    g.put(29, 6, 'R')
    g.put(20, 20, 'R')
    return g


@level("Pillars", "Concrete pillars of four heights stand under a long chain, each with a trap "
       "door at its foot, so the floor runs through them all. Walk right along the floor for its "
       "chests (one inside the tall hollow pillar), climb the ladder in column 31, go along the "
       "chain and let go over each pillar to land on its chest, walking off to the floor and "
       "climbing back each time. The hollow pillar's cap chest lies on a trap brick: you take it "
       "landing and fall on into the pillar. The exit rises above the ladder in column 31.")
def _pillars():
    g = Grid()
    g.row(3, 1, 30, '-')
    g.col(0, 3, 20)
    g.col(31, 3, 20)
    g.box(5, 10, 6, 20)
    g.box(10, 14, 11, 20)
    g.box(23, 12, 24, 20)
    g.box(16, 7, 19, 20)
    g.box(17, 8, 18, 20, '.')
    g.put(17, 7, 'T')
    for m in (5, 6, 10, 11, 16, 19, 23, 24):
        g.put(m, 20, 'T')
    for m, n in ((5, 9), (11, 13), (24, 11), (17, 6), (18, 20), (8, 20), (14, 20), (27, 20)):
        g.put(m, n, '$')
    g.exit(31, 2)
    g.put(2, 20, 'P')
    g.put(21, 20, 'R')
    g.put(28, 20, 'R')
    return g


@level("Attic", "A house with a double brick roof, an attic and three rooms joined by trap doors. "
       "Take the yard chests first (down the ladder in column 3, along the yard and up the ladder "
       "in column 28), then the roof chest. Make a two-wide hole in the roof (or BigFire) and "
       "sink into the attic; take its chests, burn its floor into the right room, walk through "
       "the trap doors in the room walls for the chests of the middle and left rooms, come back, "
       "burn the right room's floor and drop into the yard. Climb back to the roof, where the "
       "exit rises.")
def _attic():
    g = Grid()
    g.box(6, 4, 25, 5, 'B')
    g.row(9, 6, 25, 'B')
    g.col(6, 6, 8, 'X')
    g.col(25, 6, 8, 'X')
    g.row(15, 6, 25, 'X')
    g.col(6, 10, 14, 'X')
    g.col(25, 10, 14, 'X')
    g.col(12, 10, 14, 'X')
    g.col(19, 10, 14, 'X')
    g.put(12, 14, 'T')
    g.put(19, 14, 'T')
    g.put(24, 15, 'B')
    g.col(3, 4, 20)
    g.col(28, 4, 20)
    g.row(4, 2, 5, 'X')
    g.row(4, 26, 29, 'X')
    g.put(3, 4, 'H')
    g.put(28, 4, 'H')
    for m, n in ((8, 8), (23, 8), (9, 14), (16, 14), (22, 14), (1, 20), (15, 20), (30, 20), (15, 3)):
        g.put(m, n, '$')
    g.exit(20, 3)
    g.put(2, 3, 'P')
    g.put(10, 20, 'R')
    g.put(27, 3, 'R')
    return g


@level("Hourglass", "The glass is drawn in single concrete steps. Step down the upper bowl from "
       "the top left platform, taking the chests on the steps, and sink through the trap in the "
       "neck past the hanging chest into the lower bowl. Its walls open at the foot through trap "
       "doors (columns 5 and 26); outside, the ladders in columns 2 and 29 lead up to the "
       "platforms for the other half of the upper bowl. The exit rises above the right platform.")
def _hourglass():
    g = Grid()
    g.row(4, 0, 6, 'X')
    g.row(4, 25, 31, 'X')
    for r in range(5, 12):
        g.put(6 + (r - 4), r, 'X')
        g.put(25 - (r - 4), r, 'X')
    g.row(11, 14, 17, 'T')
    for r in range(12, 21):
        g.put(13 - (r - 12), r, 'X')
        g.put(18 + (r - 12), r, 'X')
    g.put(5, 20, 'T')
    g.put(26, 20, 'T')
    g.col(2, 4, 20)
    g.col(29, 4, 20)
    for m, n in ((8, 5), (11, 8), (23, 5), (20, 8), (14, 16), (17, 15), (9, 20), (22, 20), (0, 20), (31, 20)):
        g.put(m, n, '$')
    g.exit(31, 3)
    g.put(0, 3, 'P')
    g.put(18, 20, 'R')
    g.put(30, 3, 'R')
    return g


@level("Fire escape", "Three concrete floors are joined by short ladders at alternate ends, and "
       "under each of them a walled pocket hangs in the storey below, shut by a trap door in its "
       "wall. Climb the ladders to the roof, taking the chest of each storey on the way. Then "
       "come down again pocket by pocket: burn the brick patch in the floor you stand on, drop "
       "into the pocket under it for its chest and walk out through its trap door onto the next "
       "floor down. The exit rises from the roof in column 28.")
def _fire_escape():
    g = Grid()
    for n in (5, 10, 15):
        g.row(n, 0, 31, 'X')
    g.col(28, 15, 20)
    g.col(3, 10, 14)
    g.col(28, 5, 9)
    # pockets: (floor row, left wall column, door column)
    for n, p, door in ((5, 21, 21), (10, 8, 12), (15, 18, 18)):
        g.row(n, p + 1, p + 3, 'B')
        g.col(p, n + 1, n + 2, 'X')
        g.col(p + 4, n + 1, n + 2, 'X')
        g.row(n + 3, p, p + 4, 'X')
        g.put(door, n + 2, 'T')
        g.put(p + 2, n + 2, '$')
    for m, n in ((24, 20), (9, 14), (6, 9), (14, 4), (30, 14)):
        g.put(m, n, '$')
    g.exit(28, 4)
    g.put(1, 20, 'P')
    g.put(20, 14, 'R')
    g.put(9, 4, 'R')
    return g


@level("Scaffold", "Five ladders stand in a lattice of chains, each chain running from one ladder "
       "to the next. The chests sit on small pegs under the chains: let go above a peg to land on "
       "its chest, walk off and the chain below catches you. Three robots climb the scaffold too; "
       "keep a ladder between you and them. The exit rises above the middle ladder.")
def _scaffold():
    g = Grid()
    for m in (2, 9, 16, 23, 30):
        g.col(m, 3, 20)
    g.row(5, 3, 8, '-')
    g.row(5, 17, 22, '-')
    g.row(10, 10, 15, '-')
    g.row(10, 24, 29, '-')
    g.row(15, 3, 8, '-')
    g.row(15, 17, 22, '-')
    for m, n in ((5, 7), (12, 12), (19, 7), (26, 12), (5, 17), (19, 17)):
        g.put(m, n + 1, 'X')
        g.put(m, n, '$')
    for m, n in ((12, 20), (27, 20), (0, 20)):
        g.put(m, n, '$')
    g.exit(16, 2)
    g.put(5, 20, 'P')
    g.put(19, 20, 'R')
    g.put(27, 2, 'R')
    g.put(23, 2, 'R')
    return g


@level("Strata", "Three double brick layers cover the whole width, each brick only in part: the "
       "rest is concrete. Take the top chest and climb down the ladder in column 31 for the floor "
       "chests; a wall keeps the ladder from the gaps. Back on top, dig down through each layer "
       "where it is brick, with a BigFire or a two-wide hole, taking the chests of the gap below "
       "before you dig on, and climb the ladder to the top again, where the exit rises.")
def _strata():
    g = Grid()
    g.box(0, 4, 30, 5, 'X')
    g.box(12, 4, 27, 5, 'B')
    g.box(0, 10, 30, 11, 'X')
    g.box(2, 10, 14, 11, 'B')
    g.box(0, 16, 30, 17, 'X')
    g.box(16, 16, 29, 17, 'B')
    g.col(31, 4, 20)
    g.col(30, 6, 19, 'X')
    for m, n in ((3, 3), (1, 9), (28, 9), (16, 9), (13, 15), (29, 15), (2, 20), (25, 20), (10, 20)):
        g.put(m, n, '$')
    g.exit(31, 3)
    g.put(6, 3, 'P')
    g.put(26, 15, 'R')
    g.put(5, 20, 'R')
    return g


@level("Crates", "Crates stand on two shelves: a brick lid, a chest inside and, under the chest, "
       "a trap brick in the shelf. A lid is reached only from the chain above it: let go onto the "
       "lid, burn the brick beside you and drop in; you take the chest and fall on through the "
       "shelf. The shelves have gaps to drop through, and the ladders in columns 1 and 30 lead up "
       "to the chains. The exit rises above the ladder in column 30.")
def _crates():
    g = Grid()
    g.col(1, 3, 20)
    g.col(30, 3, 20)
    for n in (3, 10):
        g.row(n, 2, 29, '-')
    g.row(8, 2, 29, 'X')
    g.row(14, 2, 29, 'X')
    for m in (10, 19):
        g.put(m, 8, '.')
    for m in (13, 25):
        g.put(m, 14, '.')
    # crates: left column and the row of the lid; the crate stands on the shelf below the lid
    for c, top in ((5, 6), (13, 6), (22, 6), (7, 12), (17, 12)):
        g.row(top, c, c + 2, 'B')
        g.put(c, top + 1, 'X')
        g.put(c + 2, top + 1, 'X')
        g.put(c + 1, top + 1, '$')
        g.put(c + 1, top + 2, 'T')
    for m, n in ((27, 7), (11, 13), (27, 20), (14, 20), (4, 20)):
        g.put(m, n, '$')
    g.exit(30, 2)
    g.put(3, 7, 'P')
    g.put(26, 13, 'R')
    g.put(11, 20, 'R')
    return g


@level("Chasm", "Two concrete cliffs with a chasm between, a chain bridge high above it. Near its "
       "inner edge each cliff hides a shaft under a trap brick: step onto the trap, fall past the "
       "chest in the shaft and walk out through the trap door at its foot into the chasm. Climb "
       "to the bridge by the short ladders at the cliff edges, let go above the hanging chests "
       "and the ledges in the chasm, and climb out again by the ladders along the cliff walls "
       "(columns 10 and 21). The exit rises from the bridge's right end.")
def _chasm():
    g = Grid()
    g.box(0, 8, 9, 20)
    g.box(22, 8, 31, 20)
    g.col(10, 8, 20)
    g.col(21, 8, 20)
    g.row(4, 10, 21, '-')
    g.col(9, 4, 7)
    g.col(22, 4, 7)
    g.row(14, 12, 14, 'X')
    g.row(17, 17, 19, 'X')
    for m, door, chest in ((8, 9, 15), (23, 22, 12)):
        g.put(m, 8, 'T')
        g.col(m, 9, 20, '.')
        g.put(m, chest, '$')
        g.put(door, 20, 'T')
    for m, n in ((13, 9), (18, 10), (13, 13), (18, 16), (15, 20), (3, 7), (11, 20)):
        g.put(m, n, '$')
    g.exit(22, 3)
    g.put(1, 7, 'P')
    g.put(16, 20, 'R')
    g.put(29, 7, 'R')
    g.put(26, 7, 'R')
    return g

@level("Mineshaft", "One ladder goes down the shaft in column 15, with galleries off it to "
       "alternate sides. Take the surface chests and, by the ladder, the chests at the galleries' "
       "far ends. Then the pockets: the right gallery's floor hides one, one brick deep above and "
       "below, over the bottom gallery. In the first left gallery burn the floor at its inner end "
       "and drop into the chamber below; its floor is two bricks deep, so burn a two-wide hole "
       "(or BigFire) and sink into the lower left gallery. Climb the shaft to the surface; the "
       "exit rises in column 20.")
def _mineshaft():
    g = Grid()
    g.box(0, 3, 31, 20)
    g.col(15, 3, 20)
    g.row(2, 0, 31, '.')
    for n, m0, m1 in ((7, 3, 14), (6, 3, 14), (11, 16, 28), (10, 16, 28), (15, 3, 14), (14, 3, 14),
                      (20, 16, 30), (19, 16, 30), (18, 16, 30), (17, 16, 30)):
        g.row(n, m0, m1, '.')
    g.row(8, 5, 7, 'B')
    g.box(5, 9, 7, 11, '.')
    g.box(5, 12, 7, 13, 'B')
    g.row(12, 24, 26, 'B')
    g.box(24, 13, 26, 15, '.')
    g.row(16, 24, 26, 'B')
    for m, n in ((10, 2), (25, 2), (3, 7), (6, 11), (3, 15), (28, 11), (25, 15), (20, 20), (30, 20)):
        g.put(m, n, '$')
    g.exit(20, 2)
    g.put(4, 2, 'P')
    g.put(27, 11, 'R')
    g.put(10, 15, 'R')
    g.put(29, 20, 'R')
    return g


@level("Aqueduct", "A covered channel runs on arches above the arcade. Its cover is two bricks "
       "deep and walls split it into three basins. Take the arcade chests, climb the ladder in "
       "column 30 to the chain and let go onto the cover over each basin in turn: BigFire it (or "
       "burn a two-wide hole), walk into the first hole, burn the lower brick ahead and walk on "
       "into the basin; take its chests and leave through the trap in its floor to the arcade. "
       "The right basin's trap lies between its two chests, so it takes two visits: for the far "
       "one, walk on through both holes and burn back. The exit rises at the chain's right end.")
def _aqueduct():
    g = Grid()
    g.row(2, 2, 29, '-')
    g.col(1, 2, 20)
    g.col(30, 2, 20)
    g.box(4, 5, 27, 6, 'B')
    g.col(4, 7, 8, 'X')
    g.col(27, 7, 8, 'X')
    g.col(12, 7, 8, 'X')
    g.col(19, 7, 8, 'X')
    g.row(9, 4, 27, 'X')
    for m in (4, 11, 20, 27):
        g.col(m, 10, 16, 'X')
    for m in (6, 17, 25):
        g.put(m, 9, 'T')
    for m, n in ((8, 8), (11, 8), (13, 8), (15, 8), (21, 8), (26, 8), (7, 20), (16, 20), (23, 20), (29, 20)):
        g.put(m, n, '$')
    g.exit(30, 1)
    g.put(0, 20, 'P')
    g.put(14, 20, 'R')
    g.put(26, 20, 'R')
    return g


@level("Ropes", "Knotted ropes hang in shafts down the middle of three concrete pillars under the "
       "surface slab: a knot every other row. Each shaft is capped by a brick: burn it from "
       "beside and drop onto the top knot. Climb down a rope knot by knot and step off sideways "
       "into the niches beside it for their chests, then back onto the rope and on down to the "
       "tunnel at the bottom. The ladders at both ends lead back to the surface, where the exit "
       "rises in column 28.")
def _ropes():
    g = Grid()
    g.row(3, 0, 31, 'X')
    for m in (6, 15, 24):
        g.box(m - 3, 4, m + 3, 18)
    for m in (6, 15, 24):
        g.col(m, 4, 18, '.')
        g.put(m, 3, 'B')
        for n in range(4, 19, 2):
            g.put(m, n, '-')
    g.col(1, 3, 20)
    g.col(30, 3, 20)
    for m, n in ((4, 8), (7, 14), (13, 6), (16, 12), (13, 16), (25, 10), (22, 16), (25, 4)):
        g.row(n, m, m + 1, '.')
    for m, n in ((4, 8), (8, 14), (13, 6), (17, 12), (13, 16), (26, 10), (22, 16), (26, 4), (10, 2),
                 (20, 2), (11, 20), (27, 20)):
        g.put(m, n, '$')
    g.exit(28, 2)
    g.put(3, 2, 'P')
    g.put(18, 20, 'R')
    g.put(7, 20, 'R')
    return g


@level("Nested boxes", "Three boxes stand one inside the other on a base over the basement. Walk "
       "through the basement for its chest, climb the ladder in column 29 to the right platform's "
       "chest and burn in near the outer roof's right end for the chest at the foot of the outer "
       "ring; its trap drops you back into the basement. Then climb onto the outer roof again, "
       "burn it and drop onto the middle box, whose roof is two bricks deep: dig in with a "
       "two-wide hole or BigFire and land on the inner box, and dig through its double roof the "
       "same way into the heart, taking the roof chests on the way and the two in the heart. "
       "Leave through the trap brick in the heart's floor; the exit rises from the outer roof.")
def _nested_boxes():
    g = Grid()
    g.row(17, 4, 27, 'X')
    g.row(4, 0, 3, 'X')
    g.row(4, 28, 31, 'X')
    g.row(4, 4, 27, 'B')
    g.col(4, 5, 16, 'X')
    g.col(27, 5, 16, 'X')
    g.box(8, 8, 23, 9, 'B')
    g.col(8, 10, 16, 'X')
    g.col(23, 10, 16, 'X')
    g.box(12, 12, 19, 13, 'B')
    g.col(12, 14, 16, 'X')
    g.col(19, 14, 16, 'X')
    for m in (6, 25, 10, 21, 16):
        g.put(m, 17, 'T')
    g.col(2, 4, 20)
    g.col(29, 4, 20)
    for m, n in ((26, 16), (10, 7), (21, 7), (14, 11), (17, 11), (13, 16), (18, 16), (16, 20), (0, 20),
                 (31, 3)):
        g.put(m, n, '$')
    g.exit(16, 3)
    g.put(0, 3, 'P')
    g.put(11, 20, 'R')
    g.put(30, 20, 'R')
    return g


@level("Market", "Three robots work the market and carry off chests they pass. The gallery above "
       "the floor has two stalls under it whose awnings hold chests: burn down through the "
       "gallery floor over an awning to land on it. Traps in the main floor (columns 8 and 23) "
       "drop you into the cellar, whose ladders (columns 3 and 28) come back up. Burn holes ahead "
       "of the robots to trap them; the exit rises on the far right.")
def _market():
    g = Grid()
    g.row(15, 0, 31, 'B')
    g.put(8, 15, 'T')
    g.put(23, 15, 'T')
    g.col(3, 15, 20)
    g.col(28, 15, 20)
    g.row(8, 6, 25, 'B')
    g.col(6, 8, 14)
    g.col(25, 8, 14)
    g.row(11, 10, 12, 'X')
    g.row(11, 19, 21, 'X')
    for m, n in ((11, 10), (20, 10), (11, 14), (20, 14), (9, 7), (16, 7), (22, 7), (10, 20), (16, 20),
                 (22, 20), (1, 14), (30, 14)):
        g.put(m, n, '$')
    g.exit(31, 14)
    g.put(15, 14, 'P')
    g.put(12, 7, 'R')
    g.put(19, 7, 'R')
    g.put(26, 20, 'R')
    return g


@level("Sky bridges", "Two towers with ladders inside are joined by three chain bridges; the top "
       "two have gaps, so a drop from one is caught by the next. Cross from the left tower's "
       "landings, let go above the hanging chests, land on the pit floor for its chests and burn "
       "through it into the cellar; the trap doors at the cellar's ends lead into the towers. The "
       "tower roofs hold a chest each; the exit rises from the right roof.")
def _sky_bridges():
    g = Grid()
    g.row(4, 0, 5, 'X')
    g.row(4, 26, 31, 'X')
    g.col(5, 4, 20, 'X')
    g.col(26, 4, 20, 'X')
    g.col(2, 4, 20)
    g.col(29, 4, 20)
    for n in (6, 11, 16):
        g.put(5, n, '.')
        g.put(26, n, '.')
        g.row(n + 1, 3, 4, 'B')
        g.row(n + 1, 27, 28, 'B')
        g.row(n, 6, 25, '-')
    g.row(6, 15, 16, '.')
    g.put(10, 11, '.')
    g.put(21, 11, '.')
    g.row(18, 6, 25, 'B')
    g.put(5, 20, 'T')
    g.put(26, 20, 'T')
    for m, n in ((12, 8), (19, 9), (9, 14), (23, 13), (8, 17), (15, 17), (10, 20), (21, 20), (0, 3),
                 (27, 3), (4, 10), (27, 15)):
        g.put(m, n, '$')
    g.exit(31, 3)
    g.put(1, 3, 'P')
    g.put(16, 20, 'R')
    g.put(20, 17, 'R')
    g.put(28, 10, 'R')
    return g


@level("Citadel", "Two towers flank a courtyard with the keep in its middle; a chain runs from "
       "tower to tower high above. From the chain, let go into the courtyards for their chests; "
       "their traps drop you into the dungeon. Let go onto the keep's double roof, dig in with a "
       "BigFire or a two-wide hole, take the upper hall's chests, burn through to the lower hall "
       "and out through the keep's floor into the dungeon. The dungeon's trap doors lead into the "
       "towers, whose ladders climb back to the chain; the exit rises from the keep.")
def _citadel():
    g = Grid()
    g.row(6, 0, 3, 'X')
    g.row(6, 28, 31, 'X')
    g.col(3, 7, 20, 'X')
    g.col(28, 7, 20, 'X')
    g.col(1, 4, 20)
    g.col(30, 4, 20)
    g.row(4, 2, 29, '-')
    g.put(3, 16, 'T')
    g.put(28, 16, 'T')
    g.put(3, 20, 'T')
    g.put(28, 20, 'T')
    g.row(17, 4, 27, 'B')
    g.put(7, 17, 'T')
    g.put(24, 17, 'T')
    g.box(11, 7, 20, 8, 'B')
    g.col(11, 9, 17, 'X')
    g.col(20, 9, 17, 'X')
    g.row(17, 12, 19, 'X')
    g.put(12, 17, 'B')
    g.row(13, 12, 19, 'B')
    for m, n in ((5, 16), (26, 16), (8, 10), (23, 9), (13, 12), (18, 12), (15, 16), (19, 16), (10, 20),
                 (21, 20), (16, 20), (14, 6), (2, 5), (29, 5)):
        g.put(m, n, '$')
    g.exit(16, 6)
    g.put(0, 5, 'P')
    g.put(6, 16, 'R')
    g.put(25, 16, 'R')
    g.put(17, 20, 'R')
    return g


def build():
    out = []
    for i, (name, words, fn) in enumerate(LEVELS):
        g = fn()
        out.append((FIRST + i, name, words, g.rows()))
    return out


def check(num, rows):
    flat = ''.join(rows)
    problems = []
    if flat.count('P') != 1:
        problems.append("runners %d" % flat.count('P'))
    if flat.count('$') < 1:
        problems.append("no chest")
    if flat.count('R') > 6:
        problems.append("robots %d" % flat.count('R'))
    if 'E' not in rows[0]:
        problems.append("no exit in row 0")
    for m in range(W):
        n = 0
        while n < H and rows[n][m] == 'E':
            n += 1
        # An exit may also end in a chain, reached from the chain beside it.
        on_chain = n and '-' in (rows[n - 1][m - 1:m] + rows[n - 1][m + 1:m + 2])
        if n and rows[n][m] not in 'BHX' and not on_chain:
            print("level %d: the exit in column %d ends over %r" % (num, m, rows[n][m]))
    if problems:
        print("level %d: %s" % (num, ", ".join(problems)))
    return not problems


def note(num, name, words, route):
    body = "%d. %s. %s Route: %s" % (num, name, words, route)
    return "\n".join("      " + line for line in textwrap.wrap(body, 94))


def record(num, name, words, rows, route):
    codes = "\n".join("      " + "".join("%d;" % CODE[ch] for ch in r) for r in rows)
    return ("  <record>\n    <!--\n%s\n    -->\n    <name>%s</name>\n    <level>\n%s\n    </level>\n"
            "  </record>\n" % (note(num, name, words, route), name, codes))


def main():
    levels = build()
    if len(sys.argv) == 3 and sys.argv[1] == "--show":
        num = int(sys.argv[2])
        for n, r in enumerate(levels[num - FIRST][3]):
            print("%2d %s" % (n, r))
        return 0
    ok = True
    parts = []
    for num, name, words, rows in levels:
        ok &= check(num, rows)
        route = ROUTES.get(num, "")
        if route:
            good, info = check_routes.verify(rows, route)
            if not good:
                print("level %d: route: %s" % (num, info))
        parts.append(record(num, name, words, rows, route or "?"))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<levels>\n' + "".join(parts) + "</levels>\n")
    print("%d levels written" % len(levels))
    return 0 if ok else 1


ROUTES = {
    25: "L2 R10 L4 R10 L8 R22 U16 L7 R2 L7 R12 U20",
    26: ("R9 L4 FL L2 FR R FL L14 U19 R5 FR R L FR R L FR R FL L6 U19 R24 FR R L FR R L FR R L "
         "FR R7 U19 L15 U"),
    27: "R3 L8 R11 U5 R2 L2 U7 R4 D R4 U7 R4 D R4 U14 R3 D L11 U12 L8 U5 L4 D R12 U7 R8 U13",
    28: "L2 R6 L12 R27 U13 L29 U13 R29 U13 L2 U7",
    29: "L3 R6 U7 R3 L8 R5 FR R FR R20 U7 L10 R5 U8 L4 R11 U13",
    30: "L4 D3 R29 U13 L10 FL R FL L FL L8 FL L11 U13 R15 U7",
    31: "L9 R10 U4 R5 D R6 L11 U7 L7 D R7 U18 R3 L16 R13 U5 R14 L14 U20",
    32: "L3 R9 L D2 L4 D R14 U8 R L27 D L3 U13 R11 D L11 U13 R28 L29 U7",
    33: ("BR R FR R6 FR R L R21 U13 L6 BL L FL L R4 FR R R3 U13 L10 BL L FL L L3 R3 FR R R11 U13 "
         "L14 U7"),
    34: "L3 R3 L14 U11 R4 D L4 U11 R8 D L8 U11 R11 D R18 U11 L4 D R4 U11 L10 D R10 U11 L14 U9",
    35: ("R8 FR R L2 FL L FR R L5 R4 FR R4 FL L R9 FR R9 U14 L5 FL L3 FL L FL L2 FR R6 L BR R6 "
         "U14 L14 U6"),
    36: "R29 U17 L7 D R7 U17 L14 D L17 U17 R5 D L5 U17 R11 D R20 U20",
    37: "L R29 L2 U17 L19 FL R FL L FL L R15 FL L14 R14 FR R5 U17 L8 U3",
    38: "R14 L14 R31 L2 U17 L12 R12 U17 R2 U3",
    39: "R27 U6 R2 L27 U5 R25 U5 L14 R8 FR R L12 FL L R9 FR R L3 R11 U6 L25 U5 R25 U9",
    40: "L5 R2 U5 R3 D R11 U5 R3 D R8 L4 U10 R3 D L3 U15 L4 D L3 U5 L4 D L3 U15 L4 D R4 U5 R7 U10",
    41: "L3 R28 D17 L29 R29 U17 L5 FR L FR R FR R2 L27 R11 FR L FR R FR R17 L FR L FR R FR R3 U20",
    42: ("L2 D2 R10 D R3 L10 R26 U13 L3 R3 U4 L6 D FL L5 D FL L18 U10 R6 D FR R L7 U17 R4 D FR R "
         "L5 U7 R12 D FR R17 U10"),
    43: "R20 U13 R2 L2 U13 R U3 L4 D L8 U13 L U3 R4 D R8 U13 R U7",
    44: ("R21 L10 D4 L12 R12 D3 R13 L13 D6 R15 L15 U5 L12 R12 U4 R9 FR R FL L10 U13 L8 FL L FR L "
         "FR R FR R9 U13 R5 U2"),
    45: ("R30 U18 L5 D BR R2 FL L2 R5 U18 L9 D BR R FR R L2 R9 U18 L18 D BR R FR R L R17 U18 L22 "
         "D BR R FR R2 L5 R24 U20"),
    46: ("R27 D2 L29 U18 R4 FR R D2 L2 R2 D3 R2 L2 D3 L5 U18 R13 FR R D L2 R2 D3 R2 L2 D2 L2 R2 "
         "D2 R15 U18 L5 FL L R2 L2 D3 R2 L2 D3 L2 R2 D2 R6 U18 L2 U2"),
    47: ("R2 D2 L2 R29 U17 R2 L4 FL L2 R4 U17 L7 FL L12 R3 FR L FR R FR R4 FR L FR R FR R L16 "
         "U17 R9 FR R FR L FR R FR R FL R FL L2 FR R17 U17 L13 U3"),
    48: "L4 R12 L20 U6 L2 R5 U7 R24 L5 U7 L4 FL L18 U6 R3 U7 R4 FR R18 U6 R3 U14",
    49: ("L R12 D R3 D2 L7 R FR R20 U9 L6 D R6 U13 L10 D L17 U5 R7 D L7 U10 R FR R26 U5 L FL L "
         "R2 U13 R2 U3"),
    50: ("R2 L U R4 D R25 U15 L R U L4 D R4 U16 L7 D R7 U16 L29 U16 R7 D L7 U16 R11 D BR R FR R "
         "L R5 FR R L4 L2 FL L L11 U16 R15 U4"),
}



if __name__ == "__main__":
    sys.exit(main())
