"""make_showcase.py -- writes showcase_levels.xml: a level that uses every kind of cell, for
looking at both skins in the game scene (rows from the top, 32 cells each)."""
ROWS = [
    "............................E...",
    "............................E...",
    "..$......R.........$........E...",
    "#######H#####...######H###T#E##.",
    ".......H...........#..H.....E...",
    ".......H-------....#..H.....E...",
    ".......H.......H...#..H...$.E...",
    "===#####.......H...#######H###.=",
    "...............H..........H.....",
    "..$......R.....H....$.....H..$..",
    "#####H#####TT####H######H#######",
    ".....H...........H......H.......",
    ".....H...........H......H.......",
    ".....H-----------H......H...R...",
    ".....H...........H.....####H####",
    ".$...H..$...............$..H..$.",
    "#####H######====#######H######H#",
    ".....H.................H......H.",
    ".....H.........P.......H......H.",
    "..$..H.....#######.....H..$...H.",
    "################################",
    "================================",
]
CODES = {'.': 0, '#': 1, 'H': 2, '=': 3, '-': 4, '$': 5, 'T': 6, 'E': 7, 'R': 8, 'P': 9}
assert len(ROWS) == 22 and all(len(r) == 32 for r in ROWS), [len(r) for r in ROWS]
out = ['<?xml version="1.0" encoding="utf-8"?>',
       '<!-- A level with every kind of cell, for looking at the skins; written by make_showcase.py. -->',
       '<levels>', '  <record>', '    <level>']
for r in ROWS:
    out.append('      ' + ''.join('%d;' % CODES[c] for c in r))
out += ['    </level>', '  </record>', '</levels>']
open('showcase_levels.xml', 'w').write('\n'.join(out) + '\n')
