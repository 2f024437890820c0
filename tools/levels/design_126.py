#!/usr/bin/env python3
"""design_126.py -- levels 126 to 150, drawn as text, written to assets/levels/parts/levels_126.xml.

Cells: . empty, B brick, H ladder, X concrete, - chain, $ chest, T trap brick, E exit ladder,
R robot, P runner. Each level's route is found by a search in check_routes.py's model (like the autopilot's:
chest by chest, earliest arrival first, a few choices each with backtracking, walking before
burning) and written into its note after the designer's words, so the note replays there.

  design_126.py [--check] [NUMBER...]   (--check: only validate and solve, write nothing)
"""
import hashlib
import heapq
import itertools
import json
import os
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from check_routes import Model, verify  # noqa: E402

OUT = os.path.join(HERE, '..', '..', 'assets', 'levels', 'parts', 'levels_126.xml')
CACHE = os.path.join(os.environ.get('TMPDIR', '/tmp'), 'design_126_routes.json')
FIRST = 126
LEVELS = []


def level(name, words, art):
    LEVELS.append((name, words, art))


CODES = {'.': 0, 'B': 1, 'H': 2, 'X': 3, '-': 4, '$': 5, 'T': 6, 'E': 7, 'R': 8, 'P': 9}


# ---- the route search ---------------------------------------------------------------------

MOVES = ('L', 'R', 'U', 'D', 'FL', 'FR', 'BL', 'BR')


class Solver:
    def __init__(self, rows, seg_nodes=150000, plan_nodes=3000000):
        self.M = Model(rows)
        self.rows = rows
        self.seg_nodes = seg_nodes
        self.budget = plan_nodes
        self.failed = set()

    def in_pit(self, s):
        # BigFire does not charge with solid cells on both sides and below.
        m, n, mask, holes = s[0], s[1], s[2], s[3]
        e = lambda x, y: self.M.eff(x, y, holes, mask)
        return e(m, n) != 2 and e(m - 1, n) in (1, 3) and e(m + 1, n) in (1, 3) and e(m, n + 1) in (1, 3)

    def step(self, s, a, burn):
        if a in ('FL', 'FR', 'BL', 'BR'):
            if not burn:
                return None
            if a in ('BL', 'BR') and self.in_pit(s):
                return None
        return self.M.step(s, a, maxholes=7)

    @staticmethod
    def key(s):
        m, n, mask, holes, t, ch = s
        near = tuple(sorted(c for c in holes if abs(c[0] - m) <= 3 and n - 1 <= c[1] <= n + 3))
        return (m, n, ch, near)

    def segment(self, start, outcomes, burn):
        final = start[2] == self.M.allmask
        if final and start[1] == 0:
            return [[]]
        cnt = itertools.count()
        openq = [(start[4], next(cnt), start, None)]
        seen = {self.key(start)}
        parents = {}
        out, masks = [], set()
        cap = self.seg_nodes
        while openq and cap > 0 and self.budget > 0:
            cap -= 1
            self.budget -= 1
            _, i, s, _ = heapq.heappop(openq)
            for a in MOVES:
                s2 = self.step(s, a, burn)
                if s2 is None:
                    continue
                new = s2[2] != start[2]
                if not new:
                    k = self.key(s2)
                    if k in seen:
                        continue
                    seen.add(k)
                j = next(cnt)
                parents[j] = (i, a, s2)
                if final:
                    if s2[1] == 0 and s2[2] == self.M.allmask:
                        return [self.path(parents, j)]
                elif new:
                    if s2[2] not in masks:
                        masks.add(s2[2])
                        out.append(self.path(parents, j))
                        if len(out) >= outcomes:
                            return out
                    continue
                heapq.heappush(openq, (s2[4], j, s2, None))
        return out

    @staticmethod
    def path(parents, j):
        p = []
        while j in parents:
            i, a, s = parents[j]
            p.append((a, s))
            j = i
        return p[::-1]

    def dfs(self, s, plan):
        if self.budget <= 0:
            return False
        final = s[2] == self.M.allmask
        fk = (s[0], s[1], s[2])
        if fk in self.failed:
            return False
        tried = set()
        for burn in (False, True):
            for seg in self.segment(s, 1 if final else 4, burn):
                if final:
                    plan.extend(seg)
                    return True
                e = seg[-1][1]
                if (e[0], e[1], e[2]) in tried:
                    continue
                tried.add((e[0], e[1], e[2]))
                mark = len(plan)
                plan.extend(seg)
                if self.dfs(e, plan):
                    return True
                del plan[mark:]
        self.failed.add(fk)
        return False

    def solve(self):
        plan = []
        if not self.dfs(self.M.initial(), plan):
            return None
        return compress([a for a, _ in plan])


