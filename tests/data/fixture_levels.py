# fixture_levels.py -- shared by the scripts that write the tests' fixture level sets from character
# maps: '.' empty, '#' brick, 'H' ladder, '=' concrete, '-' chain, '$' chest, 'T' trap brick,
# 'E' exit-ladder piece, 'R' robot, 'P' runner.
codes = {'.':0,'#':1,'H':2,'=':3,'-':4,'$':5,'T':6,'E':7,'R':8,'P':9}

def level(rows, note):
    rows = [r.ljust(32, '.') for r in rows]
    assert len(rows) == 22 and all(len(r) == 32 for r in rows), note
    lines = ["      " + ";".join(str(codes[c]) for c in r) + ";" for r in rows]
    return "  <record>\n    <!-- " + note + " -->\n    <level>\n" + "\n".join(lines) + "\n    </level>\n  </record>\n"

def field(special):
    """An empty field on a concrete floor, with the rows given replaced."""
    rows = ['.' * 32 for _ in range(21)] + ['=' * 32]
    for n, text in special.items():
        rows[n] = text
    return rows

def write(path, levels, whose):
    with open(path, 'w') as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!-- Fixture levels of the ' + whose +
                ' tests; rows from the top, 32 codes each. -->\n<levels>\n')
        for rows, note in levels:
            f.write(level(rows, note))
        f.write('</levels>\n')
