# fx_levels.py -- writes the effects tests' fixture level set from a character map (see
# fixture_levels.py). Run it here after changing the map.
import os
import sys
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(here))
from fixture_levels import field, write  # noqa: E402

special = {n: '.' * 14 + 'E' for n in range(0, 19)}
special[19] = '$.P.............................'
special[20] = '################################'
rows = field(special)

write(os.path.join(here, 'fx_levels.xml'), [
    (rows, 'Level 1: the runner on a long row of bricks with room to burn either way, one chest two cells to the left, the exit ladder in column 14.'),
], 'effects')
