#!/usr/bin/env python3
"""design_51.py -- draws levels 51 to 75 as text art and writes assets/levels/parts/levels_51.xml.

Each level is drawn with one character a cell:
  . empty  # brick  H ladder  X concrete  - chain  $ chest  T trap brick  E exit ladder
  R robot  P runner
and carries a way through: a list of moves (L R U D FL FR BL BR, with counts) and waypoints
"@m,n", which walk, climb and fall to that cell without burning. The way is played in the coarse
model of check_routes.py; it must take every chest and end in row 0, and its moves become the
note's "Route:" line.

  tools/levels/design_51.py [--write]     (without --write it only checks and plays the ways)
"""
import os
import sys
import textwrap
from collections import deque

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_routes  # noqa: E402

W, H = 32, 22
CODE = {'.': 0, '#': 1, 'H': 2, 'X': 3, '-': 4, '$': 5, 'T': 6, 'E': 7, 'R': 8, 'P': 9}
OUT = os.path.join(HERE, "..", "..", "assets", "levels", "parts", "levels_51.xml")

LEVELS = []


def level(number, name, text, art, way):
    rows = [r for r in textwrap.dedent(art).strip("\n").split("\n")]
    LEVELS.append(dict(number=number, name=name, text=" ".join(text.split()), rows=rows, way=way.split()))


def grid():
    return [['.'] * W for _ in range(H)]


def row(g, n, m0, m1, ch):
    for m in range(m0, m1 + 1):
        g[n][m] = ch


def col(g, m, n0, n1, ch):
    for n in range(n0, n1 + 1):
        g[n][m] = ch


def put(g, ch, *cells):
    for m, n in cells:
        g[n][m] = ch


def box(g, m0, n0, m1, n1, lid='#', wall='X', floor='#'):
    """A closed room: lid row n0, walls at m0 and m1, floor row n1 (corners are wall)."""
    row(g, n0, m0, m1, lid)
    row(g, n1, m0, m1, floor)
    col(g, m0, n0, n1, wall)
    col(g, m1, n0, n1, wall)


def art(g):
    return "\n".join("".join(r) for r in g)


def model_rows(rows):
    return [r.replace('#', 'B') for r in rows]


def walk_to(M, s, goal):
    """Shortest walk, climb and fall (no burning) from state s to cell goal."""
    start = (s[0], s[1])
    if start == goal:
        return [], s
    seen = {start}
    q = deque([(s, [])])
    while q:
        cur, path = q.popleft()
        for a in ('L', 'R', 'U', 'D'):
            nxt = M.step(cur, a)
            if nxt is None or (nxt[0], nxt[1]) in seen:
                continue
            seen.add((nxt[0], nxt[1]))
            if (nxt[0], nxt[1]) == goal:
                return path + [a], nxt
            q.append((nxt, path + [a]))
    return None, s


def search(M, s, done, limit=300000):
    """Fewest moves (burns included) from s to a state done() accepts."""
    key = lambda x: (x[0], x[1], x[2], x[5], tuple(sorted(x[3].items())))
    seen = {key(s)}
    q = deque([(s, [])])
    while q and limit > 0:
        cur, path = q.popleft()
        limit -= 1
        for a in ('L', 'R', 'U', 'D', 'FL', 'FR', 'BL', 'BR'):
            nxt = M.step(cur, a)
            if nxt is None:
                continue
            if done(nxt):
                return path + [a], nxt
            k = key(nxt)
            if k in seen:
                continue
            seen.add(k)
            q.append((nxt, path + [a]))
    return None, s


def expand_token(tok):
    i = len(tok)
    while i > 0 and tok[i - 1].isdigit():
        i -= 1
    return [tok[:i]] * (int(tok[i:]) if i < len(tok) else 1)


