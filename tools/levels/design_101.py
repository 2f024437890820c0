#!/usr/bin/env python3
"""design_101.py -- levels 101 to 125 drawn as text, written out as a part file.

  design_101.py [--only N,...] [OUT.xml]

Each level is drawn with the characters of check_routes.py ('.' empty, B brick, H ladder,
X concrete, - chain, $ chest, T trap brick, E exit ladder, R robot, P runner). The route of a
note is found here by a search in check_routes.py's coarse model, in which a chest on a trap brick is
taken only from above (chests one at a time, earliest first, backtracking over the next few), so every note's route replays there; the autopilot then
proves the level in the game. Routes are cached by drawing in /tmp/design_101_routes.json.
"""
import heapq
import json
import os
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from check_routes import Model, verify  # noqa: E402

CODES = {'.': 0, 'B': 1, 'H': 2, 'X': 3, '-': 4, '$': 5, 'T': 6, 'E': 7, 'R': 8, 'P': 9}
MOVES = ('L', 'R', 'U', 'D', 'FL', 'FR', 'BL', 'BR')
CACHE = '/tmp/design_101_routes_v2.json'


def check_art(num, rows):
    assert len(rows) == 22, '%d: %d rows' % (num, len(rows))
    for i, r in enumerate(rows):
        assert len(r) == 32, '%d: row %d has %d cells' % (num, i, len(r))
        bad = set(r) - set(CODES)
        assert not bad, '%d: row %d has %s' % (num, i, bad)
    flat = ''.join(rows)
    assert flat.count('P') == 1, '%d: runners %d' % (num, flat.count('P'))
    assert '$' in flat, '%d: no chest' % num
    assert flat.count('R') <= 6, '%d: robots %d' % (num, flat.count('R'))
    assert 'E' in rows[0], '%d: no exit in row 0' % num


def near(holes, m, n):
    return tuple(sorted(h for h in holes if abs(h[0] - m) <= 3 and n - 1 <= h[1] <= n + 3))


class GameModel(Model):
    """check_routes.py's model, but a chest on a trap brick is taken only from above, as in the game."""

    def __init__(self, rows):
        super().__init__(rows)
        self.on_trap = {(m, n) for (m, n) in self.chests if n + 1 < 22 and rows[n + 1][m] == 'T'}
        self.from_above = False

    def take(self, m, n, mask):
        if (m, n) in self.on_trap and not self.from_above:
            return mask
        return super().take(m, n, mask)

    def step(self, s, a, maxholes=99):
        self.from_above = a == 'D'  # climbing down or letting go of a chain
        try:
            return super().step(s, a, maxholes)
        finally:
            self.from_above = False

    def settle(self, m, n, mask, holes, t, nograb=False):
        first = True
        while True:
            mask = self.take(m, n, mask)
            own = self.eff(m, n, holes, mask)
            if own == 2: break
            if own == 4 and not (nograb and first): break
            if self.eff(m, n + 1, holes, mask) not in (0, 4): break
            holes = self.tick(holes, 1, (m, n + 1))
            if holes is None: return None
            n += 1; t += 1; first = False
            self.from_above = True
        return (m, n, mask, holes, t)


class Solver:
    def __init__(self, rows, seg_cap=30000, plan_cap=600000):
        self.M = GameModel(rows)
        self.seg_cap, self.budget = seg_cap, plan_cap
        self.failed = set()

    def segment(self, s, outcomes, burn):
        M = self.M
        final = s[2] == M.allmask
        if final and s[1] == 0:
            return [[]]
        heap = [(s[4], 0, s, None)]
        nodes = [(s, -1, None)]
        seen = {(s[0], s[1], s[5], near(s[3], s[0], s[1]))}
        out, masks, cap, tie = [], set(), self.seg_cap, 1
        while heap and cap > 0 and self.budget > 0:
            _, _, cur, idx = heapq.heappop(heap)
            i = idx if idx is not None else 0
            cap -= 1
            self.budget -= 1
            for a in MOVES:
                if not burn and a[0] in 'FB':
                    continue
                nx = M.step(cur, a, maxholes=4)
                if nx is None:
                    continue
                new = nx[2] != s[2]
                k = (nx[0], nx[1], nx[5], near(nx[3], nx[0], nx[1]))
                if not new and k in seen:
                    continue
                seen.add(k)
                nodes.append((nx, i, a))
                j = len(nodes) - 1
                if final:
                    if M.won(nx):
                        return [self.path(nodes, j)]
                    heapq.heappush(heap, (nx[4], tie, nx, j))
                    tie += 1
                    continue
                if new:
                    if nx[2] not in masks:
                        masks.add(nx[2])
                        out.append(self.path(nodes, j))
                        if len(out) >= outcomes:
                            return out
                    continue
                heapq.heappush(heap, (nx[4], tie, nx, j))
                tie += 1
        return out

    @staticmethod
    def path(nodes, j):
        p = []
        while nodes[j][1] >= 0:
            p.append((nodes[j][2], nodes[j][0]))
            j = nodes[j][1]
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
        if self.dfs(self.M.initial(), plan):
            return [a for a, _ in plan], plan[-1][1][4]
        return None, None


