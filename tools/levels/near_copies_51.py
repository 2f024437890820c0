#!/usr/bin/env python3
"""near_copies_51.py -- finds levels that are too close to one another.

Two levels differ by the share of cells, among those not empty in either, whose codes differ. The
share is taken for the second level as it is, mirrored left-right, and shifted by one or two
columns (mirrored or not); the smallest counts. Every level of the later files is compared with
every level before it.

  tools/levels/near_copies_51.py [--min 0.40] SET.xml PART.xml[:FIRST] ...

FIRST is the number of a part's first level (by default it follows the levels before it).
"""
import re
import sys

W, H = 32, 22


def levels(path):
    text = open(path, encoding="utf-8").read()
    body = text.split("<levels>", 1)[1]
    out = []
    for rec in re.findall(r"<record>(.*?)</record>", body, re.S):
        name = re.search(r"<name>(.*?)</name>", rec, re.S).group(1)
        lv = re.search(r"<level>(.*?)</level>", rec, re.S).group(1)
        codes = [int(c) for c in lv.replace("\n", "").replace(" ", "").split(";") if c != ""]
        assert len(codes) == W * H, "%s: %s has %d cells" % (path, name, len(codes))
        out.append((name, [codes[n * W:(n + 1) * W] for n in range(H)]))
    return out


def variants(g):
    for mirror in (False, True):
        base = [row[::-1] for row in g] if mirror else g
        for shift in (0, 1, -1, 2, -2):
            v = [[0] * W for _ in range(H)]
            for n in range(H):
                for m in range(W):
                    if 0 <= m - shift < W:
                        v[n][m] = base[n][m - shift]
            yield ("mirrored " if mirror else "") + ("shifted %+d" % shift if shift else "as is"), v


def share(a, b):
    used = differ = 0
    for ra, rb in zip(a, b):
        for x, y in zip(ra, rb):
            if x or y:
                used += 1
                differ += x != y
    return differ / used if used else 0.0


def closest(a, b):
    return min((share(a, v), how) for how, v in variants(b))


def main(argv):
    limit = 0.40
    if argv[:1] == ["--min"]:
        limit, argv = float(argv[1]), argv[2:]
    if len(argv) < 2:
        sys.exit(__doc__)
    known = []
    for i, arg in enumerate(argv):
        path, _, first = arg.partition(":")
        k = int(first) if first else (known[-1][1] + 1 if known else 1)
        for name, g in levels(path):
            known.append((i, k, name, g))
            k += 1
    worst = None
    low = 0
    for i, k, name, g in known:
        if i == 0:
            continue
        best = None
        for j, (_, k2, name2, g2) in enumerate(known):
            if known[j][3] is g:
                break
            d, how = closest(g, g2)
            if best is None or d < best[0]:
                best = (d, k2, name2, how)
        if best is None:
            continue
        flag = "TOO CLOSE" if best[0] < limit else "ok"
        low += best[0] < limit
        print("%3d %-24s closest %3d %-24s %5.1f %% (%s) %s" % (k, name, best[1], best[2], 100 * best[0], best[3], flag))
        if worst is None or best[0] < worst[0]:
            worst = (best[0], k, name, best[1], best[2], best[3])
    if worst:
        print("closest pair: %d %s and %d %s, %.1f %% differ (%s)" % (worst[1], worst[2], worst[3], worst[4], 100 * worst[0], worst[5]))
    return 1 if low else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