def compress(moves):
    out = []
    for a, g in itertools.groupby(moves):
        k = len(list(g))
        out.append(a + (str(k) if k > 1 else ''))
    return ' '.join(out)


def solve_rows(rows):
    route = Solver(rows).solve()
    if route is None:
        return None, 'no route'
    ok, info = verify(rows, route)
    return (route if ok else None), info


# ---- the levels -------------------------------------------------------------------------


level('Vats', '''
Two concrete vats hang under the top floor, each with a chest on a trap brick: it can only be
taken from above. Take the top floor chests, go down the ladder in column 31 for the right ledge
and floor chests, climb the ladder in column 12, burn down past the chain for the well chest
(column 16) and through the left ledge (column 3) for the chest under it; last, burn through the
top floor over each vat (columns 6 and 23): you fall onto its chest and on through the trap.
''', '''
...............E................
...............E................
...............E................
...............E................
.$..P.......$..E.......R.....$..
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H...X.....X.........X.....X....H
H...X.$...X.........X..$..X....H
H...XXTXXXX.........XXXTXXX....H
H..............................H
H..............................H
H......R.........$.............H
H....BBBBBBBHBBBBBBBBBHBBBBBB..H
H...........H.........H........H
H...........H..-----..H........H
H...........H.........H...$....H
HBBBB.......H...$.....H..BBBBBBH
H..$........H...XXX...H........H
H....-------H.........H----....H
H..............................H
H.R.......$.......$.........R..H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')


level('Sieve', '''
Three floors are sieves of trap bricks, each with a chest on the trap. Take a chest from above
by letting go of the chain over it: you fall through it and every sieve chest below in the same
column. Pick your columns so that each fall takes what it can, and climb back up the ladders in
columns 1 and 30; the exit is above the right one.
''', '''
..............................E.
..............................E.
...P.......$.......R..........E.
.HBBBBBBBBBBBBBBBBBBBBBBBBBBBBH.
.H............................H.
.H----------------------------H.
.H............................H.
.H...$.......$........$.......H.
.HBBBTBBBBBBBTBBBBBBBBTBBBBBBBH.
.H............................H.
.H-------...-----------...----H.
.H............................H.
.H.......$.....R...$.....$....H.
.HBBBBBBBTBBBBBBBBBTBBBBBTBBBBH.
.H............................H.
.H----------------------------H.
.H............................H.
.H..$.........$.......$.......H.
.HBBTBBBBBBBBBTBBBBBBBTBBBBBBBH.
.H............................H.
.H.R........$.......R......$..H.
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Plumb lines', '''
Two concrete shafts hold three chests each, stacked on trap bricks: burn the top floor over a
shaft and one fall takes all three. Below, a vault under a double brick roof holds two more:
burn through the middle floor onto the roof, BigFire into it, burn the lower brick and fall in;
leave through its brick door (columns 14-15). Floor chests first; the vault comes between the
two shafts.
''', '''
................E...............
................E...............
..P.....$.......E.......$...R...
HBBBBBBBBBBBBBBBHBBBBBBBBBBBBBBH
H....X$X........H........X$X...H
H....XTX........H........XTX...H
H....X$X........H........X$X...H
H....XTX........H........XTX...H
H....X$X........H........X$X...H
H....XTX........H........XTX...H
H...............H..............H
H.R........$....H...$......R...H
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H..............................H
H.......XBBBBBBBBBBBBBBX.......H
H.......XBBBBBBBBBBBBBBX.......H
H.......X.....$..$.....X.......H
H.......XXXXXXBBXXXXXXXX.......H
H..............................H
H..............................H
H...$.....R.......$......R...$.H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Cold storage', '''
Nine concrete rooms. Brick doors in the floors lead down, trap bricks in the walls are doors you
walk through, ladders lead up. From the start room burn down into the room below, go through the
wall door into the middle room, then down and through the bottom rooms; come back up the ladders
in columns 3 and 15 and cross the top through the wall door in column 21 to the right rooms,
which you leave through their floor doors (columns 26 and 28).
''', '''
..........X..........X.....E....
..........X..........X.....E....
..........X..........X.....E....
..........X..........X.....E....
..P....$..X...$...R..T.....E.$..
XXXBXXXXXXXXXXXHXXXXXXXXXXBXXXXX
..........X....H.....X..........
..........X....H.....X..........
..........X....H.....X..........
..........X....H.....X..........
..........X....H.....X..........
......$...T..$.H..R..X..$....R..
XXXHXXXXXXXXXHXXXBXXXXXXXXXXBXXX
...H......X..H.......X..........
...H......X..H.......X..........
...H......X..H...$...X..........
...H......X..HBBBBB..X..........
...H......X..H.......X..........
...H......X..H.......X..........
...H......X..H.......X..........
.$.H...R..T..H..$....T...$..$.R.
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Zip lines', '''
Chains cross the level at three heights, with chests hanging under them; a ladder in column 7 is
the only way back to the start ledge. Let go of the chains over the hanging chests, work down
the platforms and over the traps in the lowest floor, climb the ladder in column 31 and take the
right side; burn through the floor in column 12 for the chest under it, then go back up to the
start ledge and burn down onto the chest below it (column 2). The exit rises in column 29.
''', '''
.............................E..
.............................E..
.P...$.......................E..
BBBBBBBH-----------......$...E..
..........$.......BBBBBBBBBBBBBH
...............................H
..$........................$...H
BBBBBB----------------BBBBBBBBBH
.........$......$..............H
...............................H
.......R..........R............H
H----BBBBBBBBBBBBBBBBBBB-------H
H..............................H
H...$.......$.........$.....$..H
HBBBBBB..BBBBBBB..BBBBBBB..BBBBH
H..............................H
H..............................H
H..$.....$.......$........$....H
HBBBBTBBBBBBBBTBBBBBBTBBBBBBBBBH
H..............................H
H....R.........$.........R.....H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Quarry', '''
Three pockets lie under three layers of brick, and five BigFire charges must do for all of them.
Take the surface and floor chests, then dig in from the side ladders: stand on the ladder, burn
the brick beside you, BigFire from the ladder into the mass and burn the last layer; the middle
pocket takes two BigFires from the surface. Burn out through each pocket floor onto the ledges
below. The exit rises in column 15.
''', '''
...............E................
...............E................
...............E................
...............E................
...............E................
H.P..$.........E...........R.$.H
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
HX.$....X..$....$..X....$..$..XH
HXBBBBBBXXXBBXXXXXXXBBBBBBBBBBXH
H..............................H
H..............................H
H....$.........R.........$.....H
H...BBBB.................BBBB..H
H..............................H
H..........$.......$...........H
H.........BBBB...BBBB..........H
H..............................H
H..............................H
H..R...$.......$........$..R...H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Chandeliers', '''
Three chandeliers: small brick islands with a trap in the middle and a chest under it, hung
between chains. Take the top and floor chests first, then burn through the top floor over each
island (columns 4, 11, 18 and 25) and fall through its trap past the chest, catching the chain
below. The exit ladder rises in column 0.
''', '''
E...............................
E...............................
E..P....$..........$.......R....
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H......H...........H...........H
H......H...........H...........H
H.-----H-----...---H-----...---H
H..............................H
H...$.....BTB.....$.....BTB....H
H..BBB.....$.....BBB.....$.....H
H..............................H
H..............................H
H-------.---------.---------.--H
H..............................H
H.$..BTB...$...BTB...$...BTB.$.H
H.BBB.$...BBB...$...BBB...$..BBH
H..............................H
H..............................H
H..............................H
H..............................H
H...R......$.......R......$..R.H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Aqueduct', '''
A brick bridge on concrete pillars, with chests hanging in the arches and on their floors. Take
the chests on the top and on the bridge, go down the ladder in column 31 for the floor chests,
then burn down through the bridge into each arch and on through its floor to the canal below,
arch by arch from right to left, climbing the ladder in column 31 every time. The exit is at the
top of that ladder.
''', '''
...............................E
...............................E
...............................E
.P....$.........R..........$...E
BBBBBBBBBBHBBBBBBBBBBBBBHBBBBBBH
..........H.............H......H
..........H.............H......H
..$.......H....$....R...H....$.H
BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
XX....$..XX.....$..XX..$.....XXH
XX.......XX........XX........XXH
XX...$...XX..$.....XX.....$..XXH
XX.......XX........XX........XXH
XX.......XX........XX........XXH
XXBBBBBBBXXBBBBBBBBXXBBBBBBBBXXH
H..............................H
H..............................H
H...$......R......$.......R..$.H
H.BBBBBBTBBBBBB..BBBBBBTBBBBBB.H
H..............................H
H.....$.........$.........$....H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Barracks', '''
Two rows of brick cells, each cell with a chest and a floor you must burn to get out. Take the
top and floor chests, then burn into each lower cell from the walkway above it, take its chest,
burn its floor and drop out; then the upper cells from the top floor the same way. Every cell
costs two burns; the exit rises from the middle ladder (column 16).
''', '''
................E...............
................E...............
..P.....$.......E.......$....R..
HBBBBBBBBBBBBBBBHBBBBBBBBBBBBBBH
H.X...X...X...X.H.X...X...X...XH
H.X.$.X.$.X.$.X.H.X.$.X.$.X.$.XH
H.XBBBXBBBXBBBXRH.XBBBXBBBXBBBXH
H...............H..............H
H...............H..............H
HBBBBBBBBBBBBBBBHBBBBBBBBBBBBBBH
H.X...X...X...X.H.X...X...X...XH
H.X.$.X.$.X.$.X.H.X.$.X.$.X.$.XH
H.XBBBXBBBXBBBX.H.XBBBXBBBXBBBXH
H...............H..............H
H......R........H........R.....H
HBBBBBBBBBBBBBBBHBBBBBBBBBBBBBBH
H..............................H
H..............................H
H..............................H
H..............................H
H....$.....$.......R....$....$.H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Wells', '''
Four concrete wells, each with three brick plugs and a chest on each plug. Burn into a well from
the top floor, take the chest, burn the plug beside you and fall onto the next one, and so down
the well into the corridor; climb the ladder in column 0 or 31 and do the next well. The exit
rises in column 30.
''', '''
..............................E.
..............................E.
..............................E.
.P.....$.........$......R.....E.
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H.X...X..X...X..X...X..X...X...H
H.X...X..X...X..X...X..X...X...H
H.X$..X..X..$X..X.$.X..X$..X...H
H.XBBBX..XBBBX..XBBBX..XBBBX...H
H.X...X..X...X..X...X..X...X...H
H.X...X..X...X..X...X..X...X...H
H.X..$X..XR..X..X$..X..X..$X...H
H.XBBBX..XBBBX..XBBBX..XBBBX...H
H.X...X..X...X..X...X..X...X...H
H.X...X..X...X..X...X..X...X...H
H.X.$.X..X.$.X..X..$X..X.$.X...H
H.XBBBX..XBBBX..XBBBX..XBBBX...H
H.X...X..X...X..X...X..X...X...H
H.X...X..X...X..X...X..X...X...H
H.X...X..X...X..X...X..X...X...H
H.......R.....$.......R......R.H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Switchyard', '''
Four ladders cross three floors and two chains; trap bricks in the floors drop you a floor down.
Work out which trap leads where: take the chests of the left half going down, cross the bottom
and come back up the right, then use the chain in row 15 and the ladders in columns 10 and 20
for the middle. The exit is in column 0.
''', '''
E...............................
E...............................
E.P.......$...........$.....R...
HBBBBHBBBBBBBHBBBBBBBHBBBBBBBHBB
H....H.......H.......H.......H..
H....H.......H.......H.......H..
H----H-------H-------H-------H--
H....H...$...H...$...H...$...H..
H....H.......H.......H.......H..
HBBTBHBBBTBBBHBBBTBBBHBBBTBBBHBB
H....H.......H.......H.......H..
H..$.H..R....H.......H....R..H.$
HBBBBBBBBBHBBBBBBBBBHBBBBBBBBBBB
H.........H.........H...........
H.........H.........H...........
H---------H----.----H----------.
H....$....H....$....H.....$.....
H.........H.........H...........
HBBBTBBBBBHBBBBBBTBBHBBBBBBTBBBH
H..............................H
H..$......R......$.........$...H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Terraces', '''
Concrete terraces step down to the right and back, each ending in a brick lip. Walk off each
terrace for the chest below its edge, fall through the gaps in row 10, and take the lower
terraces by the ladder in column 31; burn through the floor beside the chest in column 16 for
the chest under it and through the right lip (column 29) last. The exit is in column 0.
''', '''
E...............................
E...............................
E.P...$.........................
HXXXXXXXXXXXBB..................
H.............$.................
H......H......XXXXXXXXXXBB......
H......H............R.$...$.....
H......H.........XXXXXXXXXXXXBBH
H......H.....................$.H
H......H.......................H
HXXXXXXXBBXXXXXXXXXXXXXXXXXX...H
H.............$...........R....H
H...........XXXXXXXXXXXXXXBBXXXH
H..$.......$....$..............H
HBBBBBBTBBBBBBBBXXXXXX.........H
H...........................$..H
H......H..................XXXXXH
H......H........$.....XXXX.....H
H......H...XXXXXXBBBB..........H
H......H.......................H
H..R...H....$.......R.......$..H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Stalactites', '''
Brick stalactites hang from the top floor and from the middle, with chests inside them or
hanging under their trap tips. Take the top and floor chests, then dig into each stalactite:
BigFire from the top floor and burn the brick below, fall through its trap past the chest. Five
BigFire charges are just enough if the upper right one is opened from the ladder in column 31.
''', '''
...............E................
...............E................
.P......$......E.....$......R...
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H..BBB.....BBB.....BBB.....BBB.H
H..BTB.....BBB.....BTB.....BBB.H
H..B$B.....BTB.....B$B.....BTB.H
H...........$...............$..H
H.-------...........-------....H
H..............................H
H.....BBB.....BBB.....BBB......H
H.....BTB.....BBB.....BTB......H
H.....B$B.....BTB.....B$B......H
H.....BTB.....B$B.....BTB......H
H..............................H
H--------..----------..------..H
H..............................H
H..............................H
H......$.......$........$......H
H..BBBBBBBB..BBBBBBBB..BBBBBBBBH
H..R.......$...R....$.....R....H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Dam', '''
A brick dam stands in the middle with four pockets at different depths. Take the chests on both
sides first (the traps in columns 5 and 26 drop you past hanging chests), then open the dam from
the top: BigFire, walk into the hole, burn the brick below and fall into the first pocket; each
pocket is opened from the one above in the same way, left and right by turns, and the last one
lets you out at the bottom.
''', '''
..............................E.
..............................E.
..............................E.
..............................E.
.P...$....R.........$.........E.
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H...........BBBBBBBB...........H
H..$........BB...$BB....$......H
H----------.BBBBBBBB.----------H
H...........BBBBBBBB...........H
H....$......B$....BB......$....H
H..BBTB.....BBBBBBBB.....BTBB..H
H....$......BBBBBBBB......$....H
H...........BBB...$B...........H
H.BBBB..R...BBBBBBBB......BBBB.H
H...........BBBBBBBB...........H
H..$........B$...BBB.......$...H
H---------..BBBBBBBB..---------H
H............BBBBBB............H
H..............................H
H...R....$.........$.....R.....H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Pachinko', '''
Two floors are checker rows of trap bricks: you cannot walk far on them, and every trap drops
you to the floor below. Take the side chests first, then burn through the top floor at the right
columns so that each fall takes a hanging chest and lands beside a floor chest; climb the ladder
in column 0 or 31 after each fall. The exit is at the top of the right ladder.
''', '''
...............................E
...............................E
...............................E
...............................E
H.P....$.......R.......$.......H
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H..............................H
H.......$...........$..........H
H..$.........$.......$.......$.H
HBTBBBTBBBTBBBTBBBTBBBTBBBTBBBTH
H..............................H
H.............$................H
H....$.....$.....R.........$...H
HBBBTBBBTBBBTBBBTBBBTBBBTBBBTBBH
H..............................H
H.......................$......H
H.$......$........$...R........H
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H..............................H
H..............................H
H...R.$.......$...........$.R..H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Rafters', '''
Short chains hang at every height like rafters, with chests under them and at their ends. Take
the top and floor chests, burn down from the low floor (columns 5 and 10) for the chests under
it, then go back to the top and burn through it over each rafter in turn (columns 4, 13, 16 and
23), letting go of the rafters at the right places. The exit is in column 0.
''', '''
E...............................
E...............................
E.P.....$........R.........$....
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H..............................H
H...----.....$.......----......H
H...$..................$.......H
H...........-----..............H
H.-----.....$...$......-----...H
H.$..........................$.H
H...........................BBBH
H........-----.....-----.......H
H..$.....$...........$...R.....H
HBBBBBBBBBBBTBBBBBBBBBBBTBBBBBBH
H..............................H
H....-----.........-----.......H
H....$....$........$...$.......H
H..............................H
H.BBBBBB...BBBBBBBBBB...BBBBBB.H
H..............................H
H.R......$..........$.......R..H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Vault row', '''
Five vaults with double brick roofs, each with a trap door or a brick door in its floor. Take
the top and floor chests, then open the vaults one by one: BigFire into the roof, burn the lower
brick and fall in. The right vaults come first, the top middle one last; five BigFire charges
are enough only if two-wide holes do the rest.
''', '''
...............................E
...............................E
...............................E
..P.......$.........R.......$..E
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H..............................H
H..XBBBBBX..XBBBBBX..XBBBBBX...H
H..XBBBBBX..XBBBBBX..XBBBBBX...H
H..X.$.$.X..X$...$X..X.$$..X...H
H..XXXTXXX..XXBXXXX..XXXXBXX...H
H..............................H
H.....R.........$.........R....H
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H..............................H
H....XBBBBBBX.....XBBBBBBX.....H
H....XBBBBBBX.....XBBBBBBX.....H
H....X$....$X.....X.$..$.X.....H
H....XXXBBXXX.....XXXXTXXX.....H
H..............................H
H..............................H
H..$....R......$..........R..$.H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Catacombs', '''
Five floors of concrete corridors joined by brick doors, trap doors and short ladders. Go down
by the doors, along every corridor and back up the ladders in columns 8, 13, 16, 20 and 27; the
chest under the brick door in column 16 and the top right door (column 26) come last. The exit
rises from the top corridor in column 14.
''', '''
..............E.................
..............E.................
..P....$......E.........$.......
XXXXXXBXXXXXXXHXXXXXXXXXXXBXXXXX
.$....H.......H.........H...R...
XXXXXXHXXXXXXXXXBXXXXXX.H.XXXXX.
......H.........$.X.....H.......
..$...H.................H....$..
XXXXBXXXXXXXXHXXXXXXXXXXXXXTXXXX
..........X..H........XX........
..R..........H....$.......R.....
XXXXXXXXHXXXXXXXXBXXXXXXXXXHXXXX
........H....X....X........H....
...$....H.............$....H..$.
XXXXXXXXXXXTXXXXXXXXHXXXXBXXXXXX
...........X........H...X.......
..$.................H.........$.
XXXXBXXXXXXXXXXXHXXXXXXXXXXXXBXX
................H...............
................H...............
..R.......$.....H...$......R....
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Ziggurat', '''
A stepped brick pyramid with a chamber under every step. Take the floor chests, climb the side
ladders to the chains and let go over the hanging chests; dig into the lowest chamber from its
step (one BigFire), then go up to the summit, burn into the top chamber and go down through the
chambers one by one, burning each floor. The exit rises from the summit.
''', '''
...............E................
...............E................
...............E................
...............E................
H------------..E.R.------------H
H.....$......BBBBBB....$.......H
H............B$..$B............H
H..........BBBBBBBBBB..........H
H..........B.$....$B...........H
H.........BBBBBBBBBBBB.........H
H.........B$.......$.B.........H
H.......BBBBBBBBBBBBBBBB.......H
H.......B..$......$...B.R......H
H.....BBBBBBBBBBBBBBBBBBBB.....H
H...R.B.$.....$.....$..B...R...H
H...BBBBBBBBBBBBBBBBBBBBBBBB...H
H..............................H
H..............................H
H..............................H
H..............................H
H..$.........$..P..$........$..H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Lift shafts', '''
Three long ladders with ledges, chains and trap bricks between them. Ride the ladders up and
down, step onto the ledges for their chests, let go of the chains over the low shelves, and burn
through the right ledges in column 29 and the left ledges in columns 2-3 for the chests hidden
under them. The exit is above the right ladder.
''', '''
..........................E.....
..........................E.....
..P...$.........R.........E$....
XXXXXHXXXXXXXXXXXXXXXXXXXXHXXXXX
.....H.........H..........H.....
..$..H.BBBB....H....BBBB..H.....
BBBBBH.........H..........H.$...
.....H...$.....H...$......HBBBBB
.....HBBBBBB...HBBBBBBB...H.....
..R..H-------..H..--------H.....
.....H.........H..........H..$..
BBBTBH....$....H....$.....HBTBBB
.....H...BBBB..H.BBBB.....H.....
..$..H.........H..........H.....
.....H---------H----------H..R..
BBBBBH.........H..........HBBBBB
.....H..$...$..H...$.R.$..H.....
.....H.BBBBBBB.H.BBBBBBBB.H..$..
..$..H.........H..........H.....
.....H.........H..........H.....
..R..H....$....H....$.....H..$..
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Foundations', '''
A double brick foundation covers four cellars. Take the top, shelf and foundation chests, then
open each cellar from the foundation: BigFire into it (or a two-wide hole), burn the lower brick
and fall in; burn out through the cellar floor into the corridor and climb a side ladder. Last,
burn through the top floor for the chests hanging under it. The exit is in column 16.
''', '''
................E...............
................E...............
................E...............
................E...............
H.P...$......R..E.....$.....R..H
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H..............................H
H.......$..............$.......H
H..............................H
H..............................H
H....$.......$..........$......H
H.BBBBBBB..BBBBBBBBBB..BBBBBBB.H
H..............................H
H..$.........$..R....$......$..H
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
HX...$..X...$.....$..X...$...XXH
HXBBBBBBXBBBBBBBBBBBBXBBBBBBBXXH
H..............................H
H..............................H
H..R.....$........$.......R....H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Patrol', '''
Six robots patrol six long floors joined by the ladders in columns 1 and 31; trap bricks make
shortcuts one floor down. There is no digging to do: the work is to pass the robots, trapping
them in holes where they come at you. Sweep the left half going down, the right half coming up;
the exit is above the left ladder.
''', '''
.E..............................
.E..............................
.E..P....$......R......$...$....
.HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
.H.............................H
.H..$.......R.......$....$.....H
BHBBBBBBBTBBBBBBBBBBBBBBBBBBBBBH
.H.............................H
.H..$.....$.........R.....$....H
.HBBBBBBBBBBBBBBBBBBBTBBBBBBBBBH
.H.............................H
.H.$.......$.....$.......R..$..H
BHBBBBTBBBBBBBBBBBBBBBBBBBBBBBBH
.H.............................H
.H...$.....R......$.......$....H
.HBBBBBBBBBBBBBBBBBBBBBBBTBBBBBH
.H.............................H
.H..$.......$.........$.....$..H
BHBBBBBBBBBBBBTBBBBBBBBBBBBBBBBH
.H.............................H
.H..R....$..........$.......$..H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Hanging gardens', '''
Brick planters hang under two long chains, each with a chest on a trap brick in the middle. Let
go of the chain over each planter: you fall onto its chest and through the trap onto the next
chain or floor. Take the left planters and floor chests, go up the ladder in column 31 and do
the right side. The exit is in column 29.
''', '''
.............................E..
.............................E..
.............................E..
.P.....$.........R...........E..
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H..............................H
H------------------------------H
H..............................H
H...B$B.....B$B.....B$B...B$B..H
H...BTB.....BTB.....BTB...BTB..H
H..............................H
H------..-------..-------..----H
H..............................H
H.....B$B......B$B......B$B....H
H.....BTB......BTB......BTB....H
H..............................H
H..$......R..........R.....$...H
HBBBBBBBBBBBTBBBBBBBBBBBBBBBBBBH
H..............................H
H..............................H
H...$.....$...R...$......$..R..H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Furnace', '''
The furnace is a concrete box under a lid of three brick layers, with four chests on trap bricks
inside, which can only be taken from above. Each chest needs its own shaft: from the lid, make a
two-wide hole, BigFire from inside it, burn the last layer and fall straight onto the chest.
Leave the furnace through its brick door (columns 14-16) and come back over the top.
''', '''
E...............................
E...............................
E..P.....$..........$.......R...
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H..............................H
H..$.....R..........R......$...H
H...X......................X...H
H...XBBBBBBBBBBBBBBBBBBBBBBX...H
H...XBBBBBBBBBBBBBBBBBBBBBBX...H
H...XBBBBBBBBBBBBBBBBBBBBBBX...H
H...X...$....$.....$....$..X...H
H...X...T....T.....T....T..X...H
H...X......................X...H
H...XXXXXXXXXXBBBXXXXXXXXXXX...H
H..............................H
H.$.............R............$.H
H.BBBBBB..BBBBBBBBBBBB..BBBBBB.H
H..............................H
H..............................H
H..$....R.....$.....$....R...$.H
H..............................H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Brickfire', '''
The finale has all of it. Take the top chests, burn down through the top floor into both shafts
for the stacked chests, let go of the chain over the hanging chests, dig through the vault's
double roof and out through its door, and fall through the traps of the sieve floor for the
hanging chests below. Six robots guard it. The exit rises in column 15.
''', '''
...............E................
...............E................
...............E................
H.P...$...R....E....$.....R.$..H
HBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBH
H....X$X..............X$X......H
H....XTX..------------XTX......H
H....X$X..............X$X......H
H....XTX...$......$...XTX......H
H...............R..............H
H.....XBBBBBBBBBBBBBBBBBBX.....H
H.....XBBBBBBBBBBBBBBBBBBX.....H
H.....X..$....$..$....$..X.....H
H.....XXXXXXXBBXXXXXXXXXXX.....H
H.$.................R........$.H
H.BBBTBBBTBBBTBBBTBBBTBBBTBBB..H
H..............................H
H....$.......$...$.......$.....H
H..............................H
H..............................H
H..R.....$.........$.......R...H
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')


# ---- the part file ----------------------------------------------------------------------

def problems(rows):
    out = []
    if len(rows) != 22:
        out.append('%d rows' % len(rows))
    for i, r in enumerate(rows):
        if len(r) != 32:
            out.append('row %d has %d cells' % (i, len(r)))
        if set(r) - set(CODES):
            out.append('row %d: unknown %s' % (i, set(r) - set(CODES)))
    if out:
        return out
    count = lambda ch: sum(r.count(ch) for r in rows)
    if count('P') != 1:
        out.append('%d runners' % count('P'))
    if count('$') < 1:
        out.append('no chest')
    if count('R') > 6:
        out.append('%d robots' % count('R'))
    if 'E' not in rows[0]:
        out.append('no exit cell in row 0')
    return out


def load_cache():
    try:
        with open(CACHE) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def route_of(rows, cache):
    key = hashlib.sha1('\n'.join(rows).encode()).hexdigest()
    if key not in cache or cache[key][0] is None:
        route, info = solve_rows(rows)
        cache[key] = [route, info]
        with open(CACHE, 'w') as f:
            json.dump(cache, f)
    return cache[key]


def record(number, name, words, rows, route):
    text = '%d. %s. %s Route: %s' % (number, name, ' '.join(words.split()), route)
    note = '\n'.join('      ' + line for line in textwrap.wrap(text, 94))
    cells = '\n'.join('      ' + ''.join('%d;' % CODES[c] for c in r) for r in rows)
    return ('  <record>\n    <!--\n%s\n    -->\n    <name>%s</name>\n    <level>\n%s\n    </level>\n  </record>\n'
            % (note, name, cells))


def main(args):
    check = '--check' in args
    wanted = {int(a) for a in args if a.isdigit()}
    cache = load_cache()
    out, bad = [], 0
    for k, (name, words, art) in enumerate(LEVELS):
        number = FIRST + k
        rows = [r for r in art.strip('\n').split('\n')]
        p = problems(rows)
        if p:
            print('%d %s: %s' % (number, name, '; '.join(p)))
            bad += 1
            continue
        if wanted and number not in wanted:
            route = cache.get(hashlib.sha1('\n'.join(rows).encode()).hexdigest(), [None, 'not solved'])[0]
        else:
            route, info = route_of(rows, cache)
            print('%d %s: %s' % (number, name, info if route else 'NO ROUTE: ' + info))
            if route:
                print('   ', route)
        bad += route is None
        out.append(record(number, name, words, rows, route or 'none'))
    if not check:
        os.makedirs(os.path.dirname(OUT), exist_ok=True)
        with open(OUT, 'w', encoding='utf-8') as f:
            f.write('<?xml version="1.0" encoding="utf-8"?>\n<levels>\n' + ''.join(out) + '</levels>\n')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
