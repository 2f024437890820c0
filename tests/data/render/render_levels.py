# render_levels.py -- writes the drawing tests' fixture level set from a character map (see
# fixture_levels.py). Run it here after changing the map.
import os
import sys
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(here))
from fixture_levels import field, write  # noqa: E402

rows = field({
    2: '.....E....H=====.......-------..',
    3: '.....E....H.....................',
    4: '.....E....H......TTTT...........',
    5: '.....E....H####=####HH..........',
    6: '.....E....H.........HH....=R=...',
    7: '.....E....H.........HH....===...',
    8: '.....E....H.........HH..........',
    9: '.....E.####.......-----.........',
    10: '.....E..........................',
    19: '..P$.E....H.....................',
    20: '##########H#####################',
})

write(os.path.join(here, 'render_levels.xml'), [
    (rows, 'Level 1: every kind of cell; a brick to burn beside the runner, a chest next to him and the exit ladder in column 5; a robot walled in.'),
], 'drawing')
