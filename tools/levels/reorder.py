#!/usr/bin/env python3
"""reorder.py -- puts a run of the shipped levels in order of the level report's difficulty.

  tools/levels/reorder.py FIRST LAST [--keep N ...]
  tools/levels/reorder.py --swap A B

Levels FIRST..LAST of the set are sorted by their difficulty figure (easiest first, ties keep their
order); their records, the numbers in their notes and their recorded solutions (robots off, and with
robots where there is one) move with them. Levels outside the run keep their places, so tests and
notes that name them stay true, and so do the levels named by --keep (75 and 109 have robot rules of
their own). --swap exchanges two levels the same way.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_report as report  # noqa: E402

ROBOT_SOLUTIONS = os.path.join(report.ROOT, "tests", "solutions", "robots")
RECORD = re.compile(r"[ \t]*<record>.*?</record>[ \t]*\n", re.S)


def main():
    args = sys.argv[1:]
    keep = set()
    if "--keep" in args:
        i = args.index("--keep")
        keep = {int(a) for a in args[i + 1:]}
        args = args[:i]
    if len(args) == 3 and args[0] == "--swap":
        a, b = int(args[1]), int(args[2])
        levels = report.read_set(report.LEVELS)
        if not (1 <= a <= len(levels) and 1 <= b <= len(levels)) or a == b:
            sys.exit("--swap takes two different levels of 1..%d" % len(levels))
        move(len(levels), [a, b], [b, a])
        print("%d <-> %d  %s / %s" % (a, b, levels[a - 1][0], levels[b - 1][0]))
        return
    if len(args) != 2:
        sys.exit(__doc__)
    first, last = int(args[0]), int(args[1])
    levels = report.read_set(report.LEVELS)
    if not 1 <= first < last <= len(levels):
        sys.exit("the run must lie within 1..%d" % len(levels))
    slots = [k for k in range(first, last + 1) if k not in keep]
    figure = {}
    for k in slots:
        sol = report.read_solution(os.path.join(report.SOLUTIONS, "level_%03d.txt" % k))
        d = report.difficulty(report.figures(levels[k - 1][1], sol))
        if d is None:
            sys.exit("level %d has no recorded solution" % k)
        figure[k] = d
    order = sorted(slots, key=lambda k: (figure[k], k))
    move(len(levels), slots, order)
    for slot, old in zip(slots, order):
        if slot != old:
            print("%d -> %d  %s (%.2f)" % (old, slot, levels[old - 1][0], figure[old]))


def move(count, slots, order):
    """Level order[i] becomes level slots[i]: record, note number and solutions."""
    with open(report.LEVELS, encoding="utf-8") as f:
        text = f.read()
    head, body = text.split("<levels>", 1)
    spans = [m.span() for m in RECORD.finditer(body)]
    if len(spans) != count:
        sys.exit("found %d records, expected %d" % (len(spans), count))
    records = [body[a:b] for a, b in spans]

    def renumber(record, new):
        # The note starts with the level's number: "      12. Name. ..."
        return re.sub(r"(<!--\s*\n\s*)\d+\.", lambda m: m.group(1) + "%d." % new, record, count=1)

    moved = list(records)
    for slot, old in zip(slots, order):
        moved[slot - 1] = renumber(records[old - 1], slot)
    out = body[:spans[0][0]]
    for i, (a, b) in enumerate(spans):
        out += moved[i]
        nxt = spans[i + 1][0] if i + 1 < len(spans) else len(body)
        out += body[b:nxt]
    with open(report.LEVELS, "w", encoding="utf-8") as f:
        f.write(head + "<levels>" + out)

    for folder in (report.SOLUTIONS, ROBOT_SOLUTIONS):
        sol = lambda k: os.path.join(folder, "level_%03d.txt" % k)
        for old in slots:
            if os.path.exists(sol(old)):
                os.rename(sol(old), sol(old) + ".moving")
        for slot, old in zip(slots, order):
            if os.path.exists(sol(old) + ".moving"):
                os.rename(sol(old) + ".moving", sol(slot))


if __name__ == "__main__":
    main()
