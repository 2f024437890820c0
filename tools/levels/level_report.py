#!/usr/bin/env python3
"""level_report.py -- figures per level of the shipped set, its difficulty bands and its near copies.

  tools/levels/level_report.py [--check] [--out docs/levels/difficulty.md] [--expect FILE]

Reads the level set and the recorded solutions (tests/solutions/levels). Per level: the solution's
length in seconds, burns and BigFire burns (a burn key held long enough charges BigFire), direction
changes, chests, robots, trap bricks, and the longest stretch of ladder (cells in one column) and of
chain (cells in one row). Those make one difficulty figure; the report lists it per level and its
average per band of 25. It also lists the closest pairs of levels: of the cells that are not empty in
either level, the share that differ, taken at its smallest over mirroring left-right and shifting by up
to two columns.

--check exits 1 when a pair differs in less than 40 %, when a band's average is not above the band's
before it, or when a level of the first band is harder than the median of the last. --expect exits 1
when FILE is not the report made now (a report kept in the repo that was not made again).
"""
import argparse
import os
import re
import statistics
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "levels", "Levels_XML_150.xml")
SOLUTIONS = os.path.join(ROOT, "tests", "solutions", "levels")
W, H = 32, 22
BAND = 25
MIN_DIFFER = 0.40
# A burn key held this long is a BigFire charge (the game charges it in 0.75 s).
BIGFIRE_HOLD = 0.5

EMPTY, BRICK, LADDER, CONCRETE, CHAIN, CHEST, TRAP, EXIT, ROBOT, RUNNER = range(10)


def read_set(path):
    tree = ET.parse(path)
    out = []
    for rec in tree.getroot().iter("record"):
        name = (rec.findtext("name") or "").strip()
        cells = [int(c) for c in re.findall(r"\d+", rec.findtext("level") or "")]
        if len(cells) != W * H:
            sys.exit("%s: level %d (%s) has %d cells, not %d" % (path, len(out) + 1, name, len(cells), W * H))
        out.append((name, [cells[n * W:(n + 1) * W] for n in range(H)]))
    return out


def read_solution(path):
    """(seconds, burns, bigfires, turns) of a recorded script, or None."""
    if not os.path.exists(path):
        return None
    down = {}
    end = 0.0
    burns = bigs = turns = 0
    last_dir = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) < 3 or parts[0] != "at":
                continue
            t = float(parts[1])
            end = max(end, t)
            if parts[2] != "key" or len(parts) < 5:
                continue
            state, key = parts[3], parts[4]
            if state == "down":
                down[key] = t
                if key in ("Left", "Right", "Up", "Down"):
                    if key != last_dir:
                        turns += 1
                    last_dir = key
            elif state == "up" and key in down:
                if key in ("Z", "X"):
                    if t - down[key] >= BIGFIRE_HOLD:
                        bigs += 1
                    else:
                        burns += 1
                del down[key]
    return end, burns, bigs, turns


def longest_run(grid, code, vertical):
    best = 0
    outer, inner = (W, H) if vertical else (H, W)
    for a in range(outer):
        run = 0
        for b in range(inner):
            c = grid[b][a] if vertical else grid[a][b]
            run = run + 1 if c == code else 0
            best = max(best, run)
    return best


def figures(grid, solution):
    count = lambda code: sum(row.count(code) for row in grid)
    f = {
        "chests": count(CHEST),
        "robots": count(ROBOT),
        "traps": count(TRAP),
        "ladder": longest_run(grid, LADDER, True),
        "chain": longest_run(grid, CHAIN, False),
    }
    if solution:
        f["seconds"], f["burns"], f["bigfire"], f["turns"] = solution
    else:
        f["seconds"] = f["burns"] = f["bigfire"] = f["turns"] = None
    return f


def difficulty(f):
    """One figure: route length and work, what the level asks of the player, and the robots."""
    if f["seconds"] is None:
        return None
    return (f["seconds"] / 10.0 + f["burns"] * 0.25 + f["bigfire"] * 1.5 + f["turns"] * 0.05 + f["chests"] * 0.2 +
            f["robots"] * 1.2 + min(f["traps"], 12) * 0.1 + (f["ladder"] + f["chain"]) * 0.05)


def variants(grid):
    """The level mirrored or not, shifted by -2..2 columns (cells shifted in are empty)."""
    for mirror in (False, True):
        g = [list(reversed(r)) for r in grid] if mirror else grid
        for shift in (-2, -1, 0, 1, 2):
            yield [[r[m - shift] if 0 <= m - shift < W else EMPTY for m in range(W)] for r in g]


def masks(grid):
    """One bit mask of cells per cell code, and the mask of cells that are not empty."""
    by_code = [0] * 10
    for n, row in enumerate(grid):
        for m, c in enumerate(row):
            if c:
                by_code[c] |= 1 << (n * W + m)
    used = 0
    for v in by_code:
        used |= v
    return by_code, used


