#!/usr/bin/env python3
"""near_copies_76.py -- finds pairs of levels that are too much alike.

Of the cells that are not empty in either of two levels, at least 40 % must differ, also when one
of them is mirrored left-right or shifted by one or two columns. Prints the closest pairs and
every pair under the limit; exits 1 if there is one.

  near_copies_76.py [--first N] SET.xml [PART.xml ...]

Levels are numbered in the order read; with --first, the levels of the second and later files
are numbered from N on (a part that will follow a gap in the set).
"""
import re
import sys

W, H = 32, 22
LIMIT = 0.40


def levels(path):
    text = open(path, encoding="utf-8").read()
    text = text.split("<levels>", 1)[-1]
    out = []
    for rec in re.findall(r"<record>(.*?)</record>", text, re.S):
        name = re.search(r"<name>(.*?)</name>", rec, re.S).group(1)
        body = re.sub(r"<!--.*?-->", "", rec, flags=re.S)
        cells = [int(c) for c in re.search(r"<level>(.*?)</level>", body, re.S).group(1).split(";") if c.strip()]
        out.append((name, [cells[n * W:(n + 1) * W] for n in range(H)]))
    return out


def variants(g):
    for rows in (g, [r[::-1] for r in g]):
        for d in (-2, -1, 0, 1, 2):
            yield [[r[m - d] if 0 <= m - d < W else 0 for m in range(W)] for r in rows]


def difference(a, b):
    used = diff = 0
    for ra, rb in zip(a, b):
        for x, y in zip(ra, rb):
            if x or y:
                used += 1
                diff += x != y
    return diff / used if used else 1.0


def main(args):
    first = None
    if args[:1] == ["--first"]:
        first, args = int(args[1]), args[2:]
    all_levels = []
    for k, p in enumerate(args):
        for lv in levels(p):
            num = first + sum(1 for x in all_levels if x[2]) if first and k else len(all_levels) + 1
            all_levels.append((lv[0], lv[1], bool(first and k), num))
    pairs = []
    for i in range(len(all_levels)):
        for j in range(i + 1, len(all_levels)):
            d = min(difference(all_levels[i][1], v) for v in variants(all_levels[j][1]))
            pairs.append((d, all_levels[i][3], all_levels[j][3]))
    pairs.sort()
    bad = [p for p in pairs if p[0] < LIMIT]
    names = {lv[3]: lv[0] for lv in all_levels}
    for d, i, j in pairs[:5]:
        print("closest: %d %s / %d %s: %.0f %% differ" % (i, names[i], j, names[j], 100 * d))
    for d, i, j in bad:
        print("TOO CLOSE: %d / %d: %.0f %%" % (i, j, 100 * d))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