def compress(moves):
    out, i = [], 0
    while i < len(moves):
        j = i
        while j < len(moves) and moves[j] == moves[i]:
            j += 1
        out.append(moves[i] + (str(j - i) if j - i > 1 else ''))
        i = j
    return ' '.join(out)


def level_text(rows):
    return '\n'.join('      ' + ''.join('%d;' % CODES[c] for c in r) for r in rows)


def record(num, name, note, route, rows):
    body = '%d. %s. %s Route: %s' % (num, name, ' '.join(note.split()), route)
    wrapped = textwrap.fill(body, width=94, initial_indent='      ', subsequent_indent='      ',
                            break_long_words=False, break_on_hyphens=False)
    return ('  <record>\n    <!--\n%s\n    -->\n    <name>%s</name>\n    <level>\n%s\n    </level>\n'
            '  </record>\n' % (wrapped, name, level_text(rows)))


# ---- the drawing helpers and the levels, in play order -------------------------------------

class G:
    def __init__(self, floor='X'):
        self.c = [['.'] * 32 for _ in range(22)]
        if floor:
            self.h(21, 0, 31, floor)

    def h(self, n, m0, m1, ch='B'):
        for m in range(m0, m1 + 1):
            self.c[n][m] = ch
        return self

    def v(self, m, n0, n1, ch='H'):
        for n in range(n0, n1 + 1):
            self.c[n][m] = ch
        return self

    def box(self, m0, n0, m1, n1, ch='B'):
        for n in range(n0, n1 + 1):
            self.h(n, m0, m1, ch)
        return self

    def p(self, ch, *cells):
        for m, n in cells:
            self.c[n][m] = ch
        return self

    def exit(self, m, n1):
        return self.v(m, 0, n1, 'E')

    def rows(self):
        return [''.join(r) for r in self.c]


LEVELS = []


def level(name, note):
    def deco(f):
        g = G()
        f(g)
        LEVELS.append((name, g.rows(), note))
        return f
    return deco


@level('Terraces', 'Four double shelves step down to the right, each with a chest sealed in a gap of its lower '
       'layer; the only way to a gap chest is to burn the brick over it and fall through. Take the '
       'end chests of the first shelves and the floor chests, climbing back by the ladder in column '
       '10, then walk off the lower shelves for their end chests and burn down into the gaps of the '
       'bottom shelf (column 24), the second (12) and the third (18), each time climbing column 10 '
       'again. Last burn the gap of the top shelf (column 6) and fall all the way down the shelves; '
       'the exit is above the ladder in column 30.')
def _(g):
    g.box(0, 4, 9, 5).p('$', (6, 5), (9, 3)).p('P', (1, 3))
    g.box(6, 8, 15, 9).p('$', (12, 9), (15, 7))
    g.box(12, 12, 21, 13).p('$', (18, 13), (21, 11))
    g.box(18, 16, 27, 17).p('$', (24, 17), (27, 15))
    g.p('$', (3, 20), (11, 20))
    g.v(30, 2, 20).exit(30, 1).h(2, 14, 29, '-').v(10, 3, 20)
    g.p('R', (14, 7), (20, 11), (26, 15), (17, 20))


@level('Chutes', 'Three brick floors with a trap chute through them in column 8 and another in column 23; the '
       'chests on the chutes stand on trap bricks, so they are taken only by falling into them. Walk'
       ' onto the trap in column 8 and fall down the chute through both chests, take the floor '
       'chests and the one at the left end of the third floor, climb the right ladders for the '
       'chests at the right end of the floors and the chute in column 23, and climb the ladder in '
       'column 18 to the chain: let go over column 23 and you fall through the top chute. Last burn '
       'into the box under the third floor for its two chests and burn out through its floor. The '
       'exit rises in column 16.')
def _(g):
    for n in (5, 10, 15):
        g.h(n, 0, 31)
    g.v(1, 5, 9).v(30, 5, 9).v(30, 10, 14).v(1, 15, 20).v(30, 15, 20).v(18, 2, 14).h(2, 19, 27, '-')
    g.p('T', (8, 5), (8, 10), (8, 15), (23, 5), (23, 10))
    g.v(12, 16, 19, 'X').v(18, 16, 19, 'X').h(19, 13, 17)
    g.p('$', (8, 9), (8, 14), (23, 4), (23, 9), (12, 14), (14, 18), (16, 18), (5, 20), (26, 20), (27, 9), (31, 9), (0, 14), (31, 4))
    g.exit(16, 4).p('P', (3, 4))
    g.p('R', (12, 9), (27, 14), (21, 20), (6, 14))


