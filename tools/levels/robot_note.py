#!/usr/bin/env python3
"""robot_note.py -- why the autopilot does not finish a level with robots on, from the level's cells.

  tools/levels/robot_note.py LEVELS.xml NUMBER [FAILURE]

Prints one line for docs/levels/robots.md: how many robots the level has, how many of them start on
a floor no hole can be burnt in (concrete, or the field's bottom edge), whether the runner's floor is
like that, and where the furthest try was caught (from FAILURE, the report's failure text).
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_report import BRICK, CONCRETE, ROBOT, RUNNER, H, W, read_set  # noqa: E402


def unburnable_floor(grid, m, n):
    return n + 1 >= H or grid[n + 1][m] == CONCRETE


def note(grid, failure):
    robots = [(m, n) for n in range(H) for m in range(W) if grid[n][m] == ROBOT]
    stuck = [r for r in robots if unburnable_floor(grid, *r)]
    bricks = sum(row.count(BRICK) for row in grid)
    parts = ["robots are the puzzle: %d robot%s" % (len(robots), "" if len(robots) == 1 else "s")]
    if stuck:
        parts[0] += ", %d of them on concrete where no hole can stop them" % len(stuck)
    if bricks < 40:
        parts.append("only %d bricks to trap them in" % bricks)
    caught = re.search(r"died at \((\d+), (\d+)\) at ([0-9.]+) s with (\d+) chests left", failure or "")
    if caught:
        m, n, t, left = caught.groups()
        where = "on concrete" if unburnable_floor(grid, int(m), int(n)) else "on bricks"
        parts.append("the furthest try was caught at (%s, %s) %s after %s s with %s chests left" % (m, n, where, t, left))
    elif failure and "no chest taken" in failure:
        parts.append("the robots keep the last chests out of reach for a minute in every try")
    elif failure and "stopped after" in failure:
        parts.append("the planner is slow among this many bricks and robots; the search ran out of time")
    return "; ".join(parts)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: robot_note.py LEVELS.xml NUMBER [FAILURE]")
    levels = read_set(sys.argv[1])
    k = int(sys.argv[2])
    if not 1 <= k <= len(levels):
        sys.exit("robot_note.py: no level %d in %s" % (k, sys.argv[1]))
    print(note(levels[k - 1][1], sys.argv[3] if len(sys.argv) > 3 else ""))


if __name__ == "__main__":
    main()
