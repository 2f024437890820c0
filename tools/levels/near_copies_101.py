#!/usr/bin/env python3
"""near_copies_101.py -- finds pairs of levels that are too much alike.

  near_copies_101.py SET.xml [PART.xml ...]

Two levels are near copies when fewer than 40 % of the cells that are not empty in either of them
differ, also after mirroring one left-right or shifting it by one or two columns. Prints the closest
pairs and every near copy, and the robots that start within two cells of the runner; exits 1 on a
near copy.
"""
import re
import sys

W, H = 32, 22


def levels(path):
    text = re.sub(r'<!--.*?-->', '', open(path, encoding='utf-8').read(), flags=re.S)
    out = []
    for name, body in re.findall(r'<name>(.*?)</name>\s*<level>(.*?)</level>', text, re.S):
        codes = [int(c) for c in body.replace('\n', '').replace(' ', '').split(';') if c != '']
        out.append((name, [codes[n * W:(n + 1) * W] for n in range(H)]))
    return out


def variants(g):
    mirrored = [row[::-1] for row in g]
    for base in (g, mirrored):
        for s in (-2, -1, 0, 1, 2):
            yield [[row[m - s] if 0 <= m - s < W else 0 for m in range(W)] for row in base]


def difference(a, b):
    best = 1.0
    for v in variants(b):
        used = diff = 0
        for n in range(H):
            for m in range(W):
                if a[n][m] or v[n][m]:
                    used += 1
                    diff += a[n][m] != v[n][m]
        best = min(best, diff / used if used else 0.0)
    return best


def crowded(g):
    (pm, pn), = [(m, n) for n in range(H) for m in range(W) if g[n][m] == 9]
    return [(m, n) for n in range(H) for m in range(W) if g[n][m] == 8 and abs(m - pm) <= 2 and abs(n - pn) <= 2]


def main(paths):
    all_levels = []
    for p in paths:
        all_levels += levels(p)
    pairs = []
    for i in range(len(all_levels)):
        for j in range(i + 1, len(all_levels)):
            if all_levels[i][0] == 'Filler' or all_levels[j][0] == 'Filler':
                continue
            pairs.append((difference(all_levels[i][1], all_levels[j][1]), i + 1, j + 1))
    pairs.sort()
    for d, i, j in pairs[:5]:
        print('%5.1f %% differ: %d %s / %d %s' % (100 * d, i, all_levels[i - 1][0], j, all_levels[j - 1][0]))
    bad = [p for p in pairs if p[0] < 0.4]
    for d, i, j in bad:
        print('NEAR COPY: %d and %d (%.1f %%)' % (i, j, 100 * d))
    for k, (name, g) in enumerate(all_levels, 1):
        if name != 'Filler' and crowded(g):
            print('robots next to the runner in %d %s: %s' % (k, name, crowded(g)))
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