@level('Harp', 'Two long chains span the pit between the towers, over three islands and the robots on the '
       'floor. Take the chests of the left tower, go out on the lower chain and let go over the left'
       ' island, walk off into the pit for the floor chests and climb the right tower for its '
       'chests; do the right island from the lower chain the same way and come back over the pit for'
       ' the corner chest on the left, then the middle island. Last the upper chain: let go over the'
       ' hanging chests (columns 21 and 10), each fall ending on the lower chain. The exit is above '
       'the right tower ladder.')
def _(g):
    for a in (0, 26):
        g.h(7, a, a + 5).h(13, a, a + 5)
    g.v(2, 4, 20).v(29, 4, 20).exit(29, 3)
    g.h(6, 6, 25, '-').h(12, 6, 25, '-')
    g.h(17, 8, 11).h(17, 20, 23).h(17, 14, 17)
    g.p('$', (10, 8), (21, 8), (9, 16), (22, 16), (15, 16), (13, 20), (18, 20), (4, 12), (27, 12), (27, 6), (0, 12), (31, 12),
        (0, 20), (31, 20))
    g.p('P', (1, 6))
    g.p('R', (16, 16), (7, 20), (25, 20), (28, 12))


@level('Honeycomb', 'Fifteen concrete cells in three tiers, each with a brick roof; ten hold a chest. For each '
       'column of cells burn through the top roof, drop in, take the chest and burn through the '
       'floor into the cell below, down to the corridor; the ladders between the columns bring you '
       'back to the top for the next column, left to right. The exit rises from the ladder in column'
       ' 31.')
def _(g):
    for a in (2, 8, 14, 20, 26):
        g.v(a, 5, 17, 'X').v(a + 4, 5, 17, 'X')
        for n in (5, 9, 13, 17):
            g.h(n, a + 1, a + 3)
    g.p('X', (0, 5))
    for m in (1, 7, 13, 19, 25, 31):
        g.v(m, 4, 20)
    g.exit(31, 3)
    g.p('$', (5, 8), (3, 12), (11, 8), (9, 16), (17, 12), (15, 16), (23, 8), (21, 12), (29, 16), (27, 8))
    g.p('P', (0, 4))
    g.p('R', (4, 20), (10, 20), (22, 20), (16, 4), (28, 20))


@level('Cascade', 'Five short chains step down from the left ladder to the right one, each a little lower; walk'
       ' off the end of a chain and you fall past a hanging chest onto the next. The chests on the '
       'trap bricks of the long platform are taken only by letting go of a chain above them and '
       'falling through. Take the floor chests and the high platform on the right first, then work '
       'the cascade from the left ladder, letting go over each trap chest in turn; last burn the '
       'brick of the high platform in column 21 for the chest under it. The exit is above the right '
       'ladder.')
def _(g):
    g.v(0, 2, 20).v(31, 2, 20).exit(31, 1)
    g.h(3, 1, 7, '-').h(6, 8, 13, '-').h(9, 14, 19, '-').h(12, 20, 25, '-').h(15, 26, 30, '-')
    g.h(18, 1, 30).p('T', (5, 18), (11, 18), (17, 18), (23, 18))
    g.h(3, 20, 30)
    g.p('$', (8, 5), (14, 8), (20, 11), (26, 14), (5, 17), (11, 17), (17, 17), (23, 17), (22, 2), (28, 2),
        (21, 4), (14, 20), (28, 20))
    g.p('P', (2, 20))
    g.p('R', (9, 17), (26, 17), (20, 17), (24, 2))


@level('Brick sea', 'A field of three brick layers covers the cellar, with chests sealed in gaps of its lower '
       'layers. Take the surface chests and drop off the right end for the cellar ledge and floor '
       'chests, then dig down to each gap: a burn reaches the gaps of the middle layer (columns 8 '
       'and 22), a BigFire and a burn from the hole the gaps of the bottom layer (columns 15 and '
       '26); each ends with a fall into the cellar. The side ladders bring you back to the surface; '
       'the exit rises in column 16.')
def _(g):
    g.box(3, 8, 28, 10)
    g.v(1, 7, 20).v(30, 7, 20).h(8, 0, 0, 'X').h(8, 31, 31, 'X').p('X', (2, 8), (29, 8))
    g.p('$', (8, 9), (15, 10), (22, 9), (26, 10), (11, 7), (20, 7)).p('.', (9, 9), (21, 9))
    g.h(15, 2, 8).h(15, 23, 29).h(17, 12, 19)
    g.p('$', (4, 14), (27, 14), (15, 16), (6, 20), (25, 20))
    g.exit(16, 7).p('P', (3, 7))
    g.p('R', (25, 7), (14, 14), (18, 20), (10, 20))


@level('Stairwell', 'A walled stairwell stands in the middle; its roof is brick and its ledges step down inside '
       'from side to side. Take the top chests and the floor chests, then burn the top floor over '
       'the left trap ledge and fall through its chest. Burn into the stairwell, take the chest on '
       'each ledge on the way down and burn through its brick floor into the corridor; last burn the'
       ' top floor over the right trap ledge. The side ladders bring you back; the exit rises above '
       'the stairwell roof.')
