# test_game_levels.py -- writes the level set of the controls editor's test game sessions from
# character maps: '.' empty, '#' brick, 'H' ladder, '=' concrete, '-' chain, '$' chest, 'T' trap
# brick, 'E' exit-ladder piece, 'R' robot, 'P' runner. Run it here after changing a map.
import os
import sys
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(here))
from fixture_levels import field, write  # noqa: E402

# The runner on a ledge just below the top row: two steps right take the chest and reach the
# exit ladder (a wall beyond it stops him there), one step up wins. A robot on the same ledge
# walks at him from the left.
ledge = field({
    0: '........E',
    1: 'R.....P$E=',
    2: '=========',
})
write(os.path.join(here, 'test_game_levels.xml'), [
    (ledge, 'Level 1: a short way to the top row beside the runner, and a robot coming at him.'),
], 'controls test game')