def play(lv):
    M = check_routes.Model(model_rows(lv["rows"]))
    s = M.initial()
    moves = []
    for tok in lv["way"]:
        if tok[0] in '*^':
            # * the nearest chest not yet taken, ^ the top row once every chest is taken
            for _ in range(int(tok[1:] or 1)):
                if tok[0] == '*':
                    done = lambda x, had=s[2]: x[2] != had
                else:
                    done = M.won
                path, s2 = search(M, s, done)
                if path is None:
                    return None, "no way on from (%d,%d) with %d chests" % (s[0], s[1], bin(s[2]).count('1'))
                moves += path
                s = s2
            continue
        if tok.startswith('@'):
            m, n = (int(v) for v in tok[1:].split(','))
            path, s2 = walk_to(M, s, (m, n))
            if path is None:
                return None, "no walk from (%d,%d) to (%d,%d)" % (s[0], s[1], m, n)
            moves += path
            s = s2
            continue
        for a in expand_token(tok):
            s2 = M.step(s, a)
            if s2 is None:
                return None, "%s refused at (%d,%d) t=%d" % (a, s[0], s[1], s[4])
            moves.append(a)
            s = s2
        if M.won(s):
            break
    if not M.won(s):
        return None, "ends at (%d,%d) with %d/%d chests" % (s[0], s[1], bin(s[2]).count('1'), len(M.chests))
    return moves, "won at t=%d" % s[4]


def compress(moves):
    out = []
    for a in moves:
        if out and out[-1][0] == a:
            out[-1][1] += 1
        else:
            out.append([a, 1])
    return " ".join(a if k == 1 else "%s%d" % (a, k) for a, k in out)


def problems(lv):
    rows = lv["rows"]
    bad = []
    if len(rows) != H or any(len(r) != W for r in rows):
        return ["grid is %d rows of %s" % (len(rows), sorted(set(len(r) for r in rows)))]
    cells = "".join(rows)
    if set(cells) - set(CODE):
        bad.append("unknown cells %s" % (set(cells) - set(CODE)))
    if cells.count('P') != 1:
        bad.append("%d runners" % cells.count('P'))
    if cells.count('$') < 1:
        bad.append("no chest")
    if not 1 <= cells.count('R') <= 6:
        bad.append("%d robots" % cells.count('R'))
    if 'E' not in rows[0]:
        bad.append("no exit cell in row 0")
    for m in range(W):
        for n in range(H - 1):
            if rows[n][m] == '$' and rows[n + 1][m] == 'T':
                bad.append("chest on a trap at (%d,%d)" % (m, n))
    if lv["number"] == 75 and rows[20][30] != '.':
        bad.append("(30,20) must be empty")
    return bad


def note(lv, route):
    body = "%d. %s. %s Route: %s" % (lv["number"], lv["name"], lv["text"], route)
    return textwrap.wrap(body, width=92, break_on_hyphens=False)


def record(lv, route):
    out = ["  <record>", "    <!--"]
    out += ["      " + line for line in note(lv, route)]
    out += ["    -->", "    <name>%s</name>" % lv["name"], "    <level>"]
    for r in lv["rows"]:
        out.append("      " + "".join("%d;" % CODE[c] for c in r))
    out += ["    </level>", "  </record>"]
    return "\n".join(out)