def _(g):
    g.h(5, 0, 31).v(2, 5, 20).v(29, 5, 20)
    g.v(10, 6, 18, 'X').v(21, 6, 18, 'X').h(18, 11, 20)
    g.h(8, 11, 15).h(11, 16, 20).h(14, 11, 15)
    g.h(12, 0, 9).h(12, 22, 31).p('T', (6, 12), (25, 12)).p('H', (2, 12), (29, 12))
    g.p('$', (6, 11), (25, 11), (11, 7), (20, 10), (11, 13), (20, 17), (13, 17), (4, 20), (27, 20),
        (8, 4), (24, 4))
    g.exit(16, 4).p('P', (1, 4))
    g.p('R', (4, 11), (27, 11), (8, 20), (24, 20), (15, 17))


@level('Vault row', 'Four vaults sit in a row on the corridor, each under a double brick roof. Collect the chests'
       ' over the chains and ledges, then open the vaults from right to left: burn or BigFire into '
       'the roof, walk into the first hole, burn the lower brick ahead and drop in; take the two '
       'chests and burn through the floor into the corridor, and climb a side ladder back to the '
       'roofs. The exit rises from the left ledge.')
def _(g):
    g.h(12, 0, 31)
    for a in (3, 10, 17, 24):
        g.v(a - 1, 13, 18, 'X').v(a + 5, 13, 18, 'X').h(13, a, a + 4).h(18, a, a + 4)
        g.p('$', (a, 17), (a + 4, 17))
    g.v(1, 12, 20).v(30, 12, 20).v(9, 4, 11).v(22, 4, 11)
    g.h(4, 0, 8).h(4, 23, 31).h(3, 10, 21, '-')
    g.p('$', (2, 3), (29, 3), (15, 8), (16, 8), (5, 11), (26, 11))
    g.exit(4, 3).p('P', (15, 11))
    g.p('R', (11, 11), (20, 11), (6, 20), (25, 20))


@level('Right shaft', 'The only way up to the top floor and to the chest ledges is the ladder in column 31, and '
       'that is where every robot that dies comes back: it drops in at the top of the shaft and '
       'climbs down the ladder the runner needs. Trap robots on the floors with holes, but time the '
       'climb and the ledge chests (rows 9 and 16 beside the shaft) for when the shaft is clear. '
       'Take the floor chests, climb the shaft to both ledges and walk the middle floor, then up the'
       ' shaft again to the top floor and along it to its far end; the double top floor has two gap '
       'chests: burn the brick over each gap and fall through it to the middle floor, climbing the '
       'shaft again between them. The exit rises in column 30.')
def _(g):
    g.v(31, 2, 20).box(0, 7, 29, 8).h(7, 30, 30).h(14, 0, 30).v(1, 14, 20)
    g.h(10, 29, 30).h(17, 29, 30)
    g.p('$', (9, 8), (30, 9), (30, 16), (5, 6), (13, 6), (21, 6), (4, 13), (17, 13), (25, 13), (8, 20),
        (20, 20), (27, 20), (20, 8), (0, 6)).p('.', (10, 8), (21, 8))
    g.exit(30, 6).p('P', (4, 20))
    g.p('R', (15, 6), (24, 13), (12, 13), (22, 20), (7, 13))


@level('Sinkholes', 'Eight thin brick floors lie two rows apart, with concrete stretches in some of them; the '
       'ladders at the ends run in concrete shafts with a door onto only three of the floors. '
       'Between the doors the way down is to burn the floor ahead and walk into the hole: you drop '
       'one floor at a time, so where you burn decides where you land. Take the chests by the doors '
       'first, then burn down from the right door through three floors, stepping round the concrete,'
       ' and from the left end of the sixth floor down to the bottom; last burn into the second '
       'floor from the top. The exit is above the right ladder.')
def _(g):
    for n in (5, 7, 9, 11, 13, 15, 17, 19):
        g.h(n, 2, 29)
    g.h(9, 10, 15, 'X').h(13, 18, 24, 'X').h(17, 6, 12, 'X').h(11, 3, 6, 'X')
    g.v(0, 4, 20).v(31, 4, 20).exit(31, 3).v(1, 5, 19, 'X').v(30, 5, 19, 'X').h(5, 1, 1, 'B').h(5, 30, 30, 'B')
    g.p('.', (1, 12), (30, 8), (30, 16))
    g.p('$', (5, 6), (14, 8), (25, 10), (8, 12), (20, 14), (28, 16), (3, 18), (16, 20), (12, 4), (22, 6))
    g.p('P', (16, 4))
    g.p('R', (26, 6), (4, 10), (16, 14), (24, 18), (9, 20))


@level('Ladder web', 'Short ladders hang from the long top chain and from each other; robots patrol the brick '
       'floor below. Take the cellar chests under the floor first by the side ladders, then hand '
       'over hand along the chain: climb down each hanging ladder and off its foot for the chest '
       'under it, landing on the floor, and let go of the chain over columns 3 and 28 for the chests'
       ' hanging there; the middle chain between two ladders holds the last one. The exit is above '
       'the left ladder.')
