#!/usr/bin/env python3
"""design_76.py -- levels 76 to 100, drawn here, written to assets/levels/parts/levels_76.xml.

Each level is a drawing of its 22 rows ('.' empty, '#' brick, 'H' ladder, 'X' concrete, '-' chain,
'$' chest, 'T' trap brick, 'E' exit ladder, 'R' robot, 'P' runner) or is built with the small
drawing helpers, plus its name and the words of its note. The note's Route line is found here in
the coarse model of check_routes.py (quickest way through the chests, nearest first with
backtracking); a level whose cells (robots aside) have not changed keeps the route its record in
the part file already has, since the search takes minutes on the larger levels.

  design_76.py            writes the part file
"""
import heapq
import itertools
import os
import re
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from check_routes import Model, verify  # noqa: E402

PART = os.path.join(HERE, "..", "..", "assets", "levels", "parts", "levels_76.xml")
FIRST = 76
CODES = {'.': 0, '#': 1, 'H': 2, 'X': 3, '-': 4, '$': 5, 'T': 6, 'E': 7, 'R': 8, 'P': 9}

# ---------------------------------------------------------------------------------------------
# Route finder

MOVES = ('L', 'R', 'U', 'D', 'FL', 'FR', 'BL', 'BR')
NODES = 60000


def key(s):
    m, n, mask, holes, t, ch = s
    near = tuple(sorted(c for c in holes if abs(c[0] - m) <= 3 and n - 1 <= c[1] <= n + 3))
    return (m, n, mask, ch, near)


def segment(model, start, goal, outcomes=1, burn=True):
    """Quickest moves from start to states that take a new chest (goal 'any', up to `outcomes`
    of them with different chests), chest index `goal`, or with goal None every chest and row 0."""
    tie = itertools.count()
    open_ = [(start[4], next(tie), start, None)]
    seen = {key(start)}
    count = 0
    found = []
    masks = set()
    while open_ and count < NODES:
        count += 1
        _, _, s, path = heapq.heappop(open_)
        for a in MOVES if burn else MOVES[:4]:
            s2 = model.step(s, a)
            if s2 is None:
                continue
            new = s2[2] != start[2]
            k = key(s2)
            if not new and k in seen:
                continue
            seen.add(k)
            p2 = (a, path)
            if goal is None:
                done = model.won(s2)
            elif goal == 'any':
                done = new
            else:
                done = (s2[2] >> goal) & 1
            if done:
                if goal == 'any' and s2[2] in masks:
                    continue
                masks.add(s2[2])
                moves = []
                while p2:
                    moves.append(p2[0])
                    p2 = p2[1]
                found.append((moves[::-1], s2))
                if len(found) >= outcomes:
                    return found
                continue
            if goal == 'any' and new:
                continue
            heapq.heappush(open_, (s2[4], next(tie), s2, p2))
    return found


def solve(rows, order=None):
    """Moves of a whole route, or None. `order` lists chests as (column, row) to take in turn
    before the others, which are taken nearest first."""
    model = Model(rows)
    want = [model.cidx[c] for c in (order or [])]
    failed = set()

    def rest(s, moves):
        if s[2] == model.allmask:
            r = segment(model, s, None, 1, False) or segment(model, s, None)
            return moves + r[0][0] if r else None
        if (s[0], s[1], s[2]) in failed:
            return None
        todo = [i for i in want if not (s[2] >> i) & 1]
        goal, k = (todo[0], 1) if todo else ('any', 3)
        outs = segment(model, s, goal, k, False) + segment(model, s, goal, k)
        tried = set()
        for mv, s2 in outs:
            if (s2[0], s2[1], s2[2]) in tried:
                continue
            tried.add((s2[0], s2[1], s2[2]))
            out = rest(s2, moves + mv)
            if out:
                return out
        failed.add((s[0], s[1], s[2]))
        return None

    return rest(model.initial(), [])


def compress(moves):
    out = []
    for a, grp in itertools.groupby(moves):
        k = len(list(grp))
        out.append(a + (str(k) if k > 1 else ''))
    return ' '.join(out)


# ---------------------------------------------------------------------------------------------
# Levels

LEVELS = []


def level(name, note, art, order=None):
    rows = [r for r in art.strip('\n').split('\n')]
    rows = [r.split()[-1] for r in rows]
    LEVELS.append({'name': name, 'note': note, 'art': rows, 'order': order})


def grid(base='.'):
    return [[base] * 32 for _ in range(22)]


def put(g, m, n, s):
    for k, ch in enumerate(s):
        g[n][m + k] = ch


def hline(g, n, a, b, ch):
    for m in range(a, b + 1):
        g[n][m] = ch


def vline(g, m, a, b, ch):
    for n in range(a, b + 1):
        g[n][m] = ch


def level_g(name, note, g, order=None):
    LEVELS.append({'name': name, 'note': note, 'art': [''.join(r) for r in g], 'order': order})


