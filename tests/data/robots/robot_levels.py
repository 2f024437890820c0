# robot_levels.py -- writes the robot tests' fixture level set from character maps
# '.' empty, '#' brick, 'H' ladder, '=' concrete, '-' chain, '$' chest, 'T' trap brick,
# 'E' exit-ladder piece, 'R' robot, 'P' runner. Run it here after changing a map.
import os
import sys
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(here))
from fixture_levels import field, write  # noqa: E402


# 1: the runner shut in a box on the left; a robot on the open floor between two walls.
corridor = field({
    17: '====',
    18: '...=',
    19: '.$.=',
    20: '.P.=......R.........=',
})
# 2: a ladder crossing below and left of the runner, who stands on a ledge he cannot leave.
crossing = field({
    4:  '......................=..P.$=',
    5:  '......................======',
    20: '.....R....H$',
})
for n in range(10, 20):
    crossing[n] = '..........H'
# 3: a brick floor; the runner burns the brick ahead and the robot walking to him falls in.
hole = field({
    19: '.....P....R',
    20: '################################',
})
# 4: two robots walking toward each other on one floor; the runner far above, out of reach.
meeting = field({
    2:  '..............=P=',
    3:  '..............===',
    20: '..R..................R',
})
# 5: a robot walking straight at the runner.
catch = field({
    20: '.P.......R',
})

write(os.path.join(here, 'robot_levels.xml'), [
    (corridor, 'Level 1: the runner shut in on the left; a robot between the box wall and a wall at column 20.'),
    (crossing, 'Level 2: a robot walks right to a ladder at column 10; the runner is up and to the right.'),
    (hole, 'Level 3: brick floor; the runner at column 5, a robot at column 10 walking to him.'),
    (meeting, 'Level 4: two robots on one row walking toward each other; the runner shut in far above.'),
    (catch, 'Level 5: a robot walks straight into the runner.'),
], 'robot')
write(os.path.join(here, 'robot_tutorial.xml'), [
    (catch, 'Tutorial page k: the catch field, whatever the page.') for _ in range(7)
], 'robot')