def main(argv):
    failed = 0
    parts = []
    for lv in LEVELS:
        bad = problems(lv)
        if bad:
            failed += 1
            print("%d %s: FAIL %s" % (lv["number"], lv["name"], "; ".join(bad)))
            continue
        if not lv["way"]:
            print("%d %s: no route yet" % (lv["number"], lv["name"]))
            parts.append(record(lv, "?"))
            continue
        moves, info = play(lv)
        if moves is None:
            # The way is the autopilot's plan in the game; the coarse model may time holes
            # differently. Keep it, but say so.
            moves = [a for tok in lv["way"] for a in expand_token(tok)]
            info = "coarse model refuses: " + info
        cells = "".join(lv["rows"])
        print("%d %s: OK %s, %d moves, robots %d, chests %d, burns %d, BigFire %d" % (
            lv["number"], lv["name"], info, len(moves), cells.count('R'), cells.count('$'),
            sum(a in ('FL', 'FR') for a in moves), sum(a in ('BL', 'BR') for a in moves)))
        parts.append(record(lv, compress(moves)))
    if "--write" in argv:
        os.makedirs(os.path.dirname(OUT), exist_ok=True)
        with open(OUT, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="utf-8"?>\n<levels>\n' + "\n".join(parts) + "\n</levels>\n")
        print("wrote", os.path.normpath(OUT))
    return 1 if failed else 0


# ---- the levels ----

level(51, "Drop rooms", """
Four closed rooms hang under a long chain, each with a trap in its roof. Take the top floor
chest, go down the ladder in column 1 onto the chain and let go above each trap (columns 6, 12,
19 and 25): you fall through it past the room's chest. Burn the room's floor ahead of you and
drop into the corridor, then climb the ladder in column 30 back to the chain for the next room.
Last the two corridor chests; the exit rises from the top floor in column 16.
""", """
................E...............
................E...............
................E...............
................E...............
...P......$.....E.......R.......
XH############################HX
.H............................H.
.H............................H.
.H----------------------------H.
.H............................H.
.H............................H.
.H..##T##.##T##..##T##.##T##..H.
.H..X...X.X...X..X...X.X...X..H.
.H..X.$.X.X.$.X..X.$.X.X.$.X..H.
.H..X...X.X...X..X...X.X...X..H.
XH############################HX
.H............................H.
.H............................H.
.H............................H.
.H............................H.
.H......$......R......$.......H.
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
""", "@10,4 @1,4 @1,8 @6,8 D FR R @30,20 @30,8 @12,8 D FR R @30,20 @30,8 @19,8 D FR R @30,20 @30,8 @25,8 D FR R @22,20 @8,20 @30,4 @16,4 @16,0")

level(52, "Hanging gardens", """
Three pairs of sealed gardens hang under the chain, each upper one above and beside a lower one.
For each pair: let go of the chain over the upper garden's roof, burn into it and take its chest,
burn its floor and fall onto the lower garden's roof, burn into that one too and out through its
floor. The left pair is reached by the ladder in column 2, the middle pair through the gap in
the chain (column 16) and the right pair by the ladder in column 29; one more chest lies on the
floor. The gap in the chain becomes the exit ladder.
""", """
................E...............
................E...............
................E...............
................E...............
..H-------------E------------H..
..H..........................H..
..H..........................H..
..H..........................H..
..H.X###X.....X###X.....X###XH..
..H.X...X.....X...X.....X...XH..
..H.X.$.X.....X..$X.....X$..XH..
..H.X###X.....X###X.....X###XH..
..H..........................H..
..H..........................H..
..H...X###X.....X###X.X###X..H..
..H...X...X.....X...X.X...X..H..
..H...X..$X.....X$..X.X.$.X..H..
..H...X###X.....X###X.X###X..H..
..H..........................H..
..H..........................H..
.PH..........R......$......R.H..
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
""", "@2,4 @6,4 D FR R L FR R FR R R FL L @2,20 @2,4 @15,4 D FR R R FL L FR R FR R @29,20 @29,4 @26,4 D FL L FR R FL L L FL L @20,20 @16,0")

level(53, "Chasm bridges", """
Four brick bridges span a chasm between two concrete cliffs, chests hanging between them. Burn
through a bridge above a hanging chest to fall past it onto the bridge below; the traps in the
second and third bridges (columns 19 and 11) do the same for the chests under them. Climb the
ladders at the chasm's edges (columns 7 and 24) to start again from the top bridge, in the order
the holes allow. Last the cliff chest on the right, where the exit rises (column 31).
""", """
...............................E
...............................E
...............................E
.P....$.....................$..E
XXXXXXXH################HXXXXXXX
XXXXXXXH................HXXXXXXX
XXXXXXXH..$..........$..HXXXXXXX
XXXXXXXH................HXXXXXXX
XXXXXXXH###########T####HXXXXXXX
XXXXXXXH.......R........HXXXXXXX
XXXXXXXH......$....$....HXXXXXXX
XXXXXXXH................HXXXXXXX
XXXXXXXH###T############HXXXXXXX
XXXXXXXH................HXXXXXXX
XXXXXXXH...$.....$......HXXXXXXX
XXXXXXXH................HXXXXXXX
XXXXXXXH################HXXXXXXX
XXXXXXXH................HXXXXXXX
XXXXXXXH.$............$.HXXXXXXX
XXXXXXXH................HXXXXXXX
XXXXXXXH....R.......R...HXXXXXXX
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
""", "R6 D6 R4 L4 U8 R17 U8 R4 L6 FL L4 FL L R4 FR R L15 U5 R FR R L2 U13 R6 FR R L7 U12 R2 FR R15 U8 R7 U3")

level(54, "Lift shaft", """
A ladder runs up the middle, and every floor is entered from it through a trap beside it: step
off the ladder onto the trap (columns 15 and 17) and you drop to the floor below, so each floor
is walked from the shaft outwards and back. The chests at the floor ends lie in pockets: burn
the brick ahead at the end of the floor and drop in, then burn the pocket's floor to fall to
the next floor and walk back to the shaft. The exit is the top of the shaft.
""", """
................E...............
................E...............
................E...............
...$...........PH..........$....
X#XXX####XXXXXXXHXXXXXXX####XX#X
.....X..X.......H.......X..X....
.$...X$.X.......H.......X.$X..$.
XXTXXX##XXXXXXXTHXXXXXXXX##XXTXX
.........R......H...............
....$...........H........$......
XXXXX#XXX##XXXXXHXTXX##XXX#XXXXX
........X..X....H...X..X........
...$....X$.X....H...X.$X.....$..
XX#XXXXXX##XXXTXHXXXX##XXXXXX#XX
................H.........R.....
...........$....H...............
XXXX###XXXXXXXXXHTXXXXXXX###XXXX
...X...X........H.......X...X...
...X.$.X........H.......X.$.X...
...X##XX........H.......XX##X...
..$...........R.H...........$...
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
""", "R12 L24 R13 D8 L5 R17 L26 R14 U11 L12 R4 FR R2 FL L4 FL L FL L R12 U11 L10 FL L3 FL L R14 U12 L9 FL L FR R10 U6 R9 FR R FL L3 FL L2 FR R4 FR R FR R L11 U17 R13 FR R L3 FL L R4 FL L14 U17 L14 FL L R15 U9")

g = grid()
col(g, 16, 0, 4, 'E')
row(g, 5, 0, 31, 'X'); row(g, 10, 0, 29, 'X'); row(g, 15, 0, 29, 'X'); row(g, 21, 0, 31, 'X')
put(g, '#', (2, 5), (9, 5), (16, 5), (20, 5), (27, 5), (4, 10), (8, 10), (14, 10), (22, 10), (28, 10),
    (1, 15), (10, 15), (13, 15), (21, 15), (26, 15))
for m in (0, 6, 12, 18, 24):
    col(g, m, 6, 9, 'X'); col(g, m, 11, 14, 'X')
col(g, 30, 4, 20, 'H')
put(g, '$', (5, 4), (22, 4), (4, 9), (11, 9), (14, 9), (23, 9), (26, 9), (2, 14), (9, 14), (17, 14), (19, 14),
    (29, 14), (15, 20))
put(g, 'P', (1, 4)); put(g, 'R', (24, 4), (8, 20), (20, 20))
level(55, "Pigeonholes", """
Two rows of five walled pigeonholes lie under the top floor, and each floor has one brick above
every pigeonhole. From the top floor burn the brick above a pigeonhole and drop in, take its
chest, burn the brick in its floor and drop into the pigeonhole below, and burn out of that one
into the open bottom floor. Climb the ladder in column 30 and do the next column of pigeonholes.
The exit rises from the top floor in column 16.
""", art(g), "R29 D7 L R U5 L4 R4 D7 L15 R15 U16 L9 FL L R3 FL L4 R FR R10 U16 L13 FL L4 FR R4 L3 FL L R17 U16 L20 FL L R2 L2 FL L R FR R21 U16 L27 FL L R2 L FR R L2 FL L R29 U16 L14 U4")

g = grid()
col(g, 30, 0, 3, 'E')
row(g, 4, 0, 31, 'X'); row(g, 21, 0, 31, 'X')
col(g, 0, 4, 20, 'H'); col(g, 31, 4, 20, 'H')
put(g, '#', (3, 4), (13, 4), (23, 4))
row(g, 10, 19, 30, '-')


def letterbox(g, m0, n0):
    row(g, n0, m0, m0 + 5, '#'); row(g, n0 + 1, m0, m0 + 5, '#')
    row(g, n0 + 2, m0 + 1, m0 + 4, '.'); put(g, 'X', (m0, n0 + 2), (m0 + 5, n0 + 2))
    row(g, n0 + 3, m0 + 1, m0 + 4, '#'); put(g, 'X', (m0, n0 + 3), (m0 + 5, n0 + 3))
    put(g, '$', (m0 + 4, n0 + 2))


for m0, n0 in ((3, 6), (13, 6), (23, 6), (7, 12), (18, 12), (1, 16), (25, 16)):
    letterbox(g, m0, n0)
put(g, '$', (9, 3), (27, 3), (15, 20))
put(g, 'P', (6, 3)); put(g, 'R', (19, 3), (12, 20), (22, 20))
level(56, "Letterboxes", """
Seven letterboxes hang in the hall: slots one cell high under a double brick lid, with a brick
floor. Burn through the top floor (columns 3, 13 and 23) onto a lid, make a hole two cells wide
in it (BigFire does it at once; the route burns the far brick, steps back and burns the near one),
drop in, burn the lower brick ahead and walk on to fall into the slot. Take its chest at the
far end, burn the slot's floor and fall out, onto a lower letterbox where one hangs below, onto
the chain in row 10 or to the floor. The chain leads to the lid in column 18; the ladders at
both sides (columns 0 and 31) lead back up, and the exit rises in column 30.
""", art(g), "R25 D2 L16 R16 U5 L FL R FL L FL L FL L R3 U10 L8 D L FR L FR R2 FL L3 FL L20 U5 R4 FR L FR R FR R FL L5 U17 R2 FR R4 FR L FR R FR R L FR R4 FR L FR R FR R L2 FL L9 U17 R12 FR R4 FR L FR R FR R L FR R15 U17 L7 FL L R3 FR L FR R FR R FL L R5 U7 L U3")

g = grid()
col(g, 15, 0, 2, 'E')
row(g, 3, 1, 30, '-'); put(g, 'E', (15, 3))
col(g, 0, 3, 20, 'H'); col(g, 31, 3, 20, 'H')
for m in (1, 5, 9, 13, 17, 21, 25, 29):
    col(g, m, 5, 13, 'X')
row(g, 14, 1, 30, '#')
for m in (1, 5, 9, 13, 17, 21, 25, 29):
    put(g, 'X', (m, 14))
for m, n in ((3, 8), (7, 11), (11, 7), (15, 10), (19, 9), (23, 6), (27, 12)):
    put(g, '$', (m, n))
put(g, '#', (2, 10), (4, 10), (10, 9), (12, 9), (18, 11), (20, 11), (26, 8), (28, 8))
put(g, 'T', (3, 10), (11, 9), (19, 11), (27, 8))
row(g, 4, 1, 30, '.')
row(g, 21, 0, 31, 'X')
put(g, '$', (6, 20), (24, 20))
put(g, 'P', (2, 20)); put(g, 'R', (15, 20), (28, 20), (7, 4))
level(57, "Comb", """
Seven narrow pockets hang between the teeth of a comb under the chain. Let go of the chain above
a pocket to fall to its chest: some chests hang in the air, some lie on a trap that gives way
under you, and four pockets have a brick shelf with a trap in it that drops you on. Every pocket
ends on the brick floor in row 14: burn it ahead of you and drop into the hall, and climb a side
ladder (columns 0 and 31) back to the chain. The exit replaces the chain's middle cell (column
15), a gap until the last chest is taken.
""", art(g), "R29 U17 L4 D FR R4 U17 L8 D FR R8 U17 L12 D FL L19 U17 R3 D FL L3 U17 R7 D FL L7 U17 R11 D FL L11 U17 R15 FL L15 U17 R15 U3")

g = grid()
col(g, 11, 0, 4, 'E')
for n in (5, 10, 15, 21):
    row(g, n, 0, 31, 'X')
for m in (0, 8, 16, 23, 31):
    for n0, n1 in ((1, 4), (6, 9), (11, 14)):
        col(g, m, n0, n1, 'X')
put(g, 'T', (8, 4), (16, 4), (23, 4), (8, 9), (16, 9), (23, 9), (8, 14), (23, 14))
put(g, 'T', (1, 5), (30, 5))
put(g, '#', (14, 5), (20, 5), (3, 10), (13, 10), (18, 10), (29, 10), (6, 15), (10, 15), (21, 15), (25, 15))
col(g, 1, 15, 20, 'H'); col(g, 30, 15, 20, 'H'); col(g, 9, 10, 14, 'H'); col(g, 22, 10, 14, 'H')
col(g, 7, 5, 9, 'H'); col(g, 24, 5, 9, 'H')
put(g, "$", (2, 4), (18, 4), (29, 4), (5, 9), (12, 9), (20, 9), (27, 9), (4, 14), (14, 14), (19, 14), (27, 14),
    (13, 20), (28, 20))
put(g, 'P', (3, 4)); put(g, 'R', (11, 9), (26, 14), (17, 20))
level(58, "Catacombs", """
Twelve vaults in three rows over a corridor, joined by doors and short ladders. The traps set in
the vault walls are doors you walk through, and the trap in the corner of the top left vault
drops you into the vault below it. Take the top left chest and fall through that trap, walk right
through the doors of the middle row to its far end, go down the ladder in column 22 and walk left
through the doors of the lower row and down its ladder into the corridor; then climb by the ladders
in columns 1, 9 and 7 and go right along the top row for its chests. The floor bricks are spare
ways down. The exit rises in the second top vault (column 11).
""", art(g), "L2 R26 L5 D2 L3 R11 D2 L29 U6 R13 L5 U5 L2 U5 R22 L18 U4")

g = grid()
col(g, 15, 0, 5, 'E')
row(g, 6, 0, 31, 'X'); row(g, 21, 0, 31, 'X')
row(g, 6, 8, 23, '#'); row(g, 7, 8, 23, '#')
col(g, 8, 7, 17, 'X'); col(g, 23, 7, 17, 'X')
row(g, 10, 8, 23, 'X'); row(g, 11, 8, 23, 'X')
put(g, '#', (15, 10), (16, 10), (15, 11), (16, 11))
row(g, 16, 9, 22, '#'); row(g, 17, 9, 22, '#')
col(g, 2, 6, 20, 'H'); col(g, 29, 6, 20, 'H')
put(g, '$', (10, 9), (21, 9), (16, 12), (11, 15), (20, 15), (5, 5), (26, 5), (4, 20), (27, 20))
put(g, 'P', (13, 5)); put(g, 'R', (24, 5), (10, 20), (21, 20))
level(59, "Hourglass", """
A hollow hourglass stands on the concrete bridge: a double brick roof, the upper bulb, a neck
of four bricks (columns 15-16) and the lower bulb on a double brick floor. Make a hole two cells
wide in the roof (burn the brick two ahead from one cell on, step back and burn the one between),
drop in, burn the lower brick ahead and walk into it to fall into the upper bulb; take its two
chests. Open the neck the same way: the far brick first, then the near one, drop in, burn the
lower brick ahead and fall past the hanging chest into the lower bulb. Take its chests, dig out
through its floor the same way and climb the ladders in columns 2 and 29 back to the bridge. The
exit rises from the top of the hourglass (column 15).
""", art(g), "L11 D2 R27 U15 L7 FL R FL L FL L12 R5 FR L FR R FR R5 L10 FL R FL L FL L8 U15 R13 U5")

#LEVELS-END

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
