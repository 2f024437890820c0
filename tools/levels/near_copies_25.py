#!/usr/bin/env python3
"""near_copies_25.py -- finds levels that are too close to each other.

Two levels count as near copies when, of the cells that are not empty in either of them, fewer
than 40 % differ; the second level is also compared mirrored left-right and shifted by one or two
columns (both ways, mirrored or not), and the closest of these counts.

  tools/levels/near_copies_25.py [--all] SET.xml [PART.xml ...]

Levels are numbered in the order given (the parts follow the set). Without --all only the pairs
that involve a level of a part are reported. Prints the closest pair and every near copy; exits 1
when there is one.
"""
import re
import sys

W, H = 32, 22
LIMIT = 0.40
RECORD = re.compile(r"<record>.*?</record>", re.S)
LEVEL = re.compile(r"<level>(.*?)</level>", re.S)
NAME = re.compile(r"<name>(.*?)</name>", re.S)


def read(path):
    text = open(path, encoding="utf-8").read()
    body = text.split("<levels>", 1)[1] if "<levels>" in text else text
    out = []
    for rec in RECORD.findall(body):
        rec = re.sub(r"<!--.*?-->", "", rec, flags=re.S)
        codes = [int(c) for c in re.split(r"[;\s]+", LEVEL.search(rec).group(1)) if c != ""]
        if len(codes) != W * H:
            sys.exit("%s: a level has %d cells" % (path, len(codes)))
        grid = [codes[n * W:(n + 1) * W] for n in range(H)]
        name = NAME.search(rec)
        out.append((name.group(1).strip() if name else "?", grid))
    return out


def variants(grid):
    for mirrored in (False, True):
        g = [list(reversed(r)) for r in grid] if mirrored else grid
        for shift in (0, 1, -1, 2, -2):
            moved = []
            for r in g:
                row = [0] * W
                for m, c in enumerate(r):
                    if 0 <= m + shift < W:
                        row[m + shift] = c
                moved.append(row)
            yield ("mirrored " if mirrored else "") + ("shift %+d" % shift if shift else "as is"), moved


def difference(a, b):
    used = differ = 0
    for ra, rb in zip(a, b):
        for ca, cb in zip(ra, rb):
            if ca or cb:
                used += 1
                differ += ca != cb
    return differ / used if used else 0.0


def closest(a, b):
    return min((difference(a, v), how) for how, v in variants(b))


def main(argv):
    report_all = "--all" in argv
    paths = [p for p in argv if p != "--all"]
    if not paths:
        sys.exit(__doc__)
    levels = read(paths[0])
    first_part = len(levels)
    for p in paths[1:]:
        levels += read(p)
    best = None
    near = []
    for i in range(len(levels)):
        for j in range(i + 1, len(levels)):
            if not report_all and j < first_part:
                continue
            d, how = closest(levels[i][1], levels[j][1])
            pair = (d, i + 1, j + 1, how)
            if best is None or d < best[0]:
                best = pair
            if d < LIMIT:
                near.append(pair)
    if best:
        d, i, j, how = best
        print("closest: %d %s and %d %s, %.0f %% differ (%s)" % (i, levels[i - 1][0], j, levels[j - 1][0],
                                                              100 * d, how))
    for d, i, j, how in sorted(near):
        print("NEAR COPY: %d %s and %d %s, %.0f %% differ (%s)" % (i, levels[i - 1][0], j, levels[j - 1][0],
                                                                 100 * d, how))
    return 1 if near else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
