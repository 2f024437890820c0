#!/usr/bin/env python3
"""near_copies_126.py -- finds levels that are too much alike.

For two levels, of the cells that are not empty in either, at least 40 % must differ; the second
level is also compared mirrored left-right and shifted by one or two columns (cells shifted in
are empty). Prints the pairs under the limit and the closest pair.

  near_copies_126.py SET.xml [PART.xml ...]
"""
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_routes import rows_of  # noqa: E402

W, H = 32, 22
LIMIT = 0.40


def levels(path):
    root = ET.parse(path).getroot()
    out = []
    for r in root:
        if not isinstance(r.tag, str):
            continue
        name = r.findtext('name') or '?'
        out.append((name, rows_of(''.join(r.find('level').itertext()))))
    return out


def variants(rows):
    for grid in (rows, [r[::-1] for r in rows]):
        for d in (-2, -1, 0, 1, 2):
            if d >= 0:
                yield [('.' * d + r)[:W] for r in grid]
            else:
                yield [(r[-d:] + '.' * -d) for r in grid]


def difference(a, b):
    busy = differ = 0
    for ra, rb in zip(a, b):
        for x, y in zip(ra, rb):
            if x == '.' and y == '.':
                continue
            busy += 1
            differ += x != y
    return differ / busy if busy else 1.0


def closest(a, b):
    return min(difference(a, v) for v in variants(b))


def main(paths):
    all_levels = []
    for p in paths:
        all_levels += levels(p)
    worst, bad = None, []
    for i in range(len(all_levels)):
        for j in range(i + 1, len(all_levels)):
            if all_levels[i][0] == 'Filler' or all_levels[j][0] == 'Filler':
                continue
            d = closest(all_levels[i][1], all_levels[j][1])
            if worst is None or d < worst[0]:
                worst = (d, i, j)
            if d < LIMIT:
                bad.append((d, i, j))
    for d, i, j in sorted(bad):
        print('TOO CLOSE: %d %s / %d %s: %.0f %% differ' % (i + 1, all_levels[i][0], j + 1, all_levels[j][0], 100 * d))
    if worst:
        d, i, j = worst
        print('closest: %d %s / %d %s: %.0f %% differ' % (i + 1, all_levels[i][0], j + 1, all_levels[j][0], 100 * d))
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