level('Underpass', '''Concrete walls split both storeys into rooms, and the only way on is
under a wall: stand two cells before it, BigFire toward it, walk through the holes under the wall
and climb the ladder cell on the far side. Upper storey left to right (the platform chests up the
ladders in columns 6 and 17, the robot's chest on the way), the right room's high chest by the
ladder in column 28, then down the ladder in column 30; the lower storey right to left (the chain
drops you onto the right platform), and the exit rises on the far left (column 0).''', '''
 0 E...............................
 1 EX........X..........X..........
 2 EX......$.X........$.X..........
 3 EX....H##.X......H###X..........
 4 EX....H...X......H...X..$.R.....
 5 EX..$.H...X...R$.H...X..####H...
 6 EX.###H...X...###H...X......H...
 7 EX....H...X......H...X......H...
 8 EX.P..H...X......H$..X......H...
 9 EX##########H##########H######H#
10 EXXXXXXXXXXXXXXXXXXXXXXXXXXXXXHX
11 E........X..........X.........H.
12 E........X..........X.........H.
13 E........X..........X.........H.
14 E........X..........X..-------H.
15 E..$.....X.R.$......X.....$...H.
16 E.####H..X.####H....X...$.$...H.
17 E.....H..X.....H....X..####...H.
18 E.....H..X.....H....X.........H.
19 E....$H..X..$..H....X.$.......H.
20 #######H##########H#############
21 XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Quarry', '''A brick mass five layers deep hides three chambers. The left one is two
layers down: BigFire into the surface, walk into the first hole, BigFire again and walk on to
drop in. The middle one is three layers down and the right one is under a shaft of two trap
bricks. Leave each chamber through its floor (a two-wide hole where it is double) into the hall
below, where the chain hangs over the chests; the side ladders (columns 1 and 30) bring you back
to the surface, and the exit rises from it in column 16.''', '''
 0 ................E...............
 1 ................E...............
 2 ................E...............
 3 ................E...............
 4 ................E...............
 5 .H.$.....P......E.....R....$..H.
 6 XHX#######################T##XHX
 7 .H.#######################T##.H.
 8 .H.##.$..#############.$...##.H.
 9 .H.##########..$.############.H.
10 .H.##########################.H.
11 .H............................H.
12 .H............................H.
13 .H..------------------------..H.
14 .H............................H.
15 .H......$.....................H.
16 .H..............$...$.........H.
17 .H............####............H.
18 .H............................H.
19 .H............................H.
20 .H...$......R.........R...$...H.
21 XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Bazaar', '''Four long floors round one tall ladder, and every chest lies where a robot
walks: take them before the robots carry them off, or trap the robot in a hole and take the chest
when it drops it. Go up the middle ladder floor by floor, out to both ends of each floor (the traps
in the floors drop you to the one below), and last burn into the double floor under the top right
for the chest sealed in it; the exit rises above the middle ladder (column 15).''', '''
 0 ...............E................
 1 ...............E................
 2 ...............E................
 3 ...$......R....H...$............
 4 ..#############H###########.....
 5 ...............H..########......
 6 ...............H..#..$..#.......
 7 ......$....R...H..######......$.
 8 #####T#########H#########T######
 9 ...............H................
10 ...............H................
11 ...$...........H.....$.....$....
12 ...##########T#H#############...
13 ...............H................
14 ...............H................
15 .....R...$.....H........R....$..
16 ##########T####H#####T##########
17 ...............H................
18 ...............H................
19 ...............H................
20 ...$......P....H..........$.....
21 XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Rigging', '''Three chains span the hall from side ladder to side ladder, with brick beams
between them. Let go of a chain above a beam, burn the beam ahead of you and walk into the hole:
you fall past the chest under the beam and catch the chain below. The beams in row 7 are one brick
thick; those in rows 11-12 are two, so make a two-wide hole and burn the second layer from inside
it. The low beam and the floor chests come last; the exit rises above the right ladder (column
31).''', '''
 0 ...............................E
 1 ...............................E
 2 H..............................H
 3 H..............................H
 4 H------------------------------H
 5 H..............................H
 6 H......$......R..$.........$...H
 7 H...#####.....#####.......#####H
 8 H.....$.........$...........$..H
 9 H------------------------------H
10 H...........$......$...R.......H
11 H.......#####......#####.......H
12 H.......#####......#####.......H
13 H..........$.........$.........H
14 H------------------------------H
15 H..............................H
16 H..............$...............H
17 H...........########...........H
18 H...............$..............H
19 H..............................H
20 H.P.$.....R.........R......$...H
21 XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Stepwell', '''Four thick brick terraces step down from the top left to the bottom right,
each with a chest sealed in its middle layer. On each terrace burn the brick over the chest and
drop in, then burn the bottom layer from inside and fall through onto the next terrace; walk off
its end for the chests on top. The floor chests last, then up the ladder in column 31 and back
along the top chain: the exit rises at its left end (column 0).''', '''
 0 E...............................
 1 E------------------------------H
 2 ..$.P..........................H
 3 ############...................H
 4 ######$.####...................H
 5 ############...................H
 6 ...........$.....R.............H
 7 .....##############............H
 8 .....########$.####............H
 9 .....##############............H
10 ......................$..R.....H
11 ............##############.....H
12 ............########$.####.....H
13 ............##############.....H
14 ............................$.RH
15 ...................############H
16 ...................#######$.###H
17 ...................############H
18 ...............................H
19 ...............................H
20 ...$.....R.....$...............H
21 XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')

level('Cisterns', '''Three tanks lie under a concrete deck; each is reached only through a gap two
cells wide. Drop from the chain into the gap, BigFire under the deck toward the tank, walk into
the first hole and burn the lid's second layer ahead: you fall into the tank. Take its two chests
and burn out through its floor. The deck chests are taken from the chain and the side ladders;
the exit rises above the right ladder (column 31).''', '''
 0 ...............................E
 1 ...............................E
 2 H------------------------------H
 3 H..............................H
 4 H.$........$..R......$.......$.H
 5 HXXX..XXXXXXXXXXX..XXXX..XXXXXXH
 6 H..#######...#######..#######..H
 7 H..#######...#######..#######..H
 8 H..X.....X...X.....X..X.....X..H
 9 H..X.....X...X.....X..X.....X..H
10 H..X$...$X...X$...$X..X$...$X..H
11 H..#######...#######..#######..H
12 H..............................H
13 H..............................H
14 H..............................H
15 H..............................H
16 H..............................H
17 H..............................H
18 H..............................H
19 H..............................H
20 HP......R.$.....R....$...R.....H
21 XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
''')


# Drawbridge
g = grid()
vline(g, 4, 0, 2, 'E')
for n in (4, 9, 14):
    hline(g, n, 0, 7, 'X'); hline(g, n, 24, 31, 'X')
for n in (9, 14):
    hline(g, n, 8, 23, '#')
hline(g, 3, 8, 23, '-')
vline(g, 4, 3, 20, 'H'); vline(g, 27, 3, 20, 'H')
hline(g, 21, 0, 31, 'X')
for m, n in ((1, 3), (30, 3), (1, 8), (12, 8), (20, 8), (29, 8), (19, 10), (11, 11), (2, 13), (17, 13),
             (13, 16), (22, 17), (1, 20), (16, 20), (30, 20)):
    g[n][m] = '$'
for m, n in ((16, 8), (10, 13), (29, 13), (20, 20)):
    g[n][m] = 'R'
g[20][6] = 'P'
level_g('Drawbridge', '''Two concrete towers face each other over a moat, joined by two brick bridges
and a chain. Robots patrol the bridges: burn the bridge in front of one and walk over it while it
is stuck. The chests hanging under the bridges are taken by burning a hole in the bridge above
and dropping past them. Work up the left tower's ladder (column 4), across each bridge and back,
take the chain across the top for the tower tops, and come down the right ladder (column 27) for
the ground chests; the exit rises above the left ladder.''', g)

# Sieve
g = grid()
vline(g, 0, 0, 4, 'E')
hline(g, 3, 1, 30, '-')
for n, traps in ((5, (25, 18, 10)), (9, (22, 14, 6)), (13, (27, 19, 11, 3)), (17, (24, 16, 8))):
    hline(g, n, 0, 30, '#')
    for t in traps:
        g[n][t] = 'T'
vline(g, 31, 3, 20, 'H')
hline(g, 21, 0, 31, 'X')
for m, n in ((2, 4), (14, 4), (22, 4), (28, 4), (3, 8), (10, 8), (18, 8), (26, 8), (7, 12), (15, 12),
             (23, 12), (1, 16), (12, 16), (20, 16), (28, 16), (5, 20), (19, 20)):
    g[n][m] = '$'
for m, n in ((20, 4), (8, 8), (24, 12), (13, 20)):
    g[n][m] = 'R'
g[20][29] = 'P'
level_g('Sieve', '''Four brick floors riddled with trap bricks hang from the ladder on the right,
under a chain.
Every stretch between two traps can only be reached by dropping through the right trap of the
floor above, and a trap drops you whether you like it or not. Climb the ladder to a floor (or to
the chain for the top one), walk left to the trap above the stretch you want and fall through; plan the floors from the bottom up
so that nothing is left behind. The exit rises at the left end of the top floor (column 0).''', g)

# Mirror halls
g = grid()
vline(g, 1, 0, 3, 'E')
vline(g, 16, 1, 19, 'X'); g[10][16] = '#'
hline(g, 20, 0, 31, '#'); hline(g, 21, 0, 31, 'X')
hline(g, 5, 2, 14, '#'); hline(g, 10, 2, 15, '#'); hline(g, 15, 2, 14, '#')
hline(g, 10, 17, 29, '#'); hline(g, 11, 14, 18, 'X'); g[11][16] = 'X'
g[10][14] = 'H'; g[20][18] = 'H'
vline(g, 1, 4, 19, 'H'); vline(g, 30, 4, 19, 'H')
hline(g, 5, 17, 29, '-'); hline(g, 15, 17, 29, '-')
hline(g, 8, 20, 22, '#'); hline(g, 18, 23, 25, '#')
hline(g, 2, 9, 12, '#'); vline(g, 13, 2, 4, 'H'); hline(g, 13, 6, 9, '#'); vline(g, 10, 13, 14, 'H')
hline(g, 2, 25, 28, '#'); vline(g, 29, 2, 4, 'H')
for m, n in ((6, 4), (12, 4), (4, 9), (10, 9), (7, 14), (13, 14), (5, 19), (11, 19), (21, 7), (26, 7),
             (24, 17), (20, 19), (27, 19), (24, 9), (28, 9), (10, 1), (7, 12), (26, 1), (19, 13)):
    g[n][m] = '$'
for m, n in ((8, 9), (26, 9), (9, 19), (22, 19)):
    g[n][m] = 'R'
g[4][4] = 'P'
level_g('Mirror halls', '''A concrete wall splits the level into a hall of floors on the left and a
hall of chains on the right; the only ways through are under the wall. Clear the left hall from
the top down (ladder in column 1), then at the bottom BigFire toward the wall from two cells
before it, walk under it and climb the ladder cell on the far side. Clear the right hall (chains
from the ladder in column 30, letting go over the ledges), and come back under the wall on the
middle floor, BigFire to the left; the exit rises above the left ladder.''', g)

# Lift shaft
g = grid()
g[0][15] = 'E'
for a in (4, 9, 14):
    hline(g, a, 0, 31, '#'); hline(g, a + 1, 0, 31, '#')
for m in (14, 17):
    for a, b in ((0, 2), (6, 7), (11, 12), (16, 19)):
        vline(g, m, a, b, 'X')
vline(g, 15, 1, 20, 'H'); vline(g, 16, 1, 20, 'H')
hline(g, 21, 0, 31, 'X')
g[5][6] = '$'; g[10][25] = '$'
for m, n in ((3, 3), (20, 3), (28, 3), (5, 8), (23, 8), (29, 8), (2, 13), (19, 13), (26, 13), (4, 20),
             (10, 20), (22, 20)):
    g[n][m] = '$'
for m, n in ((9, 8), (25, 13), (27, 20), (7, 20)):
    g[n][m] = 'R'
g[3][9] = 'P'
level_g('Lift shaft', '''A double ladder runs up the middle past four storeys of rooms whose floors
are two bricks thick. The shaft is the only way up; the way down is through the floors: make a
two-wide hole, drop into it, burn the second layer ahead and fall into the room below. Two chests
are sealed in the floors themselves (columns 6 and 25): burn the brick above one and you drop
through the chest's cell into the room below. Work the left rooms down, come up the shaft, work
the right rooms down; the exit rises at the top of the shaft (column 15).''', g)

# Honeycomb
g = grid()
hline(g, 21, 0, 31, 'X')
for n in (4, 8, 12, 16, 20):
    hline(g, n, 0, 30, '#')
for m in (5, 10, 15, 20, 25):
    vline(g, m, 0, 19, 'X')
for n in (4, 8, 12, 16, 20):
    for m in (5, 10, 15, 20, 25):
        g[n][m] = 'X'
vline(g, 31, 0, 20, 'H')
g[0][31] = 'E'
doors = {3: (5, 10, 15, 20, 25), 7: (10, 20), 11: (5, 15, 25), 15: (10, 20), 19: (5, 10, 15, 20, 25)}
for n, ms in doors.items():
    for m in ms:
        g[n][m] = '.'
for m in (26, 27, 28, 29, 30):
    pass
vline(g, 30, 4, 19, 'H')
vline(g, 3, 8, 11, 'H'); vline(g, 13, 12, 15, 'H'); vline(g, 23, 8, 11, 'H'); vline(g, 8, 16, 19, 'H')
vline(g, 18, 16, 19, 'H')
for m, n in ((2, 3), (12, 3), (22, 3), (7, 7), (17, 7), (27, 7), (1, 11), (11, 11), (21, 11), (6, 15),
             (16, 15), (26, 15), (3, 19), (13, 19), (23, 19)):
    g[n][m] = '$'
for m, n in ((18, 3), (12, 11), (27, 15), (2, 19)):
    g[n][m] = 'R'
g[3][7] = 'P'
level_g('Honeycomb', '''Concrete walls and brick floors cut the level into five rows of small cells,
joined by doors at the foot of the walls. The way down is always a hole burnt in a cell's floor;
the way up is one of the short ladders, or the long ladder on the right. Open the cells row by
row, reading which door and which ladder lead on before you drop; the exit rises at the top of
the long ladder (column 31).''', g)

# Catacombs
g = grid()
vline(g, 0, 0, 3, 'E')
vline(g, 0, 4, 20, 'H'); vline(g, 31, 4, 20, 'H')
for n in range(5, 19):
    g[n][1] = 'X'; g[n][30] = 'X'
for n in (5, 7, 9, 11, 13, 15, 17, 18):
    hline(g, n, 2, 29, '#')
for n in (6, 10, 14):
    g[n][1] = '.'
for n in (8, 12, 16):
    g[n][30] = '.'
hline(g, 21, 0, 31, 'X')
for m, n in ((8, 4), (22, 4), (5, 6), (20, 6), (12, 8), (26, 8), (17, 10), (24, 12), (9, 12),
             (14, 14), (19, 16), (6, 16), (10, 20), (25, 20)):
    g[n][m] = '$'
for m, n in ((18, 8), (15, 12), (25, 16), (17, 20)):
    g[n][m] = 'R'
g[4][3] = 'P'
level_g('Catacombs', '''Six tunnels one cell high run through a brick mass, each open at one end to
a side ladder, and robots walk them. The way down is a hole in a tunnel's floor; a robot coming
at you in a tunnel gets a hole in front of it, and you walk over it while it is stuck. Take the
surface chests, burn down into the top tunnel and work down tunnel by tunnel, leaving by the open
ends when you need a ladder; the bottom layer is double: BigFire through it, or make a two-wide
hole, into the corridor. The exit rises above the left ladder (column 0).''', g)

# Orchard
g = grid()
vline(g, 31, 0, 1, 'E')
vline(g, 31, 2, 20, 'H'); vline(g, 0, 2, 20, 'H')
hline(g, 2, 1, 30, '-')
hline(g, 21, 0, 31, 'X')
trees = {4: (6, 11, 16), 10: (5, 10, 15), 16: (6, 12, 17), 22: (4, 9, 14), 27: (7, 12, 17)}
for m, pads in trees.items():
    for n in pads:
        g[n][m] = 'T'; g[n - 1][m] = '$'
        g[n][m - 1] = '#'; g[n][m + 1] = '#'
hline(g, 19, 1, 30, '.')
hline(g, 13, 1, 30, '-')
for m in (4, 10, 16, 22, 27):
    g[13][m] = '.'
for m, n in ((2, 20), (13, 20), (20, 20), (29, 20), (19, 12), (8, 12)):
    g[n][m] = '$'
for m, n in ((7, 20), (25, 20), (24, 12), (13, 12)):
    g[n][m] = 'R'
g[20][1] = 'P'
level_g('Orchard', '''Five trees of trap bricks hang under the top chain, a chest sitting on every
trap. A chest on a trap is taken only from above, so let go of the chain over a tree: you fall
from pad to pad through the traps, taking each chest on the way down. The two chests hanging just
over the middle chain are taken the same way, dropping from the top chain; the middle chain has
a gap at every tree, the floor chests are taken on foot, and the side ladders bring you back up. The exit rises above the right ladder (column 31).''', g)

# Deep mine
g = grid()
vline(g, 16, 0, 4, 'E')
for n in range(5, 13):
    hline(g, n, 3, 28, '#')
vline(g, 1, 4, 20, 'H'); vline(g, 30, 4, 20, 'H')
g[5][0] = g[5][2] = g[5][29] = g[5][31] = 'X'
hline(g, 21, 0, 31, 'X')
for n, a, b, c in ((7, 4, 7, 5), (10, 7, 10, 9), (7, 13, 16, 14), (10, 16, 19, 18), (8, 23, 26, 25)):
    hline(g, n, a, b, '.'); g[n][c] = '$'
vline(g, 27, 8, 12, 'T')
for m in (8, 16, 22):
    g[15][m] = '$'
hline(g, 17, 12, 19, '#')
g[16][15] = '$'
for m, n in ((2, 4), (20, 4), (27, 4), (6, 20), (26, 20)):
    g[n][m] = '$'
for m, n in ((24, 4), (10, 20), (20, 20), (14, 16)):
    g[n][m] = 'R'
g[4][8] = 'P'
level_g('Deep mine', '''Three shafts go down into a brick mass eight layers deep. The left and middle
ones are each a pair of chambers, the lower one set aside from the upper: dig into the upper
chamber from the surface (a two-wide hole, then the second layer from inside it), and from its
far end BigFire toward the lower one, walk into the first hole and burn the layer under it ahead
to drop in; leave it through its double floor. The right chamber lies three layers down (BigFire
twice) and is left through the trap bricks in its right wall. The side ladders (columns 1 and
30) lead back up; the exit rises from the surface in column 16.''', g)

# Bastion
g = grid()
vline(g, 29, 0, 4, 'E')
vline(g, 2, 5, 20, 'H'); vline(g, 29, 5, 20, 'H')
hline(g, 5, 3, 28, '-')
for n in (9, 13):
    hline(g, n, 0, 4, 'X'); hline(g, n, 27, 31, 'X')
g[9][2] = g[13][2] = g[9][29] = g[13][29] = 'H'
for n in (9, 10, 11):
    hline(g, n, 11, 20, '#')
vline(g, 10, 9, 17, 'X'); vline(g, 21, 9, 17, 'X')
hline(g, 17, 11, 20, '#')
hline(g, 14, 12, 14, '#')
hline(g, 13, 6, 8, '#'); hline(g, 13, 23, 25, '#')
hline(g, 21, 0, 31, 'X')
for m, n in ((13, 13), (12, 16), (19, 16), (17, 14), (7, 12), (24, 12), (1, 8), (30, 8), (1, 12), (30, 12),
             (15, 8), (6, 20), (25, 20), (16, 20)):
    g[n][m] = '$'
for m, n in ((8, 20), (23, 20), (6, 12), (25, 12)):
    g[n][m] = 'R'
g[20][1] = 'P'
level_g('Bastion', '''A concrete keep stands between two towers, its roof three bricks thick and no
door in its walls. Clear the tower rooms (ladders in columns 2 and 29) and the courtyard ledges,
then take the chain between the tower tops and let go over the keep roof. BigFire into it, walk
into the first hole, BigFire again, walk on and burn the last layer ahead: you fall into the keep.
Take its chests and burn out through its floor into the passage below; the exit rises above the
right tower (column 29).''', g)

# Aqueduct
g = grid()
vline(g, 31, 0, 3, 'E')
hline(g, 5, 0, 31, '#'); hline(g, 6, 0, 31, '#')
for m in (5, 11, 17, 23, 29):
    vline(g, m, 7, 20, 'X')
for m in (2, 14, 26, 31):
    vline(g, m, 4, 20, 'H')
g[20][11] = 'T'; g[20][23] = 'T'
hline(g, 21, 0, 31, 'X')
hline(g, 13, 7, 9, '#'); hline(g, 13, 19, 21, '#'); hline(g, 11, 24, 28, '-'); hline(g, 15, 0, 4, '-')
g[11][26] = 'H'; g[15][2] = 'H'
hline(g, 16, 12, 13, '#')
for m in (8, 20):
    g[6][m] = '$'
for m, n in ((4, 4), (17, 4), (28, 4), (8, 12), (20, 12), (25, 14), (1, 18), (7, 20), (13, 15),
             (16, 20), (19, 20), (27, 20), (30, 10)):
    g[n][m] = '$'
for m, n in ((19, 4), (29, 4), (3, 20), (15, 20), (25, 20)):
    g[n][m] = 'R'
g[4][7] = 'P'
level_g('Aqueduct', '''A double brick channel runs along the top on concrete piers, with bays
between the piers. Burn down through the channel into a bay (a two-wide hole, then the lower
layer from inside it); two chests are sealed in the channel itself (columns 8 and 20) and drop
you into their bays. The bays with a ladder (columns 2, 14 and 26) lead back up; the two without
one are left through the trap doors at the foot of their piers. The exit rises at the right end
above the ladder in column 31.''', g)

# Twin pits
g = grid()
vline(g, 15, 0, 3, 'E')
hline(g, 5, 0, 31, 'X')
for m in (4, 9, 22, 27):
    vline(g, m, 5, 20, 'X')
for a in (5, 23):
    for rows in ((5,), (8, 9), (12, 13, 14), (17,)):
        for n in rows:
            hline(g, n, a, a + 3, '#')
g[20][9] = 'T'; g[20][22] = 'T'
vline(g, 15, 4, 20, 'H'); vline(g, 1, 4, 20, 'H'); vline(g, 30, 4, 20, 'H')
hline(g, 9, 10, 21, '-'); g[9][15] = 'H'
hline(g, 14, 11, 13, '#'); hline(g, 14, 18, 20, '#')
hline(g, 11, 2, 3, '#'); hline(g, 16, 2, 3, '#'); hline(g, 11, 28, 29, '#'); hline(g, 16, 28, 29, '#')
hline(g, 21, 0, 31, 'X')
for m, n in ((7, 7), (6, 11), (8, 16), (5, 20), (24, 7), (25, 11), (23, 16), (26, 20), (3, 10), (2, 15),
             (28, 10), (29, 15), (12, 13), (19, 13), (11, 20), (20, 20)):
    g[n][m] = '$'
for m, n in ((3, 4), (25, 4), (13, 20), (18, 20), (12, 8)):
    g[n][m] = 'R'
g[4][11] = 'P'
level_g('Twin pits', '''Two concrete pits are stacked with brick floors one, two, three and one layer
thick, a chest under each. Go down each pit floor by floor: a plain hole through the thin ones, a
two-wide hole and the second layer from inside it through the double one, and for the triple
one BigFire from the wall top, walk into the first hole, BigFire again and burn the third layer
ahead. The trap door at the foot of each pit leads into the middle hall, whose ladder (column 15)
brings you back to the top; the ledges beside the pits are reached by the side ladders. The exit
rises above the middle ladder.''', g)

# Switchback
g = grid()
vline(g, 0, 0, 20, 'E'); vline(g, 1, 0, 18, 'X')
for n, a, b in ((4, 2, 28), (9, 5, 31), (14, 2, 28), (19, 5, 31)):
    hline(g, n, a, b, '#'); hline(g, n + 1, a, b, 'X')
vline(g, 31, 3, 18, 'H')
# a post on each floor, passed under with BigFire toward the ladder cell beyond it
for n, p, d in ((3, 14, 1), (8, 17, -1), (13, 12, 1), (18, 20, -1)):
    vline(g, p, n - 2, n, 'X')
    g[n + 1][p + 2 * d] = 'H'
hline(g, 21, 0, 31, 'X')
for r, a in ((3, 6), (8, 24), (13, 5), (18, 26)):
    hline(g, r - 1, a, a + 2, '#'); vline(g, a + 3, r - 1, r, 'H'); g[r - 2][a + 1] = '$'
for m, n in ((6, 3), (10, 3), (20, 3), (26, 3), (25, 8), (21, 8), (12, 8), (7, 8), (4, 13), (9, 13),
             (18, 13), (25, 13), (27, 18), (23, 18), (15, 18), (8, 18), (3, 20)):
    g[n][m] = '$'
for m, n in ((22, 3), (19, 8), (9, 8), (20, 13), (11, 18)):
    g[n][m] = 'R'
g[3][3] = 'P'
level_g('Switchback', '''Four floors of brick on concrete run to and fro, each with a concrete post
standing on it that nothing climbs over. Walk toward the post, BigFire toward it from two cells
before it, walk through the holes under it and climb the ladder cell beyond; at the end of each
floor drop to the next one, which runs the other way. Each floor has a high chest on a shelf up a short ladder, and the
ladder on the right (column 31) joins the right ends of all floors. The last floor drops you into the bottom left corner, where the
exit rises in column 0.''', g)

# Cavern
g = grid()
vline(g, 15, 0, 5, 'E')
for n in range(6, 15):
    hline(g, n, 4, 28, '#')
vline(g, 3, 6, 20, 'H'); vline(g, 29, 6, 20, 'H')
hline(g, 7, 8, 11, '.'); hline(g, 8, 7, 12, '.')
hline(g, 7, 16, 17, '.'); hline(g, 8, 15, 19, '.')
hline(g, 7, 27, 28, '.'); hline(g, 8, 22, 28, '.')
hline(g, 12, 8, 12, '.'); hline(g, 12, 16, 19, '.')
hline(g, 15, 6, 26, '.'); hline(g, 14, 7, 25, '.')
hline(g, 15, 8, 25, '-')
hline(g, 18, 4, 5, '#'); hline(g, 19, 4, 5, '#'); hline(g, 18, 24, 25, '#'); hline(g, 19, 24, 25, '#')
hline(g, 19, 11, 16, '#'); hline(g, 20, 11, 16, '#')
hline(g, 21, 0, 31, 'X')
for m, n in ((5, 5), (20, 5), (27, 5), (9, 8), (16, 8), (27, 8), (9, 12), (18, 12), (23, 17), (9, 17),
             (21, 17), (13, 18), (5, 20), (19, 20), (26, 20)):
    g[n][m] = '$'
for m, n in ((24, 5), (22, 8), (7, 20), (21, 20), (9, 14)):
    g[n][m] = 'R'
g[5][10] = 'P'
level_g('Cavern', '''A cave of brick with grottos of air in it. Take the ridge chests and burn down
into the upper grottos; the rock between them and the lower grottos is three layers thick, so
BigFire from inside a grotto, walk into the first hole, BigFire again and burn the last layer
ahead to drop in. The lower grottos are left through their floors into the big cave,
where the chain hangs over its chests and the mound in the middle parts the floor. The ladders
in columns 3 and 29 climb back to the ridge; the exit rises from it in column 15.''', g)

# Chimneys
g = grid()
vline(g, 31, 0, 1, 'E')
hline(g, 4, 0, 31, 'X')
vline(g, 31, 2, 20, 'H'); vline(g, 0, 2, 20, 'H')
hline(g, 2, 1, 30, '-')
hline(g, 21, 0, 31, 'X')
layers = {4: '## X# #T ## #X TT ##', 11: '#X ## T# X# ## #T ##', 18: '## #X ## TX ## X# #T',
          25: 'X# ## #T ## #X ## T#'}
for c, pairs in layers.items():
    vline(g, c - 1, 4, 19, 'X'); vline(g, c + 2, 4, 19, 'X')
    g[4][c] = g[4][c + 1] = '.'
    for k, pair in enumerate(pairs.split()):
        n = 6 + 2 * k
        g[n][c], g[n][c + 1] = pair[0], pair[1]
for m, n in ((4, 5), (12, 7), (19, 9), (26, 11), (5, 13), (11, 15), (19, 17), (25, 19), (12, 11), (26, 15),
             (7, 3), (15, 3), (23, 3), (2, 12), (29, 12), (15, 20), (8, 20), (22, 20)):
    g[n][m] = '$'
hline(g, 13, 1, 2, '#'); hline(g, 13, 29, 30, '#')
for m, n in ((9, 3), (21, 3), (11, 20), (20, 20), (1, 20)):
    g[n][m] = 'R'
g[3][16] = 'P'
level_g('Chimneys', '''Four concrete chimneys two cells wide go down from the roof, each crossed by
seven layers of brick, concrete and trap bricks. Drop into a chimney; on each layer stand on one
cell and burn the brick in the other, or step onto a trap and fall through; a chest waits in
every chimney on the way down. Each chimney opens at its foot into the low hall along the floor,
and the ladders at both ends climb back to the roof and to the chain
over it, from which you drop onto the stretches of roof between the chimneys. The exit rises above the right ladder
(column 31).''', g)

# Foundry
g = grid()
vline(g, 0, 0, 1, 'E')
vline(g, 0, 2, 20, 'H'); vline(g, 31, 2, 20, 'H')
hline(g, 2, 1, 30, '-')
hline(g, 21, 0, 31, 'X')
# crucibles: left wall column, top fill row, fill layers, chest column
for a, top, k, c in ((3, 5, 2, 7), (10, 9, 3, 11), (17, 5, 3, 20), (24, 10, 2, 25)):
    bottom = top + k + 1
    vline(g, a, top, bottom, 'X'); vline(g, a + 5, top, bottom, 'X')
    for n in range(top, top + k):
        hline(g, n, a + 1, a + 4, '#')
    hline(g, bottom, a + 1, a + 4, 'X')
    g[bottom][c] = 'T'; g[bottom - 1][c] = '$'
hline(g, 15, 2, 9, '#'); hline(g, 17, 21, 29, '#')
for m, n in ((5, 14), (9, 14), (22, 16), (28, 16), (14, 20), (4, 20), (27, 20), (15, 8), (29, 9),
             (2, 9), (22, 4), (13, 8), (8, 4)):
    g[n][m] = '$'
for m, n in ((6, 14), (25, 16), (10, 20), (20, 20), (17, 20)):
    g[n][m] = 'R'
g[20][2] = 'P'
level_g('Foundry', '''Four concrete crucibles hang at different heights, each filled with two or
three layers of brick over a chest that sits on a trap brick in the crucible's floor. Drop from
the chain onto a crucible, dig down through its fill (BigFire from the rim, walk into the first
hole and burn the next layer ahead; BigFire again from inside the hole where there are three),
and you land on the chest and fall through the trap below it. The ledges and the floor have more
chests; the side ladders lead back to the chain, and the exit rises above the left ladder.''', g)

# Moles
g = grid()
vline(g, 31, 0, 3, 'E')
vline(g, 31, 4, 20, 'H'); vline(g, 0, 4, 20, 'H')
hline(g, 21, 0, 31, 'X')
for n in (5, 10, 15):
    hline(g, n, 1, 30, '#'); hline(g, n + 2, 1, 30, '#'); hline(g, n + 3, 1, 30, 'X')
    g[n + 1][1] = 'X'; g[n + 1][30] = 'X'
for n, a in ((6, 8), (11, 20), (16, 12)):
    g[n - 1][a] = 'H'; g[n][a] = 'H'
for m, n in ((5, 4), (14, 4), (24, 4), (4, 6), (17, 6), (27, 6), (9, 9), (21, 9), (3, 11), (13, 11),
             (26, 11), (6, 14), (18, 14), (8, 16), (22, 16), (28, 16), (15, 20)):
    g[n][m] = '$'
for m, n in ((20, 6), (6, 11), (25, 16), (12, 20), (22, 20)):
    g[n][m] = 'R'
g[4][2] = 'P'
level_g('Moles', '''Three robot runs, closed tunnels one cell high, lie between double brick
floors. The chests in the tunnels are taken from above: burn into a tunnel where its robot is
not, drop in, take the chests and climb out by the tunnel's one ladder cell. A robot coming at
you in a tunnel is stopped by a hole burnt in the tunnel floor in front of it, and it carries off
any chest it walks over. The exit rises above the right
ladder (column 31).''', g)

# Reservoir
g = grid()
vline(g, 15, 0, 4, 'E')
hline(g, 5, 0, 31, '#'); g[5][0] = g[5][31] = 'X'
vline(g, 1, 4, 20, 'H'); vline(g, 30, 4, 20, 'H')
for n in range(6, 16):
    hline(g, n, 10, 21, '#')
hline(g, 9, 13, 18, '.'); hline(g, 10, 13, 18, '.'); hline(g, 11, 13, 18, '.'); hline(g, 12, 13, 18, '.')
hline(g, 10, 14, 15, '#')
hline(g, 12, 17, 18, '.')
vline(g, 18, 13, 15, 'T')
vline(g, 9, 6, 15, 'X'); vline(g, 22, 6, 15, 'X')
hline(g, 8, 2, 7, '-'); hline(g, 8, 24, 29, '-')
hline(g, 11, 4, 6, '#'); hline(g, 11, 25, 27, '#')
hline(g, 15, 2, 7, '#'); hline(g, 15, 24, 29, '#')
g[15][3] = 'T'; g[15][28] = 'T'
hline(g, 21, 0, 31, 'X')
for m, n in ((13, 12), (16, 12), (14, 9), (18, 11), (5, 10), (26, 10), (3, 14), (28, 14), (6, 13),
             (25, 13), (8, 4), (23, 4), (12, 20), (19, 20), (4, 20), (27, 20)):
    g[n][m] = '$'
for m, n in ((3, 4), (28, 4), (6, 14), (15, 20), (25, 20)):
    g[n][m] = 'R'
g[4][12] = 'P'
level_g('Reservoir', '''A block of brick stands between concrete walls under the top floor, and a
sealed chamber with a shelf in it is buried three layers deep inside. Burn through the top floor
into the block, BigFire from inside that hole, walk into the next one, BigFire again and burn the
last layer ahead to fall into the chamber; take its four chests and leave by the trap bricks in
its floor (column 18). The side rooms have chains, ledges and trap doors of their own, reached
from the top floor and the side ladders (columns 1 and 30); the exit rises from the top floor in
column 15.''', g)

# Gatehouse
g = grid()
vline(g, 0, 0, 19, 'E'); vline(g, 1, 0, 18, 'X')
hline(g, 10, 2, 31, '#'); hline(g, 11, 2, 31, 'X')
hline(g, 20, 2, 31, '#'); hline(g, 21, 0, 31, 'X'); g[20][0] = '#'; g[20][1] = '#'
vline(g, 6, 1, 9, 'X'); g[10][8] = 'H'
vline(g, 12, 7, 9, 'X'); vline(g, 10, 6, 9, 'H'); hline(g, 6, 11, 14, '-')
vline(g, 18, 1, 9, 'X'); g[9][18] = 'T'
vline(g, 24, 1, 9, 'X'); g[9][24] = 'T'
g[10][31] = 'T'; g[11][31] = 'T'
vline(g, 20, 12, 19, 'X'); g[20][18] = 'H'
vline(g, 14, 15, 19, 'X'); vline(g, 16, 14, 19, 'H'); hline(g, 14, 13, 15, '-')
vline(g, 8, 12, 19, 'X'); g[20][6] = 'H'
hline(g, 6, 3, 4, '#'); vline(g, 2, 6, 9, 'H')
hline(g, 5, 20, 22, '#'); vline(g, 23, 5, 9, 'H')
hline(g, 16, 23, 26, '#'); vline(g, 27, 16, 19, 'H')
hline(g, 16, 10, 12, '#')
hline(g, 3, 13, 16, '#'); vline(g, 17, 3, 9, 'H'); hline(g, 3, 26, 29, '#'); vline(g, 30, 3, 9, 'H')
hline(g, 13, 27, 30, '#'); vline(g, 26, 13, 15, 'H'); hline(g, 13, 2, 4, '#'); vline(g, 5, 13, 15, 'H')
for m, n in ((14, 2), (27, 2), (29, 12), (3, 12), (9, 2)):
    g[n][m] = '$'
hline(g, 3, 7, 10, '#'); vline(g, 11, 3, 5, 'H')
for m, n in ((3, 5), (5, 9), (8, 9), (12, 5), (14, 9), (16, 9), (21, 4), (22, 9), (26, 9), (29, 9),
             (25, 15), (30, 19), (22, 19), (17, 19), (15, 13), (11, 15), (9, 19), (4, 19), (3, 15)):
    g[n][m] = '$'
for m, n in ((15, 9), (27, 9), (25, 19), (11, 19), (4, 14)):
    g[n][m] = 'R'
g[9][3] = 'P'
hline(g, 15, 2, 5, '.'); g[15][3] = '$'; hline(g, 16, 2, 5, '#'); vline(g, 6, 15, 19, 'H')
level_g('Gatehouse', '''Two storeys of rooms, each room shut off from the next by a different gate.
Upstairs, going right: BigFire under the first wall and climb the ladder cell beyond it, climb
over the low wall by the ladder and the chain above it, walk through the trap doors at the foot
of the next two walls, and drop through the trap bricks at the far end to the storey below.
Downstairs, going left: BigFire under the wall, cross the low wall by the ladder and its chain,
BigFire under the last wall, and the exit rises in the corner on the far left (column 0).''', g)

# Crown
g = grid()
vline(g, 15, 0, 3, 'E')
hline(g, 2, 2, 29, '-'); g[2][15] = 'E'
vline(g, 1, 2, 20, 'H'); vline(g, 30, 2, 20, 'H')
for a, top in ((4, 6), (13, 4), (22, 6)):
    for n in range(top, 12):
        hline(g, n, a, a + 5, '#')
for n in range(12, 16):
    hline(g, n, 2, 29, '#')
hline(g, 8, 5, 8, '.'); hline(g, 9, 5, 8, '.'); g[9][9] = 'T'
hline(g, 7, 14, 17, '.'); hline(g, 8, 14, 17, '.'); g[8][13] = 'T'
hline(g, 8, 23, 26, '.'); hline(g, 9, 23, 26, '.'); g[9][22] = 'T'
hline(g, 13, 13, 18, '.'); hline(g, 14, 13, 18, '.')
hline(g, 21, 0, 31, 'X')
for m, n in ((6, 5), (25, 5), (14, 3), (17, 3), (6, 9), (16, 8), (24, 9), (14, 14), (17, 14), (11, 11),
             (20, 11), (3, 11), (28, 11), (5, 20), (26, 20), (15, 20), (9, 4), (21, 4)):
    g[n][m] = '$'
for m, n in ((2, 11), (29, 11), (10, 20), (21, 20), (18, 20)):
    g[n][m] = 'R'
g[20][3] = 'P'
level_g('Crown', '''Three brick spires stand on a thick brick base, each hiding a chamber, and a
vault lies in the base under the middle spire. From the top chain drop onto a spire, dig down
into its chamber (two layers in the outer spires, three in the middle one: BigFire twice) and
leave it through the trap door in its side. The vault is reached from the gap beside the middle
spire: BigFire toward the spire, walk through the holes and drop in under it; burn out through
its floor into the hall. The side ladders lead back to the chain; the exit rises from the top of
the middle spire (column 15).''', g)


# ---------------------------------------------------------------------------------------------
# Writing the part file

def check(num, rows):
    assert len(rows) == 22, (num, len(rows))
    for i, r in enumerate(rows):
        assert len(r) == 32 and set(r) <= set(CODES), (num, i, r)
    flat = ''.join(rows)
    assert flat.count('P') == 1, (num, 'runner')
    assert flat.count('$') >= 1, (num, 'chest')
    assert flat.count('R') <= 6, (num, 'robots')
    assert 'E' in rows[0], (num, 'exit in row 0')


def model_rows(rows):
    return [r.replace('#', 'B') for r in rows]


def old_routes():
    """Route of each record already in the part file, by its cells with the robots left out."""
    if not os.path.exists(PART):
        return {}
    text = open(PART, encoding='utf-8').read()
    chars = {v: k for k, v in CODES.items()}
    out = {}
    for rec in re.findall(r'<record>(.*?)</record>', text, re.S):
        route = re.search(r'Route: ([A-Z0-9 ]+)', ' '.join(rec.split()))
        cells = re.search(r'<level>(.*?)</level>', rec, re.S).group(1).split()
        rows = tuple(''.join(chars[int(c)] for c in line.strip(';').split(';')).replace('R', '.') for line in cells)
        if route:
            out[rows] = route.group(1).strip()
    return out


def main():
    known = old_routes()
    out = ['<?xml version="1.0" encoding="utf-8"?>', '<levels>']
    failed = 0
    for k, lv in enumerate(LEVELS):
        num = FIRST + k
        rows = lv['art']
        check(num, rows)
        route = known.get(tuple(r.replace('R', '.') for r in rows))
        if route is None:
            moves = solve(model_rows(rows), lv.get('order'))
            route = compress(moves) if moves else ''
        ok, info = verify(model_rows(rows), route)
        failed += not ok
        print('%d %s: %s' % (num, lv['name'], info))
        note = '%d. %s. %s Route: %s' % (num, lv['name'], ' '.join(lv['note'].split()), route)
        out += ['  <record>', '    <!--'] + ['      ' + w for w in textwrap.wrap(note, 94)] + ['    -->']
        out += ['    <name>%s</name>' % lv['name'], '    <level>']
        out += ['      ' + ''.join('%d;' % CODES[c] for c in r) for r in rows]
        out += ['    </level>', '  </record>']
    out.append('</levels>')
    os.makedirs(os.path.dirname(PART), exist_ok=True)
    with open(PART, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
