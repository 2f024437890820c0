#!/usr/bin/env python3
"""check_routes.py -- replays the route note of every shipped level in a coarse grid model.

The model is the designer's sketch of play, not the game: one move = one cell, falls take one
step a cell, a burnt brick stays open for 20 steps (the game keeps it open 6.6 s, about 34 cells
of running), BigFire costs 4 steps. A route that passes here is a plan to try in the game.

  tools/levels/check_routes.py [assets/levels/Levels_XML_150.xml ...]
"""
import re
import sys
import xml.etree.ElementTree as ET

W, H = 32, 22
CHARS = {0: '.', 1: 'B', 2: 'H', 3: 'X', 4: '-', 5: '$', 6: 'T', 7: 'E', 8: 'R', 9: 'P'}


class Model:
    def __init__(self, rows, T=20, charges=5):
        assert len(rows) == H, "rows %d" % len(rows)
        for i, r in enumerate(rows):
            assert len(r) == W, "row %d has %d chars" % (i, len(r))
        self.g = rows
        self.T = T
        self.charges = charges
        self.chests = [(m, n) for n in range(H) for m in range(W) if rows[n][m] == '$']
        self.cidx = {c: i for i, c in enumerate(self.chests)}
        self.allmask = (1 << len(self.chests)) - 1
        st = [(m, n) for n in range(H) for m in range(W) if rows[n][m] == 'P']
        assert len(st) == 1, "runners %d" % len(st)
        self.start = st[0]

    def eff(self, m, n, holes, mask):
        if m < 0 or m > 31 or n > 21: return 3
        if n < 0: return 0
        ch = self.g[n][m]
        if ch == 'B': return 0 if (m, n) in holes else 1
        if ch == 'H': return 2
        if ch == 'X': return 3
        if ch == '-': return 4
        if ch == 'E': return 2 if mask == self.allmask else 0
        return 0

    def take(self, m, n, mask):
        i = self.cidx.get((m, n))
        return mask | (1 << i) if i is not None else mask

    def tick(self, holes, dt, pos):
        out = {}
        for c, t in holes.items():
            t2 = t - dt
            if t2 > 0: out[c] = t2
            elif c == pos: return None  # closed on the runner
        return out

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
        return (m, n, mask, holes, t)

    def initial(self):
        m, n, mask, holes, t = self.settle(self.start[0], self.start[1], 0, {}, 0)
        return (m, n, mask, holes, t, self.charges)

    def step(self, s, a, maxholes=99):
        m, n, mask, holes, t, ch = s
        e = lambda x, y: self.eff(x, y, holes, mask)
        solid = lambda c: c in (1, 3)
        own = e(m, n)
        nograb = False
        if a in ('L', 'R'):
            d = -1 if a == 'L' else 1
            if solid(e(m + d, n)): return None
            h2 = self.tick(holes, 1, (m + d, n)); m2, n2 = m + d, n
        elif a == 'U':
            if own != 2 or n - 1 < 0 or solid(e(m, n - 1)): return None
            h2 = self.tick(holes, 1, (m, n - 1)); m2, n2 = m, n - 1
        elif a == 'D':
            below = e(m, n + 1)
            if (own == 2 or below == 2) and not solid(below):
                pass
            elif own == 4 and below in (0, 4):
                nograb = True
            else:
                return None
            h2 = self.tick(holes, 1, (m, n + 1)); m2, n2 = m, n + 1
        elif a in ('FL', 'FR'):
            d = -1 if a == 'FL' else 1
            side = e(m + d, n); tgt = (m + d, n + 1)
            chest_side = (m + d, n) in self.cidx and not (mask >> self.cidx[(m + d, n)]) & 1
            if len(holes) >= maxholes or side not in (0, 4) or chest_side or not (0 <= tgt[0] < W and tgt[1] < H) or e(*tgt) != 1:
                return None
            h2 = self.tick(holes, 1, (m, n))
            if h2 is None: return None
            h2 = dict(h2); h2[tgt] = self.T; m2, n2 = m, n
        elif a in ('BL', 'BR'):
            d = -1 if a == 'BL' else 1
            if ch <= 0 or len(holes) >= maxholes or e(m + d, n) not in (0, 4): return None
            h2 = dict(holes); burnt = 0
            for k in (1, 2, 3):
                c = (m + d * k, n + 1)
                if 0 <= c[0] < W and c[1] < H and self.eff(c[0], c[1], h2, mask) == 1:
                    h2[c] = self.T - (k - 1); burnt += 1
            if not burnt: return None
            h2 = self.tick(h2, 4, (m, n)); m2, n2 = m, n; ch -= 1
            t += 3
        else:
            raise ValueError(a)
        if h2 is None: return None
        r = self.settle(m2, n2, self.take(m2, n2, mask), h2, t + 1, nograb)
        if r is None: return None
        return r + (ch,)

    def won(self, s):
        return s[2] == self.allmask and s[1] == 0

def expand(text):
    out = []
    for tok in text.split():
        i = len(tok)
        while i > 0 and tok[i - 1].isdigit(): i -= 1
        a, k = tok[:i], int(tok[i:]) if i < len(tok) else 1
        out += [a] * k
    return out

def verify(rows, route, T=20):
    M = Model(rows, T)
    s = M.initial()
    for i, a in enumerate(expand(route)):
        s2 = M.step(s, a)
        if s2 is None:
            return False, "step %d (%s) refused at (%d,%d) t=%d" % (i, a, s[0], s[1], s[4])
        s = s2
        if M.won(s): return True, "won at t=%d after %d steps" % (s[4], i + 1)
    return False, "route ends at (%d,%d) chests %s/%d" % (s[0], s[1], bin(s[2]).count('1'), len(M.chests))



def rows_of(level_text):
    text = level_text.replace('\r', '').replace('\n', '').replace('      ', '').strip()
    codes = [int(f) for f in text.split(';')[:W * H]]
    return [''.join(CHARS.get(codes[n * W + m], '.') for m in range(W)) for n in range(H)]


def main(paths):
    failed = 0
    for path in paths:
        root = ET.parse(path, parser=ET.XMLParser(target=ET.TreeBuilder(insert_comments=True))).getroot()
        for k, record in enumerate([r for r in root if isinstance(r.tag, str)], 1):
            note = ' '.join(c.text for c in record if c.tag is ET.Comment)
            found = re.search(r'Route: ([A-Z0-9 ]+)', ' '.join(note.split()))
            level = [c for c in record if c.tag == 'level'][-1]
            ok, info = verify(rows_of(''.join(level.itertext())), found.group(1) if found else '')
            failed += not ok
            print('%s %d: %s %s' % (path, k, 'OK' if ok else 'FAIL', info))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:] or ['assets/levels/Tutorial_XML.xml', 'assets/levels/Levels_XML_150.xml']))