def _(g):
    g.h(4, 1, 30, '-').v(0, 3, 20).v(31, 3, 20)
    g.v(6, 5, 10).v(13, 5, 12).v(20, 5, 9).v(26, 5, 13).h(10, 14, 19, '-')
    g.h(16, 1, 30)
    g.p('$', (6, 11), (13, 13), (20, 10), (26, 14), (16, 11), (3, 8), (28, 8), (5, 20), (12, 20), (19, 20),
        (27, 20))
    g.exit(0, 2).p('P', (1, 15))
    g.p('R', (9, 15), (17, 15), (24, 15), (15, 20))


@level('Robot pen', 'Four robots start shut in a concrete pen in the middle with four chests; one ladder leads '
       'out of it, up through its roof. Take the chests of the top floor and under the chain while '
       'the robots are still finding the ladder, then the corridors; burn the top floor over the '
       'left trap for its chest. Burn down onto the pen roof, burn into the pen, take its chests on '
       'both levels and climb its ladder out, and last burn over the right trap. The exit rises from'
       ' the top floor in column 24.')
def _(g):
    g.v(10, 10, 20, 'X').v(21, 10, 20, 'X').h(10, 11, 20).h(16, 11, 20).v(19, 10, 20).v(9, 9, 12)
    g.h(6, 0, 31).h(13, 0, 9).h(13, 22, 31).v(2, 6, 20).v(29, 6, 20).v(8, 2, 5).h(2, 9, 23, '-')
    g.p('T', (5, 13), (26, 13))
    g.p('$', (12, 15), (17, 15), (12, 20), (16, 20), (5, 12), (26, 12), (4, 20), (27, 20), (14, 3), (22, 3),
        (1, 5), (30, 5))
    g.exit(24, 5).p('P', (4, 5))
    g.p('R', (13, 15), (15, 15), (14, 20), (18, 20), (27, 5))


@level('Switchbacks', 'Four double ledges zig-zag down the screen, each with a trap brick through both layers at '
       'its open end that drops you onto the next. Every ledge hides a chest in a gap of its lower '
       'layer: burn the brick beside the gap from above and walk into the hole. Walk the ledges and '
       'the floor first, climbing the right ladder for the right ledge chests, then burn into the '
       'gaps from the second ledge down, and last into the gap of the top ledge. The exit is above '
       'the left ladder.')
def _(g):
    for n, a, b, t in ((4, 1, 24, 24), (8, 7, 30, 7), (12, 1, 24, 24), (16, 7, 30, 7)):
        g.box(a, n, b, n + 1).p('T', (t, n), (t, n + 1))
    g.v(0, 3, 20).v(31, 3, 20).exit(0, 2)
    g.p('$', (12, 5), (20, 9), (10, 13), (18, 17), (4, 3), (27, 7), (4, 11), (27, 15), (15, 20), (6, 20),
        (24, 20), (1, 20), (30, 20)).p('.', (13, 5), (19, 9), (11, 13), (17, 17))
    g.p('P', (1, 3))
    g.p('R', (16, 3), (20, 7), (14, 11), (12, 15), (25, 20))


@level('Bridges', 'Three brick bridges cross the pit one above the other, with chests hanging under each and a '
       'trap brick in each. Burn a bridge just before a hanging chest and walk into the hole: you '
       'fall through the chest onto the bridge below. Take the top chest, drop through the traps to '
       'the floor, then burn down from each bridge in turn, climbing the side ladders back up '
       'between the drops. The exit rises from the top of the right ladder.')
def _(g):
    for n in (5, 10, 15):
        g.h(n, 3, 28)
    g.p('T', (12, 5), (20, 10), (9, 15))
    g.v(1, 4, 20).v(30, 4, 20).exit(30, 3).h(5, 0, 0, 'X').h(5, 31, 31, 'X')
    g.h(4, 2, 2, '.').p('X', (2, 5), (29, 5), (2, 10), (29, 10), (2, 15), (29, 15))
    g.p('$', (9, 6), (22, 6), (15, 11), (6, 11), (25, 11), (12, 16), (19, 16), (16, 4), (8, 20), (23, 20),
        (5, 9), (26, 14))
    g.p('P', (15, 4))
    g.p('R', (6, 4), (24, 9), (10, 14), (16, 20), (27, 20))


@level('Comb', 'Concrete teeth stand on the brick floor like a comb, with a chest at the foot of each gap '
       'between them, and a chain runs above their tips. Take the floor chests of the cellar first, '
       'then hand over hand along the chain, let go over each gap and fall onto its chest (two gaps '
       'have a hanging chest on the way down), burn the floor of the gap and drop into the cellar; '
       'the ladders at the ends lead back to the chain. The exit is above the left ladder.')
