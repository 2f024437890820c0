# runner_levels.py -- writes the runner tests' fixture level sets from character maps:
# '.' empty, '#' brick, 'H' ladder, '=' concrete, '-' chain, '$' chest, 'T' trap brick,
# 'E' exit-ladder piece, 'R' robot, 'P' runner. Run it here after changing a map.
import os
import sys
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(here))
from fixture_levels import field, write  # noqa: E402

exit_rows = field({n: '.' * 11 + 'E' for n in range(20)})
exit_rows[20] = '.P...$.....E='
fire_rows = field({19: '..P.................$', 20: '###=############'})
big_rows = field({19: '..P.................$', 20: '===#########'})
pit_rows = field({19: '..P.................$', 20: '################'})

course_rows = field({})
course_rows[20] = '.P..H' + '.' * 25 + '$'
for n in range(15, 20):
    course_rows[n] = '....H'
course_rows[14] = '....H==='
course_rows[13] = '........' + '-' * 13

chest_rows = field({19: '..P$', 20: '################'})

write(os.path.join(here, 'runner_levels.xml'), [
    (exit_rows, 'Level 1: one chest on the way right; the hidden exit ladder in column 11 rises from the runner row to row 0; a wall at column 12 stops him in it.'),
    (fire_rows, 'Level 2: standing on bricks; concrete below-right refuses a burn facing right, the brick below-left burns facing left. The chest is far away.'),
    (big_rows, 'Level 3: concrete under him, a row of bricks ahead to the right for BigFire.'),
    (pit_rows, 'Level 4: a brick floor: burn ahead, walk into the hole and wait for it to close.'),
    (chest_rows, 'Level 5: a chest right beside him on the bricks he would burn.'),
    (course_rows, 'Level 6: right and up together: walk to the ladder, climb it, walk off its top along the ledge onto the chain; let go over open floor.'),
], 'runner')
write(os.path.join(here, 'runner_tutorial.xml'), [
    (big_rows, 'Tutorial page k: the BigFire field, whatever the page.') for _ in range(7)
], 'runner')