def difference(a, b):
    """Share of the cells not empty in either level that differ; a and b are masks()."""
    (ca, ua), (cb, ub) = a, b
    used = bin(ua | ub).count("1")
    same = sum(bin(x & y).count("1") for x, y in zip(ca[1:], cb[1:]))
    return (used - same) / used if used else 0.0


def closest_pairs(levels):
    plain = [masks(g) for _, g in levels]
    moved = [[masks(v) for v in variants(g)] for _, g in levels]
    pairs = []
    for j in range(len(levels)):
        for i in range(j):
            pairs.append((min(difference(plain[i], v) for v in moved[j]), i + 1, j + 1))
    pairs.sort()
    return pairs


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--out")
    ap.add_argument("--expect")
    ap.add_argument("--levels", default=LEVELS)
    ap.add_argument("--solutions", default=SOLUTIONS)
    args = ap.parse_args()

    levels = read_set(args.levels)
    rows = []
    for k, (name, grid) in enumerate(levels, 1):
        f = figures(grid, read_solution(os.path.join(args.solutions, "level_%03d.txt" % k)))
        rows.append((k, name, f, difficulty(f)))
    bands = [rows[i:i + BAND] for i in range(0, len(rows), BAND)]
    band_avg = [statistics.mean(d for *_, d in b if d is not None) if any(d is not None for *_, d in b) else None
                for b in bands]
    pairs = closest_pairs(levels)

    problems = []
    missing = [k for k, _, _, d in rows if d is None]
    if missing:
        problems.append("levels without a recorded solution: %s" % ", ".join(map(str, missing)))
    for share, i, j in pairs:
        if share >= MIN_DIFFER:
            break
        problems.append("levels %d and %d differ in only %.0f %% of their cells" % (i, j, share * 100))
    for b in range(1, len(band_avg)):
        if band_avg[b] is not None and band_avg[b - 1] is not None and band_avg[b] <= band_avg[b - 1]:
            problems.append("band %d averages %.2f, not above band %d's %.2f" % (b + 1, band_avg[b], b, band_avg[b - 1]))
    if len(bands) > 1:
        last = [d for *_, d in bands[-1] if d is not None]
        if last:
            median = statistics.median(last)
            for k, name, _, d in bands[0]:
                if d is not None and d > median:
                    problems.append("level %d (%s) at %.2f is harder than the last band's median %.2f" % (k, name, d, median))

    out = ["# The level set: difficulty and near copies", "",
           "Made by `tools/levels/level_report.py --out docs/levels/difficulty.md` from the level set and the",
           "recorded solutions (robots off). Difficulty = seconds / 10 + 0.25 a burn + 1.5 a BigFire + 0.05 a",
           "change of direction + 0.2 a chest + 1.2 a robot + 0.1 a trap brick (up to 12) + 0.05 a cell of the",
           "longest ladder and of the longest chain.", "",
           "## Bands", "", "| band | levels | average | lowest | highest |", "|---|---|---|---|---|"]
    for b, band in enumerate(bands):
        ds = [d for *_, d in band if d is not None]
        if ds:
            out.append("| %d | %d–%d | %.2f | %.2f | %.2f |" % (b + 1, band[0][0], band[-1][0], statistics.mean(ds), min(ds), max(ds)))
    out += ["", "## Levels", "",
            "| # | name | seconds | burns | BigFire | turns | chests | robots | traps | ladder | chain | difficulty |",
            "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for k, name, f, d in rows:
        sec = "%.1f" % f["seconds"] if f["seconds"] is not None else "–"
        cell = lambda v: "–" if v is None else str(v)
        out.append("| %d | %s | %s | %s | %s | %s | %d | %d | %d | %d | %d | %s |" % (
            k, name, sec, cell(f["burns"]), cell(f["bigfire"]), cell(f["turns"]), f["chests"], f["robots"], f["traps"],
            f["ladder"], f["chain"], "–" if d is None else "%.2f" % d))
    out += ["", "## Closest pairs", "", "| levels | cells that differ |", "|---|---|"]
    for share, i, j in pairs[:10]:
        out.append("| %d and %d | %.0f %% |" % (i, j, share * 100))
    out += ["", "## Check", ""] + (["- " + p for p in problems] if problems else ["All checks pass."])
    text = "\n".join(out) + "\n"
    if args.out:
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        with open(args.out, "w", encoding="utf-8") as f:
            f.write(text)
    elif not args.expect:
        sys.stdout.write(text)
    if args.expect:
        with open(args.expect, encoding="utf-8") as f:
            if f.read() != text:
                print("level report: %s is out of date; make it again with --out" % args.expect, file=sys.stderr)
                return 1
    if args.check:
        for p in problems:
            print("level report: " + p, file=sys.stderr)
        return 1 if problems else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