def _(g):
    g.h(15, 1, 30)
    for m in (4, 9, 14, 19, 24, 29):
        g.v(m, 10, 15, 'X')
    g.h(7, 1, 30, '-').v(0, 3, 20).v(31, 3, 20).exit(0, 2)
    g.p('$', (6, 14), (12, 14), (16, 14), (22, 14), (27, 14), (2, 14), (30, 14), (8, 20), (17, 20), (25, 20),
        (12, 9), (22, 9))
    g.p('P', (1, 14))
    g.p('R', (7, 14), (18, 14), (26, 14), (13, 20), (21, 20)).p('.', (7, 14)).p('R', (10, 20))


@level('Chest columns', 'Two narrow columns between concrete walls go down through the building, plugged with a brick'
       ' floor every third row and a chest between each pair of plugs. Burn the plug beside you and '
       'step into the hole: you fall to the next chest, then burn the next plug from the other side '
       'of the column, down to the cellar. The side rooms have their own chests under their brick '
       'floors; the ladders at the ends and in the middle bring you back up. The exit rises in the '
       'middle.')
def _(g):
    g.h(5, 0, 31)
    for a in (7, 22):
        g.v(a - 1, 6, 17, 'X').v(a + 2, 6, 17, 'X')
        for n in (8, 11, 14):
            g.p('B', (a, n), (a + 1, n))
        for n in (7, 10, 13, 16):
            g.p('$', (a + (n // 3) % 2, n))
    g.v(1, 5, 20).v(30, 5, 20).v(15, 5, 20).exit(15, 4)
    g.h(12, 2, 5).h(12, 10, 13).h(12, 17, 20).h(12, 26, 29)
    g.p('$', (3, 13), (12, 11), (19, 11), (28, 13), (4, 20), (26, 20), (12, 20))
    g.p('P', (3, 4))
    g.p('R', (13, 4), (25, 4), (8, 20), (18, 20), (27, 11))


@level('Four quarters', 'A concrete cross splits the screen into four quarters, joined by the ladder up its middle '
       'and the chain over its arms. Bottom left: a cellar under a floor, reached by the ladder in '
       'column 0 or burnt into from above. Bottom right: hanging chests under a chain. Top left: '
       'chests on trap bricks, taken only by letting go of the chain above them. Top right: a double'
       ' brick floor with a chest in a gap of its lower layer, burnt into from above. The exit rises'
       ' from the top of the middle ladder.')
def _(g):
    g.h(11, 0, 13, 'X').h(11, 18, 31, 'X').v(15, 3, 20).v(16, 3, 20)
    g.v(14, 3, 20, 'X').v(17, 3, 20, 'X').p('.', (14, 3), (17, 3), (14, 10), (17, 10), (14, 20), (17, 20))
    g.h(3, 1, 30, '-').p('H', (15, 3), (16, 3))
    g.v(0, 3, 10).v(31, 3, 10)
    g.h(8, 1, 12).p('T', (4, 8), (9, 8)).p('$', (4, 7), (9, 7), (7, 10))
    g.box(19, 7, 30, 8).p('$', (24, 8), (28, 6)).p('.', (25, 8))
    g.h(16, 0, 13).p('$', (5, 17), (10, 20), (2, 15)).v(0, 12, 20).v(31, 12, 20)
    g.h(15, 19, 30, '-').p('$', (22, 17), (27, 18), (29, 20))
    g.exit(16, 2).p('P', (15, 20))
    g.p('R', (6, 7), (26, 6), (8, 15), (24, 20), (27, 9))


@level('Trap maze', 'Four brick floors are cut by trap bricks into stretches that only the side ladders or a fall'
       ' from above can reach; the chests on traps are taken only from above. Drop through the traps'
       ' to take the open chests, let go of the top chain over columns 21 and 10 to fall through the'
       ' chests on the traps below them, and burn a hole over the other trap chests to fall through '
       'them; the side ladders climb back. The exit is above the right ladder.')
def _(g):
    for n, ts in ((5, (10, 21)), (9, (6, 15, 26)), (13, (10, 21)), (17, (6, 15, 26))):
        g.h(n, 1, 30)
        for t in ts:
            g.p('T', (t, n))
    g.v(0, 2, 20).v(31, 2, 20).h(2, 1, 30, '-').exit(31, 1)
    g.p('$', (10, 4), (21, 4), (15, 8), (26, 8), (10, 12), (6, 16), (3, 8), (28, 12), (20, 16), (12, 16),
        (4, 20), (27, 20), (18, 4))
    g.p('P', (2, 4))
    g.p('R', (14, 4), (20, 8), (5, 12), (25, 16), (16, 20))


@level('Double helix', 'Two ladders rise side by side, joined by chains that cross between them at every fourth row;'
       ' chests hang between the chains, and the outer floors hide chests in pockets and on trap '
       'bricks. Cross on each chain and let go over its hanging chest to land on the chain below, '
       'take the floor chests by the outer ladders, and burn the outer floors over the pockets and '
       'the traps to fall through their chests. The exit rises from the left ladder.')
def _(g):
    g.v(8, 3, 20).v(23, 3, 20).exit(8, 2)
    for n in (4, 8, 12, 16):
        g.h(n, 9, 22, '-')
    g.p('$', (12, 6), (19, 10), (13, 14), (18, 18), (15, 5))
    g.h(7, 0, 7).h(7, 24, 31).h(14, 0, 7).h(14, 24, 31).v(1, 7, 20).v(30, 7, 20)
    g.h(8, 2, 6).h(8, 25, 29).p('$', (4, 8), (27, 8)).p('.', (5, 8), (26, 8))
    g.p('T', (5, 14), (26, 14)).p('$', (5, 13), (26, 13), (3, 6), (28, 6), (3, 20), (28, 20), (15, 20))
    g.p('P', (4, 6))
    g.p('R', (27, 6), (3, 13), (28, 13), (12, 20), (20, 20))


@level('Staircase', 'A brick staircase runs down from the top left to the bottom right, every step two bricks '
       'thick with a chest sealed in a gap under it. Walk down the steps, take the chests on them '
       'and the floor, then work back up: burn each step beside its gap and walk into the hole, '
       'falling through the chest to the floor, and climb the long ladder on the right to the chain '
       'over the stairs to reach the next step. The exit is above the right ladder.')
def _(g):
    for k in range(5):
        a, n = 1 + 5 * k, 4 + 3 * k
        g.box(a, n, a + 5, n + 1).p('.', (a + 2, n + 1), (a + 3, n + 1)).p('$', (a + 3, n + 1))
        g.p('$', (a + 1, n - 1))
    g.h(19, 26, 30).v(31, 2, 20).exit(31, 1).h(2, 2, 30, '-').v(1, 2, 3)
    g.p('$', (28, 18), (10, 20), (20, 20), (29, 3))
    g.p('P', (2, 3))
    g.p('R', (13, 9), (23, 15), (15, 20), (27, 18), (6, 20))


@level('Pit row', 'Five concrete pits sink into the floor, each with a chest at its bottom on a brick plug. '
       'Cross them on the chain above, let go into a pit (a chest hangs above most of them), take '
       'its chest, burn the plug and fall into the corridor beneath; the ladders at both ends lead '
       'back up to the chain. Do the left pit first, then the floor chests and the pits from right '
       'to left. The exit is above the left ladder.')
def _(g):
    g.h(10, 1, 30)
    for a in (4, 10, 16, 22, 27):
        g.v(a - 1, 10, 14, 'X').v(a + 2, 10, 14, 'X').h(10, a, a + 1, '.').h(15, a - 1, a + 2, 'X').h(15, a, a + 1)
        g.p('$', (a + 1, 14))
    g.h(6, 1, 30, '-').v(0, 5, 20).v(31, 5, 20).exit(0, 4)
    g.p('$', (7, 8), (13, 8), (19, 8), (25, 8), (2, 9), (29, 9), (5, 20), (14, 20), (24, 20), (30, 20))
    g.p('P', (1, 9))
    g.p('R', (8, 9), (20, 9), (26, 9), (11, 20), (20, 20))


@level('Lattice', 'The middle of the screen is a lattice of brick and concrete blocks, two by two, with chests '
       'in the open cells between them. Only the brick blocks burn: from the top floor burn down '
       'into the lattice at the right column and fall through it to the chest below, round the '
       'concrete. The ladders at both sides and the chain over the top bring you back for the next. '
       'The exit rises above the right ladder.')
def _(g):
    g.h(5, 0, 31)
    for i, n in enumerate((6, 9, 12, 15)):
        for j, a in enumerate(range(2, 30, 4)):
            g.box(a, n, a + 1, n + 1, 'B' if (i + j) % 2 == 0 else 'X')
    g.v(0, 5, 20).v(31, 5, 20).exit(31, 4).h(2, 5, 26, '-').v(4, 2, 4).p('.', (4, 5)).p('H', (4, 5))
    g.p('$', (5, 8), (13, 11), (21, 8), (9, 14), (25, 14), (17, 17), (29, 11), (2, 20), (12, 20), (24, 20),
        (10, 4), (22, 3))
    g.p('P', (1, 4))
    g.p('R', (18, 4), (15, 8), (7, 11), (27, 17), (19, 20), (9, 20))


@level('Gallows', 'Short brick platforms hang from chains all over the screen, each with a chest, and the '
       'robots walk the floor below. Climb to the top chain, let go onto each platform from above '
       'and walk off it onto the one below; the sealed chests under the two wide platforms are '
       'reached by burning down through a platform and the wide one under it. The ladders on both '
       'sides climb back up. The exit rises from the right ladder.')
def _(g):
    g.h(3, 1, 30, '-').v(0, 2, 20).v(31, 2, 20).v(16, 10, 20).exit(31, 1)
    for a, n in ((3, 7), (9, 11), (20, 11), (26, 7), (5, 15), (24, 15), (12, 6), (19, 6)):
        g.h(n, a, a + 2)
        g.p('$', (a + 1, n - 1))
    g.box(10, 16, 14, 16).box(18, 16, 22, 16).p('$', (12, 17), (20, 17), (2, 20), (29, 20), (16, 9))
    g.h(9, 14, 18, '-')
    g.p('P', (1, 20))
    g.p('R', (8, 20), (23, 20), (13, 20), (27, 20), (16, 14))


@level('Inferno', 'Three brick blocks, three, two and three layers deep, stand on walled bases with chests '
       'sealed inside at the bottom. Every block takes BigFire after BigFire, a hole at a time from '
       'one side to the other, and a last burn to fall inside; the charges are just enough, so no '
       'BigFire may be wasted. Take the chests inside and burn out through the base floor into the '
       'corridor. Robots walk between the blocks; the ladders over the gaps lead back to the chain '
       'at the top. The exit is above the left ladder.')
def _(g):
    for a, top in ((2, 11), (12, 12), (22, 11)):
        g.box(a, top, a + 7, 13).v(a - 1, 10, 17, 'X').v(a + 8, 10, 17, 'X').h(17, a, a + 7)
        g.p('$', (a + 3, 16), (a + 6, 16), (a + 1, top - 1))
    g.v(0, 3, 20).v(31, 3, 20).v(11, 4, 9).v(21, 4, 9).h(3, 1, 30, '-').exit(0, 2)
    g.p('$', (16, 20), (26, 20), (6, 20), (16, 5))
    g.p('P', (2, 9))
    g.p('R', (15, 9), (27, 9), (11, 20), (21, 20), (30, 20))


@level('Last stand', 'Everything at once: trap chutes on the left, a double floor with gap chests in the middle, a'
       ' chain traverse over the robot pit, two low cellars under double brick and a chest on every '
       'ledge. Take the left ledges and drop through the chute, walk the floor and the cellars from '
       'the side, climb the right ledges and cross the chain for the hanging chests; burn into the '
       'left cellar roof for its last chest, and finish on the double floor, burning into its gaps '
       'from above. Six robots hunt you all the way. The exit rises from the top of the right '
       'ladder.')
def _(g):
    g.h(5, 0, 11).h(10, 0, 11).h(15, 0, 11).v(1, 5, 20).p('T', (10, 5), (10, 10), (10, 15))
    g.p('$', (10, 9), (10, 14), (8, 4), (3, 9), (7, 14), (4, 20))
    g.box(12, 7, 19, 8).p('$', (14, 8), (18, 8), (16, 6)).p('.', (15, 8), (17, 8))
    g.h(12, 12, 25, '-').v(20, 3, 12).p('$', (15, 14), (21, 14))
    g.box(12, 18, 16, 19).box(19, 18, 24, 19).p('$', (14, 20), (22, 20)).v(17, 16, 19, 'X').v(11, 16, 19, 'X')
    g.v(25, 16, 19, 'X')
    g.h(5, 26, 31).h(10, 26, 31).h(15, 26, 31).v(30, 3, 20).exit(30, 2).h(3, 12, 19, '-')
    g.p('$', (28, 4), (27, 9), (28, 14), (28, 20), (13, 4))
    g.p('P', (3, 4))
    g.p('R', (10, 9), (27, 4), (27, 14), (16, 16), (21, 16), (29, 20))


def main(argv):
    only = None
    if '--only' in argv:
        k = argv.index('--only')
        only = {int(x) for x in argv[k + 1].split(',')}
        del argv[k:k + 2]
    out = argv[0] if argv else os.path.join(HERE, '..', '..', 'assets', 'levels', 'parts', 'levels_101.xml')
    cache = json.load(open(CACHE)) if os.path.exists(CACHE) else {}
    recs, bad = [], []
    for num, (name, art, note) in enumerate(LEVELS, 101):
        rows = art if isinstance(art, list) else textwrap.dedent(art).strip('\n').split('\n')
        check_art(num, rows)
        key = '\n'.join(rows)
        route = cache.get(key)
        if route is None and (only is None or num in only):
            moves, t = Solver(rows).solve()
            if moves is None:
                print('%d %s: NO ROUTE' % (num, name))
                bad.append(num)
                route = ''
            else:
                route = compress(moves)
                cache[key] = route
                print('%d %s: %d moves, t=%d' % (num, name, len(moves), t))
        route = route or ''
        if route:
            ok, info = verify(rows, route)
            assert ok, '%d: %s' % (num, info)
        recs.append(record(num, name, note, route, rows))
    json.dump(cache, open(CACHE, 'w'))
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, 'w', encoding='utf-8') as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!-- Levels 101 to 125: the fifth band. -->\n'
                '<levels>\n' + ''.join(recs) + '</levels>\n')
    print('wrote %d levels to %s; without a route: %s' % (len(recs), out, bad or 'none'))


if __name__ == '__main__':
    main(sys.argv[1:])
