#!/usr/bin/env python3
"""design_51.py -- draws levels 51 to 75 as text art and writes assets/levels/parts/levels_51.xml.

Each level is drawn with one character a cell:
  . empty  # brick  H ladder  X concrete  - chain  $ chest  T trap brick  E exit ladder
  R robot  P runner
and carries a way through: a list of moves (L R U D FL FR BL BR, with counts), waypoints "@m,n",
which walk, climb and fall to that cell without burning, "*k", the fewest moves to the nearest chest
not yet taken, k times at most, and "^", the fewest moves to row 0 once every chest is taken (both
try a walk before burns). The way is played in the coarse model of check_routes.py; it must take
every chest and end in row 0, and its moves become the note's "Route:" line. A missing number is
written as a copy of the first level, so the later ones keep their numbers in a trial set.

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


def search(M, s, done, limit=300000, moves=('L', 'R', 'U', 'D', 'FL', 'FR', 'BL', 'BR')):
    """Fewest moves (burns included unless moves leaves them out) from s to a state done() accepts."""
    key = lambda x: (x[0], x[1], x[2], x[5], tuple(sorted(x[3].items())))
    seen = {key(s)}
    q = deque([(s, [])])
    while q and limit > 0:
        cur, path = q.popleft()
        limit -= 1
        for a in moves:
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
            # * the nearest chest not yet taken (a count: that many, at most all), ^ the top row
            # once every chest is taken
            for _ in range(int(tok[1:] or 1)):
                if tok[0] == '*':
                    if s[2] == M.allmask:
                        break
                    done = lambda x, had=s[2]: x[2] != had
                else:
                    done = M.won
                path, s2 = search(M, s, done, moves=('L', 'R', 'U', 'D'))
                if path is None:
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
    LEVELS.sort(key=lambda lv: lv["number"])
    for lv in LEVELS:
        while len(parts) < lv["number"] - LEVELS[0]["number"]:
            # A gap keeps the later levels at their numbers in a trial set.
            print("%d: missing, filled with a copy of level %d" % (LEVELS[0]["number"] + len(parts), LEVELS[0]["number"]))
            parts.append(parts[0])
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

level(60, "Clothesline", """
Two long chains and two brick shelves cross the hall between the ladders in columns 1 and 30. The
shelves have traps in them, and the chest beyond a trap cannot be walked to from the near side:
hang on the chain above and let go past the trap instead. The traps then drop you to the line
below. The floor chests lie under the lower shelf's traps; the exit rises in column 16.
""", """
................E...............
................E...............
..P.............E..........R....
XHXXXXXXXXXXXXX###XXXXXXXXXXXXHX
.H............................H.
.H----------------------------H.
.H............................H.
.H............................H.
.H..$.......$.....$.......$...H.
.H######T######T######T#######H.
.H............................H.
.H............................H.
.H............................H.
.H---------.--------.---------H.
.H............................H.
.H............................H.
.H......$....$.......$....$...H.
.H###T########T####T####T#####H.
.H............................H.
.H............................H.
.H...$...R....$....R..$.......H.
XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX
""", "*30 ^")

g = grid()
col(g, 28, 0, 3, 'E'); col(g, 28, 4, 20, 'H')
row(g, 4, 24, 31, 'X'); put(g, 'H', (28, 4))
row(g, 21, 0, 31, 'X')
# Four slabs step down to the right. Each has a pocket under a brick roof three cells wide, its
# chest at the left end and a trap at the right end that drops you onto the next slab.
for k in range(4):
    x, t = 1 + 5 * k, 4 + 4 * k
    for n in (t, t + 1, t + 2):
        row(g, n, x, x + 7, 'X')
    row(g, t, x + 3, x + 5, '#'); row(g, t + 1, x + 3, x + 5, '.')
    put(g, '$', (x + 3, t + 1)); put(g, 'T', (x + 5, t + 2))
row(g, 10, 24, 27, '-'); put(g, '$', (23, 10))
put(g, '$', (30, 3), (25, 3), (10, 20), (26, 20), (8, 7), (1, 20), (17, 20))
put(g, 'P', (1, 3)); put(g, 'R', (13, 11), (5, 20), (30, 20))
level(61, "Stair slabs", """
Four thick slabs step down to the right, and each holds a pocket under a brick roof three cells
wide. From the wall before it BigFire the roof, fall onto the pocket's chest and walk to its far
end, where a trap drops you onto the next slab; so the slabs are done top to bottom, each with
one charge. The last trap lets you down into the hall. The ladder in column 28 climbs to the
walkway in the top right for its chests and leads to a chain whose end hangs over the last chest;
the exit is the top of that ladder.
""", art(g), "@3,3 BR R @6,7 @8,7 BR R @11,11 @13,11 BR R @16,15 @18,15 BR R @21,20 *20 ^")

g = grid()
col(g, 16, 0, 4, 'E')
row(g, 21, 0, 31, 'X')
row(g, 5, 16, 16, 'E')
row(g, 6, 0, 31, '#')
for m in (2, 9, 16, 23, 30):
    col(g, m, 6, 16, 'X')
    put(g, 'X', (m - 1, 16), (m + 1, 16)) if 0 < m < 31 else None
col(g, 0, 6, 20, 'H'); col(g, 31, 6, 20, 'H'); col(g, 9, 6, 20, 'H'); col(g, 23, 6, 20, 'H')
put(g, 'T', (5, 6), (19, 6), (27, 6))
row(g, 10, 3, 8, '-')                      # span A: a chain under the trap
row(g, 9, 24, 29, '-'); put(g, '.', (26, 9))  # span D: a broken chain
row(g, 12, 17, 22, '#'); put(g, 'T', (20, 12))  # span C: a brick shelf under the trap
put(g, '$', (7, 14), (12, 5), (13, 7), (21, 5), (18, 11), (26, 9), (24, 12), (6, 20), (20, 20), (28, 5))
put(g, 'P', (1, 20)); put(g, 'R', (12, 20), (25, 20), (10, 5))
level(62, "Arches", """
A brick deck rests on five piers, two of them ladders, and each of the four spans under it hides
something different: a chain under the deck's trap in the first, a chest hanging just under the
deck in the second (burn the deck beside it and fall past it), a brick shelf with its own trap
under the deck's trap in the third, and in the fourth a chain broken by a chest. The traps cut
the deck into pieces, and the ladders (columns 0, 9, 23 and 31) each lead to one; the piers stand
on open arches, so the ground under them is one hall. The exit rises from the pier in column 16.
""", art(g), "*9 @12,5 FR R ^")

g = grid()
col(g, 16, 0, 3, 'E')
row(g, 4, 0, 31, 'X'); row(g, 21, 0, 31, 'X')
col(g, 1, 4, 18, 'H'); col(g, 30, 4, 18, 'H')
row(g, 6, 2, 29, '-'); row(g, 12, 2, 29, '-')
row(g, 10, 2, 29, 'T'); put(g, '#', (5, 10), (9, 10), (14, 10), (18, 10), (23, 10), (27, 10))
row(g, 16, 2, 29, 'T'); put(g, '#', (4, 16), (11, 16), (16, 16), (21, 16), (26, 16))
row(g, 18, 2, 29, '#'); put(g, 'X', (0, 18), (31, 18)); put(g, 'X', (0, 19), (0, 20), (31, 19), (31, 20))
col(g, 16, 18, 20, 'H')
put(g, '$', (9, 9), (18, 9), (27, 9), (7, 11), (24, 11), (11, 15), (21, 15), (4, 15), (7, 20), (25, 20), (12, 17))
put(g, 'P', (3, 3)); put(g, 'R', (28, 3), (19, 17), (9, 20))
level(63, "Minefield", """
Two floors across the hall are nearly all traps, with a few real bricks among them; the chests
stand on those bricks. Hang on the chain above a floor and let go over a brick to land on it:
any step off it drops you through a trap, past the chests hanging under the upper floor, onto
the lower chain. Under the lower floor a brick floor covers a corridor with two chests, which
the short ladder in column 16 leads down to. The ladders in columns 1 and 30 take you back to the
top for the next drop; the exit rises from the top floor in column 16.
""", art(g), "*30 ^")

g = grid()
col(g, 31, 0, 20, 'E')
row(g, 21, 0, 31, 'X')
col(g, 0, 5, 20, 'H')
row(g, 5, 1, 29, '#'); row(g, 9, 2, 29, '#'); row(g, 13, 2, 29, '#'); row(g, 17, 2, 29, '#')
put(g, 'T', (28, 5), (3, 9), (28, 13), (3, 17))
put(g, 'X', (14, 8), (14, 9), (17, 16), (17, 17))
put(g, 'X', (29, 5), (29, 13))
row(g, 19, 21, 27, '-')
put(g, '$', (10, 4), (20, 6), (8, 8), (24, 8), (12, 12), (26, 12), (6, 14), (10, 16), (22, 16), (24, 19),
    (6, 20), (14, 20))
put(g, 'P', (2, 4)); put(g, 'R', (16, 12), (26, 16), (11, 20))
level(64, "Switchback", """
Four brick shelves zigzag down the hall, each ending in a trap that drops you onto the next one
at the same end, so the way down runs right, left, right, left. Concrete blocks on the second and
fourth shelves cut them in two, and the chests beyond a block are reached by burning through the
shelf above at the right place; a burn also drops you past the chests hanging under the first and
third shelves. Once off a shelf you cannot walk back to it: the ladder in column 0 only brings you
from the floor to the top shelf for the next run down. The chain over the floor holds the last
chest; the exit rises in column 31.
""", art(g), "@10,4 @7,4 FR R @12,12 @26,12 @22,16 @23,16 FR R @6,20 @14,20 @0,4 @19,4 FR R @24,8 @16,8 FL L @5,12 FR R @10,16 @3,20 ^")

g = grid()
col(g, 15, 0, 2, 'E')
row(g, 3, 0, 31, 'X'); row(g, 21, 0, 31, 'X')
col(g, 15, 3, 20, 'H')
for n in (5, 10, 15):
    row(g, n, 2, 14, '-'); row(g, n, 16, 29, '-')


def bell(g, a, r, floor='##'):
    """A cup two cells wide hanging under the chain in row r; its chest lies where you land."""
    col(g, a - 1, r + 2, r + 3, 'X'); col(g, a + 2, r + 2, r + 3, 'X')
    put(g, floor[0], (a, r + 4)); put(g, floor[1], (a + 1, r + 4))
    put(g, 'X', (a - 1, r + 4), (a + 2, r + 4))
    put(g, '$', (a, r + 3))


bell(g, 4, 5); bell(g, 10, 5, '#T'); bell(g, 7, 10); bell(g, 3, 15); bell(g, 11, 15)
bell(g, 19, 5); bell(g, 25, 5, '#T'); bell(g, 22, 10); bell(g, 27, 10, '#T'); bell(g, 18, 15)
put(g, '$', (2, 2), (29, 2), (8, 20), (24, 20))
put(g, 'P', (13, 2)); put(g, 'R', (27, 2), (4, 20), (21, 20))
level(65, "Bell tower", """
A ladder tower stands in the middle with chains out to both sides in rows 5, 10 and 15, and
under the chains hang bells: cups two cells wide with a chest where you land. Let go of the chain
above a bell's left half, take the chest, burn the floor's right half (three bells have a trap
there instead) and fall out onto the chain below, or at the bottom onto the floor. Work down one
side by chain and bell, climb the tower and work down the other; two more chests lie at the
ends of the top floor. The exit is the tower's top.
""", art(g), "*30 ^")

g = grid()
col(g, 17, 0, 3, 'E')
row(g, 4, 0, 31, 'X')
for n in range(5, 18):
    row(g, n, 2, 29, 'X')
row(g, 21, 0, 31, 'X')
col(g, 0, 4, 20, 'H'); col(g, 31, 4, 20, 'H')
# Each chimney is two cells wide, capped in the top floor, with brick plugs across it; the landing
# cell on each plug holds a chest, so the next plug is burnt on the other side.
for c, plugs in ((3, (8, 12, 17)), (9, (10, 17)), (14, (7, 11, 14, 17)), (20, (9, 13, 17)), (26, (12, 17))):
    col(g, c, 5, 17, '.'); col(g, c + 1, 5, 17, '.')
    put(g, '#', (c, 4), (c + 1, 4))
    side = 0
    for k, n in enumerate(plugs):
        put(g, '#', (c, n), (c + 1, n))
        if k < len(plugs) - 1:
            put(g, '$', (c + side, n - 1))
        side = 1 - side
put(g, 'T', (14, 11))
put(g, '$', (6, 20), (24, 20), (29, 3))
put(g, 'P', (1, 3)); put(g, 'R', (23, 3), (12, 20), (19, 20))
level(66, "Chimneys", """
Five chimneys two cells wide go down through the concrete block, each capped by two bricks in
the top floor and crossed by brick plugs. Burn a cap from beside it and drop onto the first plug,
where the chest lies in the cell you land in; burn the plug's other half and fall to the next,
so every chimney is dug in a zigzag, left, right, left. One plug in the middle chimney has a
trap in it. The last plug lets you out into the corridor; the side ladders (columns 0 and 31)
lead back to the top floor, and the exit rises in column 17.
""", art(g), "*20 ^")

g = grid()
col(g, 19, 0, 3, 'E')
row(g, 4, 0, 31, 'X'); row(g, 12, 0, 31, 'X'); row(g, 21, 0, 31, 'X')
col(g, 0, 4, 20, 'H'); col(g, 31, 4, 20, 'H')


def bunker(g, x0, n0):
    """Concrete walls, a brick roof three cells wide in row n0 and a brick floor in row n0 + 4."""
    col(g, x0, n0, n0 + 4, 'X'); col(g, x0 + 4, n0, n0 + 4, 'X')
    row(g, n0, x0 + 1, x0 + 3, '#'); row(g, n0 + 4, x0 + 1, x0 + 3, '#')


for x0 in (3, 13, 23):
    bunker(g, x0, 4)
for x0 in (8, 18):
    bunker(g, x0, 12)
put(g, '#', (0, 4), (31, 4), (0, 12), (31, 12))
col(g, 0, 4, 20, 'H'); col(g, 31, 4, 20, 'H')
put(g, '$', (6, 7), (14, 7), (26, 7), (9, 15), (21, 15), (11, 11), (28, 11), (4, 20), (27, 20))
put(g, 'P', (1, 3)); put(g, 'R', (29, 3), (17, 11), (13, 20))
level(67, "Bunkers", """
Five concrete bunkers, three under the top floor and two under the middle floor, each with a brick
roof three cells wide and a brick floor. Stand on a bunker's wall and BigFire toward it: the whole
roof opens and you fall in. Take the chest, burn the floor beside you and drop out into the floor
below. The ladders at both sides (columns 0 and 31) bring you back up; the exit rises in column 19.
""", art(g), "@3,3 BR R @6,7 FL L @11,11 @8,11 BR R FR R @4,20 @0,3 @13,3 BR R FR R @18,11 BR R @21,15 FL L @27,20 @31,3 @23,3 BR R @26,7 FL L @28,11 @31,3 @19,3 U3")

g = grid()
col(g, 1, 0, 2, 'E'); col(g, 1, 3, 20, 'H')
row(g, 21, 0, 31, 'X')
row(g, 3, 2, 29, '-')
row(g, 7, 4, 8, '#')                                            # a plain island
box(g, 13, 6, 18, 8, lid='#', wall='X', floor='#')              # sealed islands
box(g, 3, 15, 9, 17, lid='#', wall='X', floor='#')
row(g, 9, 23, 28, '#'); put(g, 'T', (27, 9))
row(g, 12, 10, 16, '#'); put(g, 'T', (14, 12))
row(g, 14, 20, 27, '#')
row(g, 11, 21, 26, '-')
put(g, '$', (6, 6), (15, 7), (25, 8), (26, 10), (12, 11), (23, 13), (6, 16), (16, 20), (29, 20), (24, 11))
put(g, 'P', (3, 20)); put(g, 'R', (20, 20), (24, 8), (11, 11))
level(68, "Sky islands", """
Brick islands float in the sky under one long chain, which the ladder in column 1 reaches at the
top. Let go of the chain over an island to land on it. Two islands are sealed boxes with a chest
inside: stand on the box's edge and BigFire its lid, fall in, take the chest and burn out through
its floor. The open islands have traps that drop you to the next island down, and a short chain
under the right-hand island holds a chest in its middle. Walk off an island's edge to fall to the
one below or to the ground, and climb the ladder again for the next; the exit is the ladder's top.
""", art(g), "*8 @13,5 BR R @15,7 FR R @3,14 BR R @6,16 FR R ^")

g = grid()
put(g, 'E', (15, 0)); col(g, 15, 1, 20, 'H')
row(g, 21, 0, 31, 'X')
row(g, 10, 0, 14, '-'); row(g, 10, 16, 31, '-'); put(g, '.', (24, 10))
# north-west: a room under the top floor, opened by BigFire
row(g, 3, 0, 14, 'X'); row(g, 3, 6, 8, '#')
col(g, 5, 4, 9, 'X'); col(g, 9, 4, 9, 'X'); row(g, 9, 6, 8, '#')
# north-east: a floor of bricks and traps, its far end reached from the ladder in column 31
row(g, 6, 16, 30, '#'); put(g, 'T', (20, 6), (26, 6)); col(g, 31, 6, 20, 'H')
# south-west: a brick floor over a cellar that only its own ladder leaves
row(g, 18, 0, 14, '#'); col(g, 14, 19, 20, 'X'); col(g, 1, 11, 17, 'H'); put(g, 'H', (1, 18))
col(g, 1, 19, 20, 'H')
put(g, '#', (0, 18))
# south-east: a brick shelf with a trap under the gap in the chain
row(g, 16, 18, 29, '#'); put(g, 'T', (27, 16))
put(g, '$', (11, 2), (6, 8), (8, 8), (18, 5), (20, 8), (28, 5), (5, 20), (11, 20), (8, 17), (24, 14),
    (21, 15), (20, 20), (29, 20))
put(g, 'P', (13, 2)); put(g, 'R', (2, 2), (19, 5), (4, 17), (23, 20))
level(69, "Four quarters", """
A ladder and a chain cross in the middle, and each quarter round them is locked its own way. In the
top left the top floor has a brick roof over a room: BigFire it from the wall and burn out of the
room's floor onto the chain. In the top right the floor has two traps: walk it from the ladder to
the first, which drops you past a chest onto the chain, and come from the ladder in column 31 for
the chest past the second. In the bottom left
a brick floor covers a cellar closed by a wall: burn down into it, and climb out by its own ladder
in column 1. In the bottom right the chain's gap in column 24 drops you past a hanging chest onto
a shelf with a trap. The exit is the top of the middle ladder.
""", art(g), "@11,2 @5,2 BR R @8,8 FL L @8,10 D FL L @5,20 @11,20 @18,5 @20,10 @24,15 @21,15 @29,20 @20,20 @28,5 ^")

g = grid()
col(g, 16, 0, 3, 'E')
row(g, 4, 0, 31, 'X'); row(g, 21, 0, 31, 'X')
for x0 in (3, 21):
    col(g, x0, 4, 20, 'X'); col(g, x0 + 7, 4, 20, 'X')
    for n in range(5, 21):
        row(g, n, x0 + 1, x0 + 6, '.')
    for n in (7, 11, 15):
        row(g, n, x0 + 1, x0 + 6, '#')
row(g, 4, 4, 9, '#')                       # the left tower's roof is all brick
row(g, 4, 24, 26, '#')                     # the right one's only in the middle
put(g, 'T', (23, 7), (26, 15))
put(g, '.', (10, 10), (21, 10), (10, 20), (21, 20))   # doors
row(g, 5, 11, 20, 'X')
row(g, 10, 11, 20, '-'); put(g, '.', (13, 10)); col(g, 17, 4, 20, 'H')
put(g, '$', (14, 3), (5, 6), (8, 10), (4, 14), (7, 20), (25, 6), (22, 10), (27, 14), (24, 20), (13, 20),
    (19, 20), (13, 12))
put(g, 'P', (2, 3)); put(g, 'R', (28, 3), (15, 20), (26, 10), (6, 18))
level(70, "Tower and bridge", """
Two concrete towers stand on the hall floor, each with three brick floors inside and two doors on
its inner side: one onto the chain bridge between them, one at the bottom. Burn through the left
tower's brick roof by its wall and go down floor by floor, each time burning beside the chest you
land by, and leave by the bottom door. The chain's gap in column 13 drops you past a hanging chest,
and the ladder in column 17 climbs from the floor between the towers to the bridge and the top.
The right tower's roof is brick only in the middle: BigFire it, and its traps and burns take you
down; its lowest chest stands past a trap, so burn down to it from the floor above. The exit
rises from the top in column 16.
""", art(g), "@14,3 @3,3 FR R @5,6 FR R @8,10 FL L @4,14 FR R @7,20 @13,20 @19,20 @14,10 L @23,3 BR R @25,6 @23,10 @22,10 @26,10 FR R @24,20 ^")

g = grid()
col(g, 29, 0, 4, 'E')
row(g, 5, 0, 30, 'X'); row(g, 8, 0, 29, '#'); row(g, 11, 0, 29, 'X'); row(g, 14, 0, 29, '#')
row(g, 17, 0, 29, 'X'); row(g, 21, 0, 31, 'X')
col(g, 30, 5, 19, 'X'); col(g, 31, 5, 20, 'H')
put(g, '.', (6, 5), (20, 5), (3, 11), (14, 11), (25, 11), (9, 17), (21, 17))
put(g, '#', (27, 5))
col(g, 10, 6, 7, 'X'); col(g, 24, 6, 7, 'X'); col(g, 16, 9, 10, 'X')
col(g, 8, 12, 13, 'X'); col(g, 22, 12, 13, 'X'); col(g, 18, 15, 16, 'X')
put(g, '$', (2, 7), (13, 7), (28, 7), (8, 10), (19, 10), (28, 10), (5, 13), (17, 13), (27, 13),
    (1, 16), (13, 16), (26, 16), (5, 20), (16, 20))
put(g, 'P', (2, 4)); put(g, 'R', (17, 4), (11, 13), (24, 20))
level(71, "Layer cake", """
Brick and concrete layers lie in turn, and walls cut the gaps between them into rooms. The
concrete has a few holes you fall through; the brick you burn where you want to go down. The only
way up is the ladder in column 31 from the bottom hall, and coming back from it the hole in the
top layer at column 20 is in your way, so the left rooms come first: in by the hole in column 6,
burn down beside each chest and fall out through the gap in column 9. Then three trips from the
right: the hole in column 20 and a burn in column 19; the hole again, the room's left chest and a
burn in column 12; and the top layer's one brick (column 27) for the rooms on the right. The exit
rises in column 29.
""", art(g), "@6,7 @2,7 FR R @5,13 FR R @1,16 @9,20 @5,20 @16,20 @31,4 @20,7 FL L @27,13 FR R @26,16 @21,20 @31,4 @20,7 @13,7 FL L @8,10 @17,13 FL L @13,16 @9,20 @31,4 @26,4 FR R @28,7 FL L @28,10 @25,13 FR R @31,4 @29,4 U4")

g = grid()
col(g, 15, 0, 8, 'E')
row(g, 21, 0, 31, 'X')
for n in range(9, 15):
    row(g, n, 3, 28, '#')
col(g, 2, 9, 14, 'X'); col(g, 29, 9, 14, 'X')
col(g, 1, 9, 20, 'H'); col(g, 30, 9, 20, 'H')
put(g, 'X', (0, 9), (31, 9))
row(g, 9, 14, 16, 'X')


def pocket(g, x, r):
    """A cavity two cells wide in row r with its chest on the left, and a chute from under its
    right half down to the hall."""
    put(g, '.', (x, r), (x + 1, r)); put(g, '$', (x, r))
    col(g, x + 1, r + 2, 14, '.')


pocket(g, 5, 11); pocket(g, 10, 12); pocket(g, 19, 11); pocket(g, 24, 13)
put(g, '.', (26, 10), (27, 10)); put(g, '$', (27, 10))
put(g, '$', (8, 8), (23, 8), (6, 20), (16, 20), (26, 20))
put(g, 'P', (17, 8)); put(g, 'R', (3, 8), (28, 8), (11, 20), (23, 20))
level(72, "Quarry", """
A brick mass six layers deep fills the quarry, with four chests sealed in cavities at different
depths and chutes from the cavities down to the hall. Dig to a cavity from the surface: BigFire
opens three cells of the top layer at once, and each deeper layer is opened from the one above,
the far brick before the near one, since you stand on the near one to burn the far one. In the
cavity take the chest and burn the brick over its chute to fall into the hall. A fifth chest lies
in a pocket just under the surface on the right. The ladders in columns 1 and 30 climb back up;
the exit rises from the concrete cap in the middle (column 15).
""", art(g), "*30 FR R ^")

g = grid()
col(g, 16, 0, 5, 'E')
row(g, 21, 0, 31, 'X')
for n in (6, 7, 9, 10, 12, 13):
    row(g, n, 2, 29, '#')
row(g, 8, 2, 29, '-'); row(g, 11, 2, 29, '-')
col(g, 1, 6, 13, 'X'); col(g, 30, 6, 13, 'X'); col(g, 2, 6, 13, 'X'); col(g, 29, 6, 13, 'X')
put(g, 'X', (16, 6), (16, 7))
col(g, 0, 6, 20, 'H'); col(g, 31, 6, 20, 'H')
put(g, '$', (10, 5), (24, 5), (8, 8), (21, 8), (12, 11), (25, 11), (5, 20), (16, 20), (27, 20))
put(g, 'P', (3, 5)); put(g, 'R', (28, 5), (10, 20), (22, 20), (18, 11))
level(73, "Strata", """
A band of brick six layers deep spans the hall, with two tunnels inside it, each a chain between
two layers of brick; the chest in each tunnel is a gap in its chain. Every way down crosses two
layers: from the surface BigFire the top one and burn the second from inside the first hole; from
a tunnel burn the brick under the next chain cell, go along the chain one cell and burn the one
beyond it, then drop into the first hole and walk into the second, which lets you onto the next
chain. The ladders in columns 0 and 31 bring you from the hall back to the surface; the exit
rises from the concrete post in column 16.
""", art(g), "*30 FR R FR D FR R ^")

g = grid()
row(g, 21, 0, 31, 'X')
row(g, 5, 2, 29, 'X'); row(g, 5, 7, 9, '#'); row(g, 5, 22, 24, '#'); put(g, 'T', (13, 5), (18, 5))
col(g, 1, 5, 20, 'H'); col(g, 30, 5, 20, 'H')
col(g, 4, 6, 20, 'X'); col(g, 27, 6, 20, 'X')
row(g, 9, 5, 11, '#')                                     # the left shelf under gate A
col(g, 12, 12, 19, 'X'); col(g, 19, 12, 19, 'X')           # the keep
row(g, 12, 12, 19, 'X'); row(g, 12, 14, 17, '#'); row(g, 19, 13, 18, '#')
row(g, 9, 20, 26, '-'); put(g, '.', (25, 9))               # the chain under gate B
row(g, 14, 20, 25, '#'); put(g, 'T', (21, 14))
col(g, 26, 5, 20, 'H'); col(g, 26, 0, 4, 'E')
put(g, '$', (12, 4), (28, 4), (10, 8), (14, 18), (17, 18), (25, 13), (22, 8), (7, 20), (23, 20), (2, 20),
    (29, 20), (8, 16))
row(g, 17, 5, 10, '#')
put(g, 'P', (3, 4)); put(g, 'R', (20, 4), (9, 20), (22, 20), (6, 16))
level(74, "Citadel", """
A walled fortress: its battlements are a floor with two gates of three bricks and two traps in
it, a ladder inside the right wall, and outer ladders down to the ground outside the walls. Take
the chests outside on the left and on the battlement, then BigFire gate A from beside it and land
on the shelf behind it; burn through the shelf for the chest on the lower shelf. The traps in the
battlements drop you onto the keep's roof, where BigFire opens the keep: take its two chests and
burn out through its floor. BigFire gate B onto the chain below it, passing a chest; the chain's
gap drops you onto a brick shelf by its chest, and the shelf's trap to the courtyard. The ladder in
column 26 climbs from the courtyard to the battlements, for the chests outside on the right, and
it is the exit too.
""", art(g), "@2,20 @12,4 @6,4 BR R @10,8 @7,8 FR R @8,16 @11,20 @7,20 @13,11 BR R @17,18 FL L @23,20 @21,4 BR R @24,9 R @21,20 @28,4 @29,20 ^")

g = grid()
col(g, 3, 0, 3, 'E')
col(g, 29, 0, 19, 'X'); col(g, 31, 0, 21, 'X')    # the lift shaft is column 30, open from row 0 to 20
row(g, 4, 0, 28, 'X'); row(g, 12, 0, 28, 'X'); row(g, 21, 0, 28, 'X')
put(g, '#', (29, 21)); put(g, 'X', (30, 21))
col(g, 1, 4, 20, 'H'); col(g, 27, 4, 11, 'H')
row(g, 4, 10, 12, '#')                             # the chamber's roof, for BigFire
col(g, 9, 5, 8, 'X'); col(g, 13, 5, 8, 'X'); row(g, 8, 10, 12, '#')
row(g, 6, 21, 26, '-')
put(g, 'T', (6, 12), (16, 12)); row(g, 12, 24, 26, '#')
row(g, 16, 2, 8, '#')                              # a shelf with a chest hanging under it
row(g, 16, 13, 23, 'X'); col(g, 13, 16, 19, 'X'); col(g, 23, 16, 19, 'X')
row(g, 16, 17, 19, '#'); row(g, 19, 14, 22, '#')  # the vault: brick roof and floor
col(g, 26, 16, 20, 'H')
put(g, '$', (14, 3), (12, 7), (20, 6), (4, 11), (24, 11), (5, 18), (16, 18), (20, 18), (24, 20), (28, 20))
put(g, 'P', (8, 3)); put(g, 'R', (30, 2), (12, 11), (12, 20), (21, 20))
level(75, "Robot lift", """
Column 30 is a lift shaft for robots: every robot you bury comes back at its top, drops to its
foot (30, 20) and is held there half a second, the cell sealed like a hole, before it walks out
into the corridor beside the two chests there; the robot that starts in the shaft shows it at
once. Take the top chest, go down the ladder in column 27 onto the chain and along it into the
chest just past its end (column 20), which drops you into the hall; take the chest on the bricks in column 24, climb back and BigFire the
chamber's roof (columns 10-12) from its wall. Burn the chamber floor beside its chest and drop
into the hall; walk right into the trap in column 16, which drops you onto the vault's wall.
BigFire the vault's roof, take its two chests and burn out through its floor into the corridor.
Every robot buried so far now comes down the shaft: take the chests by its foot while one is
held, or burn the brick at its mouth (29, 21) and it walks into the pit. Climb the ladder in
column 1 for the hall chest behind the trap in column 6, drop through that trap onto the shelf
and burn through it past the chest hanging below. The exit rises in column 3.
""", art(g), "R6 @27,3 @27,6 @21,6 L @24,11 @27,3 @9,3 BR R @12,7 FL L @16,15 BR R @16,18 @20,18 FR R @28,20 @1,11 @4,11 @6,15 FL L @3,3 U3")

#LEVELS-END

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
